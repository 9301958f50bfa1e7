#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/object_base.h"
#include "core/sprite_animation_manager.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// Plays one animation of its object (animationPrefix) frame by frame on a world sprite renderer or,
// when cachedImage is set, on a window image; at `duration` seconds per frame, looping or once, with
// optional actions on chosen frames and at the end. Frames advance at every fixed step.
class SpriteAnimation : public ObjectBase {
    VELOR_CLASS(SpriteAnimation)
public:
    using EventData = SpriteAnimationManager::SpriteAnimationEventData;

    // An animation is playing, or waits to play when the object becomes active.
    bool isPlaying = false;
    engine::Ref<engine::SpriteRenderer> cachedSpriteRenderer;
    engine::Ref<engine::ui::Image> cachedImage;
    engine::Ref<engine::ui::RectTransform> cachedImageRectTransform;
    bool isPlayOnActivate = true;
    std::string animationPrefix;
    std::string animationName = "Idle";
    bool isLoop = true;
    // Seconds per frame; 0 or less shows one frame per fixed step.
    float duration = 0.1f;

    // A window animation (cachedImage set) rather than a world one.
    bool isUIAnimation() const;
    // What adding the component in the editor does: the targets become the object's own sprite
    // renderer, image and layout rectangle.
    void resetTargets();

    void playAnimation(std::string targetAnimationName, bool loop);
    void playAnimation(std::string targetAnimationName, float frameDuration, bool loop);
    void playAnimation(std::string targetAnimationName, float frameDuration, bool loop, std::function<void()> endAction);
    void playAnimation(std::string targetAnimationName, float frameDuration, bool loop, std::optional<EventData> eventData,
                       std::function<void()> endAction);

    // Fetches the frame table of prefix (an empty prefix only empties it) and stops any play.
    void initAnimation(std::string_view prefix);
    // Stops the play where it is: the current frame stays and no end action runs.
    void stopAnimation();
    // The number of frames of that animation of this object, 0 when it has none.
    int getAnimationCount(std::string_view targetAnimationName) const;
    // Frames advance in game time (true) or in real time (false).
    void setCalculateWithTimeScale(bool value) { m_isCalculateWithTimeScale = value; }

    // Plays the stored animation when isPlayOnActivate (no frame or end actions).
    void onActivate() override;

private:
    engine::Routine animationRoutine(std::uint64_t play);
    void stopPlay();
    void showFrame(const SpriteAnimationManager::SpritePtr& sprite);

    bool m_isCalculateWithTimeScale = true;
    std::shared_ptr<const SpriteAnimationManager::AnimationDictionary> m_animationListDictionary;
    std::optional<EventData> m_currentEventData;
    std::function<void()> m_currentEndAction;
    engine::RoutineHandle m_animationRoutine;
    bool m_isInited = false;
    // Counts plays, so that a routine whose play was replaced from one of its own actions stops.
    std::uint64_t m_play = 0;
};
