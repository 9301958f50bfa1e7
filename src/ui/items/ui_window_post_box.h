#pragma once

#include <string>
#include <vector>

#include "core/stand_in_call_log.h"
#include "engine/time/date_time.h"
#include "ui/hud/stand_in_window.h"

// The mailbox window: its opening with the account checks and the listing, and the rows' expiry
// while it is open.
class UIWindowPostBox : public StandInWindow<UIWindowPostBox> {
    VELOR_CLASS(UIWindowPostBox)
public:
    // What one row shows, as plain text.
    struct RowText {
        std::string title;
        std::string description;
        // "POST_REMAIN_TIME", a line break and the time left; empty for a post that never expires.
        std::string remainTime;
        // The post names a reward the game knows.
        bool hasReward = false;
    };

    // Opens the mailbox: a guest or a save of another account gets its dialog and nothing is sent;
    // else the busy overlay, the start call and the listing, then the merged list rebuilt and the
    // window opened and drawn; "PROBLEM_TO_SERVER_TRY_AGAIN" when a call fails. Nothing while an
    // opening is under way.
    void openUI();
    // An opening waits on its answers.
    bool isOpening() const { return m_isOpening; }
    // Redraws the window. Stand-in: records the call and keeps the rows' texts, drawing nothing
    // (comes with the mailbox window).
    virtual void refreshUI();
    // The rows' texts as last drawn, in the merged list's order.
    const std::vector<RowText>& rowTexts() const { return m_rows; }
    // While open, a post whose time has run out (by the server's UTC clock) is removed and the
    // window redrawn.
    void onFrame() override;

    // A row's expiry text for the time left.
    static std::string remainTimeText(engine::TimeSpan left);

private:
    bool m_isOpening = false;
    std::vector<RowText> m_rows;
};
