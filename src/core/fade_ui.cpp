/*
 * Steps an alpha once per frame in a routine and runs the stored end action after the last step. A
 * fade request stops the running fade, stores its action and speed, and lets startFade launch
 * fadeUpdate; m_fadeRoutine tells whether a fade is under way. The fade registered as the in-game
 * one also controls the shared loading text.
 */
#include "core/fade_ui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/cached_manager.h"
#include "core/debug_manager.h"
#include "core/util/util_timer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"

namespace {
void setLoadingTextActive(bool value) {
    CachedManager* cached = CachedManager::instance();
    if (cached == nullptr) return;
    if (engine::GameObject* text = cached->loadingTextObject.get()) text->setActive(value);
}
}  // namespace

void FadeUI::onActivate() {
    if (isFadeInOnActivate)
        fadeIn(nullptr, fadeStartingSpeed);
    else if (isFadeOutOnActivate)
        fadeOut(nullptr, fadeStartingSpeed);
}

bool FadeUI::isIngameFade() const {
    CachedManager* cached = CachedManager::instance();
    return cached != nullptr && cached->ingameFadeUI.get() == this;
}

void FadeUI::fadeIn(std::function<void()> fadeInEndAction, float fadeSpeed) {
    // Any fade-in hides the loading text, while fadeOut does so for the in-game fade only.
    setLoadingTextActive(false);
    stopFadeRoutine();
    m_fadeInEndAction = std::move(fadeInEndAction);
    m_fadeSpeed = fadeSpeed;
    // On an inactive object no routine starts, so the end action does not run.
    if (!gameObject().activeInHierarchy()) return;
    if (isIngameFade()) {
        // The loading text stands on the black screen until the next fade-out.
        m_fadeInEndAction = [end = std::move(m_fadeInEndAction)] {
            setLoadingTextActive(true);
            // The caller's action comes two frames after the last fade step, not together with it.
            Util::waitFrame(2, end);
        };
    }
    startFade(true);
}

void FadeUI::joinFadeIn(std::function<void()> fadeInEndAction, float fadeSpeed) {
    // A running fade-out is not joined but replaced.
    if (!isFading() || !m_isFadingIn) {
        fadeIn(std::move(fadeInEndAction), fadeSpeed);
        return;
    }
    // The joined fade keeps its own speed; fadeSpeed counts only when a new fade starts above.
    if (!fadeInEndAction) return;
    m_fadeInEndAction = [first = std::move(m_fadeInEndAction), next = std::move(fadeInEndAction)] {
        if (first) first();
        next();
    };
}

void FadeUI::fadeOut(std::function<void()> fadeOutEndAction, float fadeSpeed) {
    if (isIngameFade()) setLoadingTextActive(false);
    stopFadeRoutine();
    m_fadeOutEndAction = std::move(fadeOutEndAction);
    m_fadeSpeed = fadeSpeed;
    if (gameObject().activeInHierarchy()) startFade(false);
}

void FadeUI::startFade(bool isFadeIn) {
    // The negated test also catches NaN. fadeUpdate repeats it to skip its loop.
    if (!(m_fadeSpeed > 0.0f) || !std::isfinite(m_fadeSpeed))
        DebugManager::LogWarning("Fade speed must be above 0; the fade completes at once");
    // Set before the routine starts, because the first step may already run an end action that
    // starts a fade the other way.
    m_isFadingIn = isFadeIn;
    // A fade that completes inside its first step (or starts the next one) leaves no handle.
    const engine::RoutineHandle handle = startRoutine(fadeUpdate(isFadeIn));
    if (isRoutineRunning(handle)) m_fadeRoutine = handle;
}

void FadeUI::stopFadeRoutine() {
    if (m_fadeRoutine) stopRoutine(m_fadeRoutine);
    m_fadeRoutine = {};
}

engine::Routine FadeUI::fadeUpdate(bool isFadeIn) {
    const float target = isFadeIn ? 1.0f : 0.0f;
    if (m_fadeSpeed > 0.0f && std::isfinite(m_fadeSpeed)) {
        // Starts at the end of the range, not at the alpha now shown.
        float alpha = isFadeIn ? 0.0f : 1.0f;
        while (isFadeIn ? alpha < 1.0f : alpha > 0.0f) {
            // At speed 2, a frame of 0.1 seconds moves the alpha by 0.2.
            const float step = engine::Time::unscaledDeltaTime() * m_fadeSpeed;
            alpha += isFadeIn ? step : -step;
            setAlpha(alpha);
            co_await engine::nextFrame();
        }
    }
    setAlpha(target);
    // Cleared before the end action, because a fade started there would otherwise stop this
    // routine while it is still executing.
    m_fadeRoutine = {};
    // A copy: the end action may start the next fade on this object.
    const std::function<void()> end = isFadeIn ? m_fadeInEndAction : m_fadeOutEndAction;
    if (end) end();
}

void FadeUI::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (targetCanvasGroup) {
        engine::ui::CanvasGroup* group = cachedCanvasGroup();
        if (group != nullptr && group->alpha != alpha) {
            group->alpha = alpha;
            return;
        }
    }
    if (engine::WorldSkeleton* view = targetSkeleton.get()) {
        if (engine::Skeleton* skeleton = view->skeleton()) {
            skeleton->setAlpha(alpha);
            return;
        }
    }
    if (engine::SpriteRenderer* renderer = targetSpriteRenderer.get()) renderer->color.a = alpha;
}

float FadeUI::currentAlpha() {
    if (targetCanvasGroup) {
        if (engine::ui::CanvasGroup* group = cachedCanvasGroup()) return group->alpha;
    }
    if (engine::WorldSkeleton* view = targetSkeleton.get()) {
        if (engine::Skeleton* skeleton = view->skeleton()) return skeleton->alpha();
    }
    if (engine::SpriteRenderer* renderer = targetSpriteRenderer.get()) return renderer->color.a;
    // With nothing to fade, the alpha reads as transparent.
    return 0.0f;
}
