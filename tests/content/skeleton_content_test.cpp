/*
 * Loads the built skeleton of each named character, monster and NPC type and checks that the
 * bones, animations, events and skins asked for by name are present. The enum name is also the
 * resource name, so a new enum value makes these tests demand a matching skeleton. Characters and
 * monsters share one unit check, NPCs get a shorter one, and the last test compares the lists
 * SpineManager fills with the same enums.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/animation_manager.h"
#include "core/record/enum_names.h"
#include "core/spine_manager.h"
#include "engine/scene/game_object.h"
#include "modes/npc_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"

// Every skeleton name the game uses exists in the built resources.
namespace {

using State = StateManager::State;

// Pairs the enum's names with its values by position, leaving out None and Length, which stand for
// no skeleton. The same list gives both the resources to load and the expected catalogue sizes.
template <class E>
std::vector<std::pair<std::string, E>> namedValues() {
    std::vector<std::pair<std::string, E>> out;
    for (std::size_t i = 0; i < record::EnumInfo<E>::names.size(); ++i) {
        const std::string name(record::EnumInfo<E>::names[i]);
        if (name != "None" && name != "Length") out.emplace_back(name, record::EnumInfo<E>::values[i]);
    }
    return out;
}

bool hasAttackEvent(const engine::AnimationData& a) {
    return std::any_of(a.events.begin(), a.events.end(),
                       [](const engine::EventKey& e) { return e.name == "fire" || e.name == "hit"; });
}

// The bones and the animations of every state a unit plays; the fighting ones with "fire" or "hit".
void expectUnitSkeleton(const engine::SkeletonData& data, int skills) {
    SCOPED_TRACE(data.name);
    for (const char* bone : {"center", "fire", "top"}) EXPECT_NE(data.findBone(bone), nullptr) << bone;
    for (State s : {State::Idle, State::Move, State::Attack, State::Die, State::Wait, State::CrowdControl,
                    State::Stiffen, State::Chatting}) {
        EXPECT_NE(data.findAnimation(AnimationManager::getAnimationName(s, 0)), nullptr) << static_cast<int>(s);
    }
    const auto* attack = data.findAnimation(AnimationManager::getAnimationName(State::Attack, 0));
    // The null test comes first, so a missing animation fails the check instead of being
    // dereferenced.
    EXPECT_TRUE(attack != nullptr && hasAttackEvent(*attack));
    // Skills are numbered from 0: the 3 passed for a character checks 0, 1 and 2, and the 1 passed
    // for a monster checks 0 alone.
    for (int i = 0; i < skills; ++i) {
        const auto* skill = data.findAnimation(AnimationManager::getAnimationName(State::CastSkill, i));
        EXPECT_TRUE(skill != nullptr && hasAttackEvent(*skill)) << i;
    }
}

class SkeletonContentTest : public test::HeadlessTest {};

TEST_F(SkeletonContentTest, CharactersHaveEverySkin) {
    for (const auto& [name, type] : namedValues<CharacterManager::CharacterType>()) {
        auto data = engine::SkeletonData::load("characters/" + name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->name, name);
        expectUnitSkeleton(*data, 3);
        for (const auto& [skinName, skin] : namedValues<CharacterSkinManager::CharacterSkinType>()) {
            // The skin's name depends on the character type as well as the skin, so it is asked
            // for each pair.
            const std::string spineSkin = CharacterSkinManager::getCharacterSkinNameForSpine(type, skin);
            EXPECT_NE(data->findSkin(spineSkin), nullptr) << name << " " << spineSkin;
        }
    }
}

TEST_F(SkeletonContentTest, MonstersAndNPCs) {
    for (const auto& [name, type] : namedValues<MonsterManager::MonsterType>()) {
        auto data = engine::SkeletonData::load("monsters/" + name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->name, name);
        expectUnitSkeleton(*data, 1);
        if (MonsterManager::isBossMonster(type)) {
            EXPECT_NE(data->findAnimation("skillcast"), nullptr) << name;
        }
    }
    for (const auto& [name, type] : namedValues<NPCManager::NPCType>()) {
        auto data = engine::SkeletonData::load("npcs/" + name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->name, name);
        for (const char* bone : {"center", "fire", "top"}) EXPECT_NE(data->findBone(bone), nullptr) << name;
        // NPCs need only these two states; they do not go through expectUnitSkeleton, so no
        // fighting animation is demanded of them.
        for (State s : {State::Idle, State::Move}) {
            EXPECT_NE(data->findAnimation(AnimationManager::getAnimationName(s, 0)), nullptr) << name;
        }
    }
}

TEST_F(SkeletonContentTest, CatalogueCoversEveryType) {
    auto& go = scene().createObject("SpineManager");
    // The object stays inactive while the component is added and the lists are loaded, so anything
    // run on activation finds them filled. The static lookups at the end come after activation.
    go.setActive(false);
    auto& manager = go.addComponent<SpineManager>();
    manager.loadSkeletonDataLists();
    go.setActive(true);
    EXPECT_EQ(manager.characterSpineSkeletonDataList.size(), namedValues<CharacterManager::CharacterType>().size());
    EXPECT_EQ(manager.monsterSpineSkeletonDataList.size(), namedValues<MonsterManager::MonsterType>().size());
    EXPECT_EQ(manager.npcSpineSkeletonDataList.size(), namedValues<NPCManager::NPCType>().size());
    EXPECT_EQ(SpineManager::getCharacterSkeletonData(CharacterManager::CharacterType::Wizard)->name, "Wizard");
    EXPECT_EQ(SpineManager::getMonsterSkeletonData(MonsterManager::MonsterType::KingSlime)->name, "KingSlime");
}

}  // namespace
