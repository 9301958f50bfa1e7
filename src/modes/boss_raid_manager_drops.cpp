// The raid boss's drops: the draws of its table, the three pieces, and handing them to every
// member of the party and to the player.
#include <array>
#include <string_view>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/event_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Slot = InventoryManagerTypes::InventorySlotType;
using Kind = DropItemManagerTypes::DropItemDataType;

// A roll is an integer from 0 up to but not including this range; dividing by kRollPerPercent
// turns it into a percentage in [0, 100). A roll of 25,000,000 becomes 2.5, which wins against a
// chance of 3 but not against 2.5. The two constants belong together: changing one alone shifts
// the odds of every table entry.
constexpr int kRollRange = 1'000'000'000;
constexpr double kRollPerPercent = 10'000'000.0;
constexpr int kAwakenScrollDifficulty = 20;
constexpr float kMinGoldFactor = 75.0f;
constexpr float kMaxGoldFactor = 210.0f;

// Held inside a function so that it is constructed at the first call, which lets the reset hook
// below and callers in other files use it whatever the order of static initialisation.
std::function<int(int, int)>& randomSource() {
    static std::function<int(int, int)> source;
    return source;
}

const bool randomReset = engine::StaticReset::add([] { randomSource() = nullptr; });

// Serves the table rolls only. The gold factor is drawn straight from engine::Random, so a source
// set through setRandomSource does not steer it.
int randomRange(int min, int max) {
    (void)randomReset;
    return randomSource() ? randomSource()(min, max) : engine::Random::range(min, max);
}

// A resource kind carries its own amount in resourcesValue; dropEvent uses this to choose between
// that amount and a plain 1.
bool isResourceKind(const Kind& kind) { return kind.gameResourcesType != GameResourcesManagerTypes::GameResourceType::None; }

// An AwakenScroll entry wins only for a character holding none, from difficulty 20.
bool awakenScrollMayWin() {
    // The count compared with the threshold is realClearCount of the current boss's record.
    // Without a character or a raid record the answer is no.
    const auto record = CharacterManager::currentCharacterGameData();
    const auto raid = BossRaidManager::currentBossRaidData();
    return record != nullptr && InventoryManager::getEtcItemCount(*record, Etc::AwakenScroll) < 1 && raid != nullptr &&
           raid->realClearCount >= kAwakenScrollDifficulty;
}

}  // namespace

void BossRaidManager::setRandomSource(std::function<int(int min, int max)> source) { randomSource() = std::move(source); }

// Consumables are decided by StatManager, and slots other than Etc are never boosted. Etc items
// are matched by a part of the enumerator's name, so a new or renamed enumerator containing one of
// the words changes its drop chance without any edit here.
bool BossRaidManager::isDropEventBoosted(const Kind& kind) {
    if (kind.inventorySlotType == Slot::Consumable) return StatManager::isTearOfGoddess(kind.consumableType);
    if (kind.inventorySlotType != Slot::Etc) return false;
    const std::string_view name = record::enumName(kind.etcType);
    constexpr std::array<std::string_view, 5> boosted = {"ReinforcementScroll", "PromotionStone", "EquipmentAmplificationStone", "PetScroll",
                                                         "AwakenScroll"};
    for (const std::string_view word : boosted)
        if (name.find(word) != std::string_view::npos) return true;
    return false;
}

// With a base chance of 4 and a multiplier of 2, a boosted entry gets 8, while AwakenScroll gets 4
// x 2 x 0.5 = 4. The result is not capped; at 100 or more the entry wins whenever it is rolled.
double BossRaidManager::getDropChance(const BalanceManager::ItemDropChanceData& entry) {
    double chance = entry.dropChance;
    if (entry.dropItemType == nullptr || !EventManager::isEventOn(EventManager::EventType::DropEvent) || !isDropEventBoosted(*entry.dropItemType))
        return chance;
    chance *= EventManager::getEventMultiply(EventManager::EventType::DropEvent);
    if (entry.dropItemType->inventorySlotType == Slot::Etc && entry.dropItemType->etcType == Etc::AwakenScroll) chance *= 0.5;
    return chance;
}

