/*
 * Checks a dropped item's life from its launch until its gold reaches the owner's record. The
 * spray test works on a bare scene with a drop that records launches instead of playing them, so
 * velocity, depth and scale can be read straight after initDropItem. The field tests spawn drops
 * through DropItemManager, step frames and follow the spring, the rest on the ground, the flight
 * and the credit. They use the manager's static list to see which drops are still out, and compare
 * gold between stages, since a drop must pay once whether it arrives, the mode ends or its
 * receiver leaves.
 */
#include "items/drop_item_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/object_pool.h"
#include "data/save_records.h"
#include "items/drop_item_manager.h"
#include "modes/fever_manager.h"
#include "support/headless_fixture.h"
#include "support/hunt_field_fixture.h"

namespace {

using Gold = GameResourcesManagerTypes::GameResourceType;
using Kind = DropItemManager::DropItemDataType;
using Slot = InventoryManagerTypes::InventorySlotType;

// A drop that keeps its launch velocities and does not move.
class SprayDrop : public DropItemObject {
    VELOR_CLASS(SprayDrop)
public:
    // Both launch methods record into one list and drop their Action, so a test sees whichever one
    // initDropItem picks and no landing callback runs.
    void jumpTo(engine::Vector2 v, float, Action) override { launches.push_back(v); }
    void jump(engine::Vector2 v, Action) override { launches.push_back(v); }
    std::vector<engine::Vector2> launches;
};

class DropItemSprayTest : public test::HeadlessTest {};

TEST_F(DropItemSprayTest, AKillsDropsSpringLeftOfCentreLayeredAndScaledByKind) {
    const auto mine = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "Velor");
    mine->isMine = true;
    const auto ai = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Archer, "Ai");
    const auto gold = std::make_shared<DropItemManager::DropItemData>(std::make_shared<Kind>(Gold::Gold, 5.0), 5.0);
    const auto sword = std::make_shared<DropItemManager::DropItemData>(std::make_shared<DataManager::WeaponInventoryData>());
    struct Case {
        std::string name;
        int index;
        int total;
        float vx;
        float vy;
    };
    // The expected x is (index - total / 2) * 2.3, and y is 2.5 times its size: for the first of
    // three, (0 - 1.5) * 2.3 = -3.45 and 3.45 * 2.5 = 8.625. A lone drop therefore leans left, and
    // where x is 0 the y speed is 2 instead of 0.
    for (const Case& c : {Case{"one drop", 0, 1, -1.15f, 2.875f}, Case{"first of three", 0, 3, -3.45f, 8.625f},
                          Case{"second of three", 1, 3, -1.15f, 2.875f}, Case{"third of three", 2, 3, 1.15f, 2.875f},
                          Case{"the middle of two goes straight up", 1, 2, 0.0f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        auto& drop = scene().createObject("Drop").addComponent<SprayDrop>();
        drop.initDropItem(mine, gold, nullptr, c.index, c.total);
        // Exactly one launch over both overrides; the reads of launches[0] below depend on it.
        ASSERT_EQ(drop.launches.size(), 1u);
        EXPECT_NEAR(drop.launches[0].x, c.vx, 1e-5f);
        EXPECT_NEAR(drop.launches[0].y, c.vy, 1e-5f);
        // Each further drop of a kill sits 0.02 lower in z, so the third of three is at -0.04 and
        // no two share a depth.
        EXPECT_NEAR(drop.transform().position().z, -0.02f * static_cast<float>(c.index), 1e-6f);
    }
    struct Scale {
        std::string name;
        std::shared_ptr<DataManager::CharacterData> owner;
        std::shared_ptr<DropItemManager::DropItemData> drop;
        FeverManagerTypes::FeverType fever;
        float scale;
    };
    // Only gold that belongs to the own character grows in the treasure fever; a piece keeps 0.75
    // even then.
    for (const Scale& c : {Scale{"gold", mine, gold, FeverManagerTypes::FeverType::None, 1.0f},
                           Scale{"a piece", mine, sword, FeverManagerTypes::FeverType::TreasureExploerer, 0.75f},
                           Scale{"own gold in the treasure fever", mine, gold, FeverManagerTypes::FeverType::TreasureExploerer, 1.55f},
                           Scale{"another's gold in the treasure fever", ai, gold, FeverManagerTypes::FeverType::TreasureExploerer, 1.0f},
                           Scale{"own gold in another fever", mine, gold, FeverManagerTypes::FeverType::Sweep, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // Set before initDropItem, which is where the scale is settled.
        FeverManager::currentPlayingFeverType = c.fever;
        auto& drop = scene().createObject("Drop").addComponent<SprayDrop>();
        drop.initDropItem(c.owner, c.drop, nullptr, 0, 1);
        EXPECT_FLOAT_EQ(drop.transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(drop.transform().localScale().y, c.scale);
    }
    // The fever type is static and outlives this test, so it is put back for the tests that
    // follow.
    FeverManager::currentPlayingFeverType = FeverManagerTypes::FeverType::None;
}

// Field1_1 with its monsters, the drop pool and the own drops' point 30 units right of the first
// spawner's monster.
class DropItemObjectTest : public test::HuntFieldTest {
protected:
    void SetUp() override {
        HuntFieldTest::SetUp();
        pool<DropItemObject>("Ingame/@DropItemObject", 4);
        // The spawners fill in the first frame.
        frames(1);
        monster = monsterOf(0);
        ASSERT_NE(monster, nullptr);
        target = &scene().createObject("DropTarget");
        // 30 units take about 97 frames at the drop's acceleration, long enough to look at it
        // halfway.
        target->transform().setPosition(monster->transform().position() + engine::Vector3{30.0f, 0.0f, 0.0f});
        DropItemManager::instance()->dropItemTargetTransform = target;
    }
    // A gold drop of the kill for the record, the index-th of total.
    DropItemObject* spawnGold(const std::shared_ptr<DataManager::CharacterData>& owner, double amount, int index = 0, int total = 1) {
        // The list has to grow by exactly one, with the new drop at its end, for back() to be the
        // drop just spawned. The returned pointer does not own the drop, so it is of use only
        // while the drop is out.
        const std::size_t before = DropItemManager::totalDropItemObjectList.size();
        EXPECT_NE(DropItemManager::spawnDropItem(owner, Gold::Gold, amount, monster->transform().position().xy(), monster, index, total), nullptr);
        EXPECT_EQ(DropItemManager::totalDropItemObjectList.size(), before + 1);
        return DropItemManager::totalDropItemObjectList.back().get();
    }
    // Frames until the check passes, at most limit; the count run.
    template <class Check>
    int framesUntil(Check check, int limit) {
        // The check runs before the first frame, so a condition that already holds gives 0. A
        // result equal to limit counts as a timeout, which is why callers assert that it is less.
        int n = 0;
        while (!check() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    MonsterObject* monster = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(DropItemObjectTest, ADropLandsLiesOneAndAHalfSecondsThenAcceleratesToItsPointAndIsCreditedOnArrival) {
    const double before = me->gold;
    DropItemObject* drop = spawnGold(me, 25.0);
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->isJumping);
    const int spring = framesUntil([&] { return !drop->isJumping; }, 120);
    ASSERT_LT(spring, 120) << "it never landed";
    const engine::Vector3 landed = drop->transform().position();
    EXPECT_NEAR(landed.y, monster->transform().position().y, 0.01f) << "on the monster's ground";
    const int lying = framesUntil([&] { return drop->isFlying(); }, 120);
    // 1.5 s of 1/60 s frames, counted from the landing frame.
    EXPECT_GE(lying, 88);
    EXPECT_LE(lying, 90);
    EXPECT_NEAR(drop->transform().position().x, landed.x, 1e-4f);
    EXPECT_DOUBLE_EQ(me->gold, before);
    const float startX = drop->transform().position().x;
    // Stops the flight partway, with some 18 units still to go, so speed and distance can be
    // measured before the credit.
    frames(60);
    // One second at 23 units per second squared: speed 23, about 11.5 units flown (12 in 1/60 s steps).
    EXPECT_NEAR(drop->m_currentSpeed, 23.0f, 0.5f);
    EXPECT_NEAR(drop->transform().position().x - startX, 11.8f, 0.5f);
    EXPECT_DOUBLE_EQ(me->gold, before);
    ASSERT_LT(framesUntil([&] { return DropItemManager::totalDropItemObjectList.empty(); }, 120), 120);
    EXPECT_DOUBLE_EQ(me->gold, before + 25.0);
    EXPECT_EQ(inUse("@DropItemObject"), 0u);
    // Nothing is left to credit at the next mode change.
    DropItemManager::instance()->endGame();
    EXPECT_DOUBLE_EQ(me->gold, before + 25.0);
}

TEST_F(DropItemObjectTest, AModeChangeCreditsEveryDropStillOutOnce) {
    const double before = me->gold;
    for (int i = 0; i < 3; ++i) spawnGold(me, 10.0, i, 3);
    frames(30);
    // Three lying, one just sprung.
    spawnGold(me, 10.0);
    // Half a second is shorter than the 1.5 s rest, so none of the first three has flown off or
    // paid yet.
    EXPECT_EQ(DropItemManager::totalDropItemObjectList.size(), 4u);
    DropItemManager::instance()->endGame();
    EXPECT_DOUBLE_EQ(me->gold, before + 40.0);
    EXPECT_TRUE(DropItemManager::totalDropItemObjectList.empty());
    EXPECT_EQ(inUse("@DropItemObject"), 0u);
    DropItemManager::instance()->startGame();
    // 300 frames outlast a whole spring, rest and flight, so a drop that had survived endGame
    // would have paid a second time by now.
    frames(300);
    EXPECT_DOUBLE_EQ(me->gold, before + 40.0);
}

TEST_F(DropItemObjectTest, ADropFliesToItsSimulatedReceiverAndIsCreditedAtOnceWhenItsUnitLeaves) {
    CharacterObject& ally = other("Ally", false);
    // The record is held on its own here, because its gold is read after the unit has gone back to
    // the pool.
    const auto record = ally.currentCharacterData;
    record->gold = 0.0;
    DropItemObject* drop = spawnGold(record, 12.0);
    // The limit covers the spring as well as the 90 frames or so on the ground.
    ASSERT_LT(framesUntil([&] { return drop->isFlying(); }, 240), 240);
    // Five frames move the drop only about 0.1 units, so it is in the air and still unpaid when
    // the unit leaves.
    frames(5);
    EXPECT_TRUE(drop->isCarryingDrop());
    EXPECT_DOUBLE_EQ(record->gold, 0.0);
    // The unit goes back to its pool mid-flight (it left the field).
    ObjectPool::Recycle(&ally);
    // One frame is enough for the drop to notice that its receiver is gone and pay the record
    // directly.
    frames(1);
    EXPECT_DOUBLE_EQ(record->gold, 12.0);
    EXPECT_TRUE(DropItemManager::totalDropItemObjectList.empty());
    frames(120);
    EXPECT_DOUBLE_EQ(record->gold, 12.0);

    // Another drop reaches the unit standing by and is credited on arrival.
    CharacterObject& stays = other("Stays", false);
    stays.currentCharacterData->gold = 0.0;
    spawnGold(stays.currentCharacterData, 7.0);
    ASSERT_LT(framesUntil([&] { return DropItemManager::totalDropItemObjectList.empty(); }, 400), 400);
    EXPECT_DOUBLE_EQ(stays.currentCharacterData->gold, 7.0);
}

}  // namespace
