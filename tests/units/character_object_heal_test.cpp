// The characters' heal behaviour: self-heals by the auto settings, the party's heal requests with
// their cool-down on the server clock, and the healer's answers.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "skills/skill_manager.h"
#include "support/character_field_fixture.h"
#include "support/fake_routine_skills.h"
#include "units/character_object.h"

namespace {

using Job = CharacterManager::CharacterType;
using State = StateManager::State;
using Skill = SkillManager::SkillType;

// Two clocks run apart here: frames move the game, while the server clock stands still until
// serverSeconds adds to m_clockMillis. That lets a test let a cool-down expire without giving a
// healer any frame to act in.
class CharacterHealTest : public test::CharacterFieldTest {
protected:
    void SetUp() override {
        CharacterFieldTest::SetUp();
        // Until the wizard's Heal routine exists, a Heal that goes ahead in the frame after its cast.
        scene().createObject("Skills").addComponent<test::FakeRoutineSkills>();
        // The lambda reads m_clockMillis anew on each call, so a later change to the counter is a
        // change of server time. It captures this fixture, which is why TearDown has to take it
        // out again.
        engine::Time::setUtcSource([this] { return kStart + std::chrono::milliseconds(m_clockMillis); });
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        // A fixed seed makes the random draws, such as the healer's waiting time, the same on each
        // run.
        engine::Random::setSeed(11);
        me->currentPosition = DataManager::SerializableVector3(-12.0f, -2.8f);
        characters->startGame();
        hero = characters->currentCharacterObject();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        // Dropped before the base tears down: the source points into this fixture and must not
        // outlive it.
        engine::Time::setUtcSource(nullptr);
        CharacterFieldTest::TearDown();
    }

