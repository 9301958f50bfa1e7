/*
 * Reads skeletons from a line-based text format and answers the lookups that playing them needs.
 * load checks a shared cache, fetches the text and hands it to parse, whose Parser goes through
 * the lines once and throws SkeletonFormatError at the first mistake. Names are turned into
 * indices while reading, so whatever a line refers to has to stand above it, and the keys are
 * sorted by time at the end. The lookups by time and the code that plays animations rely on these
 * checks: sorted keys, valid indices and durations above 0.
 */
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

// Linear search for the first item with that name, or -1. The parser refuses a second item of the
// same name in one list, so the first match is the only one.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Plain ASCII ranges, so the outcome doesn't depend on the locale.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// One line split into its keyword, plain words and key=value attributes.
struct Line {
    int number = 0;
    std::string keyword;
    std::vector<std::string> words;
    // In file order, each key at most once; a value may be empty, as in "x=".
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Keeps views of the text and the file name, so both must outlive the parser. What run returns
// holds its own copies.
class Parser {
public:
    Parser(std::string_view text, std::string_view file) : text_(text), file_(file) {}

    std::shared_ptr<const SkeletonData> run() {
        auto data = std::make_shared<SkeletonData>();
        bool named = false;
        // The skin and the animation that following lines add to, or -1 for none. They are indices
        // because the vectors move their items when they grow. At most one of the two is open at a
        // time.
        int skin = -1;
        int animation = -1;
        std::size_t pos = 0;
        int number = 0;
        // Testing with <= also reads a last line without a line break. A text that ends in a break
        // gives one more empty line, which split skips, and an empty text runs the loop once and
        // fails after it.
        while (pos <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            std::string_view raw = text_.substr(pos, end - pos);
            pos = end + 1;
            ++number;
            // Accepts files with Windows line ends; otherwise the '\r' would stick to the last
            // word or value.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            std::optional<Line> line = split(raw, number);
            if (!line) continue;
            const std::string& kw = line->keyword;
            // Blank lines and comments have been skipped by now, so they may stand above the
            // 'skeleton' line.
            if (!named && kw != "skeleton") fail(number, "the file must begin with 'skeleton <name>'");
            if (kw == "skeleton") {
                if (named) fail(number, "a second 'skeleton' line");
                expectWords(*line, 1);
                expectAttributes(*line, {});
                data->name = checkedName(*line, line->words[0]);
                named = true;
            } else if (kw == "bone") {
                expectWords(*line, 1);
                expectAttributes(*line, {"parent", "x", "y", "length", "rotation", "scaleX", "scaleY"});
                BoneData bone;
                bone.name = unique(*line, data->bones, line->words[0], "bone");
                if (auto parent = attribute(*line, "parent")) {
                    // The bone itself isn't in the list yet, so it can't be its own parent, and a
                    // parent's index is lower than its child's. Skeleton::updateWorldTransform
                    // needs that order for its single pass.
                    bone.parent = data->findBoneIndex(*parent);
                    if (bone.parent < 0) fail(number, "parent bone '" + *parent + "' is not declared before");
                }
                bone.position = {number_(*line, "x", 0.0f), number_(*line, "y", 0.0f)};
                bone.length = number_(*line, "length", 0.0f);
                if (bone.length < 0.0f) fail(number, "length must not be below 0");
                bone.rotation = number_(*line, "rotation", 0.0f);
                bone.scale = {number_(*line, "scaleX", 1.0f), number_(*line, "scaleY", 1.0f)};
                data->bones.push_back(std::move(bone));
            } else if (kw == "slot") {
                expectWords(*line, 1);
                expectAttributes(*line, {"bone", "attachment", "color"});
                SlotData slot;
                slot.name = unique(*line, data->slots, line->words[0], "slot");
                auto bone = attribute(*line, "bone");
                if (!bone) fail(number, "slot needs bone=<name>");
                slot.bone = data->findBoneIndex(*bone);
                if (slot.bone < 0) fail(number, "bone '" + *bone + "' is not declared before");
                // A slot without an attachment starts out with an empty name, which shows nothing
                // unless a skin or an animation fills it.
                slot.attachment = attribute(*line, "attachment").value_or("");
                if (auto color = attribute(*line, "color")) slot.color = parseColor(number, *color);
                data->slots.push_back(std::move(slot));
            } else if (kw == "skin") {
                expectWords(*line, 1);
                expectAttributes(*line, {"color"});
                SkinData s;
                s.name = unique(*line, data->skins, line->words[0], "skin");
                if (auto color = attribute(*line, "color")) s.color = parseColor(number, *color);
                data->skins.push_back(std::move(s));
                // The index is taken after the push, so it names the new skin. Closing the
                // animation makes a key line that follows fail instead of landing in an animation
                // further up.
                skin = static_cast<int>(data->skins.size()) - 1;
                animation = -1;
            } else if (kw == "attach" || kw == "shape") {
                // attach: what the skin shows in the slot, maybe shaped; shape: one an animation switches to.
                if (skin < 0) fail(number, "'" + kw + "' must follow a 'skin' line");
                expectWords(*line, 2);
                expectAttributes(*line, {"kind", "x", "y", "rotation", "w", "h", "radius", "points", "fill", "gradient",
                                         "outline", "line"});
                const int slot = data->findSlotIndex(line->words[0]);
                if (slot < 0) fail(number, "slot '" + line->words[0] + "' is not declared before");
                SkinData& s = data->skins[skin];
                const std::string name = checkedName(*line, line->words[1]);
                if (kw == "attach") {
                    // One attachment per slot and skin, since Skeleton::setSlotsToSetupPose would
                    // let the later one silently win.
                    if (std::any_of(s.attachments.begin(), s.attachments.end(), [&](const auto& a) { return a.first == slot; }))
                        fail(number, "the skin already has an attachment for slot '" + line->words[0] + "'");
                    s.attachments.emplace_back(slot, name);
                }
                // An 'attach' line without attributes records just the name to show and no shape.
                // With any attribute, and for each 'shape' line, the full description is required,
                // so kind= must be there.
                if (kw == "shape" || !line->attributes.empty()) {
                    if (s.findShape(slot, name) != nullptr)
                        fail(number, "the skin already has a shape '" + name + "' for slot '" + line->words[0] + "'");
                    // The shape is found again by slot and name together, so two slots may use the
                    // same attachment name for different shapes.
                    s.shapes.push_back({slot, name, parseShape(*line)});
                }
            } else if (kw == "animation") {
                expectWords(*line, 1, 2);
                expectAttributes(*line, {"duration"});
                AnimationData a;
                a.name = unique(*line, data->animations, line->words[0], "animation");
                if (line->words.size() == 2) {
                    if (line->words[1] != "loop") fail(number, "unexpected '" + line->words[1] + "' (only 'loop')");
                    // This is only the file's own marking; whether an entry really loops is
                    // decided by the argument of AnimationState::setAnimation.
                    a.loop = true;
                }
                if (!attribute(*line, "duration")) fail(number, "animation needs duration=<seconds>");
                a.duration = number_(*line, "duration", 0.0f);
                // Playing divides by the duration to find the loop cycle and wraps the time with
                // it, so 0 can't be let through.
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
                // Both ends are allowed. In an animation of 1 second that loops, an event at 1
                // comes just before the loop end and one at 0 just after it.
                if (key.time < 0.0f || key.time > a.duration)
                    fail(number, "event time must lie within 0 and the duration of '" + a.name + "'");
                a.events.push_back(std::move(key));
            } else if (kw == "rotate" || kw == "translate" || kw == "scale") {
                // The reference stays valid through this branch, which adds bone timelines and
                // keys but no animations.
                AnimationData& a = keyedAnimation(*line, data, animation);
                expectWords(*line, 1, 2);
                const bool rotate = kw == "rotate";
                if (rotate) expectAttributes(*line, {"time", "angle"});
                else expectAttributes(*line, {"time", "x", "y"});
                const int bone = data->findBoneIndex(line->words[0]);
                if (bone < 0) fail(number, "bone '" + line->words[0] + "' is not declared");
                const auto kind = rotate ? BoneTimeline::Kind::Rotate
                                         : (kw == "translate" ? BoneTimeline::Kind::Translate : BoneTimeline::Kind::Scale);
                // An axis left out gets the value that changes nothing when the key is applied: 1
                // for scale, which multiplies, and 0 for the others, which add. So a scale line
                // with only x=2 gives (2, 1).
                const float unkeyed = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
                BoneKey key{keyTime(*line, a), {}, curve(*line)};
                // A rotation uses x alone, which lets the three kinds share one key type.
                key.value = rotate ? Vector2{number_(*line, "angle", 0.0f), 0.0f}
                                   : Vector2{number_(*line, "x", unkeyed), number_(*line, "y", unkeyed)};
                // Keys of the same kind and bone are collected in one timeline wherever their
                // lines stand within the animation. Were they split over two, both would be
                // applied, and their values would add up or multiply.
                auto it = std::find_if(a.bones.begin(), a.bones.end(),
                                       [&](const BoneTimeline& t) { return t.kind == kind && t.bone == bone; });
                if (it == a.bones.end()) it = a.bones.insert(a.bones.end(), BoneTimeline{kind, bone, {}});
                it->keys.push_back(key);
            } else if (kw == "color") {
                AnimationData& a = keyedAnimation(*line, data, animation);
                expectWords(*line, 1, 2);
                expectAttributes(*line, {"time", "color"});
                const int slot = data->findSlotIndex(line->words[0]);
                if (slot < 0) fail(number, "slot '" + line->words[0] + "' is not declared");
                // Unlike an angle or an offset, a colour has no neutral value to fall back on, so
                // leaving it out is an error.
                auto color = attribute(*line, "color");
                if (!color) fail(number, "color needs color=#RRGGBB[AA]");
                ColorKey key{keyTime(*line, a), parseColor(number, *color), curve(*line)};
                auto it = std::find_if(a.colors.begin(), a.colors.end(), [&](const auto& t) { return t.slot == slot; });
                // insert returns an iterator to the new timeline, which holds even when the vector
                // had to move its items to grow.
                if (it == a.colors.end()) it = a.colors.insert(a.colors.end(), SlotColorTimeline{slot, {}});
                it->keys.push_back(key);
            } else if (kw == "attachment") {
                AnimationData& a = keyedAnimation(*line, data, animation);
                expectWords(*line, 1);
                expectAttributes(*line, {"time", "name"});
                const int slot = data->findSlotIndex(line->words[0]);
                if (slot < 0) fail(number, "slot '" + line->words[0] + "' is not declared");
                AttachmentKey key{keyTime(*line, a), {}};
                // Without name= the key holds an empty name, which hides what the slot shows from
                // that time on.
                if (auto name = attribute(*line, "name")) key.attachment = checkedName(*line, *name);
                auto it = std::find_if(a.attachments.begin(), a.attachments.end(), [&](const auto& t) { return t.slot == slot; });
                if (it == a.attachments.end()) it = a.attachments.insert(a.attachments.end(), AttachmentTimeline{slot, {}});
                it->keys.push_back(std::move(key));
            } else if (kw == "mix") {
                expectWords(*line, 2);
                expectAttributes(*line, {"duration"});
                for (const std::string& name : line->words) {
                    if (data->findAnimation(name) == nullptr) fail(number, "animation '" + name + "' is not declared before");
                }
                // Stored mixes are above 0, so a result above 0 means this pair is already there.
                // Direction counts: a mix from walk to run says nothing about run to walk, which
                // needs its own line.
                if (data->mixDuration(line->words[0], line->words[1]) > 0.0f)
                    fail(number, "mix from '" + line->words[0] + "' to '" + line->words[1] + "' given twice");
                if (!attribute(*line, "duration")) fail(number, "mix needs duration=<seconds>");
                const float duration = number_(*line, "duration", 0.0f);
                if (!(duration > 0.0f)) fail(number, "duration must be above 0");
                data->mixes.push_back({line->words[0], line->words[1], duration});
                // A mix line ends the open section too, so keys or shapes after it need a new
                // 'animation' or 'skin' line first.
                animation = -1;
                skin = -1;
            } else {
                fail(number, "unknown keyword '" + kw + "'");
            }
        }
        if (!named) fail(0, "empty skeleton file");
        // Key lines may come in any order. keyBefore searches by halves and needs them sorted, and
        // events are raised in stored order. The stable sort keeps keys of equal time in file
        // order, so the last one written is the one that holds from that time on.
        for (auto& a : data->animations) {
            std::stable_sort(a.events.begin(), a.events.end(),
                             [](const EventKey& l, const EventKey& r) { return l.time < r.time; });
            auto byTime = [](const auto& l, const auto& r) { return l.time < r.time; };
            for (auto& t : a.bones) std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
            for (auto& t : a.colors) std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
            for (auto& t : a.attachments) std::stable_sort(t.keys.begin(), t.keys.end(), byTime);
        }
        return data;
    }

private:
    // Never returns, so callers go on to use a value right after the check that would have failed.
    // The exception also drops the half-built data, and no caller sees it.
    [[noreturn]] void fail(int line, const std::string& reason) const {
        throw SkeletonFormatError(std::string(file_), line, reason);
    }

