#include "modes/chalange_top_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "online/server_manager.h"
#include "support/hunt_field_fixture.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_result.h"

namespace {

using Mode = GameManager::GameModeType;
using Monster = MonsterManager::MonsterType;
using Reward = InventoryManagerTypes::ItemRewardType;
using Resource = GameResourcesManager::GameResourceType;
using Tower = ChalangeTopManager;
using Row = BalanceManager::ChalangeTopData;

// One spawn as the tower made it.
struct Spawn {
    Monster type;
    bool isMiniBoss;
    bool isBoss;
    std::int64_t level;
    MonsterSpawner* spawner;
};

// The tower's rows are edited on copies: the loaded tables stay as they are for the other tests.
class TowerRowsTest : public test::HuntFieldTest {
protected:
    void SetUp() override {
        HuntFieldTest::SetUp();
        tower = &scene().find("Managers")->addComponent<ChalangeTopManager>();
        rows = BalanceManager::currentBalanceData()->chalangeTopBaseData;
        ASSERT_NE(rows, nullptr);
        for (const auto& [floor, row] : *rows) saved.emplace(floor, row);
        for (auto& [floor, row] : saved) {
            auto copy = std::make_shared<Row>(*row);
            copy->_currentClearRewardDataList = nullptr;
            (*rows)[floor] = copy;
        }
    }
    void TearDown() override {
        for (const auto& [floor, row] : saved) (*rows)[floor] = row;
        GameManager::currentGameMode = Mode::Field;
        HuntFieldTest::TearDown();
    }
    std::shared_ptr<Row> row(int floor) { return (*rows)[floor]; }

    ChalangeTopManager* tower = nullptr;
    record::MapRef<std::int32_t, std::shared_ptr<Row>> rows;
    std::map<std::int32_t, std::shared_ptr<Row>> saved;
};

class TowerRunTest : public TowerRowsTest {
protected:
    void SetUp() override {
        TowerRowsTest::SetUp();
        // Floor 1 as three waves of five Beetles, a mini-boss ending wave 2.
        auto& floor = *row(1);
        floor.monsterCountPerWave = 5;
        floor.totalWave = 3;
        floor.miniBossSpawnWave = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{2});
        floor.normalMonsterTypeList = std::make_shared<std::vector<Monster>>(std::vector<Monster>{Monster::Beetle});
        floor.normalMonsterLevel = 7;
        floor.bossMonsterLevel = 10;
        for (MonsterObject* m : living()) kill(*m, hero);
        Tower::refreshChalangeTopData(*me);
    }
    std::vector<MonsterObject*> living() const {
        std::vector<MonsterObject*> out;
        for (const auto& ref : MonsterManager::totalCurrentFieldMonsterList)
            if (MonsterObject* m = ref.get(); m != nullptr && !m->isDead()) out.push_back(m);
        return out;
    }
    // The run of floor 1 as the start sequence leaves it: wave 1 begun, the left spawner the last side.
    void begin() {
        GameManager::currentGameMode = Mode::ChalangeTop;
        tower->leftSpawner = &spawner(1);
        tower->rightSpawner = &spawner(0);
        tower->lastSpawnedDirection = MovingObject::Direction::Left;
        Tower::currentPlayingFloor = 1;
        Tower::totalWave = Tower::getTotalWave(1);
        Tower::totalMonsterCount = Tower::currentRemainMonsterCount = 15;
        Tower::startWave(1);
    }
    // Runs frames one by one until the next spawn (at most limit frames); the frames it took, and the
    // spawn in spawns.
    int untilSpawn(int limit) {
        for (int n = 1; n <= limit; ++n) {
            const int created = Tower::m_createdMonsterCount;
            frames(1);
            if (Tower::m_createdMonsterCount > created) {
                MonsterObject* m = MonsterManager::totalCurrentFieldMonsterList.back().get();
                spawns.push_back({m->currentMonsterType, m->isMiniBoss, m->isBoss, m->unitLevel, m->parentSpawner.get()});
                return n;
            }
        }
        return -1;
    }
    void killWave() {
        for (MonsterObject* m : living()) kill(*m, hero);
    }
    std::vector<Spawn> spawns;
};

