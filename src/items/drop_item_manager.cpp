/*
 * Decides what a killed monster drops, puts the drops into the scene and credits them to their
 * receiver. A kill first becomes a list of kinds; spawnDropItem turns a kind into drop data,
 * rolling a concrete piece for equipment, and hands it to a pooled object. collectEvent later
 * books the drop into the receiver's record and may sell an obtained piece at once through
 * autoSellEvent. totalDropItemObjectList holds the objects still carrying a drop, so that
 * collectAllItems can credit them together. The random source is passed through the rolls, so the
 * order of the draws is part of the result.
 */
#include "items/drop_item_manager.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/stand_in_call_log.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_object.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/event_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_inventory.h"
#include "units/character_object.h"
#include "units/unit_stat_data.h"
#include "world/ground_object.h"

namespace {

using Kind = DropItemManager::DropItemDataType;
using Slot = InventoryManagerTypes::InventorySlotType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Grade = InventoryManagerTypes::Grade;
using Stat = StatManagerTypes::StatType;
using Mode = GameManagerTypes::GameModeType;
using Resource = GameResourcesManagerTypes::GameResourceType;

// The initialiser registers the lambda during static initialisation. The list is defined further
// down, which works because the lambda touches it only when it is called.
const bool classStateReset = engine::StaticReset::add([] { DropItemManager::totalDropItemObjectList.clear(); });

// A percentage roll: an integer below range over the steps per percent.
double percentRoll(const RandomRange& random, int range, double stepsPerPercent) { return random(0, range) / stepsPerPercent; }

// Together with isEquipmentSlot this marks the kinds whose chance does not shrink when the
// receiver outlevels the monster.
bool isTicket(Etc type) { return type == Etc::DungeonTicket || type == Etc::ChalangeTopTicket || type == Etc::BossRaidTicket; }

bool isEquipmentSlot(Slot slot) { return slot == Slot::Weapon || slot == Slot::Armor || slot == Slot::Accessory; }

// Whether a table row an own receiver rolled is refused by what it holds or its level.
bool isCapped(const DataManager::CharacterData& receiver, const Kind& kind) {
    // The limits concern etc items; currencies, consumables and equipment are never refused here.
    if (kind.inventorySlotType != Slot::Etc) return false;
    // This counts what the record holds now. Drops of the same kill that are already in the list
    // are not included, so a kill can still take the receiver past a limit.
    const int held = InventoryManager::getEtcItemCount(receiver, kind.etcType);
    const auto below = [&](Mode mode) { return receiver.characterLevel < GameManager::getGameModeAvailableLevel(mode); };
    switch (kind.etcType) {
        // A ticket is refused while its mode is still locked for the receiver's level, whatever
        // the count. Otherwise the limit is on the count already held: with 14 the ticket still
        // drops, with 15 it does not.
        case Etc::DungeonTicket: return below(Mode::Dungeon) || held > 14;
        case Etc::ChalangeTopTicket: return below(Mode::ChalangeTop) || held > 14;
        case Etc::BossRaidTicket: return below(Mode::BossRaid) || held > 9;
        case Etc::Trap: return held > 24;
        case Etc::Jewelry: return held > 9;
        default: return false;
    }
}

// The kill's drop table: the mini-boss's before the boss's.
BalanceManager::DropTable dropTableOf(bool isMiniBoss, bool isBoss) {
    const auto balance = BalanceManager::currentBalanceData();
    // Without balance data there is no table, and addTableRows then adds nothing and draws no
    // random numbers.
    if (balance == nullptr) return nullptr;
    if (isMiniBoss) return balance->miniBossItemDropChanceData;
    if (isBoss) return balance->bossItemDropChanceData;
    return balance->normalMonsterItemDropChanceData;
}

// The table rows the rolls pass, as copies of their kinds.
void addTableRows(DropItemManager::DropItemTypeList& kinds, const DataManager::CharacterData& receiver, const UnitStatData& stat,
                  std::int64_t monsterLevel, bool isMiniBoss, bool isBoss, const RandomRange& random) {
    const BalanceManager::DropTable table = dropTableOf(isMiniBoss, isBoss);
    if (table == nullptr) return;
    const double dropStat = stat.getValue(Stat::ItemDropChance);
    // A positive gap means that the receiver is above the monster's level.
    const std::int64_t gap = receiver.characterLevel - monsterLevel;
    const bool eventOn = EventManager::isEventOn(EventManager::EventType::DropEvent);
    const double multiplier = EventManager::getEventMultiply(EventManager::EventType::DropEvent);
    for (const auto& row : *table) {
        // Incomplete rows are skipped before the roll, so they use up no random number.
        if (row == nullptr || row->dropItemType == nullptr) continue;
        const Kind& kind = *row->dropItemType;
        // The roll lies in [0, 100) in steps of 0.0000001 percent, fine enough for very rare rows.
        const double roll = percentRoll(random, 1000000000, 10000000.0);
        double chance = row->dropChance;
        // The stat is a percentage on top of the row's chance: a chance of 2 with a stat of 50
        // becomes 3, and an event multiplier of 2 then makes it 6. A negative stat changes
        // nothing.
        if (dropStat > 0.0) chance *= 1.0 + dropStat / 100.0;
        if (eventOn) chance *= multiplier;
        if (receiver.isMine) {
            // Hunting far below one's level is made less rewarding: a gap of 10 divides the chance
            // by 1 + 0.18 x 10 = 2.8. From a gap of 30 on the divisor stays at 6.4.
            if (!isTicket(kind.etcType) && !isEquipmentSlot(kind.inventorySlotType) && gap >= 1)
                chance /= 1.0 + 0.18 * static_cast<double>(std::clamp<std::int64_t>(gap, 1, 30));
        } else {
            // Other receivers get a flat bonus instead, without the reduction for level and,
            // below, without the limits on what they hold.
            chance *= 1.5;
        }
        // Written as a negation so that an undefined chance counts as a miss.
        if (!(roll < chance)) continue;
        // The limit is checked after the roll, so a refused row has still used its random number
        // and the rows after it roll the same either way.
        if (receiver.isMine && isCapped(receiver, kind)) continue;
        // The table belongs to the shared balance data; the copy lets a drop have its own kind
        // without tying it to the row.
        kinds.push_back(std::make_shared<Kind>(kind));
    }
}

// The legend chance of a piece of the kill, in percent.
double legendChance(const UnitStatData& stat, bool isMiniBoss, bool isBoss, bool isBossRaid) {
    // An ordinary monster starts at 0, and the factors below keep it there, so it never gives a
    // Legend piece. A mini-boss counts as such even when isBoss is set too.
    double chance = isMiniBoss ? 0.3 : isBoss ? 3.0 : 0.0;
    // In a boss raid the boss's 3 percent becomes 0.225 percent.
    if (isBossRaid) chance *= 0.075;
    // The drop stat counts at half weight here: a stat of 40 raises the chance by 20 percent, so
    // the boss's 3 percent becomes 3.6.
    chance *= 1.0 + stat.getValue(Stat::ItemDropChance) / 100.0 * 0.5;
    if (EventManager::isEventOn(EventManager::EventType::DropEvent)) chance *= EventManager::getEventMultiply(EventManager::EventType::DropEvent);
    return chance;
}

// A new piece of a family: the class or slot, the type, the attribute and the grade, drawn in that
// order, and the account's next item index at once (taken whether or not the piece is obtained).
template <class Piece, class Head, class Type, class DrawAttribute>
std::shared_ptr<Piece> newPiece(const UnitStatData& stat, std::int64_t monsterLevel, bool isMiniBoss, bool isBoss, bool isBossRaid,
                                const RandomRange& random, int heads, int types, Type legend, DrawAttribute drawAttribute) {
    // The bounds heads and types are exclusive. For armour both are 4, which gives Helmet to Boots
    // and Demon to Hero.
    const Head head = static_cast<Head>(random(0, heads));
    const bool isLegend = percentRoll(random, 10000, 100.0) < legendChance(stat, isMiniBoss, isBoss, isBossRaid);
    // The ordinary draw stops before Legend for armour and accessories, whose Legend value is 4. A
    // Legend piece skips this draw, so the attribute and grade then take the random numbers one
    // place earlier.
    const Type type = isLegend ? legend : static_cast<Type>(random(0, types));
    const auto attribute = drawAttribute(random);
    // Up to monster level 50 the grade is C and nothing is drawn; from 51 on it is one of the
    // first two grade values, equally likely.
    const Grade grade = monsterLevel < 51 ? Grade::C : static_cast<Grade>(random(0, 2));
    auto piece = std::make_shared<Piece>(head, type, attribute, grade);
    InventoryManager::setItemIndex(*piece, false);
    return piece;
}

// Whether an obtained piece is never sold by itself: grown, amplified, Legend or above grade B.
bool isKeptPiece(const DataManager::InventoryData& item) {
    const auto* piece = dynamic_cast<const DataManager::EquipmentInventoryData*>(&item);
    // Anything that is not equipment is kept, so autoSellEvent can be given any inventory item.
    if (piece == nullptr) return true;
    if (piece->currentAmplificationGradeType != EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None) return true;
    if (piece->level > 1 || piece->reinforcementLevel != 0) return true;
    // This leaves C and B as the only grades that get past here; sellInterval and autoSellEvent
    // rely on that when they treat every grade other than C as B.
    if (piece->currentGrade != Grade::C && piece->currentGrade != Grade::B) return true;
    // Each family stores its type in its own class, so the Legend test needs the concrete class.
    // Equipment of another class falls through to the end and is kept.
    if (const auto* w = dynamic_cast<const DataManager::WeaponInventoryData*>(piece))
        return w->currentWeaponType != nullptr && w->currentWeaponType->currentWeaponType == WeaponManagerTypes::WeaponTypeData::WeaponType::Legend;
    if (const auto* a = dynamic_cast<const DataManager::ArmorInventoryData*>(piece))
        return a->currentArmorType != nullptr && a->currentArmorType->currentArmorType == ArmorManagerTypes::ArmorTypeData::ArmorType::Legend;
    if (const auto* c = dynamic_cast<const DataManager::AccessoryInventoryData*>(piece))
        return c->currentAccessoryType != nullptr &&
               c->currentAccessoryType->currentAccessoryType == AccessoryManagerTypes::AccessoryTypeData::AccessoryType::Legend;
    return true;
}

// Seconds between two auto-sales of a grade at an auto level; none below the grade's first level.
std::optional<float> sellInterval(Grade grade, int autoLevel) {
    // Grade C starts at auto level 20 and grade B at 25.
    const int first = grade == Grade::C ? 20 : 25;
    if (autoLevel < first) return std::nullopt;
    static constexpr float kIntervals[] = {180.0f, 120.0f, 60.0f, 30.0f};
    const int step = autoLevel - first;
    // Each auto level shortens the wait by one step. For grade C, level 20 gives 180 seconds, 21
    // gives 120, 22 gives 60 and 23 gives 30; from 24 on it is 0, meaning no wait. Grade B runs
    // through the same steps from 25 to 29.
    return step < 4 ? kIntervals[step] : 0.0f;
}

// A missing map and a slot without an entry both count as switched off. The lookup uses find, so
// asking does not add an entry.
bool slotSwitch(const record::MapRef<Slot, bool>& switches, Slot slot) {
    if (switches == nullptr) return false;
    const auto it = switches->find(slot);
    return it != switches->end() && it->second;
}

// The kind as the call log shows it: its currency or item type, else its slot.
std::string kindName(const Kind* kind) {
    if (kind == nullptr) return "none";
    if (kind->gameResourcesType != GameResourcesManagerTypes::GameResourceType::None) return std::string(record::enumName(kind->gameResourcesType));
    if (kind->inventorySlotType == Slot::Consumable) return std::string(record::enumName(kind->consumableType));
    if (kind->inventorySlotType == Slot::Etc) return std::string(record::enumName(kind->etcType));
    return std::string(record::enumName(kind->inventorySlotType));
}

// An item amount cut to a whole count: 0 for none or a negative or undefined amount, at most the
// int maximum.
int wholeCount(double value) {
    // The negated comparison also catches an undefined value, for which every comparison is false.
    if (!(value > 0.0)) return 0;
    // Converting a double outside the range of int is undefined, so large amounts are cut before
    // the cast. Below that the fraction is dropped: 2.9 gives 2 and 0.5 gives 0, which
    // collectEvent then ignores.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

std::vector<PooledRef<DropItemObject>> DropItemManager::totalDropItemObjectList;

// Only kinds are decided here; an equipment kind becomes a concrete piece later, in
// convertDropTypeToDropData. With isAIRefresh the result holds table rows alone, without gold,
// booty, soul stones or lunar items.
DropItemManager::DropItemTypeList DropItemManager::getMonsterDropItemTypeList(MonsterManagerTypes::MonsterType monsterType,
                                                                              const DataManager::CharacterData& attackerData,
                                                                              const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                              bool isMiniBoss, bool isBoss, bool isAIRefresh,
                                                                              const RandomRange& random) {
    StandInCallLog::record("DropItemManager::getMonsterDropItemTypeList", monsterType, attackerData.characterName, monsterLevel, isMiniBoss,
                           isBoss, isAIRefresh);
    DropItemTypeList kinds;
    if (!isAIRefresh) {
        double gold = MonsterManager::getMonsterDropGold(monsterLevel, true);
        const double goldGain = attackerStat.getValue(Stat::GoldGain);
        // A gain of 25 turns 100 gold into 125.
        if (goldGain > 0.0) gold *= 1.0 + goldGain / 100.0;
        // The upper bound is exclusive, so there are one or two piles. The amount is divided among
        // them, so 125 gold in two piles is 62.5 each and the total does not depend on the number.
        const int piles = random(1, 3);
        for (int i = 0; i < piles; ++i) kinds.push_back(std::make_shared<Kind>(Resource::Gold, gold / piles));
    }
    addTableRows(kinds, attackerData, attackerStat, monsterLevel, isMiniBoss, isBoss, random);
    if (isAIRefresh) return kinds;

    const Etc booty = MonsterManager::getMonsterBooty(monsterType);
    if (booty != Etc::None) {
        // The booty roll is made only for monsters that have a booty, so the later draws shift by
        // one for those that have none.
        if (percentRoll(random, 10000, 100.0) < MonsterManager::getMonsterBootyDropChance()) kinds.push_back(std::make_shared<Kind>(booty));
        // The Pirate skin's extra booty from a boss comes on top of the roll above and does not
        // depend on its result. The skin value is cut to a whole number of items.
        if (isBoss && attackerData.currentEquippedSkin() == CharacterSkinManagerTypes::CharacterSkinType::Pirate) {
            const int extra = static_cast<int>(CharacterSkinManager::getCharacterSkinValue(CharacterSkinManagerTypes::CharacterSkinType::Pirate, 2));
            for (int i = 0; i < extra; ++i) kinds.push_back(std::make_shared<Kind>(booty));
        }
    }
    // The chances are in percent, and the mini-boss flag again goes before the boss flag.
    const double soulStoneChance = isMiniBoss ? 10.0 : isBoss ? 50.0 : 0.42;
    const Etc soulStone = SoulStoneManager::getMonsterSoulStoneType(monsterType);
    // The roll stands first in the condition, so it is drawn even when the monster has no soul
    // stone.
    if (soulStoneChance > percentRoll(random, 10000, 100.0) && soulStone != Etc::None) kinds.push_back(std::make_shared<Kind>(soulStone));
    for (auto& lunar : EventManager::dropLunarItem(attackerData, isMiniBoss, isBoss, random))
        if (lunar != nullptr) kinds.push_back(std::move(lunar));
    return kinds;
}

// The three equipment slots get a freshly rolled piece, and value is not used for them. Every such
// call takes a new item index, so convert a kind once per drop. Any other kind, a null one
// included, is stored as it is together with its value.
std::shared_ptr<DropItemManager::DropItemData> DropItemManager::convertDropTypeToDropData(const UnitStatData& attackerStat,
                                                                                          const std::shared_ptr<DropItemDataType>& kind,
                                                                                          double value, std::int64_t monsterLevel,
                                                                                          bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                                          const RandomRange& random) {
    StandInCallLog::record("DropItemManager::convertDropTypeToDropData", kindName(kind.get()), value, monsterLevel, isMiniBoss, isBoss,
                           isBossRaid);
    if (kind != nullptr) switch (kind->inventorySlotType) {
            case Slot::Weapon:
                // The piece brings no kind argument along, so the kind seen later by collectEvent
                // and getDropItemIcon is the one the drop data sets up from the piece.
                return std::make_shared<DropItemData>(getWeaponData(attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random));
            case Slot::Armor:
                return std::make_shared<DropItemData>(getArmorData(attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random));
            case Slot::Accessory:
                return std::make_shared<DropItemData>(getAccessoryData(attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random));
            default: break;
        }
    return std::make_shared<DropItemData>(kind, value);
}

std::shared_ptr<DataManager::WeaponInventoryData> DropItemManager::getWeaponData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                                 bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                                 const RandomRange& random) {
    using W = WeaponManagerTypes::WeaponTypeData;
    // The bounds 3 and 3 are the numbers of weapon classes and of ordinary types to draw from.
    return newPiece<DataManager::WeaponInventoryData, W::WeaponClassType>(attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random, 3, 3,
                                                                          W::WeaponType::Legend,
                                                                          [](const RandomRange& r) { return WeaponManager::getRandomAttribute(r); });
}

std::shared_ptr<DataManager::ArmorInventoryData> DropItemManager::getArmorData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                               bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                               const RandomRange& random) {
    using A = ArmorManagerTypes::ArmorTypeData;
    // The same steps as for weapons, with four slots and four ordinary types.
    return newPiece<DataManager::ArmorInventoryData, A::ArmorSlotType>(attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random, 4, 4,
                                                                       A::ArmorType::Legend,
                                                                       [](const RandomRange& r) { return ArmorManager::getRandomAttribute(r); });
}

