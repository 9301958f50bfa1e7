// The chain's own steps: taking a quest, reporting it with its rewards, the per-frame follow-up and
// the texts and marks of the current quest.

#include <string>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "world/field_manager.h"

namespace {

void refreshNPCBubbles() {
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
}

// The weapon quest's gift: a grade C weapon of the job's class, within the inventory's places.
void giveQuestWeapon(DataManager::CharacterData& target, const RandomRange& random) {
    const auto kind = QuestManager::getRandomWeaponTypeData(target.characterType, random);
    auto weapon = std::make_shared<DataManager::WeaponInventoryData>(kind.currentWeaponClassType, kind.currentWeaponType,
                                                                     kind.currentWeaponAttributeType, InventoryManager::Grade::C);
    InventoryManager::setItemIndex(*weapon, false);
    WeaponManager::obtainWeapon(target, weapon, false);
}

// The reward feedback of a button: the success effect at the pointer and its sound.
void showRewardFeedback() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* canvas = cached != nullptr ? cached->staticUICanvasRectTransform.get() : nullptr;
    if (auto* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success", {}, canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        const engine::Vector2 at = Util::getMousePositionScreenToWorldPointForUI();
        effect->transform().setPosition({at.x, at.y, effect->transform().position().z});
    }
    AudioManager::playEffectSound("fx_get_reward", 1.0f);
}

std::string fieldName(FieldManager::FieldType field) { return FieldManager::getFieldName(field, false, true, false); }

std::string monsterName(MonsterManager::MonsterType monster) {
    return monster == MonsterManager::MonsterType::None ? std::string() : MonsterManager::getMonsterName(monster);
}

}  // namespace

// Both bounds are left out: None is -1 and Length is 10, so the kinds 0 to 9 pass. Null is tested
// first, which lets callers pass the result of a row lookup unchecked and read the row once this
// has returned true.
bool QuestManager::isPlayableQuest(const BalanceManager::QuestData* row) {
    return row != nullptr && row->questType > QuestType::None && row->questType < QuestType::Length;
}

// Takes the current quest: sets the accepted flag, then does what the quest's kind needs at the
// start, and last refreshes the marks, so they show a quest that the switch has already completed
// or advanced.
void QuestManager::acceptQuest(DataManager::CharacterData& target, const RandomRange& random) {
    const auto quest = getCurrentQuestData(target);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    // An accepted quest is turned away here, so a repeated call can neither count the held items
    // again nor give a second weapon.
    if (!isPlayableQuest(row.get()) || quest->isAccepted) return;
    if (LevelManager::currentCharacterLevel() < row->questRequireLevel) return;

    quest->isAccepted = true;
    if (target.isMine && quest->isAutoPlayOn &&
        (row->questType == QuestType::ConversationNPC || row->questType == QuestType::EquipWeapon))
        setQuestAutoPlay(false);
    if (target.isMine) refreshIngameQuestObject();
    DataManager::saveData(false);

    switch (row->questType) {
    case QuestType::CollectEtcItem:
        // Items picked up before the quest was taken count as well, so the held number is reported
        // at once: with 7 in the bag, 7 is passed on. With none held there is nothing to report.
        if (const int held = InventoryManager::getEtcItemCount(target, row->targetEtcItemType); held > 0)
            increaseQuestValue(target, QuestType::CollectEtcItem, row->targetEtcItemType, held, true);
        break;
    case QuestType::CollectConsumableItem:
        if (const int held = InventoryManager::getConsumableItemCount(target, row->targetConsumableItemType); held > 0)
            increaseQuestValue(target, QuestType::CollectConsumableItem, row->targetConsumableItemType, held, true);
        break;
    case QuestType::ConversationNPC:
        // A conversation has nothing to count, so taking the quest also completes it and
        // questComplete can follow directly.
        quest->isComplete = true;
        break;
    case QuestType::EquipWeapon:
        // The weapon is handed over at the start, not as a reward, so the player has one to equip.
        // The quest is not yet complete here.
        giveQuestWeapon(target, random);
        break;
    default:
        break;
    }

    refreshNPCBubbles();
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshIndicatorObjects(false);
}

