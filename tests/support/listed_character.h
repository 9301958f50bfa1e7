#pragma once

#include "characters/character_manager.h"
#include "engine/scene/scene.h"
#include "units/character_object.h"

namespace test {

// Lists a character placed by hand on the field under its record, as spawnCharacter does, so that
// CharacterManager::getCharacterObjectByData finds it; a scene without a character manager gets one.
inline void listOnField(engine::Scene& scene, CharacterObject& character) {
    CharacterManager* characters = scene.findFirst<CharacterManager>();
    if (characters == nullptr) characters = &scene.createObject("CharacterManager").addComponent<CharacterManager>();
    characters->totalPlayingCharacterList[character.currentCharacterData] = &character;
}

}  // namespace test
