/*
 * Keeps hunt counts and unlocks per monster kind inside the character record it is handed, holding
 * no state of its own. Kills raise the count through increaseCollection, and unlockCollection
 * later turns hunts and booty into an unlocked entry, then refreshes the window and the unit. The
 * two requirement functions supply the thresholds both to the unlock and to isCanCollect, so a
 * changed threshold reaches both.
 */
#include "modes/monster_collection_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/stand_in_call_log.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "ui/items/ui_window_monster_collection.h"
#include "units/character_object.h"

namespace {

// Redraws the collection window when it is open, keeping its scroll position.
void refreshOpenWindow() {
    UIWindowMonsterCollection* window = UIWindowMonsterCollection::instance();
    // An isOpen without a value counts as closed.
    if (window != nullptr && window->isOpen.value_or(false)) window->refreshUI(false);
}

}  // namespace

std::shared_ptr<DataManager::MonsterCollectionData> MonsterCollectionManager::getMonsterCollectionData(
    const DataManager::CharacterData& targetCharacterData, MonsterType monsterType) {
    const auto& collection = targetCharacterData.monsterCollectionData;
    if (collection == nullptr) return nullptr;
    // Uses find, so asking about a kind that was never hunted adds no entry to the record.
    const auto it = collection->find(monsterType);
    return it == collection->end() ? nullptr : it->second;
}

void MonsterCollectionManager::increaseCollection(DataManager::CharacterData& targetCharacterData,
                                                  MonsterType monsterType, int value, bool isMine) {
    // Recorded before the record changes, so in the log this call stands ahead of whatever the
    // redraw below may record.
    StandInCallLog::record("MonsterCollectionManager::increaseCollection", targetCharacterData.characterName,
                           monsterType, value, isMine);
    // Bound by reference so that a map created on the next lines is stored in the record itself,
    // not in a local copy.
    auto& collection = targetCharacterData.monsterCollectionData;
    if (collection == nullptr)
        collection = std::make_shared<record::OrderedMap<MonsterType, std::shared_ptr<DataManager::MonsterCollectionData>>>();
    // Indexing inserts a null pointer for a new kind, which the next line replaces with a real
    // entry.
    auto& entry = (*collection)[monsterType];
    if (entry == nullptr) entry = std::make_shared<DataManager::MonsterCollectionData>();
    // The sum is formed in 64 bits because an int addition could overflow before the clamp sees
    // it. A count of INT_MAX - 2 plus 5 stays at INT_MAX.
    entry->huntCount = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{entry->huntCount} + value, INT_MIN, INT_MAX));
    // Ownership comes from the caller's flag here, whereas unlockCollection reads it from the
    // record.
    if (isMine) refreshOpenWindow();
}

int MonsterCollectionManager::getCollectionRequireBootyCount(MonsterType monsterType) {
    return MonsterManager::isBossMonster(monsterType) ? 15 : 800;
}

int MonsterCollectionManager::getCollectionRequireHuntCount(MonsterType monsterType) {
    return MonsterManager::isBossMonster(monsterType) ? 20 : 1000;
}

void MonsterCollectionManager::unlockCollection(DataManager::CharacterData& targetCharacterData, MonsterType monsterType,
                                                bool force) {
    auto& collection = targetCharacterData.monsterCollectionData;
    if (collection == nullptr)
        collection = std::make_shared<record::OrderedMap<MonsterType, std::shared_ptr<DataManager::MonsterCollectionData>>>();
    // The entry is created before the requirements are tested, so a refused unlock still leaves
    // one in the record.
    auto& entry = (*collection)[monsterType];
    if (entry == nullptr) entry = std::make_shared<DataManager::MonsterCollectionData>();
    const auto booty = MonsterManager::getMonsterBooty(monsterType);
    const int bootyNeeded = getCollectionRequireBootyCount(monsterType);
    // Forcing skips the hunt and booty tests but not the consumption further down.
    if (!force) {
        // Both thresholds are inclusive minimums. For a kind that is no boss, 1000 hunts with 799
        // booty return here, while 1000 with 800 go on. Having no stack at all also refuses.
        const auto stack = InventoryManager::getEtcItemData(targetCharacterData, booty);
        if (stack == nullptr || entry->huntCount < getCollectionRequireHuntCount(monsterType) || stack->count < bootyNeeded) return;
    }
    // Set before the window and the stats are refreshed, so that both run with the entry already
    // unlocked.
    entry->isUnlocked = true;
    InventoryManager::consumeEtcItem(targetCharacterData, booty, bootyNeeded, true);
    if (targetCharacterData.isMine) {
        refreshOpenWindow();
        AudioManager::playEffectSound("fx_get_reward", 1.0f);
    }
    // This applies to other characters' records too, not only to an own one; a null result means
    // there is no unit to refresh.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(targetCharacterData)) character->refreshCharacterStat();
}

bool MonsterCollectionManager::isCollectionUnlockedMonster(const DataManager::CharacterData& targetCharacterData,
                                                           MonsterType monsterType) {
    const auto entry = getMonsterCollectionData(targetCharacterData, monsterType);
    return entry != nullptr && entry->isUnlocked;
}

bool MonsterCollectionManager::isCanCollect(const DataManager::CharacterData& targetCharacterData, MonsterType monsterType) {
    const auto entry = getMonsterCollectionData(targetCharacterData, monsterType);
    // Applies the same minimums as unlockCollection, but creates nothing and also turns down an
    // entry that is already unlocked. A boss entry needs at least 20 hunts here and 15 booty
    // below.
    if (entry == nullptr || entry->isUnlocked || entry->huntCount < getCollectionRequireHuntCount(monsterType)) return false;
    return InventoryManager::getEtcItemCount(targetCharacterData, MonsterManager::getMonsterBooty(monsterType)) >=
           getCollectionRequireBootyCount(monsterType);
}

double MonsterCollectionManager::getCollectionIncreaseStatValue(MonsterType monsterType) {
    return MonsterManager::isBossMonster(monsterType) ? 10.0 : 1.0;
}
