// Opening chests: equipment, materials and pet stones drawn from the chest stack's streams.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/chest_rolls.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "monsters/monster_manager_types.h"
#include "monsters/pet_manager.h"
#include "ui/items/ui_window_item_result.h"

namespace {

using Grade = InventoryManager::Grade;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Etc = InventoryManager::InventoryEtcItemType;
using Job = CharacterManagerTypes::CharacterType;
using Monster = MonsterManagerTypes::MonsterType;
using Weapon = WeaponManagerTypes::WeaponTypeData;
using Armor = ArmorManagerTypes::ArmorTypeData;
using Accessory = AccessoryManagerTypes::AccessoryTypeData;
using Chest = DataManager::ConsumableInventoryData;

// C to SR: the grade's appear chance in an all-grade chest, and its legend chance, in percent.
struct GradeChances {
    Grade grade;
    // Percentage points of a 0 to 100 roll. gradeForRoll adds these up row by row, so the six have
    // to total 100 for each grade to keep its stated share.
    double appear;
    double legend;
};
// Row order matters to gradeForRoll, which stacks the appear values from the top: C takes rolls 0
// to 10, B 10 to 70, A 70 to 85, S 85 to 95, R 95 to 99 and SR the last 1. Moving a row moves its
// band but not its width.
constexpr std::array<GradeChances, 6> kGradeChances{{
    {Grade::C, 10, 0.1}, {Grade::B, 60, 0.5}, {Grade::A, 15, 2}, {Grade::S, 10, 3}, {Grade::R, 4, 8}, {Grade::SR, 1, 15},
}};

// A grade without a row, such as None, gives nullptr, which both chance getters turn into 0.
const GradeChances* chancesOf(Grade grade) {
    for (const auto& row : kGradeChances)
        if (row.grade == grade) return &row;
    return nullptr;
}

// The whole part of a stream draw in [a, b): a whole number from a to b - 1.
int wholeDraw(DataManager::RandomData& stream, int a, int b) { return static_cast<int>(std::floor(stream.getRandomValue(a, b))); }

// substr cuts at the end of the name, so a name shorter than the prefix simply compares unequal
// and does not throw.
bool startsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }
bool contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// None marks a type that is no equipment chest. Equipment is the mixed chest, which has no pieces
// of its own: a further roll turns it into one of the other three.
enum class Family { None, Weapon, Armor, Accessory, Equipment };

// The family an equipment chest's name begins with.
Family familyOf(Consumable type) {
    // The trailing underscore in each prefix keeps a name that merely starts with the same word
    // from matching.
    const std::string_view name = record::enumName(type);
    if (startsWith(name, "WeaponChest_")) return Family::Weapon;
    if (startsWith(name, "ArmorChest_")) return Family::Armor;
    if (startsWith(name, "AccessoryChest_")) return Family::Accessory;
    if (startsWith(name, "EquipmentChest_")) return Family::Equipment;
    return Family::None;
}

bool isPetSummonStone(Consumable type) { return type == Consumable::SpecialPetSummonStone || type == Consumable::SpecialBossPetSummonStone; }

// Only these open; anything else would be used up for nothing.
bool isChest(Consumable type) { return familyOf(type) != Family::None || type == Consumable::MaterialChest || isPetSummonStone(type); }

// The second "_"-part of a chest's name: "All" or a grade.
std::string_view gradeName(Consumable type) {
    std::string_view part = record::enumName(type);
    // "WeaponChest_SR_Job" becomes "SR_Job" here and "SR" on the next line. Without an underscore,
    // find gives npos, npos + 1 wraps to 0 and the whole name is kept. The result is a view into
    // the enum name, not a copy.
    part = part.substr(part.find('_') + 1);
    return part.substr(0, part.find('_'));
}

// The class of a job chest's weapon: the current character's job, else the fallback job; the
// drawn class for neither.
Weapon::WeaponClassType jobClass(Weapon::WeaponClassType drawn, Job fallbackJob) {
    const auto current = CharacterManager::currentCharacterRecord();
    // lotteryItem passes the opening record's characterType as the fallback, so that job counts
    // only while there is no current character.
    const Job job = current != nullptr ? current->characterType : fallbackJob;
    const auto jobWeapon = WeaponManager::getWeaponClassTypeByCharacterType(job);
    return jobWeapon != Weapon::WeaponClassType::None ? jobWeapon : drawn;
}

