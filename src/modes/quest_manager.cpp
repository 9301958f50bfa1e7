/*
 * Turns game events into progress on a character's current quest and moves the record along the
 * quest chain. The short event forms fill in None for targets they don't name and pass to the full
 * form, which checks the quest's state, type and targets before the unchecked form writes the
 * value. That write leads to checkClearQuest, which recomputes completion, refreshes the NPC marks
 * and saves. The progress lives in the record's questData, created on first use by
 * getCurrentQuestData, while goals and targets come from the balance rows.
 */
#include "modes/quest_manager.h"

#include <algorithm>
#include <limits>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "modes/npc_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

// Whether the row's targets match the event's; the first rule whose row pattern holds decides.
bool isMatchingTargets(const BalanceManager::QuestData& row, QuestManager::QuestType questType, QuestManager::FieldType f,
                       QuestManager::NPCType n, QuestManager::MonsterType m, QuestManager::EtcType e,
                       QuestManager::ConsumableType c) {
    const bool hasN = row.targetNPCType != QuestManager::NPCType::None;
    const bool hasF = row.targetFieldType != QuestManager::FieldType::None;
    const bool hasM = row.targetMonsterType != QuestManager::MonsterType::None;
    const bool hasE = row.targetEtcItemType != QuestManager::EtcType::None;
    const bool hasC = row.targetConsumableItemType != QuestManager::ConsumableType::None;
    // A row naming only a consumable falls through to the consumable rule: any other consumable
    // must not count towards it.
    if (!hasN && !hasF && !hasM && !hasE && !hasC) return true;
    // With an NPC, a field and a monster named, the item is compared too. A row without an item
    // therefore matches only an event that names none.
    if (hasN && hasF && hasM)
        return row.targetEtcItemType == e && row.targetNPCType == n && row.targetFieldType == f && row.targetMonsterType == m;
    if (hasF && hasM && !hasN) return row.targetFieldType == f && row.targetMonsterType == m;
    // A field without an NPC or monster decides here, so an item named in the same row is not
    // compared.
    if (hasF && !hasN && !hasM) return row.targetFieldType == f;
    if (hasN && !hasF && !hasM) return row.targetNPCType == n;
    if (hasM && !hasN && !hasF) return row.targetMonsterType == m;
    if (hasE) return row.targetEtcItemType == e;
    if (hasC) return row.targetConsumableItemType == c;
    // Reached only by rows that pair an NPC with just a field or just a monster and name no item.
    return questType == QuestManager::QuestType::EquipWeapon;
}

}  // namespace

// Not a plain getter: on a record without a quest it runs createNextQuest, which also refreshes
// the portal and HUD and, for the player's own record, switches quest auto-play off.
std::shared_ptr<DataManager::QuestData> QuestManager::getCurrentQuestData(DataManager::CharacterData& record) {
    if (record.questData == nullptr) createNextQuest(record);
    return record.questData;
}

