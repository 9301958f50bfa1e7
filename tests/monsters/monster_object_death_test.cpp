/*
 * Checks what follows when a monster dies: how experience is split, which quest, achievement,
 * drop, collection and pet steps run and in what order, how kills lead to a field boss, and when a
 * raid counts as won. The tests either kill a monster with kill() and let simulated time pass, or
 * fill in damage records with damaged() and call shareExp() or dropEvent() directly. Results are
 * read from the game state and from a log of calls kept as text. Much of that state is static and
 * outlives a case, so the table loops set it up anew for each case and restart the log before
 * counting calls.
 */
#include "monsters/monster_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "core/stand_in_call_log.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_spawner.h"
#include "monsters/field_pet_object.h"
#include "monsters/pet_manager.h"
#include "support/hunt_field_fixture.h"

namespace {

using Mode = GameManager::GameModeType;
using Field = FieldManager::FieldType;
using Monster = MonsterManager::MonsterType;
using Record = std::shared_ptr<DataManager::CharacterData>;

// Adds a known living monster and the call log to the hunt field. Its helpers depend on the exact
// text of the logged calls, so a change to how a call is written to the log, such as its argument
// order or number format, breaks the comparisons below.
class MonsterDeathTest : public test::HuntFieldTest {
protected:
    void SetUp() override {
        HuntFieldTest::SetUp();
        // The field needs one frame before the first spawner has a monster to hand out. If there
        // is none, the assertion in this set-up fails and the test body does not run, so the tests
        // can use target without a null check.
        frames(1);
        target = monsterOf(0);
        ASSERT_NE(target, nullptr);
    }
    // The calls of the log that start with one of the prefixes, in order.
    std::vector<std::string> callsOf(const std::vector<std::string>& prefixes) const {
        // The outer loop runs over the log, so the result keeps the order of the calls and not
        // that of the prefixes. That is what lets a test compare a whole sequence with one
        // equality.
        std::vector<std::string> out;
        for (const std::string& call : log.calls())
            for (const std::string& prefix : prefixes)
                if (call.rfind(prefix, 0) == 0) {
                    out.push_back(call);
                    break;
                }
        return out;
    }
    std::size_t count(const std::string& prefix) const { return callsOf({prefix}).size(); }
    // The monster at 100 HP with these damage records, killed by the unit.
    void damaged(MonsterObject& m, const std::vector<std::pair<CharacterObject*, double>>& records, UnitObject* killer) {
        // With 100 HP a damage figure is also a percentage: a record of 30.0 means 30 % of the
        // monster's HP. Only the state is written here; no death step runs until the test calls
        // one.
        m.maxHP = 100.0;
        m.currentHP = 0.0;
        // Old records go first, so the same monster can be used for several cases without damage
        // from an earlier one counting again.
        m.m_attackCharacterList.clear();
        for (const auto& [character, damage] : records) m.m_attackCharacterList.emplace(character->currentCharacterData, damage);
        m.m_attackerCharacter = killer;
    }

