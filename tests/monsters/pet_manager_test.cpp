/*
 * Exercises the pet rules of PetManager from the pure formulas up to pets living in a running
 * scene. The plain tests call static functions on records built by hand, while the scene tests put
 * a level 10 warrior on the floor and then act through PetManager, the catch window or a simulated
 * tap. Effects that belong to an update show only after frames() has run, whereas label, stat and
 * currency changes are read right after the call. Wild pets, tutorial flags and the current game
 * data are static state, so tests set what they depend on before they act. Followers and wild pets
 * come from object pools, so a pointer to one can outlive its use in the field.
 */
#include "monsters/pet_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/camera_follow.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/util/util_serialize.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/field_pet_object.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/pet_object.h"
#include "support/field_tap.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "ui/items/ui_window_pet.h"
#include "ui/items/ui_window_pet_catch.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "world/ground_object.h"

namespace {

using Monster = MonsterManager::MonsterType;
using Stat = StatManager::StatType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Pet = DataManager::PetData;

// Builds a record that belongs to no character, with just the kind and level set. Callers write
// through statDataList right away, so they rely on a new record already having a list.
std::shared_ptr<Pet> pet(Monster kind, int level) {
    auto p = std::make_shared<Pet>();
    p->petType = kind;
    p->level = level;
    return p;
}

TEST(PetManager, CatchChanceAndExperienceAmounts) {
    DataManager::CharacterData record;
    record.characterLevel = 10;
    using Chance = std::pair<std::int64_t, double>;
    // The figures fit 45 / (1 + 0.25 x gap), where the gap is the wild pet's level above the
    // character's and counts as 0 when negative. Level 14 against 10 gives 45 / 2 = 22.5, level 11
    // gives 45 / 1.25 = 36, and level 3 stays at 45.
    for (const auto& [level, chance] : {Chance{10, 45.0}, Chance{14, 22.5}, Chance{3, 45.0}, Chance{11, 36.0}})
        EXPECT_DOUBLE_EQ(PetManager::getPetCatchSuccessChange(record, level), chance) << level;
    EXPECT_EQ(PetManager::getPetMaxExp(1), 103);
    EXPECT_EQ(PetManager::getPetMaxExp(70), 5140);
    // A stone: the level over 70 as a real number, never below 5 %, 2.5 times for a boss kind.
    struct Stone {
        Monster kind;
        int level;
        int exp;
    };
    // The share of the level's own requirement is 1 - level / 70, and the fraction of the result
    // is dropped. Level 35 needs 2585, half of which is 1292.5, so 1292. Level 1 gives 103 x 69 /
    // 70 = 101.5, so 101. Level 150 falls to the 5 % floor: 10980 x 0.05 = 549. The boss row is
    // 257 x 2.5 = 642.5, so 642.
    for (const Stone& s : {Stone{Monster::Mushroom, 35, 1292}, Stone{Monster::Mushroom, 70, 257}, Stone{Monster::Mushroom, 1, 101},
                           Stone{Monster::Mushroom, 150, 549}, Stone{Monster::KingMushroom, 70, 642}})
        EXPECT_EQ(PetManager::getPetStoneIncreaseExp(*pet(s.kind, s.level)), s.exp) << s.level;
    EXPECT_EQ(PetManager::getPetExp(nullptr, nullptr), 0);
}

// The kill formula reads a MonsterObject, which is a component and needs a scene object to sit on,
// so these checks cannot be plain tests.
class PetKillExpTest : public test::HeadlessTest {};

TEST_F(PetKillExpTest, AKillGivesTwiceHalfTheLevelGapRoundedToEvenAtLeastTwoAndFifteenTimesForABoss) {
    auto& monster = scene().createObject("Monster").addComponent<MonsterObject>();
    struct Case {
        int gap;  // the monster's level above the pet's
        bool boss;
        int exp;
    };
    const auto p = pet(Monster::Mushroom, 10);
    // Halves go to the even neighbour: a gap of 5 gives 2.5, then 2, then 4, while a gap of 7
    // gives 3.5, then 4, then 8. A gap of 1 rounds to 0 and is lifted to 2. The minimum comes
    // before the boss factor, so a boss 3 levels below the pet still gives 2 x 15 = 30.
    for (const Case& c : {Case{1, false, 2}, Case{3, false, 4}, Case{5, false, 4}, Case{7, false, 8}, Case{0, false, 2}, Case{-6, false, 2},
                          Case{4, true, 60}, Case{-3, true, 30}}) {
        monster.unitLevel = 10 + c.gap;
        monster.isBoss = c.boss;
        EXPECT_EQ(PetManager::getPetExp(p.get(), &monster), c.exp) << c.gap << (c.boss ? " boss" : "");
    }
    EXPECT_EQ(PetManager::getPetExp(nullptr, &monster), 0);
}

TEST(PetManager, ExperienceLevelsUpWhileTheRequirementIsMetAndStopsAtTheTopLevel) {
    DataManager::CharacterData record;
    auto p = pet(Monster::Mushroom, 1);
    // Exactly the requirement is enough for the level, and nothing is left over.
    PetManager::increasePetExp(record, p.get(), 103);
    EXPECT_EQ(p->level, 2);
    EXPECT_EQ(p->exp, 0);
    // 176 for level 2 and 249 for level 3, with 10 left over.
    PetManager::increasePetExp(record, p.get(), 176 + 249 + 10);
    EXPECT_EQ(p->level, 4);
    EXPECT_EQ(p->exp, 10);
    auto top = pet(Monster::Mushroom, PetManager::petMaxLevel);
    // At the top level the whole amount is dropped rather than stored, so exp stays 0.
    PetManager::increasePetExp(record, top.get(), 1000000);
    EXPECT_EQ(top->level, PetManager::petMaxLevel);
    EXPECT_EQ(top->exp, 0);
    // The top level is tested only before the levels are counted: one large amount passes it.
    auto below = pet(Monster::Mushroom, PetManager::petMaxLevel - 1);
    PetManager::increasePetExp(record, below.get(), 100000);
    EXPECT_GT(below->level, PetManager::petMaxLevel);
    // The stored experience stops at the int maximum.
    auto full = pet(Monster::Mushroom, 1);
    full->exp = 2000000000;
    PetManager::increasePetExp(record, full.get(), 2000000000);
    // The plain sum would be 4000000000, which wraps to a negative number in a 32-bit int, so the
    // sign alone tells a capped sum from a wrapped one.
    EXPECT_GE(full->exp, 0);
    // A null pet has to be accepted quietly. There is nothing to compare, so a crash would be the
    // failure.
    PetManager::increasePetExp(record, nullptr, 5);
}

// Field1_1 in the in-game scene with the account's warrior "Velor" at level 10 on the floor, the
// camera held still and dialogs recorded.
class PetManagerTest : public test::IngameSceneTest {
protected:
    // The order matters: the base class builds the scene, playWarrior puts the character in the
    // field, and only then can hero() be used. The camera is switched off after the last two
    // frames, so it stays where they left it.
    void SetUp() override {
        IngameSceneTest::SetUp();
        frames(1);
        me = playWarrior(FieldManager::FieldType::Field1_1, "Velor");
        me->characterLevel = 10;
        // A fatal failure here makes GoogleTest skip the test body, which is why the tests use
        // hero() without checking it again.
        ASSERT_NE(hero(), nullptr);
        // Health this high keeps the warrior alive through tests that run hundreds of frames.
        hero()->currentHP = hero()->maxHP = 1e9;
        standOnFloor(-12.0f);
        frames(2);
        CameraFollow::instance->setEnabled(false);
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
    }
    void TearDown() override {
        // A static keeps its value from one test to the next in the same process, so it is set
        // again here whatever happened in the test.
        PetManager::fieldPetAppearChange = 0.5;
        IngameSceneTest::TearDown();
    }
    // Setting the position alone does not renew the ground the character counts as standing on, so
    // that is updated explicitly. The depth is kept as it was.
    void standOnFloor(float x) {
        hero()->transform().setPosition({x, -2.8f, hero()->transform().position().z});
        hero()->updateStayingGround();
    }
    // A wild pet of the kind where a monster of that level stood at x on the floor.
    FieldPetObject* wild(float x, std::int64_t level, Monster kind = Monster::Mushroom) {
        // spawnFieldPet does nothing until the main tutorial counts as completed, so the flag is
        // forced here. It stays set afterwards, and a test of the locked state has to clear it
        // itself.
        TutorialManager::m_isCompletedMainTutorial = true;
        auto* monster = ObjectPool::Spawn<MonsterObject>("@Monster", {x, -2.8f, 0.0f});
        if (monster == nullptr) return nullptr;
        monster->unitLevel = level;
        // Growth of the list is the sign that a pet appeared, and the newest one is at the back.
        // The monster only lends its place and level, so it can go back to its pool before the pet
        // is returned.
        const std::size_t before = PetManager::totalFieldPetObjectList.size();
        PetManager::spawnFieldPet(kind, monster);
        ObjectPool::Recycle(monster);
        return PetManager::totalFieldPetObjectList.size() > before ? PetManager::totalFieldPetObjectList.back().get() : nullptr;
    }
    int traps() const { return InventoryManager::getEtcItemCount(*me, Etc::Trap); }
    void giveTraps(int n) { InventoryManager::obtainEtcItem(*me, Etc::Trap, n, false, true); }
    // Reads the text as a player would see it, with markup removed. A missing label gives a fixed
    // string, so a comparison fails with a readable message instead of a null access.
    static std::string label(const UnitObject& unit) {
        const CharacterNameTextObject* l = unit.m_nameTextObject.get();
        const engine::ui::Text* text = l != nullptr ? l->characterNameText.get() : nullptr;
        return text != nullptr ? engine::ui::plainText(text->text()) : "(no label)";
    }
    // A touch begins at the world point in the next frame and ends in the one after; runs that frame.
    void tap(engine::Vector2 at) {
        test::queueFieldTap(backend(), at);
        // Only the frame in which the touch begins is run, so callers have to run more before they
        // look at the result.
        frames(1);
    }
    static PetManager& pets() { return *PetManager::instance(); }
    static UIWindowPetCatch& catchWindow() { return *UIWindowPetCatch::instance(); }