std::shared_ptr<const BalanceManager::QuestData> QuestManager::getCurrentQuestBalanceData(DataManager::CharacterData& record) {
    return BalanceManager::getQuestData(getCurrentQuestData(record)->currentQuestIndex);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, double value, bool isSetValue) {
    const auto quest = getCurrentQuestData(target);
    // With 4 stored and a value of 1, adding gives 5 and setting gives 1.
    quest->value = isSetValue ? value : quest->value + value;
    checkClearQuest(target);
    if (target.isMine) refreshIngameQuestObject();
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType targetQuestType, FieldType targetField,
                                      NPCType targetNPC, MonsterType targetMonster, EtcType targetEctItemType,
                                      ConsumableType targetConsumableType, double value, bool isSetValue) {
    // Reads the field directly, so an event never creates a quest; a record without one just
    // ignores it.
    const auto& quest = target.questData;
    // Once complete, a quest ignores further events, so an event that sets a lower count can't
    // undo it. Only the unchecked form can.
    if (quest == nullptr || !quest->isAccepted || quest->isComplete) return;
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    if (row == nullptr || row->questType != targetQuestType) return;
    if (!isMatchingTargets(*row, targetQuestType, targetField, targetNPC, targetMonster, targetEctItemType, targetConsumableType))
        return;
    increaseQuestValue(target, value, isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, bool isSetValue) {
    increaseQuestValue(target, type, 1.0, isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, double value, bool isSetValue) {
    increaseQuestValue(target, type, FieldType::None, NPCType::None, MonsterType::None, EtcType::None, ConsumableType::None,
                       value, isSetValue);
}

// A row that also names a monster doesn't match this form, because the monster passed on is None.
void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, FieldType field, double value,
                                      bool isSetValue) {
    increaseQuestValue(target, type, field, NPCType::None, MonsterType::None, EtcType::None, ConsumableType::None, value,
                       isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, NPCType npc, double value,
                                      bool isSetValue) {
    increaseQuestValue(target, type, FieldType::None, npc, MonsterType::None, EtcType::None, ConsumableType::None, value,
                       isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, MonsterType monster, double value,
                                      bool isSetValue) {
    increaseQuestValue(target, type, FieldType::None, NPCType::None, monster, EtcType::None, ConsumableType::None, value,
                       isSetValue);
}

// Also counts for a row naming only the field or only the monster, since the matching rules ignore
// targets the row leaves out.
void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, FieldType field,
                                      MonsterType monster, double value, bool isSetValue) {
    increaseQuestValue(target, type, field, NPCType::None, monster, EtcType::None, ConsumableType::None, value, isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, ConsumableType consumable,
                                      double value, bool isSetValue) {
    increaseQuestValue(target, type, FieldType::None, NPCType::None, MonsterType::None, EtcType::None, consumable, value,
                       isSetValue);
}

void QuestManager::increaseQuestValue(DataManager::CharacterData& target, QuestType type, EtcType etc, double value,
                                      bool isSetValue) {
    increaseQuestValue(target, type, FieldType::None, NPCType::None, MonsterType::None, etc, ConsumableType::None, value,
                       isSetValue);
}

void QuestManager::checkClearQuest(DataManager::CharacterData& target) {
    const auto quest = getCurrentQuestData(target);
    // An index without a row, or the closing row, has no goal to reach.
    if (const auto row = BalanceManager::getQuestData(quest->currentQuestIndex); isPlayableQuest(row.get()))
        quest->isComplete = quest->value >= row->questCompleteValue;
    // Runs for an unplayable row as well, so the marks are refreshed and the save requested even
    // when completion was left alone.
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
    DataManager::saveData(false);
}

void QuestManager::createNextQuest(DataManager::CharacterData& target) {
    auto next = std::make_shared<DataManager::QuestData>();
    // Quest 7 is followed by 8. The index isn't capped at the last row, so readers must handle an
    // index without one.
    next->currentQuestIndex = target.questData != nullptr ? target.questData->currentQuestIndex + 1 : 1;
    // Must be stored before the refreshes below: setQuestAutoPlay calls getCurrentQuestData, which
    // would come back here if the current character's quest were still null.
    target.questData = next;
    // Which fields are open follows the chain.
    if (FieldManager* fields = FieldManager::instance())
        if (FieldObject* field = fields->currentFieldObject.get()) field->refreshPortal();
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshAutoButtonState();
    // The switch belongs to the current character, so another character's new quest must not turn
    // it off.
    if (target.isMine) {
        setQuestAutoPlay(false);
        refreshIngameQuestObject();
    }
}

int QuestManager::getMaxQuestIndex() {
    int best = std::numeric_limits<int>::min();
    // Characters on quests 3 and 8 plus one without a quest, which is given quest 1, yield 8. Null
    // entries are skipped.
    if (const auto& data = DataManager::currentGameData; data && data->characterDataList)
        for (const auto& [key, character] : *data->characterDataList)
            if (character != nullptr) best = std::max(best, getCurrentQuestData(*character)->currentQuestIndex);
    return best;
}

void QuestManager::refreshIngameQuestObject() {
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
}
