#include "characters/character_manager.h"

#include <algorithm>

#include "data/data_manager.h"
#include "engine/core/static_reset.h"
#include "engine/util/random.h"
#include "engine/scene/scene.h"

bool CharacterManager::isMovingToPrevMap = false;
bool CharacterManager::isMovingToNextMap = false;
FieldManager::FieldType CharacterManager::targetMovingField = FieldManager::FieldType::None;
FieldManager::FieldType CharacterManager::dieBeforeField = FieldManager::FieldType::None;
double CharacterManager::decreasedExpPercent = 0.0;

namespace {

const bool characterReset = engine::StaticReset::add([] {
    CharacterManager::isMovingToPrevMap = false;
    CharacterManager::isMovingToNextMap = false;
    CharacterManager::targetMovingField = FieldManager::FieldType::None;
    CharacterManager::dieBeforeField = FieldManager::FieldType::None;
    CharacterManager::decreasedExpPercent = 0.0;
});

}  // namespace

std::shared_ptr<const DataManager::CharacterData> CharacterManager::currentCharacterGameData() {
    (void)characterReset;
    static const auto blank = std::make_shared<const DataManager::CharacterData>();
    const auto& data = DataManager::currentGameData;
    if (data != nullptr) {
        if (const auto& list = data->characterDataList) {
            const auto it = list->find(data->currentPlayingCharacterIndex);
            if (it != list->end() && it->second != nullptr) return it->second;
        }
    }
    return blank;
}

CharacterObject* CharacterManager::getCharacterObjectByData(const DataManager::CharacterData& characterData) {
    engine::Scene* scene = engine::Scene::current();
    if (scene == nullptr) return nullptr;
    for (CharacterObject* character : scene->findAll<CharacterObject>(false))
        if (character->currentCharacterData.get() == &characterData) return character;
    return nullptr;
}

double CharacterManager::getPassiveSkillValue(const DataManager::CharacterData* targetCharacterData,
                                              PassiveSkillType passiveType, int valueIndex, bool isCalculatedDescription) {
    if (valueIndex == 1) {
        switch (passiveType) {
            case PassiveSkillType::DeathSword: return 15.0;
            case PassiveSkillType::AnIronWill: return 30.0;
            case PassiveSkillType::Targeting: return 40.0;
            case PassiveSkillType::Amplification: return 35.0;
            case PassiveSkillType::OrdEnergy: return 5.0;
            case PassiveSkillType::OrdOfExplosion: return 30.0;
            default: return 0.0;
        }
    }
    if (valueIndex == 2) {
        switch (passiveType) {
            case PassiveSkillType::DeathSword:
            case PassiveSkillType::AnIronWill: return 200.0;
            case PassiveSkillType::OrdEnergy:
                return isCalculatedDescription && targetCharacterData != nullptr ? targetCharacterData->jobIndex + 1.0 : 2.0;
            default: return 0.0;
        }
    }
    return 0.0;
}

bool CharacterManager::isAutoPlaying() {
    const CharacterManager* manager = instance();
    const CharacterObject* character = manager != nullptr ? manager->currentCharacterObject() : nullptr;
    return character != nullptr && (character->isAutoHuntPlaying || character->isPathFindPlaying);
}

bool CharacterManager::isPlayingAuto(const DataManager::CharacterData& characterData) {
    const CharacterObject* character = getCharacterObjectByData(characterData);
    return character != nullptr && (character->isAutoHuntPlaying || character->isPathFindPlaying);
}

int CharacterManager::getAutoLevel(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentCharacterData == nullptr) return 1;
    return targetCharacter->currentCharacterData->autoLevel;
}

int CharacterManager::getOrdEnergyMaxCount(const DataManager::CharacterData& data) {
    return static_cast<int>(getPassiveSkillValue(&data, PassiveSkillType::OrdEnergy, 2, true));
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter) {
    if (targetCharacter != nullptr) targetCharacter->isAutoHuntPlaying = true;
}

void CharacterManager::stopAutoHunt(CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr) return;
    targetCharacter->isAutoHuntPlaying = false;
    stopPathFind(targetCharacter);
}

void CharacterManager::stopPathFind(CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || !targetCharacter->isPathFindPlaying) return;
    targetCharacter->receiveOrder(InputType::NoMoveInput, false);
    targetCharacter->isPathFindPlaying = false;
}

void CharacterManager::orderToCharacter(InputType inputType, bool isManualInput) {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    if (isManualInput && inputType == InputType::NoMoveInput && (character->isAutoHuntPlaying || character->isPathFindPlaying))
        return;
    character->receiveOrder(inputType, isManualInput);
}

double CharacterManager::getBasicAttackDamage(const UnitManager::StatData& statData) {
    using Stat = StatManager::StatType;
    return statData.getValue(Stat::PhysicalDamage) * static_cast<double>(engine::Random::range(0.9f, 1.1f)) * 2.0 *
           statData.getValue(Stat::BaseAttackSpeed);
}

double CharacterManager::getBasicAttackDamage(const CharacterObject* targetCharacter) {
    if (targetCharacter == nullptr || targetCharacter->currentStat == nullptr) return 0.0;
    return getBasicAttackDamage(*targetCharacter->currentStat);
}

double CharacterManager::getWizardBasicAttackManaCost(const CharacterObject* caster) {
    constexpr double kBaseCost = 0.6;
    constexpr double kMostDecrease = 80.0;
    if (caster == nullptr || caster->currentStat == nullptr) return kBaseCost;
    const double decrease = std::min(caster->currentStat->getValue(StatManager::StatType::SkillManaConsumptionDecrease), kMostDecrease);
    return kBaseCost / (1.0 + decrease / 100.0);
}
