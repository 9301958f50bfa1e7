/*
 * Runs the boss skills frame by frame, 60 to the second, and checks their timing, hits and
 * clean-up. A cast lives in MonsterManager::totalSkillCoroutines under its monster, and the
 * objects it spawned hang on the cast, so the tests follow a skill through that map and through
 * the pool's counts of copies in use. Each test starts a cast, advances frames while watching the
 * hero, then expects the cast to end and its objects to be back in the pool. Tests that loop over
 * cases share one hero and must reset it between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/pooled_ref.h"
#include "support/boss_skill_fixture.h"

namespace {

class MonsterManagerBossPatternsTest : public test::BossSkillTest {
protected:
    // The one cast of the monster, or nullptr.
    static MonsterManager::BossSkillCoroutineData* cast(const MonsterObject& m) {
        // Two casts at once also give nullptr, so a null here does not by itself mean that the
        // monster is idle. The pointer is borrowed from the map and is fetched anew after each
        // frame, since the cast may have ended in it.
        const auto found = MonsterManager::totalSkillCoroutines.find(&m);
        return found == MonsterManager::totalSkillCoroutines.end() || found->second.size() != 1 ? nullptr : found->second.begin()->second.get();
    }
    // Where the cast's bombs lie, left to right.
    static std::vector<float> bombXs(const MonsterObject& m) {
        // Empty without a cast. References whose object is gone and objects of other types fail
        // the cast to a bomb and are skipped. Sorting frees the expected values from the order of
        // spawning.
        std::vector<float> xs;
        if (const MonsterManager::BossSkillCoroutineData* c = cast(m))
            for (const auto& ref : c->totalSkillObjectList)
                if (auto* bomb = dynamic_cast<KingHermitcrabBomb*>(ref.get())) xs.push_back(bomb->transform().position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(MonsterManagerBossPatternsTest, KingMushroomDrops48MeteorsInAbout4Point1SecondsAndHitsWhereTheyLand) {
    MonsterObject& m = boss(Monster::KingMushroom, 0.0f);
    placeHero(0.0f);
    MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.0f);
    // Each meteor counted once by its copy and spawn.
    std::set<std::pair<const engine::Object*, std::uint64_t>> seen;
    // The cap of 600 frames, 10 s, turns a cast that never ends into a failed check instead of a
    // hang. Copies come from a pool, so one address can stand for several meteors over the shower;
    // the spawn serial tells them apart.
    int frame = 0;
    int lastNewMeteor = 0;
    while (cast(m) != nullptr && frame < 600) {
        for (const auto& ref : cast(m)->totalSkillObjectList)
            if (engine::Object* meteor = ref.get())
                if (seen.emplace(meteor, ObjectPool::poolRecordOf(meteor)->spawnSerial).second) lastNewMeteor = frame;
        // Hits are counted, not hidden by the second of invincibility after each.
        hero->m_isInvincible = false;
        frames(1);
        ++frame;
    }
    // The time check also guards against rounding. A wait of 0.085 s is 5.1 frames; if each were
    // rounded up to 6, the 48 would take 288 frames or 4.8 s, far outside the 0.05 s allowed.
    EXPECT_EQ(seen.size(), 48u);
    // The first step waits a frame; then one meteor per 0.085 s: the 48th after 4.08 s.
    EXPECT_NEAR(lastNewMeteor / 60.0f, 4.1f, 0.05f);
    // The cast ends once the last meteor has landed.
    EXPECT_LT(frame, 600);
    EXPECT_LT(hero->currentHP, 1e6);
}

TEST_F(MonsterManagerBossPatternsTest, AKingMushroomKilledInItsShowerLetsItFallToTheEndAndOnlyThenGoesBackToItsPool) {
    MonsterObject& m = boss(Monster::KingMushroom, 0.0f);
    placeHero(0.0f);
    // Tells this spawn of the boss from the pooled copy it lives in: it gives &m while the spawn
    // is out and nullptr once the copy has gone back.
    const PooledRef<MonsterObject> body(&m);
    MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.0f);
    std::set<std::pair<const engine::Object*, std::uint64_t>> seen;
    // Records the meteors before advancing, so that those present at the start of a frame are
    // counted even if they land in it.
    const auto step = [&] {
        if (cast(m) != nullptr)
            for (const auto& ref : cast(m)->totalSkillObjectList)
                if (engine::Object* meteor = ref.get()) seen.emplace(meteor, ObjectPool::poolRecordOf(meteor)->spawnSerial);
        hero->m_isInvincible = false;
        frames(1);
    };
    for (int frame = 0; frame < 12; ++frame) step();
    m.decreaseHP(1e9, 0.0, nullptr, false, false, 1.0f, true, true);
    ASSERT_TRUE(m.isDead());
    const std::size_t beforeDeath = seen.size();
    const double hpAtDeath = hero->currentHP;
    // At 1 s the body has long faded, and the shower still falls.
    for (int frame = 12; frame < 60; ++frame) step();
    EXPECT_TRUE(MonsterManager::isCastingAnyBossSkill());
    EXPECT_EQ(casts(m), 1u);
    // The 48 frames since the death are 0.8 s, time for about nine meteors at one per 0.085 s, so
    // more than five leaves some slack.
    EXPECT_GT(seen.size(), beforeDeath + 5);
    // The running cast keeps the dead body out of the pool. If it went back earlier, the meteors
    // still falling would have lost the stats they hit with.
    EXPECT_EQ(body.get(), &m);
    for (int frame = 60; frame < 600 && casts(m) != 0; ++frame) step();
    EXPECT_EQ(seen.size(), 48u);
    // The meteors after the death still hit with the dead boss's stats.
    EXPECT_LT(hero->currentHP, hpAtDeath);
    frames(2);
    EXPECT_EQ(body.get(), nullptr);
    const auto& listed = MonsterManager::totalCurrentFieldMonsterList;
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [&m](const auto& ref) { return ref.get() == &m; }));
}

TEST_F(MonsterManagerBossPatternsTest, KingMushroomEndsItsShowerWithoutTheFieldsBottomGround) {
    MonsterObject& m = boss(Monster::KingMushroom, 0.0f);
    // Held here and put back at the end, so that the field is whole again when the fixture is torn
    // down.
    const auto bottom = field->bottomGroundObject;
    field->bottomGroundObject.reset();
    MonsterManager::castBossSkill(Skill::KingMushroom, &m, 0.0f);
    frames(2);
    EXPECT_EQ(casts(m), 0u);
    EXPECT_EQ(inUse("@BossSkill_MushroomMeteor") + inUse("@BossSkill_PoisonMushroomMeteor"), 0u);
    field->bottomGroundObject = bottom;
}

TEST_F(MonsterManagerBossPatternsTest, SteelMammothChargesItsLengthThrowsEachCharacterBackOnceAndLeavesItsCastStateItself) {
    struct Case {
        const char* name;
        float start;
        bool raid;
        float length;
        // The hero stands this far ahead of the boss, in its way; without it far behind.
        bool inTheWay;
    };
    const float floorEnd = ground("Floor")->rightPosition().x;
    // The second row needs a floor that ends before a full charge of 7 from x = 12 would; on a
    // longer floor it would no longer show the stop at the edge. Its expected place is 12 +
    // (floorEnd - 12), the edge itself.
    ASSERT_LT(floorEnd, 12.0f + 7.0f);
    for (const Case& c : {Case{"on a field, passing the hero again", -2.0f, false, 7.0f, true},
                          Case{"at its ground's end", 12.0f, false, floorEnd - 12.0f, false}, Case{"raid boss", -2.0f, true, 0.5f, true}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = boss(Monster::SteelMammoth, c.start);
        if (c.raid) m.initialGameMode = GameManager::GameModeType::BossRaid;
        placeHero(c.inTheWay ? c.start + 1.5f : -14.0f);
        // The hero is shared by the rows, and a Knockback left from the row before would be taken
        // for a throw by this charge.
        hero->clearAllCrowdControl();
        // The target on the right gives the charge's direction.
        if (c.inTheWay) m.attackTargetCharacter = hero;
        // Started through the monster's own method, because this test also follows the monster's
        // CastSkill state, which has to end without help from outside.
        m.castBossSkill(Skill::SteelMammoth);
        ASSERT_EQ(m.currentState, State::CastSkill);
        ASSERT_NE(cast(m), nullptr);
        std::optional<float> thrownFrom;
        for (int frame = 0; frame < 600 && m.currentState == State::CastSkill; ++frame) {
            frames(1);
            // Keeps the place at the end of the first frame with Knockback. The throw may already
            // have moved the hero a little by then, which the 0.1 allowed below absorbs.
            if (!thrownFrom && hero->isExistCC(CC::Knockback)) thrownFrom = hero->transform().position().x;
        }
        EXPECT_NE(m.currentState, State::CastSkill);
        EXPECT_NEAR(m.transform().position().x, c.start + c.length, 0.05f);
        EXPECT_EQ(thrownFrom.has_value(), c.inTheWay);
        // Pushed 4 toward the charge once, however the boss overlaps it afterwards.
        if (thrownFrom) {
            EXPECT_NEAR(hero->transform().position().x, *thrownFrom + 4.0f, 0.1f);
        }
        // The cast outlives the state: the boss is free to act again while the cast still has its
        // smoke to clear, and both must be gone 1.6 s later.
        EXPECT_NE(casts(m), 0u);
        seconds(1.6f);
        EXPECT_EQ(casts(m), 0u);
        EXPECT_EQ(inUse("@Effect_Smoke"), 0u);
        m.attackTargetCharacter.reset();
        ObjectPool::Recycle(&m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(MonsterManagerBossPatternsTest, KingScorpionsChainStopsWithNobodyWithinReachAndSparesThoseOnAnotherGround) {
    struct Case {
        const char* name;
        // Where the hero goes during the first warning.
        float toX;
        float toY;
        bool hit;
        bool goesOn;
    };
    // The second row differs from the first just in height: one unit up spares the hero but keeps
    // the chain going, so the hit looks at the ground and the reach does not. In the third row the
    // hero at x = 0 is nearer the boss at 6 than before, yet the chain ends, so reach is not the
    // distance from the boss.
    for (const Case& c : {Case{"stays", -6.0f, -2.8f, true, true}, Case{"on the platform above", -6.0f, -1.8f, false, true},
                          Case{"walked off", 0.0f, -2.8f, false, false}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = boss(Monster::KingScorpion, 6.0f);
        placeHero(-6.0f);
        hero->clearAllCrowdControl();
        const double hp = hero->currentHP;
        MonsterManager::castBossSkill(Skill::KingScorpion, &m, 0.0f);
        // Read after the cast was started, so the one further warning expected below has to come
        // from the frames that follow and not from the call itself.
        const std::size_t warnings = inUse("@Effect_KingScorpionExplosion");
        frames(3);
        EXPECT_EQ(inUse("@Effect_KingScorpionExplosion"), warnings + 1);
        placeHero(c.toX, c.toY);
        hero->m_isInvincible = false;
        seconds(1.1f);
        EXPECT_EQ(hero->currentHP < hp, c.hit);
        EXPECT_EQ(hero->isExistCC(CC::Stun), c.hit);
        EXPECT_EQ(casts(m), c.goesOn ? 1u : 0u);
        // In the rows where the chain goes on, the cast is still running here and would otherwise
        // blast on into the next row.
        MonsterManager::clearSkillCoroutine(&m);
        ObjectPool::Recycle(&m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(MonsterManagerBossPatternsTest, KingScorpionBlastsTwelveTimesAndEndsAtOnceWithoutALivingCharacter) {
    MonsterObject& m = boss(Monster::KingScorpion, 6.0f);
    placeHero(-6.0f);
    MonsterManager::castBossSkill(Skill::KingScorpion, &m, 0.0f);
    int stuns = 0;
    bool wasStunned = false;
    // Blasts are counted as changes from not stunned to stunned. That works because 1.05 s between
    // blasts less 0.85 s of stun leaves about 12 frames free; a longer stun would merge two blasts
    // into one. Twelve blasts take about 12.6 s, well within the cap of 20 s.
    for (int frame = 0; frame < 1200 && casts(m) != 0; ++frame) {
        hero->m_isInvincible = false;
        frames(1);
        if (hero->isExistCC(CC::Stun) && !wasStunned) ++stuns;
        wasStunned = hero->isExistCC(CC::Stun);
        // A stun lasts 0.85 s, the next blast comes 1.05 s later.
    }
    EXPECT_EQ(stuns, 12);
    EXPECT_EQ(casts(m), 0u);

    hero->decreaseHP(1e12, 0.0, nullptr, false, false, 1.0f, true, true);
    ASSERT_TRUE(hero->isDead());
    const std::size_t warnings = inUse("@Effect_KingScorpionExplosion");
    MonsterManager::castBossSkill(Skill::KingScorpion, &m, 0.0f);
    frames(2);
    EXPECT_EQ(casts(m), 0u);
    EXPECT_EQ(inUse("@Effect_KingScorpionExplosion"), warnings);
}

TEST_F(MonsterManagerBossPatternsTest, KingHermitCrabLaysFiveBombsFromMinusSevenAndAHalfNotCentredOnIt) {
    MonsterObject& m = boss(Monster::KingHermitCrab, 1.0f);
    MonsterManager::castBossSkill(Skill::KingHermitCrab, &m, 0.0f);
    frames(2);
    const std::vector<float> xs = bombXs(m);
    // With the boss at 1, the offsets are -7.5, -4.5, -1.5, 1.5 and 4.5: steps of 3 whose middle
    // lies 1.5 to the left of the boss.
    const std::vector<float> want{-6.5f, -3.5f, -0.5f, 2.5f, 5.5f};
    ASSERT_EQ(xs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-4f);
    // Each bomb ends itself and the cast goes with the last one.
    seconds(KingHermitcrabBomb::endTime + 0.1f);
    EXPECT_EQ(inUse(KingHermitcrabBomb::poolName), 0u);
    EXPECT_EQ(casts(m), 0u);
}

TEST_F(MonsterManagerBossPatternsTest, BombsAndTheRoarLeaveOnePercentHpAndSilenceEvenACharacterBelowIt) {
    struct Case {
        const char* name;
        Monster kind;
        double hpShare;
        double hpAfter;
        bool slowed;
    };
    const float afterBlast = KingHermitcrabBomb::explosionTime + 0.1f;
    // HP falls to 1 % of the maximum but is never raised to it: a full hero ends at 0.01, while
    // one at 0.005 stays there. Silence is expected in all four rows, so it must not depend on HP
    // having been lost.
    for (const Case& c : {Case{"bomb, full", Monster::KingHermitCrab, 1.0, 0.01, false}, Case{"bomb, below", Monster::KingHermitCrab, 0.005, 0.005, false},
                          Case{"roar, full", Monster::KingSlime, 1.0, 0.01, true}, Case{"roar, below", Monster::KingSlime, 0.005, 0.005, true}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = boss(c.kind, 3.0f);
        placeHero(0.0f);
        hero->clearAllCrowdControl();
        // The warrior's own maximum: the roar's Slow takes the stats again.
        hero->refreshStat();
        // Has to follow the refresh, since the share is taken of the maximum that the refresh
        // sets.
        hero->currentHP = hero->maxHP * c.hpShare;
        const bool roar = c.kind == Monster::KingSlime;
        MonsterManager::castBossSkill(roar ? Skill::KingSlime : Skill::KingHermitCrab, &m, 0.0f);
        // The roar strikes within three frames, while the bombs must first reach their explosion
        // time. The second wait below lets the rest of either cast run out.
        if (roar)
            frames(3);
        else
            seconds(afterBlast);
        EXPECT_NEAR(hero->currentHP / hero->maxHP, c.hpAfter, 1e-9);
        EXPECT_TRUE(hero->isExistCC(CC::Silence));
        EXPECT_EQ(hero->isExistCC(CC::Slow), c.slowed);
        seconds(roar ? afterBlast : 1.0f);
        EXPECT_EQ(casts(m), 0u);
        ObjectPool::Recycle(&m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        hero->clearAllCrowdControl();
        hero->currentHP = hero->maxHP;
    }
}

TEST_F(MonsterManagerBossPatternsTest, BombsOfAClearedCastDoNothing) {
    MonsterObject& m = boss(Monster::KingHermitCrab, 3.0f);
    placeHero(0.0f);
    MonsterManager::castBossSkill(Skill::KingHermitCrab, &m, 0.0f);
    frames(2);
    ASSERT_EQ(inUse(KingHermitcrabBomb::poolName), 5u);
    // The hero stands where the bombs of the previous test hit it, with boss and hero at the same
    // places, so full HP at the end shows that clearing stopped them and not that they missed.
    // Waiting past endTime leaves room for a late explosion to show itself.
    MonsterManager::clearSkillCoroutine(&m);
    EXPECT_EQ(inUse(KingHermitcrabBomb::poolName), 0u);
    seconds(KingHermitcrabBomb::endTime + 0.1f);
    EXPECT_DOUBLE_EQ(hero->currentHP, hero->maxHP);
    EXPECT_FALSE(hero->isExistCC(CC::Silence));
}

}  // namespace
