#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/framework/ui_window_dialog.h"

namespace test {

// A dialog that records the keys it is opened with. Notices are closed again at once, so the next
// dialog comes here too. install() puts it first among the free dialogs the operations reuse.
class RecordingDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingDialog)
public:
    void install() {
        isOpen = false;
        dialogInstances().insert(dialogInstances().begin(), this);
    }
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        keys.push_back(key);
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
    void openSimpleDialogUI(const std::string& key, bool isI18N) override {
        keys.push_back(key);
        UIWindowDialog::openSimpleDialogUI(key, isI18N);
        close(true);
    }
    std::vector<std::string> keys;
};

}  // namespace test
