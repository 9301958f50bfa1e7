/*
 * Walks monster spawners through their life: the first spawn, the wait after a kill, and leaving a
 * field and coming back to it. Leaving turns living monsters into records in the static store of
 * MonsterSpawnerManager, kept by mode, field and spawner index; a visit takes the records out
 * again and puts the monsters back. The store also remembers which spawners have already spawned,
 * and such a spawner waits a full respawn time instead of spawning in its first frame. Further
 * tests cover the mini-boss chance, the length of the respawn time and the world bosses.
 */
#include "monsters/monster_spawner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "modes/fever_manager.h"
#include "modes/quest_type.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner_manager.h"
#include "support/hunt_field_fixture.h"

namespace {

using Mode = GameManager::GameModeType;
using Field = FieldManager::FieldType;
using Monster = MonsterManager::MonsterType;
using Store = MonsterSpawnerManager;

class MonsterSpawnerTest : public test::HuntFieldTest {
protected:
    // The store's records of a spawner of Field1_1 in the field mode.
    static std::size_t stored(int index) {
        // A spawner without an entry gives an empty list and so counts as 0, just like one whose
        // records were taken out.
        const auto list = Store::getPrevMonsterData(index);
        return list->size();
    }
    float respawnTime() const { return MonsterManager::monsterResapwnTime(); }
};

TEST_F(MonsterSpawnerTest, TheFirstVisitSpawnsEverySpawnerInItsFirstFrameWithTheFieldsKindsAndLevel) {
    EXPECT_EQ(listed(), 0u);
    // Nothing is listed before this frame: the spawners work in the frame update and not while the
    // field is being set up.
    frames(1);
    ASSERT_EQ(listed(), 2u);
    const std::vector<Monster> kinds = MonsterManager::getMonsterTypeListByField(Field::Field1_1);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        MonsterObject* m = monsterOf(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->parentSpawner.get(), &spawner(i));
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), m->currentMonsterType), kinds.end());
        EXPECT_EQ(m->unitLevel, static_cast<std::int64_t>(Field::Field1_1) + 1);
        EXPECT_FALSE(m->isMiniBoss);
        // Two separate flags: the spawner's own, and the one in the static store, which outlives
        // the spawner.
        EXPECT_TRUE(spawner(i).m_isSpawnedMonster);
        EXPECT_TRUE(Store::isInitedSpawner(static_cast<int>(i), Field::Field1_1, Mode::Field));
    }
    // A living monster holds its spawner however long it stands.
    seconds(respawnTime() + 1.0f);
    EXPECT_EQ(listed(), 2u);
}

TEST_F(MonsterSpawnerTest, WithoutACharacterOnTheFieldNoSpawnerSpawns) {
    characters->recycleCharacter(hero);
    frames(2);
    EXPECT_EQ(listed(), 0u);
    // Not marked as spawned either, so frames without a character do not use up the first spawn.
    EXPECT_FALSE(spawner(0).m_isSpawnedMonster);
}

TEST_F(MonsterSpawnerTest, AKilledMonstersSpawnerWaitsAFullRespawnTimeAlsoAcrossALeaveAndReturn) {
    frames(1);
    MonsterObject* first = monsterOf(1);
    ASSERT_NE(first, nullptr);
    kill(*first, hero);
    EXPECT_TRUE(spawner(1).currentLinkingMonsterList.empty());
    // Half the wait passes before the field is visited again. If it counted, the monster would be
    // back after the other half.
    seconds(respawnTime() / 2.0f);
    visit();
    // The other spawner's monster is back at once; the emptied one starts again from 0.
    EXPECT_NE(monsterOf(0), nullptr);
    EXPECT_TRUE(spawner(1).currentLinkingMonsterList.empty());
    // Already marked as spawned, which is why it waits instead of spawning in its first frame.
    EXPECT_TRUE(spawner(1).m_isSpawnedMonster);
    // First 0.2 s short of the full time and then 0.2 s past it, which pins the respawn to that
    // window.
    seconds(respawnTime() - 0.2f);
    EXPECT_TRUE(spawner(1).currentLinkingMonsterList.empty());
    seconds(0.4f);
    EXPECT_NE(monsterOf(1), nullptr);
}

