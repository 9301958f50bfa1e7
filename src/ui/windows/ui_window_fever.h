#pragma once

#include "core/stand_in_call_log.h"
#include "modes/fever_manager_types.h"
#include "ui/hud/stand_in_window.h"

// The fever window: the fever kinds, equipping one and the fever lottery. Stand-in: no list is
// drawn; the equip button and the lottery's count choice and question are here (comes with the
// fever window).
class UIWindowFever : public StandInWindow<UIWindowFever> {
    VELOR_CLASS(UIWindowFever)
public:
    using FeverType = FeverManagerTypes::FeverType;

    // The kind picked in the list.
    FeverType selectedFeverType = FeverType::NormalFever;

    // Opening starts the fever's tutorial the first time.
    void OnBeforeOpen() override;
    // Redraws the window. Stand-in: records the call (comes with the fever window).
    virtual void refreshUI() { StandInCallLog::record("UIWindowFever::refreshUI"); }

    // The equip button shows while the picked kind can be used and is not the equipped one.
    bool isEquipButtonShown() const;
    // The equip button: equips the picked kind.
    void OnClickEquip();
    // The lottery's count picker confirmed with count draws (1 to 10): asks "FEVER_PURCHASE_QUESTION"
    // with the count and the gold price; OK buys them. A count outside 1..10 asks nothing.
    bool OnClickLottery(int count);
};