    std::shared_ptr<DataManager::CharacterData> me;
    // The component belongs to the scene object made in SetUp; this pointer does not own it.
    test::RecordingDialog* dialog = nullptr;
};

TEST_F(PetManagerTest, TheFirstPetIsEquippedAndFollowsAndAnOwnedKindIsOnlyRolledAgain) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    ASSERT_EQ(me->petDataList->size(), 1u);
    const auto first = me->petDataList->front();
    // Nothing was equipped before, so the new pet is equipped without a call to equipPet.
    EXPECT_EQ(me->equippedPetType, Monster::Mushroom);
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->statDataList->size(), static_cast<std::size_t>(PetManager::petStatMaxCount));
    // It follows its owner at once, with its label.
    PetObject* following = hero()->currentFollowingPet.get();
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(pets().totalPlayingPetObjectList.size(), 1u);
    EXPECT_EQ(label(*following), "[Lv.1] " + MonsterManager::getMonsterName(Monster::Mushroom));
    EXPECT_FALSE(following->isMine);
    // The follower takes over its owner's stats during its update, so one frame has to pass before
    // they are compared.
    frames(1);
    EXPECT_EQ(following->currentStat, hero()->currentStat);

    // Values that differ from those of a new pet, so that a second obtainPet which replaced or
    // reset the record would be noticed.
    first->level = 5;
    first->exp = 7;
    first->petName = "Bob";
    // The stored seed moves on by one for each draw, so the difference from this value counts the
    // draws.
    const int seed = (*me->petStatRandomData)[Monster::Mushroom].seed;
    PetManager::obtainPet(*me, Monster::Mushroom);
    EXPECT_EQ(me->petDataList->size(), 1u);
    EXPECT_EQ(first->level, 5);
    EXPECT_EQ(first->exp, 7);
    EXPECT_EQ(first->petName, "Bob");
    // Eight draws: the bonus, the own bonus stat and the six stats.
    EXPECT_EQ((*me->petStatRandomData)[Monster::Mushroom].seed, seed + 2 + PetManager::petStatMaxCount);

    // A further kind is added to the owned pets, but the equipped one stays, and so does the very
    // object that follows.
    PetManager::obtainPet(*me, Monster::PoisonMushroom);
    EXPECT_EQ(me->petDataList->size(), 2u);
    EXPECT_EQ(me->equippedPetType, Monster::Mushroom);
    EXPECT_EQ(hero()->currentFollowingPet.get(), following);
    // Equipping another spawns it in place of the first.
    PetManager::equipPet(*me, *me->petDataList->back());
    EXPECT_EQ(me->equippedPetType, Monster::PoisonMushroom);
    ASSERT_NE(hero()->currentFollowingPet.get(), nullptr);
    EXPECT_EQ(hero()->currentFollowingPet->m_currentPetType, Monster::PoisonMushroom);
    EXPECT_EQ(pets().totalPlayingPetObjectList.size(), 1u);
}

