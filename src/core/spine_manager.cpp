/*
 * Answers which skeleton belongs to a character, monster or NPC type. onCreate turns the monster
 * and NPC lists into maps, while characters are searched in their list at each call. The static
 * getters go through instance() and return null without an instance or a matching entry.
 * loadSkeletonDataLists changes the lists alone, so it has to run before onCreate for the maps to
 * hold its entries.
 */
#include "core/spine_manager.h"

#include <string>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/record/enum_names.h"
#include "modes/npc_manager.h"
#include "monsters/monster_manager.h"

namespace {

// Appends an entry for every named value of E (None and Length left out) that has a skeleton.
template <class E, class Entry>
void loadAll(std::vector<Entry>& list, const char* group, E Entry::*typeField) {
    // Entries set earlier are dropped, not merged.
    list.clear();
    const auto& names = record::EnumInfo<E>::names;
    const auto& values = record::EnumInfo<E>::values;
    // Names and values run in parallel: index i gives the text for the path and the value for the
    // entry.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "None" || names[i] == "Length") continue;
        auto data = engine::SkeletonData::load(std::string(group) + "/" + std::string(names[i]));
        if (!data) continue;
        Entry entry;
        // The member pointer lets one template fill characterType, monsterType or npcType.
        entry.*typeField = values[i];
        entry.skeletonData = std::move(data);
        list.push_back(std::move(entry));
    }
}

template <class Map, class List, class Field>
void buildMap(Map& map, const List& list, Field typeField, const char* kind) {
    map.clear();
    for (const auto& entry : list) {
        // A second entry for one type is a scene error; the first one stays.
        if (!map.emplace(entry.*typeField, entry.skeletonData).second) {
            DebugManager::LogError(std::string("Duplicate ") + kind + " skeleton data entry");
        }
    }
}

}  // namespace

void SpineManager::onCreate() {
    buildMap(m_monsterSpineSkeletonDataDictionary, monsterSpineSkeletonDataList, &MonsterSpineSkeletonData::monsterType,
             "monster");
    buildMap(m_npcSpineSkeletonDataDictionary, npcSpineSkeletonDataList, &NPCSpineSkeletonData::npcType, "NPC");
}

SpineManager::SkeletonDataAsset SpineManager::getCharacterSkeletonData(CharacterManager::CharacterType type) {
    SpineManager* self = instance();
    if (self == nullptr) return nullptr;
    SkeletonDataAsset found;
    for (const auto& entry : self->characterSpineSkeletonDataList) {
        // No break here, so the last match wins. For entries A and then B of one type this returns
        // B, while the maps of the other two kinds keep A.
        if (entry.characterType == type) found = entry.skeletonData;
    }
    return found;
}

SpineManager::SkeletonDataAsset SpineManager::getMonsterSkeletonData(MonsterManager::MonsterType type) {
    SpineManager* self = instance();
    if (self == nullptr) return nullptr;
    auto it = self->m_monsterSpineSkeletonDataDictionary.find(type);
    return it == self->m_monsterSpineSkeletonDataDictionary.end() ? nullptr : it->second;
}

SpineManager::SkeletonDataAsset SpineManager::getNPCSkeletonData(NPCManager::NPCType type) {
    SpineManager* self = instance();
    if (self == nullptr) return nullptr;
    auto it = self->m_npcSpineSkeletonDataDictionary.find(type);
    return it == self->m_npcSpineSkeletonDataDictionary.end() ? nullptr : it->second;
}

void SpineManager::loadSkeletonDataLists() {
    loadAll(characterSpineSkeletonDataList, "characters", &CharacterSpineSkeletonData::characterType);
    loadAll(monsterSpineSkeletonDataList, "monsters", &MonsterSpineSkeletonData::monsterType);
    loadAll(npcSpineSkeletonDataList, "npcs", &NPCSpineSkeletonData::npcType);
}
