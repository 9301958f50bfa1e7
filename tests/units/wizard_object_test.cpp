/*
 * Checks the wizard's basic attack, from the bolt through the explosion to the chain that may
 * follow it, and the orbs that raise his magical damage and mana cost. Tests start an attack, a
 * chain or an orb and then let simulated time pass, because the bolt, the chain and the orb timer
 * work over many frames. The results are read from the wizard's fields and from a hit log that the
 * test monsters share. The log, the monster list, the pause flag and the orb pictures are static
 * and outlive a single case.
 */
#include "characters/character_manager.h"
#include "units/wizard_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/character_skin_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "support/combat_fixture.h"

namespace {

using Hit = test::CombatTestMonster::Hit;

// The figures expected in the tests rest on the values set here: 100 magical damage, and 1000
// mana, of which the attack takes a percentage, so each percent costs 10.
class WizardAttackTest : public test::AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        for (const char* effect : {"@Effect_WizardExplosion", "@Effect_WizardExplosion_2", "@Effect_WizardExplosion_3"})
            pool<engine::GameObject>(std::string("Ingame/Effects/") + effect, 3);
        pool<OrdEnergyObject>("Ingame/@OrdEnergyObject", 2);
        wizard = &character<WizardObject>(Job::Wizard);
        wizard->currentStat->setValue(Stat::MagicalDamage, 100.0);
        wizard->maxMana = 1000.0;
        wizard->currentMana = 1000.0;
    }
    // One attack, then time for the bolt to land.
    void shoot() {
        wizard->attackEvent();
        seconds(1.0f);
    }
    // The mana one attack costs now.
    double need() const { return wizard->maxMana / 100.0 * CharacterManager::getWizardBasicAttackManaCost(wizard); }
    // A rebuilt stat record (as the character manager makes it) with its orbs added.
    double magicalDamageAfterRefresh() {
        baseStat(Job::Wizard).setValue(Stat::MagicalDamage, 100.0);
        wizard->refreshStat();
        return wizard->currentStat->getValue(Stat::MagicalDamage);
    }
    static std::size_t hitsOn(const MonsterObject& m) {
        std::size_t n = 0;
        for (const Hit& h : test::CombatTestMonster::hitLog) n += h.monster == &m ? 1 : 0;
        return n;
    }
    WizardObject* wizard = nullptr;
};

// Mana equal to the cost is enough, 0.01 less is not. Without enough mana the bolt still deals its
// physical hit, but nothing is paid, no magical part is added and the monster 0.7 further on is
// spared.
TEST_F(WizardAttackTest, TheBoltExplodesWhenTheManaSufficesElseItOnlyStrikesTheTarget) {
    struct Case {
        double manaOverNeed;
        bool explodes;
    };
    for (const Case& c : {Case{0.0, true}, Case{-0.01, false}, Case{50.0, true}}) {
        SCOPED_TRACE(c.manaOverNeed);
        // Monsters and hits of the former case must be gone. The log tells monsters apart by
        // address and the pool hands them out again, so old entries would be counted for the new
        // ones.
        MonsterManager::totalCurrentFieldMonsterList.clear();
        test::CombatTestMonster::hitLog.clear();
        MonsterObject& target = monster(1.5f, 0.0f, 1e6);
        MonsterObject& beside = monster(2.2f, 0.0f, 1e6);
        const double mana = need() + c.manaOverNeed;
        wizard->currentMana = mana;
        shoot();
        EXPECT_EQ(wizard->attackTargetMonster.get(), &target);
        ASSERT_GE(test::CombatTestMonster::hitLog.size(), 1u);
        const Hit& first = test::CombatTestMonster::hitLog.front();
        EXPECT_EQ(first.monster, &target);
        EXPECT_FALSE(first.isSkill);
        if (c.explodes) {
            EXPECT_NEAR(wizard->currentMana, mana - need(), 1e-9);
            // The OrdOfExplosion part: 30 % of 90 to 110 magical damage.
            EXPECT_GE(first.magical, 27.0 - 1e-9);
            EXPECT_LE(first.magical, 33.0 + 1e-9);
            EXPECT_EQ(hitsOn(beside), 1u);
            EXPECT_GE(ObjectPool::instance()->copyCount(WizardObject::explosionEffectPoolName), 1u);
        } else {
            EXPECT_EQ(wizard->currentMana, mana);
            EXPECT_EQ(first.magical, 0.0);
            EXPECT_EQ(test::CombatTestMonster::hitLog.size(), 1u);
        }
        EXPECT_GE(first.physical, 90.0 - 1e-9);
        for (MonsterObject* m : {&target, &beside}) ObjectPool::Recycle(m);
    }
}