TEST_F(PetManagerTest, RollsComeFromTheStoredStreamSoAReloadRollsTheSameStats) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    // Saved after the pet is obtained and before any further roll, so each reload starts from the
    // same point of the stream.
    const std::string saved = Util::SerializeToText(me);
    const auto stats = BalanceManager::getTotalPetStatList();
    for (int roll = 0; roll < 3; ++roll) {
        const auto p = me->petDataList->front();
        PetManager::refreshPetStat(*me, *p);
        std::string error;
        const auto reloaded = Util::DeserializeFromText<DataManager::CharacterData>(saved, "not a character", error);
        ASSERT_NE(reloaded, nullptr) << error;
        // The live record has rolled roll + 1 times since the save, so the reloaded one first
        // catches up with roll refreshes. For roll = 2 it makes two here, and its third is the one
        // compared.
        for (int again = 0; again < roll; ++again) PetManager::refreshPetStat(*reloaded, *reloaded->petDataList->front());
        const auto q = reloaded->petDataList->front();
        PetManager::refreshPetStat(*reloaded, *q);
        EXPECT_EQ(q->statBonusValue, p->statBonusValue);
        EXPECT_EQ(q->ownBonusStatType, p->ownBonusStatType);
        EXPECT_EQ(*q->statDataList, *p->statDataList);
        EXPECT_GE(p->statBonusValue, 2.0);
        EXPECT_LT(p->statBonusValue, 10.0);
        for (const Stat type : *p->statDataList) EXPECT_NE(std::find(stats->begin(), stats->end(), type), stats->end());
    }
}

