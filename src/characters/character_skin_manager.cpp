/*
 * Keeps the skin entries of a character record and turns them into looks, stats and field effects.
 * The fixed numbers and grades come from two tables indexed by enum value, while ownership lives
 * in the record's list, one entry per pair of skin and job. Two flags on an entry separate a fully
 * worn skin from one that is only shown. Both equip paths change the flags first and then go
 * through refreshWorn, which updates the unit, the HUD and, where the snow knight is involved, the
 * snow and the monsters. Sending a skin is built from the equip, remove and obtain steps, with a
 * single save at the end.
 */
#include "characters/character_skin_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using Grade = CharacterSkinManager::Grade;
using Stat = StatManager::StatType;

// The map is keyed by the record's address, so it is emptied on a static reset; a later record at
// a reused address would otherwise inherit old cooldown times.
const bool resetTimes = engine::StaticReset::add([] { CharacterSkinManager::m_lastCastedCharacterSkinSkillTimeData.clear(); });

std::string lower(std::string_view name) {
    std::string out(name);
    // The cast to unsigned char is required: std::tolower is undefined for a negative char value.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Guards the lookups in kSkins. Negative values and Length itself are refused, so the cast value
// can be used as an index.
bool isKind(Skin skinType) {
    const int kind = static_cast<int>(skinType);
    return kind >= 0 && kind < static_cast<int>(Skin::Length);
}

// Value 1, value 2 and the grade of each skin, by kind.
struct SkinRow {
    // What the two numbers mean depends on the skin. For Paparazzi they are stun seconds and
    // cooldown seconds, for Zeus a chance in percent and a share of the damage in percent.
    double value1;
    double value2;
    Grade grade;
};
// Rows are found by the enum's number, and isKind checks against Length rather than the size of
// this array. A new kind therefore needs its row at the matching position, or lookups shift or run
// past the end.
constexpr SkinRow kSkins[] = {
    {0, 0, Grade::None},     {50, 50, Grade::C},   {10, 10, Grade::C},   {15, 15, Grade::C},  {50, 50, Grade::C},
    {7, 7, Grade::C},        {3, 10, Grade::B},    {2, 50, Grade::B},    {100, 100, Grade::B}, {0.05, 0.05, Grade::B},
    {35, 2, Grade::A},       {500, 5, Grade::A},   {30, 10, Grade::S},   {90, 90, Grade::S},  {100, 200, Grade::R},
};

// The grade bonus by grade, C first: main stats and BaseHp in percent, attack speed, criticals.
struct GradeRow {
    double damage;
    double hp;
    double attackSpeed;
    double criticalChance;
    double criticalDamage;
};
// Indexed by the grade's number, with the same need for matching order. Grade C takes the first
// row: 10 for both damage stats, 5 for BaseHp, 5 attack speed and no criticals.
constexpr GradeRow kGrades[] = {
    {10, 5, 5, 0, 0}, {20, 10, 10, 0, 0}, {45, 15, 20, 5, 20}, {140, 20, 50, 15, 60}, {250, 25, 110, 25, 100}, {550, 40, 220, 50, 200},
};

}  // namespace

double CharacterSkinManager::getCharacterSkinValue(CharacterSkinType skinType, int valueIndex) {
    if (!isKind(skinType)) return 0.0;
    const SkinRow& row = kSkins[static_cast<int>(skinType)];
    return valueIndex == 1 ? row.value1 : row.value2;
}

CharacterSkinManager::Grade CharacterSkinManager::getCharacterSkinGrade(CharacterSkinType skinType) {
    return isKind(skinType) ? kSkins[static_cast<int>(skinType)].grade : Grade::None;
}

UnitStatData CharacterSkinManager::getCharacterSkinGradeStat(CharacterSkinType skinType) {
    UnitStatData stat;
    const int grade = static_cast<int>(getCharacterSkinGrade(skinType));
    // Keeps a skin without a grade from indexing kGrades; the caller gets the untouched stat
    // object.
    if (grade < 0 || grade >= static_cast<int>(Grade::Length)) return stat;
    const GradeRow& row = kGrades[grade];
    // Both damage kinds get the same number, so the bonus does not depend on whether the job deals
    // physical or magical damage.
    stat.setValue(Stat::PhysicalDamage, row.damage);
    stat.setValue(Stat::MagicalDamage, row.damage);
    stat.setValue(Stat::BaseHp, row.hp);
    stat.setValue(Stat::ExtraAttackSpeed, row.attackSpeed);
    stat.setValue(Stat::CriticalChance, row.criticalChance);
    stat.setValue(Stat::CriticalDamage, row.criticalDamage);
    return stat;
}

