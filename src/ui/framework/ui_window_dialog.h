#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/record/enum_names.h"
#include "ui/hud/stand_in_window.h"

// The modal dialog with OK, or yes and no.
class UIWindowDialog : public StandInWindow<UIWindowDialog> {
    VELOR_CLASS(UIWindowDialog)
public:
    enum class DialogType : std::int32_t {
        None = -1,
        CloseUI = 0,
        OkUI = 1,
        DelegateOKAndCancelUI = 2,
        ValueDelegateOKAndCancelUI = 3,
        ValueCloseUI = 4,
        Length = 5,
    };

    // Opens the dialog with a yes (or OK) action; with isI18NDialog the title is a text key.
    static void openDialog(const std::string& i18NTitleName, DialogType dialogType, std::function<void()> yesAction,
                           bool isI18NDialog) {
        if (UIWindowDialog* dialog = instance()) dialog->openDialogUI(i18NTitleName, dialogType, std::move(yesAction), {}, isI18NDialog);
    }

    // Shows the dialog on the instance.
    virtual void openDialogUI(const std::string& /*i18NTitleName*/, DialogType /*dialogType*/,
                              std::function<void()> yesAction, std::function<void()> noAction, bool /*isI18NDialog*/) {
        yesAction_ = std::move(yesAction);
        noAction_ = std::move(noAction);
        open();
    }
    // The yes (OK) button.
    virtual void OnClickYes() {
        auto action = std::move(yesAction_);
        close(false);
        if (action) action();
    }
    // The no button.
    virtual void OnClickNo() {
        auto action = std::move(noAction_);
        close(false);
        if (action) action();
    }

protected:
    std::function<void()> yesAction_;
    std::function<void()> noAction_;
};

VELOR_ENUM(UIWindowDialog::DialogType, "UIWindowDialog+DialogType", None, CloseUI, OkUI, DelegateOKAndCancelUI,
           ValueDelegateOKAndCancelUI, ValueCloseUI, Length);
