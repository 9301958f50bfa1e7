/*
 * Takes a window through opening and closing, with the clips and the routines that wait for them.
 * open and close change the state and the window stack at once; the end steps run in the same call
 * when there is no clip to wait for, or else from waitForOpen and waitForClose. isOpen is the
 * current state, while m_isOpened notes that an opening took place and stays set until a closing
 * has ended.
 */
#include "ui/framework/ui_window.h"

#include "core/cached_manager.h"
#include "core/util/util_scene.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/clip_player.h"
#include "ui/framework/ui_window_manager.h"

namespace {
engine::GameObject* cachedObject(engine::Ref<engine::GameObject> CachedManager::*field) {
    CachedManager* cached = CachedManager::instance();
    return cached == nullptr ? nullptr : (cached->*field).get();
}

engine::GameObject* ingameCameraObject() {
    CachedManager* cached = CachedManager::instance();
    engine::Camera* camera = cached == nullptr ? nullptr : cached->ingameCamera.get();
    return camera == nullptr ? nullptr : &camera->gameObject();
}
}  // namespace

bool UIWindow::clipPlaying() {
    engine::ui::ClipPlayer* clips = cachedAnimation();
    return clips != nullptr && clips->isPlaying();
}

void UIWindow::stopCloseRoutine() {
    if (m_waitForCloseRoutine) stopRoutine(m_waitForCloseRoutine);
    // onFrame reads this handle as a closing in progress, so it must not stay set after the stop.
    m_waitForCloseRoutine = {};
}

void UIWindow::stopOpenRoutine() {
    if (m_waitForOpenRoutine) stopRoutine(m_waitForOpenRoutine);
    m_waitForOpenRoutine = {};
}

void UIWindow::open(bool force) {
    // Read before isOpen gets its value: the first opening is a start-up one, for which
    // allBlockEvent does nothing.
    const bool wasInitialised = isOpen.has_value();
    // An unset state counts as open here and as closed in close, so until a forced call neither
    // does anything.
    if (isOpen.value_or(true) && !force) return;
    m_isOpened = true;
    stopCloseRoutine();
    OnBeforeOpen();
    isOpen = true;
    if (UIWindowManager* manager = UIWindowManager::instance()) manager->checkPopupUI();
    UIWindowManager::addOpendWindow(*this);
    Util::SetActiveSelf(&gameObject(), true);
    gameObject().setAsLastSibling();
    if (isPopupUI) Util::SetActiveSelf(cachedObject(&CachedManager::ingameScenePopupUIObject), true);
    if (engine::ui::ClipPlayer* clips = cachedAnimation()) {
        clips->stop();
        clips->play("Open");
        // The routine is started only on an active object; under an inactive parent the end steps
        // run at once below.
        if (gameObject().activeInHierarchy()) {
            stopOpenRoutine();
            m_waitForOpenRoutine = startRoutine(waitForOpen(!wasInitialised));
            return;
        }
    }
    allBlockEvent(!wasInitialised);
    OnAfterOpen();
}

engine::Routine UIWindow::waitForOpen(bool isFirstInit) {
    // The wait comes before the first test, so the end steps run no earlier than the next frame,
    // even if no clip is playing.
    do {
        co_await engine::nextFrame();
    } while (clipPlaying());
    // Cleared first, so that a close called from OnAfterOpen does not try to stop the routine it
    // is running in.
    m_waitForOpenRoutine = {};
    allBlockEvent(isFirstInit);
    OnAfterOpen();
}

void UIWindow::allBlockEvent(bool isFirstInit) {
    if (!isAllBlockUI || isFirstInit) return;
    onFullScreenChanged().invoke(true);
    Util::SetActiveSelf(ingameCameraObject(), false);
    Util::SetActiveSelf(cachedObject(&CachedManager::ingameSceneUICanvasObject), false);
}

void UIWindow::close(bool force) {
    const bool wasInitialised = isOpen.has_value();
    if (!isOpen.value_or(false) && !force) return;
    stopCloseRoutine();
    // A closing that starts while the opening clip plays abandons the opening's end steps.
    stopOpenRoutine();
    OnBeforeClose();
    isOpen = false;
    UIWindowManager::removeOpendWindow(*this);
    // This window has left the stack by now, so the question concerns the others. A window that
    // was never opened, such as one closed by force at start-up, restores nothing.
    if (m_isOpened && isAllBlockUI && wasInitialised && !UIWindowManager::isAnyAllBlockUIOpen()) {
        Util::SetActiveSelf(cachedObject(&CachedManager::ingameSceneUICanvasObject), true);
        Util::SetActiveSelf(ingameCameraObject(), true);
        onFullScreenChanged().invoke(false);
    }
    engine::ui::ClipPlayer* clips = cachedAnimation();
    if (force || clips == nullptr || !gameObject().activeInHierarchy()) {
        if (clips != nullptr) clips->stop();
        Util::SetActiveSelf(&gameObject(), false);
        OnAfterClose();
        // Cleared after OnAfterClose, which reads it to tell whether an opening came before.
        m_isOpened = false;
        return;
    }
    clips->stop();
    clips->play("Close");
    m_waitForCloseRoutine = startRoutine(waitForClose());
}

engine::Routine UIWindow::waitForClose() {
    do {
        co_await engine::nextFrame();
    } while (clipPlaying());
    m_waitForCloseRoutine = {};
    // Switching the object off stops this routine once it next waits; the steps below still run.
    Util::SetActiveSelf(&gameObject(), false);
    OnAfterClose();
    m_isOpened = false;
}

void UIWindow::OnAfterOpen() {
    if (UIWindowManager* manager = UIWindowManager::instance()) manager->checkPopupUI();
}

void UIWindow::OnAfterClose() {
    if (!m_isOpened) return;
    if (UIWindowManager* manager = UIWindowManager::instance()) manager->checkPopupUI();
}

void UIWindow::onFrame() {
    // An unset state does not equal false, so a window not yet opened or closed is left alone.
    if (isOpen == false && gameObject().activeSelf() && !clipPlaying() && !m_waitForCloseRoutine) Util::SetActiveSelf(&gameObject(), false);
}

engine::Action<bool>& UIWindow::onFullScreenChanged() {
    static engine::Action<bool> action;
    return action;
}

void UIWindow::onBackKey() {
    if (isCanCloseESC) close(false);
}
