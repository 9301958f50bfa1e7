/*
 * Drives the raid skills SpawnMonster, Roar and Heal on a live boss: a test casts through
 * MonsterManager, steps the scene with seconds() or frames(), then reads HP, crowd control,
 * shaders and chat bubbles. For Heal, member() enters party members in a static list; an archer
 * asks for a stun, a warrior answers through RecordingStuns, and that stun breaks the heal. Many
 * checks sit just before and just after a moment in the skill, so the step lengths are tied to its
 * half-second ticks. The party list outlives a test, so TearDown clears it, as does a loop that
 * builds a new party.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "engine/ui/text.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_spawner.h"
#include "skills/skill_manager.h"
#include "support/boss_skill_fixture.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"

namespace {

using Job = CharacterManager::CharacterType;
using Raid = MonsterManager::BossRaidSkillType;
using PartySkill = SkillManager::SkillType;

// A skill manager that records every cast that gets past the cast checks; the cast goes ahead in
// the frame after it and stuns the target monster, as a warrior's stun would.
class RecordingStuns : public SkillManager {
    VELOR_CLASS(RecordingStuns)
public:
    // The entry is written here and not in stun(), because a coroutine body may not run before its
    // first resume: a cast stopped before its first step is still recorded. An entry reads like
    // "Brand Earthquake".
    SkillRoutine getSkillCoroutine(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t /*coroutineID*/,
                                   CastSuccessAction castSuccessAction) override {
        casts.push_back(targetCharacter->currentCharacterData->characterName + " " + std::string(record::enumName(skillData->currentSkillType)));
        return stun(std::move(castSuccessAction));
    }
    // The callback is taken by value so that it lives in the coroutine frame across the wait.
    // Success is reported before the stun lands, and the routine then idles for good, so it stays
    // active until it is stopped from outside.
    engine::Routine stun(CastSuccessAction report) {
        co_await engine::nextFrame();
        report(true);
        if (MonsterObject* monster = target.get()) monster->setCrowdControl(UnitManager::CrowdControlType::Stun, 3.0f, 0.0);
        for (;;) co_await engine::nextFrame();
    }
    // Set by healingBoss(). While it refers to no monster, a cast is still recorded and reported
    // but stuns nobody.
    PooledRef<MonsterObject> target;
    // Grows over the whole test in cast order, so a loop that expects casts clears it at the start
    // of a round.
    std::vector<std::string> casts;
};

// The bosses' field with the raid skills' effect pools, the heal texts, a recording skill manager
// and the texts in English.
class MonsterManagerBossRaidSkillsTest : public test::BossSkillTest {
protected:
    // The base SetUp has to come first, since the scene that receives the skill manager comes from
    // the base fixture.
    void SetUp() override {
        BossSkillTest::SetUp();
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        for (const char* effect : {"@Effect_MonsterSpawn", "@Effect_BossHealEffect", "@Effect_BossHealRoar"})
            pool<engine::GameObject>(std::string("Ingame/Effects/") + effect, 2);
        pool<DamageTextObject>("Ingame/@MonsterHealText", 2);
        skills = &scene().createObject("Skills").addComponent<RecordingStuns>();
    }
    // The party list is static and holds character records; left filled, it would carry this
    // test's party into the next one.
    void TearDown() override {
        AIManager::currentPartyCharacterList.clear();
        BossSkillTest::TearDown();
    }

