/*
 * Keeps a simulated character's gear growing: for a weapon, armour or accessory place it picks a
 * target piece, feeds it spare pieces, tries promotion, reinforcement and amplification, and puts
 * it on when it scores higher than the worn one. refreshEquipment drives this in two passes, first
 * collecting the armour and accessory targets and counting those below the level cap, then growing
 * place by place. Choosing a target can itself sell pieces, so the getTarget calls change the
 * inventory. Selling, levelling and equipping go through AIManager::itemServices(), while the
 * helpers here decide what is affordable and what must stay.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "characters/ai_item_services.h"
#include "characters/ai_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"

namespace {

using Place = AIManager::AIEquipmentType;
using Grade = InventoryManagerTypes::Grade;
using SlotType = InventoryManagerTypes::InventorySlotType;
using ArmorSlot = ArmorManager::ArmorSlotType;
using AccessorySlot = AccessoryManager::AccessorySlotType;
using Weapon = std::shared_ptr<DataManager::WeaponInventoryData>;
using Armor = std::shared_ptr<DataManager::ArmorInventoryData>;
using Accessory = std::shared_ptr<DataManager::AccessoryInventoryData>;
using Equipment = std::shared_ptr<DataManager::EquipmentInventoryData>;
using InventoryDataList = InventoryManager::InventoryDataList;
// The pieces a sale must leave alone.
using Kept = std::vector<const DataManager::InventoryData*>;

// Percent chances of a promotion, a reinforcement and an amplification try in a step.
constexpr double kArmorChance = 25.0;
constexpr double kAccessoryChance = 20.0;

ArmorSlot armorSlotOf(Place place) {
    switch (place) {
        case Place::Helmet: return ArmorSlot::Helmet;
        case Place::Armor: return ArmorSlot::Armor;
        case Place::Cape: return ArmorSlot::Cape;
        case Place::Boots: return ArmorSlot::Boots;
        default: return ArmorSlot::None;
    }
}

AccessorySlot accessorySlotOf(Place place) {
    switch (place) {
        case Place::Ring1:
        case Place::Ring2: return AccessorySlot::Ring;
        case Place::Earring1:
        case Place::Earring2: return AccessorySlot::Earring;
        case Place::Necklace: return AccessorySlot::Necklace;
        default: return AccessorySlot::None;
    }
}

// The earring or ring slot of a place (1 or 2); 0 for the other places.
int accessorySlotIndexOf(Place place) {
    switch (place) {
        case Place::Ring1:
        case Place::Earring1: return 1;
        case Place::Ring2:
        case Place::Earring2: return 2;
        default: return 0;
    }
}

// Gives the item index stored for the place. Callers read a value below 0 as nothing worn, so the
// -1 for other places has the same effect.
std::int64_t equippedIndexOf(const DataManager::CharacterData& data, Place place) {
    switch (place) {
        case Place::Weapon: return data.equippedWeaponDataIndex;
        case Place::Helmet: return data.equippedHelmetDataIndex;
        case Place::Armor: return data.equippedArmorDataIndex;
        case Place::Cape: return data.equippedCapeDataIndex;
        case Place::Boots: return data.equippedBootsDataIndex;
        case Place::Ring1: return data.equippedRingData1Index;
        case Place::Earring1: return data.equippedEarringData1Index;
        case Place::Necklace: return data.equippedNecklaceDataIndex;
        case Place::Ring2: return data.equippedRingData2Index;
        case Place::Earring2: return data.equippedEarringData2Index;
        default: return -1;
    }
}

// A weapon without type data counts as not Legend, so choosePiece ends its scan there instead of
// following a null pointer.
bool isLegend(const DataManager::WeaponInventoryData& piece) {
    return piece.currentWeaponType != nullptr && piece.currentWeaponType->currentWeaponType == WeaponManager::WeaponTypeData::WeaponType::Legend;
}
bool isLegend(const DataManager::ArmorInventoryData& piece) {
    return piece.currentArmorType != nullptr && piece.currentArmorType->currentArmorType == ArmorManager::ArmorTypeData::ArmorType::Legend;
}
bool isLegend(const DataManager::AccessoryInventoryData& piece) {
    return piece.currentAccessoryType != nullptr &&
           piece.currentAccessoryType->currentAccessoryType == AccessoryManager::AccessoryTypeData::AccessoryType::Legend;
}

// Worn in any slot of its kind (by the mark or by a slot naming it).
bool isWorn(const DataManager::CharacterData& data, const DataManager::InventoryData& piece) {
    if (const auto* equipment = dynamic_cast<const DataManager::EquipmentInventoryData*>(&piece); equipment != nullptr && equipment->isEquipped)
        return true;
    const std::int64_t i = piece.itemIndex;
    // The index is compared only with the slots of the piece's own kind: an armour piece with
    // index 7 is not taken as worn because the weapon slot holds 7.
    switch (piece.currentSlotType) {
        case SlotType::Weapon: return data.equippedWeaponDataIndex == i;
        case SlotType::Armor:
            return data.equippedHelmetDataIndex == i || data.equippedArmorDataIndex == i || data.equippedCapeDataIndex == i ||
                   data.equippedBootsDataIndex == i;
        case SlotType::Accessory:
            return data.equippedRingData1Index == i || data.equippedEarringData1Index == i || data.equippedNecklaceDataIndex == i ||
                   data.equippedRingData2Index == i || data.equippedEarringData2Index == i;
        default: return false;
    }
}

// Sells a spare piece: never one worn or kept.
void sellSpare(DataManager::CharacterData& data, const std::shared_ptr<DataManager::InventoryData>& piece, const Kept& kept) {
    // The kept list is matched by address, so it protects those very objects and not equal copies.
    // Null is passed over, which lets callers hand in list entries unchecked.
    if (piece == nullptr || isWorn(data, *piece) || std::find(kept.begin(), kept.end(), piece.get()) != kept.end()) return;
    AIManager::itemServices().sellInventoryItem(data, piece);
}

// One draw in [0, 100) from a new stream, used once and dropped, at most the chance.
bool chanceDraw(double chance) { return DataManager::RandomData().getRandomValue(0, 100) <= chance; }

// The place's piece: with nothing worn the first unworn piece of the place; a worn Legend piece
// itself; else the best-scoring of the Legend pieces at the front of the list (the other Legend
// pieces there are sold), or the worn one.
// inPlace: a piece of the place's slot (others are passed over); fits: of the record's job (the
// scan ends at a misfit, and only a fitting piece is taken when nothing is worn).
template <class Piece, class InPlace, class Fits, class Counts, class Score>
std::shared_ptr<Piece> choosePiece(DataManager::CharacterData& data, const DataManager::CharacterData::List<Piece>& list,
                                   const std::shared_ptr<Piece>& worn, InPlace inPlace, Fits fits, Counts counts, Score score) {
    if (list == nullptr) return worn;
    // With an empty place a misfit is skipped and the scan goes on, unlike the scan below. List
    // order decides, and no score is taken.
    if (worn == nullptr) {
        for (const auto& piece : *list)
            if (piece != nullptr && inPlace(*piece) && fits(*piece) && !isWorn(data, *piece)) return piece;
        return nullptr;
    }
    if (isLegend(*worn)) return worn;
    std::shared_ptr<Piece> best;
    double bestScore = std::numeric_limits<double>::lowest();
    // A copy: selling takes pieces out of the list.
    const auto pieces = *list;
    for (const auto& piece : pieces) {
        // The worn piece stays out of the contest; it is returned only when no candidate was
        // found.
        if (piece == nullptr || piece == worn || !inPlace(*piece)) continue;
        // The break relies on the list holding its Legend pieces first: the first piece of this
        // slot that is not Legend, or does not fit, ends the scan, and Legend pieces behind it are
        // not seen.
        if (!isLegend(*piece) || !fits(*piece)) break;
        // A piece worn in the other slot of a pair is neither a candidate nor for sale.
        if (isWorn(data, *piece) || !counts()) continue;
        const double value = score(*piece);
        // The comparison is strict, so a tie goes to the earlier piece. With scores 80, 60 and 80
        // the first is kept and the other two are handed to sellSpare.
        if (value > bestScore) {
            best = piece;
            bestScore = value;
        } else {
            sellSpare(data, piece, {worn.get()});
        }
    }
    // The best candidate is returned even if the worn piece would score higher; scoresHigher
    // settles later whether it is put on.
    return best != nullptr ? best : worn;
}

bool canPayReinforcement(const DataManager::CharacterData& data, const DataManager::EquipmentInventoryData& piece) {
    // The price row is that of the level to be reached: a piece at reinforcement 4 asks for row 5.
    // Without a row there is no further step, and the piece counts as not payable.
    const auto row = BalanceManager::getReinforcementData(piece.reinforcementLevel + 1);
    if (row == nullptr) return false;
    const auto scroll = InventoryManager::getEquipmentReinforcementScrollType(piece.currentSlotType);
    return InventoryManager::getEtcItemCount(data, scroll) >= row->requireScrollCount && data.gold >= row->reinforcementPrice;
}

bool hasAmplificationStone(const DataManager::CharacterData& data) {
    return InventoryManager::getEtcItemCount(data, InventoryManagerTypes::InventoryEtcItemType::EquipmentAmplificationStone) >= 1;
}

// Feeds the target offered pieces it can pay for, in order, until the simulated levels reach the
// cap or limit pieces are chosen; a piece it cannot pay for is sold.
void levelUp(DataManager::CharacterData& data, const Equipment& target, const InventoryDataList& offered, std::size_t limit, const Kept& kept) {
    AIItemServices& items = AIManager::itemServices();
    const int cap = InventoryManager::getEquipmentMaxLevel();
    // Experience still missing for the next level: if the level asks 100 and the piece holds 30,
    // need starts at 70.
    double need = items.getEquipmentLevelUpTotalExp(*target) - target->currentExp;
    // Level, sum and cost are a forecast in locals; the target is left alone until
    // levelUpEquipment gets the chosen pieces.
    int level = target->level;
    double sum = 0.0;
    double cost = 0.0;
    InventoryDataList selected;
    for (const auto& piece : offered) {
        if (level >= cap || selected.size() >= limit) break;
        if (piece == nullptr || piece == target) continue;
        const double exp = items.getCalculatedLevelUpMaterialExp(data, *piece);
        const double price = InventoryManager::getLevelUpPrice(exp);
        // The price of the pieces already chosen is held back through cost. With 100 gold and 70
        // committed, a piece priced 30 is taken, while one priced 40 goes to sellSpare and the
        // loop continues.
        if (data.gold - cost >= price) {
            selected.push_back(piece);
            sum += exp;
            cost += price;
        } else {
            sellSpare(data, piece, kept);
        }
        // At most one level is gained per piece looked at, and the surplus carries over. With need
        // 70 and a piece worth 200, sum falls to 130; if the next level needs 100, the next piece
        // looked at lifts the forecast again, even when that piece was not affordable.
        if (sum >= need) {
            ++level;
            sum -= need;
            need = items.getEquipmentLevelUpTotalExp(target->currentGrade, level);
        }
    }
    if (!selected.empty()) items.levelUpEquipment(data, target, selected);
}

bool scoresHigher(const Equipment& target, const Equipment& worn) {
    // An empty place takes the target as it is. Otherwise the target must be another piece and
    // strictly stronger, so a tie leaves the worn one on.
    return worn == nullptr || (target != worn && AIManager::getTempFightingPower(*worn) < AIManager::getTempFightingPower(*target));
}

void growWeapon(DataManager::CharacterData& data) {
    const Weapon target = AIManager::getTargetWeaponData(data);
    if (target == nullptr) return;
    AIItemServices& items = AIManager::itemServices();
    const Weapon worn = data.equippedWeaponDataIndex < 0 ? nullptr : WeaponManager::getWeaponData(data, data.equippedWeaponDataIndex);
    const Kept kept{target.get()};
    // A weapon at the cap has no use for material: the offered weapons are sold, apart from the
    // target and what is worn, and promotion is tried. Below the cap they are food instead,
    // without a limit, since no other place shares them.
    if (target->level >= InventoryManager::getEquipmentMaxLevel()) {
        for (const auto& piece : WeaponManager::getTotalWeaponDataListForUse(data, Grade::None, nullptr, false)) sellSpare(data, piece, kept);
        items.promotionEquipment(data, target);
    } else {
        levelUp(data, target, WeaponManager::getTotalWeaponDataListForUse(data, Grade::None, target, true),
                std::numeric_limits<std::size_t>::max(), kept);
    }
    // Unlike the other places, the weapon takes reinforcement and amplification whenever the test
    // passes, with no chance draw.
    if (canPayReinforcement(data, *target)) items.reinforcementEquipment(data, target);
    if (hasAmplificationStone(data)) items.tryAmplification(data, target);
    // Comes last so that what the target gained above counts in the comparison.
    if (scoresHigher(target, worn)) items.equipWeapon(data, target);
}

// The armour and accessory places: spare pieces sold once every target is at the cap, a level-up
// with a share of the material, promotion, reinforcement and amplification each by chance, then
// the target worn when it scores higher. share shrinks towards 1 place by place.
template <class Piece, class Offered, class Wear>
void growPlace(DataManager::CharacterData& data, const std::shared_ptr<Piece>& target, const std::shared_ptr<Piece>& worn,
               const std::vector<std::shared_ptr<Piece>>& targets, int& share, double chance, Offered offered, Wear wear) {
    if (target == nullptr) return;
    AIItemServices& items = AIManager::itemServices();
    const int cap = InventoryManager::getEquipmentMaxLevel();
    Kept kept;
    // The targets of the other places are kept too, so growing one place cannot sell a piece that
    // another is going to use.
    for (const auto& piece : targets) kept.push_back(piece.get());
    // share starts as the number of targets below the cap and is at least 1 once a place has been
    // grown. A 0 is therefore seen only by the first place with a target, and that one round of
    // selling serves the whole kind.
    if (share < 1) {
        for (const auto& piece : offered())
            if (piece != worn) sellSpare(data, piece, kept);
    }
    if (target->level < cap) {
        const InventoryDataList material = offered();
        // With 12 pieces and a share of 3 the target may take 4; with 2 pieces and a share of 3
        // the division gives 0 and it takes none. The lower bound of 1 rules out a division by
        // zero.
        levelUp(data, target, material, material.size() / static_cast<std::size_t>(std::max(share, 1)), kept);
    }
    // The level is read again, so a target that reached the cap just now can be promoted in the
    // same step. The draw stands last and is made only when the other conditions hold.
    if (target->level >= cap && target->currentGrade < Grade::SR && chanceDraw(chance)) items.promotionEquipment(data, target);
    if (target->reinforcementLevel < InventoryManager::getReinforcementMaxLevel() && canPayReinforcement(data, *target) && chanceDraw(chance))
        items.reinforcementEquipment(data, target);
    if (hasAmplificationStone(data) && chanceDraw(chance)) items.tryAmplification(data, target);
    if (scoresHigher(target, worn)) wear();
    // Starting from 3, successive places divide by 3, 2, 1 and then 1 again, so the last ones may
    // use whatever is left. A target at the cap lowers the share as well.
    share = std::max(share - 1, 1);
}

}  // namespace

// A quick score from the piece alone, without the character. Grade value 3, amplification value 1,
// level 20 and reinforcement 2 give (300 + 80 + 20) * 2 = 800; the added 1.0 keeps an unreinforced
// piece from scoring 0.
double AIManager::getTempFightingPower(const DataManager::EquipmentInventoryData& piece) {
    const double grade = static_cast<int>(piece.currentGrade);
    const double amplification = static_cast<int>(piece.currentAmplificationGradeType);
    return (grade * 100.0 + amplification * 80.0 + piece.level) * (piece.reinforcementLevel * 0.5 + 1.0);
}

std::shared_ptr<DataManager::WeaponInventoryData> AIManager::getTargetWeaponData(DataManager::CharacterData& targetCharacterData) {
    DataManager::CharacterData& data = targetCharacterData;
    const Weapon worn = data.equippedWeaponDataIndex < 0 ? nullptr : WeaponManager::getWeaponData(data, data.equippedWeaponDataIndex);
    const auto ofJob = [&data](const DataManager::WeaponInventoryData& piece) {
        const auto weaponClass = piece.currentWeaponType != nullptr ? piece.currentWeaponType->currentWeaponClassType
                                                                    : WeaponManager::WeaponClassType::None;
        return WeaponManager::getCharacterWeaponType(weaponClass) == data.characterType;
    };
    // The list holds weapons alone, so the place test passes them all and the job decides.
    return choosePiece(
        data, data.weaponInventoryData, worn, [](const DataManager::WeaponInventoryData&) { return true; }, ofJob, [] { return true; }, [&data](const DataManager::WeaponInventoryData& piece) { return itemServices().getRealFightingPower(data, piece); });
}

std::shared_ptr<DataManager::ArmorInventoryData> AIManager::getEquippedArmorData(const DataManager::CharacterData& targetCharacterData,
                                                                                AIEquipmentType equipmentType) {
    const std::int64_t index = equippedIndexOf(targetCharacterData, equipmentType);
    // The slot test matters because equippedIndexOf answers for the weapon and accessories too;
    // without it such an index would be looked up among the armour.
    if (armorSlotOf(equipmentType) == ArmorSlot::None || index < 0) return nullptr;
    return ArmorManager::getArmorData(targetCharacterData, index);
}

std::shared_ptr<DataManager::AccessoryInventoryData> AIManager::getEquippedAccessoryData(const DataManager::CharacterData& targetCharacterData,
                                                                                        AIEquipmentType equipmentType) {
    const std::int64_t index = equippedIndexOf(targetCharacterData, equipmentType);
    if (accessorySlotOf(equipmentType) == AccessorySlot::None || index < 0) return nullptr;
    return AccessoryManager::getAccessoryData(targetCharacterData, index);
}

std::shared_ptr<DataManager::ArmorInventoryData> AIManager::getTargetArmorData(DataManager::CharacterData& targetCharacterData,
                                                                              AIEquipmentType equipmentType) {
    const ArmorSlot slot = armorSlotOf(equipmentType);
    // refreshEquipment asks this for weapon and accessory places as well and relies on the null.
    if (slot == ArmorSlot::None) return nullptr;
    DataManager::CharacterData& data = targetCharacterData;
    return choosePiece(
        data, data.armorInventoryData, getEquippedArmorData(data, equipmentType),
        [slot](const DataManager::ArmorInventoryData& piece) { return piece.currentArmorType != nullptr && piece.currentArmorType->currentSlotType == slot; },
        [](const DataManager::ArmorInventoryData&) { return true; }, [] { return true; },
        [&data](const DataManager::ArmorInventoryData& piece) { return itemServices().getRealFightingPower(data, piece); });
}

std::shared_ptr<DataManager::AccessoryInventoryData> AIManager::getTargetAccessoryData(DataManager::CharacterData& targetCharacterData,
                                                                                      AIEquipmentType equipmentType) {
    const AccessorySlot slot = accessorySlotOf(equipmentType);
    if (slot == AccessorySlot::None) return nullptr;
    DataManager::CharacterData& data = targetCharacterData;
    const Accessory worn = getEquippedAccessoryData(data, equipmentType);
    // Both rings come from the same list, as do both earrings, so candidates count only if the
    // worn piece sits in the slot asked for. That test dereferences worn, which holds because
    // choosePiece calls it only after its own null check.
    const int slotIndex = accessorySlotIndexOf(equipmentType);
    return choosePiece(
        data, data.accessoryInventoryData, worn,
        [slot](const DataManager::AccessoryInventoryData& piece) {
            return piece.currentAccessoryType != nullptr && piece.currentAccessoryType->currentSlotType == slot;
        },
        [](const DataManager::AccessoryInventoryData&) { return true; },
        [&data, &worn, slotIndex] { return slotIndex == 0 || AccessoryManager::getAccessoryEquippedIndex(data, *worn) == slotIndex; },
        [&data](const DataManager::AccessoryInventoryData& piece) { return itemServices().getRealFightingPower(data, piece); });
}

void AIManager::refreshEquipment(DataManager::CharacterData& targetCharacterData) {
    DataManager::CharacterData& data = targetCharacterData;
    const int cap = InventoryManager::getEquipmentMaxLevel();
    std::vector<Armor> armorTargets;
    std::vector<Accessory> accessoryTargets;
    int armorShare = 0;
    int accessoryShare = 0;
    // The targets are collected before anything is grown, because the growth steps need the whole
    // list to know what to keep and how many ways to divide the material.
    for (int place = 0; place < static_cast<int>(AIEquipmentType::Length); ++place) {
        const auto type = static_cast<AIEquipmentType>(place);
        if (const Armor target = getTargetArmorData(data, type)) {
            armorTargets.push_back(target);
            if (target->level < cap) ++armorShare;
        }
        if (const Accessory target = getTargetAccessoryData(data, type)) {
            accessoryTargets.push_back(target);
            if (target->level < cap) ++accessoryShare;
        }
    }
    for (int place = 0; place < static_cast<int>(AIEquipmentType::Length); ++place) {
        const auto type = static_cast<AIEquipmentType>(place);
        if (type == AIEquipmentType::Weapon) {
            growWeapon(data);
        } else if (const ArmorSlot slot = armorSlotOf(type); slot != ArmorSlot::None) {
            // Chosen again, since growth and sales at earlier places may have changed the list.
            const Armor target = getTargetArmorData(data, type);
            growPlace(
                data, target, getEquippedArmorData(data, type), armorTargets, armorShare, kArmorChance,
                [&] { return ArmorManager::getTotalArmorDataListForUse(data, Grade::None, armorTargets, false); },
                [&] { itemServices().equipArmor(data, slot, target); });
        } else {
            const Accessory target = getTargetAccessoryData(data, type);
            const Accessory worn = getEquippedAccessoryData(data, type);
            const AccessorySlot accessorySlot = accessorySlotOf(type);
            // The slot to fill: -1 with nothing worn, 2 for a worn second ring or earring, and 1
            // for a necklace, whose index of 0 is raised.
            const int slotIndex = worn == nullptr ? -1 : std::max(accessorySlotIndexOf(type), 1);
            growPlace(
                data, target, worn, accessoryTargets, accessoryShare, kAccessoryChance,
                [&] { return AccessoryManager::getTotalAccessoryDataListForUse(data, Grade::None, accessoryTargets, false); },
                [&] { itemServices().equipAccessory(data, accessorySlot, target, slotIndex); });
        }
    }
}