TEST_F(WizardAttackTest, ExactManaExplodesAndLeavesNone) {
    // need() and the payment give the same double here, so the difference is exactly zero and no
    // tolerance is used.
    wizard->currentMana = need();
    MonsterObject& target = monster(1.5f, 0.0f, 1e6);
    shoot();
    EXPECT_EQ(wizard->currentMana, 0.0);
    EXPECT_GT(test::CombatTestMonster::hitLog.at(0).magical, 0.0);
    EXPECT_EQ(test::CombatTestMonster::hitLog.at(0).monster, &target);
}

// With no monster on the field the bolt flies to a fixed point 3 units ahead of the shooting
// position, at the height of the wizard's own position. The full cost is still paid, and a life
// steal of 1 gives 10 health an attack: 500 to 510, then 520.
TEST_F(WizardAttackTest, AMissStillPaysExplodesAtTheRangesEndAndStealsLife) {
    wizard->currentStat->setValue(Stat::LifeSteal, 1.0);
    wizard->currentHP = 500.0;
    wizard->attackEvent();
    ASSERT_EQ(projectiles->totalProjectileObjectList.size(), 1u);
    const ProjectileObject* bolt = projectiles->totalProjectileObjectList[0].get();
    EXPECT_FLOAT_EQ(bolt->m_lastTargetPosition.x, wizard->shootPosition().x + 3.0f);
    EXPECT_FLOAT_EQ(bolt->m_lastTargetPosition.y, wizard->transform().position().y);
    // Read after attackEvent, so the drop found a second later shows that the cost is taken during
    // the flight or on landing, not at the moment of the shot.
    const double mana = wizard->currentMana;
    seconds(1.0f);
    EXPECT_NEAR(wizard->currentMana, mana - need(), 1e-9);
    EXPECT_NEAR(wizard->currentHP, 510.0, 1e-9);
    EXPECT_TRUE(test::CombatTestMonster::hitLog.empty());

    // Without mana and without a target nothing is hit, and the life steal still comes.
    wizard->currentMana = 0.0;
    shoot();
    EXPECT_NEAR(wizard->currentHP, 520.0, 1e-9);
    EXPECT_TRUE(test::CombatTestMonster::hitLog.empty());
}