    // A monster without a cached skeleton counts as not default, so a true result shows both that
    // the view exists and that its look is the normal one.
    bool hasDefaultShader(const MonsterObject& m) const {
        const engine::WorldSkeleton* view = m.cachedSkeleton.get();
        return view != nullptr && view->shader == *ResourcesManager::getShader(ResourcesManager::ShaderType::Default);
    }
    // A simulated player of the party on the floor at x; a warrior knows both stuns and has mana.
    CharacterObject& member(Job job, const std::string& name, float x) {
        auto r = record(job, name, x, -2.8f);
        if (job == Job::Warrior) {
            r->jobIndex = 3;
            // A fresh list gives each warrior just these two skills with a cooldown state of their
            // own, so putting one on cooldown in a test touches no other character.
            r->skillDataList = std::make_shared<record::OrderedMap<PartySkill, std::shared_ptr<DataManager::SkillData>>>();
            for (const PartySkill type : {PartySkill::Earthquake, PartySkill::RoarOfAnger}) {
                auto skill = std::make_shared<DataManager::SkillData>();
                skill->currentSkillType = type;
                skill->level = 1;
                skill->isUnlocked = true;
                (*r->skillDataList)[type] = skill;
            }
        }
        CharacterObject* unit = characters->spawnCharacter(r, false);
        // ASSERT_NE cannot stand here: it returns without a value, and this function has to return
        // a reference.
        EXPECT_NE(unit, nullptr);
        // HP of 1e6 gives round numbers for the percentage checks. The full mana lets a warrior
        // cast either stun, so a refusal comes from the condition a test sets.
        unit->currentHP = unit->maxHP = 1e6;
        unit->currentMana = unit->maxMana = 1000.0;
        // The list takes the record, not the unit. Loops that build a new party clear it first, or
        // the characters of the round before would still be listed.
        AIManager::currentPartyCharacterList.push_back(r);
        return *unit;
    }
    // No bubble gives an empty string, so comparing with "" asserts silence. A text starts with
    // its speaker, as in "Rogue : ...".
    static std::string said(const std::string& name) {
        const ChatBubbleObject* bubble = ChatManager::bubbleOf(name);
        return bubble == nullptr ? std::string() : bubble->chatText->text();
    }
    // Which of the numbered request texts comes up is not fixed, so each one is tried. The numbers
    // start at 1, hence the inclusive upper bound; a count of 0 skips the loop and gives false.
    static bool asksForAStun(const std::string& name) {
        const std::string line = said(name);
        for (int n = 1; n <= I18NManager::getI18NSameTitleCount("REQUEST_STUN_FOR_BOSS_HEAL_"); ++n)
            if (line == name + " : " + I18NManager::Get("REQUEST_STUN_FOR_BOSS_HEAL_" + std::to_string(n))) return true;
        return false;
    }
    // A KingSlime that has lost half its HP, casting its Heal; the first tick comes 0.5 s in.
    MonsterObject& healingBoss() {
        // HP is halved before the cast, so half is missing from the first tick on, as the formula
        // in the tests assumes. Setting the stun target after the cast is early enough, because no
        // frame has run in between.
        MonsterObject& m = boss(Monster::KingSlime, 3.0f);
        m.currentHP = m.maxHP / 2.0;
        MonsterManager::castBossRaidSkill(&m, Raid::Heal);
        skills->target = &m;
        return m;
    }

    RecordingStuns* skills = nullptr;
};

