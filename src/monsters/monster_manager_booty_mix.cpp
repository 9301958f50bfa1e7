/*
 * Trades monster booty and gold for random items, one result per mix. tryMixBooty is the entry
 * point: it checks the stack, the free room, the mix count and the pieces, then charges the gold,
 * removes the pieces and runs the mixes. Each mix takes a result from getRandomInventoryData,
 * which builds a piece of equipment or picks an etc item, and passes it to grantResult, which adds
 * it to the record. The draws go through the RandomRange handed in, so their order decides what a
 * given number sequence yields. Piece count and price share one boss test and so agree on which
 * kinds are bosses.
 */
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/ai_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/safe_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_item_result.h"

namespace {

using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Grade = InventoryManagerTypes::Grade;
using Slot = InventoryManagerTypes::InventorySlotType;

constexpr int kBossPiecesPerMix = 5;
constexpr int kNormalPiecesPerMix = 100;
// Gold for one mix. Normal booty has this flat price, while boss booty adds one step for each full
// ten of its monster kind's value to the base.
constexpr std::int64_t kNormalPricePerMix = 2000;
constexpr std::int64_t kBossPriceStep = 1250;
constexpr std::int64_t kBossPriceBase = 8750;
// Whole-percent rolls: [0, 10^7) / 100000 gives 0 to 99.
constexpr int kPercentRollRange = 10000000;
constexpr int kPercentRollScale = 100000;
// The etc item values a vault item and a mixed-out booty are drawn from.
constexpr int kSafeItemDrawEnd = 124;
// Inclusive, unlike kSafeItemDrawEnd, which the vault draw never reaches.
constexpr int kBootyDrawLast = 130;
constexpr double kLegendKindDivisor = 74.0;

// The fields are thresholds compared with "at most" against rolls of 0 to 99, so a value of n
// covers n + 1 rolls. safeItem and soulStone share one roll, so soulStone has to be the larger and
// its own share is the difference between them.
struct ResultChances {
    int equipment;  // r1 at most this: equipment
    int safeItem;   // else r2 at most this: a vault item
    int soulStone;  // else r2 at most this: the soul stone; above it a booty
};
// Boss booty: rolls 0 to 30 give equipment, 31%. Otherwise a second roll gives a vault item on 0
// to 15 (16%), the soul stone on 16 to 25 (10%) and a booty on the remaining 74%.
constexpr ResultChances kBossChances{30, 15, 25};
// Normal booty: 8% equipment, then 6% vault item, 10% soul stone and 84% booty on the second roll.
constexpr ResultChances kNormalChances{7, 5, 15};

bool isBossBooty(Etc booty) { return MonsterManager::isBossMonster(MonsterManager::getMonsterTypeFromBooty(booty)); }

int percentRoll(const RandomRange& random) { return random(0, kPercentRollRange) / kPercentRollScale; }

template <class E>
E uniformOf(const RandomRange& random, std::initializer_list<E> values) {
    // The upper bound of random is excluded, so the index stays inside the list. The list must not
    // be empty.
    return *(values.begin() + random(0, static_cast<int>(values.size())));
}

// The Legend test of a mixed piece: a percent roll in hundredths below kind / 74.
bool isLegendRoll(MonsterManager::MonsterType monsterType, const RandomRange& random) {
    // A kind value of 37 gives a limit of 0.5, which the rolls 0 to 49 of 10000 stay below: a 0.5%
    // chance. The chance grows in proportion to the kind value.
    return random(0, 10000) / 100.0 < static_cast<int>(monsterType) / kLegendKindDivisor;
}

// A mixed piece: a uniform slot (a weapon's class), Legend by the kind's test or else a uniform
// type, the family's attribute, grade C, B or A, and a fresh item index.
template <class Piece, class SlotType, class PieceType, class DrawAttribute>
std::shared_ptr<Piece> mixedPiece(MonsterManager::MonsterType monsterType, const RandomRange& random, std::initializer_list<SlotType> slots,
                                  std::initializer_list<PieceType> types, PieceType legend, DrawAttribute drawAttribute) {
    const SlotType slot = uniformOf(random, slots);
    // The type is drawn only when the Legend test fails, so a Legend piece uses one random number
    // fewer.
    const PieceType type = isLegendRoll(monsterType, random) ? legend : uniformOf(random, types);
    const auto attribute = drawAttribute(random);
    const Grade grade = uniformOf(random, {Grade::C, Grade::B, Grade::A});
    auto piece = std::make_shared<Piece>(slot, type, attribute, grade);
    InventoryManager::setItemIndex(*piece, false);
    return piece;
}

Etc randomBooty(const RandomRange& random) {
    std::vector<Etc> booties;
    // Collects the booty kinds first and draws once among them, so each has the same chance
    // however the values are spread. The kind being mixed is not excluded and can come back.
    for (int value = 0; value <= kBootyDrawLast; ++value)
        if (MonsterManager::isMonsterBooty(static_cast<Etc>(value))) booties.push_back(static_cast<Etc>(value));
    return booties[static_cast<std::size_t>(random(0, static_cast<int>(booties.size())))];
}

// A vault-storable etc item, or None when the bounded draws found none.
Etc randomSafeItem(const RandomRange& random) {
    // Draws 0 to 123 until the vault accepts one. The bound on the draws keeps this from looping
    // on when few values qualify; the caller turns None into a booty.
    for (int draw = 0; draw < MonsterManager::bootyMixSafeItemMaxDraws; ++draw) {
        const auto type = static_cast<Etc>(random(0, kSafeItemDrawEnd));
        if (SafeManager::isCanPushToSafe(type)) return type;
    }
    return Etc::None;
}

// Grants one mixed result (one item, whatever amount it carries); the granted item for the result
// window, or null when nothing was granted.
std::shared_ptr<DataManager::InventoryData> grantResult(DataManager::CharacterData& record, const DropItemManager::DropItemData& result) {
    const auto* kind = result.dropItemTypeData.get();
    if (kind == nullptr) return nullptr;
    switch (kind->inventorySlotType) {
        case Slot::Weapon:
            // Equipment is handed back as the same object that was offered to the record, so the
            // result window shows the piece with its drawn attribute and grade.
            if (WeaponManager::obtainWeapon(record, result.currentWeaponData, false)) return result.currentWeaponData;
            return nullptr;
        case Slot::Armor:
            if (ArmorManager::obtainArmor(record, result.currentArmorData, false)) return result.currentArmorData;
            return nullptr;
        case Slot::Accessory:
            if (AccessoryManager::obtainAccessory(record, result.currentAccessoryData, false)) return result.currentAccessoryData;
            return nullptr;
        case Slot::Consumable: {
            DataManager::RandomData unused;
            if (InventoryManager::obtainConsumableItem(record, kind->consumableType, 1, false, false, unused))
                return std::make_shared<DataManager::ConsumableInventoryData>(kind->consumableType, 1);
            return nullptr;
        }
        case Slot::Etc:
            if (InventoryManager::obtainEtcItem(record, kind->etcType, 1, false, false))
                return std::make_shared<DataManager::EtcInventoryData>(kind->etcType, 1);
            return nullptr;
        default: return nullptr;
    }
}

}  // namespace

