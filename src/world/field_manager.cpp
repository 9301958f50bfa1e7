#include "world/field_manager.h"

#include "characters/character_manager.h"
#include "data/data_manager.h"

FieldManager::FieldType FieldManager::currentFieldType() {
    return CharacterManager::currentCharacterGameData()->currentFieldType;
}