void QuestManager::questComplete(DataManager::CharacterData& target) {
    const auto quest = getCurrentQuestData(target);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    if (!isPlayableQuest(row.get()) || !quest->isComplete) return;

    // Hand in the collected items, but only while all of them are still held: a count left behind
    // by a change the events did not see is corrected first, and the quest is unfinished again.
    const int goal = static_cast<int>(row->questCompleteValue);
    if (row->questType == QuestType::CollectConsumableItem || row->questType == QuestType::CollectEtcItem) {
        const bool consumable = row->questType == QuestType::CollectConsumableItem;
        const int held = consumable ? InventoryManager::getConsumableItemCount(target, row->targetConsumableItemType)
                                    : InventoryManager::getEtcItemCount(target, row->targetEtcItemType);
        // With a goal of 10 and 7 held, the quest value is corrected to 7 and the call ends before
        // items are taken or rewards paid.
        if (held < goal) {
            increaseQuestValue(target, held, true);
            return;
        }
        if (consumable)
            InventoryManager::consumeConsumableItem(target, row->targetConsumableItemType, goal, true);
        else
            InventoryManager::consumeEtcItem(target, row->targetEtcItemType, goal, true);
    }

    // This has to come after the hand-in, since it ends with createNextQuest: row and quest above
    // belong to the quest just reported and should not be read for the new one.
    questRewardEvent(target);
    if (target.isMine) setQuestAutoPlay(false);
    refreshNPCBubbles();
}

// Makes no check of isComplete itself; questComplete has done that before calling. The row is read
// at the top because the last step, createNextQuest, moves the chain on to another quest.
void QuestManager::questRewardEvent(DataManager::CharacterData& target) {
    const auto row = BalanceManager::getQuestData(getCurrentQuestData(target)->currentQuestIndex);
    if (!isPlayableQuest(row.get())) return;
    if (const auto rewards = row->currentRewardDataList()) InventoryManager::itemRewardEvent(target, rewards, true, false);
    showRewardFeedback();
    DataManager::saveData(false);
    createNextQuest(target);
}

WeaponManagerTypes::WeaponTypeData QuestManager::getRandomWeaponTypeData(CharacterManagerTypes::CharacterType characterType,
                                                                         const RandomRange& random) {
    using WeaponType = WeaponManagerTypes::WeaponTypeData::WeaponType;
    int drawn = 0;
    do {
        // Integer division turns the draw into a type in steps of 10000: 9999 gives 0 and 27500
        // gives 2. Type 4 would need a draw of exactly 40000. Legend is drawn again until another
        // type comes up.
        drawn = random(0, 40000) / 10000;
    } while (drawn == static_cast<int>(WeaponType::Legend));
    // Drawn after the loop, so with a seeded source the attribute depends on how many draws the
    // type has taken; changing the order changes the results for a given seed.
    const auto attribute = WeaponManager::getRandomAttribute(random);
    return {WeaponManager::getWeaponClassTypeByCharacterType(characterType), static_cast<WeaponType>(drawn), attribute};
}

// Runs auto play first and reads the current quest afterwards, so a quest that auto play has just
// moved on is seen in its new state.
void QuestManager::onFrame() {
    if (!DataManager::isLoadedData) return;
    questAutoPlayUpdate();
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    const auto quest = getCurrentQuestData(*record);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    // The isComplete test makes the lines below run once for a quest instead of in each frame; a
    // null row, where the chain has no quest to offer, ends here too.
    if (row == nullptr || row->questType != QuestType::ConversationNPC || quest->isComplete) return;
    // A conversation quest needs no taking: in the first frame it is current it becomes accepted
    // and complete together, without passing through acceptQuest.
    quest->isComplete = true;
    quest->isAccepted = true;
    refreshNPCBubbles();
    refreshIngameQuestObject();
}

std::string QuestManager::getQuestTitleName(int questIndex) {
    return I18NManager::Get("MAIN") + " " + I18NManager::Get("QUEST_NAME_" + std::to_string(questIndex));
}