// One monster appears every half second: the n-th at n x 0.5 s, so the fifteenth at 7.5 s. The
// checks at 0.45 s, 7.45 s and 7.55 s stand 0.05 s to one side of a spawn and expect 0, 14 and 15.
TEST_F(MonsterManagerBossRaidSkillsTest, SpawnMonsterAddsFifteenMonstersOfTheBossesWorldAtItsLevelOverSevenAndAHalfSeconds) {
    MonsterObject& m = boss(Monster::KingMushroom, 3.0f);
    m.unitLevel = 90;
    MonsterManager::castBossRaidSkill(&m, Raid::SpawnMonster);
    // A stun does not stop it.
    m.setCrowdControl(CC::Stun, 10.0f, 0.0);
    // The field's own spawners bring monsters too: only those of the boss's spawner (none here) count.
    const auto others = [&m] {
        // Rebuilt from the live field list at each call, passing over entries whose monster is
        // gone, the boss itself and whatever has a parent spawner.
        std::vector<const MonsterObject*> list;
        for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList)
            if (const MonsterObject* o = ref.get(); o != nullptr && o != &m && o->parentSpawner.get() == nullptr) list.push_back(o);
        return list;
    };
    seconds(0.45f);
    EXPECT_TRUE(others().empty());
    seconds(7.0f);
    EXPECT_EQ(others().size(), 14u);
    EXPECT_TRUE(MonsterManager::isCastingBossRaidSkill(&m, Raid::SpawnMonster));
    seconds(0.1f);
    EXPECT_EQ(others().size(), 15u);
    // Two frames let the routine finish after its last spawn and drop its entry from the casts.
    frames(2);
    EXPECT_EQ(casts(m), 0u);
    // Which types appear is not fixed, so each one only has to belong to this world's list.
    const std::vector<Monster> world = MonsterManager::getTotalMonsterList(MonsterManager::WorldType::Rirozu);
    for (const MonsterObject* spawned : others()) {
        EXPECT_EQ(spawned->unitLevel, 90);
        EXPECT_FALSE(spawned->isMiniBoss);
        EXPECT_NE(std::find(world.begin(), world.end(), spawned->currentMonsterType), world.end())
            << record::enumName(spawned->currentMonsterType);
    }
    // They stay when the skill is over.
    seconds(1.0f);
    EXPECT_EQ(others().size(), 15u);
}

// Roar brings HP down to 0.1 % of the maximum but does not raise it to that: the archer at 0.05 %,
// 500 of 1e6, keeps its 500 although the mark is 1000. The boss is stunned after the cast and
// before a frame has run, and the roar still lands.
TEST_F(MonsterManagerBossRaidSkillsTest, RoarLeavesEveryCharacterAtATenthOfAPercentAndAStunBeforeItCancelsNothing) {
    CharacterObject& low = member(Job::Archer, "Rogue", -4.0f);
    low.currentHP = low.maxHP * 0.0005;
    MonsterObject& m = boss(Monster::KingSlime, 3.0f);
    MonsterManager::castBossRaidSkill(&m, Raid::Roar);
    m.setCrowdControl(CC::Stun, 5.0f, 0.0);
    frames(2);
    EXPECT_EQ(casts(m), 0u);
    EXPECT_NEAR(hero->currentHP, hero->maxHP * 0.001, 1e-6);
    EXPECT_NEAR(low.currentHP, low.maxHP * 0.0005, 1e-9) << "already below: no HP lost";
}

// Each of the thirty ticks restores 2 % of the HP still missing, so the missing part shrinks by
// the factor 0.98: 0.98^30 is about 0.545, which takes 50 % missing down to 27.3 % and leaves the
// boss at 72.7 %. The ticks run from 0.5 s to 15.0 s; the check near 14.9 s finds the heal
// running, the one near 15.1 s finds it over.
TEST_F(MonsterManagerBossRaidSkillsTest, AnUninterruptedHealRestoresAboutHalfTheMissingHPInThirtyTicksThenKillsEveryone) {
    CharacterObject& rogue = member(Job::Archer, "Rogue", -4.0f);
    rogue.m_isInvincible = true;
    MonsterObject& m = healingBoss();
    // One frame is enough for the opening: both characters are stunned, invincible or not, and the
    // boss changes its look while its state stays Idle.
    frames(1);
    EXPECT_TRUE(hero->isExistCC(CC::Stun));
    EXPECT_TRUE(rogue.isExistCC(CC::Stun));
    EXPECT_FALSE(hasDefaultShader(m));
    EXPECT_EQ(m.currentState, State::Idle);
    // Every hit deals 1 while it heals.
    seconds(0.6f);
    // Read between the ticks at 0.5 s and 1.0 s, so only the two hits below change the HP.
    const double before = m.currentHP;
    m.decreaseHP(300.0, 0.0, hero, false, false, 1.0f, false, false);
    m.decreaseHP(0.0, 300.0, hero, false, false, 1.0f, false, false);
    // One hit for each of the two damage arguments: 300 costs 1 HP either way, 2 together.
    EXPECT_DOUBLE_EQ(m.currentHP, before - 2.0);
    // The 2 HP are put back because later ticks build on the current HP, and the formula below
    // allows for no damage.
    m.currentHP = before;
    EXPECT_GE(inUse("@MonsterHealText"), 1u);
    seconds(14.3f);
    EXPECT_TRUE(MonsterManager::isCastingBossRaidSkill(&m, Raid::Heal));
    EXPECT_FALSE(hero->isDead());
    seconds(0.2f);
    EXPECT_EQ(casts(m), 0u);
    EXPECT_NEAR(m.currentHP, m.maxHP - m.maxHP / 2.0 * std::pow(0.98, 30), 1e-6);
    EXPECT_TRUE(hero->isDead());
    EXPECT_TRUE(rogue.isDead()) << "invincibility does not save it";
    EXPECT_TRUE(hasDefaultShader(m));
    EXPECT_EQ(m.currentState, State::Idle);
    EXPECT_EQ(inUse("@Effect_BossHealRoar"), 1u);
    // Full damage again.
    m.decreaseHP(300.0, 0.0, hero, false, false, 1.0f, false, false);
    // The hit of 300 has to cost more than the 1 HP it cost during the heal; the exact loss is
    // left open.
    EXPECT_LT(m.currentHP, m.maxHP - m.maxHP / 2.0 * std::pow(0.98, 30) - 1.0);
}

