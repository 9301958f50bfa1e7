#pragma once

#include <map>
#include <memory>
#include <vector>

#include "characters/character_manager_types.h"
#include "core/singleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "modes/npc_manager_types.h"
#include "monsters/monster_manager_types.h"

// The skeleton data of every character, monster and NPC type.
class SpineManager : public Singleton<SpineManager> {
    VELOR_CLASS(SpineManager)
public:
    using SkeletonDataAsset = std::shared_ptr<const engine::SkeletonData>;

    struct CharacterSpineSkeletonData {
        CharacterManagerTypes::CharacterType characterType = CharacterManagerTypes::CharacterType::None;
        SkeletonDataAsset skeletonData;
    };
    struct MonsterSpineSkeletonData {
        MonsterManagerTypes::MonsterType monsterType = MonsterManagerTypes::MonsterType::None;
        SkeletonDataAsset skeletonData;
    };
    struct NPCSpineSkeletonData {
        NPCManagerTypes::NPCType npcType = NPCManagerTypes::NPCType::None;
        SkeletonDataAsset skeletonData;
    };

    // Set in the scene.
    std::vector<CharacterSpineSkeletonData> characterSpineSkeletonDataList;
    std::vector<MonsterSpineSkeletonData> monsterSpineSkeletonDataList;
    std::vector<NPCSpineSkeletonData> npcSpineSkeletonDataList;

    // Builds the monster and NPC maps from their lists, in list order.
    void onCreate() override;

    // The last list entry of that type, or null.
    static SkeletonDataAsset getCharacterSkeletonData(CharacterManagerTypes::CharacterType type);
    static SkeletonDataAsset getMonsterSkeletonData(MonsterManagerTypes::MonsterType type);
    static SkeletonDataAsset getNPCSkeletonData(NPCManagerTypes::NPCType type);

    // Scene set-up: fills the three lists with the skeletons "characters/<type>", "monsters/<type>"
    // and "npcs/<type>" of every named type that has one.
    void loadSkeletonDataLists();

private:
    std::map<MonsterManagerTypes::MonsterType, SkeletonDataAsset> m_monsterSpineSkeletonDataDictionary;
    std::map<NPCManagerTypes::NPCType, SkeletonDataAsset> m_npcSpineSkeletonDataDictionary;
};