TEST_F(MonsterSpawnerTest, ThePauseDoesNotStopTheRespawnTimer) {
    frames(1);
    kill(*monsterOf(0), hero);
    GameManager::isPause = true;
    seconds(respawnTime() + 0.2f);
    GameManager::isPause = false;
    EXPECT_NE(monsterOf(0), nullptr);
}

TEST_F(MonsterSpawnerTest, AMonsterLeftAtPartHpIsBackWhereItStoodWithItsHpLevelAndMiniBossFlag) {
    frames(1);
    MonsterObject* m = monsterOf(1);
    ASSERT_NE(m, nullptr);
    const Monster kind = m->currentMonsterType;
    // Set by hand, so that a newly spawned monster would hardly match all of these values and pass
    // for the restored one.
    m->maxHP = 100.0;
    m->currentHP = 30.0;
    m->unitLevel = 7;
    m->isMiniBoss = true;
    m->transform().setPosition({-9.25f, -2.8f, 0.0f});
    leave();
    EXPECT_EQ(listed(), 0u);
    visit();
    EXPECT_EQ(stored(1), 0u);  // taken out of the store as it is restored
    MonsterObject* back = monsterOf(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentMonsterType, kind);
    EXPECT_DOUBLE_EQ(back->maxHP, 100.0);
    EXPECT_DOUBLE_EQ(back->currentHP, 30.0);
    EXPECT_EQ(back->unitLevel, 7);
    EXPECT_TRUE(back->isMiniBoss);
    EXPECT_FLOAT_EQ(back->transform().position().x, -9.25f);
    EXPECT_FLOAT_EQ(back->transform().position().y, -2.8f);
    // A restored monster is a living one: the spawner waits for it.
    seconds(respawnTime() + 0.5f);
    EXPECT_EQ(spawner(1).currentLinkingMonsterList.size(), 1u);
}

TEST_F(MonsterSpawnerTest, EveryRecordOfASpawnerIsRestoredOnce) {
    frames(1);
    leave();
    // Leaving stored the living monster's record; it is cleared so that only the three made here
    // are left.
    Store::clearPrevMonsterData(1, Field::Field1_1, Mode::Field);
    for (const double hp : {10.0, 20.0, 30.0}) {
        auto record = std::make_shared<Store::PrevMonsterData>();
        record->monsterType = Monster::Mushroom;
        record->position = {-10.0f, -2.8f};
        record->maxHP = 100.0;
        record->currentHP = hp;
        record->level = 3;
        Store::setPrevMonsterData(1, Field::Field1_1, Mode::Field, record);
    }
    visit();
    std::vector<double> hps;
    for (const auto& m : spawner(1).currentLinkingMonsterList) hps.push_back(m->currentHP);
    // Restoring keeps the stored order and is not limited to one monster per spawner.
    EXPECT_EQ(hps, (std::vector<double>{10.0, 20.0, 30.0}));
    EXPECT_EQ(stored(1), 0u);
}

TEST_F(MonsterSpawnerTest, ClearingTheFieldKeepsEachSpawnersLastMonsterInListOrderAndNothingWhenThatOneIsDying) {
    frames(1);
    // A second monster of spawner 1, listed after the one it spawned itself. Level 4 makes it
    // recognisable in the store.
    MonsterObject* second = MonsterManager::spawnMonster(Monster::Mushroom, {-9.0f, -2.8f}, &spawner(1), nullptr, false, 4);
    ASSERT_NE(second, nullptr);
    second->currentHP = second->maxHP / 2.0;
    leave();
    const auto kept = Store::prevMonsterData[Mode::Field][Field::Field1_1][1];
    ASSERT_NE(kept, nullptr);
    // One record and not two: the later monster in the list replaces the earlier one.
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(kept->front()->level, 4);
    EXPECT_EQ(stored(0), 1u);

    visit();
    // Spawner 0's living monster is listed before a second one of it that is still fading.
    ASSERT_NE(monsterOf(0), nullptr);
    MonsterObject* dying = MonsterManager::spawnMonster(Monster::Mushroom, {2.0f, 0.2f}, &spawner(0), nullptr, false, 4);
    ASSERT_NE(dying, nullptr);
    kill(*dying, hero);
    // Two restored monsters and the dying one, which stays listed while it fades.
    ASSERT_EQ(listed(), 3u);
    leave();
    // The last monster listed decides alone: as it is dying, nothing is kept, not even the living
    // one before it.
    EXPECT_EQ(stored(0), 0u);
}