int MonsterManager::getRequireBootyCount(EtcItemType booty) { return isBossBooty(booty) ? kBossPiecesPerMix : kNormalPiecesPerMix; }

int MonsterManager::getRequireBootyCount(EtcItemType booty, int mixCount) {
    // Multiplied in 64 bits and capped: 30,000,000 mixes of 100 pieces would be 3,000,000,000,
    // beyond int, and come out as INT_MAX instead of wrapping to a negative count that any stack
    // would satisfy.
    const std::int64_t pieces = static_cast<std::int64_t>(mixCount) * getRequireBootyCount(booty);
    return static_cast<int>(std::min<std::int64_t>(pieces, INT_MAX));
}

double MonsterManager::getBootyMixPrice(EtcItemType booty, int mixCount) {
    std::int64_t perMix = kNormalPricePerMix;
    // The integer division comes first: a kind value of 25 counts as 2 steps, so one mix costs 2 *
    // 1250 + 8750 = 11250.
    if (isBossBooty(booty)) perMix = static_cast<int>(getMonsterTypeFromBooty(booty)) / 10 * kBossPriceStep + kBossPriceBase;
    return static_cast<double>(static_cast<std::int64_t>(mixCount) * perMix);
}

// Runs the whole trade on one record, the player's or an AI's. Dialogs, the logged event, the
// achievement and the windows belong to the player's own record only; an AI that fails a check
// returns silently.
void MonsterManager::tryMixBooty(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& inventoryData,
                                 int mixCount, const RandomRange& random) {
    const auto stack = inventoryData != nullptr ? inventoryData->currentEtcInventoryData() : nullptr;
    if (stack == nullptr || !isMonsterBooty(stack->currentEtcType)) return;
    // The kind is copied out here, so the later steps don't depend on the stack whose pieces are
    // being consumed.
    const EtcItemType booty = stack->currentEtcType;
    // Room is asked for one item per mix, before anything is taken.
    if (!InventoryManager::isCanObtainInventoryItem(record, mixCount)) {
        if (record.isMine) UIWindowDialog::openDialog("INVENTORY_FULL_DESCRIPTION", UIWindowDialog::DialogType::CloseUI, true);
        return;
    }
    // With a count of 0 the needed pieces and the price would both be 0 and the checks below would
    // pass, so it stops here.
    if (mixCount < 1) return;
    // The pieces are checked before the gold is charged, so a short mix costs nothing.
    const int pieces = getRequireBootyCount(booty, mixCount);
    if (InventoryManager::getEtcItemCount(record, booty) < pieces) {
        if (record.isMine) UIWindowDialog::openSimpleDialog("NOT_ENOUGH_BOOTY", true);
        return;
    }
    const double price = getBootyMixPrice(booty, mixCount);
    // The callback writes to this local by reference and the result is read straight after the
    // call, so the callback has to run before useGameResourceAction returns.
    bool paid = false;
    GameResourcesManager::useGameResourceAction(record, GameResourcesManagerTypes::GameResourceType::Gold, price,
                                                [&paid](bool done) { paid = done; });
    if (!paid) return;
    if (record.isMine) PluginManager::LogEvent(PluginManager::EventType::MonterBootyMix, price);
    InventoryManager::consumeEtcItem(record, booty, pieces, false);
    if (record.isMine) AchievementManager::increaseAchievementValue(AchievementManager::AchievementType::MixMonsterBooty, mixCount);
    std::vector<std::shared_ptr<DataManager::InventoryData>> granted;
    // Each mix is drawn and granted by itself. One that grants nothing is left out, so the list
    // can be shorter than mixCount.
    for (int mix = 0; mix < mixCount; ++mix)
        if (auto item = grantResult(record, getRandomInventoryData(booty, random))) granted.push_back(std::move(item));
    // An AI record has its own save and no windows to refresh.
    if (!record.isMine) {
        AIManager::saveAIPlayerData(record);
        return;
    }
    // The trade is saved before the windows open. Either window may be absent, and the result
    // stands without it.
    DataManager::saveData(true);
    if (UIWindowForge* forge = UIWindowForge::instance()) forge->openForge(UIWindowForge::ForgeType::MonsterBootyMix, inventoryData);
    if (UIWindowItemResult* result = UIWindowItemResult::instance()) result->openItemLottery(granted);
}

