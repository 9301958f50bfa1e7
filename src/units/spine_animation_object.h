#pragma once

#include <string>
#include <unordered_map>

#include "core/state_manager.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "units/ground_position_auto_setting_object.h"

// The unit chain's skeleton link: plays named animations on the unit's skeleton, maps states to
// animation names, keeps a speed factor per animation, flips for the facing and forwards the
// skeleton's notifications to four handlers that the state machine overrides.
class SpineAnimationObject : public GroundPositionAutoSettingObject {
    VELOR_CLASS(SpineAnimationObject)
public:
    SpineAnimationObject() = default;
    ~SpineAnimationObject() override;

    // Skeleton drawn in the world, may be empty.
    engine::Ref<engine::WorldSkeleton> cachedSkeleton;
    // Skeleton drawn on a window's canvas, may be empty; when set, every operation uses it.
    engine::Ref<engine::UISkeleton> cachedSkeletonUI;
    // Node of the skeleton; subclasses measure the unit's top and centre from it.
    engine::Ref<engine::GameObject> cachedSkeletonTransform;

    bool isUISkeleton() const { return static_cast<bool>(cachedSkeletonUI); }

    // Left flips the skeleton; any other direction shows it unflipped.
    void setDirection(MovingObject::Direction targetDirection) override;
    // Subscribes to the skeleton's notifications (and makes a world skeleton clear its state when
    // the object is deactivated).
    void onStart() override;

    // The state's animation; Attack, Die and CastSkill play once, the others loop.
    virtual void playBoneAnimation(StateManager::State state, int index);
    // The state's first animation with the given loop flag.
    virtual void playBoneAnimation(StateManager::State state, bool loop);
    // Plays on track 0 unless it is the animation last started (a running animation is not restarted).
    virtual void playBoneAnimation(const std::string& animationName, bool loop);

    virtual void OnAnimationStart(const engine::TrackEntry& trackEntry);
    virtual void OnAnimationComplete(const engine::TrackEntry& trackEntry);
    virtual void OnAnimationEvent(const engine::TrackEntry& trackEntry, const engine::EventKey& e);
    // Empties m_currentAnimationName, so the same animation can be started again.
    virtual void OnAnimationEnd(const engine::TrackEntry& trackEntry);

    // The speed factor of an animation, used the next time it is started.
    virtual void setTimeScale(StateManager::State state, float timeScale);
    virtual void setTimeScale(const std::string& animationName, float timeScale);

    // Subscribes the four handlers to the skeleton's animation state (once: removes them first).
    void addAnimationEvent();
    void removeAnimationEvent();

protected:
    std::unordered_map<std::string, float> m_timeScaleDictionary;
    std::string m_currentAnimationName;

private:
    // The skeleton the operations use: the UI one when set, else the world one; may be null.
    engine::SkeletonView* currentView() const;
};