TEST_F(MonsterSpawnerTest, AHuntMiniBossQuestOfTheKindMakesTheMiniBossTenTimesLikelierWhileNoOtherOfItIsListed) {
    // What else is listed when the monster spawns.
    enum class Other { Nothing, LivingMiniBoss, DyingMiniBoss, OnlyTheReusedObject };
    // How many of the spawns come as mini-bosses.
    enum class Outcome { None, Some, All };
    struct Case {
        const char* name;
        int questIndex;
        bool accepted;
        bool complete;
        Monster target;
        Other other;
        Outcome outcome;
    };
    // A chance of 50 % on its own, 500 % tenfold.
    hero->currentStat->setValue(StatManager::StatType::MiniBossAppearChance, 24900.0);
    ASSERT_DOUBLE_EQ(MonsterManager::getMiniBossSpawnChance(), 50.0);
    // Free pooled monsters hang under this transform; the loop below changes them there before
    // they are handed out.
    engine::Transform& parked = ObjectPool::instance()->cachedObjectRecycleTargetTransform();
    // The second row meets every condition and gets 500 %, so each spawn is a mini-boss. At index
    // 50 none comes at all. Without an accepted, unfinished quest for this kind, or with another
    // mini-boss of it listed, the plain 50 % holds.
    for (const Case& c : {
             Case{"quest 50: no mini-bosses yet", 50, true, false, Monster::Mushroom, Other::Nothing, Outcome::None},
             Case{"quest 51 accepted for the kind", 51, true, false, Monster::Mushroom, Other::Nothing, Outcome::All},
             Case{"not accepted", 51, false, false, Monster::Mushroom, Other::Nothing, Outcome::Some},
             Case{"complete", 51, true, true, Monster::Mushroom, Other::Nothing, Outcome::Some},
             Case{"for another kind", 51, true, false, Monster::PoisonMushroom, Other::Nothing, Outcome::Some},
             Case{"another mini-boss of the kind living", 51, true, false, Monster::Mushroom, Other::LivingMiniBoss, Outcome::Some},
             Case{"another mini-boss of the kind dying", 51, true, false, Monster::Mushroom, Other::DyingMiniBoss, Outcome::Some},
             // The pooled copy handed out still carries its last life as a mini-boss of the kind.
             Case{"only the reused object", 51, true, false, Monster::Mushroom, Other::OnlyTheReusedObject, Outcome::All},
         }) {
        SCOPED_TRACE(c.name);
        MonsterObject* other = nullptr;
        if (c.other == Other::LivingMiniBoss || c.other == Other::DyingMiniBoss) {
            other = MonsterManager::spawnMonster(Monster::Mushroom, {-9.0f, -2.8f}, nullptr, nullptr, false, 1);
            ASSERT_NE(other, nullptr);
            other->isMiniBoss = true;
            // Killed but not yet removed, so a dying mini-boss still counts as listed.
            if (c.other == Other::DyingMiniBoss) kill(*other, nullptr);
            ASSERT_EQ(other->isDead(), c.other == Other::DyingMiniBoss);
        }
        // Both quests get the same content, so only the index separates the first two cases.
        for (const int index : {50, 51}) {
            auto row = std::make_shared<BalanceManager::QuestData>();
            row->questIndex = index;
            row->questType = QuestType::HuntMiniBoss;
            row->questCompleteValue = 1.0;
            row->targetMonsterType = c.target;
            (*BalanceManager::currentBalanceData()->questDataDictionary)[index] = row;
        }
        me->questData = std::make_shared<DataManager::QuestData>();
        me->questData->currentQuestIndex = c.questIndex;
        me->questData->isAccepted = c.accepted;
        me->questData->isComplete = c.complete;
        int miniBosses = 0;
        constexpr int kSpawns = 20;
        for (int n = 0; n < kSpawns; ++n) {
            // Done before each spawn because a recycled copy keeps the flags of its last life. One
            // case sets the flag on the free copies; the others clear it so that no leftover can
            // matter.
            for (MonsterObject* copy : parked.gameObject().getComponentsInChildren<MonsterObject>(true)) {
                copy->isMiniBoss = c.other == Other::OnlyTheReusedObject;
                copy->currentMonsterType = Monster::Mushroom;
            }
            MonsterObject* m = MonsterManager::spawnMonster(Monster::Mushroom, {-10.0f, -2.8f}, nullptr, nullptr, false, 1);
            ASSERT_NE(m, nullptr);
            if (m->isMiniBoss) ++miniBosses;
            // Taken off the list at once: a mini-boss left there would count as another of its
            // kind and hold off the tenfold chance for the next spawn.
            std::erase_if(MonsterManager::totalCurrentFieldMonsterList, [m](const auto& ref) { return ref.get() == m; });
            m->deInit();
            ObjectPool::Recycle(m);
        }
        switch (c.outcome) {
            case Outcome::None: EXPECT_EQ(miniBosses, 0); break;
            // At 50 % the chance that 20 spawns come out all alike is about 2 in a million, so a
            // mixture is a steady result.
            case Outcome::Some:
                EXPECT_GT(miniBosses, 0);
                EXPECT_LT(miniBosses, kSpawns);
                break;
            case Outcome::All: EXPECT_EQ(miniBosses, kSpawns); break;
        }
        monsters->clearAllMonsters();
    }
}

