#include "characters/character_manager.h"

#include "data/data_manager.h"
#include "engine/core/static_reset.h"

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
