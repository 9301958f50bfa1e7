/*
 * Casts the wizard's nine active skills through the real SkillManager and checks, frame by frame,
 * whom they hit, what they cost and what they leave behind. The base fixture builds a field, the
 * pools and a wizard; the party and fire-bolt fixtures run its SetUp first and add to it. A test
 * places monsters, sets the orbs held, casts by hand and steps frames, where 60 frames make one
 * second. Hits are read from CombatTestMonster's shared log and launches from the noted set. Tests
 * that loop over cases recycle their monsters and empty the static field list, so that one case
 * cannot reach into the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/record/enum_names.h"
#include "engine/ui/text.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_manager.h"
#include "support/combat_fixture.h"
#include "support/listed_character.h"
#include "support/skill_fixture.h"
#include "support/skill_routine_probe.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/ord_energy_object.h"
#include "units/unit_follow_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"

namespace {

using test::CombatTestMonster;

// Bare names: SetUp puts "Ingame/Skills/" in front when it makes the pools, while the tests pass
// the bare name to inUse.
constexpr const char* kProjectilePools[] = {"@Skill_EnergyBolt", "@Skill_Meteor", "@Skill_ChargingFireBolt", "@Skill_SmallEnergyBolt"};
// Full paths here, unlike the projectiles. Tests still ask inUse for the last part only, such as
// "@Effect_Heal".
constexpr const char* kFollowPools[] = {"Ingame/Skills/@Skill_ElectricField", "Ingame/Effects/@Effect_Heal"};
constexpr const char* kEffectPools[] = {"Ingame/Skills/@Skill_ThunderBolt", "Ingame/Effects/@Effect_EneryBoltExplosion",
                                        "Ingame/Effects/@Effect_MeteorExplosion", "Ingame/Effects/@Effect_ChargingFireBoltExplosion",
                                        "Ingame/Effects/@Effect_Blizzard"};

// A flat field 60 wide whose floor's top is at y 0.
constexpr const char* kFlatField =
    "field WizardFlat\n"
    "size 60 8\n"
    "world Rirozu\n"
    "in-portal -28 0\n"
    "out-portal 28 0\n"
    "floor Floor -0.5 1\n";

// An own job-3 wizard facing right at the origin of a flat field, with the nine active skills
// learned at level 1 (no mana cost), MagicalDamage 100 and no criticals, the real skill manager,
// the skills' pools, the buff bar's, the orbs' and the bubbles', and the notices recorded.
class SkillManagerWizardTest : public test::AttackTest {
protected:
    // The template is registered and pooled as "Test/" plus this name, but spawned by the bare
    // name.
    static constexpr const char* kWizardPool = "@SkillTestWizard";

    // Order matters: the managers come first, then the field and the pools, then the skill rows,
    // and the wizard last, because spawning and readying it draws on all of these.
    void SetUp() override {
        AttackTest::SetUp();
        managers->addComponent<SkillManager>();
        managers->addComponent<BuffManager>();
        managers->addComponent<ChatManager>();
        fields = &managers->addComponent<FieldManager>();
        managers->addComponent<GroundManager>();
        std::string error;
        ASSERT_TRUE(FieldTemplateLoader::registerText("WizardFlat.field", kFlatField, error)) << error;
        // Needs the registerText call above: the text given as "WizardFlat.field" is instantiated
        // as the folder plus "@WizardFlat".
        engine::GameObject* root = engine::Templates::instantiate(std::string(FieldTemplateLoader::kFolder) + "@WizardFlat", scene());
        ASSERT_NE(root, nullptr);
        field = root->getComponent<FieldObject>();
        fields->currentFieldObject = field;
        field->initField(FieldManager::FieldType::Field1_1);

        for (const char* name : kProjectilePools) pool<ProjectileObject>(std::string("Ingame/Skills/") + name, 4);
        for (const char* name : kFollowPools) pool<UnitFollowObject>(name, 2);
        for (const char* name : kEffectPools) pool<engine::GameObject>(name, 2);
        pool<OrdEnergyObject>("Ingame/@OrdEnergyObject", 4);
        pool<engine::GameObject>("Ingame/@OrbMarkObject", 2);
        pool<BuffSlot>("UI/@BuffSlot", 2);
        pool<ChatBubbleObject>("UI/@ChatBubble", 2);
        // Three, since WizardPartyTest spawns two more members beside the fixture's own wizard.
        pool<WizardObject>(std::string("Test/") + kWizardPool, 3);
        dialog = &scene().createObject("Dialog").addComponent<test::AnsweringDialog>();
        // The dialog is listed as an instance but starts closed; tests read what it was told from
        // its notices.
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        // value1 is the number the tests later expect back. With MagicalDamage at 100 a damage
        // skill's 110 means hits around 110, Heal's 30 restores 30 % of maxHP, and BlassOfOrd's 25
        // is the value of its buff.
        struct Row {
            Skill skill;
            int tier;
            double value1;
        };
        for (const Row& r : {Row{Skill::EnergyBolt, 1, 110.0}, Row{Skill::ThunderBolt, 1, 120.0}, Row{Skill::ElectricField, 1, 130.0},
                             Row{Skill::Heal, 2, 30.0}, Row{Skill::BlassOfOrd, 2, 25.0}, Row{Skill::Meteor, 2, 140.0},
                             Row{Skill::ChargingFireBolt, 3, 150.0}, Row{Skill::Blizzard, 3, 160.0}, Row{Skill::EnergyBomber, 3, 170.0}})
            activeSkillRow(Job::Wizard, r.skill, r.tier, r.value1);
        // Has to follow the rows: ready() learns one skill for each entry it finds in skillRows.
        wizard = &pooledWizard();
        ready(*wizard, std::make_shared<DataManager::CharacterData>(Job::Wizard, "Mage"));
    }
    // Both lists are static and outlive the fixture, so they are emptied before the base class
    // tears the scene down; otherwise the next test would start with this one's characters and
    // monsters.
    void TearDown() override {
        AIManager::currentPartyCharacterList.clear();
        MonsterManager::totalCurrentFieldMonsterList.clear();
        AttackTest::TearDown();
    }

    // A wizard from its pool (follow effects stay only on a spawned unit) with plain stats, 1000 HP
    // and mana, facing right at the origin.
    WizardObject& pooledWizard() {
        auto* unit = ObjectPool::Spawn<WizardObject>(kWizardPool);
        unit->currentCharacterType = Job::Wizard;
        // The values go into the job's base stats, which every wizard spawned here is then given a
        // copy of.
        UnitManager::StatData& base = baseStat(Job::Wizard);
        for (auto [stat, value] : {std::pair{Stat::MagicalDamage, 100.0}, std::pair{Stat::BaseAttackSpeed, 0.5},
                                   std::pair{Stat::CriticalDamage, 150.0}, std::pair{Stat::AttackRange, 3.0},
                                   std::pair{Stat::BaseHp, 1000.0}, std::pair{Stat::Mana, 1000.0}})
            base.setValue(stat, value);
        // A copy, so that a later change to this unit's stats does not reach the base or another
        // wizard.
        unit->currentStat = std::make_shared<UnitManager::StatData>(base);
        unit->currentHP = unit->maxHP = 1000.0;
        unit->maxMana = 1000.0;
        unit->transform().setPosition({0.0f, 0.0f, 0.0f});
        unit->setDirection(MovingObject::Direction::Right);
        unit->refreshRectSize();
        return *unit;
    }
    // The wizard's record at job 3 (four orbs at most) with the skills learned, listed on the field.
    void ready(WizardObject& unit, std::shared_ptr<DataManager::CharacterData> record) {
        // Makes any unit an own character, flags on both the unit and its record included. A test
        // that wants a simulated player has to clear both flags after this call.
        unit.currentCharacterData = record;
        record->characterType = Job::Wizard;
        record->jobIndex = 3;
        record->isMine = true;
        unit.isMine = true;
        record->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
        for (const auto& [type, row] : *skillRows) {
            // A new object for each record: cooldown and level live in it, so one caster's
            // cooldown must not hold back another's.
            auto skill = std::make_shared<DataManager::SkillData>();
            skill->currentSkillType = type;
            skill->isUnlocked = true;
            skill->level = 1;
            (*record->skillDataList)[type] = skill;
        }
        SkillManager::refreshSkillStat(*record);
        unit.currentMana = 1000.0;
        test::listOnField(scene(), unit);
    }
    // Hands out the live skill data, not a snapshot. That is why tests can lift a cooldown by
    // writing 0 to remainCooltime through it. Without a caster it means the fixture's wizard.
    std::shared_ptr<DataManager::SkillData> skill(Skill type, const CharacterObject* caster = nullptr) const {
        if (caster == nullptr) caster = wizard;
        return SkillManager::getSkillData(*caster->currentCharacterData, type);
    }
    // Casts by hand and returns what the callback was told so far.
    std::shared_ptr<std::vector<bool>> cast(Skill type, WizardObject* caster = nullptr) {
        if (caster == nullptr) caster = wizard;
        // The vector is shared with the callback, so a test may keep it and read the answer some
        // frames later.
        return test::castByHand(caster, skill(type, caster));
    }
    static std::size_t casts() { return test::runningCastCount(); }
    static bool isRunning(Skill type) { return test::runningCast(type) != nullptr; }
    static std::vector<CombatTestMonster::Hit> hitsOn(const MonsterObject& m) { return test::hitsOn(m); }
    // 1e9 HP outlasts any cast here, so hits can be counted without the target dying. Thirty
    // EnergyBomber bolts at no more than about 224 each (170 x 1.1 x 1.2) take less than 7000.
    MonsterObject& sturdy(float x, float y = 0.0f) { return monster(x, y, 1e9); }
    // Frames until the skill's cast has left the registry (at most limit).
    std::uint64_t framesUntilEnded(Skill type, std::uint64_t limit) {
        // A result equal to limit does not tell whether the cast ended on the last frame or is
        // still running, so callers compare with < or ask isRunning afterwards.
        std::uint64_t n = 0;
        while (isRunning(type) && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Drops what is held first, so the result is exact whatever earlier casts gave. Keep count at
    // four or less: if a spawn added no orb, the loop would not end.
    void holdOrbs(std::size_t count) {
        wizard->clearAllOrdEnergy(false);
        while (wizard->totalOrdEnergyList.size() < count) wizard->spawnOrdEnergy();
    }
    // Orb marks are set and asked for by character record, so this is the key under which tests
    // find the wizard's marks.
    const std::shared_ptr<DataManager::CharacterData>& mine() const { return wizard->currentCharacterData; }

    // One launched projectile: where it was when first seen and where it flies.
    struct Flight {
        engine::Vector2 start;
        engine::Vector2 target;
    };
    // The frames run one by one, noting every projectile launched meanwhile at that speed.
    std::vector<Flight> watchFlights(float speed, std::uint64_t count) {
        std::vector<Flight> seen;
        for (std::uint64_t i = 0; i < count; ++i) {
            frames(1);
            for (ProjectileObject* p : scene().findAll<ProjectileObject>(false)) {
                // An unlaunched projectile may have no attribute, so this check has to come before
                // the speed is read.
                if (!ObjectPool::IsExistCurrentPool(p) || p->m_currentAttribute == nullptr) continue;
                // The speed tells one skill's projectiles from another's. A flight is known by its
                // attribute rather than its object, because a pooled projectile can fly again and
                // must then count as a new flight.
                if (p->m_currentAttribute->projectileSpeed != speed || noted.contains(p->m_currentAttribute)) continue;
                noted.insert(p->m_currentAttribute);
                seen.push_back({p->transform().position().xy(), p->m_currentAttribute->targetPosition});
            }
        }
        return seen;
    }

    // None of these pointers owns its object: the wizard belongs to its pool, the others to the
    // scene or the managers.
    WizardObject* wizard = nullptr;
    FieldManager* fields = nullptr;
    FieldObject* field = nullptr;
    test::AnsweringDialog* dialog = nullptr;
    // Held, so that no later flight gets a noted one's address.
    std::set<ProjectileObject::Attribute> noted;

private:
    // The initialiser registers the template during static initialisation, so it is known by the
    // time SetUp makes a pool from it.
    static inline const bool registered_ =
        engine::Templates::add(std::string("Test/") + kWizardPool, [](engine::GameObject& root) { root.addComponent<WizardObject>(); });

};

// value x the spread (magical, no armour).
void expectHit(const CombatTestMonster::Hit& hit, double value) {
    EXPECT_EQ(hit.physical, 0.0);
    // With MagicalDamage 100 the skill's value is the expected damage, spread by 10 % either way.
    // For 110 that accepts 99 up to 145.2, which is 110 x 1.1 x 1.2.
    EXPECT_GE(hit.magical, value * 0.9 - 1e-6);
    EXPECT_LE(hit.magical, value * 1.1 * 1.2 + 1e-6);  // up to four orbs raise MagicalDamage by 5 % each
}

}  // namespace

namespace {

TEST_F(SkillManagerWizardTest, EveryRoutineEndsWithItsCastOutOfTheRegistryItsObjectsBackAndPaid) {
    struct Case {
        Skill skill;
        // Long enough for the whole routine with its flights and effects. ElectricField strikes
        // for about 1200 frames, for example, and gets 1240.
        std::uint64_t frames;
    };
    for (const Case& c : {Case{Skill::EnergyBolt, 120}, Case{Skill::ThunderBolt, 60}, Case{Skill::ElectricField, 1240},
                          Case{Skill::Heal, 80}, Case{Skill::BlassOfOrd, 2}, Case{Skill::Meteor, 300},
                          Case{Skill::ChargingFireBolt, 1830}, Case{Skill::Blizzard, 60}, Case{Skill::EnergyBomber, 240}}) {
        SCOPED_TRACE(std::string(record::enumName(c.skill)));
        MonsterObject& ahead = sturdy(2.0f);
        // Starts every skill from the same count, whatever orbs the skill before it gave or spent.
        holdOrbs(1);
        cast(c.skill);
        frames(1);
        EXPECT_GT(skill(c.skill)->remainCooltime, 0.0f);  // paid
        frames(c.frames);
        EXPECT_EQ(casts(), 0u);
        for (const char* name : kProjectilePools) EXPECT_EQ(inUse(name), 0u) << name;
        EXPECT_EQ(inUse("@Skill_ElectricField"), 0u);
        EXPECT_EQ(inUse("@Effect_Heal"), 0u);
        // Recycling returns the monster and clearing the list takes it off the field, so the next
        // skill finds only its own target.
        ObjectPool::Recycle(&ahead);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWizardTest, WithoutATargetTheTargetedSkillsAreRefusedUnpaidAndOnlyAnOwnManualPlayerHearsOfIt) {
    sturdy(-30.0f);  // out of every reach
    // These four need a monster in reach before they may start; the others in the table can be
    // cast without one.
    for (const Skill type : {Skill::EnergyBolt, Skill::ThunderBolt, Skill::Blizzard, Skill::EnergyBomber})
        for (const bool isMine : {true, false}) {
            SCOPED_TRACE(std::string(record::enumName(type)) + (isMine ? " own" : " simulated player"));
            // Only the unit's flag changes; the record's isMine stays true. The notice therefore
            // depends on the unit.
            wizard->isMine = isMine;
            dialog->notices.clear();
            // Starting from none lets the empty list below show that a refused cast gives no orb.
            holdOrbs(0);
            const double mana = wizard->currentMana;
            const auto answers = cast(type);
            frames(2);
            // Exactly one answer, and it is false: the callback is told once, not again on the
            // second frame.
            EXPECT_EQ(*answers, std::vector<bool>{false});
            EXPECT_EQ(dialog->notices, isMine ? std::vector<std::string>{"NO_ATTACK_TARGET"} : std::vector<std::string>{});
            EXPECT_EQ(skill(type)->remainCooltime, 0.0f);
            EXPECT_EQ(wizard->currentMana, mana);
            EXPECT_TRUE(wizard->totalOrdEnergyList.empty());
            EXPECT_EQ(casts(), 0u);
        }
}

TEST_F(SkillManagerWizardTest, AFrontBoxOfDyingMonstersStillLetsTheBoltsGoAheadPaidWithoutAMark) {
    for (const Skill type : {Skill::EnergyBolt, Skill::EnergyBomber}) {
        SCOPED_TRACE(std::string(record::enumName(type)));
        CombatTestMonster::hitLog.clear();
        MonsterObject& dying = monster(2.0f, 0.0f, 100.0);
        // At zero HP but still listed, it keeps the front box from being empty. The cast is
        // accepted and paid, yet there is no living monster to mark.
        dying.currentHP = 0.0;
        MonsterObject& beside = sturdy(2.5f, 0.0f);
        beside.transform().setPosition({2.5f, 30.0f, 0.0f});  // out of the front box, brought back below
        holdOrbs(1);
        const auto answers = cast(type);
        frames(1);
        EXPECT_GT(skill(type)->remainCooltime, 0.0f);
        EXPECT_FALSE(dying.isOrbMarkedMonster(mine()));
        // The search ran in the frame above, so the monster returns too late to be chosen. Any hit
        // it takes now comes from a splash, not from being the target.
        beside.transform().setPosition({2.5f, 0.0f, 0.0f});
        frames(240);
        EXPECT_EQ(*answers, std::vector<bool>{true});
        EXPECT_TRUE(hitsOn(dying).empty());
        // Only EnergyBomber's splash reaches the monster beside the point it flies to.
        EXPECT_EQ(hitsOn(beside).empty(), type == Skill::EnergyBolt);
        EXPECT_FALSE(isRunning(type));
        ObjectPool::Recycle(&dying);
        ObjectPool::Recycle(&beside);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWizardTest, EnergyBoltMarksTheHighestCurrentHPAndMeteorThenFallsOnTheMarkFromBehindTheCaster) {
    struct Case {
        MovingObject::Direction facing;
        float side;
    };
    for (const Case& c : {Case{MovingObject::Direction::Right, 1.0f}, Case{MovingObject::Direction::Left, -1.0f}}) {
        SCOPED_TRACE(c.side);
        CombatTestMonster::hitLog.clear();
        noted.clear();
        wizard->setDirection(c.facing);
        MonsterObject& nearest = monster(1.5f * c.side, 0.0f, 1e9);
        // All three share a maximum of 1e9, so only current HP tells them apart: 4e8 here against
        // 9e8 for the other two.
        nearest.currentHP = 4e8;
        MonsterObject& strongest = monster(3.0f * c.side, 0.0f, 1e9);
        strongest.currentHP = 9e8;
        MonsterObject& equal = monster(4.5f * c.side, 0.0f, 1e9);
        equal.currentHP = 9e8;  // as strong, but later in the list
        // Leaves the mark that the Meteor cast below depends on, so the two casts cannot change
        // places.
        cast(Skill::EnergyBolt);
        frames(1);
        EXPECT_TRUE(strongest.isOrbMarkedMonster(mine()));
        EXPECT_FALSE(nearest.isOrbMarkedMonster(mine()));
        EXPECT_FALSE(equal.isOrbMarkedMonster(mine()));
        EXPECT_LT(framesUntilEnded(Skill::EnergyBolt, 200), 200u);
        ASSERT_EQ(hitsOn(strongest).size(), 1u);
        expectHit(hitsOn(strongest)[0], 110.0);

        CombatTestMonster::hitLog.clear();
        cast(Skill::Meteor);
        frames(1);
        EXPECT_FALSE(strongest.isOrbMarkedMonster(mine()));  // taken at once
        // 10 is the speed by which meteors are recognised. The frame already run loses none, as a
        // meteor launched in it is still falling when the watch begins.
        const std::vector<Flight> meteors = watchFlights(10.0f, 420);
        EXPECT_FALSE(isRunning(Skill::Meteor));
        ASSERT_EQ(meteors.size(), 16u);
        const float x = strongest.transform().position().x;
        for (const Flight& f : meteors) {
            EXPECT_NEAR(f.target.x, x, 0.5f + 1e-4f);
            EXPECT_NEAR(f.target.y, 0.0f, 1e-4f);
            // Seen a frame into its straight flight from (-10 x facing, 14) off its landing point.
            const engine::Vector2 back = f.start - f.target;
            EXPECT_GT(back.y, 13.5f);
            EXPECT_LE(back.y, 14.0f + 1e-3f);
            // On a straight path the remaining offset keeps its slope however far the meteor has
            // come, so the ratio gives away the launch direction. Facing right it is -10 / 14,
            // about -0.714; facing left it is +0.714, which is behind the caster both times.
            EXPECT_NEAR(back.x / back.y, -10.0f * c.side / 14.0f, 1e-3f);
        }
        // All three stand within 3.5 of where the meteors fall.
        ASSERT_EQ(hitsOn(strongest).size(), 16u);
        EXPECT_EQ(hitsOn(nearest).size(), 16u);
        EXPECT_EQ(inUse("@Skill_Meteor"), 0u);
        for (MonsterObject* m : {&nearest, &strongest, &equal}) ObjectPool::Recycle(m);
        MonsterManager::totalCurrentFieldMonsterList.clear();
        // The other facing casts EnergyBolt again, so its cooldown is lifted first.
        skill(Skill::EnergyBolt)->remainCooltime = 0.0f;
    }
}

TEST_F(SkillManagerWizardTest, MeteorWithoutAMarkFallsAroundWhereTheCasterStoodOnTheGroundAndFollowsAMarkedMonsterThatWalks) {
    wizard->transform().setPosition({5.0f, 0.0f, 0.0f});
    cast(Skill::Meteor);
    frames(1);
    // Moved after the cast's first frame. Landing points must stay around 5, from -2.5 to 12.5; a
    // cast that followed its caster would aim between -17.5 and -2.5.
    wizard->transform().setPosition({-10.0f, 0.0f, 0.0f});
    for (const Flight& f : watchFlights(10.0f, 420)) {
        EXPECT_GE(f.target.x, 5.0f - 7.5f - 1e-4f);
        EXPECT_LE(f.target.x, 5.0f + 7.5f + 1e-4f);
        EXPECT_NEAR(f.target.y, 0.0f, 1e-4f);
    }
    // The loop used up the returned flights, so the count is taken from the set that noted them.
    EXPECT_EQ(noted.size(), 16u);

    noted.clear();
    wizard->transform().setPosition({0.0f, 0.0f, 0.0f});
    // At 20 the monster stands well outside the 7.5 to either side of the caster used without a
    // mark, so a meteor landing there can only be following the mark.
    MonsterObject& marked = sturdy(20.0f);
    marked.setOrbMark(mine());
    skill(Skill::Meteor)->remainCooltime = 0.0f;
    cast(Skill::Meteor);
    frames(1);
    // Meteors launched in these 30 frames aim within 0.5 of x 20; the ones after the walk aim
    // within 0.5 of x 24. The aim is taken at each launch, and flights already under way keep
    // theirs.
    std::vector<Flight> meteors = watchFlights(10.0f, 30);
    marked.transform().setPosition({24.0f, 0.0f, 0.0f});
    const std::size_t before = meteors.size();
    for (const Flight& f : watchFlights(10.0f, 400)) meteors.push_back(f);
    ASSERT_EQ(meteors.size(), 16u);
    for (std::size_t i = 0; i < meteors.size(); ++i) EXPECT_NEAR(meteors[i].target.x, i < before ? 20.0f : 24.0f, 0.5f + 1e-4f) << i;
}

TEST_F(SkillManagerWizardTest, MeteorOnAFieldThatLostItsBottomGroundSpawnsNoMoreAndEndsOnceTheFallingOnesLanded) {
    // Kept so that each round can put the field back; the second round needs a whole field to
    // start from.
    const auto bottom = field->bottomGroundObject;
    for (const bool noFieldObject : {false, true}) {
        SCOPED_TRACE(noFieldObject ? "no field object" : "no bottom ground");
        noted.clear();
        cast(Skill::Meteor);
        frames(1);
        watchFlights(10.0f, 20);  // two meteors out
        ASSERT_EQ(noted.size(), 2u);
        if (noFieldObject)
            fields->currentFieldObject.reset();
        else
            field->bottomGroundObject.reset();
        EXPECT_TRUE(isRunning(Skill::Meteor));  // the two still fall
        // Time for both falling meteors to land. The noted count staying at 2 instead of growing
        // to 16 shows that the routine stopped spawning but still waited for its own projectiles.
        watchFlights(10.0f, 200);
        EXPECT_EQ(noted.size(), 2u);
        EXPECT_FALSE(isRunning(Skill::Meteor));
        EXPECT_EQ(inUse("@Skill_Meteor"), 0u);
        fields->currentFieldObject = field;
        field->bottomGroundObject = bottom;
    }
}

// The orb given by the cast itself counts: (2 + 1) x 5 = 15 bolts, doubled to 30 on a marked
// target, and (0 + 1) x 5 = 5 when none was held.
TEST_F(SkillManagerWizardTest, EnergyBomberFiresFiveBoltsPerOrdEnergyTwiceAsManyOnItsMarkAndSpendsThemAll) {
    struct Case {
        std::size_t heldBefore;  // the cast's success gives one more
        bool marked;
        std::size_t bolts;
    };
    for (const Case& c : {Case{2, false, 15}, Case{2, true, 30}, Case{0, false, 5}}) {
        SCOPED_TRACE(std::to_string(c.heldBefore) + (c.marked ? " marked" : ""));
        CombatTestMonster::hitLog.clear();
        MonsterObject& target = sturdy(3.0f);
        // Half a unit from the target, within each bolt's splash, so it must take as many hits as
        // the target does.
        MonsterObject& splashed = sturdy(3.5f);
        if (c.marked) target.setOrbMark(mine());
        holdOrbs(c.heldBefore);
        cast(Skill::EnergyBomber);
        frames(1);
        // Orbs and mark are gone after the first frame, long before the last bolt lands. The
        // number of bolts is therefore settled at the start, not read from the orbs during the
        // flight.
        EXPECT_TRUE(wizard->totalOrdEnergyList.empty());
        EXPECT_FALSE(target.isOrbMarkedMonster(mine()));
        framesUntilEnded(Skill::EnergyBomber, 600);
        EXPECT_FALSE(isRunning(Skill::EnergyBomber));
        EXPECT_EQ(hitsOn(target).size(), c.bolts);
        EXPECT_EQ(hitsOn(splashed).size(), c.bolts);
        // Asked again at the end, because the landing bolts must not have given an orb back.
        EXPECT_TRUE(wizard->totalOrdEnergyList.empty());
        ObjectPool::Recycle(&target);
        ObjectPool::Recycle(&splashed);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(SkillManagerWizardTest, ElectricFieldStrikesTwentyTimesFromOneSecondOnThroughAGameStartWhileAPauseHoldsItsTicks) {
    struct Case {
        std::uint64_t pausedFrames;
    };
    std::vector<std::uint64_t> ends;
    for (const Case& c : {Case{0}, Case{90}}) {
        SCOPED_TRACE(c.pausedFrames);
        CombatTestMonster::hitLog.clear();
        MonsterObject& struck = sturdy(4.0f);
        MonsterObject& away = sturdy(6.0f);
        // Gives the cast something to clear: the record of the last attacker has to be gone after
        // its first frame.
        wizard->lastAttackerData = std::make_shared<UnitManager::AttackerData>(&struck, 10.0);
        cast(Skill::ElectricField);
        frames(1);
        EXPECT_EQ(wizard->lastAttackerData, nullptr);
        EXPECT_EQ(inUse("@Skill_ElectricField"), 1u);
        // Frame 58 in all, just short of one second. The four frames below reach 62 and so take in
        // the first strike at about frame 60.
        frames(57);
        EXPECT_TRUE(hitsOn(struck).empty());
        frames(4);
        ASSERT_EQ(hitsOn(struck).size(), 1u);
        expectHit(hitsOn(struck)[0], 130.0);
        // Called in the middle of the cast, which must survive it: all twenty strikes are still
        // expected below.
        SkillManager::instance()->startGame();  // a field change
        if (c.pausedFrames > 0) {
            GameManager::isPause = true;
            frames(c.pausedFrames);
            EXPECT_EQ(hitsOn(struck).size(), 1u);
            GameManager::isPause = false;
        }
        // 62 is the sum of the frames stepped above (1 + 57 + 4), so ends holds the whole length
        // of the cast from its first frame, pause included.
        ends.push_back(62 + c.pausedFrames + framesUntilEnded(Skill::ElectricField, 2000));
        EXPECT_EQ(hitsOn(struck).size(), 20u);
        EXPECT_TRUE(hitsOn(away).empty());
        EXPECT_EQ(inUse("@Skill_ElectricField"), 0u);
        ObjectPool::Recycle(&struck);
        ObjectPool::Recycle(&away);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
    // Twenty strikes a second apart come to 1200 frames.
    EXPECT_NEAR(static_cast<double>(ends[0]), 20 * 60, 3.0);
    // A pause of 90 frames moves the end by exactly 90: no strike is lost and none is made up for
    // in a hurry.
    EXPECT_EQ(ends[1], ends[0] + 90);
}

TEST_F(SkillManagerWizardTest, BlizzardStrikesTheMonstersItFrozeOnce0Point78SecondsLaterWhereverTheyWent) {
    MonsterObject& frozen = sturdy(8.0f);
    MonsterObject& behind = sturdy(-8.5f);
    MonsterObject& far = sturdy(9.5f);
    cast(Skill::Blizzard);
    frames(1);
    // One effect for each monster chosen, at 8 and -8.5. The one at 9.5 is out of reach, and the
    // caster's facing does not matter.
    EXPECT_EQ(inUse("@Effect_Blizzard"), 2u);
    frozen.transform().setPosition({40.0f, 0.0f, 0.0f});
    // Stands well within reach but arrives after the choice was made, so it must not be struck.
    MonsterObject& late = sturdy(1.0f);
    // 0.78 s is 46.8 frames. This stops at frame 46, before the strike; the next three frames
    // carry it to 49, past it.
    frames(45);
    EXPECT_TRUE(CombatTestMonster::hitLog.empty());
    frames(3);
    EXPECT_EQ(hitsOn(frozen).size(), 1u);
    EXPECT_EQ(hitsOn(behind).size(), 1u);
    EXPECT_TRUE(hitsOn(far).empty());
    EXPECT_TRUE(hitsOn(late).empty());
    expectHit(hitsOn(frozen)[0], 160.0);
    EXPECT_FALSE(isRunning(Skill::Blizzard));
}

TEST_F(SkillManagerWizardTest, ThunderBoltStrikesEveryMonsterAroundOnceAndEndsWhenItsStrokesAreGone) {
    // The reach goes both ways though the wizard faces right: 4 behind and 4.4 ahead are struck,
    // 4.6 is not.
    MonsterObject& left = sturdy(-4.0f);
    MonsterObject& right = sturdy(4.4f);
    MonsterObject& far = sturdy(4.6f);
    cast(Skill::ThunderBolt);
    frames(1);
    EXPECT_EQ(hitsOn(left).size(), 1u);
    EXPECT_EQ(hitsOn(right).size(), 1u);
    EXPECT_TRUE(hitsOn(far).empty());
    // One stroke per monster struck. The damage falls in the first frame, but the cast stays
    // registered until these objects are gone.
    EXPECT_EQ(inUse("@Skill_ThunderBolt"), 2u);
    EXPECT_TRUE(isRunning(Skill::ThunderBolt));
    frames(30);
    EXPECT_FALSE(isRunning(Skill::ThunderBolt));
}

// A party of the wizard and two simulated members speaking English, all listed on the field, the
// texts loaded and Korean the current language.
class WizardPartyTest : public SkillManagerWizardTest {
protected:
    void SetUp() override {
        SkillManagerWizardTest::SetUp();
        auto& texts = managers->addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        I18NManager::currentLanguage = I18NManager::LanguageType::Korean;
        // If both languages had the same text, the check on the bubble's words could not tell
        // which one was used.
        ASSERT_NE(I18NManager::Get("HEAL_THANKS", I18NManager::LanguageType::English), I18NManager::Get("HEAL_THANKS"));
        for (const char* name : {"Ally", "Friend"}) {
            WizardObject& member = pooledWizard();
            ready(member, std::make_shared<DataManager::CharacterData>(Job::Wizard, name));
            // ready() has just made the member an own character, so both flags are taken back
            // here.
            member.isMine = false;
            member.currentCharacterData->isMine = false;
            member.currentCharacterData->originLanguageType = I18NManager::LanguageType::English;
            party.push_back(&member);
        }
        // The party list holds records, not units, and includes the own wizard, so party-wide
        // skills reach the caster too.
        AIManager::currentPartyCharacterList = {party[0]->currentCharacterData, party[1]->currentCharacterData,
                                                wizard->currentCharacterData};
    }
    // party[0] is "Ally" and party[1] is "Friend"; the units still belong to their pool.
    std::vector<WizardObject*> party;
};

TEST_F(WizardPartyTest, HealGivesEveryMemberItsShareAndOnlyANearlyDownSimulatedMemberMaySayThanks) {
    struct Case {
        std::string name;
        double share;  // of each member's maxHP before the heal
        bool speaks;   // in some of the casts, never in all
    };
    for (const Case& c : {Case{"at 15 %", 0.15, true}, Case{"at 25 %", 0.25, false}, Case{"at 20 %", 0.2, true}}) {
        SCOPED_TRACE(c.name);
        int spoke = 0;
        // Speaking is left to chance, so a single cast proves nothing. Forty are made and the
        // bounds below accept 1 to 19 thanks.
        constexpr int kCasts = 40;
        for (int i = 0; i < kCasts; ++i) {
            for (CharacterObject* m : {static_cast<CharacterObject*>(wizard), static_cast<CharacterObject*>(party[0])}) {
                // The share that counts is the one before the heal: at 15 % the member ends at 45
                // % and may still give thanks. Exactly 20 % counts as nearly down, 25 % does not.
                m->currentHP = m->maxHP * c.share;
                m->lastAttackerData = std::make_shared<UnitManager::AttackerData>(nullptr, 1.0);
                // Removes the bubble of the previous cast, which would otherwise be counted again.
                ChatManager::recycleChat(m->currentCharacterData->characterName);
            }
            party[1]->currentHP = party[1]->maxHP;  // full: never speaks
            cast(Skill::Heal);
            frames(1);
            // Heal's value of 30 is a share of maxHP: from 150 of 1000 the member goes to 450.
            EXPECT_DOUBLE_EQ(party[0]->currentHP, party[0]->maxHP * (c.share + 0.3));
            EXPECT_DOUBLE_EQ(wizard->currentHP, wizard->maxHP * (c.share + 0.3));
            EXPECT_EQ(party[0]->lastAttackerData, nullptr);
            EXPECT_EQ(wizard->lastAttackerData, nullptr);
            EXPECT_EQ(ChatManager::bubbleOf("Mage"), nullptr);    // the caster
            EXPECT_EQ(ChatManager::bubbleOf("Friend"), nullptr);  // was at full HP
            if (const ChatBubbleObject* bubble = ChatManager::bubbleOf("Ally")) {
                ++spoke;
                // The member speaks the language of its own record, English, although the current
                // language is Korean.
                EXPECT_EQ(bubble->chatText->text(), "Ally : " + I18NManager::Get("HEAL_THANKS", I18NManager::LanguageType::English));
            }
            // One effect per member, the one at full HP included.
            EXPECT_EQ(inUse("@Effect_Heal"), 3u);
            framesUntilEnded(Skill::Heal, 200);
            EXPECT_EQ(inUse("@Effect_Heal"), 0u);
        }
        if (c.speaks) {
            EXPECT_GT(spoke, 0);
            EXPECT_LT(spoke, kCasts / 2);
        } else {
            EXPECT_EQ(spoke, 0);
        }
    }
}

TEST_F(WizardPartyTest, HealFromASimulatedCasterNeverMakesItOrTheOwnCharacterSpeak) {
    // The own wizard is a member now, the caster a simulated player.
    WizardObject* caster = party[0];
    int spoke = 0;
    for (int i = 0; i < 40; ++i) {
        // All three are at 10 %, so low HP alone would let each of them speak. What keeps "Ally"
        // silent is being the caster, and "Mage" being the own character.
        for (CharacterObject* m : {static_cast<CharacterObject*>(wizard), static_cast<CharacterObject*>(caster),
                                   static_cast<CharacterObject*>(party[1])}) {
            m->currentHP = m->maxHP * 0.1;
            ChatManager::recycleChat(m->currentCharacterData->characterName);
        }
        cast(Skill::Heal, caster);
        frames(1);
        EXPECT_EQ(ChatManager::bubbleOf("Mage"), nullptr);
        EXPECT_EQ(ChatManager::bubbleOf("Ally"), nullptr);
        spoke += ChatManager::bubbleOf("Friend") != nullptr ? 1 : 0;
        framesUntilEnded(Skill::Heal, 200);
    }
    EXPECT_GT(spoke, 0);
}

TEST_F(WizardPartyTest, BlassOfOrdBuffsTheWholePartyAMinuteWithTheCastersValueOrTheCasterAlone) {
    for (const bool inParty : {true, false}) {
        SCOPED_TRACE(inParty ? "party" : "solo");
        // The list is static; without this the members' buffs from the party round would still be
        // found in the solo round.
        BuffManager::m_totalBuffDataList.clear();
        // Only the party list is emptied. The two members stay on the field, so the check also
        // shows that standing nearby does not earn the buff.
        if (!inParty) AIManager::currentPartyCharacterList.clear();
        cast(Skill::BlassOfOrd);
        frames(1);
        EXPECT_FALSE(isRunning(Skill::BlassOfOrd));
        for (const CharacterObject* m : {static_cast<CharacterObject*>(wizard), static_cast<CharacterObject*>(party[0]),
                                         static_cast<CharacterObject*>(party[1])}) {
            const auto buff = BuffManager::getBuffData(m, BuffManager::BuffType::BlassOfOrd);
            if (m != wizard && !inParty) {
                EXPECT_EQ(buff, nullptr);
                continue;
            }
            ASSERT_NE(buff, nullptr);
            EXPECT_DOUBLE_EQ(buff->buffValue, 25.0);
            // The buff has already run for about a frame, 1/60 s; 0.05 allows for three.
            EXPECT_NEAR(buff->duration, 60.0f, 0.05f);
        }
    }
}

// ChargingFireBolt's orbs: a wizard holding one orb, a monster within its reach.
class ChargingFireBoltTest : public SkillManagerWizardTest {
protected:
    void SetUp() override {
        SkillManagerWizardTest::SetUp();
        holdOrbs(1);
    }
    // Counts bolts in the air only. Tests add the hits on the target to get all the bolts shot so
    // far.
    std::size_t fireBoltsOut() const { return inUse("@Skill_ChargingFireBolt"); }
};

TEST_F(ChargingFireBoltTest, EachOrbGrowsAndShootsAtTheNearestMonsterEveryTwoSecondsPlusItsFadeIn) {
    MonsterObject& target = sturdy(2.0f);
    cast(Skill::ChargingFireBolt);
    frames(1);
    ASSERT_EQ(wizard->totalOrdEnergyList.size(), 2u);  // the cast's success gave one
    EXPECT_EQ(inUse("@BuffSlot"), 1u);
    wizard->m_timerForRecycleOrdEnergy = 1e6f;  // the orbs last the whole cast
    frames(60);
    for (const auto& orb : wizard->totalOrdEnergyList) EXPECT_GT(orb->transform().localScale().x, 1.5f);
    // Frame 141 of the cast. Two seconds and the half-second fade-in make 150 frames, so no bolt
    // is out yet; 20 frames later both orbs have shot once.
    frames(80);
    EXPECT_EQ(fireBoltsOut(), 0u);  // the timers reach 2 s, then the fade-ins take 0.5 s
    frames(20);
    EXPECT_EQ(fireBoltsOut() + hitsOn(target).size(), 2u);
    frames(120);
    EXPECT_GE(hitsOn(target).size(), 2u);
    EXPECT_LE(hitsOn(target).size(), 4u);
    // Well past the cast's 30 seconds, so the orbs must be back at scale 1 and the slot in the
    // buff bar returned.
    frames(1800);
    EXPECT_FALSE(isRunning(Skill::ChargingFireBolt));
    for (const auto& orb : wizard->totalOrdEnergyList) EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.0f);
    EXPECT_EQ(inUse("@BuffSlot"), 0u);
}

TEST_F(ChargingFireBoltTest, OverlappingChargesEachShootEveryOrbAndTheOrbsStayGrownUntilTheLastEnds) {
    struct Case {
        std::string name;
        std::uint64_t secondCastAfter;  // frames after the first; 0: one charge only
    };
    for (const Case& c : {Case{"one charge", 0}, Case{"a second charge 0.2 s later", 12}, Case{"a second charge a frame later", 1}}) {
        SCOPED_TRACE(c.name);
        CombatTestMonster::hitLog.clear();
        holdOrbs(4);  // the most a job-3 wizard holds: the casts add none
        MonsterObject& target = sturdy(2.0f);
        const std::uint64_t charges = c.secondCastAfter > 0 ? 2 : 1;
        cast(Skill::ChargingFireBolt);
        frames(1);
        wizard->m_timerForRecycleOrdEnergy = 1e6f;  // the orbs last the whole cast
        if (charges == 2) {
            // One frame has already run, hence the minus one: the second cast comes exactly
            // secondCastAfter frames after the first, and with 1 it follows without another step.
            frames(c.secondCastAfter - 1);
            // Only a lifted cooldown lets a second charge start while the first is running.
            skill(Skill::ChargingFireBolt)->remainCooltime = 0.0f;
            cast(Skill::ChargingFireBolt);
        }
        frames(600 - c.secondCastAfter);
        ASSERT_EQ(wizard->totalOrdEnergyList.size(), 4u);
        // Four rounds by 10 s: every charge shoots every orb once a round.
        EXPECT_EQ(fireBoltsOut() + hitsOn(target).size(), 16u * charges);
        // Runs until one charge leaves the registry. The bound keeps a cast that does not end from
        // hanging the test.
        for (std::uint64_t n = 0; casts() == charges && n < 1300; ++n) frames(1);
        if (charges == 2) {
            ASSERT_EQ(casts(), 1u);  // the first has ended
            // The first charge's end must not shrink orbs that the second is still using; they
            // return to 1 only after the last.
            for (const auto& orb : wizard->totalOrdEnergyList) EXPECT_GT(orb->transform().localScale().x, 1.9f);
            framesUntilEnded(Skill::ChargingFireBolt, 60);
        }
        EXPECT_EQ(casts(), 0u);
        for (const auto& orb : wizard->totalOrdEnergyList) EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.0f);
        skill(Skill::ChargingFireBolt)->remainCooltime = 0.0f;
        frames(120);  // the last bolts land
        ObjectPool::Recycle(&target);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

TEST_F(ChargingFireBoltTest, ItKeepsChargingWhileTheGameIsPaused) {
    cast(Skill::ChargingFireBolt);
    frames(1);
    GameManager::isPause = true;
    // 1791 frames in all, just short of 30 seconds, and 20 more pass it. The charge ends on time
    // despite the pause, unlike ElectricField, whose strikes wait.
    frames(1790);
    EXPECT_TRUE(isRunning(Skill::ChargingFireBolt));
    frames(20);
    EXPECT_FALSE(isRunning(Skill::ChargingFireBolt));
}

TEST_F(ChargingFireBoltTest, NoFireBoltLeavesAnOrbWhoseCastOrOrbWentAwayDuringItsFadeIn) {
    struct Case {
        std::string name;
        bool bomber;  // EnergyBomber spends the orbs; otherwise the cast is cleared
    };
    for (const Case& c : {Case{"the cast cleared", false}, Case{"the orbs spent by EnergyBomber", true}}) {
        SCOPED_TRACE(c.name);
        CombatTestMonster::hitLog.clear();
        holdOrbs(1);
        MonsterObject& target = sturdy(2.0f);
        cast(Skill::ChargingFireBolt);
        frames(1);
        // Frame 123, just after the 2 s timer at 120 and before the bolt would leave at about 150.
        frames(122);  // the fade-ins have begun
        // Borrowed from the orb, so it is read only here, before the orb is cleared or spent
        // below.
        const FadeUI* fade = wizard->totalOrdEnergyList.front()->shootImageFadeUI.get();
        ASSERT_TRUE(fade->isFading());
        if (c.bomber) {
            GameManager::isPause = true;  // the bomber's bolts wait; its search and spending do not
            cast(Skill::EnergyBomber);
            frames(1);
            ASSERT_TRUE(wizard->totalOrdEnergyList.empty());
        } else {
            // Takes the first cast of the first caster in the registry, which is the charge
            // because nothing else is running.
            SkillManager::clearSkillCoroutine(wizard, SkillManager::totalSkillCoroutines.begin()->second.begin()->first);
        }
        // Reaches past frame 150, when the bolt would have left had the fade-in gone on to its
        // end.
        frames(60);
        EXPECT_EQ(fireBoltsOut(), 0u);
        GameManager::isPause = false;
        // The bomber's bolts were only held by the pause. Its cast is cleared before another frame
        // runs, or they would strike the target and spoil the check for no hits.
        if (c.bomber) SkillManager::clearSkillCoroutine(wizard);
        frames(60);
        EXPECT_TRUE(hitsOn(target).empty());
        // In the bomber case this ends anything still running, so the next case finds an empty
        // registry when it looks up its cast.
        SkillManager::clearSkillCoroutine(wizard);
        ObjectPool::Recycle(&target);
        MonsterManager::totalCurrentFieldMonsterList.clear();
    }
}

}  // namespace
