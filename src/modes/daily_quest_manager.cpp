/*
 * Draws, advances and pays out a character's quests, with the kRows table giving each kind its
 * goal and reward factor. onFrame compares the stored day with the server's and calls
 * refreshDailyQuest, which fills or replaces slots through getRandomDailyQuestData. Progress
 * enters through increaseQuestValue, completeQuest pays a quest that isCanComplete accepts, and
 * tryObtainAllClearReward goes by the claim marks completeQuest leaves. Quests, day and chest flag
 * sit in the character record, so the methods share only the icon list, which setDefaultSprites
 * has to fill before getDailyQuestIcon can return anything.
 */
#include "modes/daily_quest_manager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "online/server_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_daily_quest.h"

namespace {

using Type = DailyQuestManager::DailyQuestType;
// Kinds count up from 0 and None is -1, so Length equals their number, nine. A kind added before
// Length also needs a row in kRows: a row left out still compiles, filled with zeros, and a goal
// of 0 is met by a progress of 0.
constexpr int kTypeCount = static_cast<int>(Type::Length);

struct Row {
    double goal;
    double factor;
};

// Goal and reward factor, in kind order.
constexpr Row kRows[kTypeCount] = {
    {100.0, 1.0}, {2000.0, 1.0}, {15.0, 1.0}, {1.0, 2.5}, {1.0, 5.5}, {10.0, 1.5}, {7.0, 1.0}, {3.0, 1.5}, {2.0, 2.5},
};

// None (-1) and Length (9) have no row and give null, as does a damaged kind from a save, so
// callers must check before reading.
const Row* rowOf(Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kTypeCount ? &kRows[index] : nullptr;
}

// isOpen may hold no value; that counts as closed.
void redrawOpenWindow() {
    UIWindowDailyQuest* window = UIWindowDailyQuest::instance();
    if (window != nullptr && window->isOpen.value_or(false)) window->refreshUI();
}

}  // namespace

void DailyQuestManager::showRewardFeedback() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* canvas = cached != nullptr ? cached->staticUICanvasRectTransform.get() : nullptr;
    // Without a canvas the effect is spawned with no parent. Only x and y follow the pointer,
    // while z stays the effect's own. The sound below plays even when nothing was spawned.
    if (auto* effect = ObjectPool::Spawn<engine::GameObject>("@UIEffect_Success", {}, canvas != nullptr ? &canvas->gameObject() : nullptr)) {
        const engine::Vector2 at = Util::getMousePositionScreenToWorldPointForUI();
        effect->transform().setPosition({at.x, at.y, effect->transform().position().z});
    }
    AudioManager::playEffectSound("fx_get_reward", 1.0f);
}

void DailyQuestManager::setDefaultSprites() {
    // Clearing first lets this run again without doubling the list. Whatever the lookup returns is
    // pushed, so a position stays equal to its kind's number, which getDailyQuestIcon relies on.
    totalDailyQuestSpriteList.clear();
    for (int type = 0; type < kTypeCount; ++type)
        totalDailyQuestSpriteList.push_back(engine::Sprites::find("DailyQuestIcon_" + std::string(record::enumName(static_cast<Type>(type)))));
}

void DailyQuestManager::onFrame() {
    if (!DataManager::isLoadedData || !ServerManager::isCanUseServerTime()) return;
    const auto record = CharacterManager::currentCharacterRecord();
    // Any difference counts as a new day, so day 365 followed by day 1 works. refreshDailyQuest
    // stores today, which makes later frames of that day stop here.
    if (record == nullptr || record->dailyQuestDayOfYear == today()) return;
    refreshDailyQuest(*record);
    redrawOpenWindow();
}

int DailyQuestManager::today() { return ServerManager::now().dayOfYear(); }

void DailyQuestManager::refreshDailyQuest(DataManager::CharacterData& targetCharacterData) {
    auto& list = targetCharacterData.dailyQuestDataList;
    // list is a reference into the record, so a list made here belongs to the character.
    if (list == nullptr) list = DataManager::CharacterData::newList<DataManager::DailyQuestData>();
    const int day = today();
    const bool isNewDay = targetCharacterData.dailyQuestDayOfYear != day;
    // Every kind the list held or was given on this refresh: a replaced quest comes back neither in
    // its own slot nor in a later one, while a kind is left for it.
    std::set<Type> seen;
    for (const auto& quest : *list)
        if (quest != nullptr) seen.insert(quest->questType);
    // The first try avoids every seen kind, the second only those in the list at that moment. Say
    // the list holds kinds 0, 1, 2 and 5, and kinds 3, 4 and 6 are barred for this character:
    // slots 0 and 1 take 7 and 8, then nothing unseen is left, and slot 2 falls back to 0 or 1,
    // which have left the list by then.
    const auto draw = [&] {
        auto drawn = getRandomDailyQuestData(targetCharacterData, seen);
        if (drawn == nullptr) drawn = getRandomDailyQuestData(targetCharacterData);
        if (drawn != nullptr) seen.insert(drawn->questType);
        return drawn;
    };
    for (int slot = 0; slot < maxDailyQuestCount; ++slot) {
        if (slot < static_cast<int>(list->size())) {
            // Within the same day existing slots stay untouched and only missing ones are added.
            if (!isNewDay) continue;
            targetCharacterData.isReceivedDailyQuestClearReward = false;
            auto& quest = (*list)[static_cast<std::size_t>(slot)];
            // A quest at its goal but not yet claimed outlives the day change, so its reward is
            // not lost. A claimed one fails isCanComplete and is replaced like an unfinished one.
            if (isCanComplete(quest.get())) continue;
            // A draw that finds no free kind (only in a damaged list) keeps the slot's quest.
            if (auto drawn = draw()) quest = std::move(drawn);
        } else if (auto drawn = draw()) {
            list->push_back(std::move(drawn));
        }
    }
    targetCharacterData.dailyQuestDayOfYear = day;
}