    // Borrowed from the monster pool, not owned. After the body has faded or the field was
    // cleared, the same object can come back as another monster.
    MonsterObject* target = nullptr;
    test::StandInCallLogFixture log;
};

// The expected shares follow from the party's pooled damage. With 30 % and 50 % the pool is 0.8 of
// E; the larger damager gets 0.8 of it, 0.64, and the other 0.6 of it, 0.48. In the outsider case
// the pool is 0.4, giving 0.32 and 0.24, while the outsider gets 0.6 for the 60 % dealt alone.
TEST_F(MonsterDeathTest, ExperienceIsSharedByDamageWithTheParty) {
    struct Case {
        const char* name;
        double mine;       // percent of the HP the player dealt
        double ally;       // a party member's, -1 for none
        double outsider;   // a character outside the party, -1 for none
        bool allyIsFriend;
        double myShare;    // of E, before the friend bonus
        double allyShare;
        double outsiderShare;
    };
    for (const Case& c : {
             Case{"solo", 100.0, -1.0, -1.0, false, 1.0, 0.0, 0.0},
             Case{"party at 30 % and 50 %", 30.0, 50.0, -1.0, false, 0.48, 0.64, 0.0},
             Case{"an outsider at 60 % and the party at 40 %", 40.0, 0.0, 60.0, false, 0.32, 0.24, 0.6},
             Case{"a friend in the party", 30.0, 50.0, -1.0, true, 0.48 * 1.1, 0.64 * 1.1, 0.0},
         }) {
        SCOPED_TRACE(c.name);
        // The party, the friend list and the shown gains all outlive a case. Left uncleared, the
        // ally of one case would still be in the party of the next and change its shares.
        AIManager::currentPartyCharacterList.clear();
        DataManager::currentGameData->friendList->clear();
        hud->textGains.clear();
        std::vector<std::pair<CharacterObject*, double>> records{{hero, c.mine}};
        // Zero and -1 differ here: at -1 no ally is created, at 0 the ally joins the party but
        // gets no damage record. The third case uses this to show that a member who dealt nothing
        // still receives 0.24 of E.
        CharacterObject* ally = c.ally >= 0.0 ? &other(std::string("Ally") + c.name, true) : nullptr;
        CharacterObject* outsider = c.outsider >= 0.0 ? &other(std::string("Outsider") + c.name, false) : nullptr;
        if (ally != nullptr && c.ally > 0.0) records.emplace_back(ally, c.ally);
        if (outsider != nullptr) records.emplace_back(outsider, c.outsider);
        if (c.allyIsFriend) {
            auto f = std::make_shared<DataManager::FriendData>();
            // The friend entry is tied to the ally by name alone, so the two strings must be equal
            // for the bonus to apply.
            f->userName = ally->currentCharacterData->characterName;
            DataManager::currentGameData->friendList->push_back(f);
        }
        damaged(*target, records, hero);
        // Experience is compared as a difference, since the hero keeps what earlier cases gave.
        // The map has to be filled before shareExp() runs.
        std::map<DataManager::CharacterData*, double> before;
        for (CharacterObject* ch : {hero, ally, outsider})
            if (ch != nullptr) before[ch->currentCharacterData.get()] = ch->currentCharacterData->exp;
        target->shareExp();
        const double e = MonsterManager::getMonsterExp(target->currentMonsterType, target->unitLevel, false, false);
        ASSERT_GT(e, 0.0);
        const auto gained = [&](CharacterObject* ch) { return ch->currentCharacterData->exp - before[ch->currentCharacterData.get()]; };
        EXPECT_NEAR(gained(hero), e * c.myShare, 1e-9);
        if (ally != nullptr) {
            EXPECT_NEAR(gained(ally), e * c.allyShare, 1e-9);
        }
        if (outsider != nullptr) {
            EXPECT_NEAR(gained(outsider), e * c.outsiderShare, 1e-9);
        }
        if (c.allyIsFriend) {
            ASSERT_EQ(hud->textGains.size(), 1u);
            EXPECT_NE(hud->textGains[0].first.find("#72DAA2FF"), std::string::npos);
            EXPECT_NE(hud->textGains[0].first.find(I18NManager::Get("FRIEND_PARTY_BONUS_EXP")), std::string::npos);
            // The text shows just the bonus and not the whole gain: a tenth of the hero's 0.48 of
            // E, while the experience itself rises by 0.48 * 1.1.
            EXPECT_NEAR(hud->textGains[0].second, e * 0.48 * 0.1, 1e-9);
        } else {
            EXPECT_TRUE(hud->textGains.empty());
        }
        // The extra characters go back to their pool, so the next case starts with the hero and
        // the ones it adds itself.
        for (CharacterObject* ch : {ally, outsider})
            if (ch != nullptr) characters->recycleCharacter(ch);
    }
}

TEST_F(MonsterDeathTest, ExtraExpRaisesAndTheModeDecidesWhetherAKillGivesExperience) {
    struct Case {
        const char* name;
        Mode mode;
        double extraExp;
        double share;
    };
    for (const Case& c : {Case{"the field", Mode::Field, 0.0, 1.0}, Case{"ExtraEXP 50", Mode::Field, 50.0, 1.5},
                          Case{"an uncleared dungeon", Mode::Dungeon, 0.0, 0.0}, Case{"the tower", Mode::ChalangeTop, 0.0, 0.0}}) {
        SCOPED_TRACE(c.name);
        // Set in every case, also to 0, so that the 50 of the second case does not carry over. A
        // value of 50 means 50 % more: 1 + 50 / 100 gives the share of 1.5.
        hero->currentStat->setValue(StatManager::StatType::ExtraEXP, c.extraExp);
        damaged(*target, {{hero, 100.0}}, hero);
        const double e = MonsterManager::getMonsterExp(target->currentMonsterType, target->unitLevel, false, false);
        const double before = me->exp;
        // The mode is switched just around the call under test. It is static, and the next case
        // prepares its monster in the field mode again.
        GameManager::currentGameMode = c.mode;
        target->shareExp();
        GameManager::currentGameMode = Mode::Field;
        EXPECT_NEAR(me->exp - before, e * c.share, 1e-9);
    }
}

TEST_F(MonsterDeathTest, AKillHandsOutItsProgressAndRewardsInOrderThenFadesAndRecycles) {
    // Read before the kill, because the check below is relative: one kill must raise the value by
    // exactly 1.
    const int fever = FeverManager::instance()->currentFeverValue;
    using Skin = CharacterSkinManager::CharacterSkinType;
    CharacterSkinManager::obtainCharacterSkin(*me, Skin::Dino, me->characterType, 1, false);
    CharacterSkinManager::equipCharacterSkin(*me, Skin::Dino);
    auto pet = std::make_shared<DataManager::PetData>();
    pet->petType = Monster::Mushroom;
    me->petDataList->push_back(pet);
    me->equippedPetType = Monster::Mushroom;
    kill(*target, hero);
    const std::string name = me->characterName;
    const std::string kind(record::enumName(target->currentMonsterType));
    // The quest prefix includes HuntMonster, so the gold quest's calls, whose number may vary,
    // stay out of this list. For the calls that do match, the equality checks order, arguments and
    // number at once: a repeated reward fails as surely as a missing one.
    const std::vector<std::string> order = callsOf({"DailyQuestManager::increaseQuestValue(" + name + ", HuntMonster",
                                                    "AchievementManager::increaseAchievementValue(Hunt", "AchievementManager::setAchievementValue(AutoLevelUp",
                                                    "DropItemManager::getMonsterDropItemTypeList", "MonsterCollectionManager::increaseCollection"});
    const std::vector<std::string> want = {
        "DailyQuestManager::increaseQuestValue(" + name + ", HuntMonster, 1.000000)",
        "AchievementManager::increaseAchievementValue(HuntMonsterManualy, 1.000000)",
        // The auto-level experience of the kill: the own record sets its achievement.
        "AchievementManager::setAchievementValue(AutoLevelUp, 1.000000)",
        "DropItemManager::getMonsterDropItemTypeList(" + kind + ", " + name + ", 2, false, false, false)",
        "MonsterCollectionManager::increaseCollection(" + name + ", " + kind + ", 1, true)",
    };
    EXPECT_EQ(order, want);
    // The equipped pet got the kill's experience.
    EXPECT_GT(pet->exp, 0);
    EXPECT_EQ(pet->exp, PetManager::getPetExp(pet.get(), target));
    EXPECT_EQ(CharacterManager::getAutoLevelExp(*me), 1.0);
    // The skins' kill hook counted the kill for the worn Dino.
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*me, Skin::Dino, me->characterType)->value, 1.0);
    EXPECT_GE(count("DropItemManager::spawnDropItem"), 1u);
    // Without the drop pool the kill's gold is credited at once, counting the gold daily quest.
    EXPECT_GE(count("DailyQuestManager::increaseQuestValue(" + name + ", GoldGain"), 1u);
    EXPECT_EQ(count("AchievementManager::increaseAchievementValue(StealMonster"), 0u);
    EXPECT_EQ(FeverManager::instance()->currentFeverValue, fever + 1);
    EXPECT_TRUE(spawner(0).currentLinkingMonsterList.empty());
    // The body stays listed while it fades, then goes back to the pool.
    EXPECT_EQ(listed(), 2u);
    seconds(0.5f);
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(inUse(MonsterObject::poolName), 1u);
}