UnitStatData CharacterSkinManager::getCharacterSkinStat(const DataManager::CharacterData& targetCharacterData, CharacterType characterType,
                                                        CharacterSkinType skinType) {
    UnitStatData stat;
    // Only ownership is tested here, not whether the skin is worn, so the caller decides whether
    // the stat applies.
    const auto skin = getCharacterSkinData(targetCharacterData, skinType, characterType);
    if (!skin) return stat;
    switch (skinType) {
        case Skin::Fat: stat.setValue(Stat::PotionValueIncreases, 20.0); break;
        case Skin::Chairman: stat.setValue(Stat::GoldGain, 15.0); break;
        // The entry's value is the kill count raised by killEvent, worth 0.1 HP a kill: 5000 kills
        // give 500, and from 20000 kills on the result stays at getDinoMaxHP, 2000.
        case Skin::Dino: stat.setValue(Stat::BaseHp, std::min(skin->value * 0.1, getDinoMaxHP())); break;
        default: break;
    }
    return stat;
}

std::string CharacterSkinManager::getCharacterSkinNameForSpine(CharacterType characterType, CharacterSkinType skinType) {
    // The normal skin has a look for each job, such as "warrior01"; other skins share one name
    // across jobs, such as "snowknight".
    if (skinType == CharacterSkinType::Normal) return lower(record::enumName(characterType)) + "01";
    return lower(record::enumName(skinType));
}

std::shared_ptr<DataManager::CharacterSkinData> CharacterSkinManager::getCharacterSkinData(
    const DataManager::CharacterData& targetCharacterData, CharacterSkinType skinType, CharacterType targetCharacterType) {
    if (!targetCharacterData.characterSkinDataList) return nullptr;
    // Skin and job must both match, so the same skin for two jobs is two entries. The result
    // shares the entry with the record, and changes made through it change the record even though
    // it comes in as const.
    for (const auto& skin : *targetCharacterData.characterSkinDataList)
        if (skin && skin->skinType == skinType && skin->characterType == targetCharacterType) return skin;
    return nullptr;
}

void CharacterSkinManager::saveRecord(const DataManager::CharacterData& record) {
    if (record.isMine)
        DataManager::saveData(true);
    else
        AIManager::saveAIPlayerData(record.characterName);
}

void CharacterSkinManager::obtainCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType,
                                               CharacterType targetCharacterType, int count, bool withSave) {
    auto skin = getCharacterSkinData(record, skinType, targetCharacterType);
    if (!skin) {
        if (!record.characterSkinDataList)
            record.characterSkinDataList = DataManager::CharacterData::newList<DataManager::CharacterSkinData>();
        // The new entry joins the list before its count is set below; both hold the same object,
        // so the count reaches the record.
        skin = std::make_shared<DataManager::CharacterSkinData>();
        skin->skinType = skinType;
        skin->characterType = targetCharacterType;
        record.characterSkinDataList->push_back(skin);
    }
    // Saturating: no count from a save or a caller takes the copies past their bound.
    skin->count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{skin->count} + count, 0, DataManager::CharacterSkinData::maxCount));
    if (withSave) saveRecord(record);
}

void CharacterSkinManager::removeCharacterSkin(DataManager::CharacterData& record, CharacterType targetCharacterType,
                                               CharacterSkinType skinType, int count, bool withSave) {
    const auto skin = getCharacterSkinData(record, skinType, targetCharacterType);
    if (!skin || skin->count < count) return;
    skin->count = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{skin->count} - count, 0, DataManager::CharacterSkinData::maxCount));
    // Erases by pointer identity, so only this entry goes. The local pointer keeps the object
    // alive until the function returns.
    if (skin->count <= 0) std::erase(*record.characterSkinDataList, skin);
    if (withSave) saveRecord(record);
}

void CharacterSkinManager::unEquipCharactersSkin(DataManager::CharacterData& record) {
    if (!record.characterSkinDataList) return;
    for (const auto& skin : *record.characterSkinDataList) {
        if (!skin) continue;
        skin->isEquipped = false;
        skin->isEquippedJustSkin = false;
    }
}