// A heal left alone ends at 15 s with the party's death, so 2 s and then 14 s more reach past that
// end: the hero is alive there exactly when the heal was cancelled. The slow is the control case
// that runs through.
TEST_F(MonsterManagerBossRaidSkillsTest, AStunOrSilenceOnTheBossCancelsItsHealAtOnceAndASlowDoesNot) {
    struct Case {
        CC cc;
        bool cancels;
    };
    for (const Case& c : {Case{CC::Stun, true}, Case{CC::Silence, true}, Case{CC::Slow, false}}) {
        SCOPED_TRACE(std::string(record::enumName(c.cc)));
        MonsterObject& m = healingBoss();
        seconds(2.0f);
        const double healed = m.currentHP;
        m.setCrowdControl(c.cc, 5.0f, 0.0);
        // No frame runs between the crowd control and this check, so the cancel has to happen
        // inside setCrowdControl().
        EXPECT_EQ(MonsterManager::isCastingBossRaidSkill(&m, Raid::Heal), !c.cancels);
        EXPECT_EQ(hasDefaultShader(m), c.cancels);
        EXPECT_NE(m.currentState, State::CastSkill);
        m.decreaseHP(300.0, 0.0, hero, false, false, 1.0f, false, false);
        // The loss shows whether the protection went with the heal: exactly 1 HP while it lasts,
        // more once it is cancelled.
        if (c.cancels)
            EXPECT_LT(m.currentHP, healed - 1.0);
        else
            EXPECT_DOUBLE_EQ(m.currentHP, healed - 1.0);
        seconds(14.0f);
        EXPECT_EQ(hero->isDead(), !c.cancels);
        MonsterManager::clearSkillCoroutine(&m);
        m.clearAllCrowdControl();
        ObjectPool::Recycle(&m);
        // The hero is shared by the rounds, and a heal that runs through kills it. HP is refilled
        // and the state lock opened before the state is set back.
        hero->currentHP = hero->maxHP;
        hero->setStateLock(false);
        hero->setState(State::Idle);
    }
}