constexpr std::array<Monster, 5> kBossPets{Monster::KingMushroom, Monster::SteelMammoth, Monster::KingScorpion, Monster::KingHermitCrab,
                                           Monster::KingSlime};

// Decides two things: which of the two summon stones can yield a monster, and whether its soul
// stone gets a count range.
bool isBossPet(Monster monster) {
    for (const Monster boss : kBossPets)
        if (boss == monster) return true;
    return false;
}

// The count range [low, high) of a material; high 0 for a name with no range (a count of 1).
struct CountRange {
    // The defaults have high below low, which getRandomMaterialCount reads as "no range".
    int low = 1;
    int high = 0;
};

// Looks the name up in the fixed table first, then handles the soul stones, whose names are built
// from the monster enum. BossRaidTicket and Jewelry match neither and so come out as a count of 1.
CountRange countRangeOf(std::string_view name) {
    struct Row {
        // Rows with fewer than four names leave the remaining views empty. The loop skips those,
        // so an empty name cannot match a short row.
        std::string_view names[4];
        CountRange range;
    };
    // The upper bound is exclusive: {5, 21} gives 5 to 20 potions and {1, 3} gives 1 or 2 scrolls.
    // The names must be spelled as in getTotalMeterialList, or the material silently falls back to
    // a count of 1.
    static constexpr Row kRows[] = {
        {{"StarterHPPotion", "StarterMPPotion"}, {5, 21}},
        {{"JuniorHPPotion", "JuniorMPPotion"}, {3, 18}},
        {{"SeniorHPPotion", "SeniorMPPotion"}, {2, 15}},
        {{"TownScroll", "WorldMapWarpScroll"}, {1, 3}},
        {{"Corn", "WaterMelon", "FriedEgg", "Coke"}, {6, 31}},
        {{"Chicken", "IceCream"}, {7, 35}},
        {{"Pizza", "Lemonade"}, {7, 37}},
        {{"EnergyDrink", "SpecialPetSummonStone"}, {2, 7}},
        {{"SpecialBossPetSummonStone"}, {1, 3}},
        {{"Megaphone"}, {1, 5}},
        {{"WeaponReinforcementScroll", "ArmorReinforcementScroll", "AccessoryReinforcementScroll"}, {1, 4}},
        {{"WeaponPromotionStone", "ArmorPromotionStone", "AccessoryPromotionStone"}, {1, 4}},
        {{"EquipmentAmplificationStone"}, {1, 3}},
        {{"PetScroll"}, {1, 4}},
    };
    for (const Row& row : kRows)
        for (const std::string_view listed : row.names)
            if (!listed.empty() && listed == name) return row.range;
    constexpr std::string_view soulStone = "SoulStone_";
    if (startsWith(name, soulStone)) {
        // The rest of the name after the prefix must be a monster's enum name. An ordinary
        // monster's stone comes in 1 to 3 pieces; a boss or an unknown name falls through to the
        // empty range and a count of 1.
        const auto monster = record::enumFromName<Monster>(name.substr(soulStone.size()));
        if (monster && !isBossPet(*monster)) return {1, 4};
    }
    return {};
}

// The drawn item enters the record's inventory whatever its limit; false for a record of no
// obtainable kind.
bool obtainDrawn(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& item) {
    // Tries the kinds in turn and hands the item to the manager of the first that answers.
    // Equipment enters as the drawn record itself, while stacks are passed on as a type and a
    // count.
    if (auto weapon = item->currentWeaponInventoryData()) return WeaponManager::obtainWeapon(record, weapon, true);
    if (auto armor = item->currentArmorInventoryData()) return ArmorManager::obtainArmor(record, armor, true);
    if (auto accessory = item->currentAccessoryInventoryData()) return AccessoryManager::obtainAccessory(record, accessory, true);
    if (auto consumable = item->currentConsumableInventoryData()) {
        // obtainConsumableItem takes a stream argument. Type and count are already settled by the
        // draw, so it gets a throwaway stream and the chest's own is not passed along.
        DataManager::RandomData unused;
        return InventoryManager::obtainConsumableItem(record, consumable->currentConsumableType, consumable->count, false, true, unused);
    }
    if (auto etc = item->currentEtcInventoryData()) return InventoryManager::obtainEtcItem(record, etc->currentEtcType, etc->count, false, true);
    return false;
}

}  // namespace

