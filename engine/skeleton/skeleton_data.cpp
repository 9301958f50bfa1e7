#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/static_reset.h"
#include "engine/resources/resources.h"

namespace engine {

SkeletonFormatError::SkeletonFormatError(std::string file, int line, std::string reason)
    : std::runtime_error(file + (line > 0 ? std::string(":").append(std::to_string(line)) : std::string{}) + ": " + reason),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

namespace {

template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// One line split into its keyword, plain words and key=value attributes.
struct Line {
    int number = 0;
    std::string keyword;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> attributes;
};

class Parser {
public:
    Parser(std::string_view text, std::string_view file) : text_(text), file_(file) {}

    std::shared_ptr<const SkeletonData> run() {
        auto data = std::make_shared<SkeletonData>();
        bool named = false;
        int skin = -1;
        int animation = -1;
        std::size_t pos = 0;
        int number = 0;
        while (pos <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            std::string_view raw = text_.substr(pos, end - pos);
            pos = end + 1;
            ++number;
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            std::optional<Line> line = split(raw, number);
            if (!line) continue;
            const std::string& kw = line->keyword;
            if (!named && kw != "skeleton") fail(number, "the file must begin with 'skeleton <name>'");
            if (kw == "skeleton") {
                if (named) fail(number, "a second 'skeleton' line");
                expectWords(*line, 1);
                expectAttributes(*line, {});
                data->name = checkedName(*line, line->words[0]);
                named = true;
            } else if (kw == "bone") {
                expectWords(*line, 1);
                expectAttributes(*line, {"parent", "x", "y"});
                BoneData bone;
                bone.name = unique(*line, data->bones, line->words[0], "bone");
                if (auto parent = attribute(*line, "parent")) {
                    bone.parent = data->findBoneIndex(*parent);
                    if (bone.parent < 0) fail(number, "parent bone '" + *parent + "' is not declared before");
                }
                bone.position = {number_(*line, "x", 0.0f), number_(*line, "y", 0.0f)};
                data->bones.push_back(std::move(bone));
            } else if (kw == "slot") {
                expectWords(*line, 1);
                expectAttributes(*line, {"bone", "attachment"});
                SlotData slot;
                slot.name = unique(*line, data->slots, line->words[0], "slot");
                auto bone = attribute(*line, "bone");
                if (!bone) fail(number, "slot needs bone=<name>");
                slot.bone = data->findBoneIndex(*bone);
                if (slot.bone < 0) fail(number, "bone '" + *bone + "' is not declared before");
                slot.attachment = attribute(*line, "attachment").value_or("");
                data->slots.push_back(std::move(slot));
            } else if (kw == "skin") {
                expectWords(*line, 1);
                expectAttributes(*line, {"color"});
                SkinData s;
                s.name = unique(*line, data->skins, line->words[0], "skin");
                if (auto color = attribute(*line, "color")) s.color = parseColor(number, *color);
                data->skins.push_back(std::move(s));
                skin = static_cast<int>(data->skins.size()) - 1;
                animation = -1;
            } else if (kw == "attach") {
                if (skin < 0) fail(number, "'attach' must follow a 'skin' line");
                expectWords(*line, 2);
                expectAttributes(*line, {});
                const int slot = data->findSlotIndex(line->words[0]);
                if (slot < 0) fail(number, "slot '" + line->words[0] + "' is not declared before");
                auto& list = data->skins[skin].attachments;
                if (std::any_of(list.begin(), list.end(), [&](const auto& a) { return a.first == slot; }))
                    fail(number, "the skin already has an attachment for slot '" + line->words[0] + "'");
                list.emplace_back(slot, checkedName(*line, line->words[1]));
            } else if (kw == "animation") {
                expectWords(*line, 1, 2);
                expectAttributes(*line, {"duration"});
                AnimationData a;
                a.name = unique(*line, data->animations, line->words[0], "animation");
                if (line->words.size() == 2) {
                    if (line->words[1] != "loop") fail(number, "unexpected '" + line->words[1] + "' (only 'loop')");
                    a.loop = true;
                }
                if (!attribute(*line, "duration")) fail(number, "animation needs duration=<seconds>");
                a.duration = number_(*line, "duration", 0.0f);
                if (!(a.duration > 0.0f)) fail(number, "duration must be above 0");
                data->animations.push_back(std::move(a));
                animation = static_cast<int>(data->animations.size()) - 1;
                skin = -1;
            } else if (kw == "event") {
                if (animation < 0) fail(number, "'event' must follow an 'animation' line");
                expectWords(*line, 1);
                expectAttributes(*line, {"time"});
                AnimationData& a = data->animations[animation];
                if (!attribute(*line, "time")) fail(number, "event needs time=<seconds>");
                EventKey key{checkedName(*line, line->words[0]), number_(*line, "time", 0.0f)};
                if (key.time < 0.0f || key.time > a.duration)
                    fail(number, "event time must lie within 0 and the duration of '" + a.name + "'");
                a.events.push_back(std::move(key));
            } else {
                fail(number, "unknown keyword '" + kw + "'");
            }
        }
        if (!named) fail(0, "empty skeleton file");
        for (auto& a : data->animations) {
            std::stable_sort(a.events.begin(), a.events.end(),
                             [](const EventKey& l, const EventKey& r) { return l.time < r.time; });
        }
        return data;
    }

private:
    [[noreturn]] void fail(int line, const std::string& reason) const {
        throw SkeletonFormatError(std::string(file_), line, reason);
    }

