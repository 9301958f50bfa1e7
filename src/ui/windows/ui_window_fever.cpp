/*
 * Connects the fever window's buttons to FeverManager: equipping acts at once, while a lottery
 * draw first goes through a confirmation dialog.
 */
#include "ui/windows/ui_window_fever.h"

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "modes/fever_manager.h"
#include "modes/tutorial_manager.h"
#include "ui/framework/ui_window_dialog.h"

void UIWindowFever::OnBeforeOpen() { TutorialManager::startFeatureTutorial(TutorialManager::TutorialType::Fever); }

bool UIWindowFever::isEquipButtonShown() const {
    return FeverManager::isCanUseFever(selectedFeverType) && FeverManager::currentFeverType() != selectedFeverType;
}

void UIWindowFever::OnClickEquip() {
    // The button's condition is tested again at the click, so a kind that is unusable or already
    // equipped changes nothing.
    if (isEquipButtonShown()) FeverManager::equipFever(selectedFeverType);
}

bool UIWindowFever::OnClickLottery(int count) {
    if (count < 1 || count > FeverManager::feverLotteryMaxCount) return false;
    const double price = count * FeverManager::feverLotteryPrice;
    // count is captured by value because the dialog's answer can come after this method has
    // returned. The true below means the question was asked, not that anything was bought.
    UIWindowDialog::openDialog(Util::Format(I18NManager::Get("FEVER_PURCHASE_QUESTION"), count),
                               UIWindowDialog::DialogType::ValueDelegateOKAndCancelUI, [count] { FeverManager::lotteryFever(count); },
                               UIWindowDialog::GameResourceType::Gold, Util::Format("{0:N0}", price), false);
    return true;
}
