#include "world/field_manager.h"

#include "characters/character_manager.h"
#include "data/save_records.h"

FieldManager::FieldType FieldManager::currentFieldType() {
    return CharacterManager::currentCharacterGameData()->currentFieldType;
}