void CharacterSkinManager::equipCharacterSkin(DataManager::CharacterData& record, CharacterSkinType skinType) {
    // Has to be read before the flags are cleared, or taking off the snow knight would go
    // unnoticed and the snow would not be checked again.
    const bool wasSnowKnight = isWearingSnowKnight(record);
    unEquipCharactersSkin(record);
    // When the record has no such entry, both flags stay cleared everywhere and nothing is worn.
    // sendSkin passes Normal to get back to the plain look.
    if (const auto target = getCharacterSkinData(record, skinType, record.characterType)) {
        target->isEquipped = true;
        target->isEquippedJustSkin = true;
    }
    refreshWorn(record, skinType, wasSnowKnight);
}

void CharacterSkinManager::equipJustSkin(DataManager::CharacterData& record, CharacterSkinType skinType) {
    const bool wasSnowKnight = isWearingSnowKnight(record);
    // Clears only the shown flag and leaves isEquipped alone, so the skin that gives the stats
    // stays worn under another look.
    if (record.characterSkinDataList)
        for (const auto& skin : *record.characterSkinDataList)
            if (skin) skin->isEquippedJustSkin = false;
    if (const auto target = getCharacterSkinData(record, skinType, record.characterType)) target->isEquippedJustSkin = true;
    refreshWorn(record, skinType, wasSnowKnight);
}

void CharacterSkinManager::refreshWorn(DataManager::CharacterData& record, CharacterSkinType skinType, bool wasSnowKnight) {
    // An unowned kind still changes the look on the field, without its stats.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) {
        character->refreshStat();
        character->changeCharacterSkin(skinType);
        if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshCharacterInformation();
    }
    // The walk over all characters and monsters is made only when the snow knight was put on or
    // taken off, since no other change can alter the snow.
    if (skinType == CharacterSkinType::SnowKnight || wasSnowKnight) refreshAllSnowNightSkin();
}

bool CharacterSkinManager::isWearingSnowKnight(const DataManager::CharacterData& record) {
    return record.currentEquippedSkin() == CharacterSkinType::SnowKnight || record.currentEquippedJustSkin() == CharacterSkinType::SnowKnight;
}

bool CharacterSkinManager::isExistSnowKnightSkin() {
    CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return false;
    for (const auto& [record, unit] : characters->totalPlayingCharacterList) {
        // An entry counts only with both a record and a live unit, so a character that has left
        // the field does not keep the snow falling.
        if (record && unit.get() != nullptr && isWearingSnowKnight(*record)) return true;
    }
    return false;
}

void CharacterSkinManager::refreshAllSnowNightSkin() {
    const bool snowing = isExistSnowKnightSkin();
    if (CharacterSkinManager* self = instance())
        if (engine::GameObject* snow = self->snowObject.get()) snow->setActive(snowing);
    // A copy: a slow that ends may not change the list, but the walk stays safe if it does.
    const std::vector<engine::Ref<MonsterObject>> monsters = MonsterManager::totalCurrentFieldMonsterList;
    for (const engine::Ref<MonsterObject>& monster : monsters)
        if (MonsterObject* m = monster.get()) m->refreshSnowKnightSkin();
}

void CharacterSkinManager::sendSkin(DataManager::CharacterData& from, DataManager::CharacterData& to, const DataManager::CharacterSkinData& skin,
                                    int count) {
    if (!from.isMine || !to.isMine) return;
    const CharacterSkinType skinType = skin.skinType;
    const CharacterType job = skin.characterType;
    const auto held = getCharacterSkinData(from, skinType, job);
    // Sending more copies than are held moves nothing and shows no success dialog.
    if (held && held->count >= count) {
        // The last copy of a worn or shown skin goes: the sender wears or shows the plain look again,
        // on the field too (before the entry goes, so a snow knight's snow is checked again).
        if (held->count <= count) {
            if (held->isEquipped)
                equipCharacterSkin(from, CharacterSkinType::Normal);
            else if (held->isEquippedJustSkin)
                equipJustSkin(from, CharacterSkinType::Normal);
        }
        // Neither step saves on its own, so no save falls between taking and giving; the forced
        // save below covers both records.
        removeCharacterSkin(from, job, skinType, count, false);
        obtainCharacterSkin(to, skinType, job, count, false);
        UIWindowDialog::openSimpleDialog("SKIN_SEND_SUCCESS", true);
    }
    DataManager::saveData(true);
}