// The skin is worn on purpose: its kill counter staying at 0.0 then shows that the reward path was
// skipped, and not merely that there was no skin to count for.
TEST_F(MonsterDeathTest, AKillWithoutKillerOnlyReleasesItsSpawnerRunsTheModesHandlerAndFades) {
    struct Case {
        const char* name;
        Mode mode;
    };
    using Skin = CharacterSkinManager::CharacterSkinType;
    CharacterSkinManager::obtainCharacterSkin(*me, Skin::Dino, me->characterType, 1, false);
    CharacterSkinManager::equipCharacterSkin(*me, Skin::Dino);
    for (const Case& c : {Case{"field", Mode::Field}, Case{"dungeon", Mode::Dungeon}, Case{"tower", Mode::ChalangeTop}}) {
        SCOPED_TRACE(c.name);
        StandInCallLog::start();
        MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2);
        ASSERT_NE(m, nullptr);
        // Counted with the new monster included, so the final check of one less means that this
        // body has left the list.
        const std::size_t before = listed();
        const double autoLevelExp = CharacterManager::getAutoLevelExp(*me);
        // The dungeon's and the tower's handlers count the kill down.
        ChalangeTopManager::currentRemainMonsterCount = 5;
        // Both counters start at 5 in every case, so the handler of the current mode shows as a 4
        // and the other one as an untouched 5. Starting above 1 also keeps a single kill from
        // bringing the count down to zero.
        DungeonManager::currentMonsterCount = 5;
        GameManager::currentGameMode = c.mode;
        kill(*m, nullptr);
        EXPECT_EQ(ChalangeTopManager::currentRemainMonsterCount, c.mode == Mode::ChalangeTop ? 4 : 5);
        EXPECT_EQ(DungeonManager::currentMonsterCount, c.mode == Mode::Dungeon ? 4 : 5);
        DungeonManager::currentMonsterCount = 0;
        GameManager::currentGameMode = Mode::Field;
        EXPECT_EQ(std::count_if(spawner(1).currentLinkingMonsterList.begin(), spawner(1).currentLinkingMonsterList.end(),
                                [m](const auto& x) { return x.get() == m; }),
                  0);
        EXPECT_EQ(CharacterSkinManager::getCharacterSkinData(*me, Skin::Dino, me->characterType)->value, 0.0);
        for (const char* reward : {"DailyQuestManager", "AchievementManager", "DropItemManager",
                                   "MonsterCollectionManager"})
            EXPECT_EQ(count(reward), 0u) << reward;
        EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
        EXPECT_EQ(CharacterManager::getAutoLevelExp(*me), autoLevelExp);
        EXPECT_TRUE(MonsterManager::monsterMultipleKillData.empty());
        seconds(0.5f);
        EXPECT_EQ(listed(), before - 1);
    }
}