    AnimationData& keyedAnimation(const Line& line, const std::shared_ptr<SkeletonData>& data, int animation) const {
        // The negative index has to be caught before the cast below, which would turn it into a
        // huge one.
        if (animation < 0) fail(line.number, "'" + line.keyword + "' must follow an 'animation' line");
        return data->animations[static_cast<std::size_t>(animation)];
    }

    // Time has no default: a forgotten one is reported instead of becoming a key at 0.
    float keyTime(const Line& line, const AnimationData& a) const {
        if (!attribute(line, "time")) fail(line.number, "'" + line.keyword + "' needs time=<seconds>");
        const float time = number_(line, "time", 0.0f);
        if (time < 0.0f || time > a.duration)
            fail(line.number, "key time must lie within 0 and the duration of '" + a.name + "'");
        return time;
    }

    KeyCurve curve(const Line& line) const {
        // Needs expectWords to have run, so that a second word is the last one. With no second
        // word the key blends evenly into the next.
        if (line.words.size() < 2) return KeyCurve::Linear;
        if (line.words[1] != "stepped") fail(line.number, "unexpected '" + line.words[1] + "' (only 'stepped')");
        return KeyCurve::Stepped;
    }

    ShapeData parseShape(const Line& line) const {
        static const std::pair<std::string_view, ShapeKind> kinds[] = {
            {"rect", ShapeKind::Rectangle}, {"rounded", ShapeKind::RoundedRectangle}, {"ellipse", ShapeKind::Ellipse},
            {"polygon", ShapeKind::Polygon}, {"capsule", ShapeKind::Capsule}};
        ShapeData shape;
        auto kind = attribute(line, "kind");
        if (!kind) fail(line.number, "a shape needs kind=rect|rounded|ellipse|polygon|capsule");
        auto found = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == *kind; });
        if (found == std::end(kinds)) fail(line.number, "unknown shape kind '" + *kind + "'");
        shape.kind = found->second;
        shape.offset = {number_(line, "x", 0.0f), number_(line, "y", 0.0f)};
        shape.rotation = number_(line, "rotation", 0.0f);
        // A polygon takes its extent from its points, so w, h and radius aren't read for it; the
        // other kinds don't read points.
        if (shape.kind == ShapeKind::Polygon) {
            auto points = attribute(line, "points");
            if (points) shape.points = parsePoints(line.number, *points);
            // Covers a missing points attribute as well, since the list is then still empty.
            if (shape.points.size() < 3) fail(line.number, "a polygon needs at least three points (points=x,y;x,y;x,y)");
        } else {
            shape.size = {number_(line, "w", 0.0f), number_(line, "h", 0.0f)};
            // Written as "not above 0" so that a missing w or h, which reads as 0, fails here too.
            if (!(shape.size.x > 0.0f) || !(shape.size.y > 0.0f)) fail(line.number, "a shape needs w= and h= above 0");
            shape.radius = number_(line, "radius", 0.0f);
            if (shape.radius < 0.0f) fail(line.number, "radius must not be below 0");
        }
        if (auto fill = attribute(line, "fill")) shape.fill = parseColor(line.number, *fill);
        if (auto gradient = attribute(line, "gradient")) {
            shape.gradient = parseColor(line.number, *gradient);
            // A separate flag, because no colour value could stand for "no gradient".
            shape.hasGradient = true;
        }
        if (auto outline = attribute(line, "outline")) {
            shape.outline = parseColor(line.number, *outline);
            shape.outlineWidth = 0.01f;
        }
        // Has to follow the outline block: the width set there is the fallback, so outline= alone
        // draws at 0.01, while line=0.05 beside it gives 0.05.
        shape.outlineWidth = number_(line, "line", shape.outlineWidth);
        if (shape.outlineWidth < 0.0f) fail(line.number, "line must not be below 0");
        return shape;
    }

    // Splits at ';' and then at the first ',', so "0,0;1,0;0,1" gives three points. A ';' at the
    // end leaves an empty last pair, which is refused.
    std::vector<Vector2> parsePoints(int number, const std::string& text) const {
        std::vector<Vector2> points;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            const std::size_t end = std::min(text.find(';', pos), text.size());
            const std::string pair = text.substr(pos, end - pos);
            const std::size_t comma = pair.find(',');
            float xy[2] = {0.0f, 0.0f};
            const std::string parts[2] = {pair.substr(0, comma), comma == std::string::npos ? "" : pair.substr(comma + 1)};
            for (int i = 0; i < 2; ++i) {
                const char* begin = parts[i].data();
                const char* stop = begin + parts[i].size();
                auto [ptr, ec] = std::from_chars(begin, stop, xy[i]);
                // Both numbers must use up their whole text. In "1,2,3" the second part is "2,3",
                // where reading stops at the comma, so it fails, as does "1" with its empty second
                // part.
                if (parts[i].empty() || ec != std::errc{} || ptr != stop || !std::isfinite(xy[i]))
                    fail(number, "a point must be x,y: '" + pair + "'");
            }
            points.push_back({xy[0], xy[1]});
            pos = end + 1;
        }
        return points;
    }

    // "bone arm parent=body x=10" becomes the keyword bone, the word arm and two attributes. Words
    // and attributes may be mixed freely, but nothing can be quoted, so a value can't contain a
    // space. Blank and comment lines give nothing.
    std::optional<Line> split(std::string_view raw, int number) const {
        Line line;
        line.number = number;
        std::size_t i = 0;
        bool first = true;
        while (true) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
            if (i >= raw.size()) break;
            // '#' starts a comment only at the beginning of a line; further on it belongs to the
            // token, as colours need.
            if (first && raw[i] == '#') return std::nullopt;
            const std::size_t start = i;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') ++i;
            const std::string token(raw.substr(start, i - start));
            if (first) {
                line.keyword = token;
                // Only the first '=' splits the token, so a value may contain more of them.
                first = false;
            } else if (const std::size_t eq = token.find('='); eq != std::string::npos) {
                std::string key = token.substr(0, eq);
                if (key.empty()) fail(number, "attribute without a key: '" + token + "'");
                for (const auto& a : line.attributes) {
                    // attribute returns the first match, so a repeated key would otherwise lose
                    // its second value without a word.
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

    // With most left at 0 the line must have exactly the least number of words. The branches call
    // this before they index into words.
    void expectWords(const Line& line, std::size_t least, std::size_t most = 0) const {
        if (most == 0) most = least;
        if (line.words.size() < least || line.words.size() > most)
            fail(line.number, "'" + line.keyword + "' takes " + std::to_string(least) +
                                  (most > least ? " or " + std::to_string(most) : std::string{}) + " name(s)");
    }

    // Refuses keys the keyword doesn't know, so a misspelt one isn't quietly replaced by its
    // default.
    void expectAttributes(const Line& line, std::initializer_list<std::string_view> allowed) const {
        for (const auto& a : line.attributes) {
            if (std::find(allowed.begin(), allowed.end(), a.first) == allowed.end())
                fail(line.number, "unknown attribute '" + a.first + "' for '" + line.keyword + "'");
        }
    }

    // Nothing for a missing key, but an empty string for "key=", so callers can tell the two
    // apart.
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

    // Only checks the name and returns it; the caller adds the item. Names need to be unique
    // within their own list, so a bone and a slot may share one.
    template <class T>
    std::string unique(const Line& line, const std::vector<T>& items, const std::string& name,
                       std::string_view kind) const {
        checkedName(line, name);
        if (indexByName(items, name) >= 0) fail(line.number, std::string(kind) + " '" + name + "' declared twice");
        return name;
    }

    // The fallback is for a missing attribute only; one that is there but malformed is an error.
    float number_(const Line& line, std::string_view key, float fallback) const {
        auto text = attribute(line, key);
        if (!text) return fallback;
        float value = 0.0f;
        const char* begin = text->data();
        const char* end = begin + text->size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // ptr must reach the end, which refuses "10px", and isfinite refuses "inf" and "nan",
        // which from_chars would accept. Later range checks can therefore rely on ordinary
        // numbers.
        if (text->empty() || ec != std::errc{} || ptr != end || !std::isfinite(value))
            fail(line.number, "'" + std::string(key) + "' is not a number: '" + *text + "'");
        return value;
    }

    Color parseColor(int number, const std::string& text) const {
        // Checking every digit first means stoi below can't throw. The cast is needed because
        // isxdigit isn't defined for negative char values.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(
                                                                                       static_cast<unsigned char>(c)); });
        if (!shaped) fail(number, "colour must be #RRGGBB or #RRGGBBAA: '" + text + "'");
        // Takes the position of the first of two hex digits: "#FF8000" gives 1, 128 / 255 or about
        // 0.502, and 0, with alpha 1 as no fourth pair is present.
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
    // Guarded by mutex. std::less<> allows a search with a string_view without building a string
    // first.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
};