// Draws one result in up to two stages: equipment or not, then which etc item. Nothing is added to
// a record here; that is left to grantResult.
DropItemManager::DropItemData MonsterManager::getRandomInventoryData(EtcItemType booty, const RandomRange& random) {
    const MonsterType monsterType = getMonsterTypeFromBooty(booty);
    const ResultChances& chances = isBossMonster(monsterType) ? kBossChances : kNormalChances;
    if (percentRoll(random) <= chances.equipment) {
        // Draws 0, 1 or 2, so weapon, armor and accessory are equally likely, and default stands
        // for 2.
        switch (random(0, 3)) {
            case 0: return DropItemManager::DropItemData(getWeaponData(monsterType, random));
            case 1: return DropItemManager::DropItemData(getArmorData(monsterType, random));
            default: return DropItemManager::DropItemData(getAccessoryData(monsterType, random));
        }
    }
    // A fresh roll. The first one is already known to lie above the equipment threshold and could
    // no longer reach the low ranges.
    const int roll = percentRoll(random);
    EtcItemType type = EtcItemType::None;
    if (roll <= chances.safeItem)
        type = randomSafeItem(random);
    else if (roll <= chances.soulStone)
        type = SoulStoneManager::getMonsterSoulStoneType(monsterType);
    // None arrives here when the roll was above both thresholds, when no vault item was found, or
    // when the soul stone lookup gave None. Each of these ends in a booty.
    if (type == EtcItemType::None) type = randomBooty(random);
    // Gives 1 to 3, since 4 is excluded.
    const int amount = random(1, 4);
    return DropItemManager::DropItemData(std::make_shared<DropItemManager::DropItemDataType>(type), amount);
}