TEST_F(PetManagerTest, TheEquippedPetsStatsCountEachEntryAndEveryOwnedPetAddsItsOwnBonus) {
    // Records built by hand keep the rolled values known: the mushroom has no bonus of its own,
    // and the boss pet's 10.0 is a percentage, the factor 1.1 below.
    auto mushroom = pet(Monster::Mushroom, 1);
    *mushroom->statDataList = {Stat::PhysicalDamage, Stat::PhysicalDamage, Stat::BaseHp};
    mushroom->ownBonusStatType = Stat::GoldGain;
    auto boss = pet(Monster::KingMushroom, 2);
    boss->statBonusValue = 10.0;
    *boss->statDataList = {Stat::MagicalDamage};
    boss->ownBonusStatType = Stat::GoldGain;
    me->petDataList->push_back(mushroom);
    me->petDataList->push_back(boss);
    me->equippedPetType = Monster::Mushroom;
    const UnitStatData stat = PetManager::getApplicableStat(*me);
    // Each entry is worth 5 at level 1, and the stat is listed twice, so 2 x 5 = 10.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::PhysicalDamage), 10.0);
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::BaseHp), 50.0);
    // The boss pet lists this stat but is not equipped, so its list adds nothing.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::MagicalDamage), 0.0);
    // 0.5 from the mushroom, (0.5 + 0.1) x 3 for a boss kind x 1.1 from the boss pet.
    EXPECT_DOUBLE_EQ(stat.getValue(Stat::GoldGain), 0.5 + 0.6 * 3.0 * 1.1);
    // Equipped stats get the bonus but no boss factor.
    EXPECT_DOUBLE_EQ(PetManager::getPetStatValue(*boss, Stat::MagicalDamage, false), (5.0 + 1.0) * 1.1);
    // A stat without a pet row gives nothing.
    EXPECT_DOUBLE_EQ(PetManager::getPetStatValue(*boss, Stat::CriticalDamage, true), 0.0);
    EXPECT_EQ(PetManager::getPetOwnBonusStatType(*me, Monster::KingMushroom), Stat::GoldGain);
    // A kind the character does not own gives None here, and an empty list rather than a null one
    // in the next check.
    EXPECT_EQ(PetManager::getPetOwnBonusStatType(*me, Monster::Seal), Stat::None);
    EXPECT_TRUE(PetManager::getPetStatTypeList(*me, Monster::Seal)->empty());
    EXPECT_EQ(PetManager::getPetStoneType(Monster::KingSlime), InventoryManagerTypes::InventoryConsumableItemType::PetStone_KingSlime);
    EXPECT_EQ(PetManager::getPetStoneType(Monster::None), InventoryManagerTypes::InventoryConsumableItemType::None);
}