Cache& cache() {
    // Created on first use, so it is ready even when another static initialiser gets here early.
    static Cache c;
    return c;
}

// Runs at program start to register the clean-up. Clearing drops only the cache's own references,
// so skeletons in use keep their data, while the next load of that name reads the text again.
const bool registered = StaticReset::add([] {
    std::lock_guard lock(cache().mutex);
    cache().loaded.clear();
});

}  // namespace

// Fills out with the outline as points, the last not joined to the first, and reuses the caller's
// vector. Neighbouring points can be equal, for instance where a rounded corner has radius 0.
void ShapeData::boundary(std::vector<Vector2>& out) const {
    out.clear();
    constexpr float kPi = 3.14159265f;
    auto arc = [&](Vector2 centre, Vector2 radii, float from, float to, int segments) {
        // Both ends are included, so a number of segments gives one point more.
        for (int i = 0; i <= segments; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back({centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)});
        }
    };
    const Vector2 half = size * 0.5f;
    switch (kind) {
        case ShapeKind::Rectangle:
            out = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
            break;
        case ShapeKind::RoundedRectangle: {
            // The radius can't exceed half the shorter side: a 4 by 2 shape with radius 3 gets 1,
            // and its corner centres lie at x = 1 and -1, y = 0. Four corners of four points make
            // 16.
            const float r = std::min(radius, std::min(half.x, half.y));
            const Vector2 in{half.x - r, half.y - r};
            arc({in.x, -in.y}, {r, r}, -kPi * 0.5f, 0.0f, 3);
            arc({in.x, in.y}, {r, r}, 0.0f, kPi * 0.5f, 3);
            arc({-in.x, in.y}, {r, r}, kPi * 0.5f, kPi, 3);
            arc({-in.x, -in.y}, {r, r}, kPi, kPi * 1.5f, 3);
            break;
        }
        case ShapeKind::Ellipse:
            // Stops one step short of the full turn, so the 16 points lie 22.5 degrees apart and
            // the first isn't repeated.
            arc({0.0f, 0.0f}, half, 0.0f, 2.0f * kPi * 15.0f / 16.0f, 15);
            break;
        case ShapeKind::Capsule: {
            // Round ends across the longer side.
            if (half.x >= half.y) {
                // A 4 by 2 capsule has r = 1 and half circles around x = 1 and x = -1, with seven
                // points each. The straight sides come from joining the two arcs.
                const float r = half.y;
                arc({half.x - r, 0.0f}, {r, r}, -kPi * 0.5f, kPi * 0.5f, 6);
                arc({-(half.x - r), 0.0f}, {r, r}, kPi * 0.5f, kPi * 1.5f, 6);
            } else {
                const float r = half.x;
                arc({0.0f, half.y - r}, {r, r}, 0.0f, kPi, 6);
                arc({0.0f, -(half.y - r)}, {r, r}, kPi, 2.0f * kPi, 6);
            }
            break;
        }
        case ShapeKind::Polygon:
            out = points;
            break;
    }
    // Turns around the shape's own centre first and shifts afterwards, so the offset isn't
    // rotated. The result is in the space of the slot's bone.
    if (rotation == 0.0f && offset == Vector2{}) return;
    const float c = std::cos(rotation * kPi / 180.0f);
    const float s = std::sin(rotation * kPi / 180.0f);
    for (Vector2& p : out) p = {offset.x + c * p.x - s * p.y, offset.y + s * p.x + c * p.y};
}