    std::optional<Line> split(std::string_view raw, int number) const {
        Line line;
        line.number = number;
        std::size_t i = 0;
        bool first = true;
        while (true) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
            if (i >= raw.size()) break;
            if (first && raw[i] == '#') return std::nullopt;
            const std::size_t start = i;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') ++i;
            const std::string token(raw.substr(start, i - start));
            if (first) {
                line.keyword = token;
                first = false;
            } else if (const std::size_t eq = token.find('='); eq != std::string::npos) {
                std::string key = token.substr(0, eq);
                if (key.empty()) fail(number, "attribute without a key: '" + token + "'");
                for (const auto& a : line.attributes) {
                    if (a.first == key) fail(number, "attribute '" + key + "' given twice");
                }
                line.attributes.emplace_back(std::move(key), token.substr(eq + 1));
            } else {
                line.words.push_back(token);
            }
        }
        if (first) return std::nullopt;
        return line;
    }

    void expectWords(const Line& line, std::size_t least, std::size_t most = 0) const {
        if (most == 0) most = least;
        if (line.words.size() < least || line.words.size() > most)
            fail(line.number, "'" + line.keyword + "' takes " + std::to_string(least) +
                                  (most > least ? " or " + std::to_string(most) : std::string{}) + " name(s)");
    }

    void expectAttributes(const Line& line, std::initializer_list<std::string_view> allowed) const {
        for (const auto& a : line.attributes) {
            if (std::find(allowed.begin(), allowed.end(), a.first) == allowed.end())
                fail(line.number, "unknown attribute '" + a.first + "' for '" + line.keyword + "'");
        }
    }

    static std::optional<std::string> attribute(const Line& line, std::string_view key) {
        for (const auto& a : line.attributes) {
            if (a.first == key) return a.second;
        }
        return std::nullopt;
    }

    std::string checkedName(const Line& line, const std::string& name) const {
        if (name.empty() || !std::all_of(name.begin(), name.end(), isNameChar))
            fail(line.number, "bad name '" + name + "' (letters, digits, '_', '-', '.')");
        return name;
    }

    template <class T>
    std::string unique(const Line& line, const std::vector<T>& items, const std::string& name,
                       std::string_view kind) const {
        checkedName(line, name);
        if (indexByName(items, name) >= 0) fail(line.number, std::string(kind) + " '" + name + "' declared twice");
        return name;
    }

    float number_(const Line& line, std::string_view key, float fallback) const {
        auto text = attribute(line, key);
        if (!text) return fallback;
        float value = 0.0f;
        const char* begin = text->data();
        const char* end = begin + text->size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (text->empty() || ec != std::errc{} || ptr != end || !std::isfinite(value))
            fail(line.number, "'" + std::string(key) + "' is not a number: '" + *text + "'");
        return value;
    }

    Color parseColor(int number, const std::string& text) const {
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(
                                                                                       static_cast<unsigned char>(c)); });
        if (!shaped) fail(number, "colour must be #RRGGBB or #RRGGBBAA: '" + text + "'");
        auto channel = [&](std::size_t at) {
            return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }

    std::string_view text_;
    std::string_view file_;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};

Cache& cache() {
    static Cache c;
    return c;
}

const bool registered = StaticReset::add([] {
    std::lock_guard lock(cache().mutex);
    cache().loaded.clear();
});

}  // namespace

const BoneData* SkeletonData::findBone(std::string_view boneName) const {
    const int i = findBoneIndex(boneName);
    return i < 0 ? nullptr : &bones[static_cast<std::size_t>(i)];
}

int SkeletonData::findBoneIndex(std::string_view boneName) const { return indexByName(bones, boneName); }

int SkeletonData::findSlotIndex(std::string_view slotName) const { return indexByName(slots, slotName); }

const SkinData* SkeletonData::findSkin(std::string_view skinName) const {
    const int i = indexByName(skins, skinName);
    return i < 0 ? nullptr : &skins[static_cast<std::size_t>(i)];
}

const AnimationData* SkeletonData::findAnimation(std::string_view animationName) const {
    const int i = indexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

std::vector<std::string> SkeletonData::eventNames() const {
    std::vector<std::string> names;
    for (const auto& a : animations) {
        for (const auto& e : a.events) {
            if (std::find(names.begin(), names.end(), e.name) == names.end()) names.push_back(e.name);
        }
    }
    return names;
}

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view text, std::string_view file) {
    return Parser(text, file).run();
}

std::string SkeletonData::resourceName(std::string_view name) { return "skeletons/" + std::string(name) + ".skel"; }

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view name) {
    auto& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
    }
    const std::string resource = resourceName(name);
    auto text = Resources::loadText(resource);
    if (!text) return nullptr;
    auto data = parse(*text, resource);
    std::lock_guard lock(c.mutex);
    return c.loaded.emplace(std::string(name), std::move(data)).first->second;
}

}  // namespace engine