// Three waves of five with a mini-boss wave 2: the 10th a normal kind as a mini-boss, the 15th the
// floor's boss at the right spawner (a world boss as a boss, any other kind as a mini-boss); the
// sides alternate from the right across the waves.
TEST_F(TowerRunTest, ThreeWavesOfFiveSpawnTheMiniBossAndTheBossOnTheirSides) {
    struct Case {
        Monster boss;
        bool isWorldBoss;
    };
    for (const Case& c : {Case{Monster::KingMushroom, true}, Case{Monster::Mushroom, false}}) {
        SCOPED_TRACE(testing::Message() << "boss " << static_cast<int>(c.boss));
        row(1)->bossMonsterType = c.boss;
        spawns.clear();
        Tower::currentWave = 0;
        begin();
        EXPECT_EQ(Tower::totalMonsterCount, 15);
        EXPECT_EQ(Tower::currentRemainMonsterCount, 15);
        for (int wave = 1; wave <= 3; ++wave) {
            for (int i = 0; i < 5; ++i) ASSERT_GT(untilSpawn(200), 0) << "wave " << wave << " monster " << i + 1;
            EXPECT_EQ(Tower::currentWave, wave);
            killWave();
        }
        ASSERT_EQ(spawns.size(), 15u);
        for (std::size_t i = 0; i < spawns.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "spawn " << i + 1);
            const Spawn& s = spawns[i];
            MonsterSpawner* side = i % 2 == 0 ? &spawner(0) : &spawner(1);
            if (i == 14) {
                EXPECT_EQ(s.type, c.boss);
                EXPECT_EQ(s.isBoss, c.isWorldBoss);
                EXPECT_EQ(s.isMiniBoss, !c.isWorldBoss);
                EXPECT_EQ(s.level, 10);
                EXPECT_EQ(s.spawner, &spawner(0)) << "the boss comes in at the right";
                continue;
            }
            EXPECT_EQ(s.type, Monster::Beetle);
            EXPECT_EQ(s.isMiniBoss, i == 9);
            EXPECT_FALSE(s.isBoss);
            EXPECT_EQ(s.level, 7);
            EXPECT_EQ(s.spawner, side) << "right, left, right... across the waves";
        }
        EXPECT_EQ(Tower::currentRemainMonsterCount, 0);
        frames(100);
        EXPECT_FALSE(Tower::isPlayingChalangeTop) << "past the last wave the floor is cleared";
        GameManager::currentGameMode = Mode::Field;
        frames(70);
    }
}

// One tick per 1.5 s of unpaused game time; a wave waits for its last monster, and the next one
// brings its first monster one tick after it began.
TEST_F(TowerRunTest, TicksComeEvery1_5SecondsOfUnpausedTimeAndWavesWaitForTheirMonsters) {
    row(1)->bossMonsterType = Monster::KingMushroom;
    begin();
    EXPECT_EQ(Tower::currentRemainMonsterForWave, 0);
    const int first = untilSpawn(200);
    EXPECT_NEAR(first, 90, 1) << "the first monster one tick after the wave began";
    GameManager::setPause(true);
    frames(300);
    EXPECT_EQ(Tower::m_createdMonsterCount, 1) << "nothing while paused";
    GameManager::setPause(false);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(untilSpawn(200), 90, 1);
    EXPECT_EQ(Tower::currentRemainMonsterForWave, 5);
    // One monster left alive: the wave holds however many ticks pass.
    std::vector<MonsterObject*> alive = living();
    ASSERT_EQ(alive.size(), 5u);
    for (std::size_t i = 0; i + 1 < alive.size(); ++i) kill(*alive[i], hero);
    frames(600);
    EXPECT_EQ(Tower::currentWave, 1);
    EXPECT_EQ(Tower::currentRemainMonsterForWave, 1);
    EXPECT_EQ(Tower::currentRemainMonsterCount, 11);
    kill(*alive.back(), hero);
    int waited = 0;
    while (Tower::currentWave == 1 && waited < 100) {
        frames(1);
        ++waited;
    }
    EXPECT_EQ(Tower::currentWave, 2);
    EXPECT_LE(waited, 91) << "the next wave on the first tick after the last death";
    EXPECT_NEAR(untilSpawn(200), 90, 1) << "its first monster one tick later";
}