// The pointer leads into shapes and holds as long as that vector doesn't change. Null is an
// ordinary answer for an attachment that has only a name.
const ShapedAttachment* SkinData::findShape(int slot, std::string_view attachment) const {
    for (const ShapedAttachment& s : shapes) {
        if (s.slot == slot && s.name == attachment) return &s;
    }
    return nullptr;
}

namespace {
// The index of the last key at or before the time, or -1 before the first.
template <class Key>
int keyBefore(const std::vector<Key>& keys, float time) {
    // With keys at 0, 0.5 and 1, time 0.5 gives index 1: upper_bound finds the first key that is
    // strictly later. Of several keys at the same time the last counts.
    return static_cast<int>(std::upper_bound(keys.begin(), keys.end(), time,
                                             [](float t, const Key& k) { return t < k.time; }) - keys.begin()) - 1;
}

// How far the time lies from key i to key i + 1 (0 for a stepped key, or the last).
template <class Key>
float keyFraction(const std::vector<Key>& keys, int i, float time) {
    // The curve of a key rules the stretch that follows it, so a stepped key holds its value until
    // the next one.
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[static_cast<std::size_t>(i)].curve == KeyCurve::Stepped) return 0.0f;
    const Key& a = keys[static_cast<std::size_t>(i)];
    const Key& b = keys[static_cast<std::size_t>(i) + 1];
    // For keys at 1 and 3, time 1.5 gives 0.25.
    return b.time > a.time ? (time - a.time) / (b.time - a.time) : 0.0f;
}