std::shared_ptr<DataManager::AccessoryInventoryData> DropItemManager::getAccessoryData(const UnitStatData& attackerStat, std::int64_t monsterLevel,
                                                                                       bool isMiniBoss, bool isBoss, bool isBossRaid,
                                                                                       const RandomRange& random) {
    using C = AccessoryManagerTypes::AccessoryTypeData;
    // Three slots, Necklace to Ring, but four ordinary types, CherryBlossom to Curse.
    return newPiece<DataManager::AccessoryInventoryData, C::AccessorySlotType>(
        attackerStat, monsterLevel, isMiniBoss, isBoss, isBossRaid, random, 3, 4, C::AccessoryType::Legend,
        [](const RandomRange& r) { return AccessoryManager::getRandomAttribute(r); });
}

// This overload and the two after it read the level and the boss flags from the monster, so it has
// to be still in place when they are called.
std::shared_ptr<DataManager::WeaponInventoryData> DropItemManager::getWeaponData(const UnitStatData& attackerStat, const MonsterObject& monster,
                                                                                 bool isBossRaid, const RandomRange& random) {
    return getWeaponData(attackerStat, monster.unitLevel, monster.isMiniBoss, monster.isBoss, isBossRaid, random);
}

std::shared_ptr<DataManager::ArmorInventoryData> DropItemManager::getArmorData(const UnitStatData& attackerStat, const MonsterObject& monster,
                                                                               bool isBossRaid, const RandomRange& random) {
    return getArmorData(attackerStat, monster.unitLevel, monster.isMiniBoss, monster.isBoss, isBossRaid, random);
}

