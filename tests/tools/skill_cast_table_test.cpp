#include "tools/balance/skill_cast_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/object_pool.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "scenes/ingame_scene.h"
#include "skills/skill_manager.h"
#include "support/busy_field.h"
#include "support/compiled_balance_fixture.h"
#include "support/temp_folder.h"
#include "units/character_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"

namespace {

using Skill = SkillManager::SkillType;
using Job = CharacterManager::CharacterType;
using Stat = StatManagerTypes::StatType;

// One cast measured: the caster's job, the skill, how many casts are summed (random landings need
// several), a mark on the target first, the ord energies the wizard holds before, whether the
// landings are random.
struct Case {
    Job job;
    Skill skill;
    int casts = 1;
    bool marked = false;
    int ordEnergies = 0;
    bool randomLandings = false;
};

std::string nameOf(const testing::TestParamInfo<Case>& info) { return std::string(record::enumName(info.param.skill)) + (info.param.marked ? "Marked" : ""); }

// The game on Field1_1 with the current character of the case's job at job 3, the skill unlocked,
// no criticals and no extra skill damage, mana and HP to spare; the field's monsters gone and its
// spawners stopped; one sturdy Mushroom without armour or evasion one unit ahead, held on its spot.
class SkillCastTableTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        game = std::make_unique<test::PlayedField>(test::BusyField::Field1_1, folder.path());
        // The start-up pools are made one a frame.
        game->frames(240);
        CharacterManager* characters = CharacterManager::instance();
        record = CharacterManager::currentCharacterRecord();
        ASSERT_NE(characters, nullptr);
        ASSERT_NE(record, nullptr);
        CharacterManager::setAutoPlay(false);
        characters->recycleCharacter(characters->currentCharacterObject());
        record->characterType = GetParam().job;
        record->jobIndex = 3;
        characters->startGame();
        IngameScene::standAtInPortal();
        const auto data = SkillManager::getSkillData(*record, GetParam().skill);
        ASSERT_NE(data, nullptr);
        data->isUnlocked = true;
        data->level = 1;
        SkillManager::refreshSkillStat(*record);
        game->frames(2);
        caster = characters->currentCharacterObject();
        ASSERT_NE(caster, nullptr);
        // No criticals also when a cast gathers the stats again (a wizard's new ord energy does).
        if (const auto& rows = BalanceManager::currentBalanceData()->characterBaseData)
            if (const auto row = rows->find(GetParam().job); row != rows->end() && row->second && row->second->unitBaseStat)
                row->second->unitBaseStat->setValue(Stat::CriticalChance, 0.0);
        caster->refreshCharacterStat();
        noCriticals();
        caster->currentHP = caster->maxHP = test::kSturdyHP;

        if (FieldObject* field = FieldManager::instance()->currentFieldObject.get())
            for (const auto& spawner : field->totalMonsterSpawnerList)
                if (MonsterSpawner* s = spawner.get()) s->setEnabled(false);
        for (const auto& m : MonsterManager::totalCurrentFieldMonsterList)
            if (MonsterObject* monster = m.get()) ObjectPool::Recycle(monster);
        MonsterManager::totalCurrentFieldMonsterList.clear();