// The keyed value at a time: held before the first key and after the last, else per key curve.
template <class Key, class Value, class Lerp>
Value keyedValue(const std::vector<Key>& keys, float time, Value Key::*field, Lerp lerp) {
    if (keys.empty()) return {};
    const int before = keyBefore(keys, time);
    // Before the first key the index is -1; raising it to 0 makes the first key's value hold from
    // the start.
    const std::size_t i = static_cast<std::size_t>(std::max(0, before));
    const float f = keyFraction(keys, before, time);
    // keys[i + 1] is read only for a fraction above 0, which keyFraction gives only when that key
    // exists.
    return f <= 0.0f ? keys[i].*field : lerp(keys[i].*field, keys[i + 1].*field, f);
}
}  // namespace

// Angles are blended as plain numbers, not the short way round: from 0 to 720 the bone makes two
// full turns, standing at 180 after a quarter of the time.
Vector2 BoneTimeline::valueAt(float time) const {
    return keyedValue(keys, time, &BoneKey::value, [](Vector2 a, Vector2 b, float f) { return a + (b - a) * f; });
}

Color SlotColorTimeline::valueAt(float time) const {
    return keyedValue(keys, time, &ColorKey::color, [](Color a, Color b, float f) {
        return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
    });
}

// Names can't be blended, so the last one reached holds. Null before the first key leaves the slot
// as it is, which differs from an empty name that hides it.
const std::string* AttachmentTimeline::valueAt(float time) const {
    const int i = keyBefore(keys, time);
    return i < 0 ? nullptr : &keys[static_cast<std::size_t>(i)].attachment;
}

