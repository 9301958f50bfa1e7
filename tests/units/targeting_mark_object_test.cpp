/*
 * Follows a targeting mark through its life: hits on a monster stack it up through increaseMark,
 * the third stack breaks it, and a timer, a new initUnit, clearMark or the monster's recycling
 * takes it away. The monster holds the reference to its mark while the mark itself comes from the
 * object pool, so the tests look at both ends: the monster's pointer and the number of pooled
 * copies in use.
 */
#include "units/targeting_mark_object.h"

#include <gtest/gtest.h>

#include "engine/ui/clip_player.h"
#include "support/combat_fixture.h"

namespace {

class TargetingMarkTest : public test::CombatTest {
protected:
    TargetingMarkObject* markOf(const MonsterObject& m) const { return m.m_currentTargetingMarkObject.get(); }
    // Counts copies in use over the whole pool, so a mark that its monster has forgotten but not
    // given back still shows.
    std::size_t marks() const { return inUse("@TargetingMarkObject"); }
};

TEST_F(TargetingMarkTest, TheFirstStackSpawnsAMarkThatFollowsTheMonster) {
    MonsterObject& m = monster(2.0f, 1.0f);
    int broken = 0;
    m.increaseMark([&broken] { ++broken; });
    TargetingMarkObject* mark = markOf(m);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->m_currentMark, 1);
    EXPECT_EQ(mark->targetUnitObject.get(), &m);
    EXPECT_TRUE(mark->cachedAnimation()->isPlaying("TargetingMarkAnimation1"));
    m.transform().setPosition({3.0f, 1.0f, 0.0f});
    frames(1);
    EXPECT_FLOAT_EQ(mark->transform().position().x, 3.0f);

    m.increaseMark([&broken] { ++broken; });
    EXPECT_EQ(markOf(m), mark);
    EXPECT_EQ(mark->m_currentMark, 2);
    EXPECT_TRUE(mark->cachedAnimation()->isPlaying("TargetingMarkAnimation2"));
    EXPECT_EQ(broken, 0);
}

TEST_F(TargetingMarkTest, TheThirdStackBreaksTheMarkOnceAndTheNextHitStartsANewOne) {
    MonsterObject& m = monster(0.0f);
    std::vector<int> calls;
    // hit is captured by value, so each callback reports the hit it was passed with.
    for (int hit = 1; hit <= 3; ++hit) m.increaseMark([&calls, hit] { calls.push_back(hit); });
    // Only the callback of the breaking hit runs.
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_EQ(markOf(m), nullptr);
    EXPECT_EQ(marks(), 0u);
    EXPECT_EQ(inUse("@Effect_TargetingMarkBrokenEffect"), 1u);

    m.increaseMark([&calls] { calls.push_back(4); });
    ASSERT_NE(markOf(m), nullptr);
    EXPECT_EQ(markOf(m)->m_currentMark, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TargetingMarkTest, TheMarkGoesFiveSecondsOfGameTimeAfterItsLastStack) {
    MonsterObject& m = monster(0.0f);
    m.increaseMark({});
    seconds(4.0f);
    m.increaseMark({});  // restarts the timer
    // 8.5 s after the first stack but 4.5 s after the second, so the mark survives only if the
    // second stack restarted the timer.
    seconds(4.5f);
    ASSERT_NE(markOf(m), nullptr);
    EXPECT_EQ(markOf(m)->m_currentMark, 2);
    GameManager::isPause = true;
    seconds(2.0f);
    EXPECT_NE(markOf(m), nullptr);
    GameManager::isPause = false;
    // The 2 s of pause do not count: 4.5 + 0.6 = 5.1 s of game time since the last stack, just
    // past the limit.
    seconds(0.6f);
    EXPECT_EQ(markOf(m), nullptr);
    EXPECT_EQ(marks(), 0u);
    // A fresh mark counts from nothing.
    m.increaseMark({});
    EXPECT_EQ(markOf(m)->m_currentMark, 1);
}

TEST_F(TargetingMarkTest, AMonsterInitialisedAgainOrGoneLosesItsMark) {
    MonsterObject& a = monster(0.0f);
    a.increaseMark({});
    a.initUnit();
    EXPECT_EQ(markOf(a), nullptr);
    EXPECT_EQ(marks(), 0u);

    MonsterObject& b = monster(1.0f);
    b.increaseMark({});
    ObjectPool::Recycle(&b);
    // Recycling the monster is given a frame to take effect on the mark, whereas initUnit above
    // drops it at once.
    frames(1);
    EXPECT_EQ(marks(), 0u);
}

TEST_F(TargetingMarkTest, AReusedMarkShowsNoStacksOfItsLastMonster) {
    MonsterObject& a = monster(0.0f);
    a.increaseMark({});
    a.increaseMark({});
    // Gives the animation of the second stack time to switch Stack2 on, the leftover this test is
    // about.
    frames(20);
    TargetingMarkObject* mark = markOf(a);
    EXPECT_TRUE(mark->gameObject().find("Stack2")->activeSelf());
    a.clearMark();
    MonsterObject& b = monster(1.0f);
    b.increaseMark({});
    b.clearMark();
    // The pool hands out its oldest free copy: the first monster's mark.
    MonsterObject& c = monster(2.0f);
    c.increaseMark({});
    // Must hold for the next check to mean anything, since Stack2 is looked up on the first
    // monster's mark.
    ASSERT_EQ(markOf(c), mark);
    EXPECT_FALSE(mark->gameObject().find("Stack2")->activeSelf());
}

}  // namespace