TEST_F(PetManagerTest, RenamingPaysFifteenDiamondsAndAnEmptyNameShowsTheKindsName) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    const auto p = me->petDataList->front();
    DataManager::currentGameData->diamond = 20;
    PetManager::changePetName(*me, *p, "Bob");
    EXPECT_EQ(DataManager::currentGameData->diamond, 5);
    EXPECT_EQ(PetManager::getPetName(*p), "Bob");
    // No frame runs between the rename and this check, so changePetName itself has to renew the
    // label.
    EXPECT_EQ(label(*hero()->currentFollowingPet.get()), "[Lv.1] Bob");
    // Not enough: nothing changes.
    PetManager::changePetName(*me, *p, "Max");
    EXPECT_EQ(p->petName, "Bob");
    // Exactly the price is enough, and clearing the name costs the same as setting one.
    DataManager::currentGameData->diamond = 15;
    PetManager::changePetName(*me, *p, "");
    EXPECT_EQ(DataManager::currentGameData->diamond, 0);
    EXPECT_EQ(PetManager::getPetName(*p), MonsterManager::getMonsterName(Monster::Mushroom));
    // A name with markup is shown as it stands.
    DataManager::currentGameData->diamond = 15;
    PetManager::changePetName(*me, *p, "<b>");
    // label() removes markup, so the three characters are still there only if the name was escaped
    // before it went into the rich text.
    EXPECT_EQ(label(*hero()->currentFollowingPet.get()), "[Lv.1] <b>");
}

TEST_F(PetManagerTest, ALevelUpShowsAtOnceOnTheLabelWithItsFlash) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    PetObject* following = hero()->currentFollowingPet.get();
    ASSERT_NE(following, nullptr);
    const double before = hero()->currentStat->getValue(Stat::PhysicalDamage);
    auto& p = *me->petDataList->front();
    *p.statDataList = std::vector<Stat>(6, Stat::PhysicalDamage);
    // Exactly the requirement of level 1, so the pet gains a single level.
    PetManager::increasePetExp(*me, &p, PetManager::getPetMaxExp(1));
    EXPECT_EQ(label(*following), "[Lv.2] " + MonsterManager::getMonsterName(Monster::Mushroom));
    EXPECT_EQ(ObjectPool::instance()->usingCount("@Effect_PetLevelUp"), 1u);
    // Nothing here asks for a stat refresh, so a changed value shows that the level-up
    // recalculates the owner's stats itself.
    EXPECT_GT(hero()->currentStat->getValue(Stat::PhysicalDamage), before);
}

TEST_F(PetManagerTest, AnOwnedPetThatIsNotFollowingRaisesItsOwnersOwnBonusAtOnceWhenItLevelsUp) {
    for (const bool anotherFollows : {false, true}) {
        SCOPED_TRACE(anotherFollows ? "another pet follows" : "no pet follows");
        // The second pass needs an empty list and no equipped pet, or obtainPet would not treat
        // the mushroom as a first pet and make it follow.
        me->petDataList->clear();
        me->equippedPetType = Monster::None;
        if (anotherFollows) PetManager::obtainPet(*me, Monster::Mushroom);
        EXPECT_EQ(hero()->currentFollowingPet.get() != nullptr, anotherFollows);
        auto owned = pet(Monster::PoisonMushroom, 1);
        owned->ownBonusStatType = Stat::PhysicalDamage;
        // Added straight to the list, the pet is owned without being equipped or spawned. The
        // refresh that follows puts its level 1 bonus into the value taken as before.
        me->petDataList->push_back(owned);
        hero()->refreshCharacterStat();
        const double before = hero()->currentStat->getValue(Stat::PhysicalDamage);
        // Level 1 to 30: an own bonus of 1 + 0.2 x 29 in place of 1.
        int exp = 0;
        // The requirements of levels 1 to 29 add up to 32625, which lands exactly on level 30.
        for (int level = 1; level < 30; ++level) exp += PetManager::getPetMaxExp(level);
        PetManager::increasePetExp(*me, owned.get(), exp);
        ASSERT_EQ(owned->level, 30);
        const double after = hero()->currentStat->getValue(Stat::PhysicalDamage);
        EXPECT_GT(after, before);
        hero()->refreshCharacterStat();
        // Another full refresh must change nothing, so the level-up had already applied the
        // complete result and not just a part of it.
        EXPECT_DOUBLE_EQ(after, hero()->currentStat->getValue(Stat::PhysicalDamage));
    }
}

