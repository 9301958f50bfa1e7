#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/render/sprite.h"

// Every sprite-frame animation of the game, indexed once at creation by object name and animation
// name from sprite names like "Tower-Attack_3" (frame 3 of the animation Attack of the object Tower).
class SpriteAnimationManager : public Singleton<SpriteAnimationManager> {
    VELOR_CLASS(SpriteAnimationManager)
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    // Animation name -> its frames in frame order.
    using AnimationDictionary = std::map<std::string, std::vector<SpritePtr>, std::less<>>;

    enum class SpriteAnimationEventFrameType { None = -1, FirstFrame = 0, MiddleFrame = 1, LastFrame = 2, Length = 3 };

    // The frame actions of one play.
    class SpriteAnimationEventData {
    public:
        std::map<int, std::function<void()>> spriteAnimationEventData;

        // Runs action when frame index shows; a second action for one index is refused.
        void addAction(int index, std::function<void()> action);
        // Index 0 for FirstFrame (and None), floor(count / 2) for MiddleFrame, max(count - 1, 0) for LastFrame.
        void addAction(int totalAnimationCount, SpriteAnimationEventFrameType eventFrameType, std::function<void()> action);
    };

    // The editor folder the list is filled from; not used at run time.
    std::string spriteFolderPath = "Assets/Sprites/SpriteAnimations";
    // Every animation sprite (scene).
    std::vector<SpritePtr> totalSpriteList;

    // Builds the index from totalSpriteList.
    void onCreate() override;

    // The animations of that object, shared by every object playing it, or null when the object has
    // no sprites (or there is no manager).
    static std::shared_ptr<const AnimationDictionary> getAnimationSpriteDictionary(std::string_view prefix);

    // Scene set-up: registers the frames of the resource "SpriteAnimationSheet" as sprites and puts
    // them in totalSpriteList, in sheet order.
    void loadSpriteList();

private:
    std::map<std::string, std::shared_ptr<AnimationDictionary>, std::less<>> m_totalSpriteAnimationDictionary;
};
