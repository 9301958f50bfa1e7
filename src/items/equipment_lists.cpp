/*
 * Reports a piece's way into a list to the achievement, the daily quest and the HUD, in the order
 * appendPiece calls it: noteRefused alone, or noteObtaining before the push_back and noteObtained
 * after it.
 */
#include "items/equipment_lists.h"

#include "core/i18n_manager.h"
#include "modes/achievement_manager.h"
#include "modes/daily_quest_manager.h"
#include "ui/hud/ui_window_ingame.h"

namespace equipment_lists {

std::string numberedText(const std::string& prefix, int value) { return I18NManager::Get(prefix + std::to_string(value + 1)); }

void printNoRoomLine() {
    // Without a HUD instance the line is silently dropped, so noteRefused still counts the
    // achievement and no caller has to check.
    if (auto* hud = UIWindowIngame::instance())
        hud->setGainText("<color=#FF5C5CFF>" + I18NManager::Get("DIALOG_CANNOT_OBTAIN_INVENTORY_ITEM") + "</color>");
}

void noteRefused(const DataManager::CharacterData& record) {
    if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::InventoryFull, 1.0);
    printNoRoomLine();
}

void noteObtaining(DataManager::CharacterData& record) {
    DailyQuestManager::increaseQuestValue(record, DailyQuestManager::DailyQuestType::ObtainEquipment, 1.0);
}

void noteObtained(const DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece) {
    if (!record.isMine) return;
    if (auto* hud = UIWindowIngame::instance()) {
        hud->playObtainEquipmentEffect(piece);
        hud->refreshIndicatorObjects(true);
    }
}

}  // namespace equipment_lists