std::shared_ptr<DataManager::DailyQuestData> DailyQuestManager::getRandomDailyQuestData(const DataManager::CharacterData& targetCharacterData,
                                                                                       const std::set<DailyQuestType>& alsoExcluded) {
    std::set<Type> excluded = alsoExcluded;
    // Kinds now in the list are barred even when the caller passes none, which keeps a draw from
    // putting the same kind in two slots.
    if (const auto& list = targetCharacterData.dailyQuestDataList)
        for (const auto& quest : *list)
            if (quest != nullptr) excluded.insert(quest->questType);
    const bool isYoungArcher = targetCharacterData.characterType == CharacterManagerTypes::CharacterType::Archer &&
                               targetCharacterData.jobIndex < 3;
    // Draws blindly and retries on a barred kind. A kind this character may not get now joins
    // excluded when first drawn, so open shrinks, and the loop ends with null once it reaches 0
    // instead of spinning forever.
    for (;;) {
        int open = 0;
        for (int type = 0; type < kTypeCount; ++type) open += excluded.contains(static_cast<Type>(type)) ? 0 : 1;
        if (open == 0) return nullptr;
        const Type type = static_cast<Type>(engine::Random::range(0, kTypeCount));
        if (type == Type::MultipleKill && isYoungArcher) excluded.insert(type);
        if (type == Type::HuntBoss && !MonsterManager::isCanSpawnBoss()) excluded.insert(type);
        if (type == Type::HuntMiniBoss && !MonsterManager::isCanSpawnMiniBoss()) excluded.insert(type);
        if (excluded.contains(type)) continue;
        auto quest = std::make_shared<DataManager::DailyQuestData>();
        quest->questType = type;
        return quest;
    }
}

std::shared_ptr<DataManager::DailyQuestData> DailyQuestManager::getDailyQuestData(const DataManager::CharacterData* targetCharacterData,
                                                                                 DailyQuestType questType) {
    if (targetCharacterData == nullptr || targetCharacterData->dailyQuestDataList == nullptr) return nullptr;
    for (const auto& quest : *targetCharacterData->dailyQuestDataList)
        if (quest != nullptr && quest->questType == questType) return quest;
    return nullptr;
}

// The row check matters because an unknown kind has goal 0.0, which a progress of 0 would
// otherwise reach.
bool DailyQuestManager::isCanComplete(const DataManager::DailyQuestData* questData) {
    return questData != nullptr && !questData->isClear && rowOf(questData->questType) != nullptr &&
           questData->value >= getDailyQuestGoalValue(questData->questType);
}

bool DailyQuestManager::isCanComplete(const DataManager::CharacterData* targetCharacterData, DailyQuestType questType) {
    return isCanComplete(getDailyQuestData(targetCharacterData, questType).get());
}

void DailyQuestManager::increaseQuestValue(DataManager::CharacterData& targetCharacterData, DailyQuestType questType,
                                           double value) {
    // Recorded ahead of the guards, so calls that change nothing are logged too.
    StandInCallLog::record("DailyQuestManager::increaseQuestValue", targetCharacterData.characterName, questType, value);
    // The negated comparison turns away NaN along with zero and negative amounts.
    if (!targetCharacterData.isMine || !(value > 0.0)) return;
    const auto quest = getDailyQuestData(&targetCharacterData, questType);
    if (quest == nullptr || quest->isClear) return;
    const double goal = getDailyQuestGoalValue(questType);
    // A HuntMonster quest at 95 that gains 10 stops at its goal of 100; the surplus is dropped.
    quest->value = std::min(quest->value + value, goal);
    refreshWindows();
}