std::shared_ptr<DataManager::AccessoryInventoryData> DropItemManager::getAccessoryData(const UnitStatData& attackerStat,
                                                                                       const MonsterObject& monster, bool isBossRaid,
                                                                                       const RandomRange& random) {
    return getAccessoryData(attackerStat, monster.unitLevel, monster.isMiniBoss, monster.isBoss, isBossRaid, random);
}

// Returns the drop data whether the drop is lying in the scene or was credited at once, so a
// result does not tell that an object exists. Null means that an argument was missing or the owner
// has no character object.
std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              const std::shared_ptr<DropItemDataType>& kind, double value,
                                                                              engine::Vector2 spawnPosition, MonsterObject* targetMonster,
                                                                              int index, int totalDropItemCount, const RandomRange& random) {
    // Logged before the checks, so refused calls appear in the log as well.
    StandInCallLog::record("DropItemManager::spawnDropItem", owner ? owner->characterName : std::string(), kindName(kind.get()), value, index,
                           totalDropItemCount);
    if (owner == nullptr || kind == nullptr || targetMonster == nullptr) return nullptr;
    const CharacterObject* character = CharacterManager::getCharacterObjectByData(*owner);
    if (character == nullptr) return nullptr;
    // Stands in for a character that has no stats yet, so the conversion can always take a
    // reference.
    const UnitStatData noStat;
    // The drop is converted before an object is sought, since crediting it directly needs the
    // finished data too. The boss raid flag is false here, so the raid's reduced Legend chance
    // does not apply to drops spawned this way.
    auto drop = convertDropTypeToDropData(character->currentStat ? *character->currentStat : noStat, kind, value, targetMonster->unitLevel,
                                          targetMonster->isMiniBoss, targetMonster->isBoss, false, random);
    const CachedManager* cached = CachedManager::instance();
    // The pool is asked for first, and a pool that was never created gives null instead of a spawn
    // attempt. Without a cached manager the object gets no parent transform.
    DropItemObject* object =
        ObjectPool::IsExistCreatedPool(DropItemObject::poolName)
            ? ObjectPool::Spawn<DropItemObject>(DropItemObject::poolName, engine::Vector3{spawnPosition.x, spawnPosition.y, 0.0f},
                                                cached != nullptr ? cached->dropItemTransform.get() : nullptr)
            : nullptr;
    if (object == nullptr) {
        // Nothing to show it with: the drop is not lost, it is credited now.
        if (DropItemManager* manager = instance()) manager->collectEvent(*owner, *drop);
        return drop;
    }
    // The launch must come before the check below, because it hands the drop to the object and may
    // already credit it.
    object->initDropItem(owner, drop, targetMonster->currentStayingGround.get(), index, totalDropItemCount);
    // A drop credited inside its launch (no ground to land on, no receiver) is no longer out.
    if (object->isCarryingDrop()) totalDropItemObjectList.emplace_back(object);
    return drop;
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              GameResourcesManagerTypes::GameResourceType resourceType, double value,
                                                                              engine::Vector2 spawnPosition, MonsterObject* targetMonster,
                                                                              int index, int totalDropItemCount) {
    // The amount is given twice: once inside the kind and once as the value, which is what
    // collectEvent credits.
    return spawnDropItem(owner, std::make_shared<Kind>(resourceType, value), value, spawnPosition, targetMonster, index, totalDropItemCount);
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              InventoryManagerTypes::InventoryConsumableItemType consumableType,
                                                                              double value, engine::Vector2 spawnPosition,
                                                                              MonsterObject* targetMonster, int index, int totalDropItemCount) {
    // Here value is the number of items; collectEvent cuts it to a whole count.
    return spawnDropItem(owner, std::make_shared<Kind>(consumableType), value, spawnPosition, targetMonster, index, totalDropItemCount);
}