// An empty text means there is no current character, NEXT_UPDATE that the chain has no row for the
// quest index. Otherwise the quest's kind picks the template and the row fills in its targets.
std::string QuestManager::getCurrentQuestDescription() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return {};
    const auto quest = getCurrentQuestData(*record);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    if (row == nullptr) return I18NManager::Get("NEXT_UPDATE");
    const std::string progress = Util::Format("{0:N0} / {1:N0}", quest->value, row->questCompleteValue);
    const bool hasField = row->targetFieldType != FieldType::None;
    const bool hasMonster = row->targetMonsterType != MonsterType::None;
    const auto text = [](std::string_view key) { return I18NManager::Get(key); };
    switch (row->questType) {
    // The set targets choose the template: field and monster 4, field alone 2, monster alone 3,
    // neither 1. The test for both must come first, or the single tests would catch that case and
    // drop a name.
    case QuestType::Hunt:
        if (hasField && hasMonster)
            return Util::Format(text("QUEST_DESCRIPTION_HUNT_4"), fieldName(row->targetFieldType), monsterName(row->targetMonsterType), progress);
        if (hasField) return Util::Format(text("QUEST_DESCRIPTION_HUNT_2"), fieldName(row->targetFieldType), progress);
        if (hasMonster) return Util::Format(text("QUEST_DESCRIPTION_HUNT_3"), monsterName(row->targetMonsterType), progress);
        return Util::Format(text("QUEST_DESCRIPTION_HUNT_1"), progress);
    case QuestType::CollectEtcItem:
        return Util::Format(text("QUEST_DESCRIPTION_COLLECT_BOOTY_1"), monsterName(MonsterManager::getMonsterTypeByBooty(row->targetEtcItemType)),
                            InventoryManager::getEtcItemName(row->targetEtcItemType), progress);
    case QuestType::SoulStone:
        return Util::Format(text("QUEST_DESCRIPTION_SOUL_1"), monsterName(row->targetMonsterType), progress);
    case QuestType::Gold:
        if (hasField) return Util::Format(text("QUEST_DESCRIPTION_GOLD_2"), fieldName(row->targetFieldType), progress);
        return Util::Format(text("QUEST_DESCRIPTION_GOLD_1"), progress);
    case QuestType::ConversationNPC:
        return Util::Format(text("QUEST_DESCRIPTION_CONVERSATION_1"), NPCManager::getNPCName(row->targetNPCType));
    case QuestType::EquipWeapon:
        return text("QUEST_DESCRIPTION_EQUIP_WEAPON");
    case QuestType::MoveToField:
        return Util::Format(text("QUEST_DESCRIPTION_MOVE_TO_FIELD"), fieldName(row->targetFieldType));
    case QuestType::SpawnBoss:
        return Util::Format(text("QUEST_DESCRIPTION_SPAWN_BOSS"), monsterName(row->targetMonsterType));
    case QuestType::CollectConsumableItem:
        return Util::Format(text("QUEST_DESCRIPTION_COLLECT_CONSUMABLE"), InventoryManager::getConsumableItemName(row->targetConsumableItemType),
                            progress);
    case QuestType::HuntMiniBoss:
        return Util::Format(text("QUEST_DESCRIPTION_HUNT_MINI_BOSS"), monsterName(row->targetMonsterType), progress);
    default:
        return text("NEXT_UPDATE");
    }
}

// The result can be null, both before the cache exists and for a type without a sprite, so callers
// have to test it.
std::shared_ptr<const engine::Sprite> QuestManager::getQuestBubbleSprite(QuestBubbleType type) {
    const CachedManager* cached = CachedManager::instance();
    if (cached == nullptr) return nullptr;
    switch (type) {
    case QuestBubbleType::NewQuest: return cached->newQuestBubbleSprite;
    case QuestBubbleType::Progressing: return cached->questProgressingBubbleSprite;
    case QuestBubbleType::Complete: return cached->questCompleteBubbleSprite;
    default: return nullptr;
    }
}