void DailyQuestManager::completeQuest(DataManager::CharacterData& targetCharacterData, DailyQuestType questType) {
    const auto quest = getDailyQuestData(&targetCharacterData, questType);
    if (!isCanComplete(quest.get())) return;
    // Both rewards depend on characterLevel, so they are fixed before any experience is added; a
    // level gained from this claim cannot raise its own gold.
    const double exp = getExpReward(targetCharacterData, questType);
    const double gold = getGoldReward(targetCharacterData, questType);
    // Marked before paying, so a repeated call for this quest fails isCanComplete. The save
    // further down comes after the mark and both payments and so covers them together.
    quest->isClear = true;
    LevelManager::increaseExp(targetCharacterData, exp, true, false, true);
    GameResourcesManager::increaseResource(targetCharacterData, GameResourcesManagerTypes::GameResourceType::Gold, gold, false);
    if (targetCharacterData.isMine) {
        DataManager::saveData(false);
        showRewardFeedback();
    }
    refreshWindows();
}

bool DailyQuestManager::tryObtainAllClearReward(DataManager::CharacterData& targetCharacterData) {
    using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
    const auto& list = targetCharacterData.dailyQuestDataList;
    if (targetCharacterData.isReceivedDailyQuestClearReward || list == nullptr || list->empty()) return false;
    // One unclaimed or null entry blocks the chest. The empty list was refused above because this
    // loop would let it pass.
    for (const auto& quest : *list)
        if (quest == nullptr || !quest->isClear) return false;
    // Room is checked before the flag is set, so a full inventory costs nothing and the player can
    // try again after making space.
    if (!InventoryManager::isCanObtainInventoryItem(targetCharacterData, Consumable::MaterialChest)) {
        UIWindowDialog::openDialog("INVENTORY_FULL_DESCRIPTION", UIWindowDialog::DialogType::CloseUI, true);
        return false;
    }
    targetCharacterData.isReceivedDailyQuestClearReward = true;
    DataManager::RandomData unused;
    InventoryManager::obtainConsumableItem(targetCharacterData, Consumable::MaterialChest, 1, targetCharacterData.isMine, false, unused);
    if (targetCharacterData.isMine) showRewardFeedback();
    UIWindowDialog::openSimpleDialog("RECEIVED_MATERIAL_CHEST_BY_DAILY_QUEST", true);
    refreshWindows();
    return true;
}

double DailyQuestManager::getExpReward(const DataManager::CharacterData& targetCharacterData, DailyQuestType questType) {
    // HuntBoss has factor 5.5 and so pays 5.5 x 30 = 165 times that monster's experience,
    // HuntMonster 30 times.
    return getDailyQuestDifficulty(questType) * 30.0 *
           MonsterManager::getMonsterExp(MonsterManagerTypes::MonsterType::MuscleMushroom, targetCharacterData.characterLevel, 0.0, false, false);
}

double DailyQuestManager::getGoldReward(const DataManager::CharacterData& targetCharacterData, DailyQuestType questType) {
    // For HuntBoss this is 5.5 x 180 = 990 times the gold of one kill.
    return getDailyQuestDifficulty(questType) * 180.0 * MonsterManager::getMonsterDropGold(targetCharacterData.characterLevel, false);
}

double DailyQuestManager::getDailyQuestGoalValue(DailyQuestType questType) {
    const Row* row = rowOf(questType);
    return row != nullptr ? row->goal : 0.0;
}

double DailyQuestManager::getDailyQuestDifficulty(DailyQuestType questType) {
    const Row* row = rowOf(questType);
    return row != nullptr ? row->factor : 0.0;
}

std::string DailyQuestManager::getDailyQuestTitleString(DailyQuestType questType) {
    // Text keys count from 1 while kinds count from 0: HuntMonster (0) reads DAILY_QUEST_NAME_1
    // and UseFever (8) DAILY_QUEST_NAME_9.
    return I18NManager::Get("DAILY_QUEST_NAME_" + std::to_string(static_cast<int>(questType) + 1));
}

std::string DailyQuestManager::getDailyQuestDescriptionString(DailyQuestType questType) {
    // The goal is formatted as a whole number first, then placed in the translated sentence as
    // ready text.
    return Util::Format(I18NManager::Get("DAILY_QUEST_DESCRIPTION_" + std::to_string(static_cast<int>(questType) + 1)),
                        Util::Format("{0:N0}", getDailyQuestGoalValue(questType)));
}

std::shared_ptr<const engine::Sprite> DailyQuestManager::getDailyQuestIcon(DailyQuestType questType) {
    const int index = static_cast<int>(questType);
    // Checked against the list's real size, so a call before setDefaultSprites gives null.
    if (index < 0 || index >= static_cast<int>(totalDailyQuestSpriteList.size())) return nullptr;
    return totalDailyQuestSpriteList[static_cast<std::size_t>(index)];
}

void DailyQuestManager::refreshWindows() {
    redrawOpenWindow();
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshMiniTab();
}
