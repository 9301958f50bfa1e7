// Auto-hunt: the target choice and reach, and the job on a field with monsters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "data/stat_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "support/character_field_fixture.h"
#include "support/fake_routine_skills.h"
#include "support/hunt_field_fixture.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"

namespace {

using Monster = MonsterManager::MonsterType;
using Stat = StatManager::StatType;
using Skill = SkillManager::SkillType;
using State = StateManager::State;

// The choice and reach on the three-storey field, with monsters placed by hand in the live list.
class AutoHuntSearchTest : public test::CharacterFieldTest {
protected:
    // The order matters here: the monster template must be registered before CreatePool can take
    // it as the pool's base. The six monsters cover the fullest round in these tests, which places
    // four at once.
    void SetUp() override {
        CharacterFieldTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::setSeed(3);
        me->currentFieldType = FieldManager::FieldType::Field1_1;
        hero = startSturdyWarrior();
        ASSERT_NE(hero, nullptr);
        engine::Templates::add("Test/@SearchMonster", [](engine::GameObject& root) { root.addComponent<MonsterObject>(); });
        ObjectPool::CreatePool<MonsterObject>(*engine::Templates::base("Test/@SearchMonster"), 6, false);
        ObjectPool::CreatePool<CharacterObject>(*engine::Templates::base("Ingame/Characters/@Warrior"), 3, false);
        // The live list is static and outlives each test, so it is emptied on both sides of a
        // test; otherwise a search could meet a monster of the test before.
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
    void TearDown() override {
        MonsterManager::totalCurrentFieldMonsterList.clear();
        CharacterFieldTest::TearDown();
    }
    // A living monster of that kind standing on the platform at x.
    MonsterObject* placed(Monster kind, float x, const std::string& platform) {
        // The height 5 only serves the spawn. The real height is looked up on the chosen platform
        // afterwards, because platforms overlap in x and the height decides the distance.
        auto* m = ObjectPool::Spawn<MonsterObject>("@SearchMonster", {x, 5.0f, 0.0f});
        EXPECT_NE(m, nullptr);
        if (m == nullptr) return nullptr;
        GroundObject* g = ground(platform);
        m->transform().setPosition({x, GroundManager::getStayingGroundPosition({x, 5.0f}, g).y, 0.0f});
        // No frame runs between placing and searching, so the ground is set by hand. A monster
        // without one is left out of the search.
        m->currentStayingGround = g;
        m->currentMonsterType = kind;
        // A copy out of the pool again still carries its last life's rank.
        m->isBoss = m->isMiniBoss = false;
        // Positive HP is what makes the monster count as living; a test kills it for the search by
        // writing 0.
        m->currentHP = m->maxHP = 100.0;
        m->initialGameMode = GameManager::GameModeType::Field;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(m);
        return m;
    }
    MonsterObject* search(Monster kind) {
        // The search starts from this fixed point, not from where the hero stands, so a monster on
        // Floor is as far away as its x says.
        return CharacterManager::searchAvailableMonster(hero, {0.0f, -2.8f}, ground("Floor"), kind, {});
    }

    CharacterObject* hero = nullptr;
};

TEST_F(AutoHuntSearchTest, TheKeyIsTheDistanceLessThreeAndAHalfOnTheHuntersGround) {
    // At 5 on Low (key 5) and at 7.5 on the floor (key 4): the second.
    MonsterObject* low = placed(Monster::Mushroom, -4.899f, "Low");
    // Low lies 1 above the floor here, so x -4.899 is 5 away (4.899² + 1² is about 25). Low gets
    // no deduction and stays at 5, while the floor's 7.5 - 3.5 = 4 wins although it is farther
    // off.
    MonsterObject* floor = placed(Monster::Mushroom, 7.5f, "Floor");
    EXPECT_EQ(search(Monster::None), floor);
    // 9.5 - 3.5 = 6 now exceeds Low's 5, so the choice turns over without either monster changing
    // ground.
    floor->transform().setPosition({9.5f, -2.8f, 0.0f});  // key 6
    EXPECT_EQ(search(Monster::None), low);
    // Dead monsters, monsters off any ground and an empty start ground count for nothing.
    low->currentHP = 0.0;
    floor->currentStayingGround = nullptr;
    EXPECT_EQ(search(Monster::None), nullptr);
    EXPECT_EQ(CharacterManager::searchAvailableMonster(hero, {0.0f, -2.8f}, nullptr, Monster::None, {}), nullptr);
}

// The limit of six applies to the key, not to the plain distance, and includes six itself: on the
// hunter's own ground a preferred monster may stand up to 9.5 away.
TEST_F(AutoHuntSearchTest, APreferredKindWithinSixBeatsANearerMonsterOfAnotherKind) {
    placed(Monster::LeafSlime, 3.5f, "Floor");  // key 0
    MonsterObject* preferred = placed(Monster::Mushroom, 9.5f, "Floor");
    EXPECT_EQ(search(Monster::Mushroom), preferred) << "key 6";
    preferred->transform().setPosition({9.51f, -2.8f, 0.0f});
    EXPECT_NE(search(Monster::Mushroom), preferred) << "key 6.01";
    // With Monster::None no kind is preferred and the smaller key decides alone.
    EXPECT_NE(search(Monster::None), preferred);
}

// Two separate rules are crossed here. A field boss is skipped by its own option alone; an
// ordinary monster is skipped only when the other option is on, the auto level is at least 2 and
// enough others hunt it. The table tries two hunters and none, so it does not fix what a single
// one does.
TEST_F(AutoHuntSearchTest, FieldBossesAndMonstersOthersHuntArePassedOverByTheRecordsOptions) {
    struct Case {
        const char* name;
        bool bossNearest;
        bool ignoreFieldBoss;
        int autoLevel;
        bool ignoreAttacked;
        // How many other characters have the nearest monster as their hunt target.
        int othersOnNearest;
        // False means the monster at x 4 is expected instead of the one at x 1.
        bool nearestChosen;
    };
    for (const Case& c : {
             Case{"a field boss kept without the option", true, false, 1, true, 0, true},
             Case{"a field boss passed over with it", true, true, 1, true, 0, false},
             Case{"two others on it from level 2: passed over", false, false, 2, true, 2, false},
             Case{"at level 1 others do not count", false, false, 1, true, 2, true},
             Case{"without the option others do not count", false, false, 2, false, 2, true},
             Case{"nobody else on it", false, false, 2, true, 0, true},
             Case{"a boss is never passed over for others", true, false, 2, true, 2, true},
         }) {
        SCOPED_TRACE(c.name);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        MonsterObject* nearest = placed(Monster::Mushroom, 1.0f, "Floor");
        MonsterObject* farther = placed(Monster::Mushroom, 4.0f, "Floor");
        // This has to follow placed(), which clears the boss flag on the monsters it hands out.
        nearest->isBoss = c.bossNearest;
        // The hero is the player's own character, so its auto level is read from the account's
        // data and not from its record.
        DataManager::currentGameData->autoLevel = c.autoLevel;
        me->isIgnoreFieldBoss = c.ignoreFieldBoss;
        me->isIgnoreAttackedMonster = c.ignoreAttacked;
        std::vector<CharacterObject*> others;
        for (int i = 0; i < c.othersOnNearest; ++i) {
            CharacterObject* other = characters->spawnCharacter(record(CharacterManager::CharacterType::Warrior, "Other" + std::to_string(i), 5.0f, -2.8f), false);
            ASSERT_NE(other, nullptr);
            // Being hunted means being another character's autoHuntMonsterTarget; the others need
            // not run a hunt or stand near it.
            other->autoHuntMonsterTarget = nearest;
            others.push_back(other);
        }
        EXPECT_EQ(search(Monster::None), c.nearestChosen ? nearest : farther);
        // The others go back before the next case, so that no hunter is left over to be counted
        // there and the small character pool is enough for all cases.
        for (CharacterObject* other : others) characters->recycleCharacter(other);
        ObjectPool::Recycle(nearest);
        ObjectPool::Recycle(farther);
    }
}

// Two field bosses passed over and the monster between them hunted by two others: the search
// keeps what it already passed over and ends on the next free monster, or on none.
TEST_F(AutoHuntSearchTest, TwoFieldBossesPassedOverWithTheRestTakenEndTheSearch) {
    DataManager::currentGameData->autoLevel = 2;
    me->isIgnoreFieldBoss = true;
    me->isIgnoreAttackedMonster = true;
    std::vector<CharacterObject*> others;
    for (int i = 0; i < 2; ++i) {
        others.push_back(characters->spawnCharacter(record(CharacterManager::CharacterType::Warrior, "Other" + std::to_string(i), 5.0f, -2.8f), false));
        ASSERT_NE(others.back(), nullptr);
    }
    // The same two hunters serve both rounds; only the monsters are placed anew.
    for (const bool withFree : {false, true}) {
        SCOPED_TRACE(withFree ? "a free monster farther on" : "nothing else");
        MonsterManager::totalCurrentFieldMonsterList.clear();
        MonsterObject* firstBoss = placed(Monster::KingMushroom, 1.0f, "Floor");
        MonsterObject* taken = placed(Monster::Mushroom, 2.0f, "Floor");
        MonsterObject* secondBoss = placed(Monster::KingMushroom, 3.0f, "Floor");
        // Without a free monster this is null, which is also the result expected of the search, so
        // one comparison covers both rounds.
        MonsterObject* free = withFree ? placed(Monster::Mushroom, 6.0f, "Floor") : nullptr;
        // By distance the search meets a boss at 1, the taken monster at 2 and a boss at 3, so it
        // must pass over three in a row, for alternating reasons, before it reaches 6. Forgetting
        // an earlier one would lead it back there.
        firstBoss->isBoss = secondBoss->isBoss = true;
        // The targets are set again each round because the taken monster of the round before went
        // back to its pool.
        for (CharacterObject* other : others) other->autoHuntMonsterTarget = taken;
        EXPECT_EQ(search(Monster::None), free);
        for (MonsterObject* m : {firstBoss, taken, secondBoss, free})
            if (m != nullptr) ObjectPool::Recycle(m);
    }
    for (CharacterObject* other : others) characters->recycleCharacter(other);
}

TEST_F(AutoHuntSearchTest, TheReachBoxSpansTheAttackRangeFromTheGroundUpToTheHuntersHeight) {
    hero->transform().setPosition({0.0f, -2.8f, 0.0f});
    // With a range of 1 the reach to each side equals the hunter's scale, which keeps the expected
    // edge simple.
    hero->currentStat->setValue(Stat::AttackRange, 1.0);
    struct Case {
        float x;
        const char* platform;
        bool inReach;
    };
    // The box reaches 1 x the hunter's scale to each side; the monster's rectangle is 0.6 wide.
    const float edge = hero->scale() + 0.3f;
    // The edge is the reach plus half the monster's width. At a scale of 1 that is 1.3, so 1.29
    // still overlaps and 1.31 does not, and the same holds mirrored on the left. The last case is
    // well inside horizontally and fails only because Top lies above the box.
    for (const Case& c : {Case{edge - 0.01f, "Floor", true}, Case{edge + 0.01f, "Floor", false}, Case{0.01f - edge, "Floor", true},
                          Case{-0.01f - edge, "Floor", false}, Case{0.3f, "Top", false}}) {
        SCOPED_TRACE(std::to_string(c.x) + " on " + c.platform);
        MonsterObject* m = placed(Monster::Mushroom, c.x, c.platform);
        EXPECT_EQ(CharacterManager::isAttackableMonster(hero, m), c.inReach);
        ObjectPool::Recycle(m);
    }
}

TEST(AutoHuntDodgeTest, TheJumpAndTheReleaseCountGameTime) {
    // c = 0.5, r = 1, T = 2: the jump 1 s after the boss's attack was seen, the release 0.5 s later.
    CharacterManager::AutoHuntDodgeData dodge;
    // The arguments are c, r and T in that order.
    dodge.reserve(0.5f, 1.0f, 2.0f);
    int jumpFrame = -1;
    int releaseFrame = -1;
    // step() returns true on the frame of the jump, while isReservedJump stays set until the
    // release. The limit of 200 frames ends the loop even if no release comes; releaseFrame then
    // stays -1 and the check below fails.
    for (int frame = 1; frame <= 200 && releaseFrame < 0; ++frame) {
        if (dodge.step(1.0f / 60.0f)) jumpFrame = frame;
        if (!dodge.isReservedJump) releaseFrame = frame;
    }
    // At 60 steps a second, 1 s is frame 60 and the release half a second later is frame 90.
    EXPECT_EQ(jumpFrame, 60);
    EXPECT_EQ(releaseFrame, 90);
    EXPECT_FALSE(dodge.step(1.0f)) << "nothing after the release";
    // A paused step counts nothing.
    dodge.reserve(0.5f, 1.0f, 2.0f);
    // The reservation counts only the time handed to step(), so it survives a pause of any length
    // without jumping.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(dodge.step(0.0f));
    EXPECT_TRUE(dodge.isReservedJump);

    for (const auto& [kind, factor] : {std::pair{Monster::KingMushroom, 0.44f}, std::pair{Monster::SteelMammoth, 0.12f},
                                       std::pair{Monster::KingScorpion, 0.27f}, std::pair{Monster::KingHermitCrab, 0.28f},
                                       std::pair{Monster::KingSlime, 0.3f}, std::pair{Monster::Mushroom, 0.5f}})
        EXPECT_EQ(CharacterManager::getBossDodgeFactor(kind), factor) << record::enumName(kind);
}

// The job on Field1_1 with its two spawners' monsters: one on Top at 2.5, one on the floor at -10;
// the warrior starts on the floor at -13.
class AutoHuntJobTest : public test::HuntFieldTest {
protected:
    void SetUp() override {
        HuntFieldTest::SetUp();
        // So much HP keeps the warrior alive however long a test lets the monsters hit it.
        hero->currentHP = hero->maxHP = 1e9;
        frames(1);  // the spawners spawn in their first frame
        // The index is the spawner's: 0 is the one on Top, 1 the one on the floor. farMonster()
        // relies on the same numbering.
        top = monsterOf(0);
        floor = monsterOf(1);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(floor, nullptr);
    }
    void TearDown() override {
        // The order count is static. Left above zero, it would interrupt the hunts of the next
        // test.
        JoystickController::receivedOrderCountOnCurrentFrame = 0;
        // The hunt ends while the hero still exists, before the base fixture takes the field down.
        CharacterManager::stopAutoHunt(hero);
        HuntFieldTest::TearDown();
    }
    // A monster of the floor far right, which the warrior cannot reach in a few seconds.
    MonsterObject* farMonster() {
        // From the start at x -13 this is 26 away, against 3 for the floor's first monster, so a
        // free search prefers the nearer one.
        MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {13.0f, -2.8f}, &spawner(1), nullptr, false, 1);
        EXPECT_NE(m, nullptr);
        return m;
    }
    MonsterObject* target() const { return hero->autoHuntMonsterTarget.get(); }

