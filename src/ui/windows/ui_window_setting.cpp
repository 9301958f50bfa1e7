/*
 * Chains two callbacks: the entered text goes to the coupon manager, and its result decides
 * whether a dialog opens. Neither captures the window, so they don't depend on it staying open.
 */
#include "ui/windows/ui_window_setting.h"

#include "online/coupon_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_edit_text.h"

void UIWindowSetting::OnClickCoupon() {
    UIWindowEditText* entry = UIWindowEditText::instance();
    if (entry == nullptr) return;
    entry->openEditText("DIALOG_ENTER_COUPON", "", [](const std::string& code) {
        CouponManager::tryUseCoupon(code, [](bool used) {
            if (!used) UIWindowDialog::openSimpleDialog("NOT_NOT_USE_COUPON", true);
        });
    }, false);
}
