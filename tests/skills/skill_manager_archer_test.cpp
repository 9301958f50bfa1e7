/*
 * Casts the archer's nine active skills through the real skill manager and follows each from
 * payment to the end of its routine. A cast is entered in a registry, steps along with the frames,
 * may take arrows, effects, a tower or a buff slot from the pools, and leaves the registry when it
 * ends. Tests watch this through the registry, the pools' use counts and a shared log of hits.
 * Results arrive frames later, so the tests step the engine before they read them. The field, game
 * mode, pause and time scale are shared by all casts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/sprite_animation_manager.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "skills/arrow_tower_skill_object.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/piercing_skill_object.h"
#include "skills/skill_manager.h"
#include "support/combat_fixture.h"
#include "support/listed_character.h"
#include "support/skill_fixture.h"
#include "support/skill_routine_probe.h"
#include "support/three_storey_field.h"
#include "units/archer_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"

namespace {

using test::CombatTestMonster;
using CC = UnitManager::CrowdControlType;

// These are pooled as plain game objects under their bare names. SetUp puts the template folder in
// front, and the use counts below ask for the name alone.
constexpr const char* kEffectPools[] = {"@Effect_ArrowImpactExplosion", "@Effect_Fear", "@ProjectileEffect_ArrowRain",
                                        "@ProjectileEffect_CarpetBombing"};

// An own job-3 archer facing right at the origin with the nine active skills learned at level 1
// (no mana cost), PhysicalDamage 100, AttackRange 5, CurrentAttackSpeed 1 and no criticals, the
// real skill manager, the skill objects' and arrows' pools (the tower's frames too), the buff
// bar's pool and the notices recorded. A hit's raw damage is value 1 x a spread of 0.9 to 1.1.
class SkillManagerArcherTest : public test::AttackTest {
protected:
    // Spawning takes this bare name, while the template is registered under the Test/ folder; the
    // pool made from the full path answers to its last part.
    static constexpr const char* kArcherPool = "@SkillTestArcher";

    void SetUp() override {
        AttackTest::SetUp();
        managers->addComponent<SkillManager>();
        managers->addComponent<BuffManager>();
        auto& frames = scene().createObject("Frames");
        // The object stays inactive until its sprite list is complete, so the animation manager
        // does not come alive with an empty list. The names carry the clip and the frame number,
        // which the idle test reads back.
        frames.setActive(false);
        auto& sheet = frames.addComponent<SpriteAnimationManager>();
        for (const char* name : {"Tower-Idle_1", "Tower-Idle_2", "Tower-Attack_1", "Tower-Attack_2", "Tower-Attack_3", "Tower-Attack_4",
                                 "Tower-Attack_5"})
            sheet.totalSpriteList.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{name, "", 0, 0, 90, 150, {45, 0}}));
        frames.setActive(true);
        pool<PiercingSkillObject>("Ingame/Skills/@Skill_Piercing", 1);
        pool<ArrowTowerSkillObject>("Ingame/Skills/@Skill_ArrowTower", 1);
        pool<ProjectileObject>("Ingame/@Projectile_ArrowTower", 2);
        pool<ProjectileObject>("Ingame/@Projectile_ArrowImpact", 1);
        for (const char* name : kEffectPools) pool<engine::GameObject>(std::string("Ingame/Effects/") + name, 2);
        pool<BuffSlot>("UI/@BuffSlot", 2);
        dialog = &scene().createObject("Dialog").addComponent<test::AnsweringDialog>();
        dialog->isOpen = false;
        // The dialog has to be in this list for the notice of a refused cast to reach it, where
        // the refusal test reads it.
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        struct Row {
            Skill skill;
            int tier;
            double value1;
        };
        // The three buff skills have small values that their buffs take over as they are:
        // SpeedyAttack's 20 becomes 20 ExtraAttackSpeed.
        for (const Row& r : {Row{Skill::WeakPoint, 1, 10.0}, Row{Skill::SpeedyAttack, 1, 20.0}, Row{Skill::Piercing, 1, 180.0},
                             Row{Skill::ArrowRain, 2, 240.0}, Row{Skill::CarpetBombing, 2, 250.0}, Row{Skill::Fear, 2, 260.0},
                             Row{Skill::BowTurret, 3, 320.0}, Row{Skill::ArrowImpact, 3, 330.0}, Row{Skill::AdditionalBlow, 3, 30.0}})
            activeSkillRow(Job::Archer, r.skill, r.tier, r.value1);
        pool<ArcherObject>(std::string("Test/") + kArcherPool, 1);
        archer = ObjectPool::Spawn<ArcherObject>(kArcherPool);
        archer->currentCharacterType = Job::Archer;
        // The numbers go into the archer's base stats as well as into the unit, because a buff
        // makes the stats be aggregated again. Values set on the unit alone would be lost then.
        UnitManager::StatData& base = baseStat(Job::Archer);
        for (auto [stat, value] : {std::pair{Stat::PhysicalDamage, 100.0}, std::pair{Stat::BaseAttackSpeed, 1.0},
                                   std::pair{Stat::CurrentAttackSpeed, 1.0}, std::pair{Stat::CriticalDamage, 150.0},
                                   std::pair{Stat::AttackRange, 5.0}, std::pair{Stat::BaseHp, 1000.0}})
            base.setValue(stat, value);
        // The unit gets its own copy, so a change to its stats does not reach the base.
        archer->currentStat = std::make_shared<UnitManager::StatData>(base);
        archer->currentHP = archer->maxHP = 1000.0;
        archer->setDirection(MovingObject::Direction::Right);
        archer->refreshRectSize();
        auto record = std::make_shared<DataManager::CharacterData>(Job::Archer, "Bow");
        archer->currentCharacterData = record;
        record->jobIndex = 3;
        // Both the record and the unit carry the flag that this is the player's own character, and
        // they have to agree.
        record->isMine = true;
        archer->isMine = true;
        record->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
        // Each skill row defined above is learned here, so a further row in that list needs no
        // second entry. Unlocked and level 1 are both set before a cast looks the skill up.
        for (const auto& [type, row] : *skillRows) {
            auto learned = std::make_shared<DataManager::SkillData>();
            learned->currentSkillType = type;
            learned->isUnlocked = true;
            learned->level = 1;
            (*record->skillDataList)[type] = learned;
        }
        // The skill stats are refreshed after the list is filled, since they are worked out from
        // the record's skills.
        SkillManager::refreshSkillStat(*record);
        archer->currentMana = 1000.0;
        test::listOnField(scene(), *archer);
    }

    // The three-storey field as the current field (its floor's top at -2.8 is the bottom ground).
    void loadField() {
        // The managers and the template come first, then the field is made current, and initField
        // runs last, on a field that the manager already knows. Without this call there is no
        // bottom ground, which one test of ArrowRain uses on purpose.
        auto& fields = managers->addComponent<FieldManager>();
        managers->addComponent<GroundManager>();
        std::string error;
        ASSERT_TRUE(FieldTemplateLoader::registerText("ThreeStorey.field", test::kThreeStoreyFieldText, error)) << error;
        engine::GameObject* root = engine::Templates::instantiate(std::string(FieldTemplateLoader::kFolder) + "@ThreeStorey", scene());
        ASSERT_NE(root, nullptr);
        field = root->getComponent<FieldObject>();
        fields.currentFieldObject = field;
        field->initField(FieldManager::FieldType::Field1_1);
    }

    std::shared_ptr<DataManager::SkillData> skill(Skill type) const { return SkillManager::getSkillData(*archer->currentCharacterData, type); }
    // The answers are shared and filled by the cast during later frames: true for a cast that was
    // carried out, false for a refused one. Read them after stepping, not right after the call.
    std::shared_ptr<std::vector<bool>> cast(Skill type) {
        return test::castByHand(archer, skill(type));
    }
    static std::size_t casts() { return test::runningCastCount(); }
    // The running cast of the skill, or null.
    static SkillManager::SkillCoroutineData* running(Skill type) { return test::runningCast(type); }
    static std::size_t hitCount(const MonsterObject& m) { return test::hitsOn(m).size(); }
    // A billion hit points outlast whatever the skills deal, so a count of hits is not cut short
    // by a death.
    MonsterObject& sturdy(float x, float y = 0.0f) { return monster(x, y, 1e9); }
    void clearMonsters() {
        // Monsters already back in their pool read as null and are passed over. The log is emptied
        // too, because it tells monsters apart by address and a reused object would otherwise
        // start with the hits of the one before it.
        for (const auto& m : MonsterManager::totalCurrentFieldMonsterList)
            if (MonsterObject* listed = m.get()) ObjectPool::Recycle(listed);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        CombatTestMonster::hitLog.clear();
    }
    // Frames until the skill's cast has left the registry (at most limit).
    std::uint64_t framesUntilEnded(Skill type, std::uint64_t limit) {
        // A return value equal to the limit can mean that the cast is still running, so a test
        // that depends on the end checks running() as well.
        std::uint64_t n = 0;
        while (running(type) != nullptr && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    ArrowTowerSkillObject* tower() { return scene().findFirst<ArrowTowerSkillObject>(); }

    ArcherObject* archer = nullptr;
    FieldObject* field = nullptr;
    test::AnsweringDialog* dialog = nullptr;

private:
    // The template is registered when the program starts, ahead of the first SetUp, which already
    // needs it to build the archer's pool.
    static inline const bool registered_ =
        engine::Templates::add(std::string("Test/") + kArcherPool, [](engine::GameObject& root) { root.addComponent<ArcherObject>(); });
};

TEST_F(SkillManagerArcherTest, EveryRoutineEndsWithItsCastOutOfTheRegistryAndItsObjectsBackInTheirPools) {
    loadField();
    struct Case {
        Skill skill;
        std::uint64_t frames;
    };
    // The frames are upper bounds for each routine. The tower stands for 80 s and AdditionalBlow
    // lasts 60 s, so they get 81 and 61 seconds of 60 frames; skills that merely start something
    // are done in 2.
    for (const Case& c : {Case{Skill::WeakPoint, 2}, Case{Skill::SpeedyAttack, 2}, Case{Skill::Piercing, 120},
                          Case{Skill::ArrowRain, 200}, Case{Skill::CarpetBombing, 200}, Case{Skill::Fear, 2},
                          Case{Skill::BowTurret, 81 * 60}, Case{Skill::ArrowImpact, 200}, Case{Skill::AdditionalBlow, 61 * 60}}) {
        SCOPED_TRACE(std::string(record::enumName(c.skill)));
        // CarpetBombing is refused without a monster in front, so each case gets one, 2 units
        // ahead.
        sturdy(2.0f);
        const auto answers = cast(c.skill);
        frames(1);
        EXPECT_GT(skill(c.skill)->remainCooltime, 0.0f);  // paid
        frames(c.frames);
        EXPECT_EQ(*answers, std::vector<bool>{true});
        EXPECT_EQ(casts(), 0u);
        // The explosion of ArrowImpact and the effect of Fear are left out, as both may still be
        // playing after their cast has ended.
        for (const char* name : {"@Skill_Piercing", "@Skill_ArrowTower", "@Projectile", "@Projectile_ArrowTower", "@Projectile_ArrowImpact",
                                 "@BuffSlot", "@ProjectileEffect_ArrowRain", "@ProjectileEffect_CarpetBombing"})
            EXPECT_EQ(inUse(name), 0u) << name;
        clearMonsters();
    }
}

TEST_F(SkillManagerArcherTest, TheBuffSkillsStartTheirBuffWithValue1AndOnlyAdditionalBlowLastsAsLongAsItsBuff) {
    struct Case {
        Skill skill;
        BuffManager::BuffType buff;
        float seconds;
        bool lasts;
    };
    for (const Case& c : {Case{Skill::WeakPoint, BuffManager::BuffType::WeakPoint, 30.0f, false},
                          Case{Skill::SpeedyAttack, BuffManager::BuffType::SpeedyAttack, 60.0f, false},
                          Case{Skill::AdditionalBlow, BuffManager::BuffType::AdditionalBlow, 60.0f, true}}) {
        SCOPED_TRACE(std::string(record::enumName(c.skill)));
        cast(c.skill);
        // Two frames are about 0.033 s, which is within the 0.05 s allowed below for the duration.
        frames(2);
        const auto buff = BuffManager::getBuffData(archer, c.buff);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->buffValue, SkillManager::getSkillValue(archer, c.skill, 1, true));
        EXPECT_NEAR(buff->duration, c.seconds, 0.05f);
        EXPECT_EQ(running(c.skill) != nullptr, c.lasts);
        // AdditionalBlow's routine waits on its buff, so taking the buff away must end the cast in
        // the next frame. For the other two the cast is over long before their buff.
        BuffManager::clearBuff(archer, c.buff);
        frames(1);
        EXPECT_EQ(running(c.skill), nullptr);
    }
    // WeakPoint shares the warrior's ChargedSmash buff (type 0).
    cast(Skill::WeakPoint);
    frames(2);
    EXPECT_NE(BuffManager::getBuffData(archer, BuffManager::BuffType::ChargedSmash), nullptr);
}

TEST_F(SkillManagerArcherTest, AdditionalBlowMakesTheBasicAttacksArrowSplitWhileItsBuffRuns) {
    MonsterObject& target = sturdy(1.0f);
    // Arrow hits only (a broken mark's extra damage comes as a skill hit).
    const auto arrowHits = [&target] {
        std::size_t n = 0;
        for (const CombatTestMonster::Hit& h : CombatTestMonster::hitLog) n += h.monster == &target && !h.isSkill ? 1 : 0;
        return n;
    };
    archer->attackEvent();
    frames(120);
    EXPECT_EQ(arrowHits(), 1u);
    cast(Skill::AdditionalBlow);
    frames(2);
    archer->attackEvent();
    // The log is not emptied in between, so the sum is 1 arrow from before the skill, 1 from the
    // second shot and 4 that split off. The 120 frames before each count give the arrows 2 s to
    // land.
    frames(120);
    EXPECT_EQ(arrowHits(), 1u + 1u + 4u);
}

TEST_F(SkillManagerArcherTest, SpeedyAttackRaisesTheAggregatedAttackSpeedWhileItRuns) {
    cast(Skill::SpeedyAttack);
    frames(2);
    ASSERT_TRUE(BuffManager::isExistBuff(archer, BuffManager::BuffType::SpeedyAttack));
    EXPECT_DOUBLE_EQ(archer->currentStat->getValue(Stat::ExtraAttackSpeed), 20.0);
    // CurrentAttackSpeed is the time of one attack, so a bonus makes it smaller: 20 % more speed
    // turns 1.0 into 1 / 1.2, about 0.833.
    EXPECT_NEAR(archer->currentStat->getValue(Stat::CurrentAttackSpeed), 1.0 / 1.2, 1e-9);
    BuffManager::clearBuff(archer, BuffManager::BuffType::SpeedyAttack);
    // No frame runs between the clear and this check, so the stats must be recomputed within
    // clearBuff itself.
    EXPECT_DOUBLE_EQ(archer->currentStat->getValue(Stat::ExtraAttackSpeed), 0.0);
}

TEST_F(SkillManagerArcherTest, ArrowRainSends60ArrowsAt60FramesPerSecondAnd62WhenThreeAreDueAt59) {
    loadField();
    struct Case {
        std::string name;
        bool longFrameAt59;
        std::size_t arrows;
    };
    // An arrow is due every 0.015 s. A normal frame of 0.0167 s sends one and carries 0.0017 over,
    // so about every ninth frame sends two, and 60 arrows take some 54 frames.
    for (const Case& c : {Case{"60 frames per second", false, 60}, Case{"three due at 59", true, 62}}) {
        SCOPED_TRACE(c.name);
        // A frame of 0.0152 s releases exactly one arrow (the remainder stays below 0.015 for 59).
        GameManager::timeScale = c.longFrameAt59 ? 0.91f : 1.0f;
        cast(Skill::ArrowRain);
        // Every arrow released stays on the cast's list (a handle that reads null once it is back).
        std::size_t released = 0;
        int frame = 0;
        // The cast is looked up again after each frame, and the last count read before it left the
        // registry is the one compared. The limit of 400 stops the loop if the cast should hang.
        while (running(Skill::ArrowRain) != nullptr && frame < 400) {
            frames(1);
            ++frame;
            if (const SkillManager::SkillCoroutineData* rain = running(Skill::ArrowRain)) {
                released = rain->totalSkillObjectList.size();
                // With 59 arrows out, about 0.0098 s is left over. A frame of 0.036 s makes that
                // 0.0458, enough for three intervals of 0.015, and all three go out, so the total
                // passes 60 and ends at 62.
                if (c.longFrameAt59) GameManager::timeScale = released == 59 ? 0.036f * 60.0f : released > 59 ? 1.0f : 0.91f;
            }
        }
        EXPECT_EQ(released, c.arrows);
        if (!c.longFrameAt59) {
            EXPECT_GT(frame, 54);  // the release takes about 0.9 s, then the last arrows land and fade
        }
        EXPECT_EQ(inUse("@Projectile"), 0u);
        // The time scale is static, so it goes back to 1 for the next case and for later tests.
        GameManager::timeScale = 1.0f;
    }
}

TEST_F(SkillManagerArcherTest, ArrowRainWithoutABottomGroundReleasesNothingAndEndsAfterItsSuccess) {
    // Nothing has called loadField, so the arrows have no ground to aim at. The skill is still
    // paid for and still answers true, one frame after its cast has left the registry.
    const auto answers = cast(Skill::ArrowRain);
    frames(1);
    EXPECT_EQ(running(Skill::ArrowRain), nullptr);
    EXPECT_GT(skill(Skill::ArrowRain)->remainCooltime, 0.0f);
    frames(1);
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_EQ(inUse("@Projectile"), 0u);
}

TEST_F(SkillManagerArcherTest, CarpetBombingSendsAll18ArrowsAtTheHighestHPInFrontEvenAfterItDied) {
    // The stronger monster stands farther away, so hits on it and none on the nearer one show that
    // hit points decide and not distance.
    MonsterObject& strongest = monster(4.0f, 0.0f, 1e9);
    MonsterObject& nearer = monster(1.5f, 0.0f, 1e6);
    cast(Skill::CarpetBombing);
    frames(2 + 30);
    EXPECT_GT(hitCount(strongest), 0u);
    // It dies midway; the rest still fly to its last point and are dealt to it.
    strongest.currentHP = 0.0;
    framesUntilEnded(Skill::CarpetBombing, 600);
    EXPECT_EQ(running(Skill::CarpetBombing), nullptr);
    EXPECT_EQ(hitCount(strongest), 18u);
    EXPECT_EQ(hitCount(nearer), 0u);
    EXPECT_EQ(inUse("@Projectile"), 0u);
}

TEST_F(SkillManagerArcherTest, CarpetBombingIsRefusedUnpaidWithoutAMonsterInFrontButADyingOneCounts) {
    // Facing right, the archer has this monster at its back. The refusal must leave no trace
    // except the notice: no cooltime, no running cast and the answer false.
    sturdy(-2.0f);  // behind
    dialog->notices.clear();
    const auto refused = cast(Skill::CarpetBombing);
    frames(2);
    EXPECT_EQ(*refused, std::vector<bool>{false});
    EXPECT_EQ(dialog->notices, std::vector<std::string>{"NO_ATTACK_TARGET"});
    EXPECT_EQ(skill(Skill::CarpetBombing)->remainCooltime, 0.0f);
    EXPECT_EQ(casts(), 0u);

    MonsterObject& dying = monster(2.0f, 0.0f, 100.0);
    // At 0 hit points but still on the field, it counts as a target in front, so the same skill is
    // now accepted.
    dying.currentHP = 0.0;
    const auto accepted = cast(Skill::CarpetBombing);
    frames(2);
    EXPECT_EQ(*accepted, std::vector<bool>{true});
    EXPECT_NE(running(Skill::CarpetBombing), nullptr);
}

TEST_F(SkillManagerArcherTest, ArrowImpactFacingLeftMirrorsItsAimAndTheWayItsArrowComesDown) {
    std::vector<engine::Vector2> spawns;
    std::vector<engine::Vector2> aims;
    for (const MovingObject::Direction facing : {MovingObject::Direction::Right, MovingObject::Direction::Left}) {
        archer->setDirection(facing);
        cast(Skill::ArrowImpact);
        frames(1);
        const auto* arrow = scene().findFirst<ProjectileObject>();
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(arrow->m_currentAttribute, nullptr);
        aims.push_back(arrow->m_currentAttribute->targetPosition);
        // The position is stored relative to the aim, so the two directions can be compared as
        // mirror images.
        spawns.push_back(arrow->transform().position().xy() - arrow->m_currentAttribute->targetPosition);
        EXPECT_FLOAT_EQ(arrow->m_currentAttribute->projectileSpeed, 21.0f);
        framesUntilEnded(Skill::ArrowImpact, 200);
        // The extra second lets the first arrow and what it leaves behind go, so that the next
        // findFirst meets the arrow shot to the left.
        frames(60);
    }
    EXPECT_NEAR(aims[0].x, 1.5f, 1e-4f);
    EXPECT_NEAR(aims[0].y, 1.0f, 1e-4f);
    EXPECT_NEAR(aims[1].x, -1.5f, 1e-4f);
    EXPECT_NEAR(aims[1].y, 1.0f, 1e-4f);
    // The arrow comes down along (-11, 14) from the aim facing right, mirrored facing left.
    EXPECT_NEAR(spawns[0].x / spawns[0].y, -11.0f / 14.0f, 1e-3f);
    EXPECT_NEAR(spawns[0].x, -spawns[1].x, 1e-3f);
    EXPECT_NEAR(spawns[0].y, spawns[1].y, 1e-3f);
    // After one frame the arrow may have covered 21 / 60 = 0.35 units of its way down, so its
    // height is a little under the 14 it started from.
    EXPECT_GT(spawns[0].y, 14.0f - 0.4f);
}

TEST_F(SkillManagerArcherTest, ArrowImpactBlastsEveryMonsterAroundWhereItStrikes) {
    // This one stands where the arrow strikes, 1.5 ahead of the archer; the other is over 10 units
    // from that point and outside the blast.
    MonsterObject& near = sturdy(1.5f);
    MonsterObject& far = sturdy(12.0f);
    cast(Skill::ArrowImpact);
    framesUntilEnded(Skill::ArrowImpact, 200);
    EXPECT_EQ(hitCount(near), 1u);
    EXPECT_EQ(hitCount(far), 0u);
    EXPECT_EQ(inUse("@Effect_ArrowImpactExplosion"), 1u);
}

TEST_F(SkillManagerArcherTest, FearFrightensEveryMonsterWithoutDamage) {
    MonsterObject& a = sturdy(3.0f);
    // At 40 units and behind the archer it is far outside the AttackRange of 5, so neither
    // distance nor facing limits the skill.
    MonsterObject& b = sturdy(-40.0f);
    cast(Skill::Fear);
    frames(2);
    for (MonsterObject* m : {&a, &b}) {
        EXPECT_TRUE(m->isExistCC(CC::Fear));
        EXPECT_EQ(m->currentHP, m->maxHP);
    }
    EXPECT_EQ(inUse("@Effect_Fear"), 1u);
    EXPECT_EQ(running(Skill::Fear), nullptr);
}

TEST_F(SkillManagerArcherTest, BowTurretSetsItsTowerUpAfterOneAttacksTimeAtTheCastersPositionOffTheGround) {
    archer->transform().setPosition({3.0f, 1.0f, 0.0f});
    cast(Skill::BowTurret);
    // 0.85 s are 51 frames, so there is no tower after 50, and two frames later it stands.
    frames(1 + 49);  // 0.85 s of CurrentAttackSpeed 1 after the second step
    EXPECT_EQ(inUse("@Skill_ArrowTower"), 0u);
    frames(2);
    ASSERT_EQ(inUse("@Skill_ArrowTower"), 1u);
    ASSERT_NE(tower(), nullptr);
    // The archer hangs 1 unit above the origin's height, and the tower must take that position as
    // it is and not drop to a ground.
    EXPECT_EQ(tower()->transform().position().xy(), (engine::Vector2{3.0f, 1.0f}));
    EXPECT_EQ(inUse("@BuffSlot"), 1u);
}

TEST_F(SkillManagerArcherTest, TheTowerReachesAttackRangeTimes1Point4AndFourUpOrDown) {
    cast(Skill::BowTurret);
    frames(60);
    ArrowTowerSkillObject* standing = tower();
    ASSERT_NE(standing, nullptr);
    struct Case {
        std::string name;
        float x, y;
        bool reached;
    };
    // AttackRange 5 times 1.4 gives 7 units to either side, so 6.9 is reached and 7.1 is not.
    // Upwards and downwards the limit is 4 with the edge included.
    for (const Case& c : {Case{"6.9 ahead", 6.9f, 0.0f, true}, Case{"7.1 ahead", 7.1f, 0.0f, false},
                          Case{"4 above", 1.0f, 4.0f, true}, Case{"4.1 below", 1.0f, -4.1f, false},
                          Case{"6.9 behind", -6.9f, 0.0f, true}}) {
        SCOPED_TRACE(c.name);
        MonsterObject& m = sturdy(c.x, c.y);
        EXPECT_EQ(standing->findTarget() == &m, c.reached);
        // The monster has to go before the next case, or the tower could find it instead of the
        // new one.
        clearMonsters();
    }
}

TEST_F(SkillManagerArcherTest, TheTowerShootsEveryHalfSecondWaitsIdleWithoutATargetAndGoesWithItsSlotAfter80Seconds) {
    cast(Skill::BowTurret);
    frames(60);
    ArrowTowerSkillObject* standing = tower();
    ASSERT_NE(standing, nullptr);
    // No monster in reach: Idle, looking again every frame.
    frames(60);
    EXPECT_EQ(standing->m_currentState, StateManager::State::Idle);
    // The timer runs on past the 0.5 s while no target is found, so the tower attacks in the very
    // frame after a monster comes into reach.
    EXPECT_GE(standing->m_timer, 0.5f);
    MonsterObject& target = sturdy(3.0f);
    frames(1);
    EXPECT_EQ(standing->m_currentState, StateManager::State::Attack);
    // Ten intervals of 30 frames are 5 s.
    frames(10 * 30);
    // An attack every 0.5 s: ten in five seconds, give or take the arrow in flight.
    EXPECT_GE(hitCount(target), 9u);
    EXPECT_LE(hitCount(target), 11u);
    EXPECT_EQ(inUse("@BuffSlot"), 1u);
    // Paused, the tower stands still.
    GameManager::isPause = true;
    const std::size_t before = hitCount(target);
    const float stood = standing->m_totalTimer;
    frames(120);
    EXPECT_EQ(standing->m_totalTimer, stood);
    // One more hit is allowed, for an arrow that had already left the tower when the pause began.
    EXPECT_LE(hitCount(target), before + 1);
    GameManager::isPause = false;
    // The rest of the 80 s is worked out from the tower's own timer, which the pause did not move.
    // With 6 s on it, 74 s or 4440 frames remain; 2 fewer still find the tower, and 4 more take it
    // past the end.
    frames(static_cast<std::uint64_t>((80.0f - stood) * 60.0f) - 2);
    EXPECT_EQ(inUse("@Skill_ArrowTower"), 1u);
    frames(4);
    EXPECT_EQ(inUse("@Skill_ArrowTower"), 0u);
    EXPECT_EQ(inUse("@BuffSlot"), 0u);
    EXPECT_EQ(running(Skill::BowTurret), nullptr);
}

TEST_F(SkillManagerArcherTest, AnIdleTowerWithoutATargetPlaysItsIdleLoopOnAndAfterAnAttack) {
    cast(Skill::BowTurret);
    frames(60);
    ArrowTowerSkillObject* standing = tower();
    ASSERT_NE(standing, nullptr);
    const auto* renderer = standing->gameObject().getComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The frames shown over a second, one name a frame.
    const auto shown = [&] {
        // A set drops repeats, so an equal result means that both idle frames were shown and no
        // attack frame was.
        std::set<std::string> names;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (renderer->sprite() != nullptr) names.insert(renderer->sprite()->name);
        }
        return names;
    };
    frames(60);  // past the first attack time, with nothing in reach
    ASSERT_GE(standing->m_timer, ArrowTowerSkillObject::attackInterval);
    EXPECT_EQ(shown(), (std::set<std::string>{"Tower-Idle_1", "Tower-Idle_2"}));
    // One shot, then idle again with nothing left in reach.
    MonsterObject& target = sturdy(3.0f);
    frames(1);
    ASSERT_EQ(standing->m_currentState, StateManager::State::Attack);
    // The attack has begun when the target is taken off the field, so the tower has to finish its
    // clip and find its own way back to Idle.
    frames(2);
    ObjectPool::Recycle(&target);
    MonsterManager::totalCurrentFieldMonsterList.clear();
    frames(60);
    EXPECT_EQ(standing->m_currentState, StateManager::State::Idle);
    EXPECT_EQ(shown(), (std::set<std::string>{"Tower-Idle_1", "Tower-Idle_2"}));
}

TEST_F(SkillManagerArcherTest, TheTowerGoesBackWhenTheGameModeChangesAndItsCastEnds) {
    // The tower notes the mode at its setup, so a real mode has to be set before the cast for the
    // change below to mean something.
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    cast(Skill::BowTurret);
    frames(60);
    ASSERT_EQ(inUse("@Skill_ArrowTower"), 1u);
    ASSERT_NE(tower()->m_spawnedGameMode, GameManager::GameModeType::None);
    GameManager::currentGameMode = GameManager::GameModeType::Dungeon;
    frames(2);
    EXPECT_EQ(inUse("@Skill_ArrowTower"), 0u);
    EXPECT_EQ(running(Skill::BowTurret), nullptr);
    EXPECT_EQ(inUse("@BuffSlot"), 0u);
    // The mode is static, so it is put back for the tests that follow.
    GameManager::currentGameMode = GameManager::GameModeType::None;
}

TEST_F(SkillManagerArcherTest, TheTowerKeepsShootingAfterItsCasterDiedButNotOnceItsUnitIsBackInItsPool) {
    MonsterObject& target = sturdy(3.0f);
    cast(Skill::BowTurret);
    frames(60);
    archer->currentHP = 0.0;
    const std::size_t before = hitCount(target);
    // Ninety frames hold three intervals of 0.5 s, so a tower that still shoots is certain to add
    // hits.
    frames(90);
    EXPECT_GT(hitCount(target), before);
    // Death leaves the unit in use, but going back to the pool ends its existence for the tower.
    // The count is read two frames later and must then stand still for as long as it rose before.
    ObjectPool::Recycle(archer);
    frames(2);
    const std::size_t after = hitCount(target);
    frames(90);
    EXPECT_EQ(hitCount(target), after);
}

TEST_F(SkillManagerArcherTest, PiercingHitsEachMonsterOnceAlsoOneThatWalksIntoItDuringTheFade) {
    // Two of them stand 0.3 apart and the third farther on, so the arrow meets neighbours together
    // and one alone, and each may take a single hit.
    std::vector<MonsterObject*> row = {&sturdy(2.0f), &sturdy(2.3f), &sturdy(5.0f)};
    cast(Skill::Piercing);
    // Flight: 10 units take about 50 frames; then the fade.
    frames(2 + 52);
    auto* arrow = scene().findFirst<PiercingSkillObject>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->m_isDisappearing);
    for (MonsterObject* m : row) EXPECT_EQ(hitCount(*m), 1u);
    // It is put half a unit ahead of the arrow, which is already fading, so the hit can come only
    // from that last part.
    MonsterObject& late = sturdy(arrow->transform().position().x + 0.5f);
    framesUntilEnded(Skill::Piercing, 200);
    EXPECT_EQ(hitCount(late), 1u);
    for (MonsterObject* m : row) EXPECT_EQ(hitCount(*m), 1u);
    EXPECT_EQ(inUse("@Skill_Piercing"), 0u);
}

TEST_F(SkillManagerArcherTest, PiercingCastFacingLeftFliesLeftMirroredWithItsParticleFading) {
    archer->setDirection(MovingObject::Direction::Left);
    MonsterObject& behind = sturdy(3.0f);
    MonsterObject& ahead = sturdy(-3.0f);
    cast(Skill::Piercing);
    frames(2);
    auto* arrow = scene().findFirst<PiercingSkillObject>();
    ASSERT_NE(arrow, nullptr);
    // The start is taken from the arrow itself and not from the archer, so the check is about the
    // direction of flight alone.
    const float startX = arrow->transform().position().x;
    frames(10);
    EXPECT_LT(arrow->transform().position().x, startX);
    EXPECT_LT(arrow->transform().localScale().x, 0.0f);
    ASSERT_NE(arrow->arrowEffect.get(), nullptr);
    EXPECT_FLOAT_EQ(arrow->arrowEffect->startColor.a, 1.0f);
    frames(30);
    EXPECT_EQ(hitCount(ahead), 1u);
    EXPECT_EQ(hitCount(behind), 0u);
    // By now 72 frames have passed since the cast, more than the roughly 50 of the flight, so the
    // fade is under way and the particle's alpha has to follow it.
    frames(30);
    EXPECT_LT(arrow->arrowEffect->startColor.a, 1.0f);
}

}  // namespace