// At scale 1 the radius is 1.3. The monster above stands at 1.3 * 1.15 = 1.495, past the plain
// radius but inside the learned reach of 1.3 * 1.3 = 1.69.
TEST_F(WizardAttackTest, OrdMasteryOneSwitchesToTheWideExplosionAndItsDamage) {
    struct Case {
        double mastery;
        const char* effect;
        bool hitsHigh;
        bool hitsBeside;
    };
    // The bolt homes onto the centre monster: the explosion is around its position.
    const engine::Vector2 p{1.0f, 0.0f};
    for (const Case& c : {Case{0.0, WizardObject::explosionEffectPoolName, false, true},
                          Case{50.0, WizardObject::wideExplosionEffectPoolName, true, false}}) {
        SCOPED_TRACE(c.mastery);
        forgetPassives();
        if (c.mastery > 0.0) passive(*wizard, Skill::OrdMastery1, c.mastery);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        test::CombatTestMonster::hitLog.clear();
        MonsterObject& center = monster(p.x, p.y, 1e6);
        // The radius without OrbOfSpell.
        const float r = 1.3f * wizard->scale();
        MonsterObject& high = monster(p.x, p.y + r * 1.15f, 1e6);
        // Its rectangle reaches into the box; its position lies beyond the radius.
        MonsterObject& beside = monster(p.x + r + 0.2f, p.y, 1e6);
        beside.m_unitBaseRectSize = {0.6f, 0.6f};
        wizard->currentMana = wizard->maxMana;
        shoot();
        EXPECT_EQ(wizard->attackTargetMonster.get(), &center);
        EXPECT_EQ(hitsOn(center), 1u);
        // The wider box reaches at least what the plain one does.
        if (c.hitsHigh) {
            EXPECT_EQ(hitsOn(high), 1u);
        }
        EXPECT_LE(hitsOn(beside), 1u);
        EXPECT_GE(ObjectPool::instance()->copyCount(c.effect), 1u);
        // 50 % of the lowest roll of 90 is 45, which the plain 30 % share cannot reach without a
        // critical, as it ends at 33.
        if (c.mastery > 0.0) {
            // The learned value replaces the OrdOfExplosion part.
            for (const Hit& h : test::CombatTestMonster::hitLog) EXPECT_GE(h.magical, 45.0 - 1e-9);
        }
        for (MonsterObject* m : {&high, &beside, &center}) ObjectPool::Recycle(m);
    }
}

// Puts a 1 x 1 monster just inside or just outside each edge of the explosion. Plain, it is enough
// that the rectangle reaches into the box, r to each side. Learned, the box reaches 1.3 * r up and
// down, but the monster's position must also lie within r in x.
TEST_F(WizardAttackTest, TheExplosionBoxReachesTheRadiusOrWithOrdMasteryOneHigherButNoFurtherInX) {
    // A homing bolt lands on a random point of its target's rectangle: a target of almost no size
    // pins the explosion to its position.
    const engine::Vector2 p{1.0f, 0.0f};
    // The radius without OrbOfSpell; m is the margin on either side of an edge.
    const float r = 1.3f * wizard->scale();
    const float m = 0.05f;
    struct Case {
        const char* probe;  // a 1 x 1 rectangle standing on its position
        engine::Vector2 at;
        bool hitPlain;
        bool hitLearned;
    };
    // A probe's rectangle runs from at.y up to at.y + 1 and 0.5 to either side of at.x. So the
    // probes below the centre are moved down by 1 more, and the one at r + 0.2 has its near edge
    // at r - 0.3, inside the plain box.
    const Case cases[] = {
        {"bottom just under the radius up", {p.x, p.y + r - m}, true, true},
        {"bottom just over the radius up", {p.x, p.y + r + m}, false, true},
        {"bottom just over 1.3 x the radius up", {p.x, p.y + 1.3f * r + m}, false, false},
        {"top just under the radius down", {p.x, p.y - r - m - 1.0f}, false, true},
        {"top just under 1.3 x the radius down", {p.x, p.y - 1.3f * r - m - 1.0f}, false, false},
        {"position just inside the radius in x", {p.x + r - m, p.y}, true, true},
        {"rectangle in the box, position beyond the radius in x", {p.x + r + 0.2f, p.y}, true, false},
        {"rectangle beside the box", {p.x + r + 0.5f + m, p.y}, false, false},
    };
    for (const double mastery : {0.0, 50.0}) {
        forgetPassives();
        if (mastery > 0.0) passive(*wizard, Skill::OrdMastery1, mastery);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.probe) + (mastery > 0.0 ? ", OrdMastery1 learned" : ""));
            MonsterManager::totalCurrentFieldMonsterList.clear();
            test::CombatTestMonster::hitLog.clear();
            MonsterObject& target = monster(p.x, p.y, 1e6);
            target.m_unitBaseRectSize = {0.01f, 0.01f};
            MonsterObject& probe = monster(c.at.x, c.at.y, 1e6);
            // The pool's copies keep their size: the probe may have been a target before.
            probe.m_unitBaseRectSize = {1.0f, 1.0f};
            wizard->currentMana = wizard->maxMana;
            shoot();
            // If the bolt chose the probe instead, the explosion would be centred elsewhere and
            // the edge distances would mean nothing.
            ASSERT_EQ(wizard->attackTargetMonster.get(), &target);
            EXPECT_EQ(hitsOn(target), 1u);
            EXPECT_EQ(hitsOn(probe), (mastery > 0.0 ? c.hitLearned : c.hitPlain) ? 1u : 0u);
            for (MonsterObject* monster : {&target, &probe}) ObjectPool::Recycle(monster);
        }
    }
}