// The archer speaks at the first tick, 0.5 s in. The warrior answers 2 to 5 s after that, between
// 2.5 s and 5.5 s of the heal, and the checks at 2.45 s and 5.65 s enclose that span.
TEST_F(MonsterManagerBossRaidSkillsTest, TheArcherAsksTheWarriorWhoStunsTheBossWithinFiveSecondsAndIsThanked) {
    CharacterObject& brand = member(Job::Warrior, "Brand", 0.0f);
    member(Job::Archer, "Rogue", -4.0f);
    MonsterObject& m = healingBoss();
    seconds(0.55f);
    EXPECT_TRUE(asksForAStun("Rogue")) << said("Rogue");
    EXPECT_EQ(said("Velor"), "") << "the player's own character never asks";
    EXPECT_EQ(said("Brand"), "");
    seconds(1.9f);
    EXPECT_TRUE(skills->casts.empty()) << "not before 2 s";
    seconds(3.2f);
    EXPECT_EQ(skills->casts, std::vector<std::string>{"Brand Earthquake"});
    // The heal is ended by the stun that RecordingStuns sets one frame after the recorded cast.
    EXPECT_FALSE(MonsterManager::isCastingBossRaidSkill(&m, Raid::Heal));
    EXPECT_EQ(said("Rogue"), "Rogue : " + I18NManager::Get("NICE_FOR_STUN_1"));
    EXPECT_GT(SkillManager::getSkillData(*brand.currentCharacterData, PartySkill::Earthquake)->remainCooltime, 0.0f) << "a cast of its own";
}

// Earthquake is tried first and RoarOfAnger second. With both refused the heal goes on and no
// thanks are said; missing mana and silence each rule out both skills at once.
TEST_F(MonsterManagerBossRaidSkillsTest, AStunnerRefusedEarthquakeTriesRoarOfAngerAndOneRefusedBothOnlyHearsTheRequest) {
    struct Case {
        const char* name;
        bool earthquakeCooling;
        bool roarCooling;
        bool noMana;
        bool silenced;
        std::vector<std::string> casts;
    };
    for (const Case& c : {Case{"Earthquake cooling down", true, false, false, false, {"Brand RoarOfAnger"}},
                          Case{"both cooling down", true, true, false, false, {}},
                          Case{"no mana", false, false, true, false, {}},
                          Case{"silenced", false, false, false, true, {}}}) {
        SCOPED_TRACE(c.name);
        AIManager::currentPartyCharacterList.clear();
        skills->casts.clear();
        CharacterObject& brand = member(Job::Warrior, "Brand", 0.0f);
        CharacterObject& rogue = member(Job::Archer, "Rogue", -4.0f);
        const auto& data = *brand.currentCharacterData;
        // A cooldown of 60 s outlasts the round, so the skill cannot become ready before the
        // answer is due.
        if (c.earthquakeCooling) SkillManager::getSkillData(data, PartySkill::Earthquake)->remainCooltime = 60.0f;
        if (c.roarCooling) SkillManager::getSkillData(data, PartySkill::RoarOfAnger)->remainCooltime = 60.0f;
        if (c.noMana) brand.currentMana = 0.0;
        MonsterObject& m = healingBoss();
        seconds(0.55f);
        ASSERT_TRUE(asksForAStun("Rogue"));
        // Silenced only after the request, so the archer asks while the warrior could still cast,
        // and the refusal comes later.
        if (c.silenced) brand.setCrowdControl(CC::Silence, 30.0f, 0.0);
        // That makes 5.55 s of heal, just past the latest answer at 5.5 s.
        seconds(5.0f);
        EXPECT_EQ(skills->casts, c.casts);
        EXPECT_EQ(MonsterManager::isCastingBossRaidSkill(&m, Raid::Heal), c.casts.empty());
        EXPECT_EQ(said("Rogue") == "Rogue : " + I18NManager::Get("NICE_FOR_STUN_1"), !c.casts.empty());
        MonsterManager::clearSkillCoroutine(&m);
        m.clearAllCrowdControl();
        ObjectPool::Recycle(&m);
        ObjectPool::Recycle(&brand);
        ObjectPool::Recycle(&rogue);
        // A bubble left over from this round would satisfy asksForAStun() in the next one.
        ChatManager::recycleChat("Rogue");
    }
}