    MonsterObject* top = nullptr;
    MonsterObject* floor = nullptr;
};

TEST_F(AutoHuntJobTest, AHunterInTheAirNeitherAttacksNorSearchesUntilItLands) {
    CharacterManager::startAutoHunt(hero);
    // startAutoHunt chooses its first target within the call; no frame has run yet.
    EXPECT_EQ(target(), floor);
    EXPECT_TRUE(hero->isAutoHuntPlaying);
    hero->receiveOrder(CharacterManager::InputType::Jump, false);
    frames(1);
    ASSERT_TRUE(hero->isJumping);
    // Killing the target in mid-air leaves the hunt in need of a new one, which is what would
    // tempt it to search before landing.
    kill(*floor, nullptr);
    // The bound of 600 frames keeps a jump that does not end from hanging the test.
    for (int frame = 0; hero->isJumping && frame < 600; ++frame) {
        EXPECT_NE(hero->currentState, State::Attack);
        EXPECT_NE(target(), top) << "searched in the air";
        frames(1);
    }
    frames(2);
    EXPECT_EQ(target(), top) << "the search after the landing";
}

// The running hunt searches again about every 1.5 s: the target still stands after 1.45 s and is
// decided anew by 1.55 s. A full-HP target gives way to the much nearer floor monster, while a
// hurt one is kept so that the damage done is not thrown away.
TEST_F(AutoHuntJobTest, AHurtTargetIsKeptAndOneAtFullHPExchangedAtTheNextSearch) {
    for (const bool hurt : {false, true}) {
        SCOPED_TRACE(hurt ? "hurt" : "full HP");
        MonsterObject* far = farMonster();
        if (hurt) far->currentHP = far->maxHP * 0.5;
        // The last argument hands the hunt its first target, so it starts on the far monster
        // rather than on the nearest.
        CharacterManager::startAutoHunt(hero, FieldManager::FieldType::None, Monster::None, far);
        EXPECT_EQ(target(), far);
        seconds(1.45f);
        EXPECT_EQ(target(), far);
        seconds(0.1f);
        EXPECT_EQ(target(), hurt ? far : floor);
        CharacterManager::stopAutoHunt(hero);
        // The far monster is removed so that the second round has only its own hurt one.
        kill(*far, nullptr);
        seconds(0.5f);
        // The hero has walked right in the meantime; putting it back gives both rounds the same
        // distances.
        hero->transform().setPosition({-13.0f, -2.8f, 0.0f});
    }
}

TEST_F(AutoHuntJobTest, AMonsterBackInItsPoolIsSearchedAgainNeverChasedInItsNewLife) {
    MonsterObject* far = farMonster();
    CharacterManager::startAutoHunt(hero, FieldManager::FieldType::None, Monster::None, far);
    ASSERT_EQ(target(), far);
    auto& list = MonsterManager::totalCurrentFieldMonsterList;
    // Recycling by hand skips the kill() used elsewhere, so the entry is taken off the live list
    // first.
    std::erase_if(list, [far](const auto& m) { return m.get() == far; });
    ObjectPool::Recycle(far);
    // The pool may hand out the very same object, so comparing pointers alone could mistake the
    // new monster for the old target. The hunt has to notice that the earlier life is over.
    MonsterObject* again = farMonster();
    ASSERT_NE(again, nullptr);
    frames(1);
    EXPECT_EQ(target(), floor);
}

TEST_F(AutoHuntJobTest, ATargetOnAnotherGroundIsReachedByAPathFindingOfTheHunt) {
    CharacterManager::startAutoHunt(hero, FieldManager::FieldType::None, Monster::None, top);
    seconds(0.2f);
    // An assertion, because at() below throws when the hero has no path finding.
    ASSERT_TRUE(CharacterManager::m_pathFindingCoroutines.contains(hero));
    EXPECT_TRUE(CharacterManager::m_pathFindingCoroutines.at(hero)->fromAutoHunt);
    // Walking a path is part of the hunt, so the hunt still counts as playing meanwhile.
    EXPECT_TRUE(CharacterManager::isPlayingAutoHunt(*me));
}

TEST_F(AutoHuntJobTest, ThePlayersStickHoldRestartsTheHuntHalfASecondAfterItsLastOrder) {
    CharacterManager::startAutoHunt(hero);
    frames(5);
    // The count stays at 1 through the following frames, which stands for a stick held down all
    // that time.
    JoystickController::receivedOrderCountOnCurrentFrame = 1;
    seconds(2.0f);
    // The hold of 2 s is longer than the restart delay, so the hunt staying off shows that the
    // delay counts from the last order and not from the first.
    EXPECT_FALSE(hero->isAutoHuntPlaying);
    EXPECT_FALSE(CharacterManager::isAutoPlaying());
    EXPECT_TRUE(CharacterManager::isPlayingAuto(*me)) << "the interrupted job stays";
    JoystickController::receivedOrderCountOnCurrentFrame = 0;
    // The 30th frame completes the half second; after 29 the hunt must still be off.
    frames(29);
    EXPECT_FALSE(hero->isAutoHuntPlaying);
    frames(1);
    EXPECT_TRUE(hero->isAutoHuntPlaying) << "restarted 0.5 s after the last order";
}

TEST_F(AutoHuntJobTest, AutomaticSkillsTakeTheDeckOnShowAtLevel9AndBothDecksFrom10) {
    auto& skills = scene().createObject("Skills").addComponent<test::FakeRoutineSkills>();
    (void)skills;
    // The skill entries must exist before they can be unlocked below.
    DataManager::refreshCharacterData(*me);
    for (const Skill skill : {Skill::Earthquake, Skill::Slice, Skill::PrudentCounterattack})
        SkillManager::getSkillData(*me, skill)->isUnlocked = true;
    // All buttons are emptied first, so that a button filled beforehand cannot add a cast to the
    // result.
    for (int button = 1; button <= SkillManager::skillButtonMaxIndex; ++button) SkillManager::removeSkillButton(*me, button, false);
    SkillManager::registerSkillButton(*me, 1, Skill::Earthquake, false, nullptr);
    // Button 5 belongs to the second deck, so Slice can only be cast by a hunt that changes decks.
    SkillManager::registerSkillButton(*me, 5, Skill::Slice, false, nullptr);
    // PrudentCounterattack is on no button.
    floor->currentHP = floor->maxHP = 1e12;
    // With this much HP neither monster dies within the seven seconds, and the hunter has a target
    // throughout.
    top->currentHP = top->maxHP = 1e12;
    struct Case {
        int autoLevel;
        std::set<Skill> cast;
        int deckAfter;
    };
    for (const Case& c : {Case{9, {Skill::Earthquake}, 1}, Case{10, {Skill::Earthquake, Skill::Slice}, 2}}) {
        SCOPED_TRACE(c.autoLevel);
        DataManager::currentGameData->autoLevel = c.autoLevel;
        me->currentSelectedSkillDexIndex = 1;
        // One unit from the floor monster at -10, so the time goes into casting and not into
        // walking.
        hero->transform().setPosition({-11.0f, -2.8f, 0.0f});
        // The counter runs on across cases, so only its increase is compared.
        const std::int64_t before = CharacterManager::autoCastedSkillCount;
        CharacterManager::startAutoHunt(hero);
        std::set<Skill> cast;
        for (int frame = 0; frame < 7 * 60; ++frame) {
            // Mana is refilled before each frame, so that a skill's cost cannot be why it is
            // missing.
            hero->currentMana = hero->maxMana = 1e9;
            frames(1);
            // Casts are sampled after every frame because a coroutine may have ended by the time
            // the loop is over; the set keeps each skill once.
            for (const auto& [id, running] : SkillManager::totalSkillCoroutines[me])
                if (running != nullptr) cast.insert(running->skillType);
        }
        // The sets must match exactly, which also shows that the unlocked skill on no button is
        // not cast.
        EXPECT_EQ(cast, c.cast);
        EXPECT_EQ(me->currentSelectedSkillDexIndex, c.deckAfter);
        // At least, not exactly: a skill may be cast again once its cool-down is over.
        EXPECT_GE(CharacterManager::autoCastedSkillCount - before, static_cast<std::int64_t>(c.cast.size()));
        CharacterManager::stopAutoHunt(hero);
        SkillManager::clearSkillCoroutine(hero);
        // Cool-downs and the automatic cast timer are cleared, so the level 10 case starts as
        // fresh as the level 9 one.
        for (const Skill skill : {Skill::Earthquake, Skill::Slice, Skill::PrudentCounterattack})
            SkillManager::getSkillData(*me, skill)->remainCooltime = 0.0f;
        characters->m_autoUseSkillCooltimeData.erase(me);
    }
}

}  // namespace