namespace chest_rolls {

// Walks the running total of the appear chances and returns the first grade whose total exceeds
// the roll. A roll of 72.5 passes C (10) and B (70) and stops at A (85). A roll of exactly 10 is
// already B, because the comparison is strict.
Grade gradeForRoll(double roll) {
    double sum = 0.0;
    for (const auto& row : kGradeChances) {
        sum += row.appear;
        if (roll < sum) return row.grade;
    }
    // Reached only by a roll of 100 or more, since the chances total 100.
    return Grade::SR;
}

// The caller rolls hundredths from 0.00 to 99.99, so weapons and armor get 3333 of the 10000
// values each and accessories the remaining 3334. The prefix ends in an underscore so that a grade
// name can be appended directly.
std::string_view familyForRoll(double roll) {
    if (roll < 33.33) return "WeaponChest_";
    if (roll < 66.66) return "ArmorChest_";
    return "AccessoryChest_";
}

// A chest with "_Legend" in its name is legend whatever the roll. Otherwise the roll must lie
// below the grade's legend chance: for SR (15) a roll of 14.9 is legend and 15 is not. A grade
// outside the table has chance 0, which no roll from 0 up can beat.
bool isLegend(Consumable chest, Grade grade, double legendRoll) {
    return legendRoll < InventoryManager::getLegendEquipmentChance(grade) || contains(record::enumName(chest), "_Legend");
}

}  // namespace chest_rolls

double InventoryManager::getAllGradeAppearChance(Grade grade) {
    const GradeChances* row = chancesOf(grade);
    return row != nullptr ? row->appear : 0.0;
}

double InventoryManager::getLegendEquipmentChance(Grade grade) {
    const GradeChances* row = chancesOf(grade);
    return row != nullptr ? row->legend : 0.0;
}

// Checks the request, uses up all the chests at once, then draws and hands over one item per
// chest. An empty list is returned when the request is refused, and in that case nothing has been
// consumed.
InventoryManager::InventoryDataList InventoryManager::lotteryItem(DataManager::CharacterData& targetCharacterData,
                                                                  InventoryConsumableItemType type, int lotteryCount) {
    // A count below 1 would raise the stack through the consumption.
    if (lotteryCount < 1 || !isChest(type) || getConsumableItemCount(targetCharacterData, type) < lotteryCount) return {};
    // Held for every draw: a stack used up here leaves the inventory but keeps serving its streams.
    const std::shared_ptr<Chest> chest = getConsumableItemData(targetCharacterData, type);
    // The pointer to the stack has to be taken before this call, because a stack used up here can
    // no longer be looked up in the inventory.
    consumeConsumableItem(targetCharacterData, type, lotteryCount, false);

    InventoryDataList drawn;
    for (int i = 0; i < lotteryCount; ++i) {
        std::shared_ptr<DataManager::InventoryData> item;
        if (isPetSummonStone(type))
            item = getRandomPetStone(type == InventoryConsumableItemType::SpecialBossPetSummonStone);
        else if (type == InventoryConsumableItemType::MaterialChest)
            item = getRandomLotteryMeterial(*chest);
        else
            item = getRandomLotteryEqeuipment(type, *chest, targetCharacterData.characterType);
        // A draw can come back empty, for example when a chest's name holds no known grade, so the
        // list may be shorter than lotteryCount.
        if (item == nullptr) continue;
        // Has to come before the push_back below, which moves the pointer out and leaves item
        // null.
        obtainDrawn(targetCharacterData, item);
        drawn.push_back(std::move(item));
    }

    // One save covers the whole batch. It runs even when nothing was drawn, because the chests
    // have been used up by then. Records that are not the player's own are neither saved nor shown
    // in the result window.
    if (targetCharacterData.isMine) {
        DataManager::setAvailableStateLoadFromCloud(false, DataManager::CloudLoadErrorType::OpenedChest);
        DataManager::saveData(true);
    }
    if (targetCharacterData.isMine && !drawn.empty())
        if (UIWindowItemResult* result = UIWindowItemResult::instance()) result->openItemLottery(drawn);
    return drawn;
}

