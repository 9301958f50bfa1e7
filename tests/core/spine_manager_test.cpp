/*
 * Checks skeleton lookup by type and the playing of named animation events, both on components
 * that are set up while their object is inactive. Activation creates a component, so the lists
 * filled before it are what SpineManager and AnimationEventController find at that point. The
 * lookups are static and go through the live instance, whereas playEvent is called on the
 * controller itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/animation_event_controller.h"
#include "core/spine_manager.h"
#include "engine/scene/game_object.h"
#include "modes/npc_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"

namespace {

using CharacterType = CharacterManager::CharacterType;
using MonsterType = MonsterManager::MonsterType;
using NPCType = NPCManager::NPCType;

// The name goes into both the one-line skeleton text and the file name. The tests compare the
// returned pointers, so equal content in another object would not pass.
std::shared_ptr<const engine::SkeletonData> skeleton(const std::string& name) {
    return engine::SkeletonData::parse("skeleton " + name + "\n", name + ".skel");
}

class SpineManagerTest : public test::HeadlessTest {};

TEST_F(SpineManagerTest, LookupsByType) {
    EXPECT_EQ(SpineManager::getCharacterSkeletonData(CharacterType::Warrior), nullptr);  // no instance
    auto first = skeleton("first");
    auto second = skeleton("second");
    auto boss = skeleton("boss");
    auto npc = skeleton("npc");
    auto& go = scene().createObject("SpineManager");
    // Adding the component to an active object would create it at once and build the monster and
    // NPC maps from empty lists.
    go.setActive(false);
    auto& manager = go.addComponent<SpineManager>();
    manager.characterSpineSkeletonDataList = {{CharacterType::Warrior, first}, {CharacterType::Archer, boss},
                                              {CharacterType::Warrior, second}};
    manager.monsterSpineSkeletonDataList = {{MonsterType::KingSlime, boss}, {MonsterType::KingSlime, first}};
    manager.npcSpineSkeletonDataList = {{NPCType::Juno, npc}};
    go.setActive(true);

    EXPECT_EQ(SpineManager::getCharacterSkeletonData(CharacterType::Warrior), second);  // the last entry
    EXPECT_EQ(SpineManager::getCharacterSkeletonData(CharacterType::Wizard), nullptr);
    EXPECT_EQ(SpineManager::getMonsterSkeletonData(MonsterType::KingSlime), boss);  // a second entry is refused
    EXPECT_EQ(SpineManager::getMonsterSkeletonData(MonsterType::KingMushroom), nullptr);
    EXPECT_EQ(SpineManager::getNPCSkeletonData(NPCType::Juno), npc);
    EXPECT_EQ(SpineManager::getNPCSkeletonData(NPCType::Obue), nullptr);
    // The maps were built at creation; the character list is read on every call.
    manager.monsterSpineSkeletonDataList.clear();
    // Removes {Warrior, second}, so the next character lookup falls back to first, while KingSlime
    // still gives boss although its list is now empty.
    manager.characterSpineSkeletonDataList.pop_back();
    EXPECT_EQ(SpineManager::getMonsterSkeletonData(MonsterType::KingSlime), boss);
    EXPECT_EQ(SpineManager::getCharacterSkeletonData(CharacterType::Warrior), first);
}

class AnimationEventControllerTest : public test::HeadlessTest {};

TEST_F(AnimationEventControllerTest, PlaysTheActionsOfAnEvent) {
    std::vector<std::string> log;
    auto& go = scene().createObject("window");
    go.setActive(false);
    auto& controller = go.addComponent<AnimationEventController>();
    // The line is copied into the action because the parameter is gone once entry returns; the log
    // is shared by reference.
    auto entry = [&](const std::string& name, const std::string& line) {
        AnimationEventController::AnimationEventData data;
        data.eventName = name;
        data.targetEvent.add(&log, [&log, line] { log.push_back(line); });
        return data;
    };
    controller.currentAnimationEventData.push_back(entry("open", "open 1"));
    // back() is still the first "open" entry here, so this has to run before "close" is pushed.
    // One event then holds two actions, run in the order they were added.
    controller.currentAnimationEventData.back().targetEvent.add(&log, [&log] { log.push_back("open 2"); });
    controller.currentAnimationEventData.push_back(entry("close", "close"));
    controller.currentAnimationEventData.push_back(entry("open", "second open"));  // refused: the first wins

    controller.playEvent("open");  // before creation: nothing
    EXPECT_TRUE(log.empty());
    go.setActive(true);
    controller.playEvent("open");
    controller.playEvent("close");
    controller.playEvent("missing");
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "open 2", "close"}));
}

}  // namespace