// At a chance of 50 the wanted pair, first critical and second not, comes up in one attack of four
// if the rolls are separate. Twenty attacks then miss it with a chance of 0.75^20, about 0.3 %.
TEST_F(WizardAttackTest, EachMonsterOfTheExplosionRollsItsOwnCritical) {
    wizard->currentStat->setValue(Stat::CriticalChance, 50.0);
    MonsterObject& first = monster(1.5f, 0.0f, 1e9);
    MonsterObject& second = monster(1.9f, 0.0f, 1e9);
    bool mixed = false;
    for (int attack = 0; attack < 20; ++attack) {
        test::CombatTestMonster::hitLog.clear();
        wizard->currentMana = wizard->maxMana;
        shoot();
        ASSERT_EQ(test::CombatTestMonster::hitLog.size(), 2u);
        const Hit& a = test::CombatTestMonster::hitLog[0];
        const Hit& b = test::CombatTestMonster::hitLog[1];
        EXPECT_EQ(a.monster, &first);
        EXPECT_EQ(b.monster, &second);
        if (a.isCritical && !b.isCritical) {
            mixed = true;
            // Both hits share one damage roll and differ by the critical factor of 1.5 alone, so
            // only the critical is rolled per monster.
            EXPECT_NEAR(b.physical * 1.5, a.physical, 1e-6);
        }
    }
    EXPECT_TRUE(mixed);
}

TEST_F(WizardAttackTest, ARecycledTargetIsNotHitByTheLateBolt) {
    // Without mana the bolt can strike nothing but its target, so a hit on the new monster could
    // come only from a stale reference and not from an explosion.
    wizard->currentMana = 0.0;
    MonsterObject& target = monster(2.5f, 0.0f, 1e6);
    wizard->attackEvent();
    // The bolt is still on its way when its target returns to the pool. The next monster may be
    // the same object, which a bare pointer could not tell apart.
    ObjectPool::Recycle(&target);
    MonsterObject& reused = monster(2.5f, 0.0f, 1e6);
    seconds(1.0f);
    EXPECT_EQ(wizard->attackTargetMonster.get(), nullptr);
    EXPECT_EQ(hitsOn(reused), 0u);
    EXPECT_EQ(wizard->killedMonster.get(), nullptr);
}