std::shared_ptr<DropItemManager::DropItemData> DropItemManager::spawnDropItem(const std::shared_ptr<DataManager::CharacterData>& owner,
                                                                              InventoryManagerTypes::InventoryEtcItemType etcType, double value,
                                                                              engine::Vector2 spawnPosition, MonsterObject* targetMonster,
                                                                              int index, int totalDropItemCount) {
    return spawnDropItem(owner, std::make_shared<Kind>(etcType), value, spawnPosition, targetMonster, index, totalDropItemCount);
}

// Reopening the tab makes the window show the changed inventory. A closed window, one whose open
// state is unset, or one on another tab is left alone, so the player is never moved to a different
// tab.
void DropItemManager::refreshInventory(InventoryManagerTypes::InventorySlotType slotType) {
    UIWindowInventory* window = UIWindowInventory::instance();
    if (window == nullptr || !window->isOpen.value_or(false) || window->currentInventorySlotType != slotType) return;
    window->openTab(slotType);
}

std::shared_ptr<const engine::Sprite> DropItemManager::getDropItemIcon(const DropItemData& drop) {
    const Kind* kind = drop.dropItemTypeData.get();
    if (kind == nullptr) return nullptr;
    // Currencies are tested before the slot, in the same order as in collectEvent. Diamond and
    // Gold are the ones with an icon; another currency gives null.
    if (kind->gameResourcesType != Resource::None) {
        const CachedManager* cached = CachedManager::instance();
        if (cached == nullptr) return nullptr;
        if (kind->gameResourcesType == Resource::Diamond) return cached->diamondIcon;
        if (kind->gameResourcesType == Resource::Gold) return cached->goldIcon;
        return nullptr;
    }
    switch (kind->inventorySlotType) {
        case Slot::Weapon:
            // The icon depends on the rolled piece and not just on the slot, so both the piece and
            // its kind must be there.
            return drop.currentWeaponData && drop.currentWeaponData->currentWeaponType ? WeaponManager::getWeaponIcon(*drop.currentWeaponData->currentWeaponType)
                                                                                       : nullptr;
        case Slot::Armor:
            return drop.currentArmorData && drop.currentArmorData->currentArmorType ? ArmorManager::getArmorIcon(*drop.currentArmorData->currentArmorType)
                                                                                    : nullptr;
        case Slot::Accessory:
            return drop.currentAccessoryData && drop.currentAccessoryData->currentAccessoryType
                       ? AccessoryManager::getAccessoryIcon(*drop.currentAccessoryData->currentAccessoryType)
                       : nullptr;
        case Slot::Consumable: return InventoryManager::getConsumableIcon(kind->consumableType);
        case Slot::Etc: return InventoryManager::getEtcIcon(kind->etcType);
        default: return nullptr;
    }
}