    // Moves the server clock on without running frames.
    void serverSeconds(double s) { m_clockMillis += static_cast<long long>(s * 1000.0 + 0.5); }
    // Runs the frames of that many seconds.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    // A simulated player on the floor at x; a wizard of the second job step has Heal unlocked.
    CharacterObject& spawn(Job job, const std::string& name, float x, bool learnsHeal) {
        auto r = record(job, name, x, -2.8f);
        r->originLanguageType = I18NManager::LanguageType::English;
        if (learnsHeal) {
            r->jobIndex = 2;
            auto heal = std::make_shared<DataManager::SkillData>();
            heal->currentSkillType = Skill::Heal;
            heal->level = 1;
            heal->isUnlocked = true;
            // The whole list is replaced, so Heal is the one skill this record knows, whatever
            // record() had put there.
            r->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
            (*r->skillDataList)[Skill::Heal] = heal;
        }
        CharacterObject* c = characters->spawnCharacter(r, false);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Replaces the party rather than adding to it. The list holds the characters' records, not the
    // objects, so a member must still have its record when it is passed in.
    static void party(const std::vector<const CharacterObject*>& members) {
        AIManager::currentPartyCharacterList.clear();
        for (const CharacterObject* m : members) AIManager::currentPartyCharacterList.push_back(m->currentCharacterData);
    }
    // Round numbers, so that the share compares exactly with the thresholds.
    static void hurt(CharacterObject& c, double share) {
        // Setting maxHP as well keeps the arithmetic plain: a share of 0.7 becomes 70 of 100 HP.
        // The values are written directly, so no hit, blink or request is set off.
        c.maxHP = 100.0;
        c.currentHP = 100.0 * share;
    }
    static std::string line(const std::string& name) {
        // A missing bubble reads as "(none)", which lets one string comparison check both what was
        // said and that nothing was said.
        ChatBubbleObject* b = ChatManager::bubbleOf(name);
        return b == nullptr ? "(none)" : b->chatText->text();
    }
    static void quiet() {
        // Takes away the bubbles of the names used in these tests, so that a line read afterwards
        // must have been spoken since this call.
        for (const char* name : {"Velor", "Rogue", "Mage", "Cleric"}) ChatManager::recycleChat(name);
    }

    static inline const engine::Time::UtcClock::time_point kStart{std::chrono::seconds(1'800'000'000)};
    long long m_clockMillis = 0;
    CharacterObject* hero = nullptr;
};

// The rows vary auto level, auto play and HP share. Without auto play, level 7 is still refused
// and level 8 heals; with it, level 2 is refused and level 3 heals. Both thresholds are inclusive:
// 50 of 100 HP heals at level 5, 70 of 100 at level 8.
TEST_F(CharacterHealTest, ASelfHealFollowsTheAutoLevelTheAutoPlayAndTheRecordsThreshold) {
    struct Case {
        std::string name;
        int autoLevel;
        bool autoPlaying;
        double hpShare;
        double potionShare;
        bool isAutoUseHeal;
        bool heals;
    };
    // Below auto level 7 the threshold is half the HP, from 7 on the record's potion share (0.7).
    for (const Case& c : {
             Case{"level 5 at 40 %, not auto-playing", 5, false, 0.4, 0.7, true, false},
             Case{"level 5 at 40 %, auto-playing", 5, true, 0.4, 0.7, true, true},
             Case{"level 2 at 40 %, auto-playing", 2, true, 0.4, 0.7, true, false},
             Case{"level 3 at 40 %, auto-playing", 3, true, 0.4, 0.7, true, true},
             Case{"level 5 at 60 %, auto-playing", 5, true, 0.6, 0.7, true, false},
             Case{"level 5 at exactly half, auto-playing", 5, true, 0.5, 0.7, true, true},
             Case{"level 7 at 40 %, not auto-playing", 7, false, 0.4, 0.7, true, false},
             Case{"level 7 at 60 %, auto-playing", 7, true, 0.6, 0.7, true, true},
             Case{"level 8 at 40 %, not auto-playing", 8, false, 0.4, 0.7, true, true},
             Case{"level 8 at exactly its share", 8, false, 0.7, 0.7, true, true},
             Case{"level 8 above its share", 8, false, 0.75, 0.7, true, false},
             Case{"level 8 above a low share", 8, false, 0.4, 0.3, true, false},
             Case{"level 8 with the self-heal off", 8, false, 0.1, 0.7, false, false},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
        mage.currentCharacterData->autoLevel = c.autoLevel;
        mage.currentCharacterData->autoUseHPPotionAmount = c.potionShare;
        mage.currentCharacterData->isAutoUseHeal = c.isAutoUseHeal;
        if (c.autoPlaying) CharacterManager::startAutoHunt(&mage);
        hurt(mage, c.hpShare);
        mage.tryHealRequest();
        frames(2);
        // Compared as a truth value, so a row that expects no heal fails if a cast starts, and the
        // other way round.
        EXPECT_EQ(mage.currentState == State::CastSkill, c.heals);
        // The next row spawns a "Mage" again, so this one leaves the field first.
        ObjectPool::Recycle(&mage);
    }
}

TEST_F(CharacterHealTest, AnOwnWizardHealsByTheAccountsAutoLevelNotItsRecordsOwn) {
    struct Case {
        int accountLevel;
        int recordLevel;
        bool heals;
    };
    // By hand: only from auto level 8.
    for (const Case& c : {Case{8, 1, true}, Case{1, 8, false}}) {
        SCOPED_TRACE(std::to_string(c.accountLevel) + " on the account, " + std::to_string(c.recordLevel) + " on the record");
        CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
        mage.currentCharacterData->isMine = true;
        DataManager::currentGameData->autoLevel = c.accountLevel;
        mage.currentCharacterData->autoLevel = c.recordLevel;
        // A tenth of the HP is low enough to heal at level 8, so the level alone decides the
        // outcome.
        hurt(mage, 0.1);
        mage.tryHealRequest();
        frames(2);
        EXPECT_EQ(mage.currentState == State::CastSkill, c.heals);
        ObjectPool::Recycle(&mage);
    }
}

// Adding up the steps gives attempts at 0, 9.9, 10, 15, 19.9, 20, 20, 29.9 and 30 s. The attempt
// at 10 s finds no healer and says nothing, yet it starts the cool-down again: the next line comes
// at 20 s, not at 15 s.
TEST_F(CharacterHealTest, AHurtPartyMemberAsksAtMostEveryTenSecondsOfServerTimeWhetherOrNotAHealerAnswered) {
    CharacterObject& rogue = spawn(Job::Archer, "Rogue", -8.0f, false);
    CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
    hurt(rogue, 0.15);
    struct Step {
        std::string name;
        double later;  // server seconds since the step before
        bool healerInParty;
        bool asks;
    };
    // The cool-down starts at the spawn.
    for (const Step& s : {
             Step{"at the spawn", 0.0, false, false},
             Step{"9.9 s after the spawn", 9.9, true, false},
             Step{"10 s after the spawn, no healer", 0.1, false, false},
             Step{"5 s after the unanswered request", 5.0, true, false},
             Step{"9.9 s after the unanswered request", 4.9, true, false},
             Step{"10 s after the unanswered request", 0.1, true, true},
             Step{"right after the answered request", 0.0, true, false},
             Step{"9.9 s after the answered request", 9.9, true, false},
             Step{"10 s after the answered request", 0.1, true, true},
         }) {
        SCOPED_TRACE(s.name);
        // No frame runs between the steps, so the mage never gets to heal and the rogue stays at
        // 15 HP throughout.
        serverSeconds(s.later);
        if (s.healerInParty) party({&rogue, &mage});
        else party({&rogue});
        quiet();
        rogue.tryHealRequest();
        EXPECT_EQ(line("Rogue"), s.asks ? "Rogue : Mage, heal me please!" : "(none)");
    }
    // Through a landed hit as well.
    serverSeconds(10.0);
    quiet();
    // The party of the last step still stands, and 10 s have passed since the request at 30 s. The
    // forced hit takes the rogue from 15 to 14 HP, and the request follows from the hit itself,
    // without a call to tryHealRequest.
    rogue.decreaseHP(1.0, 0.0, nullptr, false, false, 1.0f, true, true);
    EXPECT_EQ(line("Rogue"), "Rogue : Mage, heal me please!");
}

// The limit for asking is 20 % inclusive: 20 of 100 HP asks, 21 does not. The other silent rows
// are hurt well below that, so their silence has to come from the party, the dead healer or the
// asker's own Heal.
TEST_F(CharacterHealTest, OnlyAHurtLivingSimulatedPlayerInThePartyAsksAndNeverAHealerOrThePlayer) {
    struct Case {
        std::string name;
        Job job;
        double hpShare;
        bool inParty;
        bool deadHealer;
        bool asks;
    };
    for (const Case& c : {
             Case{"an archer at 20 %", Job::Archer, 0.2, true, false, true},
             Case{"an archer at 21 %", Job::Archer, 0.21, true, false, false},
             Case{"an archer out of the party", Job::Archer, 0.1, false, false, false},
             Case{"an archer whose only healer is dead", Job::Archer, 0.1, true, true, false},
             Case{"a wizard that can heal itself", Job::Wizard, 0.1, true, false, false},
         }) {
        SCOPED_TRACE(c.name);
        serverSeconds(10.0);
        CharacterObject& rogue = spawn(c.job, "Rogue", -8.0f, c.job == Job::Wizard);
        // With the self-heal switched off, the wizard row shows that having Heal unlocked is
        // enough to keep a character from asking, even when it does not heal itself.
        rogue.currentCharacterData->isAutoUseHeal = false;
        CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
        if (c.deadHealer) mage.currentHP = 0.0;
        // Outside the party means that the asker alone is absent; the healer stays listed.
        party(c.inParty ? std::vector<const CharacterObject*>{&rogue, &mage} : std::vector<const CharacterObject*>{&mage});
        // The spawn started the cool-down. Without these 10 s every row would be silent and the
        // negative ones would prove nothing.
        serverSeconds(10.0);
        quiet();
        hurt(rogue, c.hpShare);
        rogue.tryHealRequest();
        EXPECT_EQ(line("Rogue") != "(none)", c.asks) << line("Rogue");
        // The healer's cast is what the thanks answer.
        seconds(4.5f);
        // The 4.5 s are 270 frames, longer than the longest wait of 4 s, so the healer has
        // answered by now and the thanks have replaced the request.
        EXPECT_EQ(line("Rogue"), c.asks ? "Rogue : Thanks!" : "(none)");
        ObjectPool::Recycle(&rogue);
        ObjectPool::Recycle(&mage);
    }
    // The player's own hurt character asks nobody, and ignores a request made to it.
    CharacterObject& rogue = spawn(Job::Archer, "Rogue", -8.0f, false);
    CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
    party({&rogue, &mage});
    serverSeconds(10.0);
    quiet();
    hurt(*hero, 0.1);
    hero->tryHealRequest();
    EXPECT_EQ(line("Velor"), "(none)");
    // Handed over directly, since no request would reach the player's character by itself here.
    // Neither an excuse from the hero nor thanks from the rogue may follow.
    hero->receiveHealRequest(&rogue);
    seconds(4.5f);
    EXPECT_EQ(line("Velor"), "(none)");
    EXPECT_EQ(line("Rogue"), "(none)");
}

// The healer's mana, cool-down and life are judged when its wait ends, not when it is asked: the
// rogue gets its request out in all four rows, and the difference shows afterwards.
TEST_F(CharacterHealTest, TheHealerCastsOneToFourSecondsLaterAndTheLinesSayHowItWent) {
    struct Case {
        std::string name;
        double healerMana;
        float healCooltime;
        bool healerDiesWhileWaiting;
        std::string rogueSays;
        std::string mageSays;
    };
    for (const Case& c : {
             Case{"the heal is cast", 100.0, 0.0f, false, "Rogue : Thanks!", "(none)"},
             Case{"the healer is short of mana", 10.0, 0.0f, false, "(none)", "Mage : Not enough mana to heal."},
             Case{"the heal is cooling down", 100.0, 5.0f, false, "(none)", "Mage : My heal is still cooling down."},
             Case{"the healer died while it waited", 100.0, 0.0f, true, "(none)", "(none)"},
         }) {
        SCOPED_TRACE(c.name);
        CharacterObject& rogue = spawn(Job::Archer, "Rogue", -8.0f, false);
        CharacterObject& mage = spawn(Job::Wizard, "Mage", -4.0f, true);
        mage.currentMana = c.healerMana;
        // A remaining 5 s outlasts the longest wait of 4 s, so Heal is still cooling down whenever
        // the healer gets round to it.
        SkillManager::getSkillData(*mage.currentCharacterData, Skill::Heal)->remainCooltime = c.healCooltime;
        party({&rogue, &mage});
        serverSeconds(10.0);
        quiet();
        hurt(rogue, 0.1);
        rogue.tryHealRequest();
        ASSERT_EQ(line("Rogue"), "Rogue : Mage, heal me please!");
        // Set after the request has been taken, which makes this a death during the wait and not a
        // healer that was dead from the start.
        if (c.healerDiesWhileWaiting) mage.currentHP = 0.0;
        // This is 54 frames, just short of the shortest wait. With the 192 frames below it makes
        // 246, or 4.1 s, just past the longest one.
        seconds(0.9f);
        EXPECT_EQ(mage.currentState, State::Idle) << "the healer waits at least 1 s";
        EXPECT_EQ(line("Mage"), "(none)");
        // At most 4 s; the request's own bubble has gone by then.
        seconds(3.2f);
        EXPECT_EQ(line("Rogue"), c.rogueSays);
        EXPECT_EQ(line("Mage"), c.mageSays);
        ObjectPool::Recycle(&rogue);
        ObjectPool::Recycle(&mage);
    }
}

}  // namespace
