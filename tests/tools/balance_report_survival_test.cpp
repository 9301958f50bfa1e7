// The balance report's survival arithmetic: what potions and Heal give back in touch with a
// monster, the seconds to fall, and the deaths and potions of a kill.

#include <gtest/gtest.h>

#include <cmath>

#include "tools/balance/balance_report.h"

namespace {

using Healing = BalanceReport::Healing;

// 1000 HP, 2 HP a second of regeneration, a potion of half the HP every 10 s.
Healing withPotion() {
    Healing h;
    h.maxHp = 1000;
    h.regenPerSecond = 2;
    h.potionShare = 0.5;
    h.potionCooltime = 10;
    return h;
}

TEST(BalanceReportSurvivalTest, PotionsAndHealGiveBackTheirShareEveryCoolDown) {
    Healing h = withPotion();
    EXPECT_DOUBLE_EQ(h.perSecond(), 2 + 50);
    // Drunk at 70 %: of half the HP only the 30 % up to the top count.
    EXPECT_DOUBLE_EQ(h.perPotion(), 300);
    h.potionShare = 0.2;
    EXPECT_DOUBLE_EQ(h.perPotion(), 200);
    // The wizard's Heal adds its own share at its cool-down.
    h.healShare = 0.3;
    h.healCooltime = 15;
    EXPECT_DOUBLE_EQ(h.perSecond(), 2 + 20 + 20);
    // No cool-down, no rate (a potion row missing).
    h.potionCooltime = 0;
    h.healCooltime = 0;
    EXPECT_DOUBLE_EQ(h.perSecond(), 2);
}

TEST(BalanceReportSurvivalTest, SecondsToFallGoDownToTheThresholdThenAgainstThePotions) {
    const Healing h = withPotion();
    // 300 HP at 100 - 2 a second, then 700 at 100 - 52.
    EXPECT_NEAR(BalanceReport::secondsToFall(h, 100), 300.0 / 98 + 700.0 / 48, 1e-9);
    // Healing at or above the drain: never.
    EXPECT_TRUE(std::isnan(BalanceReport::secondsToFall(h, 52)));
    EXPECT_TRUE(std::isnan(BalanceReport::secondsToFall(h, 0)));
    Healing regenOnly;
    regenOnly.maxHp = 1000;
    regenOnly.regenPerSecond = 2;
    EXPECT_NEAR(BalanceReport::secondsToFall(regenOnly, 12), 100.0, 1e-9);
}

TEST(BalanceReportSurvivalTest, DeathsComeOnlyWhereTheHealingFallsBehind) {
    const Healing h = withPotion();
    struct Case {
        const char* what;
        double drain, touch, rest, deaths;
    };
    const Case cases[] = {
        {"healing above the drain", 40, 5, 5, 0},
        {"no monster damage", 0, 5, 5, 0},
        {"no touch", 500, 0, 5, 0},
        // 5 s at 100 - 52 lose 240 HP, the 5 s walk gives 260 back.
        {"the walk makes up for the fight", 100, 5, 5, 0},
        // 240 lost, 52 back: 188 of 1000 HP a kill.
        {"the walk falls short", 100, 5, 1, 0.188},
        // One fight of 30 s at 100 - 52 takes 1440 HP: it kills however long the walks are.
        {"a fight longer than the HP lasts", 100, 30, 1000, 1.44},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BalanceReport::deathsPerKill(h, c.drain, c.touch, c.rest), c.deaths, 1e-9) << c.what;
    Healing none;
    EXPECT_EQ(BalanceReport::deathsPerKill(none, 100, 5, 5), 0.0) << "no HP to lose";
}

TEST(BalanceReportSurvivalTest, PotionsCoverWhatRegenerationAndHealLeave) {
    Healing h = withPotion();
    // 5 s at 50 take 250; 10 s of regeneration give 20 back; 230 at 300 a potion.
    EXPECT_NEAR(BalanceReport::potionsPerKill(h, 50, 5, 5), 230.0 / 300, 1e-9);
    // At 100 it would be 480 / 300, but the cool-down holds them to one per 10 s.
    EXPECT_NEAR(BalanceReport::potionsPerKill(h, 100, 5, 5), 1.0, 1e-9);
    // Regeneration alone keeps up: none drunk.
    EXPECT_EQ(BalanceReport::potionsPerKill(h, 3, 5, 5), 0.0);
    // Heal comes first: 30 % every 5 s covers the kill.
    h.healShare = 0.3;
    h.healCooltime = 5;
    EXPECT_EQ(BalanceReport::potionsPerKill(h, 100, 5, 5), 0.0);
    // No potion on the button: none drunk.
    Healing dry = withPotion();
    dry.potionShare = 0;
    EXPECT_EQ(BalanceReport::potionsPerKill(dry, 100, 5, 5), 0.0);
}

}  // namespace
