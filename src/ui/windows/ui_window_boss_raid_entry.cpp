#include "ui/windows/ui_window_boss_raid_entry.h"

#include "characters/ai_manager.h"
#include "modes/boss_raid_manager.h"
#include "ui/framework/ui_window_dialog.h"

void UIWindowBossRaidEntry::OnClickStart(MonsterManagerTypes::MonsterType bossType) {
    if (BossRaidManager::isPlayingBossRaid || BossRaidManager::isLockedBoss(bossType)) return;
    const auto start = [bossType] {
        AIManager::OnChangeField([bossType] { BossRaidManager::bossRaidStart(bossType); }, true);
    };
    if (BossRaidManager::bossRaidPartyList.empty()) {
        UIWindowDialog::openDialog("BOSS_RAID_START_ALONE", UIWindowDialog::DialogType::DelegateOKAndCancelUI, start, true);
        return;
    }
    start();
}
