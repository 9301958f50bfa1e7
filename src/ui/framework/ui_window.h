#pragma once

#include <optional>

#include "core/object_base.h"
#include "engine/routine/routine.h"
#include "engine/util/action.h"

// The base of every window: opened and closed, never created or destroyed during play. Opening
// shows it in front of its siblings, pushes it on the open-window stack and plays its "Open" clip;
// closing plays "Close" and then switches it off. A full-screen window (isAllBlockUI) hides the HUD,
// the in-game camera and canvas while open; a pop-up window (isPopupUI) shows the dim layer.
class UIWindow : public ObjectBase {
    VELOR_CLASS(UIWindow)
public:
    bool isAllBlockUI = false;
    bool isOpenOnInit = false;
    bool isCanCloseESC = true;
    bool isPopupUI = true;
    bool isIgnoreButtonBlock = false;
    // Nothing until the first opening or closing; then whether the window is open.
    std::optional<bool> isOpen;

    // Prepares the contents; once, after every window's first forced opening or closing.
    virtual void initWindow() {}
    // Opens the window; without force only a closed window opens.
    virtual void open(bool force);
    // Closes the window; without force only an open window closes, with force at once (no clip).
    virtual void close(bool force);
    virtual void OnBeforeOpen() {}
    virtual void OnBeforeClose() {}
    // Refreshes the dim layer.
    virtual void OnAfterOpen();
    // Refreshes the dim layer when an opening preceded.
    virtual void OnAfterClose();
    // Called when the back key is pressed while this is the top window (and the game is not
    // paused); closes it when isCanCloseESC. A window with its own answer overrides it.
    virtual void onBackKey();

    // Raised with true when a full-screen window has opened (before the in-game camera and canvas
    // are hidden) and with false when the last one has closed (after they are shown again); the
    // HUD hides and shows itself on it.
    static engine::Action<bool>& onFullScreenChanged();

    // Puts back a closed window that something else switched on.
    void onFrame() override;
    // Stops a pending close routine.
    void stopCloseRoutine();
    // Hides the HUD, the in-game camera and canvas for a full-screen window (not at start-up).
    void allBlockEvent(bool isFirstInit);

protected:
    bool m_isOpened = false;

private:
    engine::Routine waitForOpen(bool isFirstInit);
    engine::Routine waitForClose();
    bool clipPlaying();
    void stopOpenRoutine();

    engine::RoutineHandle m_waitForOpenRoutine;
    engine::RoutineHandle m_waitForCloseRoutine;
};
