/*
 * Starts named animations on whichever skeleton the object holds and passes that skeleton's
 * notifications to virtual handlers. Calls that take a state look up its animation name and end in
 * the string overload, the one that touches the animation state. The name last started blocks a
 * repeated start until the end notification empties it, so the subscription made in onStart must
 * exist before the same animation can run again. Speed factors are stored by name and read only
 * when an animation starts.
 */
#include "units/spine_animation_object.h"

#include "core/animation_manager.h"
#include "core/game_manager.h"

SpineAnimationObject::~SpineAnimationObject() {
    // The skeleton may outlive this object; never leave it calling us.
    removeAnimationEvent();
}

engine::SkeletonView* SpineAnimationObject::currentView() const {
    if (isUISkeleton()) return cachedSkeletonUI.get();
    return cachedSkeleton.get();
}

void SpineAnimationObject::setDirection(MovingObject::Direction targetDirection) {
    // Stored before any skeleton is looked for, so code that reads currentDirection gets the new
    // facing even when there is nothing to flip.
    currentDirection = targetDirection;
    const bool flip = targetDirection == MovingObject::Direction::Left;
    if (isUISkeleton() && cachedSkeletonUI->skeleton() != nullptr) {
        cachedSkeletonUI->skeleton()->setFlipX(flip);
    } else if (cachedSkeleton && cachedSkeleton->skeleton() != nullptr) {
        cachedSkeleton->skeleton()->setFlipX(flip);
    }
}

void SpineAnimationObject::onStart() {
    if (isUISkeleton()) {
        addAnimationEvent();
    } else if (cachedSkeleton) {
        // A pooled unit starts clean on reuse.
        cachedSkeleton->clearStateOnDeactivate = true;
        addAnimationEvent();
    }
}

void SpineAnimationObject::playBoneAnimation(StateManager::State state, int index) {
    if (!cachedSkeletonUI && !cachedSkeleton) return;
    using State = StateManager::State;
    const bool once = state == State::Attack || state == State::Die || state == State::CastSkill;
    playBoneAnimation(AnimationManager::getAnimationName(state, index), !once);
}

void SpineAnimationObject::playBoneAnimation(StateManager::State state, bool loop) {
    if (!cachedSkeletonUI && !cachedSkeleton) return;
    playBoneAnimation(AnimationManager::getAnimationName(state, 0), loop);
}

void SpineAnimationObject::playBoneAnimation(const std::string& animationName, bool loop) {
    engine::SkeletonView* view = currentView();
    // A request for the name already held returns here, before the speed is touched, so a factor
    // changed meanwhile waits for the next real start.
    if (view == nullptr || view->animationState() == nullptr || animationName == m_currentAnimationName) return;
    engine::AnimationState& state = *view->animationState();
    m_currentAnimationName = animationName;
    state.setAnimation(animationName, loop);
    // try_emplace keeps a factor stored earlier and inserts 1 only for a new name. A factor of 1.5
    // at a game time scale of 2 makes the animation run at 3.
    auto factor = m_timeScaleDictionary.try_emplace(animationName, 1.0f).first;
    state.setTimeScale(GameManager::timeScale * factor->second);
}

void SpineAnimationObject::OnAnimationStart(const engine::TrackEntry&) {}

void SpineAnimationObject::OnAnimationComplete(const engine::TrackEntry&) {}

void SpineAnimationObject::OnAnimationEvent(const engine::TrackEntry&, const engine::EventKey&) {}

void SpineAnimationObject::OnAnimationEnd(const engine::TrackEntry&) { m_currentAnimationName.clear(); }

void SpineAnimationObject::setTimeScale(StateManager::State state, float timeScale) {
    // The factor belongs to the animation at index 0; one that is started by another index under
    // another name has its own entry, set through the string overload.
    setTimeScale(AnimationManager::getAnimationName(state, 0), timeScale);
}

void SpineAnimationObject::setTimeScale(const std::string& animationName, float timeScale) {
    m_timeScaleDictionary[animationName] = timeScale;
}

void SpineAnimationObject::addAnimationEvent() {
    removeAnimationEvent();
    engine::SkeletonView* view = currentView();
    if (view == nullptr || view->animationState() == nullptr) return;
    engine::AnimationState& state = *view->animationState();
    // These are pointers to virtual members, so a notification lands in the subclass's override,
    // such as StatableObject::OnAnimationComplete, without a second subscription.
    state.start.add(this, &SpineAnimationObject::OnAnimationStart);
    state.complete.add(this, &SpineAnimationObject::OnAnimationComplete);
    state.end.add(this, &SpineAnimationObject::OnAnimationEnd);
    state.event.add(this, &SpineAnimationObject::OnAnimationEvent);
}

void SpineAnimationObject::removeAnimationEvent() {
    // The handlers come off the view that is selected now, so call this before replacing either
    // skeleton reference.
    engine::SkeletonView* view = currentView();
    if (view == nullptr || view->animationState() == nullptr) return;
    engine::AnimationState& state = *view->animationState();
    state.start.remove(this, &SpineAnimationObject::OnAnimationStart);
    state.complete.remove(this, &SpineAnimationObject::OnAnimationComplete);
    state.end.remove(this, &SpineAnimationObject::OnAnimationEnd);
    state.event.remove(this, &SpineAnimationObject::OnAnimationEvent);
}