DropItemManager::DropItemTypeList BossRaidManager::getBossRaidDropTypeList() {
    DropItemManager::DropItemTypeList kinds;
    const BalanceManager::DropTable table = currentBossRaidDropBalanceData();
    if (table == nullptr) return kinds;
    // Entries are tried in order and the first win ends the draw, so an early entry takes wins
    // from later ones. The shuffle keeps that advantage from staying with the same entries; it
    // happens once per call, and all draws of the call share the order.
    Util::Shuffle(*table);
    const int count = getRandomDropCount();
    for (int draw = 0; draw < count; ++draw) {
        std::shared_ptr<Kind> won;
        for (const auto& entry : *table) {
            if (entry == nullptr || entry->dropItemType == nullptr) continue;
            const double roll = static_cast<double>(randomRange(0, kRollRange)) / kRollPerPercent;
            // Written as a negated comparison so that a chance that is not a number loses too.
            if (!(roll < getDropChance(*entry))) continue;
            const bool isAwakenScroll = entry->dropItemType->inventorySlotType == Slot::Etc && entry->dropItemType->etcType == Etc::AwakenScroll;
            if (isAwakenScroll) {
                // A refused scroll does not end the draw: the entries after it are still rolled
                // and may win.
                if (!awakenScrollMayWin()) continue;
                PluginManager::LogEvent(PluginManager::EventType::DropAwakenScroll, ServerManager::userID);
            }
            won = entry->dropItemType;
            break;
        }
        // A draw in which nothing won still yields a kind, so the list always grows by one per
        // draw. If the monster gold is 1,000, the fallback lies between about 75,000 and 210,000.
        if (won == nullptr) {
            const double gold = MonsterManager::getMonsterDropGold(currentBossLevel(), true) *
                                static_cast<double>(engine::Random::range(kMinGoldFactor, kMaxGoldFactor));
            won = std::make_shared<Kind>(GameResourcesManagerTypes::GameResourceType::Gold, gold);
        }
        kinds.push_back(std::move(won));
    }
    // Added without a roll, after the draws: a count of 25 gives 28 kinds.
    for (const Slot slot : {Slot::Weapon, Slot::Armor, Slot::Accessory}) kinds.push_back(std::make_shared<Kind>(slot));
    return kinds;
}

void BossRaidManager::dropEvent() {
    const DropItemManager::DropItemTypeList kinds = getBossRaidDropTypeList();
    if (kinds.empty()) return;
    const std::int64_t level = currentBossLevel();

    // Every member gets every kind at once; a member without a unit on the field draws its pieces
    // from its record's stats.
    DropItemManager* drops = DropItemManager::instance();
    // A copy, so the loops stay valid even if handing out a drop changes the party list.
    const std::vector<CharacterDataRef> members = bossRaidPartyList;
    for (const auto& kind : kinds)
        for (const CharacterDataRef& member : members) {
            if (member == nullptr) continue;
            const CharacterObject* unit = CharacterManager::getCharacterObjectByData(*member);
            // Stats of the unit on the field are preferred, and the record is the fallback. The
            // kinds are shared by the whole party, but each member's drop is converted separately
            // from these stats.
            const UnitStatData stat = unit != nullptr && unit->currentStat != nullptr ? *unit->currentStat : CharacterManager::getCharacterStat(*member);
            const auto drop = DropItemManager::convertDropTypeToDropData(stat, kind, kind->resourcesValue, level, false, true, true);
            if (drop == nullptr) continue;
            if (drops != nullptr) drops->collectEvent(*member, *drop);
            ++m_memberDropCountList[member->characterName];
        }

    // The player's drops fly from the boss to its character.
    const auto record = CharacterManager::currentCharacterRecord();
    MonsterObject* boss = bossObject.get();
    // Comes after the members' loop, so they keep their drops even when there is no current
    // character. A missing boss does not stop the player's drops; they start from the zero
    // position.
    if (record == nullptr) return;
    engine::Vector2 from{};
    if (boss != nullptr) {
        const engine::Vector3 at = boss->transform().position();
        from = {at.x, at.y};
    }
    const int total = static_cast<int>(kinds.size());
    for (int i = 0; i < total; ++i) {
        const auto& kind = kinds[static_cast<std::size_t>(i)];
        const double amount = isResourceKind(*kind) ? kind->resourcesValue : 1.0;
        // Only drops that were really created reach the list for the result window. The index and
        // the total are passed along with each one.
        if (const auto drop = DropItemManager::spawnDropItem(record, kind, amount, from, boss, i, total)) m_totalDropItemList.push_back(drop);
    }
}