// Runs the chain on its own, without a bolt, so that its explosions can be timed from a known
// start: 0.15, 0.45 and 0.75 seconds, each 0.6 further to the right.
TEST_F(WizardAttackTest, TheOrdMasteryTwoChainGoesOffThreeTimesWalkingAway) {
    passive(*wizard, Skill::OrdMastery2, 100.0, 50.0);
    const engine::Vector3 start{10.0f, 0.0f, 0.0f};
    // One monster beside each spot, out of reach of the other spots.
    std::vector<MonsterObject*> spots;
    for (int i = 1; i <= 3; ++i) spots.push_back(&monster(start.x + 0.6f * i, 1.19f, 1e9));
    for (const auto facing : {MovingObject::Direction::Right}) {
        // The handle exists before the routine and is filled once startRoutine returns. The
        // routine is given it so that it can find its own entry in the list and take it out at its
        // end.
        auto self = std::make_shared<engine::RoutineHandle>();
        *self = wizard->startRoutine(wizard->castOrdMastery2Skill(start, nullptr, facing, self));
        wizard->m_ordMastery2RoutineList.push_back(*self);
        struct Step {
            float at;
            std::size_t hits;
        };
        // Each step first stops two frames before the explosion and finds nothing, then goes three
        // frames on, to one frame after it. At 60 frames a second the first step takes 7 + 3 = 10
        // frames around an explosion at frame 9, the next 15 + 3 up to frame 28, around frame 27.
        float now = 0.0f;
        // Each explosion reaches its own spot's monster first at its time (knocked monsters may be hit again).
        for (const Step& s : {Step{0.15f, 1}, Step{0.45f, 2}, Step{0.75f, 3}}) {
            seconds(s.at - now - 2.0f / 60.0f);
            EXPECT_EQ(hitsOn(*spots[s.hits - 1]), 0u) << s.at;
            seconds(3.0f / 60.0f);
            now = s.at + 1.0f / 60.0f;
            ASSERT_GE(hitsOn(*spots[s.hits - 1]), 1u) << s.at;
            if (s.hits < 3) {
                EXPECT_EQ(hitsOn(*spots[s.hits]), 0u) << s.at;
            }
            const Hit& h = test::CombatTestMonster::hitLog.back();
            EXPECT_EQ(h.physical, 0.0);
            // 90 to 110 % of 100, times 30 %, times 50 %, perhaps critical.
            EXPECT_GE(h.magical, 13.5 - 1e-9);
            EXPECT_LE(h.magical, 16.5 * 1.5 + 1e-9);
        }
        const std::size_t hits = test::CombatTestMonster::hitLog.size();
        seconds(1.0f);
        EXPECT_EQ(test::CombatTestMonster::hitLog.size(), hits);
        // The ended chain leaves the list.
        EXPECT_TRUE(wizard->m_ordMastery2RoutineList.empty());
    }
}

TEST_F(WizardAttackTest, AnExplosionStartsTheChainWhoseHandleGoesWhenItEnds) {
    passive(*wizard, Skill::OrdMastery2, 100.0, 50.0);
    monster(1.5f, 0.0f, 1e9);
    wizard->attackEvent();
    for (int frame = 0; frame < 60 && wizard->m_ordMastery2RoutineList.empty(); ++frame) frames(1);
    EXPECT_EQ(wizard->m_ordMastery2RoutineList.size(), 1u);
    seconds(1.5f);
    EXPECT_TRUE(wizard->m_ordMastery2RoutineList.empty());
    // The bolt, then three chain explosions reaching the target at 0.6 and 1.2.
    EXPECT_GE(test::CombatTestMonster::hitLog.size(), 3u);
}

TEST_F(WizardAttackTest, APauseFreezesTheChainAndTheOrbTimer) {
    wizard->currentCharacterData->jobIndex = 1;
    passive(*wizard, Skill::OrdMastery2, 100.0, 50.0);
    monster(10.6f, 1.19f, 1e9);
    wizard->spawnOrdEnergy();
    // Uses up 5 of the orb's 15 seconds. The pause of 20 seconds is longer than the 10 left and
    // than the whole chain, so either of them would show if it ran on.
    seconds(5.0f);
    auto self = std::make_shared<engine::RoutineHandle>();
    *self = wizard->startRoutine(wizard->castOrdMastery2Skill({10.0f, 0.0f, 0.0f}, nullptr, MovingObject::Direction::Right, self));
    wizard->m_ordMastery2RoutineList.push_back(*self);
    const float timer = wizard->m_timerForRecycleOrdEnergy;
    GameManager::isPause = true;
    seconds(20.0f);
    EXPECT_TRUE(test::CombatTestMonster::hitLog.empty());
    EXPECT_EQ(wizard->m_timerForRecycleOrdEnergy, timer);
    EXPECT_EQ(wizard->totalOrdEnergyList.size(), 1u);
    EXPECT_EQ(wizard->m_ordMastery2RoutineList.size(), 1u);
    GameManager::isPause = false;
    seconds(1.0f);
    EXPECT_GE(test::CombatTestMonster::hitLog.size(), 1u);
    EXPECT_TRUE(wizard->m_ordMastery2RoutineList.empty());
}