// Rolls in a fixed order: the grade (only for an "All" chest), legend, then the family for a mixed
// chest or class or slot, type and attribute for the others. The draws made here share
// lotteryRandom, so adding, dropping or reordering one shifts the result of those that follow.
std::shared_ptr<DataManager::EquipmentInventoryData> InventoryManager::getRandomLotteryEqeuipment(InventoryConsumableItemType type,
                                                                                                 DataManager::ConsumableInventoryData& chest,
                                                                                                 CharacterManagerTypes::CharacterType fallbackJob) {
    const Family family = familyOf(type);
    if (family == Family::None) return nullptr;
    DataManager::RandomData& stream = chest.lotteryRandom;
    const std::string_view named = gradeName(type);
    // "All" is not expected to be a grade, so it becomes None here and is replaced by a roll just
    // below; any other unknown name ends the draw.
    Grade grade = record::enumFromName<Grade>(named).value_or(Grade::None);
    if (named == "All") {
        // Gives a percentage in steps of 0.000001: a draw of 72500000 becomes 72.5, which is grade
        // A.
        grade = chest_rolls::gradeForRoll(wholeDraw(stream, 0, 100000000) / 1000000.0);
    } else if (grade == Grade::None) {
        return nullptr;
    }
    // The roll is taken even for a "_Legend" chest, where it cannot change the outcome, so the
    // stream moves on equally for both kinds.
    const bool legend = chest_rolls::isLegend(type, grade, stream.getRandomValue(0, 100));

    std::shared_ptr<DataManager::EquipmentInventoryData> piece;
    switch (family) {
        case Family::Equipment: {
            // This pass's legend roll only moves the stream on; the family's chest of the grade draws again.
            const std::string familyChest = std::string(chest_rolls::familyForRoll(wholeDraw(stream, 0, 10000) / 100.0)) +
                                            std::string(record::enumName(grade));
            // A draw of 5000 gives 50.0, hence "ArmorChest_", and with grade A the name
            // "ArmorChest_A". The recursion goes one level deep, since familyForRoll never returns
            // the mixed prefix. The name ends at the grade, so a suffix of the mixed chest is not
            // carried over.
            const auto familyType = record::enumFromName<InventoryConsumableItemType>(familyChest);
            return familyType ? getRandomLotteryEqeuipment(*familyType, chest, fallbackJob) : nullptr;
        }
        case Family::Weapon: {
            // The number 0 to 2 is cast straight to the enumerator of that value, so renumbering
            // the enum would change what drops. The draw also happens for a "_Job" chest, where
            // jobClass usually replaces it, which keeps the later draws in step.
            auto weaponClass = static_cast<Weapon::WeaponClassType>(wholeDraw(stream, 0, 3));
            if (contains(record::enumName(type), "_Job")) weaponClass = jobClass(weaponClass, fallbackJob);
            // A legend piece skips the type draw and so takes one value less from the stream than
            // an ordinary one.
            const auto weaponType = legend ? Weapon::WeaponType::Legend : static_cast<Weapon::WeaponType>(wholeDraw(stream, 0, 3));
            piece = std::make_shared<DataManager::WeaponInventoryData>(weaponClass, weaponType, WeaponManager::getRandomAttribute(chest), grade);
            break;
        }
        case Family::Armor: {
            const auto slot = static_cast<Armor::ArmorSlotType>(wholeDraw(stream, 0, 4));
            const auto armorType = legend ? Armor::ArmorType::Legend : static_cast<Armor::ArmorType>(wholeDraw(stream, 0, 4));
            piece = std::make_shared<DataManager::ArmorInventoryData>(slot, armorType, ArmorManager::getRandomAttribute(chest), grade);
            break;
        }
        case Family::Accessory: {
            const auto slot = static_cast<Accessory::AccessorySlotType>(wholeDraw(stream, 0, 3));
            const auto accessoryType = legend ? Accessory::AccessoryType::Legend : static_cast<Accessory::AccessoryType>(wholeDraw(stream, 0, 4));
            piece = std::make_shared<DataManager::AccessoryInventoryData>(slot, accessoryType, AccessoryManager::getRandomAttribute(chest), grade);
            break;
        }
        // Already turned away at the top; the case keeps the switch complete, and past it piece is
        // always set.
        case Family::None: return nullptr;
    }
    // The constructors give level 1, reinforcement 0 and fresh streams.
    setItemIndex(*piece, false);
    return piece;
}