// The answer is tied to the unit that was there when the request came. Once that unit is recycled
// the pending cast is dropped, even with the same character spawned again; a heal that ended
// meanwhile does not drop it.
TEST_F(MonsterManagerBossRaidSkillsTest, ARecycledStunnerCastsNothingAndOneAnsweringAfterTheHealEndedStillCasts) {
    for (const bool recycled : {true, false}) {
        SCOPED_TRACE(recycled ? "recycled and spawned again" : "the heal broken meanwhile");
        AIManager::currentPartyCharacterList.clear();
        skills->casts.clear();
        CharacterObject& brand = member(Job::Warrior, "Brand", 0.0f);
        CharacterObject& rogue = member(Job::Archer, "Rogue", -4.0f);
        // Copied before the recycle, because the character is spawned again from it.
        const auto data = brand.currentCharacterData;
        MonsterObject& m = healingBoss();
        seconds(0.55f);
        ASSERT_TRUE(asksForAStun("Rogue"));
        CharacterObject* again = nullptr;
        if (recycled) {
            characters->recycleCharacter(&brand);
            again = characters->spawnCharacter(data, false);
            ASSERT_NE(again, nullptr);
            // Full mana rules out a refused cast as the reason for an empty list.
            again->currentMana = again->maxMana = 1000.0;
        } else {
            // Silence on the boss ends the heal without touching the warrior, whose answer is
            // still due.
            m.setCrowdControl(CC::Silence, 1.0f, 0.0);
            ASSERT_FALSE(MonsterManager::isCastingBossRaidSkill(&m, Raid::Heal));
        }
        seconds(5.0f);
        EXPECT_EQ(skills->casts.empty(), recycled);
        MonsterManager::clearSkillCoroutine(&m);
        m.clearAllCrowdControl();
        ObjectPool::Recycle(&m);
        // In the recycled round brand has already been given back, so the unit spawned in its
        // place is returned instead.
        ObjectPool::Recycle(again != nullptr ? again : &brand);
        ObjectPool::Recycle(&rogue);
        ChatManager::recycleChat("Rogue");
    }
}

TEST_F(MonsterManagerBossRaidSkillsTest, WithoutAStunnerThePartySaysSoOnceAndWithoutSimulatedPlayersNobodySpeaks) {
    for (const bool withParty : {true, false}) {
        SCOPED_TRACE(withParty ? "an archer and a wizard" : "no party");
        AIManager::currentPartyCharacterList.clear();
        std::vector<CharacterObject*> units;
        if (withParty) {
            units.push_back(&member(Job::Archer, "Rogue", -4.0f));
            units.push_back(&member(Job::Wizard, "Mage", -6.0f));
        }
        MonsterObject& m = healingBoss();
        seconds(0.55f);
        const std::string noStun = I18NManager::Get("NO_STUN_IN_PARTY");
        const bool toldRogue = said("Rogue") == "Rogue : " + noStun;
        const bool toldMage = said("Mage") == "Mage : " + noStun;
        // Together with the next check: exactly one of the two speaks when there is a party, and
        // neither does when there is none.
        EXPECT_EQ(toldRogue || toldMage, withParty);
        EXPECT_FALSE(toldRogue && toldMage);
        EXPECT_EQ(said("Velor"), "");
        // Nothing more for the rest of the heal.
        ChatManager::recycleChat("Rogue");
        ChatManager::recycleChat("Mage");
        // Both bubbles are gone by now, so a text found after these 10 s would be new. At 10.55 s
        // the heal is still short of its end at 15 s.
        seconds(10.0f);
        EXPECT_EQ(said("Rogue"), "");
        EXPECT_EQ(said("Mage"), "");
        EXPECT_TRUE(skills->casts.empty());
        MonsterManager::clearSkillCoroutine(&m);
        ObjectPool::Recycle(&m);
        for (CharacterObject* unit : units) ObjectPool::Recycle(unit);
    }
}

}  // namespace