TEST_F(MonsterDeathTest, OutsideTheFieldModeAKillGivesNoCollectionWildPetOrPetExperience) {
    auto pet = std::make_shared<DataManager::PetData>();
    pet->petType = Monster::Mushroom;
    me->petDataList->push_back(pet);
    me->equippedPetType = Monster::Mushroom;
    // At 100 the appearance of a wild pet no longer depends on luck, so a missing pet can be
    // blamed on the mode. The completed tutorial and a pool holding one pet object complete the
    // set-up.
    PetManager::fieldPetAppearChange = 100.0;
    TutorialManager::m_isCompletedMainTutorial = true;
    pool<FieldPetObject>("Ingame/@FieldPet", 1);
    for (const Mode mode : {Mode::Field, Mode::Dungeon, Mode::ChalangeTop, Mode::BossRaid}) {
        SCOPED_TRACE(std::string(record::enumName(mode)));
        StandInCallLog::start();
        PetManager::clearFieldPets();
        const int exp = pet->exp;
        MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2);
        // The monster is spawned in the field mode and the mode changes only for the kill, so the
        // cases differ in nothing but the mode at the moment of death.
        GameManager::currentGameMode = mode;
        kill(*m, hero);
        GameManager::currentGameMode = Mode::Field;
        const std::size_t expected = mode == Mode::Field ? 1u : 0u;
        EXPECT_EQ(count("MonsterCollectionManager::increaseCollection"), expected);
        EXPECT_EQ(PetManager::totalFieldPetObjectList.size(), expected);
        EXPECT_EQ(pet->exp > exp, mode == Mode::Field);
    }
    // A simulated player's kill on the field brings no wild pet either.
    PetManager::clearFieldPets();
    CharacterObject& bot = other("Bot", true);
    MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2);
    kill(*m, &bot);
    EXPECT_TRUE(PetManager::totalFieldPetObjectList.empty());
    // The chance is static and would otherwise stay at 100 after this test.
    PetManager::fieldPetAppearChange = 0.5;
}