        const engine::Vector2 near = caster->transform().position().xy() + engine::Vector2{caster->getDirection(), 0.5f};
        spot = near;
        if (GroundObject* ground = GroundManager::getStayingGround(near)) spot = GroundManager::getStayingGroundPosition(near, ground);
        target = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {spot.x, spot.y, 0.0f});
        ASSERT_NE(target, nullptr);
        target->initMonster(MonsterManager::MonsterType::Mushroom, 1, false, false);
        target->initUnit();
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(target.get());
        for (Stat stat : {Stat::PhysicalArmor, Stat::MagicalArmor, Stat::Evade}) target->currentStat->setValue(stat, 0.0);
        target->currentHP = target->maxHP = test::kSturdyHP;
        game->frames(1);
    }

    void TearDown() override { game.reset(); }

    // The criticals other sources give (the warrior's job) off, with no extra skill damage, until
    // the stats are gathered again.
    void noCriticals() const {
        caster->currentStat->setValue(Stat::CriticalChance, 0.0);
        caster->currentStat->setValue(Stat::ExtraSkillDamage, 0.0);
    }

    // One frame with the target put back on its spot (fear and knock-backs move it); its damage
    // counted in hits.
    void frame() {
        noCriticals();
        if (MonsterObject* m = target.get()) m->transform().setPosition({spot.x, spot.y, 0.0f});
        const double before = dealt();
        game->frames(1);
        ++castFrames;
        if (dealt() == before) return;
        lastHitFrame = castFrames;
        const MonsterObject* m = target.get();
        const double armour = m == nullptr ? 1.0
                              : damageStat == Stat::PhysicalDamage ? UnitManager::calculatePhysicalDamage(m, caster, 1.0e6, 0.0) / 1.0e6
                                                                   : UnitManager::calculateMagicalDamage(m, caster, 1.0e6, 0.0) / 1.0e6;
        const double hit = value1 / 100.0 * caster->currentStat->getValue(damageStat) * armour;
        if (hit > 0.0) measuredHits += (dealt() - before) / hit;
    }
    // The cast's damage stat and value 1, and the hits the target took by them.
    Stat damageStat = Stat::None;
    double value1 = 0.0;
    double measuredHits = 0.0;
    // Frames since the cast, and the last of them that hurt the target.
    int castFrames = 0;
    int lastHitFrame = 0;

    // The damage the caster's record has dealt to the target.
    double dealt() const {
        const MonsterObject* m = target.get();
        if (m == nullptr) return 0.0;
        const auto found = m->m_attackCharacterList.find(record);
        return found != m->m_attackCharacterList.end() ? found->second : 0.0;
    }

    static bool isRunning(Skill type) {
        for (const auto& [data, casts] : SkillManager::totalSkillCoroutines)
            for (const auto& [id, cast] : casts)
                if (cast != nullptr && cast->skillType == type) return true;
        return false;
    }

    test::TempFolder folder;
    std::unique_ptr<test::PlayedField> game;
    std::shared_ptr<DataManager::CharacterData> record;
    CharacterObject* caster = nullptr;
    PooledRef<MonsterObject> target;
    engine::Vector2 spot{};
};

// Each frame's damage on the monster over one hit's then (value 1 / 100 x the caster's damage stat,
// which a wizard's ord energies raise, after the monster's armour) adds up to the table's
// hitsPerTarget a cast: within the 0.9 to 1.1 spread, which averages out over many hits, or 15 %
// where the landings are random. The caster is busy and the damage comes for the table's seconds.
TEST_P(SkillCastTableTest, OneCastOnOneMonsterDealsTheTablesHits) {
    const Case& c = GetParam();
    const auto data = SkillManager::getSkillData(*record, c.skill);
    double expectedHits = 0.0;
    double busyFrames = 0.0;
    double busySeconds = 0.0;
    double lifeSeconds = 0.0;
    for (int n = 0; n < c.casts; ++n) {
        MonsterObject* m = target.get();
        ASSERT_NE(m, nullptr);
        if (c.marked) m->setOrbMark(record);
        auto* wizard = dynamic_cast<WizardObject*>(caster);
        if (wizard != nullptr) {
            wizard->clearAllOrdEnergy(false);
            for (int i = 0; i < c.ordEnergies; ++i) wizard->spawnOrdEnergy();
        }
        SkillCastTable::CastContext context = SkillCastTable::contextOf(*record, *caster->currentStat);
        context.isTargetMarked = c.marked;
        context.targetDistance = std::fabs(m->transform().position().x - caster->transform().position().x);
        context.targetLostHp = 1.0 - m->currentHP / m->maxHP;
        // The cast's own energy comes on top of those held.
        if (wizard != nullptr)
            context.ordEnergies = std::min(static_cast<int>(wizard->totalOrdEnergyList.size()) + 1, CharacterManager::getOrdEnergyMaxCount(*record));
        const SkillCastTable::SkillCast row = SkillCastTable::cast(c.skill, context);
        ASSERT_NE(row.damageStat, Stat::None);
        damageStat = row.damageStat;
        value1 = SkillManager::getSkillValue(caster, c.skill, 1, true);
        expectedHits += row.hitsPerTarget;
        busySeconds = row.busySeconds;
        lifeSeconds = row.lifeSeconds;
        castFrames = 0;
        lastHitFrame = 0;

        caster->currentMana = 1.0e9;
        auto answers = std::make_shared<std::vector<bool>>();
        data->remainCooltime = 0.0f;
        SkillManager::castActiveSkill(caster, data, true, [answers](bool casted) { answers->push_back(casted); });
        frame();
        int frames = 0;
        while (isRunning(c.skill) && frames < 100 * 60) {
            // The guard counters the first hit it takes.
            if (c.skill == Skill::PrudentCounterattack && frames == 30) caster->decreaseHP(1.0, 0.0, target.get(), false, false, 1.0f, false, false);
            if (caster->currentState == StateManager::State::CastSkill) ++busyFrames;
            frame();
            ++frames;
        }
        ASSERT_FALSE(isRunning(c.skill)) << "the cast never ended";
        // Arrows the cast does not hold land a little later.
        for (int i = 0; i < 120; ++i) {
            if (caster->currentState == StateManager::State::CastSkill) ++busyFrames;
            frame();
        }
        ASSERT_EQ(*answers, std::vector<bool>{true});
    }
    ASSERT_GT(expectedHits, 0.0);
    RecordProperty("measuredHitsPerCast", std::to_string(measuredHits / c.casts));
    RecordProperty("lastHitSeconds", std::to_string(lastHitFrame / 60.0));
    const double tolerance = c.randomLandings ? 0.15 : std::min(0.11, 0.25 / std::sqrt(expectedHits)) + 0.01;
    EXPECT_NEAR(measuredHits / expectedHits, 1.0, tolerance) << measuredHits << " hits for " << expectedHits << " over " << c.casts << " casts";
    EXPECT_NEAR(busyFrames / c.casts / 60.0, busySeconds, 2.0 / 60.0);
    // The guard's seconds are the longest wait for the hit it counters.
    if (c.skill != Skill::PrudentCounterattack) {
        EXPECT_NEAR(lastHitFrame / 60.0, lifeSeconds, 0.25 + 0.02 * lifeSeconds);
    }
}