TEST_F(MonsterSpawnerTest, AFieldWithoutMonsterKindsSpawnsNothingButItsSpawnersCountAsSpawned) {
    visit(Field::World_1);
    // Kinds are drawn for the character's field, here one without any.
    me->currentFieldType = Field::None;
    frames(1);
    EXPECT_EQ(listed(), 0u);
    // Marked as spawned although no monster was made, so the spawner goes through the ordinary
    // wait instead of trying again in the next frame.
    EXPECT_TRUE(spawner(0).m_isSpawnedMonster);
    EXPECT_TRUE(Store::isInitedSpawner(0, Field::World_1, Mode::Field));
    // It waits the respawn time before it tries again.
    seconds(1.0f);
    EXPECT_GT(spawner(0).m_timerForRespawn, 0.9f);
}

TEST_F(MonsterSpawnerTest, TheRespawnTimeFollowsTheFieldsAreaAndTheSweepFever) {
    using Fever = FeverManager::FeverType;
    const auto sweep = BalanceManager::getFeverData(Fever::Sweep);
    ASSERT_NE(sweep, nullptr);
    sweep->feverValue = 50.0;
    struct Case {
        const char* name;
        bool withField;
        engine::Vector2 area;
        bool isSweep;
        float seconds;
    };
    // The 11 s are divided by 1 + area / 10000, with the divisor capped at 1.2: 30 * 8 = 240 gives
    // 1.024, 40 * 50 = 2000 gives 1.2, and 400 * 50 = 20000 would give 3 but stays at 1.2. A Sweep
    // value of 50 halves the result.
    for (const Case& c : {
             Case{"no field", false, {}, false, 11.0f},
             Case{"a tiny field", true, {1.0f, 1.0f}, false, 11.0f / 1.0001f},
             Case{"area 240", true, {30.0f, 8.0f}, false, 11.0f / 1.024f},
             Case{"40 x 50", true, {40.0f, 50.0f}, false, 11.0f / 1.2f},
             Case{"larger fields are capped", true, {400.0f, 50.0f}, false, 11.0f / 1.2f},
             Case{"40 x 50 in Sweep 50", true, {40.0f, 50.0f}, true, 11.0f / 1.2f / 2.0f},
         }) {
        SCOPED_TRACE(c.name);
        field->fieldArea = c.area;
        fields->currentFieldObject = c.withField ? field : nullptr;
        FeverManager::currentPlayingFeverType = c.isSweep ? Fever::Sweep : Fever::None;
        EXPECT_NEAR(respawnTime(), c.seconds, 1e-4f);
    }
    EXPECT_NEAR(11.0f / 1.2f, 9.17f, 0.005f);
    fields->currentFieldObject = field;
    FeverManager::currentPlayingFeverType = Fever::None;
}

