// The auto level and its experience, and the per-frame automatic potions and skill timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "items/inventory_manager.h"
#include "items/potion_manager.h"
#include "support/character_field_fixture.h"
#include "support/fake_routine_skills.h"
#include "support/stand_in_call_log_fixture.h"
#include "units/character_object.h"

namespace {

using Job = CharacterManager::CharacterType;
using Consumable = PotionManager::ConsumableType;

// A potion manager that allows a drink while allow is set and keeps what was drunk.
class RecordingPotions : public PotionManager {
    VELOR_CLASS(RecordingPotions)
public:
    using PotionManager::usePotion;
    // The question is counted before it is answered, so a test can tell "not asked" from "asked
    // and refused".
    bool isCanUsePotion(const CharacterDataRef& /*record*/, ConsumableType /*potionType*/, bool isHPPotion) override {
        ++(isHPPotion ? hpAsked : manaAsked);
        return allow;
    }
    // Nothing is taken from an inventory and no HP or mana changes, so a unit that is low stays
    // low after this drink. The using declaration keeps the base class's other overloads visible
    // beside this one.
    void usePotion(const CharacterDataRef& /*record*/, ConsumableType potionType, bool /*isHPPotion*/, bool& isSuccess) override {
        isSuccess = true;
        drunk.push_back(potionType);
    }
    bool allow = true;
    int hpAsked = 0;
    int manaAsked = 0;
    // In the order drunk, HP and mana potions together; tests that run several cases clear it
    // before each.
    std::vector<Consumable> drunk;
};

// The sturdy own warrior on Field1_1 beside a potion manager of the class Potions.
template <class Potions>
class AutoLevelFieldTest : public test::CharacterFieldTest {
protected:
    // The potion manager only has to be in the scene; it is not passed to the character manager.
    // Its type is the template parameter, so the same set-up serves the recording one and the real
    // one.
    void SetUp() override {
        CharacterFieldTest::SetUp();
        me->currentFieldType = FieldManager::FieldType::Field1_1;
        hero = startSturdyWarrior();
        ASSERT_NE(hero, nullptr);
        potions = &scene().createObject("Potions").addComponent<Potions>();
    }