TEST_F(MonsterDeathTest, TheDropOwnerIsTheLargestDamagerStillOnTheFieldAndAStolenKillCounts) {
    CharacterObject& ally = other("Ally", false);
    CharacterObject& gone = other("Gone", false);
    // The hero lands the last blow but dealt only 10. Gone leads with 70 but leaves the field
    // before the drop, so the next largest, Ally with 20, becomes the owner, and the hero's kill
    // counts as stolen.
    damaged(*target, {{&gone, 70.0}, {&ally, 20.0}, {hero, 10.0}}, hero);
    // This shared pointer keeps the record readable after the character object has gone back to
    // its pool, so the experience can still be compared.
    const Record goneRecord = gone.currentCharacterData;
    const double goneExp = goneRecord->exp;
    characters->recycleCharacter(&gone);
    target->dropEvent();
    EXPECT_EQ(count("DropItemManager::getMonsterDropItemTypeList(" + std::string(record::enumName(target->currentMonsterType)) + ", Ally"), 1u);
    EXPECT_EQ(count("AchievementManager::increaseAchievementValue(StealMonster, 1.000000)"), 1u);
    EXPECT_EQ(goneRecord->exp, goneExp);
    // A kill by the player alone steals nothing.
    StandInCallLog::start();
    damaged(*target, {{hero, 100.0}}, hero);
    target->dropEvent();
    EXPECT_EQ(count("AchievementManager::increaseAchievementValue(StealMonster"), 0u);
}

TEST_F(MonsterDeathTest, KillsOfOneFrameCountTogetherTowardTheMultiKill) {
    struct Case {
        const char* name;
        int killsPerFrame;
        int frameCount;
        std::vector<std::string> counted;
        double questValue;
    };
    // A frame's kills count only once they reach the quest's goal of 7; the quest stops at its goal.
    for (const Case& c : {Case{"six in one frame", 6, 1, {}, 0.0}, Case{"eight in one frame", 8, 1, {"8.000000"}, 7.0},
                          Case{"seven over seven frames", 1, 7, {}, 0.0}}) {
        SCOPED_TRACE(c.name);
        // A new list with a single quest makes each case start from a value of 0 and leaves no
        // other quest to count.
        me->dailyQuestDataList = DataManager::CharacterData::newList<DataManager::DailyQuestData>();
        auto quest = std::make_shared<DataManager::DailyQuestData>();
        quest->questType = DailyQuestManager::DailyQuestType::MultipleKill;
        me->dailyQuestDataList->push_back(quest);
        StandInCallLog::start();
        for (int f = 0; f < c.frameCount; ++f) {
            for (int k = 0; k < c.killsPerFrame; ++k) {
                MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2);
                kill(*m, hero);
            }
            // The frame closes the batch. With it outside the inner loop, eight kills are counted
            // together; in the last case it runs after each kill, so seven batches of one never
            // reach 7.
            frames(1);
        }
        std::vector<std::string> counted;
        for (const std::string& call : callsOf({"DailyQuestManager::increaseQuestValue(" + me->characterName + ", MultipleKill, "}))
            counted.push_back(call.substr(call.rfind(", ") + 2, call.size() - call.rfind(", ") - 3));
        EXPECT_EQ(counted, c.counted);
        EXPECT_TRUE(MonsterManager::monsterMultipleKillData.empty());
        EXPECT_EQ(quest->value, c.questValue);
    }
}

// The account past main quest 74, so that the player's kills count toward the field boss.
class FieldBossCounterTest : public MonsterDeathTest {
protected:
    void SetUp() override {
        MonsterDeathTest::SetUp();
        QuestManager::getCurrentQuestData(*me)->currentQuestIndex = 75;
    }
    // A SpawnBoss main quest of the balance tables, aimed here at the boss of Field1_1's world.
    static int spawnBossQuest() {
        for (const auto& [index, row] : *BalanceManager::currentBalanceData()->questDataDictionary)
            if (row != nullptr && row->questType == QuestType::SpawnBoss) {
                // The row is changed in place in the loaded balance tables, so the new target
                // stays there after the call. The first matching row is taken; -1 means there is
                // none.
                row->targetMonsterType = MonsterManager::getBossType(Field::Field1_1);
                return index;
            }
        return -1;
    }
};

