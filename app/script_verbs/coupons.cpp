// Coupons and notices: "redeem-coupon CODE" (a check for wait-until: redeems the code as the
// settings window's text entry does, once no dialog is open, passing once the answer is heard or a
// refusal dialog shows; the mailbox's merged list is then rebuilt for expect-mail),
// "expect-coupon-answer true|false|none" (what the last redemption heard; none: nothing),
// "expect-saved-mail N" (the save file on disk, read once its writer is done, holds N local posts),
// "expect-notice TEXT|none" (the ticker shows that notice's body; TEXT is the rest of the line) and
// "expect-notice-passes N" (passes begun on the ticker in this run).
#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/app/script.h"
#include "engine/io/files.h"
#include "online/coupon_manager.h"
#include "online/notice_manager.h"
#include "online/post_box_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

struct Redemption {
    bool asked = false;
    bool heard = false;
    bool answer = false;
    // Bumped by each redemption, so a late answer of an earlier one is not taken.
    int serial = 0;
};
Redemption& redemption() {
    static Redemption r;
    return r;
}

bool anyDialogOpen() {
    for (const auto& ref : UIWindowDialog::dialogInstances())
        if (const UIWindowDialog* dialog = ref.get(); dialog != nullptr && dialog->isOpen == true) return true;
    return false;
}

std::optional<int> wholeNumber(const std::string& word) {
    int n = 0;
    const auto [at, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (word.empty() || error != std::errc{} || at != word.data() + word.size() || n < 0) return std::nullopt;
    return n;
}

}  // namespace

void ScriptVerbs::addCouponCommands() {
    engine::Script::addCommand("redeem-coupon", [](const std::string& code) -> std::string {
        Redemption& r = redemption();
        if (!r.asked) {
            if (code.empty()) return "redeem-coupon takes a code";
            if (anyDialogOpen()) return "a dialog is still open before the coupon";
            r.asked = true;
            r.heard = false;
            const int serial = ++r.serial;
            CouponManager::tryUseCoupon(code, [serial](bool used) {
                Redemption& now = redemption();
                if (serial != now.serial) return;
                now.heard = true;
                now.answer = used;
            });
        }
        if (r.heard || anyDialogOpen()) {
            r.asked = false;
            PostBoxManager::refreshPostBoxSlotData();
            return {};
        }
        return "the coupon's answer has not come yet";
    });
    engine::Script::addCommand("expect-coupon-answer", [](const std::string& want) -> std::string {
        if (want != "true" && want != "false" && want != "none") return "expect-coupon-answer takes true, false or none";
        const Redemption& r = redemption();
        const std::string heard = !r.heard ? "none" : r.answer ? "true" : "false";
        return heard == want ? std::string() : "the last coupon answered " + heard + ", not " + want;
    });
    engine::Script::addCommand("expect-saved-mail", [](const std::string& args) -> std::string {
        const auto want = wholeNumber(args);
        if (!want) return "expect-saved-mail takes a count";
        if (!DataManager::waitForSaves()) return "the save writer was still writing after 10 s";
        const auto text = engine::Files::readAll(DataManager::getGameDataPath());
        if (!text) return "the save file cannot be read";
        std::string error;
        const auto saved = decodeSave(*text, error);
        if (saved == nullptr) return "the save file does not read: " + error;
        const int found = saved->totalPostBoxDataList == nullptr ? 0 : static_cast<int>(saved->totalPostBoxDataList->size());
        return found == *want ? std::string() : "the save file holds " + std::to_string(found) + " local posts, not " + args;
    });
    engine::Script::addCommand("expect-notice", [](const std::string& want) -> std::string {
        if (want.empty()) return "expect-notice takes a text or none";
        const NoticeManager* notices = NoticeManager::instance();
        if (notices == nullptr) return "the scene has no notice manager";
        const NoticeManager::NoticeData* shown = notices->currentNotice();
        const std::string body = shown == nullptr ? "none" : shown->body;
        return body == want ? std::string() : "the ticker shows '" + body + "', not '" + want + "'";
    });
    engine::Script::addCommand("expect-notice-passes", [](const std::string& args) -> std::string {
        const auto want = wholeNumber(args);
        if (!want) return "expect-notice-passes takes a count";
        const NoticeManager* notices = NoticeManager::instance();
        if (notices == nullptr) return "the scene has no notice manager";
        return notices->passCount() == *want ? std::string()
                                             : "the ticker began " + std::to_string(notices->passCount()) + " passes, not " + args;
    });
}