    CharacterObject* hero = nullptr;
    Potions* potions = nullptr;
};

class CharacterManagerAutoLevelTest : public AutoLevelFieldTest<RecordingPotions> {
protected:
    // The account's auto level (the own character's).
    static void autoLevel(int level) { DataManager::currentGameData->autoLevel = level; }
    // The maximum is fixed with the current value, so the share is exactly what the potion check
    // sees.
    void hp(double share) {
        hero->maxHP = 1000.0;
        hero->currentHP = 1000.0 * share;
    }
    void mana(double share) {
        hero->maxMana = 100.0;
        hero->currentMana = 100.0 * share;
    }
    // A reference into the map, so a test can set the timer and read it back. The first access
    // creates an entry at 0.
    float& hpTimer() { return characters->m_autoHPPotionUseCooltimeData[me]; }
    float& manaTimer() { return characters->m_autoManaPotionUseCooltimeData[me]; }
    // Automatic play is switched through a real hunt, since the lower auto levels give potions
    // only while one is running.
    void autoPlaying(bool on) {
        if (on)
            CharacterManager::startAutoHunt(hero);
        else
            CharacterManager::stopAutoHunt(hero);
    }
};

TEST_F(CharacterManagerAutoLevelTest, TheExperienceToLeaveALevelSteepensFromLevel17) {
    // Up to level 16 the cost is 8 + 7 x level: 15 at level 1, 120 at 16. From 17 on it is 6 + 14
    // x level: 244 at 17, 412 at 29.
    for (const auto& [level, exp] : {std::pair{1, 15.0}, std::pair{16, 120.0}, std::pair{17, 244.0}, std::pair{29, 412.0}})
        EXPECT_EQ(CharacterManager::getAutoLevelUpExp(level), exp) << level;
    double total = 0.0;
    // Level 30 is the maximum and has no cost of its own, so the sum stops at 29: 1080 for levels
    // 1 to 16 and 4264 for 17 to 29.
    for (int level = 1; level < CharacterManager::autoMaxLevel; ++level) total += CharacterManager::getAutoLevelUpExp(level);
    EXPECT_EQ(total, 5344.0);
}

TEST_F(CharacterManagerAutoLevelTest, ExperienceLevelsUpToThirtyWhereItStops) {
    struct Case {
        const char* name;
        int level;
        double exp;
        double added;
        int wantLevel;
        double wantExp;
    };
    // One gain can pass several levels: 40 - 15 = 25 leaves level 1, 25 - 22 = 3 leaves level 2,
    // and 3 is short of level 3's 29. At level 4 the 35 stays one below the cost of 36. Reaching
    // 30 drops the rest, here 500 - 412 = 88.
    for (const Case& c : {Case{"40 at level 1: 15 and 22 taken off", 1, 0.0, 40.0, 3, 3.0},
                          Case{"short of the next level", 4, 10.0, 25.0, 4, 35.0},
                          Case{"reaching 30 zeroes the experience", 29, 0.0, 500.0, 30, 0.0},
                          Case{"at 30 nothing changes", 30, 0.0, 100.0, 30, 0.0}}) {
        SCOPED_TRACE(c.name);
        // A record that is not the player's own keeps its level in itself, so these cases leave
        // the account's level alone.
        DataManager::CharacterData simulated(Job::Archer, "Rogue");
        simulated.autoLevel = c.level;
        simulated.autoLevelExp = c.exp;
        CharacterManager::increaseAutoLevelExp(simulated, c.added);
        EXPECT_EQ(CharacterManager::getAutoLevel(simulated), c.wantLevel);
        EXPECT_DOUBLE_EQ(CharacterManager::getAutoLevelExp(simulated), c.wantExp);
    }
}

TEST_F(CharacterManagerAutoLevelTest, AnOwnCharacterGrowsTheAccountsLevelAndItsAchievementASimulatedPlayerItsOwn) {
    // The log has to exist before the first gain, or that achievement call would be missed.
    test::StandInCallLogFixture log;
    autoLevel(1);
    // A value unlike the account's level, so that reading or raising the wrong one shows up.
    me->autoLevel = 5;
    // Level 1 costs 15, so 16 gives level 2 with 1 left over.
    CharacterManager::increaseAutoLevelExp(*me, 16.0);
    EXPECT_EQ(DataManager::currentGameData->autoLevel, 2);
    EXPECT_DOUBLE_EQ(DataManager::currentGameData->autoLevelExp, 1.0);
    EXPECT_EQ(me->autoLevel, 5) << "the record's own pair is not the own character's";
    EXPECT_EQ(CharacterManager::getAutoLevel(hero), 2);
    EXPECT_EQ(CharacterManager::getAutoLevel(*me), 2);
    // Set whether or not a level was gained.
    CharacterManager::increaseAutoLevelExp(*me, 1.0);
    // Each call filters the whole log again, so it can be asked once more after later gains.
    const auto achievements = [&log] {
        std::vector<std::string> set;
        for (const std::string& call : log.calls())
            if (call.starts_with("AchievementManager::setAchievementValue")) set.push_back(call);
        return set;
    };
    // Both entries carry the level 2: the first gain reached it and the second, of 1 experience,
    // stayed on it.
    EXPECT_EQ(achievements(), (std::vector<std::string>{"AchievementManager::setAchievementValue(AutoLevelUp, 2.000000)",
                                                        "AchievementManager::setAchievementValue(AutoLevelUp, 2.000000)"}));

    auto rogue = record(Job::Archer, "Rogue", -6.0f, -2.8f);
    rogue->autoLevel = 7;
    CharacterObject* other = characters->spawnCharacter(rogue, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(CharacterManager::getAutoLevel(other), 7);
    // Leaving level 7 costs 8 + 7 x 7 = 57, so this gain is just enough.
    CharacterManager::increaseAutoLevelExp(*rogue, 57.0);
    EXPECT_EQ(rogue->autoLevel, 8);
    EXPECT_EQ(DataManager::currentGameData->autoLevel, 2);
    EXPECT_EQ(achievements().size(), 2u) << "no achievement for a simulated player";
    // The cast picks the overload for a character pointer. No character counts as level 1 instead
    // of being dereferenced.
    EXPECT_EQ(CharacterManager::getAutoLevel(static_cast<const CharacterObject*>(nullptr)), 1);
}

// From level 3 the HP is looked at in intervals that shorten with the level, and a fixed share
// decides: 40 % drinks although the record says 0.3, and 60 % does not although it says 0.9. From
// level 7 the look comes every frame and the record's own share decides. Up to level 7 automatic
// play is required; from 8 it also works by hand.
TEST_F(CharacterManagerAutoLevelTest, HPPotionsFollowTheLevelsIntervalsAndThresholds) {
    struct Case {
        const char* name;
        int level;
        // False stands for a character played by hand.
        bool autoPlaying;
        double share;
        float timer;
        double threshold;  // the record's own share
        bool drinks;
        float timerAfter;  // before this frame's step is added
    };
    for (const Case& c : {
             Case{"level 3 at 90 s, 40 %: drinks", 3, true, 0.4, 90.0f, 0.3, true, 0.0f},
             Case{"level 3 at 90 s, 60 %: waits another 90 s", 3, true, 0.6, 90.0f, 0.9, false, 0.0f},
             Case{"level 3 before 90 s: no look", 3, true, 0.1, 89.9f, 0.9, false, 89.9f},
             Case{"level 4 every 70 s", 4, true, 0.4, 70.0f, 0.3, true, 0.0f},
             Case{"level 6 every 30 s", 6, true, 0.4, 30.0f, 0.3, true, 0.0f},
             Case{"level 2 never", 2, true, 0.1, 500.0f, 0.9, false, 500.0f},
             Case{"level 7 every frame by the record's 0.3: 25 %", 7, true, 0.25, 0.0f, 0.3, true, 0.0f},
             Case{"level 7 every frame by the record's 0.3: 35 %", 7, true, 0.35, 0.0f, 0.3, false, 0.0f},
             Case{"level 5 by hand never drinks", 5, false, 0.05, 500.0f, 0.9, false, 500.0f},
             Case{"level 8 by hand drinks", 8, false, 0.2, 0.0f, 0.3, true, 0.0f},
         }) {
        SCOPED_TRACE(c.name);
        autoLevel(c.level);
        autoPlaying(c.autoPlaying);
        hp(c.share);
        // Full mana keeps mana potions out of the list that is compared below.
        mana(1.0);
        me->autoUseHPPotionAmount = c.threshold;
        me->currentHPPotionType = Consumable::JuniorHPPotion;
        // The timer is written directly instead of running up to 90 s of frames for each case.
        hpTimer() = c.timer;
        potions->drunk.clear();
        // A direct call makes exactly one check and one timer step, without the rest of a frame.
        characters->autoPotionUpdate();
        EXPECT_EQ(potions->drunk, c.drinks ? std::vector<Consumable>{Consumable::JuniorHPPotion} : std::vector<Consumable>{});
        // The timer only runs where potions could apply: in automatic play at any level, by hand
        // from level 8. Level 5 by hand therefore keeps its 500 untouched, while level 2 in a hunt
        // still counts on.
        const bool counts = c.autoPlaying || c.level >= 8;
        // The step is added after the check. A look at 90 s resets the timer to 0 and the frame
        // ends at one step, even when the HP was too high to drink; at 89.9 s there is no look and
        // the step goes on top.
        EXPECT_NEAR(hpTimer(), c.timerAfter + (counts ? GameManager::deltaTime() : 0.0f), 1e-4);
    }
    autoPlaying(false);
}

// The same ladder as for HP, higher up: 90 s at level 12, 70 s at 13, every frame by 16, and by
// hand from 17.
TEST_F(CharacterManagerAutoLevelTest, ManaPotionsStartAtLevel12AndADrinkNeedsThePotionManagersConsent) {
    struct Case {
        const char* name;
        int level;
        bool autoPlaying;
        double share;
        float timer;
        bool allowed;
        bool drinks;
    };
    for (const Case& c : {
             Case{"level 11 never", 11, true, 0.1, 500.0f, true, false},
             Case{"level 12 at 90 s", 12, true, 0.1, 90.0f, true, true},
             Case{"level 13 before 70 s", 13, true, 0.1, 69.0f, true, false},
             Case{"level 16 every frame", 16, true, 0.1, 0.0f, true, true},
             Case{"level 16 above the share", 16, true, 0.5, 0.0f, true, false},
             Case{"level 16 by hand", 16, false, 0.1, 0.0f, true, false},
             Case{"level 17 by hand", 17, false, 0.1, 0.0f, true, true},
             Case{"no potion or a cool-down running", 17, true, 0.1, 0.0f, false, false},
         }) {
        SCOPED_TRACE(c.name);
        autoLevel(c.level);
        autoPlaying(c.autoPlaying);
        // Full HP keeps HP potions out, so any drink recorded here is a mana potion.
        hp(1.0);
        mana(c.share);
        me->autoUseManaPotionAmount = 0.3;
        manaTimer() = c.timer;
        // A refusal must stop the drink even where level, share and timer all allow it, as in the
        // last case.
        potions->allow = c.allowed;
        potions->drunk.clear();
        characters->autoPotionUpdate();
        EXPECT_EQ(potions->drunk, c.drinks ? std::vector<Consumable>{me->currentManaPotionType} : std::vector<Consumable>{});
    }
    autoPlaying(false);
}

TEST_F(CharacterManagerAutoLevelTest, NoMaximumIsNoDrinkAndARecordlessCharacterIsLoggedAndSkipped) {
    autoLevel(17);
    // With a maximum of 0 the share would be 0 divided by 0, so such a character has to be skipped
    // before any comparison.
    hero->maxHP = hero->currentHP = 0.0;
    hero->maxMana = hero->currentMana = 0.0;
    // At a threshold of 1 nearly any share would call for a drink, so nothing but the missing
    // maximum can hold it back.
    me->autoUseHPPotionAmount = me->autoUseManaPotionAmount = 1.0;
    characters->autoPotionUpdate();
    EXPECT_TRUE(potions->drunk.empty());
    // The potion manager is not even asked; the check ends earlier.
    EXPECT_EQ(potions->hpAsked + potions->manaAsked, 0);

    // A character listed without a record is logged and skipped; the own one is still checked.
    auto stray = record(Job::Archer, "Stray", -6.0f, -2.8f);
    CharacterObject* unit = characters->spawnCharacter(stray, false);
    ASSERT_NE(unit, nullptr);
    // The unit stays listed as spawned and loses only its record, so the update must meet it on
    // its way through the characters.
    unit->currentCharacterData = nullptr;
    // The own warrior is now due for an HP potion, which proves that the update went on. Its
    // maximum mana is still 0, so exactly one drink is expected.
    hp(0.1);
    ::testing::internal::CaptureStderr();
    characters->autoPotionUpdate();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: Error"), std::string::npos) << err;
    EXPECT_EQ(potions->drunk.size(), 1u);
    // The record is put back so that the tear-down finds the unit complete.
    unit->currentCharacterData = stray;
}

TEST_F(CharacterManagerAutoLevelTest, TheAutomaticSkillTimerLivesFromLevel9) {
    autoLevel(8);
    frames(1);
    EXPECT_FALSE(characters->m_autoUseSkillCooltimeData.contains(me));
    autoLevel(9);
    frames(1);
    ASSERT_TRUE(characters->m_autoUseSkillCooltimeData.contains(me));
    const CharacterManager::AutoSkillData& data = characters->m_autoUseSkillCooltimeData.at(me);
    // -1 means that no skill button has been cast yet, as buttons count from 1.
    EXPECT_EQ(data.lastCastedSkillButtonIndex, -1);
    // The frame that creates the timer already adds its own step, so it starts at one step and not
    // at 0.
    EXPECT_NEAR(data.cooltime, GameManager::deltaTime(), 1e-6);
    // Every frame of the game adds its step, none while paused.
    frames(2);
    // One step from the first frame and two from these make three.
    EXPECT_NEAR(characters->m_autoUseSkillCooltimeData.at(me).cooltime, 3.0f * GameManager::deltaTime(), 1e-5);
    GameManager::isPause = true;
    frames(2);
    // The pause flag is static and has to be cleared here, or it would freeze whatever runs next.
    GameManager::isPause = false;
    EXPECT_NEAR(characters->m_autoUseSkillCooltimeData.at(me).cooltime, 3.0f * GameManager::deltaTime(), 1e-5);
    autoLevel(8);
    // Falling below level 9 removes the entry altogether instead of merely stopping it.
    frames(1);
    EXPECT_FALSE(characters->m_autoUseSkillCooltimeData.contains(me));
}

TEST_F(CharacterManagerAutoLevelTest, AWizardHealsItselfBeforeItDrinks) {
    auto& skills = scene().createObject("Skills").addComponent<test::FakeRoutineSkills>();
    auto mage = record(Job::Wizard, "Mage", -4.0f, -2.8f);
    mage->jobIndex = 2;
    // A simulated player's level comes from its own record. At 8 its HP is checked every frame
    // without a hunt, so a single update is enough.
    mage->autoLevel = 8;
    // The skill entries have to be there before Heal can be unlocked.
    DataManager::refreshCharacterData(*mage);
    SkillManager::getSkillData(*mage, SkillManager::SkillType::Heal)->isUnlocked = true;
    CharacterObject* wizard = characters->spawnCharacter(mage, false);
    ASSERT_NE(wizard, nullptr);
    wizard->maxHP = 100.0;
    wizard->currentHP = 10.0;
    // Ample mana, so that the cost of Heal cannot prevent the cast.
    wizard->currentMana = wizard->maxMana = 1e6;
    // At level 1 the own warrior gets no automatic potions, so the one question counted below
    // comes from the wizard.
    autoLevel(1);
    characters->autoPotionUpdate();
    EXPECT_EQ(skills.startedIds.size(), 1u) << "the Heal cast";
    EXPECT_EQ(potions->hpAsked, 1) << "still low: the potion is asked for too";
}

// The automatic potions with the real potion manager: the own warrior and a simulated one at auto
// level 17 drink their chosen potions for real, and the kinds' cool-downs hold the next drinks back.
class AutoPotionsDrinkTest : public AutoLevelFieldTest<PotionManager> {
protected:
    // Both values at 10 % lie below the 0.3 that stock() sets, so both kinds are due at the next
    // update.
    static void low(CharacterObject& unit) {
        unit.maxHP = 1000.0;
        unit.currentHP = 100.0;
        unit.maxMana = 100.0;
        unit.currentMana = 10.0;
    }
    static void stock(DataManager::CharacterData& r) {
        // Two of each kind are put in: one to drink, and one left over to show that the second
        // update is held back by the cool-down and not by an empty inventory.
        DataManager::RandomData random;
        for (const Consumable type : {Consumable::JuniorHPPotion, Consumable::JuniorMPPotion})
            ASSERT_TRUE(InventoryManager::obtainConsumableItem(r, type, 2, false, true, random));
        r.currentHPPotionType = Consumable::JuniorHPPotion;
        r.currentManaPotionType = Consumable::JuniorMPPotion;
        r.autoUseHPPotionAmount = r.autoUseManaPotionAmount = 0.3;
    }
};

TEST_F(AutoPotionsDrinkTest, OwnAndSimulatedCharactersDrinkOncePerCooldown) {
    DataManager::currentGameData->autoLevel = 17;
    auto tessa = record(Job::Warrior, "Tessa", -8.0f, -2.8f);
    tessa->autoLevel = 17;
    CharacterObject* other = characters->spawnCharacter(tessa, false);
    ASSERT_NE(other, nullptr);
    // Each character is stocked and lowered only in its own round, and both are judged by the same
    // numbers, so own and simulated characters must behave alike.
    for (const auto& [r, unit] : {std::pair{me, hero}, std::pair{tessa, other}}) {
        SCOPED_TRACE(r->characterName);
        stock(*r);
        low(*unit);
        characters->autoPotionUpdate();
        // One drink of each kind brings 500 HP and 50 mana: 100 becomes 600, and 10 becomes 60.
        EXPECT_DOUBLE_EQ(unit->currentHP, 600.0);
        EXPECT_DOUBLE_EQ(unit->currentMana, 60.0);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*r, Consumable::JuniorHPPotion), 1);
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*r, Consumable::JuniorMPPotion), 1);
        // No frame runs after the drink, so the cool-down still stands at its full 10 s.
        EXPECT_EQ(potions->getPotionRemainCooltime(r, true), 10.0f);

        // Lowered again, the unit is due by level and share, which leaves the cool-down as the
        // reason for not drinking.
        low(*unit);
        characters->autoPotionUpdate();
        EXPECT_DOUBLE_EQ(unit->currentHP, 100.0) << "the cool-down holds the next drink back";
        EXPECT_EQ(InventoryManager::getConsumableItemCount(*r, Consumable::JuniorHPPotion), 1);
    }
}

}  // namespace