// A drop is either a currency, which is booked and ends the method, or an item that goes by its
// slot. This does not mark the drop as taken, so the caller must make sure to credit it once.
void DropItemManager::collectEvent(DataManager::CharacterData& receiver, const DropItemData& drop) {
    const Kind* kind = drop.dropItemTypeData.get();
    if (kind == nullptr) return;
    if (kind->gameResourcesType != Resource::None) {
        // Gold also counts towards the receiver's daily quest, with the full amount.
        if (kind->gameResourcesType == Resource::Gold) DailyQuestManager::increaseQuestValue(receiver, DailyQuestManagerTypes::DailyQuestType::GoldGain, drop.value);
        GameResourcesManager::increaseResource(receiver, kind->gameResourcesType, drop.value, false);
        return;
    }
    // In a boss raid items are taken even when the inventory is full; in other modes a full
    // inventory makes the obtain call fail and the item is not added.
    const bool ignoreInventoryCount = GameManager::currentGameMode == Mode::BossRaid;
    // An obtained piece: the own receiver's open tab, then perhaps the sale.
    const auto obtained = [&](Slot slot, const std::shared_ptr<DataManager::InventoryData>& piece) {
        if (receiver.isMine) refreshInventory(slot);
        autoSellEvent(receiver, piece);
    };
    // Null for any receiver but the player's own, so gains of the others are not announced on the
    // screen.
    UIWindowIngame* hud = receiver.isMine ? UIWindowIngame::instance() : nullptr;
    const int count = wholeCount(drop.value);
    switch (kind->inventorySlotType) {
        case Slot::Weapon:
            // Equipment ignores count: one drop is one piece.
            if (drop.currentWeaponData && WeaponManager::obtainWeapon(receiver, drop.currentWeaponData, ignoreInventoryCount))
                obtained(Slot::Weapon, drop.currentWeaponData);
            break;
        case Slot::Armor:
            if (drop.currentArmorData && ArmorManager::obtainArmor(receiver, drop.currentArmorData, ignoreInventoryCount))
                obtained(Slot::Armor, drop.currentArmorData);
            break;
        case Slot::Accessory:
            if (drop.currentAccessoryData && AccessoryManager::obtainAccessory(receiver, drop.currentAccessoryData, ignoreInventoryCount))
                obtained(Slot::Accessory, drop.currentAccessoryData);
            break;
        case Slot::Consumable: {
            // An amount below 1 has been cut to 0 and adds nothing, so no gain text appears for it
            // either.
            if (kind->consumableType == InventoryManagerTypes::InventoryConsumableItemType::None || count < 1) break;
            DataManager::RandomData unused;
            if (InventoryManager::obtainConsumableItem(receiver, kind->consumableType, count, false, ignoreInventoryCount, unused) && hud != nullptr)
                hud->setGainText(kind->consumableType, count);
            break;
        }
        case Slot::Etc:
            if (kind->etcType == Etc::None || count < 1) break;
            if (InventoryManager::obtainEtcItem(receiver, kind->etcType, count, false, ignoreInventoryCount) && hud != nullptr)
                hud->setGainText(kind->etcType, count);
            break;
        default: break;
    }
}