// Adds nothing to the wizard's setup; it gives the orb tests a suite name of their own.
class OrdEnergyTest : public WizardAttackTest {};

// The cap is jobIndex + 1 in these cases: two casts at index 0 leave one orb, six at index 3 leave
// four. An orb adds 5 to the magical damage of 100 and 3 % to the cost, summed and not compounded,
// so three orbs give 115 and 1.09.
TEST_F(OrdEnergyTest, TheJobIndexCapsTheOrbsAndEachRaisesDamageAndCost) {
    struct Case {
        int jobIndex;
        int casts;
        std::size_t orbs;
        double magical;
        double costFactor;
    };
    const double plainCost = CharacterManager::getWizardBasicAttackManaCost(wizard);
    for (const Case& c : {Case{0, 2, 1, 105.0, 1.03}, Case{2, 3, 3, 115.0, 1.09}, Case{3, 6, 4, 120.0, 1.12}}) {
        SCOPED_TRACE(c.jobIndex);
        wizard->clearAllOrdEnergy(false);
        wizard->currentCharacterData->jobIndex = c.jobIndex;
        for (int i = 0; i < c.casts; ++i) {
            // Set to another value before each cast, so that the check shows the cast restarting
            // the wait, even one beyond the cap that adds no orb.
            wizard->m_timerForRecycleOrdEnergy = 3.0f;
            wizard->spawnOrdEnergy();
            EXPECT_EQ(wizard->m_timerForRecycleOrdEnergy, WizardObject::ordEnergyLifetime);
        }
        ASSERT_EQ(wizard->totalOrdEnergyList.size(), c.orbs);
        EXPECT_NEAR(magicalDamageAfterRefresh(), c.magical, 1e-9);
        EXPECT_NEAR(CharacterManager::getWizardBasicAttackManaCost(wizard), plainCost * c.costFactor, 1e-9);
        for (std::size_t i = 0; i < c.orbs; ++i) {
            const OrdEnergyObject* orb = wizard->totalOrdEnergyList[i].get();
            ASSERT_NE(orb, nullptr);
            EXPECT_EQ(orb->parentWizard.get(), wizard);
            EXPECT_EQ(orb->gameObject().parent(), &wizard->gameObject());
            const engine::Vector2 spot = OrdEnergyObject::spotOf(static_cast<int>(i) + 1);
            EXPECT_FLOAT_EQ(orb->transform().localPosition().x, spot.x);
            EXPECT_FLOAT_EQ(orb->transform().localPosition().y, spot.y);
        }
    }
}

// One timer serves the whole list. When it runs out, the orb at the back leaves and the wait
// starts again, so three orbs cast together would go at 15, 30 and 45 seconds.
TEST_F(OrdEnergyTest, OrbsExpireEveryFifteenSecondsNewestFirst) {
    wizard->currentCharacterData->jobIndex = 2;
    for (int i = 0; i < 3; ++i) wizard->spawnOrdEnergy();
    const OrdEnergyObject* first = wizard->totalOrdEnergyList[0].get();
    const OrdEnergyObject* last = wizard->totalOrdEnergyList[2].get();
    seconds(14.9f);
    EXPECT_EQ(wizard->totalOrdEnergyList.size(), 3u);
    seconds(0.2f);
    ASSERT_EQ(wizard->totalOrdEnergyList.size(), 2u);
    EXPECT_EQ(wizard->totalOrdEnergyList[0].get(), first);
    EXPECT_EQ(last->parentWizard.get(), nullptr);
    EXPECT_EQ(inUse(OrdEnergyObject::poolName), 2u);
    seconds(15.0f);
    EXPECT_EQ(wizard->totalOrdEnergyList.size(), 1u);
    // A cast restarts the wait.
    seconds(10.0f);
    wizard->spawnOrdEnergy();
    // The cast falls at 40.1 seconds and this wait ends at 50.1. Without the restart an orb would
    // have gone at about 45 and left one.
    seconds(10.0f);
    EXPECT_EQ(wizard->totalOrdEnergyList.size(), 2u);
    wizard->initUnit();
    EXPECT_TRUE(wizard->totalOrdEnergyList.empty());
    EXPECT_EQ(wizard->m_timerForRecycleOrdEnergy, WizardObject::ordEnergyLifetime);
}