TEST_F(PetManagerTest, APetWhoseOwnerLeavesWithoutTakingItIsClearedAndTheGameStartBringsItBack) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    PetObject* following = hero()->currentFollowingPet.get();
    ASSERT_NE(following, nullptr);
    pets().endGame();
    EXPECT_TRUE(pets().totalPlayingPetObjectList.empty());
    // Reading through the old pointer still works because the pet is switched off and kept by its
    // pool, not destroyed.
    EXPECT_FALSE(following->gameObject().activeInHierarchy());
    pets().startGame();
    ASSERT_EQ(pets().totalPlayingPetObjectList.size(), 1u);
    // The pointer is fetched again, since the pet brought back need not be the same pooled object.
    following = pets().totalPlayingPetObjectList.front().get();
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(hero()->currentFollowingPet.get(), following);
    // The characters go back to their pools without being taken apart.
    CharacterManager::instance()->clearAllCharacter();
    // The pet's own removal is given two frames, because clearing the characters does not have to
    // take it along.
    frames(2);
    EXPECT_TRUE(pets().totalPlayingPetObjectList.empty());
    EXPECT_FALSE(following->gameObject().activeInHierarchy());
}

TEST_F(PetManagerTest, TheFollowingPetWalksAfterItsOwnerToAnotherPlatform) {
    PetManager::obtainPet(*me, Monster::Mushroom);
    PetObject* following = hero()->currentFollowingPet.get();
    ASSERT_NE(following, nullptr);
    // The owner stands on Step2 (x -15.45 to -11.45).
    hero()->transform().setPosition({-13.45f, -0.8f, hero()->transform().position().z});
    hero()->updateStayingGround();
    // Waits for the pet to arrive, for at most 600 frames, so a pet that never gets there fails
    // the next check instead of hanging the test.
    for (int i = 0; i < 600 && following->currentStayingGround.get() != hero()->currentStayingGround.get(); ++i) frames(1);
    EXPECT_EQ(following->currentStayingGround.get(), hero()->currentStayingGround.get());
    // Sharing the platform does not yet mean being near, so the pet gets time to close up. The
    // distance ignores depth.
    frames(120);
    EXPECT_LE((following->transform().position().xy() - hero()->transform().position().xy()).magnitude(), 2.0f * PetManager::followDistance);
}

TEST_F(PetManagerTest, AWildPetAppearsOnlyAfterTheMainTutorialAndWandersLeftOfItsPlaceForItsLifeTime) {
    // The monster is spawned directly and not through wild(), which would set the tutorial flag
    // that this part needs cleared.
    auto* monster = ObjectPool::Spawn<MonsterObject>("@Monster", {-6.0f, -2.8f, 0.0f});
    ASSERT_NE(monster, nullptr);
    TutorialManager::m_isCompletedMainTutorial = false;
    PetManager::spawnFieldPet(Monster::Mushroom, monster);
    EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
    ObjectPool::Recycle(monster);

    // From here on the local name hides the pet() helper in this test.
    FieldPetObject* pet = wild(-6.0f, 7);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->remainCatchCount, 3);
    EXPECT_EQ(pet->remainLifeTime, 300.0f);
    EXPECT_EQ(pet->unitLevel, 7);
    // The range runs from 1.5 left of the monster's place up to the place itself: -6.0 - 1.5 =
    // -7.5.
    EXPECT_FLOAT_EQ(pet->m_moveMinPosition.x, -7.5f);
    EXPECT_FLOAT_EQ(pet->m_moveMaxPosition.x, -6.0f);
    EXPECT_NE(label(*pet).find(MonsterManager::getMonsterName(Monster::Mushroom)), std::string::npos);
    // Tested after every frame, because a look at the end would miss a step outside the range. The
    // small margin allows for float rounding.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        const float x = pet->transform().position().x;
        ASSERT_GE(x, -7.5f - 1e-3f);
        ASSERT_LE(x, -6.0f + 1e-3f);
    }
    // At the end of its life it fades out and leaves the field.
    pet->remainLifeTime = 0.01f;
    // The two frames use up the remaining 0.01, but the dying pet stays in the list until its fade
    // is over, hence the longer run before the list is checked.
    frames(2);
    EXPECT_EQ(pet->currentState, StateManager::State::Die);
    frames(60);
    EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
    EXPECT_FALSE(pet->gameObject().activeInHierarchy());
}