// 0 stands for an undeclared pair, and setAnimation then switches without a blend.
float SkeletonData::mixDuration(std::string_view from, std::string_view to) const {
    for (const MixData& m : mixes) {
        if (m.from == from && m.to == to) return m.duration;
    }
    return 0.0f;
}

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

// Each name once, by first appearance: animations in file order, events within them by time.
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

// "hero" becomes "skeletons/hero.skel".
std::string SkeletonData::resourceName(std::string_view name) { return "skeletons/" + std::string(name) + ".skel"; }

// Callers asking for the same name share one object while it stays cached. A missing resource
// gives null and a malformed one throws; neither is remembered, so the next call tries again.
std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view name) {
    auto& c = cache();
    {
        // The lock is released before reading and parsing, so a slow load doesn't hold up other
        // threads.
        std::lock_guard lock(c.mutex);
        if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
    }
    const std::string resource = resourceName(name);
    auto text = Resources::loadText(resource);
    if (!text) return nullptr;
    auto data = parse(*text, resource);
    std::lock_guard lock(c.mutex);
    // Two threads may have parsed the same name meanwhile. emplace keeps the entry that is already
    // there, so both get the first one stored and the second copy is dropped.
    return c.loaded.emplace(std::string(name), std::move(data)).first->second;
}

}  // namespace engine