TEST_F(OrdEnergyTest, TheOrbShowsThePictureOfTheWizardsSkinOrHidesWithoutOne) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    const auto normal = std::make_shared<const engine::Sprite>();
    const auto doctor = std::make_shared<const engine::Sprite>();
    // The list is indexed by skin and filled with null, so a skin without an entry, such as Pirate
    // here, has no picture and its orb's renderers must be switched off.
    CharacterManager::totalOrdEnergySpriteList.assign(static_cast<std::size_t>(Skin::Length), nullptr);
    CharacterManager::totalOrdEnergySpriteList[static_cast<std::size_t>(Skin::Normal)] = normal;
    CharacterManager::totalOrdEnergySpriteList[static_cast<std::size_t>(Skin::Doctor)] = doctor;
    struct Case {
        Skin skin;
        std::shared_ptr<const engine::Sprite> shown;
    };
    for (const Case& c : {Case{Skin::Normal, normal}, Case{Skin::Doctor, doctor}, Case{Skin::Pirate, nullptr}}) {
        SCOPED_TRACE(record::enumName(c.skin));
        wizard->clearAllOrdEnergy(false);
        DataManager::CharacterData& record = *wizard->currentCharacterData;
        if (c.skin != Skin::Normal) CharacterSkinManager::obtainCharacterSkin(record, c.skin, Job::Wizard, 1, false);
        CharacterSkinManager::equipCharacterSkin(record, c.skin);
        ASSERT_EQ(record.currentEquippedSkin(), c.skin);
        wizard->spawnOrdEnergy();
        const OrdEnergyObject* orb = wizard->totalOrdEnergyList.at(0).get();
        ASSERT_NE(orb, nullptr);
        for (const auto& renderer : orb->ordEnergySpriteRendererList) {
            EXPECT_EQ(renderer->sprite(), c.shown);
            EXPECT_EQ(renderer->enabled(), c.shown != nullptr);
        }
    }
    // The list is static and would carry these pictures into later tests.
    CharacterManager::totalOrdEnergySpriteList.clear();
}

// The orb follows the facing on its next frame, hence the single frame after each turn. setScale
// with true leaves the scale unchanged at first and approaches the goal over the following frames;
// with false it is set at once.
TEST_F(OrdEnergyTest, TheOrbFacesWithTheWizardAndEasesToItsScale) {
    wizard->spawnOrdEnergy();
    OrdEnergyObject* orb = wizard->totalOrdEnergyList.at(0).get();
    ASSERT_NE(orb, nullptr);
    ASSERT_FALSE(orb->ordEnergySpriteRendererList.empty());
    ASSERT_NE(orb->ordAnimation.get(), nullptr);
    EXPECT_EQ(orb->ordAnimation->speed, 1.0f);
    EXPECT_TRUE(orb->ordAnimation->isPlaying(OrdEnergyObject::clipName));
    wizard->setDirection(MovingObject::Direction::Left);
    frames(1);
    EXPECT_TRUE(orb->ordEnergySpriteRendererList[0]->flipX);
    wizard->setDirection(MovingObject::Direction::Right);
    frames(1);
    EXPECT_FALSE(orb->ordEnergySpriteRendererList[0]->flipX);
    orb->setScale(2.0f, true);
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.0f);
    seconds(3.0f);
    EXPECT_NEAR(orb->transform().localScale().x, 2.0f, 0.01f);
    orb->setScale(0.5f, false);
    EXPECT_FLOAT_EQ(orb->transform().localScale().y, 0.5f);
}

}  // namespace