// A run whose field lacks a spawner ends as a failure instead of spawning.
TEST_F(TowerRunTest, AMissingSpawnerEndsTheRunAsAFailure) {
    row(1)->bossMonsterType = Monster::KingMushroom;
    begin();
    tower->rightSpawner = nullptr;
    frames(100);
    EXPECT_FALSE(Tower::isPlayingChalangeTop);
    EXPECT_EQ(Tower::m_createdMonsterCount, 0);
    EXPECT_TRUE(living().empty());
    GameManager::currentGameMode = Mode::Field;
    frames(70);
}

// Leaving puts the character back where it stood with the mana it had, and the HP it had when that
// was above 0 (a death in the tower comes back with the HP of the record).
TEST_F(TowerRunTest, LeavingRestoresThePlaceTheManaAndAnHPAbove0) {
    struct Case {
        double storedHP;
        double recordHP;
        double expectedHP;
    };
    for (const Case& c : {Case{60.0, 100.0, 60.0}, Case{0.0, 35.0, 35.0}}) {
        SCOPED_TRACE(testing::Message() << "stored HP " << c.storedHP);
        GameManager::currentGameMode = Mode::ChalangeTop;
        Tower::isPlayingChalangeTop = false;
        Tower::m_prevCharacterHP = c.storedHP;
        Tower::m_prevCharacterMana = 40.0;
        Tower::m_prevCharacterPosition = {-12.0f, -2.8f, 0.0f};
        me->hpProgress = c.recordHP;
        me->manaProgress = 100.0;
        Tower::currentWave = 3;
        tower->chalangeTopEnd();
        frames(5);
        EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
        EXPECT_NEAR(me->hpProgress, c.expectedHP, 0.01);
        EXPECT_NEAR(me->manaProgress, 40.0, 0.01);
        EXPECT_NEAR(hero->transform().position().x, -12.0f, 0.05f);
        EXPECT_EQ(Tower::currentWave, 0);
        EXPECT_EQ(Tower::m_prevCharacterHP, 0.0);
        EXPECT_EQ(tower->leftSpawner.get(), nullptr);
    }
}

class TowerRewardTest : public TowerRowsTest {
protected:
    void SetUp() override {
        TowerRowsTest::SetUp();
        Tower::refreshChalangeTopData(*me);
    }
    static std::shared_ptr<BalanceManager::ItemRewardData> reward(const std::string& id, Reward type, double value, int level) {
        auto r = std::make_shared<BalanceManager::ItemRewardData>();
        r->id = id;
        r->rewardType = type;
        r->rewardValue = value;
        r->targetLevel = level;
        return r;
    }
    // Floor 3's table: gold of a monster level, diamonds, plain and monster-level experience.
    void floor3Table() {
        auto table = std::make_shared<record::OrderedMap<std::string, std::shared_ptr<BalanceManager::ItemRewardData>>>();
        for (const auto& r : {reward("T3_GOLD", Reward::Gold_LevelMonster, 42, 11), reward("T3_DIAMOND", Reward::Diamond, 5, -1),
                              reward("T3_EXP", Reward::Exp, 100, -1), reward("T3_EXP_MONSTER", Reward::Exp_LevelMonster, 3, 11)})
            table->insert(r->id, r);
        row(3)->clearRewardIDList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"T3_GOLD"});
        row(3)->_currentClearRewardDataList = table;
    }
    double resource(Resource type) { return GameResourcesManager::getGameResource(*me, type); }
};

// A first clear pays the row and marks the floor; a second pays nothing.
TEST_F(TowerRewardTest, AFirstClearPaysTheRowOnceAndMarksTheFloor) {
    const auto floor = Tower::getChalangeTopData(*me, 1);
    const double gold = resource(Resource::Gold);
    const double diamonds = resource(Resource::Diamond);
    Tower::chalangeTopClearEvent(*me, floor, false);
    EXPECT_FALSE(floor->isClear) << "a failure books nothing";
    Tower::chalangeTopClearEvent(*me, floor, true);
    EXPECT_TRUE(floor->isClear);
    EXPECT_GT(resource(Resource::Gold), gold);
    EXPECT_EQ(resource(Resource::Diamond), diamonds + 5);
    const double paidGold = resource(Resource::Gold);
    Tower::chalangeTopClearEvent(*me, floor, true);
    EXPECT_EQ(resource(Resource::Gold), paidGold);
    EXPECT_EQ(resource(Resource::Diamond), diamonds + 5);
}

