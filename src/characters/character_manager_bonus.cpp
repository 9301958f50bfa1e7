/*
 * Works out the stat bonus a character gets from the account's other characters. Each of those
 * counts by its full tens of levels, weighted by a step for its class, and each class raises a
 * different stat. Nothing is cached, so a level change shows at the next call.
 */
#include "characters/character_manager.h"
#include "data/save_records.h"

namespace {

// The class's bonus step per ten levels of one of its characters.
double bonusStep(CharacterManager::CharacterType characterType) {
    switch (characterType) {
        case CharacterManager::CharacterType::Warrior: return 0.25;
        case CharacterManager::CharacterType::Archer: return 1.0;
        case CharacterManager::CharacterType::Wizard: return 0.5;
        default: return 0.0;
    }
}

// Calls visit with every own character of the account other than selectedCharacter.
template <class Visit>
void forOtherCharacters(const DataManager::CharacterData& selectedCharacter, Visit visit) {
    // The selected character is left out by address, so callers must pass the account's own
    // object; a copy would count itself. Without loaded data nothing is visited and the sums stay
    // 0.
    const auto& data = DataManager::currentGameData;
    if (data == nullptr || data->characterDataList == nullptr) return;
    for (const auto& [index, character] : *data->characterDataList)
        if (character != nullptr && character.get() != &selectedCharacter) visit(*character);
}

}  // namespace

StatManagerTypes::StatType CharacterManager::getCharacterBonustStatType(CharacterType characterType) {
    using Stat = StatManagerTypes::StatType;
    switch (characterType) {
        case CharacterType::Warrior: return Stat::CriticalChance;
        case CharacterType::Archer: return Stat::ExtraAttackSpeed;
        case CharacterType::Wizard: return Stat::ExtraSkillDamage;
        default: return Stat::None;
    }
}

// With other Archers at levels 37 and 25 the result is 1.0 * 3 + 1.0 * 2 = 5; a single Warrior at
// 37 gives 0.25 * 3 = 0.75.
double CharacterManager::getCharacterBonusStatValue(CharacterType characterType, const DataManager::CharacterData& selectedCharacter) {
    double value = 0.0;
    forOtherCharacters(selectedCharacter, [&](const DataManager::CharacterData& character) {
        if (character.characterType == characterType) value += bonusStep(characterType) * getCharacterBonusMainStatValue(character);
    });
    return value;
}

// The three classes map to three different stats, so no setValue overwrites another.
UnitStatData CharacterManager::getTotalCharacterBonusStatData(const DataManager::CharacterData& selectedCharacter) {
    UnitStatData stat;
    for (const CharacterType type : {CharacterType::Warrior, CharacterType::Archer, CharacterType::Wizard})
        stat.setValue(getCharacterBonustStatType(type), getCharacterBonusStatValue(type, selectedCharacter));
    return stat;
}

double CharacterManager::getCharacterBonusMainStatValue(const DataManager::CharacterData& characterData) {
    // The division drops the remainder before the cast: level 39 gives 3.0, level 9 gives 0.
    return static_cast<double>(characterData.characterLevel / 10);
}

// Adds the tens of all classes without the class step: a Warrior at 37 and a Wizard at 25 give 3 +
// 2 = 5.
double CharacterManager::getTotalCharacterBonusMainStatValue(const DataManager::CharacterData& selectedCharacter) {
    double value = 0.0;
    forOtherCharacters(selectedCharacter,
                       [&value](const DataManager::CharacterData& character) { value += getCharacterBonusMainStatValue(character); });
    return value;
}