// Three classes and three ordinary types, so each pairing has one chance in nine once the Legend
// test has failed.
std::shared_ptr<DataManager::WeaponInventoryData> MonsterManager::getWeaponData(MonsterType monsterType, const RandomRange& random) {
    using Weapon = WeaponManager::WeaponTypeData;
    return mixedPiece<DataManager::WeaponInventoryData>(
        monsterType, random, {Weapon::WeaponClassType::Sword, Weapon::WeaponClassType::Bow, Weapon::WeaponClassType::Ord},
        {Weapon::WeaponType::Ice, Weapon::WeaponType::Barbari, Weapon::WeaponType::Magic}, Weapon::WeaponType::Legend,
        [](const RandomRange& r) { return WeaponManager::getRandomAttribute(r); });
}

// Four slots and four ordinary types: one chance in sixteen for each pairing when the piece is not
// Legend.
std::shared_ptr<DataManager::ArmorInventoryData> MonsterManager::getArmorData(MonsterType monsterType, const RandomRange& random) {
    using Armor = ArmorManager::ArmorTypeData;
    return mixedPiece<DataManager::ArmorInventoryData>(
        monsterType, random,
        {Armor::ArmorSlotType::Helmet, Armor::ArmorSlotType::Armor, Armor::ArmorSlotType::Cape, Armor::ArmorSlotType::Boots},
        {Armor::ArmorType::Demon, Armor::ArmorType::Angel, Armor::ArmorType::King, Armor::ArmorType::Hero}, Armor::ArmorType::Legend,
        [](const RandomRange& r) { return ArmorManager::getRandomAttribute(r); });
}

// Three slots and four ordinary types: one chance in twelve for each pairing when the piece is not
// Legend.
std::shared_ptr<DataManager::AccessoryInventoryData> MonsterManager::getAccessoryData(MonsterType monsterType, const RandomRange& random) {
    using Accessory = AccessoryManager::AccessoryTypeData;
    return mixedPiece<DataManager::AccessoryInventoryData>(
        monsterType, random,
        {Accessory::AccessorySlotType::Necklace, Accessory::AccessorySlotType::Earring, Accessory::AccessorySlotType::Ring},
        {Accessory::AccessoryType::CherryBlossom, Accessory::AccessoryType::Gold, Accessory::AccessoryType::Clover,
         Accessory::AccessoryType::Curse},
        Accessory::AccessoryType::Legend, [](const RandomRange& r) { return AccessoryManager::getRandomAttribute(r); });
}
