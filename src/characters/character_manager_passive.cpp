/*
 * Supplies the numbers, names, icons and texts of the passive skills. getPassiveSkillValue is the
 * centre: a passive type and a value index from 1 to 3 give one number, fixed for some types and
 * drawn from the record's weapon, job index, learned skill or unit for others. The full
 * description form calls it for all three indexes and writes the results into a localized
 * template. Text keys use the enum value plus one, while the icon list is indexed by the enum
 * value itself.
 */
#include <string>
#include <string_view>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "items/weapon_manager.h"
#include "skills/skill_manager.h"

namespace {

// The OrdMastery1 skill's value 1 for the record, 0 while it is not learned.
double ordMasteryValue(const DataManager::CharacterData* record) {
    return SkillManager::getSkillValue(record, SkillManager::SkillType::OrdMastery1, 1, true);
}

// The reinforcement level of the record's equipped weapon, 0 without one.
int weaponReinforcement(const DataManager::CharacterData* record) {
    // The short description form passes no record, and DeathSword then shows its base value of 15.
    if (record == nullptr) return 0;
    const auto weapon = WeaponManager::getWeaponData(*record, record->equippedWeaponDataIndex);
    return weapon != nullptr ? weapon->reinforcementLevel : 0;
}

constexpr std::string_view kValueColor = "#FAD725";

}  // namespace

double CharacterManager::getPassiveSkillValue(const DataManager::CharacterData* targetCharacterData,
                                              PassiveSkillType passiveType, int valueIndex, bool isCalculatedDescription) {
    if (valueIndex == 1) {
        switch (passiveType) {
            // The weapon counts whether or not isCalculatedDescription is set: a reinforcement
            // level of 7 gives 22.
            case PassiveSkillType::DeathSword: return 15.0 + weaponReinforcement(targetCharacterData);
            case PassiveSkillType::AnIronWill: return 30.0;
            case PassiveSkillType::Targeting: return 40.0;
            case PassiveSkillType::Amplification: return 35.0;
            case PassiveSkillType::OrdEnergy: return 5.0;
            case PassiveSkillType::OrdOfExplosion: {
                // A learned mastery replaces the base of 30 and is not added to it. Without the
                // flag, or with the skill not learned, the base stays.
                const double mastery = isCalculatedDescription ? ordMasteryValue(targetCharacterData) : 0.0;
                return mastery > 0.0 ? mastery : 30.0;
            }
            default: return 0.0;
        }
    }
    if (valueIndex == 2) {
        switch (passiveType) {
            case PassiveSkillType::DeathSword:
            case PassiveSkillType::AnIronWill: return 200.0;
            case PassiveSkillType::OrdEnergy:
                // The calculated value follows the job index, so index 2 gives 3. Without a record
                // or the flag it is 2.
                return isCalculatedDescription && targetCharacterData != nullptr ? targetCharacterData->jobIndex + 1.0 : 2.0;
            case PassiveSkillType::OrdOfExplosion: {
                const double mastery = isCalculatedDescription ? ordMasteryValue(targetCharacterData) : 0.0;
                // This is the part of the mastery above the base that value 1 falls back to, so
                // the two 30s must change together. A mastery of 45 gives 45 as value 1 and 15
                // here.
                return mastery > 0.0 ? mastery - 30.0 : 0.0;
            }
            default: return 0.0;
        }
    }
    if (valueIndex == 3 && passiveType == PassiveSkillType::OrdOfExplosion) {
        // The cost is worked out from a unit in play, so a record whose unit is not found gets the
        // plain 0.6.
        const CharacterObject* unit = targetCharacterData != nullptr ? getCharacterObjectByData(*targetCharacterData) : nullptr;
        return unit != nullptr ? getWizardBasicAttackManaCost(unit) : 0.6;
    }
    // A value that a type does not use is 0, which lets the description loop ask for all three
    // without knowing the type.
    return 0.0;
}

std::vector<CharacterManager::PassiveSkillType> CharacterManager::getCharacterTotalPassiveSkillType(CharacterType characterType) {
    switch (characterType) {
        case CharacterType::Warrior: return {PassiveSkillType::DeathSword, PassiveSkillType::AnIronWill};
        case CharacterType::Archer: return {PassiveSkillType::Targeting, PassiveSkillType::Amplification};
        case CharacterType::Wizard: return {PassiveSkillType::OrdOfExplosion, PassiveSkillType::OrdEnergy};
        default: return {};
    }
}

std::shared_ptr<const engine::Sprite> CharacterManager::getPassiveIconSprite(PassiveSkillType passiveType) {
    const auto index = static_cast<std::size_t>(passiveType);
    // The size test also covers a list shorter than the enum: the missing icon comes back as null
    // instead of a read past the end.
    return passiveType != PassiveSkillType::None && index < totalPassiveSpriteList.size() ? totalPassiveSpriteList[index] : nullptr;
}

std::string CharacterManager::getPassiveSkillName(PassiveSkillType passiveType) {
    return I18NManager::Get("CHARACTER_PASSIVE_SKILL_NAME_" + std::to_string(static_cast<int>(passiveType) + 1));
}

std::string CharacterManager::getPassiveSkillDescription(PassiveSkillType passiveType, bool withColorTag) {
    return getPassiveSkillDescription(passiveType, nullptr, withColorTag, false);
}

std::string CharacterManager::getPassiveSkillDescription(PassiveSkillType passiveType, const DataManager::CharacterData* characterData,
                                                         bool withColorTag, bool isCalculatedDescription) {
    std::string text = I18NManager::Get("CHARACTER_PASSIVE_SKILL_DESCRIPTION_" + std::to_string(static_cast<int>(passiveType) + 1));
    // Colour goes on while the placeholders are still there to search for; once the numbers are
    // in, nothing marks where a value stands. The forms with a percent sign take the sign into the
    // coloured part.
    if (withColorTag)
        for (const std::string_view placeholder : {"{value1}%", "{value2}%", "{value1}", "{value2}", "{value3}"})
            Util::replaceAll(text, placeholder, Util::plantColorTag(placeholder, kValueColor));
    // At most two decimals are shown and trailing zeros go: 30.0 reads 30 and 0.6 stays 0.6.
    // Placeholders that a template lacks are simply not found.
    for (int index = 1; index <= 3; ++index)
        Util::replaceAll(text, "{value" + std::to_string(index) + "}",
                   Util::Format("{0:0.##}", getPassiveSkillValue(characterData, passiveType, index, isCalculatedDescription)));
    return text;
}