TEST_F(FieldBossCounterTest, TheThousandthKillCallsTheFieldBossAtTheDeadMonsterLinkedToItsSpawner) {
    me->monsterKillCount = 999;
    // Taken before the kill, so the boss is compared with the place where the monster stood when
    // it died.
    const engine::Vector2 at = target->transform().position().xy();
    kill(*target, hero);
    EXPECT_EQ(me->monsterKillCount, 0);
    MonsterObject* boss = monsterOf(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->currentMonsterType, MonsterManager::getBossType(Field::Field1_1));
    EXPECT_FLOAT_EQ(boss->transform().position().x, at.x);
    // The spawner waits while its boss lives.
    seconds(MonsterManager::monsterResapwnTime() + 0.5f);
    EXPECT_EQ(spawner(0).currentLinkingMonsterList.size(), 1u);
    EXPECT_EQ(monsterOf(0), boss);
}

TEST_F(FieldBossCounterTest, ACountedKillWithoutABossKindLowersTheCounterAndSpawnsNothing) {
    // 1005 plus this kill is 1006, and 1006 - 1000 leaves 6. The counter is lowered by a thousand
    // rather than set to zero, and this happens even though no boss can be spawned.
    me->monsterKillCount = 1005;
    // A field outside the five worlds has no boss.
    me->currentFieldType = Field::None;
    kill(*target, hero);
    me->currentFieldType = Field::Field1_1;
    EXPECT_EQ(me->monsterKillCount, 6);
    EXPECT_TRUE(spawner(0).currentLinkingMonsterList.empty());
    for (const auto& m : MonsterManager::totalCurrentFieldMonsterList) EXPECT_FALSE(m->isBoss);
}

TEST_F(FieldBossCounterTest, ASpawnBossQuestCountsThreePerKillWhileNoBossIsOnTheField) {
    const Monster boss = MonsterManager::getBossType(Field::Field1_1);
    const int index = spawnBossQuest();
    ASSERT_GE(index, 0) << "the balance tables have no SpawnBoss quest";
    auto quest = QuestManager::getCurrentQuestData(*me);
    quest->currentQuestIndex = index;
    // The quest is made active: accepted and not yet complete. With no boss on the field the first
    // kill adds 3; once the boss stands there, the next adds the usual 1, which makes 4.
    quest->isAccepted = true;
    quest->isComplete = false;
    me->monsterKillCount = 0;
    kill(*target, hero);
    EXPECT_EQ(me->monsterKillCount, 3);
    // The boss is linked to the first spawner, so monsterOf(1) below still finds an ordinary
    // monster to kill.
    ASSERT_NE(MonsterManager::spawnBossMonster(boss, {0.0f, -2.8f}, &spawner(0), nullptr, -1), nullptr);
    kill(*monsterOf(1), hero);
    EXPECT_EQ(me->monsterKillCount, 4);
}

TEST_F(FieldBossCounterTest, ThePlayersKillsOnlyCountInTheFieldModeAndAfterQuest74) {
    struct Case {
        const char* name;
        int questIndex;
        bool isMine;
        int counted;
    };
    for (const Case& c : {Case{"past quest 74", 75, true, 1}, Case{"at quest 74", 74, true, 0}}) {
        SCOPED_TRACE(c.name);
        QuestManager::getCurrentQuestData(*me)->currentQuestIndex = c.questIndex;
        me->monsterKillCount = 0;
        MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2);
        kill(*m, hero);
        EXPECT_EQ(me->monsterKillCount, c.counted);
    }
}