// Sells a piece just obtained, if it is plain enough, its grade and slot are switched on, and the
// wait since the last sale of that grade is over. A piece that fails a check simply stays in the
// inventory; it is not queued for a later sale.
void DropItemManager::autoSellEvent(DataManager::CharacterData& receiver, const std::shared_ptr<DataManager::InventoryData>& piece) {
    if (piece == nullptr || isKeptPiece(*piece)) return;
    const Grade grade = piece->currentGrade;
    const bool isC = grade == Grade::C;
    const std::optional<float> interval = sellInterval(grade, CharacterManager::getAutoLevel(receiver));
    // The switch for the grade is the receiver's own, unlike the slot switches below.
    if (!interval || !(isC ? receiver.isEquipmentAutoSellForCGrade : receiver.isEquipmentAutoSellForBGrade)) return;
    // The slot switches are the player's current character's, whoever receives the piece.
    const auto current = CharacterManager::currentCharacterGameData();
    if (current == nullptr || !slotSwitch(isC ? current->autoSellSlotStateForCGrade : current->autoSellSlotStateForBGrade, piece->currentSlotType))
        return;
    // C and B have separate clocks, so selling a C piece does not delay the next B piece.
    auto& gates = isC ? cGradeLastSellTimeData : bGradeLastSellTimeData;
    const float now = engine::Time::realtimeSinceStartup();
    // The clock is kept per receiver, by the address of its record. A new entry starts at the
    // current time, so the first piece is sold without a wait.
    const auto entry = gates.try_emplace(&receiver, now).first;
    if (entry->second > now) return;
    // Set before the sale. With an interval of 60, a sale at second 100 blocks the grade until
    // 160, and pieces obtained in between are kept. With an interval of 0 the next piece can go at
    // once.
    entry->second = now + *interval;
    // The notice is optional; without a HUD the sale still takes place.
    if (UIWindowIngame* hud = UIWindowIngame::instance()) {
        std::string line = "<color=#EDC942>";
        line += I18NManager::Get(isC ? "SOLD_C_GRADE_EQUIPMENT" : "SOLD_B_GRADE_EQUIPMENT");
        line += "</color>";
        hud->setGainText(line);
    }
    InventoryManager::sellInventoryItem(receiver, piece, 1, false);
}

// Credits all drops still out, for instance before the scene they lie in goes away; afterwards the
// list has no dead references.
void DropItemManager::collectAllItems() {
    // Crediting recycles, which edits the list.
    const std::vector<PooledRef<DropItemObject>> out = totalDropItemObjectList;
    for (const auto& ref : out) {
        DropItemObject* object = ref.get();
        // Collecting one object may recycle others or use up their drops, so each reference is
        // checked again when its turn comes. The check also keeps a drop from being credited
        // twice.
        if (object == nullptr || !object->isCarryingDrop()) continue;
        object->collectDropItem();
    }
    // Objects recycled behind the list's back leave it too.
    std::erase_if(totalDropItemObjectList, [](const PooledRef<DropItemObject>& ref) { return ref.get() == nullptr; });
}
