/*
 * Checks how characters take orders, hits, mana changes, crowd control and game modes. The first
 * group works on a placed hero that keeps the orders it receives as text, so a test can compare
 * what got through the character manager. The second group spawns characters through that manager,
 * calls them directly or runs frames at 60 a second, and reads the result from the unit, its
 * record and the pools. Game mode, party, friends and tutorial step are static and shared by all
 * tests, so cases that change them inside a loop put them back. Expected values are worked out
 * from the numbers each test sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/stat_manager.h"
#include "support/unit_fixture.h"

namespace {

class CharacterObjectTest : public test::PlacedHeroTest {};
using Input = CharacterManager::InputType;

// Five rows separate the three conditions: the input must be the stop, it must be manual, and
// auto-hunt or path-finding must be running. A stop that the automatic play gives itself still
// gets through, as does a manual jump.
TEST_F(CharacterObjectTest, AManualStopIsDroppedOnlyWhileTheCharacterPlaysAutomatically) {
    struct Case {
        std::string name;
        bool autoHunt;
        bool pathFind;
        Input input;
        bool manual;
        bool passed;
    };
    for (const Case& c : {
             Case{"manual stop while idle", false, false, Input::NoMoveInput, true, true},
             Case{"manual stop while auto-hunting", true, false, Input::NoMoveInput, true, false},
             Case{"manual stop while path-finding", false, true, Input::NoMoveInput, true, false},
             Case{"automatic stop while auto-hunting", true, false, Input::NoMoveInput, false, true},
             Case{"manual jump while auto-hunting", true, false, Input::Jump, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The same hero serves all rows, so the orders of the row before are cleared before
        // counting.
        hero->orders.clear();
        hero->isAutoHuntPlaying = c.autoHunt;
        hero->isPathFindPlaying = c.pathFind;
        characters->orderToCharacter(c.input, c.manual);
        EXPECT_EQ(hero->orders.size(), c.passed ? 1u : 0u);
    }
    hero->isAutoHuntPlaying = hero->isPathFindPlaying = false;
    hero->orders.clear();
    // The click handler takes the input as a plain number and passes it on as a manual order,
    // which the recorded text shows.
    characters->OnClickOrderToCharacter(static_cast<int>(Input::MoveLeft));
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"MoveLeft manual"}));
    // With no character placed the order goes nowhere. The hero object still exists, and its list
    // keeps the single MoveLeft from above.
    characters->place(nullptr);
    characters->orderToCharacter(Input::Jump, true);
    EXPECT_EQ(hero->orders.size(), 1u);
}

TEST_F(CharacterObjectTest, StoppingAutoHuntAlsoStopsPathFinding) {
    hero->isAutoHuntPlaying = true;
    hero->isPathFindPlaying = true;
    EXPECT_TRUE(CharacterManager::isAutoPlaying());
    // Both flags fall in one call, yet a single automatic stop is ordered, not one for each kind
    // of play.
    CharacterManager::stopAutoHunt(hero);
    EXPECT_FALSE(hero->isAutoHuntPlaying);
    EXPECT_FALSE(hero->isPathFindPlaying);
    EXPECT_EQ(hero->orders, (std::vector<std::string>{"NoMoveInput auto"}));
    CharacterManager::stopPathFind(hero);  // nothing runs: no further order
    EXPECT_EQ(hero->orders.size(), 1u);
    EXPECT_FALSE(CharacterManager::isAutoPlaying());
}

TEST_F(CharacterObjectTest, TheFrontBoxFollowsTheFacingAndTheScale) {
    // One monster on each side at the same distance, so the facing alone decides which can be
    // found.
    MonsterObject& right = monster(2.5f, 0.0f);
    MonsterObject& left = monster(-2.5f, 0.0f);
    struct Case {
        std::string name;
        MovingObject::Direction facing;
        float scale;
        MonsterObject* found;
    };
    for (const Case& c : {
             Case{"right, short reach", MovingObject::Direction::Right, 1.0f, nullptr},
             Case{"right, scaled reach", MovingObject::Direction::Right, 2.5f, &right},
             Case{"left, scaled reach", MovingObject::Direction::Left, 2.5f, &left},
         }) {
        SCOPED_TRACE(c.name);
        hero->currentDirection = c.facing;
        hero->transform().setLocalScale({c.scale, c.scale, c.scale});
        EXPECT_FLOAT_EQ(hero->scale(), c.scale);
        // The box is given unscaled, 1.5 wide, and the hero's scale is applied inside the call: at
        // 2.5 it becomes 3.75 wide. At scale 1 it falls short of the monster 2.5 away, and the
        // result is null.
        EXPECT_EQ(MonsterManager::getBestClosestMonsterOnFrontWithRect(*hero, {0.0f, 0.0f}, 1.5f, 2.0f), c.found);
    }
}

}  // namespace

// ---- the playing character on the field ----

#include <cmath>
#include <limits>

#include "core/pooled_ref.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "characters/ai_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/tutorial_manager.h"
#include "support/character_field_fixture.h"
#include "units/medal_text_object.h"
#include "units/warrior_object.h"

namespace {

using test::CharacterFieldTest;
using S = StatManager::StatType;
using State = StateManager::State;
using Job = CharacterManager::CharacterType;

// A warrior that counts what reaches its attack.
class CountingWarrior : public WarriorObject {
    VELOR_CLASS(CountingWarrior)
public:
    // Counts first and then hands over to the warrior's own handling, so the attack runs its
    // normal course while being observed.
    void attackEvent() override {
        ++events;
        WarriorObject::attackEvent();
    }
    void attackEnd() override {
        ++ends;
        WarriorObject::attackEnd();
    }
    int events = 0;
    int ends = 0;
};

// Characters come from the manager's pool, so a recycled one may be handed out again under another
// name. Tests that loop over cases recycle theirs, or the next spawn would join it on the field.
class PlayingCharacterTest : public CharacterFieldTest {
protected:
    // A simulated player of that job on the floor at x, spawned by the character manager.
    CharacterObject& spawn(Job job, const char* name, float x) {
        CharacterObject* c = characters->spawnCharacter(record(job, name, x, -2.8f), false);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // A warrior on the floor without the hazards of chance: no evasion, no counter-attack.
    CharacterObject& steadyWarrior(float x) {
        // The stats are overwritten after the spawn has filled them. With both armours at zero a
        // hit of 10 takes exactly 10 HP, which the exact comparisons in the tests rely on.
        CharacterObject& c = spawn(Job::Warrior, "Steady", x);
        c.currentStat->setValue(S::Evade, 0.0);
        c.currentStat->setValue(S::CounterAttack, 0.0);
        c.currentStat->setValue(S::PhysicalArmor, 0.0);
        c.currentStat->setValue(S::MagicalArmor, 0.0);
        return c;
    }
    static float alpha(const CharacterObject& c) { return c.cachedSkeleton->skeleton()->alpha(); }
};

TEST_F(PlayingCharacterTest, SpawnedFromItsRecordWithFullStatsItsSkinAndItsNameLabel) {
    for (const auto& [job, type, skin] : {std::tuple{Job::Warrior, "WarriorObject", "warrior01"}, std::tuple{Job::Archer, "ArcherObject", "archer01"},
                                          std::tuple{Job::Wizard, "WizardObject", "wizard01"}}) {
        SCOPED_TRACE(type);
        // The class name doubles as the character's name, which keeps the three apart. They are
        // not recycled, so three labels are in use at the end.
        CharacterObject& c = spawn(job, type, -10.0f);
        EXPECT_EQ(c.className(), type);
        EXPECT_EQ(c.currentCharacterType, job);
        EXPECT_EQ(c.currentUnitType, UnitManager::UnitType::Character);
        ASSERT_NE(c.currentStat, nullptr);
        EXPECT_GT(c.maxHP, 0.0);
        EXPECT_DOUBLE_EQ(c.currentHP, c.maxHP);
        EXPECT_DOUBLE_EQ(c.currentMana, c.maxMana);
        EXPECT_EQ(c.unitLevel, 1);
        EXPECT_EQ(c.currentState, State::Idle);
        EXPECT_EQ(c.currentDirection, MovingObject::Direction::Right);
        // These two checks abort the test on null, because the lines after them follow the
        // pointers.
        ASSERT_NE(c.cachedSkeleton->skeleton(), nullptr);
        ASSERT_NE(c.cachedSkeleton->skeleton()->skin(), nullptr);
        EXPECT_EQ(c.cachedSkeleton->skeleton()->skin()->name, skin);
        EXPECT_FLOAT_EQ(c.transform().position().y, -2.8f);
    }
    EXPECT_EQ(inUse("@CharacterNameTextObject"), 3u);
}

TEST_F(PlayingCharacterTest, ARefreshRedrawsTheUnitsOneNameLabelInThePartyOrFriendColour) {
    struct Case {
        std::string name;
        // Changes only the shared lists around the record, not the unit. Party membership goes by
        // the record itself, friendship by the name.
        std::function<void(const std::shared_ptr<DataManager::CharacterData>&)> relate;
        engine::Color colour;
    };
    for (const Case& c : {
             Case{"joins the party", [](const auto& r) { AIManager::currentPartyCharacterList.push_back(r); },
                  CharacterNameTextObject::kPartyColor},
             Case{"becomes a friend",
                  [](const auto& r) {
                      auto f = std::make_shared<DataManager::FriendData>();
                      f->userName = r->characterName;
                      DataManager::currentGameData->friendList->push_back(f);
                  },
                  CharacterNameTextObject::kFriendColor},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject& other = spawn(Job::Archer, "Other", -10.0f);
        const UnitObject& unit = other;
        CharacterNameTextObject* label = unit.m_nameTextObject.get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->followTarget.get(), &other.gameObject());
        EXPECT_EQ(label->characterNameText->color, engine::Color::white());
        c.relate(other.currentCharacterData);
        // The relation is set before the refresh, which looks it up and picks the colour then.
        other.refreshNameText();
        EXPECT_EQ(unit.m_nameTextObject.get(), label);  // the same label, drawn again
        EXPECT_EQ(inUse("@CharacterNameTextObject"), 1u);
        EXPECT_EQ(label->characterNameText->color, c.colour);
        EXPECT_EQ(unit.m_medalTextObject.get(), nullptr);  // a simulated player shows no medal
        characters->recycleCharacter(&other);
        // Recycling gives the label back and clears the unit's reference to it. The unit itself
        // can still be read because the pool keeps the object.
        EXPECT_EQ(unit.m_nameTextObject.get(), nullptr);
        EXPECT_EQ(inUse("@CharacterNameTextObject"), 0u);
        // Both lists are static; an entry left behind would still be there for the next row.
        AIManager::currentPartyCharacterList.clear();
        DataManager::currentGameData->friendList->clear();
    }
}

TEST_F(PlayingCharacterTest, AHitBlinksForOneSecondDuringWhichHitsOnlyRecordTheAttackerUnlessForced) {
    CharacterObject& hero = steadyWarrior(-10.0f);
    MonsterObject& first = monster(-9.0f, -2.8f, 100.0);
    MonsterObject& second = monster(-11.0f, -2.8f, 100.0);
    const double full = hero.currentHP;
    // The first hit lands, takes 10 HP and starts the blink. No frame runs before the next two
    // hits, so both fall inside it.
    hero.decreaseHP(10.0, 0.0, &first, false, false, 1.0f, false, false);
    EXPECT_DOUBLE_EQ(hero.currentHP, full - 10.0);
    EXPECT_TRUE(hero.m_isInvincible);
    EXPECT_DOUBLE_EQ(me->hpProgress, 100.0);  // another record
    // The record keeps HP as a percentage: with 200 HP in full, 190 left would be written as 95.
    EXPECT_NEAR(hero.currentCharacterData->hpProgress, (full - 10.0) / full * 100.0, 1e-9);

    // The record of the attacker adds both kinds of damage, 25 + 5 = 30, although the HP do not
    // move.
    hero.decreaseHP(25.0, 5.0, &second, false, false, 1.0f, false, false);
    EXPECT_DOUBLE_EQ(hero.currentHP, full - 10.0);
    EXPECT_EQ(hero.lastAttackerData->attacker.get(), &second);
    EXPECT_DOUBLE_EQ(hero.lastAttackerData->damage, 30.0);
    // The seventh argument forces the hit through the blink: 10 + 7 makes 17 HP lost so far.
    hero.decreaseHP(7.0, 0.0, &second, false, false, 1.0f, true, false);
    EXPECT_DOUBLE_EQ(hero.currentHP, full - 17.0);

    // The skeleton blinks while it lasts and is whole again after it.
    float lowest = 1.0f;
    // Fifty frames are about 0.83 s, still inside the blink. The 15 frames after the loop bring it
    // to 65, past the full second.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        // Keeps the smallest alpha seen, since any single frame may catch the skeleton at full
        // opacity.
        lowest = std::min(lowest, alpha(hero));
    }
    EXPECT_LT(lowest, 1.0f);
    EXPECT_TRUE(hero.m_isInvincible);
    frames(15);
    EXPECT_FALSE(hero.m_isInvincible);
    EXPECT_FLOAT_EQ(alpha(hero), 1.0f);
    // An ordinary hit counts again now that the blink is over, bringing the loss to 20.
    hero.decreaseHP(3.0, 0.0, &first, false, false, 1.0f, false, false);
    EXPECT_DOUBLE_EQ(hero.currentHP, full - 20.0);

    // A dead character ignores every hit.
    hero.decreaseHP(1e9, 0.0, &first, false, false, 1.0f, true, true);
    ASSERT_TRUE(hero.isDead());
    // Even a forced hit does not overwrite the attacker of a dead character, so the one that
    // killed it stays on record.
    hero.decreaseHP(1.0, 0.0, &second, false, false, 1.0f, true, true);
    EXPECT_EQ(hero.lastAttackerData->attacker.get(), &first);
}

// The stat says 80 %, but the share of evaded hits has to settle near 50 %. With 600 hits the
// standard deviation is about 0.02, so a tolerance of 0.07 allows for chance and still rules out
// 0.8.
TEST_F(PlayingCharacterTest, EvasionIsCappedAtHalfAndAnEvadedHitStartsTheBlinkWithAMiss) {
    CharacterObject& hero = steadyWarrior(-10.0f);
    hero.currentStat->setValue(S::Evade, 80.0);
    engine::Random::setSeed(31);
    constexpr int kHits = 600;
    int evaded = 0;
    for (int i = 0; i < kHits; ++i) {
        // Ends the blink by hand. Otherwise the following hits would be ignored, leave the HP full
        // and be counted as evaded.
        hero.m_isInvincible = false;
        // Refilled before each hit, so that HP still at the maximum afterwards can only mean an
        // evasion.
        hero.currentHP = hero.maxHP;
        hero.decreaseHP(1.0, 0.0, nullptr, false, false, 1.0f, false, false);
        EXPECT_TRUE(hero.m_isInvincible);  // hit or evaded, the blink starts
        if (hero.currentHP == hero.maxHP) ++evaded;
    }
    EXPECT_NEAR(evaded / static_cast<double>(kHits), 0.5, 0.07);
    // No frame has run in the loop, so no text has had time to go away and there is at least one
    // for each miss.
    EXPECT_GE(inUse("@EditableDamageText"), static_cast<std::size_t>(evaded));

    // Forced damage is never evaded.
    for (int i = 0; i < 20; ++i) {
        hero.currentHP = hero.maxHP;
        // The blink from the loop above is still on and the 80 % evasion still set; 20 forced hits
        // in a row get past both.
        hero.decreaseHP(1.0, 0.0, nullptr, false, false, 1.0f, true, false);
        EXPECT_DOUBLE_EQ(hero.currentHP, hero.maxHP - 1.0);
    }
}

TEST_F(PlayingCharacterTest, ASkillHitShowsNoTextButStillBlinksAndCountersWhileAPlainHitShowsEachKind) {
    CharacterObject& hero = steadyWarrior(-10.0f);
    hero.currentStat->setValue(S::CounterAttack, 50.0);
    hero.currentStat->setValue(S::CriticalChance, 0.0);
    // A million HP, so that the counter-attack shows as a loss without killing the monster.
    MonsterObject& attacker = monster(-9.0f, -2.8f, 1e6);
    const std::size_t texts = inUse("@CharacterDamage");
    // The fifth argument marks the hit as one of a skill. That suppresses the damage text and
    // nothing else checked here.
    hero.decreaseHP(10.0, 4.0, &attacker, false, true, 1.0f, false, false);
    EXPECT_EQ(inUse("@CharacterDamage"), texts);
    EXPECT_TRUE(hero.m_isInvincible);
    EXPECT_LT(attacker.currentHP, 1e6);  // struck back

    // One frame more than the 60 of the blink; an earlier hit would be ignored and show no text at
    // all.
    frames(61);
    hero.decreaseHP(10.0, 4.0, &attacker, false, false, 1.0f, false, false);
    EXPECT_EQ(inUse("@CharacterDamage"), texts + 2);  // one physical, one magical
    frames(61);
    // Counted afresh, because texts of the earlier hit may have gone back to the pool during the
    // 61 frames.
    const std::size_t later = inUse("@CharacterDamage");
    hero.decreaseHP(10.0, 0.0, nullptr, false, false, 1.0f, false, false);
    // Magical damage of zero gets no text of its own, so the count rises by one instead of two.
    EXPECT_EQ(inUse("@CharacterDamage"), later + 1);  // physical only
}

// The record's progress is a percentage, the expected share a fraction. 0.3 % is raised to 1 %,
// which is 2 of 200 mana, as are zero and negative values. 150 % is cut to the whole, and NaN,
// which compares false with any bound, also gives the whole.
TEST_F(PlayingCharacterTest, HitPointsAndManaComeBackFromTheRecordsSharesAtOnePercentAtLeast) {
    CharacterObject& hero = spawn(Job::Wizard, "Shares", -10.0f);
    hero.maxMana = 200.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double progress;
        double share;
    };
    for (const Case& c : {Case{0.3, 0.01}, Case{0.0, 0.01}, Case{-5.0, 0.01}, Case{50.0, 0.5}, Case{150.0, 1.0}, Case{nan, 1.0}}) {
        SCOPED_TRACE(c.progress);
        hero.currentCharacterData->hpProgress = c.progress;
        hero.currentCharacterData->manaProgress = c.progress;
        // One call restores both values, mana as well as HP, despite its name.
        hero.refreshHP();
        EXPECT_NEAR(hero.currentHP, c.share * hero.maxHP, 1e-9);
        EXPECT_NEAR(hero.currentMana, c.share * 200.0, 1e-9);
    }
}

TEST_F(PlayingCharacterTest, ManaMovesWithinItsBoundsAndNeverWritesANaNShare) {
    CharacterObject& hero = spawn(Job::Wizard, "Mana", -10.0f);
    auto& record = *hero.currentCharacterData;
    hero.maxMana = 200.0;
    hero.currentMana = 100.0;
    // Leaves 50 of 200 mana, written to the record as 25 %.
    hero.decreaseMana(50.0);
    EXPECT_DOUBLE_EQ(record.manaProgress, 25.0);
    // More than is left empties the mana without going below zero; the gain of 500 below stops at
    // the maximum of 200 in the same way.
    hero.decreaseMana(500.0);
    EXPECT_DOUBLE_EQ(hero.currentMana, 0.0);
    EXPECT_DOUBLE_EQ(record.manaProgress, 0.0);
    hero.increaseMana(500.0);
    EXPECT_DOUBLE_EQ(hero.currentMana, 200.0);
    EXPECT_DOUBLE_EQ(record.manaProgress, 100.0);

    // Without a maximum the share stays what it was.
    hero.maxMana = 0.0;
    hero.currentMana = 0.0;
    record.manaProgress = 40.0;
    // With a maximum of zero the share would be 0 / 0, a NaN that would stay in the record. The
    // old 40 % is kept instead, and the mana itself stays at zero.
    hero.decreaseMana(5.0);
    hero.increaseMana(5.0);
    EXPECT_DOUBLE_EQ(record.manaProgress, 40.0);
    EXPECT_DOUBLE_EQ(hero.currentMana, 0.0);
}

TEST_F(PlayingCharacterTest, ASlowLengthensTheAttackIntervalAndSlowsTheAttackAnimation) {
    CharacterObject& hero = spawn(Job::Warrior, "Slowed", -10.0f);
    // Without this the character might shrug off the Slow, and the ratios below would not hold.
    hero.currentStat->setValue(S::CCIgnore, 0.0);
    const double interval = hero.currentStat->getValue(S::CurrentAttackSpeed);
    const double speed = hero.currentStat->getValue(S::MoveSpeed);
    ASSERT_GT(interval, 0.0);
    hero.setCrowdControl(UnitManager::CrowdControlType::Slow, 5.0f, 40.0);
    // Despite its name the stat is the time between two attacks, so a Slow of 40 raises it to 1.4
    // times its value while the walking speed drops to 0.6 times.
    EXPECT_NEAR(hero.currentStat->getValue(S::CurrentAttackSpeed), interval * 1.4, 1e-9);
    EXPECT_NEAR(hero.currentStat->getValue(S::MoveSpeed), speed * 0.6, 1e-9);
    // Waits out one whole slowed interval so that the attack is ready. The cast cuts off the
    // fraction of a frame, and the two extra frames make up for it.
    frames(static_cast<std::uint64_t>(interval * 1.4 * 60.0) + 2);
    hero.receiveOrder(CharacterManager::InputType::Attack, false);
    ASSERT_EQ(hero.currentState, State::Attack);
    // The animation follows the slowed interval: at 1 s, slowed to 1.4 s, it plays at about 0.71
    // of its normal speed.
    EXPECT_NEAR(hero.cachedSkeleton->animationState()->timeScale(), 1.0 / (interval * 1.4), 1e-5);

    // A Slow stronger than 99 counts as 99.
    hero.setCrowdControl(UnitManager::CrowdControlType::Slow, 5.0f, 250.0);
    // The new Slow takes the place of the first and is applied to the unslowed interval: 1.99
    // times, neither 1.4 × 1.99 nor 1.4 + 0.99.
    EXPECT_NEAR(hero.currentStat->getValue(S::CurrentAttackSpeed), interval * 1.99, 1e-9);

    // Clearing every crowd control gives the full speed back.
    hero.clearAllCrowdControl();
    EXPECT_NEAR(hero.currentStat->getValue(S::CurrentAttackSpeed), interval, 1e-9);
    EXPECT_NEAR(hero.currentStat->getValue(S::MoveSpeed), speed, 1e-9);
}

TEST_F(PlayingCharacterTest, TheAttackStatePlaysItsAnimationWhoseEventReachesTheAttackAndEndsInIdle) {
    // The manager spawns ordinary warriors, so the counting one is put together by hand: the
    // object, its skeleton on a child node, the two cached references, the type, the record and
    // finally initUnit.
    engine::GameObject& object = scene().createObject("Counting");
    object.transform().setPosition({-10.0f, -2.8f, 0.0f});
    auto& warrior = object.addComponent<CountingWarrior>();
    engine::GameObject& node = scene().createObject("Skeleton", &object);
    auto& view = node.addComponent<engine::WorldSkeleton>();
    view.setSkeletonDataAsset(engine::SkeletonData::load("characters/Warrior"));
    // Asset and skin name are set before initialize, which builds the skeleton from them.
    view.initialSkinName = "warrior01";
    view.initialize(true);
    warrior.cachedSkeleton = &view;
    warrior.cachedSkeletonTransform = &node;
    warrior.currentCharacterType = Job::Warrior;
    warrior.refreshCharacterData(record(Job::Warrior, "Counting", -10.0f, -2.8f));
    warrior.initUnit();
    const double interval = warrior.currentStat->getValue(S::CurrentAttackSpeed);
    // Lets the first attack interval run out, rounded up by two frames, so that the order below is
    // accepted at once.
    frames(static_cast<std::uint64_t>(interval * 60.0) + 2);

    warrior.receiveOrder(CharacterManager::InputType::Attack, true);
    ASSERT_EQ(warrior.currentState, State::Attack);
    // It turns toward the held direction but does not walk on the ground.
    warrior.receiveOrder(CharacterManager::InputType::MoveLeft, true);
    frames(2);
    EXPECT_EQ(warrior.currentDirection, MovingObject::Direction::Left);
    EXPECT_FLOAT_EQ(warrior.transform().position().x, -10.0f);
    // The 0.5 s animation, with its "hit" at 0.2 s, plays in half an attack interval.
    frames(static_cast<std::uint64_t>(0.5 * interval * 60.0) + 4);
    // With an interval of 1 s the animation takes 0.5 s and its event comes at 0.2 s; with 2 s, 1
    // s and 0.4 s. Either way one attack must yield one event and one end, and the wait is too
    // short for a second attack.
    EXPECT_EQ(warrior.events, 1);
    EXPECT_EQ(warrior.ends, 1);
    // The left order is still held, so what follows the attack is left open; it must merely be
    // over.
    EXPECT_NE(warrior.currentState, State::Attack);
}

TEST_F(PlayingCharacterTest, AJumpingAttackerKeepsSteeringInTheAir) {
    CharacterObject& hero = spawn(Job::Archer, "Jumper", -10.0f);
    // Two seconds on the ground before the jump, so that the attack is ready by the time it is
    // ordered.
    frames(120);
    hero.receiveOrder(CharacterManager::InputType::Jump, true);
    ASSERT_TRUE(hero.isJumping);
    hero.receiveOrder(CharacterManager::InputType::Attack, true);
    // The same held direction that only turns a standing attacker has to move one in the air: more
    // than 0.2 units within 10 frames.
    hero.receiveOrder(CharacterManager::InputType::MoveRight, true);
    ASSERT_EQ(hero.currentState, State::Attack);
    frames(10);
    EXPECT_GT(hero.transform().position().x, -10.0f + 0.2f);
}

TEST_F(PlayingCharacterTest, ASimulatedPlayerGrumblesAboutAStolenKillThenChatsBeforeItStandsIdle) {
    MonsterObject& victim = monster(-9.0f, -2.8f, 10.0);
    // Zeroed directly, without a killing hit, so the monster stays in place as a dead target that
    // nobody here has claimed.
    victim.currentHP = 0.0;
    MonsterObject& alive = monster(-8.0f, -2.8f, 10.0);
    struct Case {
        std::string name;
        bool isMine;
        GameManager::GameModeType mode;
        MonsterObject* target;
        bool killedItself;
        bool grumbles;
    };
    // The first row meets all the conditions. Each of the others breaks one of them: not the
    // player's own, field mode, someone else's kill, a dead target, and a target at all.
    for (const Case& c : {Case{"someone else's kill", false, GameManager::GameModeType::Field, &victim, false, true},
                          Case{"the player's own character", true, GameManager::GameModeType::Field, &victim, false, false},
                          Case{"in a dungeon", false, GameManager::GameModeType::Dungeon, &victim, false, false},
                          Case{"its own kill", false, GameManager::GameModeType::Field, &victim, true, false},
                          Case{"a living target", false, GameManager::GameModeType::Field, &alive, false, false},
                          Case{"no target", false, GameManager::GameModeType::Field, nullptr, false, false}}) {
        SCOPED_TRACE(c.name);
        CharacterObject& npc = spawn(Job::Archer, "Grumbler", -10.0f);
        npc.isMine = c.isMine;
        GameManager::currentGameMode = c.mode;
        npc.attackTargetMonster = c.target;
        // The kill counts as the character's own when this points to the same monster as the
        // attack target.
        npc.killedMonster = c.killedItself ? c.target : nullptr;
        engine::Random::setSeed(5);
        bool reserved = false;
        // Grumbling is left to chance, so the attack event gets up to 60 tries with a fixed seed.
        // The silent rows go through all 60 without a reservation.
        for (int i = 0; i < 60 && !reserved; ++i) {
            npc.attackEvent();
            reserved = npc.m_isReservedChat;
        }
        // The mode is static, so it goes back to the field before the checks and the next row.
        GameManager::currentGameMode = GameManager::GameModeType::Field;
        EXPECT_EQ(reserved, c.grumbles);
        EXPECT_EQ(ChatManager::bubbleOf("Grumbler") != nullptr, c.grumbles);
        if (c.grumbles) {
            // The attack has to end from the Attack state: attackEnd then uses up the reservation
            // and goes to Chatting instead of straight to Idle.
            npc.setState(State::Attack);
            npc.attackEnd();
            EXPECT_EQ(npc.currentState, State::Chatting);
            EXPECT_FALSE(npc.m_isReservedChat);
            frames(70);  // at least 1.2 s
            const bool early = npc.currentState == State::Idle;
            frames(180);  // at most 4 s in all
            // Now 250 frames, about 4.2 s, have passed, just beyond the longest chat.
            EXPECT_EQ(npc.currentState, State::Idle);
            (void)early;
        }
        characters->recycleCharacter(&npc);
        // Recycling the speaker takes its bubble away too, so no line is left hanging without a
        // character.
        EXPECT_EQ(ChatManager::bubbleOf("Grumbler"), nullptr);
    }
}

TEST_F(PlayingCharacterTest, TheRecordsPositionAndTimesAreWrittenInFieldPlayOnly) {
    CharacterObject& npc = spawn(Job::Warrior, "Walker", -10.0f);
    auto& record = *npc.currentCharacterData;
    frames(2);
    EXPECT_FLOAT_EQ(record.currentPosition.x, -10.0f);
    EXPECT_FLOAT_EQ(record.currentPosition.y, -2.8f);
    EXPECT_NE(record.lastSeenTime, engine::DateTime{});
    // Both times are written from the same moment, so they must be equal and not merely close.
    EXPECT_EQ(record.lastBackgroundHuntTime, record.lastSeenTime);

    struct Case {
        std::string name;
        GameManager::GameModeType mode;
        GameManager::GameModeType initialMode;
        bool written;
    };
    // Both the current mode and the one the character was initialised in must be the field. The
    // row that writes comes last and shows that writing resumes after the two that do not.
    for (const Case& c : {Case{"a dungeon", GameManager::GameModeType::Dungeon, GameManager::GameModeType::Field, false},
                          Case{"initialised in a dungeon", GameManager::GameModeType::Field, GameManager::GameModeType::Dungeon, false},
                          Case{"the field", GameManager::GameModeType::Field, GameManager::GameModeType::Field, true}}) {
        SCOPED_TRACE(c.name);
        // Zero serves as a marker: the walker stands at x = -10, so a value other than zero proves
        // that the record was written.
        record.currentPosition = DataManager::SerializableVector3(0.0f, 0.0f);
        GameManager::currentGameMode = c.mode;
        npc.initialGameMode = c.initialMode;
        frames(2);
        EXPECT_EQ(record.currentPosition.x != 0.0f, c.written);
    }
    // Back in its pool it writes nothing either.
    characters->recycleCharacter(&npc);
    record.currentPosition = DataManager::SerializableVector3(0.0f, 0.0f);
    frames(2);
    EXPECT_FLOAT_EQ(record.currentPosition.x, 0.0f);
}

TEST_F(PlayingCharacterTest, ARecycledCharactersReferencesAndItsMonstersReadNull) {
    CharacterObject& hero = spawn(Job::Warrior, "Keeper", -10.0f);
    MonsterObject& target = monster(-9.0f, -2.8f, 100.0);
    hero.attackTargetMonster = &target;
    hero.killedMonster = &target;
    // The hero is not told about this; its two references notice by themselves that the copy they
    // meant has gone back to the pool.
    ObjectPool::Recycle(&target);
    EXPECT_EQ(hero.attackTargetMonster.get(), nullptr);
    EXPECT_EQ(hero.killedMonster.get(), nullptr);
    // The same copy, out again for someone else (the pool hands out its other free copy first).
    MonsterObject* out = &monster(-9.0f, -2.8f, 100.0);
    if (out != &target) out = &monster(-9.0f, -2.8f, 100.0);
    // The test needs the very same object back. Only then does the null below show that a
    // reference is tied to one use of a pooled copy and not just to its address.
    ASSERT_EQ(out, &target);
    MonsterObject& again = *out;
    EXPECT_EQ(hero.attackTargetMonster.get(), nullptr);

    // Makes the hero the monster's last attacker, which gives a reference in the other direction
    // to check once the hero is recycled.
    again.decreaseHP(1.0, 0.0, &hero, false, false, 1.0f, false, false);
    const PooledRef<CharacterObject> handle(&hero);
    // A shared copy of the record, held so that it can still be looked up after the character has
    // been recycled.
    const auto list = hero.currentCharacterData;
    characters->recycleCharacter(&hero);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(again.lastAttackerData->attacker.get(), nullptr);
    EXPECT_FALSE(characters->totalPlayingCharacterList.contains(list));
    CharacterObject& next = spawn(Job::Warrior, "Next", -5.0f);
    ASSERT_EQ(&next, &hero);  // the one copy of the pool serves the next warrior
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(again.lastAttackerData->attacker.get(), nullptr);
    // The next user of the copy must not inherit the target of the one before.
    EXPECT_EQ(next.attackTargetMonster.get(), nullptr);
}

TEST_F(PlayingCharacterTest, TheBossRaidHoldsTheCharactersInWaitUntilTheFightRuns) {
    CharacterObject& hero = spawn(Job::Warrior, "Raider", -10.0f);
    GameManager::currentGameMode = GameManager::GameModeType::BossRaid;
    BossRaidManager::isPlayingBossRaid = false;
    frames(2);
    EXPECT_EQ(hero.currentState, State::Wait);
    // The order arrives while the raid has not begun, and the character must not leave Wait for
    // it.
    hero.receiveOrder(CharacterManager::InputType::MoveRight, true);
    EXPECT_EQ(hero.currentState, State::Wait);
    // Once the fight runs, the raid's start frees it and nothing holds it any more.
    BossRaidManager::isPlayingBossRaid = true;
    // The lock is released before the state is set, and the frames that follow show that the
    // update does not put the character back into Wait once the fight runs.
    hero.setStateLock(false);
    hero.setState(State::Idle);
    frames(2);
    EXPECT_EQ(hero.currentState, State::Idle);
    // A static flag, put back so that it does not reach the next test.
    BossRaidManager::isPlayingBossRaid = false;
}

TEST_F(PlayingCharacterTest, APartyMemberKeepsItsWalkingSecondsToThePlayerWhenItHasAnEntry) {
    me->currentPosition = DataManager::SerializableVector3(-10.0f, -2.8f);
    characters->startGame();
    CharacterObject& member = spawn(Job::Archer, "Member", 2.0f);
    CharacterObject& stranger = spawn(Job::Wizard, "Stranger", 6.0f);
    const double speed = member.currentStat->getValue(S::MoveSpeed);
    // The expected value is divided by the speed, so zero has to be ruled out first.
    ASSERT_GT(speed, 0.0);
    AIManager::currentPartyCharacterList = {member.currentCharacterData};
    // The entry starts with a value that differs from the right one, so the frame must overwrite
    // it.
    AIManager::characterPartyDistanceData[member.currentCharacterData] = 15.0f;
    frames(1);
    // From x = 2 to the player at -10 is 12 units; at a speed of 4 that would be 3 seconds.
    EXPECT_NEAR(AIManager::characterPartyDistanceData[member.currentCharacterData], 12.0 / speed, 1e-4);
    // Asked with contains, since the index operator would itself create the missing entry.
    EXPECT_FALSE(AIManager::characterPartyDistanceData.contains(stranger.currentCharacterData));
    EXPECT_FALSE(AIManager::characterPartyDistanceData.contains(me));
    // Without an entry none is made.
    AIManager::characterPartyDistanceData.clear();
    frames(1);
    EXPECT_TRUE(AIManager::characterPartyDistanceData.empty());
}

TEST_F(PlayingCharacterTest, ThePlayersCharacterAdvancesTheMoveAndJumpTutorialsWhereThePlatformsAre) {
    using Tutorial = TutorialManager::TutorialType;
    me->currentPosition = DataManager::SerializableVector3(-12.0f, -2.8f);
    characters->startGame();
    CharacterObject& hero = *characters->currentCharacterObject();
    struct Case {
        std::string name;
        Tutorial tutorial;
        int step;
        float x;
        float y;
        bool advances;
    };
    // Step 2 of the move tutorial needs a platform overhead, step 8 of the jump tutorial a
    // character down on the floor. The third row has the platform but the wrong step and must stay
    // where it is.
    for (const Case& c : {Case{"move: no platform above", Tutorial::Move, 2, -12.0f, -2.8f, false},
                          Case{"move: a platform above", Tutorial::Move, 2, -6.0f, -2.8f, true},
                          Case{"move: another step", Tutorial::Move, 3, -6.0f, -2.8f, false},
                          Case{"jump: on a platform over the floor", Tutorial::Jump, 8, -6.0f, -1.8f, false},
                          Case{"jump: on the floor", Tutorial::Jump, 8, -12.0f, -2.8f, true}}) {
        SCOPED_TRACE(c.name);
        // Twelve empty entries, enough for the highest index reached here, 8 + 1 = 9.
        TutorialManager::totalTutorialActionData[c.tutorial] = std::vector<TutorialManager::TutorialActionData>(12);
        TutorialManager::currentTutorialType = c.tutorial;
        TutorialManager::currentTutorialFocusedIndex = c.step;
        hero.transform().setPosition({c.x, c.y, 0.0f});
        // The position was set directly, without walking or falling, so the ground under the
        // character has to be looked up again before the frame that judges it.
        hero.updateStayingGround();
        frames(1);
        // A step forward is exactly one, even though the character goes on standing in the right
        // place.
        EXPECT_EQ(TutorialManager::currentTutorialFocusedIndex, c.advances ? c.step + 1 : c.step);
    }
    TutorialManager::currentTutorialType = Tutorial::None;
}

TEST_F(PlayingCharacterTest, KnockbackChanceAndTheManaHeal) {
    CharacterObject& hero = spawn(Job::Wizard, "Pusher", -10.0f);
    MonsterObject& target = monster(-9.0f, -2.8f, 100.0);
    target.currentStat = std::make_shared<UnitManager::StatData>();
    // Chances of 0 and 100 take the luck out of the check: the first call can never push and the
    // second must.
    hero.currentStat->setValue(S::Knockback, 0.0);
    hero.tryKnockback(&target);
    EXPECT_FALSE(target.isExistCC(UnitManager::CrowdControlType::Knockback));
    hero.currentStat->setValue(S::Knockback, 100.0);
    hero.tryKnockback(&target);
    EXPECT_TRUE(target.isExistCC(UnitManager::CrowdControlType::Knockback));

    hero.maxMana = 100.0;
    hero.currentMana = 10.0;
    hero.currentStat->setValue(S::ManaHeal, 7.0);
    // The stat is a flat amount, not a percentage: 10 + 7 = 17, far enough below the maximum of
    // 100 that no limit comes into play.
    hero.autoHealEvent();
    EXPECT_DOUBLE_EQ(hero.currentMana, 17.0);
}

}  // namespace