// The table knows every skill the balance tables cast as active, and only those; a skill without
// damage names no stat and no hits.
class SkillCastTableRowsTest : public test::CompiledBalanceTest {};

TEST_F(SkillCastTableRowsTest, EveryActiveSkillOfTheBalanceTablesHasARow) {
    std::vector<Skill> active;
    for (int t = 0; t < static_cast<int>(Skill::Length); ++t)
        if (const auto row = BalanceManager::getSkillData(static_cast<Skill>(t)); row && row->castType == SkillManager::SkillCastType::Active)
            active.push_back(static_cast<Skill>(t));
    EXPECT_EQ(SkillCastTable::activeSkills(), active);
    for (Skill skill : active) {
        const SkillCastTable::SkillCast row = SkillCastTable::cast(skill, SkillCastTable::CastContext{});
        EXPECT_FALSE(row.note.empty()) << record::enumName(skill);
        if (row.damageStat == Stat::None) {
            EXPECT_EQ(row.hitsPerTarget, 0.0) << record::enumName(skill);
        } else {
            EXPECT_GE(row.maxTargets, 1) << record::enumName(skill);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamageSkills, SkillCastTableTest,
    testing::Values(Case{Job::Warrior, Skill::PrudentCounterattack}, Case{Job::Warrior, Skill::Earthquake}, Case{Job::Warrior, Skill::Slice},
                    Case{Job::Warrior, Skill::ChainExplosion}, Case{Job::Warrior, Skill::MercyStroke},
                    Case{Job::Warrior, Skill::RoarOfAnger}, Case{Job::Warrior, Skill::LightFalls}, Case{Job::Warrior, Skill::Hack},
                    Case{Job::Archer, Skill::Piercing}, Case{Job::Archer, Skill::ArrowRain, 6, false, 0, true}, Case{Job::Archer, Skill::CarpetBombing},
                    Case{Job::Archer, Skill::BowTurret}, Case{Job::Archer, Skill::ArrowImpact}, Case{Job::Wizard, Skill::EnergyBolt},
                    Case{Job::Wizard, Skill::ThunderBolt}, Case{Job::Wizard, Skill::ElectricField}, Case{Job::Wizard, Skill::Meteor, 6, false, 0, true},
                    Case{Job::Wizard, Skill::Meteor, 1, true}, Case{Job::Wizard, Skill::ChargingFireBolt, 1, false, 2},
                    Case{Job::Wizard, Skill::Blizzard}, Case{Job::Wizard, Skill::EnergyBomber, 1, false, 2},
                    Case{Job::Wizard, Skill::EnergyBomber, 1, true, 2}),
    nameOf);

}  // namespace