TEST_F(MonsterSpawnerTest, TheStoreKeepsEachModeAndFieldApart) {
    // No frame has run, so leaving has no monster to record and the lists below hold only what the
    // test puts in.
    leave();
    const auto record = [](double hp) {
        auto r = std::make_shared<Store::PrevMonsterData>();
        r->currentHP = hp;
        return r;
    };
    const auto a = record(1.0);
    const auto b = record(2.0);
    Store::setPrevMonsterData(0, Field::Field1_1, Mode::Field, a);
    Store::setPrevMonsterData(0, Field::Field1_1, Mode::Dungeon, b);
    Store::setPrevMonsterData(0, Field::Field1_2, Mode::Field, record(3.0));
    const auto list = [](Mode mode, Field f, int i) { return Store::prevMonsterData[mode][f][i]; };
    EXPECT_EQ(*list(Mode::Field, Field::Field1_1, 0), std::vector<Store::PrevMonsterDataRef>{a});
    EXPECT_EQ(*list(Mode::Dungeon, Field::Field1_1, 0), std::vector<Store::PrevMonsterDataRef>{b});
    // The current field in the current mode; a missing entry is a new list the store does not keep.
    EXPECT_EQ(*Store::getPrevMonsterData(0), std::vector<Store::PrevMonsterDataRef>{a});
    const auto missing = Store::getPrevMonsterData(5);
    EXPECT_TRUE(missing->empty());
    // count() looks without adding, whereas [] on the inner map would create the very entry that
    // must not exist.
    EXPECT_EQ(Store::prevMonsterData[Mode::Field][Field::Field1_1].count(5), 0u);
    // Removing and clearing touch only their own entry and change nothing without one.
    Store::removePrevMonsterData(0, Field::Field1_1, Mode::Field, b);
    EXPECT_EQ(list(Mode::Field, Field::Field1_1, 0)->size(), 1u);
    Store::removePrevMonsterData(0, Field::Field1_1, Mode::Field, a);
    // Removing the last record leaves an empty list behind and not a missing entry.
    EXPECT_TRUE(list(Mode::Field, Field::Field1_1, 0)->empty());
    Store::clearPrevMonsterData(0, Field::Field1_1, Mode::Dungeon);
    EXPECT_TRUE(list(Mode::Dungeon, Field::Field1_1, 0)->empty());
    EXPECT_EQ(list(Mode::Field, Field::Field1_2, 0)->size(), 1u);
    Store::clearPrevMonsterData(9, Field::Field1_3, Mode::BossRaid);
    EXPECT_EQ(Store::prevMonsterData[Mode::BossRaid].count(Field::Field1_3), 0u);
    // The spawned flags: per mode and field, set once.
    EXPECT_FALSE(Store::isInitedSpawner(0, Field::Field1_1, Mode::Dungeon));
    Store::setInitSpawner(0, Field::Field1_1, Mode::Dungeon);
    EXPECT_TRUE(Store::isInitedSpawner(0, Field::Field1_1, Mode::Dungeon));
    EXPECT_FALSE(Store::isInitedSpawner(0, Field::Field1_1, Mode::ChalangeTop));
}

TEST_F(MonsterSpawnerTest, BossesSpawnOnlyForTheFiveWorldBossesWithASpawner) {
    frames(1);
    struct Case {
        Monster kind;
        bool withSpawner;
        bool spawns;
    };
    // Mushroom is no world boss, and KingMushroom without a spawner is refused as well, so both
    // conditions are needed.
    for (const Case& c : {Case{Monster::KingMushroom, true, true}, Case{Monster::KingSlime, true, true},
                          Case{Monster::Mushroom, true, false}, Case{Monster::KingMushroom, false, false}}) {
        SCOPED_TRACE(std::string(record::enumName(c.kind)) + (c.withSpawner ? " with a spawner" : " without a spawner"));
        MonsterObject* boss = MonsterManager::spawnBossMonster(c.kind, {0.0f, -2.8f}, c.withSpawner ? &spawner(0) : nullptr, nullptr, -1);
        EXPECT_EQ(boss != nullptr, c.spawns);
        if (boss == nullptr) continue;
        EXPECT_TRUE(boss->isBoss);
        // The -1 passed as the level stands for the field's own level, its enum value plus 1.
        EXPECT_EQ(boss->unitLevel, static_cast<std::int64_t>(Field::Field1_1) + 1);
    }
    EXPECT_EQ(MonsterManager::spawnMonster(Monster::None, {0.0f, -2.8f}, &spawner(0), nullptr, false, -1), nullptr);
}

}  // namespace
