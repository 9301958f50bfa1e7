/*
 * Builds a character's complete stat block from its save record, starting from the base row of its
 * type. One running total passes through the helpers, which either add points or multiply what has
 * been gathered so far, so moving a step changes the result. The overloads at the end lead to the
 * one full calculation and differ in which equipped item they leave out or replace. Nothing is
 * cached here: each call starts afresh and also reads shared state such as the running fever and
 * the unit on the field.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/fever_manager.h"
#include "modes/medal_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/pet_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"

namespace {

using Stat = StatManager::StatType;
using Slot = InventoryManager::InventorySlotType;
using ArmorSlot = ArmorManager::ArmorSlotType;
using AccessorySlot = AccessoryManager::AccessorySlotType;
using BuffType = BuffManager::BuffType;
using Piece = std::shared_ptr<DataManager::EquipmentInventoryData>;

// A factor of 1.1 turns 200 into 220. A stat that is still 0 stays 0, so flat amounts must be
// added before the percentages meant to raise them.
void scale(UnitStatData& stat, Stat type, double factor) { stat.setValue(type, stat.getValue(type) * factor); }
void add(UnitStatData& stat, Stat type, double value) { stat.setValue(type, stat.getValue(type) + value); }

// The slot's candidate (or nothing) when the slot is the one left out, else its equipped item.
template <class Item>
std::shared_ptr<Item> slotItem(bool isExcepted, const std::shared_ptr<Item>& candidate, const std::shared_ptr<Item>& equipped) {
    // A null candidate leaves the slot empty, which is how the stats without an item are obtained.
    // A candidate that is set stands in for the equipped item without touching the record.
    return isExcepted ? candidate : equipped;
}

// Adds the piece's stats without amplification and its awakening to part, and lists it as used.
template <class Item, class Stats>
void addPiece(const std::shared_ptr<Item>& piece, Stats calculatedStat, UnitStatData& part, std::vector<Piece>& used) {
    // Null stands for an empty slot and adds nothing.
    if (piece == nullptr) return;
    // The false argument leaves amplification out because addEquipment adds it separately from the
    // used list. Passing true would count it twice.
    part = part + calculatedStat(*piece, false);
    if (piece->awakenData != nullptr) add(part, piece->awakenData->statType, InventoryManager::getAwakenValue(*piece));
    used.push_back(piece);
}

// These buffs count in two places: mainStatPercent takes a percentage from them and addBuffs takes
// flat stats.
constexpr BuffType kSpecialBuffs[] = {BuffType::LegendSlayer, BuffType::RaidChalanger, BuffType::KnightKing};

// The stats that the main percentage multiplies. Others, such as critical chance or attack speed,
// are not touched by it.
constexpr Stat kMainStats[] = {Stat::PhysicalDamage, Stat::MagicalDamage, Stat::PhysicalArmor, Stat::MagicalArmor, Stat::BaseHp, Stat::Mana};

// Steps 3 and 4: the equipment with its awakenings, then the amplification of the pieces used.
void addEquipment(const DataManager::CharacterData& record, const CharacterManager::ExceptData& except, UnitStatData& stat) {
    UnitStatData weaponPart;
    UnitStatData armorPart;
    UnitStatData accessoryPart;
    // Collects the pieces that really counted, across weapon, armour and accessories, so that
    // amplification follows a replacement item and not the one it replaces.
    std::vector<Piece> used;

    addPiece(slotItem(except.exceptType == Slot::Weapon, except.additionalWeaponData,
                      WeaponManager::getWeaponData(record, record.equippedWeaponDataIndex)),
             [](const auto& piece, bool amplified) { return WeaponManager::getWeaponCalculatedStat(piece, amplified); }, weaponPart, used);
    const std::pair<ArmorSlot, std::int64_t> armorSlots[] = {{ArmorSlot::Helmet, record.equippedHelmetDataIndex},
                                                             {ArmorSlot::Armor, record.equippedArmorDataIndex},
                                                             {ArmorSlot::Cape, record.equippedCapeDataIndex},
                                                             {ArmorSlot::Boots, record.equippedBootsDataIndex}};
    // The one armour candidate applies to the slot that equals exceptArmorType; the other slots
    // keep their equipped pieces.
    for (const auto& [slot, index] : armorSlots)
        addPiece(slotItem(except.exceptArmorType == slot, except.additionalArmorData, ArmorManager::getArmorData(record, index)),
                 [](const auto& piece, bool amplified) { return ArmorManager::getArmorCalculatedStat(piece, amplified); }, armorPart, used);
    // Earrings and rings come in pairs that share a slot type, so index 1 or 2 tells the two
    // apart. The necklace has a single place and its index is not compared.
    struct AccessorySlotIndex {
        AccessorySlot slot;
        int index;
        std::int64_t itemIndex;
    };
    const AccessorySlotIndex accessorySlots[] = {{AccessorySlot::Necklace, 0, record.equippedNecklaceDataIndex},
                                                 {AccessorySlot::Earring, 1, record.equippedEarringData1Index},
                                                 {AccessorySlot::Earring, 2, record.equippedEarringData2Index},
                                                 {AccessorySlot::Ring, 1, record.equippedRingData1Index},
                                                 {AccessorySlot::Ring, 2, record.equippedRingData2Index}};
    for (const auto& [slot, index, itemIndex] : accessorySlots) {
        // For example, leaving out Ring with index 2 replaces the second ring and keeps the first,
        // while leaving out Necklace works with whatever index is passed.
        const bool isExcepted =
            except.exceptAccessoryType == slot && (slot == AccessorySlot::Necklace || except.eceptIndex == index);
        addPiece(slotItem(isExcepted, except.additionalAccessoryData, AccessoryManager::getAccessoryData(record, itemIndex)),
                 [](const auto& piece, bool amplified) { return AccessoryManager::getAccessoryCalculatedStat(piece, amplified); }, accessoryPart, used);
    }
    stat = stat + weaponPart + armorPart + accessoryPart;

    // Amplification is gathered over the used pieces and joins the total before the main
    // percentage is applied, so main stats gained here are multiplied by it too. Pieces without an
    // amplification list and null lines are skipped.
    UnitStatData amplification;
    for (const Piece& piece : used) {
        if (piece->totalAmplificationStatList == nullptr) continue;
        for (const auto& line : *piece->totalAmplificationStatList)
            if (line != nullptr)
                add(amplification, line->statType, EquipmentAmplificationManager::getAmplificationStatValue(line->statType, line->valueGrade));
    }
    stat = stat + amplification;
}

// Step 7: the percentage on the main stats from the account-wide sources.
double mainStatPercent(const DataManager::CharacterData& record) {
    double percent = 0.0;
    // Length is the end marker of the enum, so the loop visits the values from 0 up to the one
    // before it.
    for (int type = 0; type < static_cast<int>(MonsterCollectionManager::MonsterType::Length); ++type) {
        const auto monster = static_cast<MonsterCollectionManager::MonsterType>(type);
        if (MonsterCollectionManager::isCollectionUnlockedMonster(record, monster))
            percent += MonsterCollectionManager::getCollectionIncreaseStatValue(monster);
    }
    // The bonus from the account's characters goes to own records alone; the collection above and
    // the next source count for other records as well.
    if (record.isMine) percent += CharacterManager::getTotalCharacterBonusMainStatValue(record);
    percent += StatManager::getTotalTearOfGoddessValue(record);
    if (record.isMine) {
        percent += AchievementManager::getMainStatBonus();
        // A medal of tier 2 gives 3 * 2 + 3 = 9 percent, and no equipped medal gives nothing.
        if (const auto medal = MedalManager::getEquippedMedalData()) percent += 3.0 * MedalManager::getMedalTier(medal->medalType) + 3.0;
    }
    // This is the same condition under which addBuffs grants the flat part of these buffs, so the
    // two should change together.
    if (record.isMine && !record.isOtherUser)
        for (const BuffType buffType : kSpecialBuffs)
            if (BuffManager::isSpecialBuffOn(buffType)) percent += BuffManager::getSpecialBuffMainStatBonus(buffType);
    // The sources are summed before anything is multiplied: 5 and 9 percent make 14, a factor of
    // 1.14, and not 1.05 * 1.09.
    return percent;
}

// Step 9: the passive skills' stats.
void addPassiveSkills(const DataManager::CharacterData& record, UnitStatData& stat) {
    using Skill = SkillManager::SkillType;
    for (const Skill skillType : SkillManager::getCanUseSkillList(record, true)) {
        // The list can also hold active skills, which have no place in a permanent stat total.
        if (!SkillManager::isPassiveSkill(skillType)) continue;
        const double value = SkillManager::getSkillValue(&record, skillType, 1, true);
        // The switch decides which stat a skill's value feeds. A passive skill without a case
        // changes nothing here, so a new one that should affect stats needs its own case.
        switch (skillType) {
            case Skill::ConcentratedAttack: add(stat, Stat::ExtraDamageForNormalMonster, value); break;
            case Skill::ExperiencedAdventurer: add(stat, Stat::ExtraEXP, value); break;
            case Skill::KeepingPower: add(stat, Stat::CCIgnore, value); break;
            case Skill::CriticalablePower: add(stat, Stat::CriticalChance, value); break;
            case Skill::Focus: add(stat, Stat::ExtraDamageForBoss, value); break;
            case Skill::Penetration: add(stat, Stat::ArmorPenetration, value); break;
            // The same value is added to both kinds of armour, as points and not as a percentage.
            case Skill::Shield:
                add(stat, Stat::PhysicalArmor, value);
                add(stat, Stat::MagicalArmor, value);
                break;
            case Skill::SwordMastery2: add(stat, Stat::ExtraAttackSpeed, value); break;
            case Skill::Marksman: add(stat, Stat::ExtraAttackRange, value); break;
            default: break;
        }
    }
}

// Step 10: the timed buffs and the special ranking buffs' flat stats.
void addBuffs(const DataManager::CharacterData& record, UnitStatData& stat) {
    // A missing buff record means the buff is not active, so nothing is added. The value goes into
    // the percentage that later shortens the attack interval.
    if (const auto speedy = BuffManager::getBuffData(record, BuffType::SpeedyAttack)) add(stat, Stat::ExtraAttackSpeed, speedy->buffValue);
    if (const auto ord = BuffManager::getBuffData(record, BuffType::BlassOfOrd)) {
        // A buff value of 20 multiplies both damages by 1.2. The main percentage is already in
        // them, so the two multiply each other.
        scale(stat, Stat::PhysicalDamage, 1.0 + ord->buffValue / 100.0);
        scale(stat, Stat::MagicalDamage, 1.0 + ord->buffValue / 100.0);
    }
    // The timed buffs above apply to any record, while the special buffs below need an own record
    // that is not marked as another user.
    if (!record.isMine || record.isOtherUser) return;
    UnitStatData special;
    for (const BuffType buffType : kSpecialBuffs)
        if (BuffManager::getBuffData(record, buffType) != nullptr) special = special + BuffManager::getSpecialBuffStat(buffType);
    stat = stat + special;
}

// Step 11: the auto-level perks of a unit on the field.
void addUnitAutoLevelPerks(const DataManager::CharacterData& record, UnitStatData& stat) {
    // The perks depend on the character having a unit. A record without one, such as a character
    // that is not playing, gets none.
    const CharacterObject* unit = CharacterManager::getCharacterObjectByData(record);
    if (unit == nullptr) return;
    CharacterManager::addAutoLevelPerks(record.currentAutoLevel(), CharacterManager::isPlayingAuto(record), stat);
}

// Step 14: the fever now running.
void addFever(UnitStatData& stat) {
    using Fever = FeverManager::FeverType;
    // The fever is global and not part of the record, so the caller must make sure the record is
    // the player's own before adding it.
    const Fever fever = FeverManager::currentPlayingFeverType;
    const double value = FeverManager::getFeverValue(fever);
    // Normal fever raises the extra damage percentages, which are applied later, and not the
    // damage itself. A fever type without a case adds nothing.
    switch (fever) {
        case Fever::NormalFever:
            add(stat, Stat::ExtraPhysicalDamage, value);
            add(stat, Stat::ExtraMagicalDamage, value);
            break;
        case Fever::TreasureExploerer: add(stat, Stat::GoldGain, value); break;
        case Fever::Exploerer: add(stat, Stat::ExtraEXP, value); break;
        case Fever::SuperSonic: add(stat, Stat::ExtraAttackSpeed, value); break;
        default: break;
    }
}

// Steps 17 and 18: the skin's grade bonus, then its own stats.
void addSkin(const DataManager::CharacterData& record, UnitStatData& stat) {
    const auto skin = record.currentEquippedSkin();
    const UnitStatData grade = CharacterSkinManager::getCharacterSkinGradeStat(skin);
    // The meaning of a grade value depends on the stat. For damage and health it is a percentage,
    // so 10 multiplies by 1.1; for attack speed and the critical stats it is points, so 10 adds
    // 10. Other stats in the grade row are ignored.
    for (const auto& [type, value] : grade.entries()) {
        if (value <= 0.0) continue;
        switch (type) {
            case Stat::PhysicalDamage:
            case Stat::MagicalDamage:
            case Stat::BaseHp: scale(stat, type, 1.0 + value / 100.0); break;
            case Stat::ExtraAttackSpeed:
            case Stat::CriticalChance:
            case Stat::CriticalDamage: add(stat, type, value); break;
            default: break;
        }
    }
    const UnitStatData skinStat = CharacterSkinManager::getCharacterSkinStat(record, record.characterType, skin);
    // This pass works on the total already raised by the grade, so a percentage here multiplies
    // the grade's percentage.
    for (const auto& [type, value] : skinStat.entries()) {
        if (value <= 0.0) continue;
        // Health is a flat amount. Any other stat is a percentage of the running total if that is
        // above 0; otherwise the value itself is stored, since scaling 0 would give 0. A value of
        // 5 turns 40 into 42 but turns 0 into 5.
        if (type == Stat::BaseHp) add(stat, type, value);
        else if (stat.getValue(type) > 0.0) scale(stat, type, 1.0 + value / 100.0);
        else stat.setValue(type, value);
    }
}

}  // namespace

void CharacterManager::addAutoLevelPerks(int autoLevel, bool isPlayingAuto, UnitStatData& stat) {
    // The experience perk needs both the level and auto play, and adds 5 points.
    if (autoLevel >= 18 && isPlayingAuto) add(stat, Stat::ExtraEXP, 5.0);
    // The damage perk needs just the level, whether or not auto play is on. At the maximum level
    // both perks can apply together.
    if (autoLevel >= autoMaxLevel) {
        scale(stat, Stat::PhysicalDamage, 1.1);
        scale(stat, Stat::MagicalDamage, 1.1);
    }
}

// The full calculation that the other overloads end in. The record is only read. Flat sources come
// first and their percentages after them, then the skin, the attack interval and finally the caps,
// so a new source must be placed by which of the later factors should multiply it.
UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData, const ExceptData* exceptData,
                                                         bool includeBuff) {
    const DataManager::CharacterData& record = targetCharacterData;
    // A null pointer becomes a default ExceptData, which lets the steps below read its fields
    // without a null test. The copy also means the caller's object is not needed afterwards.
    const ExceptData except = exceptData != nullptr ? *exceptData : ExceptData{};
    const auto baseRow = BalanceManager::getCharacterBaseStatData(record.characterType);
    // A type without a base row starts from an empty stat block. The untouched base is kept beside
    // the running total because the move speed cap is measured against it.
    const UnitStatData base = baseRow != nullptr ? *baseRow : UnitStatData{};
    UnitStatData stat(base);

    // Level.
    const double level = static_cast<double>(record.characterLevel - 1);
    // Growth is linear and not compound: at level 11 the factor is 1 + 0.55 * 10 = 6.5.
    for (const Stat type : {Stat::PhysicalDamage, Stat::MagicalDamage, Stat::PhysicalArmor, Stat::MagicalArmor, Stat::HpHeal})
        scale(stat, type, 1.0 + 0.55 * level);
    // Health grows more slowly than damage and armour: level 11 gives a factor of 2.3.
    scale(stat, Stat::BaseHp, 1.0 + 0.13 * level);
    // Mana and its recovery grow slowest, with a factor of 1.5 at level 11.
    for (const Stat type : {Stat::Mana, Stat::ManaHeal}) scale(stat, type, 1.0 + 0.05 * level);

    // Equipment comes after the level factors, so an item's points are not multiplied by the
    // character's level.
    addEquipment(record, except, stat);
    // Armour sets first, then accessory sets: the order of two operands is unspecified.
    const UnitStatData armorSets =
        ArmorManager::getAvailableSetEffectStat(record, except.exceptArmorType, except.additionalArmorData);
    // The set effects receive the same exceptions as the equipment step, so the set bonuses can
    // follow the item that is left out or tried on. Without them the preview would mix the new
    // item with the old sets.
    const UnitStatData accessorySets = AccessoryManager::getAvailableSetEffectStat(
        record, except.exceptAccessoryType, except.eceptIndex, except.additionalAccessoryData);
    stat = stat + (armorSets + accessorySets);

    // Soul stones.
    if (record.soulStoneData != nullptr) {
        for (const auto& [soulStone, saved] : *record.soulStoneData) {
            // The saved entry serves just to name the stone; its level comes from the manager. A
            // negative level is skipped, while level 0 still contributes.
            const std::int64_t soulStoneLevel = SoulStoneManager::getSoulStoneLevel(soulStone, record);
            if (soulStoneLevel < 0) continue;
            if (const auto row = BalanceManager::getSoulStoneStatData(soulStone))
                add(stat, row->statType, SoulStoneManager::getSoulStoneStatValue(soulStone, soulStoneLevel));
        }
    }

    // The percentage is worked out once and then multiplies everything gathered so far, meaning
    // base, level, equipment, sets and soul stones. A total of 1000 with 14 percent becomes 1140.
    // Points added after this line do not get it.
    const double mainPercent = mainStatPercent(record);
    for (const Stat type : kMainStats) scale(stat, type, 1.0 + mainPercent / 100.0);

    // The warrior's iron will.
    if (record.characterType == CharacterType::Warrior) {
        // The skill has two values: the first adds to critical chance and the second to critical
        // damage. The latter must be in before the extra critical damage percentage is applied
        // below.
        add(stat, Stat::CriticalChance, getPassiveSkillValue(&record, PassiveSkillType::AnIronWill, 1, true));
        add(stat, Stat::CriticalDamage, getPassiveSkillValue(&record, PassiveSkillType::AnIronWill, 2, true));
    }

    // Armour points from passive skills miss the main percentage, which is already applied, but
    // are still raised by the extra armour percentages further down.
    addPassiveSkills(record, stat);
    // The flag leaves out just this step. Fever, auto-level perks and the special buffs' share of
    // the main percentage count even when it is false.
    if (includeBuff) addBuffs(record, stat);
    addUnitAutoLevelPerks(record, stat);
    // Pet stats are added after the damage factors of buffs and perks, so those do not multiply
    // them.
    stat = stat + PetManager::getApplicableStat(record);
    if (record.isMine) {
        // This is the flat part of the account's character bonus; its percentage part was already
        // counted in mainStatPercent.
        stat = stat + getTotalCharacterBonusStatData(record);
        addFever(stat);
    }
    // Each Jewelry item held is worth 3 points of extra experience, so 4 of them give 12.
    add(stat, Stat::ExtraEXP, 3.0 * InventoryManager::getEtcItemCount(record, InventoryManager::InventoryEtcItemType::Jewelry));

    // The extra percentages, in this order.
    static constexpr std::pair<Stat, Stat> kExtras[] = {
        {Stat::PhysicalDamage, Stat::ExtraPhysicalDamage}, {Stat::MagicalDamage, Stat::ExtraMagicalDamage},
        {Stat::CriticalDamage, Stat::ExtraCriticalDamage}, {Stat::AttackRange, Stat::ExtraAttackRange},
        {Stat::HpHeal, Stat::ExtraHPHeal},                 {Stat::ManaHeal, Stat::ExtraManaHeal},
        {Stat::BaseHp, Stat::ExtraHP},                     {Stat::Mana, Stat::ExtraMana},
        {Stat::PhysicalArmor, Stat::ExtraPhysicalArmor},   {Stat::MagicalArmor, Stat::ExtraMagicalArmor},
        {Stat::MoveSpeed, Stat::ExtraMoveSpeed},
    };
    // The extras must be complete before this line. Points from different sources share one
    // factor: 20 and 30 make 1.5, not 1.2 * 1.3. The extra stats themselves stay in the result.
    for (const auto& [type, extra] : kExtras) scale(stat, type, 1.0 + stat.getValue(extra) / 100.0);

    // The skin comes after the extras, so its percentages multiply the finished values. It must
    // come before the attack interval, because it can still add attack speed: with a base interval
    // of 1 second and 100 extra attack speed, the result is 0.5 seconds.
    addSkin(record, stat);

    // The seconds between two basic attacks.
    stat.setValue(Stat::CurrentAttackSpeed, stat.getValue(Stat::BaseAttackSpeed) / (1.0 + stat.getValue(Stat::ExtraAttackSpeed) / 100.0));

    // The caps.
    const std::pair<Stat, double> caps[] = {
        {Stat::CriticalChance, 100.0},
        {Stat::CCIgnore, 100.0},
        {Stat::AbsoluteArmor, StatManager::maxAbsoluteArmor},
        {Stat::SkillCooltimeDecrease, StatManager::maxSkillCooltimeDecrease},
        {Stat::SkillManaConsumptionDecrease, StatManager::maxSkillManaConsumptionDecrease},
        {Stat::ArmorPenetration, StatManager::maxArmorPenetration},
        {Stat::Evade, StatManager::maxEvade},
        {Stat::LifeSteal, StatManager::maxLifeSteal},
        {Stat::SlowValue, StatManager::maxSlowValue},
        {Stat::Fear, StatManager::maxFearValue},
        {Stat::MoveSpeed, StatManager::maxMoveSpeedRatio * base.getValue(Stat::MoveSpeed)},
    };
    // Capping comes last so that no later step can push a stat above its limit. It only lowers
    // values: a critical chance of 130 becomes 100, while one of 40 stays.
    for (const auto& [type, cap] : caps) stat.setValue(type, std::min(stat.getValue(type), cap));
    return stat;
}

// The usual total, with the equipped items as they are and the buffs included.
UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData) {
    return getCharacterStat(targetCharacterData, nullptr, true);
}

// There must be a current character, because its record is dereferenced without a check.
UnitStatData CharacterManager::getCharacterStat() { return getCharacterStat(*currentCharacterGameData()); }

// With true the weapon slot counts as empty, since no replacement is passed on.
UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData, bool isExceptWeapon) {
    return getCharacterStat(targetCharacterData, isExceptWeapon, nullptr);
}

UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData, bool isExceptWeapon,
                                                         const std::shared_ptr<DataManager::WeaponInventoryData>& additionalWeaponData) {
    // When the weapon is not left out, a replacement passed along is ignored and the normal total
    // is returned.
    if (!isExceptWeapon) return getCharacterStat(targetCharacterData);
    ExceptData except;
    except.exceptType = InventoryManager::InventorySlotType::Weapon;
    // A null weapon here gives the stats without any weapon, and a set one gives the stats as if
    // it were equipped.
    except.additionalWeaponData = additionalWeaponData;
    return getCharacterStat(targetCharacterData, &except, true);
}

// Gives the total with this armour slot empty. Comparing it with the usual total shows what the
// worn piece contributes, including any set effect that depends on it.
UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                                         ArmorManagerTypes::ArmorTypeData::ArmorSlotType exceptArmorType) {
    return getCharacterStat(targetCharacterData, exceptArmorType, nullptr);
}

UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                                         ArmorManagerTypes::ArmorTypeData::ArmorSlotType exceptArmorType,
                                                         const std::shared_ptr<DataManager::ArmorInventoryData>& additionalArmorData) {
    // The exceptions live on the stack for the length of the call, which is enough because the
    // full calculation copies them first.
    ExceptData except;
    except.exceptArmorType = exceptArmorType;
    except.additionalArmorData = additionalArmorData;
    return getCharacterStat(targetCharacterData, &except, true);
}

// The index picks the first or second earring or ring, counted from 1. The chosen place is treated
// as empty.
UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                                         AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType exceptAccessoryType,
                                                         int eceptIndex) {
    return getCharacterStat(targetCharacterData, exceptAccessoryType, eceptIndex, nullptr);
}

UnitStatData CharacterManager::getCharacterStat(const DataManager::CharacterData& targetCharacterData,
                                                         AccessoryManagerTypes::AccessoryTypeData::AccessorySlotType exceptAccessoryType,
                                                         int eceptIndex,
                                                         const std::shared_ptr<DataManager::AccessoryInventoryData>& additionalAccessoryData) {
    ExceptData except;
    except.exceptAccessoryType = exceptAccessoryType;
    // An index other than 1 or 2 matches no earring or ring, so the equipped ones would stay in
    // the equipment step and the candidate's own stats would not be added there.
    except.eceptIndex = eceptIndex;
    except.additionalAccessoryData = additionalAccessoryData;
    return getCharacterStat(targetCharacterData, &except, true);
}
