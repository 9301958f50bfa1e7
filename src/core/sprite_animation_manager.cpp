/*
 * Sorts loose sprites into animations by their names, which follow the pattern
 * object-animation_number. onCreate parses totalSpriteList into one dictionary per object, mapping
 * each animation to its sprites in frame order. Players share these read-only dictionaries through
 * getAnimationSpriteDictionary. loadSpriteList fills the list, so it must run before onCreate. The
 * event data maps zero-based positions in a frame list, not the numbers in the names, to actions.
 */
#include "core/sprite_animation_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/debug_manager.h"
#include "core/sprite_animation_sheet.h"

namespace {

// The number is needed for sorting alone; afterwards the position in the list takes its place.
struct IndexedFrame {
    int number = 0;
    SpriteAnimationManager::SpritePtr sprite;
};

// The frame number of a name: the digits after its first '_' (up to a further '_'), or nothing.
std::optional<int> frameNumber(std::string_view name, std::size_t underscore) {
    std::string_view digits = name.substr(underscore + 1);
    // For "hero-Run_03_x" this leaves "03", read as 3. Without a further '_' the whole rest is
    // kept.
    digits = digits.substr(0, digits.find('_'));
    int number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must be used up entirely, so "3a" is refused instead of being read as 3.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace

void SpriteAnimationManager::SpriteAnimationEventData::addAction(int index, std::function<void()> action) {
    // A second action for the same frame is logged and dropped; the first stays.
    if (!spriteAnimationEventData.emplace(index, std::move(action)).second) DebugManager::LogError("Animation event registered already");
}

void SpriteAnimationManager::SpriteAnimationEventData::addAction(int totalAnimationCount, SpriteAnimationEventFrameType eventFrameType,
                                                                 std::function<void()> action) {
    int index = 0;
    // For 7 frames the middle is index 3 and the last is 6; for 8 frames they are 4 and 7. A count
    // of 0 gives index 0 in both cases.
    if (eventFrameType == SpriteAnimationEventFrameType::MiddleFrame) index = static_cast<int>(std::floor(totalAnimationCount * 0.5));
    else if (eventFrameType == SpriteAnimationEventFrameType::LastFrame) index = std::max(totalAnimationCount - 1, 0);
    addAction(index, std::move(action));
}

void SpriteAnimationManager::onCreate() {
    m_totalSpriteAnimationDictionary.clear();
    std::map<std::string, std::map<std::string, std::vector<IndexedFrame>, std::less<>>, std::less<>> found;
    for (const SpritePtr& sprite : totalSpriteList) {
        if (!sprite) continue;
        const std::string_view name = sprite->name;
        const std::size_t dash = name.find('-');
        // Created before the name is checked, so an object with plain sprites alone gets an empty
        // dictionary, not a null one.
        auto& animations = found[std::string(name.substr(0, dash))];
        const std::size_t underscore = name.find('_');
        if (underscore == std::string_view::npos) continue;
        // The dash has to come first: "hero_1-x" is refused.
        if (dash == std::string_view::npos || dash > underscore) {
            DebugManager::LogError("Sprite animation name without an object name: " + sprite->name);
            continue;
        }
        // The animation name ends at the next dash or underscore, so "hero-Run_2" and
        // "hero-Run-b_2" both belong to "Run".
        const std::size_t animationEnd = name.find_first_of("-_", dash + 1);
        const std::string_view animation = name.substr(dash + 1, animationEnd - dash - 1);
        if (animation.empty()) continue;
        const std::optional<int> number = frameNumber(name, underscore);
        if (!number) {
            DebugManager::LogError("Sprite animation frame without a frame number: " + sprite->name);
            continue;
        }
        animations[std::string(animation)].push_back({*number, sprite});
    }
    for (auto& [object, animations] : found) {
        auto dictionary = std::make_shared<AnimationDictionary>();
        for (auto& [animation, frames] : animations) {
            // Sorting by value puts 10 after 2, and gaps close up: numbers 1, 2 and 5 become
            // positions 0, 1 and 2. Equal numbers keep their order in totalSpriteList.
            std::stable_sort(frames.begin(), frames.end(), [](const IndexedFrame& a, const IndexedFrame& b) { return a.number < b.number; });
            auto& list = (*dictionary)[animation];
            for (IndexedFrame& f : frames) list.push_back(std::move(f.sprite));
        }
        m_totalSpriteAnimationDictionary.emplace(object, std::move(dictionary));
    }
}

std::shared_ptr<const SpriteAnimationManager::AnimationDictionary> SpriteAnimationManager::getAnimationSpriteDictionary(std::string_view prefix) {
    SpriteAnimationManager* self = instance();
    if (self == nullptr) return nullptr;
    auto it = self->m_totalSpriteAnimationDictionary.find(prefix);
    return it == self->m_totalSpriteAnimationDictionary.end() ? nullptr : it->second;
}

void SpriteAnimationManager::loadSpriteList() {
    totalSpriteList.clear();
    for (const SpriteAnimationSheet::Row& row : SpriteAnimationSheet::rows()) {
        for (engine::Sprite& frame : SpriteAnimationSheet::frameSprites(row)) {
            // A sprite already registered under this name is reused, and the newly built frame is
            // registered only when there is none.
            SpritePtr sprite = engine::Sprites::find(frame.name);
            totalSpriteList.push_back(sprite ? std::move(sprite) : engine::Sprites::add(std::move(frame)));
        }
    }
}
