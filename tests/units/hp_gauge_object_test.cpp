/*
 * Hits a monster of 200 HP and follows the health bar over it through its life. The first
 * decreaseHP gives the monster a pooled bar, later frames update its fill and position, and when
 * its time runs out it closes, fades and goes back to the pool. The monster's currentHPGaugeObject
 * refers to the bar in the meantime and is null afterwards, so a later hit gets a new one.
 */
#include "units/hp_gauge_object.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "monsters/monster_object.h"
#include "support/overhead_fixture.h"

namespace {

class HPGaugeTest : public test::OverheadTest {
protected:
    void SetUp() override {
        OverheadTest::SetUp();
        pool<HPGaugeObject>("UI/@HPGauge", 1);
        monster = &scene().createObject("Monster").addComponent<MonsterObject>();
        monster->transform().setLocalPosition({2.0f, 1.0f, 0.0f});
        monster->currentHP = monster->maxHP = 200.0;
    }
    void hit(double amount) { monster->decreaseHP(amount, 0.0, nullptr, false, false, 1.0f, false, false); }
    std::size_t barsInUse() const { return ObjectPool::instance()->usingCount("@HPGauge"); }
    // Frames of game time at 60 per second.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    MonsterObject* monster = nullptr;
};

TEST_F(HPGaugeTest, AHitShowsTheBarOverTheMonsterWithTheLagBarBehind) {
    hit(50.0);
    HPGaugeObject* bar = monster->currentHPGaugeObject.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject().parent(), &cached->hpGaugeParentRectTransform->gameObject());
    EXPECT_TRUE(bar->isOpen());
    // The bar is bound before the first hit's damage, so it opens full and follows the next frame.
    EXPECT_FLOAT_EQ(bar->hpBarImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar->hpLerpBarImage->fillAmount(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(bar->hpBarImage->fillAmount(), 0.75f);
    // The lagging bar closes 3/60 of the gap each frame: 1 - 0.25 x 0.05 = 0.9875.
    EXPECT_NEAR(bar->hpLerpBarImage->fillAmount(), 1.0f - 0.25f * 3.0f / 60.0f, 1e-4f);
    const engine::Vector2 top = monster->topPosition() + bar->offset;
    EXPECT_FLOAT_EQ(bar->transform().position().x, top.x);
    EXPECT_FLOAT_EQ(bar->transform().position().y, top.y);
    EXPECT_FLOAT_EQ(bar->transform().position().z, 0.0f);

    const float lag = bar->hpLerpBarImage->fillAmount();
    hit(100.0);  // 0.25 left; the lagging bar follows by 3 x dt a frame
    EXPECT_EQ(monster->currentHPGaugeObject.get(), bar);
    frames(1);
    EXPECT_FLOAT_EQ(bar->hpBarImage->fillAmount(), 0.25f);
    EXPECT_NEAR(bar->hpLerpBarImage->fillAmount(), lag - (lag - 0.25f) * 3.0f / 60.0f, 1e-4f);
    seconds(3.0f);
    EXPECT_NEAR(bar->hpLerpBarImage->fillAmount(), 0.25f, 0.01f);
}

TEST_F(HPGaugeTest, TheBarLivesFiveSecondsFromItsFirstHitThenANewHitMakesANewOne) {
    hit(10.0);
    HPGaugeObject* bar = monster->currentHPGaugeObject.get();
    seconds(4.0f);
    hit(10.0);  // keeps the bar and its timer
    EXPECT_EQ(monster->currentHPGaugeObject.get(), bar);
    // This is 4.9 s after the first hit, and the next wait makes it 5.1 s. Had the hit at 4 s
    // restarted the timer, the bar would still be open then.
    seconds(0.9f);
    EXPECT_TRUE(bar->isOpen());
    seconds(0.2f);
    EXPECT_FALSE(bar->isOpen());
    EXPECT_EQ(barsInUse(), 1u);  // fading out for a quarter second
    seconds(0.3f);
    EXPECT_EQ(barsInUse(), 0u);
    EXPECT_EQ(monster->currentHPGaugeObject.get(), nullptr);
    hit(10.0);
    ASSERT_NE(monster->currentHPGaugeObject.get(), nullptr);
    EXPECT_TRUE(monster->currentHPGaugeObject->isOpen());
    // The new bar counts its five seconds from zero; time left over from an earlier use would
    // close it early.
    EXPECT_FLOAT_EQ(monster->currentHPGaugeObject->timerForLifeTime(), 0.0f);
}

TEST_F(HPGaugeTest, ADeadMonsterKeepsItsBarForOneAndAHalfSeconds) {
    hit(500.0);
    HPGaugeObject* bar = monster->currentHPGaugeObject.get();
    ASSERT_NE(bar, nullptr);
    frames(1);
    EXPECT_FLOAT_EQ(bar->hpBarImage->fillAmount(), 0.0f);
    // seconds rounds 85.8 to 86 frames; with the frame above that is 87, or 1.45 s, and six more
    // make 1.55 s, on either side of the 1.5 s limit.
    seconds(1.43f);
    EXPECT_TRUE(bar->isOpen());
    seconds(0.1f);
    EXPECT_FALSE(bar->isOpen());
}

TEST_F(HPGaugeTest, AMonsterWithoutMaximumShowsAnEmptyBar) {
    // Dividing by this maximum would give no usable fraction; the bar must read as empty instead.
    monster->maxHP = 0.0;
    hit(1.0);
    frames(2);
    HPGaugeObject* bar = monster->currentHPGaugeObject.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->hpBarImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(bar->hpLerpBarImage->fillAmount(), 0.0f);
}

TEST_F(HPGaugeTest, ABarWhoseMonsterIsGoneFadesBackToItsPool) {
    hit(10.0);
    frames(1);
    engine::GameObject::destroy(&monster->gameObject());
    // Half a second, twice the quarter second of the fade.
    frames(30);
    EXPECT_EQ(barsInUse(), 0u);
}

}  // namespace
