#pragma once

#include <functional>

#include "core/object_base.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {
class SpriteRenderer;
class WorldSkeleton;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

// Fades an alpha from 0 to 1 (fadeIn) or from 1 to 0 (fadeOut) in real time, then runs an end
// action. It works on the object's canvas group, else a skeleton, else a sprite renderer.
class FadeUI : public ObjectBase {
    VELOR_CLASS(FadeUI)
public:
    bool isFadeInOnActivate = false;
    // Only when isFadeInOnActivate is not set.
    bool isFadeOutOnActivate = false;
    float fadeStartingSpeed = 1.0f;
    // When set, the fade works on the canvas group of its own object.
    engine::Ref<engine::ui::CanvasGroup> targetCanvasGroup;
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
    engine::Ref<engine::WorldSkeleton> targetSkeleton;

    void onActivate() override;

    // Fades to opaque at fadeSpeed alpha per second, then runs the end action (may be empty). A
    // speed of 0 or less would never end, so that fade completes at once.
    virtual void fadeIn(std::function<void()> fadeInEndAction, float fadeSpeed);
    // Fades to transparent, then runs the end action (may be empty).
    virtual void fadeOut(std::function<void()> fadeOutEndAction, float fadeSpeed);
    // As fadeIn, but a fade-in already under way goes on, and this end action runs after the one it
    // has, so that no one's end action is lost.
    void joinFadeIn(std::function<void()> fadeInEndAction, float fadeSpeed);

    float currentAlpha();
    // Applies an alpha (clamped to [0, 1]) at once.
    void setAlpha(float alpha);
    // Stops the running fade without its end action.
    void stopFadeRoutine();
    // The routine of a fade.
    engine::Routine fadeUpdate(bool isFadeIn);

    bool isFading() const { return isRoutineRunning(m_fadeRoutine); }

private:
    bool isIngameFade() const;
    void startFade(bool isFadeIn);

    float m_fadeSpeed = 0.0f;
    // The running fade's direction.
    bool m_isFadingIn = false;
    std::function<void()> m_fadeInEndAction;
    std::function<void()> m_fadeOutEndAction;
    engine::RoutineHandle m_fadeRoutine;
};