// An account that has cleared floor 4: a second character clearing floor 3 gets only the gold and
// the experience entries other than plain Exp.
TEST_F(TowerRewardTest, AfterTheAccountsClearsOnlyGoldAndExpUnderscoreEntriesArePaid) {
    floor3Table();
    DataManager::currentGameData->maxChalangeTopClearIndex = 4;
    Tower::refreshChalangeTopReward();
    std::vector<std::string> kept;
    for (const auto& [id, r] : *row(3)->currentClearRewardDataList()) kept.push_back(id);
    EXPECT_EQ(kept, (std::vector<std::string>{"T3_GOLD", "T3_EXP_MONSTER"}));
    for (int f = 1; f <= 4; ++f)
        for (const auto& [id, r] : *row(f)->currentClearRewardDataList()) EXPECT_NE(r->rewardType, Reward::Diamond) << "floor " << f;
    EXPECT_NE(row(5)->currentClearRewardDataList()->size(), 1u) << "a floor above the account's best keeps its items";

    const double gold = resource(Resource::Gold);
    const double diamonds = resource(Resource::Diamond);
    const double exp = me->exp;
    Tower::chalangeTopClearEvent(*me, Tower::getChalangeTopData(*me, 3), true);
    EXPECT_GT(resource(Resource::Gold), gold);
    EXPECT_EQ(resource(Resource::Diamond), diamonds);
    EXPECT_NE(me->exp, exp) << "the monster-level experience is paid";
}

// The clear step books a first clear: the account's best floor only rises, the save is forced, the
// result opens; a replay of a cleared floor pays nothing; a simulated player's clear pays its record.
TEST_F(TowerRewardTest, TheClearStepRaisesTheBestFloorOnlyAndPaysOnce) {
    auto* result = &scene().createObject("UIWindowResult").addComponent<UIWindowResult>();
    GameManager::currentGameMode = Mode::ChalangeTop;
    DataManager::currentGameData->maxChalangeTopClearIndex = 5;
    Tower::refreshChalangeTopReward();
    Tower::currentPlayingFloor = 2;
    const double diamonds = resource(Resource::Diamond);
    tower->chalangeTopFinish(true);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_TRUE(result->isOpen.value_or(false));
    EXPECT_TRUE(result->m_isClear);
    EXPECT_EQ(result->m_currentChalangeTopData, Tower::getChalangeTopData(*me, 2));
    EXPECT_TRUE(Tower::getChalangeTopData(*me, 2)->isClear);
    EXPECT_EQ(DataManager::currentGameData->maxChalangeTopClearIndex, 5) << "only rises";
    EXPECT_EQ(resource(Resource::Diamond), diamonds) << "floor 2 is below the best: its diamonds went with the trimming";
    Tower::currentPlayingFloor = 7;
    tower->chalangeTopFinish(false);
    EXPECT_FALSE(Tower::getChalangeTopData(*me, 7)->isClear) << "a failure books nothing";
    EXPECT_FALSE(result->m_isClear);
    tower->chalangeTopFinish(true);
    EXPECT_TRUE(Tower::getChalangeTopData(*me, 7)->isClear);
    EXPECT_EQ(DataManager::currentGameData->maxChalangeTopClearIndex, 7);
    const double paid = resource(Resource::Diamond);
    EXPECT_GT(paid, diamonds) << "floor 7 is above the best: its diamonds are paid";
    tower->chalangeTopFinish(true);
    EXPECT_EQ(resource(Resource::Diamond), paid) << "a replay pays nothing";
    GameManager::currentGameMode = Mode::Field;
    Tower::currentPlayingFloor = 8;
    tower->chalangeTopFinish(true);
    EXPECT_FALSE(Tower::getChalangeTopData(*me, 8)->isClear) << "outside the tower the step does nothing";

    auto ai = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, "Wren");
    Tower::refreshChalangeTopData(*ai);
    const double aiGold = ai->gold;
    Tower::chalangeTopClearEvent(*ai, Tower::getChalangeTopData(*ai, 9), true);
    EXPECT_TRUE(Tower::getChalangeTopData(*ai, 9)->isClear);
    EXPECT_GT(ai->gold, aiGold);
}