// Picks each list entry with equal chance, then draws its count from the same stream. The number
// of soul stones in the list therefore affects how often everything else appears.
std::shared_ptr<DataManager::CountableInventoryData> InventoryManager::getRandomLotteryMeterial(DataManager::ConsumableInventoryData& chest) {
    const auto& materials = getTotalMeterialList();
    const std::string& name = materials[static_cast<size_t>(wholeDraw(chest.lotteryRandom, 0, static_cast<int>(materials.size())))];
    const int count = getRandomMaterialCount(chest, name);
    // The list mixes names from two enums. The consumable one is tried first, and a name found in
    // neither ends as an Etc record of type None.
    if (const auto consumable = record::enumFromName<InventoryConsumableItemType>(name))
        return std::make_shared<DataManager::ConsumableInventoryData>(*consumable, count);
    return std::make_shared<DataManager::EtcInventoryData>(record::enumFromName<InventoryEtcItemType>(name).value_or(InventoryEtcItemType::None),
                                                           count);
}

std::shared_ptr<DataManager::ConsumableInventoryData> InventoryManager::getRandomPetStone(bool isBossPet) {
    const auto stones = getTotalPetStoneType(isBossPet);
    // The index comes from engine::Random, so a summon stone leaves the stack's lotteryRandom
    // untouched. Within this method isBossPet is the bool parameter, which hides the helper
    // function of that name.
    const Consumable stone = stones[static_cast<size_t>(engine::Random::range(0, static_cast<int>(stones.size())))];
    return std::make_shared<DataManager::ConsumableInventoryData>(stone, 1);
}

// Built once on the first call and shared by reference afterwards. The drawn number is an index
// into this order, so inserting or moving an entry changes which item a given draw yields.
const std::vector<std::string>& InventoryManager::getTotalMeterialList() {
    static const std::vector<std::string> materials = [] {
        std::vector<std::string> list{"StarterHPPotion", "StarterMPPotion", "JuniorHPPotion", "JuniorMPPotion", "SeniorHPPotion",
                                      "SeniorMPPotion", "TownScroll", "WorldMapWarpScroll", "Corn", "WaterMelon", "FriedEgg", "Coke",
                                      "Chicken", "IceCream", "Pizza", "Lemonade", "EnergyDrink", "SpecialPetSummonStone",
                                      "SpecialBossPetSummonStone", "Megaphone", "WeaponReinforcementScroll", "ArmorReinforcementScroll",
                                      "AccessoryReinforcementScroll", "WeaponPromotionStone", "ArmorPromotionStone",
                                      "AccessoryPromotionStone", "BossRaidTicket"};
        // Bosses are included too; countRangeOf then gives their stones a count of 1.
        for (int monster = 0; monster < static_cast<int>(Monster::Length); ++monster)
            list.push_back("SoulStone_" + std::string(record::enumName(static_cast<Monster>(monster))));
        for (const char* name : {"EquipmentAmplificationStone", "PetScroll", "Jewelry"}) list.emplace_back(name);
        return list;
    }();
    return materials;
}

// For {5, 21} the result is 5 to 20. A material without a range returns 1 without touching the
// stream, so how far a chest's stream advances depends on the material picked.
int InventoryManager::getRandomMaterialCount(DataManager::ConsumableInventoryData& chest, const std::string& name) {
    const CountRange range = countRangeOf(name);
    if (range.high <= range.low) return 1;
    return wholeDraw(chest.lotteryRandom, range.low, range.high);
}

std::vector<InventoryManager::InventoryConsumableItemType> InventoryManager::getTotalPetStoneType(bool isBossPetList) {
    std::vector<InventoryConsumableItemType> stones;
    for (int i = 0; i < static_cast<int>(Monster::Length); ++i) {
        const auto monster = static_cast<Monster>(i);
        // Comparing the two flags lets one loop serve both lists: true keeps only the bosses,
        // false only the others, and no monster lands in both.
        if (isBossPet(monster) == isBossPetList) stones.push_back(PetManager::getPetStoneType(monster));
    }
    return stones;
}