TEST_F(PetManagerTest, ATapOpensTheCatchWindowOfTheNearerPetTheFirstOnATieAndItsLifeStandsStillThere) {
    FieldPetObject* first = wild(-6.0f, 5);
    FieldPetObject* second = wild(-6.0f, 5);
    ASSERT_NE(second, nullptr);
    // Both hold still at their places.
    for (FieldPetObject* p : {first, second}) {
        // Wandering would move the pets between the tap and the choice and spoil the tie, so
        // movement is stopped and the state locked.
        p->stopMove();
        p->setStateLock(true);
    }
    first->transform().setPosition({-6.0f, -2.8f, 0.0f});
    second->transform().setPosition({-6.0f, -2.8f, 0.0f});
    TutorialManager::isHeldBack = false;
    tap({-6.3f, -2.5f});
    frames(20);
    ASSERT_TRUE(catchWindow().isOpen.value_or(false));
    // Both pets are equally far from the tap, so the one spawned earlier has to win.
    EXPECT_EQ(catchWindow().currentFieldPetObject.get(), first);
    // The first tap starts the Pet tutorial; it is done with here, so that the field takes taps again.
    EXPECT_TRUE(TutorialManager::isPlayingTutorial(TutorialManager::TutorialType::Pet));
    auto& completed = DataManager::currentGameData->tutorialCompleteData;
    if (completed == nullptr) completed = std::make_shared<record::OrderedMap<TutorialManager::TutorialType, bool>>();
    (*completed)[TutorialManager::TutorialType::Pet] = true;
    TutorialManager::currentTutorialType = TutorialManager::TutorialType::None;
    catchWindow().close(true);
    // Now 0.1 from the tap sideways against 0.3 for the first pet, so distance decides over list
    // order.
    second->transform().setPosition({-6.2f, -2.8f, 0.0f});
    tap({-6.3f, -2.5f});
    frames(20);
    EXPECT_EQ(catchWindow().currentFieldPetObject.get(), second);
    // A tap too far away opens nothing.
    catchWindow().close(true);
    // The nearer pet is 2.8 away sideways, which is out of reach.
    tap({-9.0f, -2.5f});
    frames(20);
    EXPECT_FALSE(catchWindow().isOpen.value_or(false));

    // Only the pet the window shows keeps its life; opening gives it its whole life again.
    first->remainLifeTime = 100.0f;
    catchWindow().openPetCatchUI(second->currentPetType, second);
    frames(30);
    // Exact equality after 30 frames shows that the life is refilled on opening and that no time
    // at all is taken off while the window is open.
    EXPECT_EQ(second->remainLifeTime, 300.0f);
    EXPECT_LT(first->remainLifeTime, 100.0f);
    catchWindow().close(true);
    frames(30);
    EXPECT_LT(second->remainLifeTime, 300.0f);
}