// The target floor is one above the cleared floors, the top floor once all are cleared; refused
// entries change nothing.
TEST_F(TowerRewardTest, TheTargetFloorAndRefusedEntries) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    const int top = Tower::topMaxFloor();
    ASSERT_GT(top, 7);
    for (int f = 1; f <= 6; ++f) Tower::getChalangeTopData(*me, f)->isClear = true;
    EXPECT_EQ(Tower::getTargetChalangeTopFloor(*me), 7);
    for (int f = 1; f <= top; ++f) Tower::getChalangeTopData(*me, f)->isClear = true;
    EXPECT_EQ(Tower::getTargetChalangeTopFloor(*me), top);

    InventoryManager::obtainEtcItem(*me, Etc::ChalangeTopTicket, 1, false, false);
    ASSERT_EQ(InventoryManager::getEtcItemCount(*me, Etc::ChalangeTopTicket), 1);
    for (int floor : {0, -3, top + 1}) {
        tower->chalangeTopStart(floor);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::ChalangeTopTicket), 1) << "floor " << floor;
        EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
        EXPECT_FALSE(GameManager::isPause);
    }
    Tower::isPlayingChalangeTop = true;
    tower->chalangeTopStart(1);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::ChalangeTopTicket), 1) << "a run plays";
    Tower::isPlayingChalangeTop = false;
    EXPECT_FALSE(GameManager::isPause);
}

// A kill in the tower counts down the wave and the floor.
TEST_F(TowerRewardTest, AKillCountsDownTheWaveAndTheFloor) {
    Tower::currentRemainMonsterForWave = 3;
    Tower::currentRemainMonsterCount = 12;
    Tower::onMonsterDead(nullptr);
    EXPECT_EQ(Tower::currentRemainMonsterForWave, 2);
    EXPECT_EQ(Tower::currentRemainMonsterCount, 11);
}

// The menu opens the entry window in the field mode only, with the tower switched on and the
// character at the mode's level; the panel shows the waves, the floor and the monsters left.
TEST_F(TowerRewardTest, TheMenusGateAndThePanelsTexts) {
    auto& information = ServerManager::currentServerData.gameInformation;
    const auto kept = information;
    struct Case {
        const char* name;
        Mode mode;
        bool hasInformation;
        bool isOn;
        std::int64_t level;
        bool opens;
        std::string refusal;
    };
    const std::string requiredLevel = Util::Format(I18NManager::Get("CHALANGE_TOP_REQUIRED_LEVEL"), 30);
    for (const Case& c : {Case{"open", Mode::Field, true, true, 30, true, ""},
                          Case{"in a dungeon", Mode::Dungeon, true, true, 30, false, ""},
                          Case{"switched off", Mode::Field, true, false, 30, false, I18NManager::Get("CHALANGE_TOP_CLOSED")},
                          Case{"no game information", Mode::Field, false, true, 30, false, I18NManager::Get("CHALANGE_TOP_CLOSED")},
                          Case{"level 29", Mode::Field, true, true, 29, false, requiredLevel}}) {
        SCOPED_TRACE(c.name);
        GameManager::currentGameMode = c.mode;
        information.reset();
        if (c.hasInformation) {
            information.emplace();
            information->is_aos_chalnge_top_on = c.isOn;
        }
        me->characterLevel = c.level;
        me->jobIndex = 1;
        std::string refusal = "stale";
        EXPECT_EQ(UIWindowIngame::isCanOpenChalangeTopEntry(refusal), c.opens);
        EXPECT_EQ(refusal, c.refusal);
    }
    information = kept;
    EXPECT_NE(requiredLevel.find("30"), std::string::npos);

    Tower::currentWave = 2;
    Tower::totalWave = 3;
    Tower::currentPlayingFloor = 1200;
    Tower::currentRemainMonsterCount = 7;
    Tower::totalMonsterCount = 15;
    const auto texts = UIWindowIngame::chalangeTopPanelTexts();
    EXPECT_EQ(texts.waveText, "2  /  3   <size=17>Waves</size>");
    EXPECT_EQ(texts.titleText, Util::Format(I18NManager::Get("CHALANGE_TOP"), "1,200"));
    EXPECT_EQ(texts.descriptionText, Util::Format(I18NManager::Get("CHANAGE_TOP_INGAME_DESCRIPTION"), 7, 15));
}

}  // namespace
