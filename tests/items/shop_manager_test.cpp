#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save_records.h"
#include "items/shop_manager.h"
#include "support/headless_fixture.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

// A dialog that records the simple notices it is asked to show.
class RecordingNoticeDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingNoticeDialog)
public:
    void openSimpleDialogUI(const std::string& i18NTitleName, bool isI18NDialog) override {
        notices.push_back(i18NTitleName);
        untranslated = !isI18NDialog;
    }
    std::vector<std::string> notices;
    bool untranslated = false;
};

class ShopManagerTest : public test::HeadlessTest {};

TEST_F(ShopManagerTest, MileageMustAddUpToItsTotal) {
    auto& dialog = scene().createObject("Dialog").addComponent<RecordingNoticeDialog>();
    dialog.isOpen = false;
    UIWindowDialog::dialogInstances().emplace_back(&dialog);
    struct Case {
        int used;
        int left;
        int total;
        bool truly;
    };
    for (const Case& c : {Case{0, 0, 0, true}, Case{300, 200, 500, true}, Case{300, 201, 500, false}, Case{0, 500, 400, false}}) {
        SCOPED_TRACE(std::to_string(c.used) + "+" + std::to_string(c.left) + "/" + std::to_string(c.total));
        dialog.notices.clear();
        DataManager::currentGameData->usedMileage = c.used;
        DataManager::currentGameData->mileage = c.left;
        DataManager::currentGameData->totalMileage = c.total;
        EXPECT_EQ(ShopManager::isTrulyData(), c.truly);
        EXPECT_EQ(dialog.notices, c.truly ? std::vector<std::string>{} : std::vector<std::string>{"[ERROR Code]\n665"});
        if (!c.truly) {
            EXPECT_TRUE(dialog.untranslated);
        }
    }
}

}  // namespace