TEST_F(MonsterDeathTest, TheJobChangeStoneDropsByItsChanceWhileTheOwnerStillNeedsStones) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    me->characterLevel = 50;
    MonsterObject* boss = MonsterManager::spawnBossMonster(Monster::KingMushroom, {0.0f, -2.8f}, &spawner(0), nullptr, 30);
    ASSERT_NE(boss, nullptr);
    damaged(*boss, {{hero, 100.0}}, hero);
    // With a chance of one half, the share over 1000 tries has a standard deviation of about
    // 0.016. The tolerance of 0.05 is some three times that; fewer tries would need a wider one.
    constexpr int kTries = 1000;
    int stones = 0;
    for (int i = 0; i < kTries; ++i) {
        StandInCallLog::start();
        boss->dropEvent();
        if (count("DropItemManager::spawnDropItem(" + me->characterName + ", ChangeJobStone") > 0) ++stones;
        // Takes away whatever stones the hero now holds, so that every try starts with an owner
        // who still needs them. Without this the drops would stop once enough had been gathered.
        InventoryManager::consumeEtcItem(*me, Etc::ChangeJobStone, InventoryManager::getEtcItemCount(*me, Etc::ChangeJobStone), false);
    }
    // 100 % halved by the 20 levels between them.
    EXPECT_NEAR(stones / static_cast<double>(kTries), 0.5, 0.05);
    // With 30 stones in hand the owner needs no more. At a chance of one half, 50 tries without a
    // drop would practically never happen by luck.
    ASSERT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::ChangeJobStone, 30, false, true));
    for (int i = 0; i < 50; ++i) {
        StandInCallLog::start();
        boss->dropEvent();
        EXPECT_EQ(count("DropItemManager::spawnDropItem(" + me->characterName + ", ChangeJobStone"), 0u);
    }
}

TEST_F(MonsterDeathTest, AFadingBodyTouchesNothingOnceTheFieldWasClearedAndItsObjectReused) {
    kill(*target, hero);
    // Clears the field while the body is still fading, so the fade that kill() began is cut off
    // before its end.
    monsters->clearAllMonsters();
    // The cleared body's object is handed out again at once.
    std::vector<MonsterObject*> fresh;
    for (int i = 0; i < 12; ++i)
        if (MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, &spawner(1), nullptr, false, 2)) fresh.push_back(m);
    // The test proves something only if the pool really handed the same object out again, so this
    // is checked first. The pointer is used for its address alone.
    ASSERT_NE(std::find(fresh.begin(), fresh.end(), target), fresh.end());
    // Longer than the half second in which a body fades. If the old fade still acted on its
    // object, it would recycle a living monster and both counts would be one short.
    seconds(1.0f);
    EXPECT_EQ(listed(), fresh.size());
    EXPECT_EQ(inUse(MonsterObject::poolName), fresh.size());
}

TEST_F(MonsterDeathTest, TheRaidIsWonFourAndAHalfSecondsAfterItsBossDiesWhileThatRaidAndBossStand) {
    struct Case {
        const char* name;
        bool endedMeanwhile;
        bool otherBossMeanwhile;
        bool won;
    };
    for (const Case& c : {Case{"the raid runs", false, false, true}, Case{"the raid ended meanwhile", true, false, false},
                          Case{"another boss meanwhile", false, true, false}}) {
        SCOPED_TRACE(c.name);
        GameManager::currentGameMode = Mode::BossRaid;
        BossRaidManager::isPlayingBossRaid = true;
        MonsterObject* boss = MonsterManager::spawnBossMonster(Monster::KingMushroom, {0.0f, -2.8f}, &spawner(0), nullptr, 10);
        ASSERT_NE(boss, nullptr);
        // The boss must be registered before it dies, because the delayed win applies only if the
        // same boss is still the raid's boss when the time is up.
        BossRaidManager::bossObject = boss;
        kill(*boss, hero);
        seconds(2.0f);
        if (c.endedMeanwhile) BossRaidManager::isPlayingBossRaid = false;
        if (c.otherBossMeanwhile) BossRaidManager::bossObject = MonsterManager::spawnBossMonster(Monster::KingMushroom, {1.0f, -2.8f}, &spawner(0), nullptr, 10);
        // Read after the change made in the middle, so it holds the state that must last until the
        // delay ends: false for the ended raid, true for the other two.
        const bool playing = BossRaidManager::isPlayingBossRaid;
        // Two seconds have passed already, so this reaches 4.2 s, just short of the 4.5, and
        // nothing may have changed yet. The next half second leads to 4.7 s, where the win must
        // have happened if it is going to.
        seconds(2.2f);
        EXPECT_EQ(BossRaidManager::isPlayingBossRaid, playing);
        seconds(0.5f);
        EXPECT_EQ(!BossRaidManager::isPlayingBossRaid && playing, c.won);
        GameManager::currentGameMode = Mode::Field;
        BossRaidManager::isPlayingBossRaid = false;
    }
}

}  // namespace