TEST_F(PetManagerTest, CatchRefusalsTakeNeitherATrapNorATry) {
    struct Case {
        const char* name;
        int traps;
        int tries;
        Monster kind;
        bool fullInventory;
        const char* dialog;
    };
    // Each row breaks one condition and leaves the others satisfied, so the refusal has a single
    // cause. A kind without a pet stone is refused silently, hence its null dialog.
    for (const Case& c : {Case{"no trap", 0, 3, Monster::Mushroom, false, "NOT_ENOUGH_TRAP"},
                          Case{"no try", 2, 0, Monster::Mushroom, false, "NO_HAVE_CATCH_COUNT"},
                          Case{"no pet stone", 2, 3, Monster::None, false, nullptr},
                          Case{"full inventory", 2, 3, Monster::Mushroom, true, "INVENTORY_FULL_DESCRIPTION"}}) {
        SCOPED_TRACE(c.name);
        // Traps left from the previous row are used up first, so the count is exactly the row's
        // own.
        InventoryManager::consumeEtcItem(*me, Etc::Trap, traps(), false);
        giveTraps(c.traps);
        // With no slots at all the inventory counts as full, even though it holds next to nothing.
        me->inventorySlotCount = c.fullInventory ? 0 : 65;
        FieldPetObject* pet = wild(-6.0f, 5, c.kind);
        ASSERT_NE(pet, nullptr);
        pet->remainCatchCount = c.tries;
        dialog->close(true);
        dialog->keys.clear();
        // The three results start as the opposite of what is expected, so tryCatch has to write
        // each of them even when it refuses.
        bool canceled = false;
        bool success = true;
        bool recycled = true;
        PetManager::tryCatch(*me, *pet, canceled, success, recycled);
        EXPECT_TRUE(canceled);
        EXPECT_FALSE(success);
        EXPECT_FALSE(recycled);
        EXPECT_EQ(traps(), c.traps);
        EXPECT_EQ(pet->remainCatchCount, c.tries);
        EXPECT_EQ(dialog->keys, c.dialog != nullptr ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
        // The refusal left the pet in the field, so it is removed before the next row spawns its
        // own.
        PetManager::recycleFieldPet(pet);
    }
}

TEST_F(PetManagerTest, ATryTakesATrapAndATryAndTheLastFailedTryRemovesTheWildPetToo) {
    giveTraps(10);
    // Far above the character: a chance of about 0.002 %.
    FieldPetObject* hard = wild(-6.0f, 100000);
    ASSERT_NE(hard, nullptr);
    // A wild pet starts with three tries, so the third failure also sends it back to its pool. It
    // is not touched after that.
    for (int i = 1; i <= 3; ++i) {
        bool canceled = true;
        bool success = true;
        bool recycled = true;
        PetManager::tryCatch(*me, *hard, canceled, success, recycled);
        EXPECT_FALSE(canceled);
        EXPECT_FALSE(success);
        EXPECT_EQ(recycled, i == 3);
        EXPECT_EQ(traps(), 10 - i);
    }
    EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
    // A catch gives the kind's pet stone and removes the wild pet at once.
    engine::Random::setSeed(3);
    const auto stone = InventoryManagerTypes::InventoryConsumableItemType::PetStone_Mushroom;
    bool caught = false;
    // A level 1 pet is below the character, so each try has the full 45 %. Ten pets with three
    // tries each all fail with a chance of about 0.00000002.
    for (int spawned = 0; spawned < 10 && !caught; ++spawned) {
        FieldPetObject* easy = wild(-6.0f, 1);
        ASSERT_NE(easy, nullptr);
        // One trap for each try. A refused try would leave the pet active and the loop below would
        // not end.
        giveTraps(3);
        // The loop ends with a catch or when the last failed try has switched the pet off.
        while (!caught && easy->gameObject().activeInHierarchy()) {
            bool canceled = false;
            bool recycled = false;
            PetManager::tryCatch(*me, *easy, canceled, caught, recycled);
            if (caught) {
                EXPECT_TRUE(recycled);
            }
        }
    }
    ASSERT_TRUE(caught);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, stone), 1);
    EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
}

TEST_F(PetManagerTest, TheCatchWindowOfAWildPetThatWentBackToItsPoolDoesNothing) {
    giveTraps(3);
    FieldPetObject* pet = wild(-6.0f, 1);
    ASSERT_NE(pet, nullptr);
    catchWindow().openPetCatchUI(pet->currentPetType, pet);
    PetManager::recycleFieldPet(pet);
    // Every copy of the pool comes out again as another wild pet, the one shown before among them.
    std::vector<FieldPetObject*> next;
    // Spawning several pets in a row brings the recycled object back into use, so its address is
    // alive again and a plain pointer could not tell the difference. The check below makes sure
    // this really happened.
    for (int i = 0; i < 8; ++i) next.push_back(wild(-6.0f, 1));
    ASSERT_NE(std::find(next.begin(), next.end(), pet), next.end());
    // The window's reference stands for one use of the pooled object, so it reads as null although
    // the same object is active again.
    EXPECT_EQ(catchWindow().currentFieldPetObject.get(), nullptr);
    catchWindow().OnClickTryCatch();
    // The new wild pet must not pay for a click on the old window: no trap is gone, and it keeps
    // all its tries.
    EXPECT_EQ(traps(), 3);
    EXPECT_EQ(pet->remainCatchCount, 3);
}

TEST_F(PetManagerTest, ASimulatedPlayersNewPetGoesToItsOwnFile) {
    auto bot = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Bot");
    // Being listed here under its name is what makes the record a simulated player's.
    AIManager::totalAIPlayerData["Bot"] = bot;
    std::vector<std::string> written;
    AIManager::setWriteFaultHook([&written](const std::string& path) {
        written.push_back(path);
        return false;
    });
    PetManager::obtainPet(*bot, Monster::Seal);
    // The hook holds a reference to the local list, so it is taken out before that list goes out
    // of scope. The static player table is cleaned up for the same reason of outliving the test.
    AIManager::setWriteFaultHook(nullptr);
    AIManager::totalAIPlayerData.erase("Bot");
    EXPECT_EQ(bot->equippedPetType, Monster::Seal);
    // Comparing the whole list checks two things: the path is the bot's own, and obtaining the pet
    // causes exactly one write.
    EXPECT_EQ(written, std::vector<std::string>{AIManager::getGameDataPath("Bot")});
}

}  // namespace
