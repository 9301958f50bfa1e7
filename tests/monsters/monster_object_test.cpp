/*
 * Hits, marks, slows, recycles and restores monsters and checks what each step leaves behind,
 * first on bare monsters and then on pooled ones standing on a three-storey field. Hits go through
 * a small hit() helper into decreaseHP, and the outcome is read back from the HP, the damage
 * record, the state and the number of pooled objects in use. The second fixture builds managers,
 * balance rows, HUD and pools before a test spawns anything, because the monsters draw their
 * stats, bars and texts from them. Game mode, pause and the floating-text hook are static, so each
 * test sets them anew.
 */
#include "data/stat_manager.h"
#include "monsters/monster_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cached_manager.h"
#include "data/balance_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/util/random.h"
#include "monsters/monster_spawner.h"
#include "support/combat_fixture.h"
#include "support/three_storey_field.h"
#include "ui/hud/monster_information_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/damage_text_object.h"
#include "units/hp_gauge_object.h"
#include "units/targeting_mark_object.h"

namespace {

using S = StatManager::StatType;
using CC = UnitManager::CrowdControlType;

class MonsterObjectTest : public test::CombatTest {
protected:
    // Seeding comes after the base set-up, so the miss counts do not depend on rolls made while
    // setting up.
    void SetUp() override {
        CombatTest::SetUp();
        engine::Random::setSeed(33);
    }
    void hit(MonsterObject& m, double physical, double magical, bool isCritical = false, bool isSkill = false) {
        m.decreaseHP(physical, magical, &attacker(), isCritical, isSkill, 1.0f, false, false);
    }
    MonsterObject& attacker() {
        if (attacker_ == nullptr) {
            attacker_ = &monster(-3.0f);
            attacker_->currentStat->setValue(S::ArmorPenetration, 50.0);
        }
        return *attacker_;
    }
    MonsterObject* attacker_ = nullptr;
};

TEST_F(MonsterObjectTest, HitsPassTheArmourFormulasAndDrawTheirTexts) {
    MonsterObject& m = monster(0.0f, 0.0f, 1000.0);
    m.currentStat->setValue(S::PhysicalArmor, 200.0);  // halved by the penetration: 100 / 110 of the damage
    m.currentStat->setValue(S::MagicalArmor, 1000.0);  // 100 / 150
    hit(m, 110.0, 0.0);
    EXPECT_NEAR(m.currentHP, 900.0, 1e-9);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 1u);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), 0u);
    // 150 * 100 / 150 takes 100. The critical flag does not raise the damage here; it selects the
    // critical text pool instead of the plain one.
    hit(m, 0.0, 150.0, true);
    EXPECT_NEAR(m.currentHP, 800.0, 1e-9);
    EXPECT_EQ(inUse("@MagicalCriticalDamage"), 1u);
    hit(m, 110.0, 0.0, true);
    EXPECT_EQ(inUse("@CriticalDamage"), 1u);
    // A skill's hit draws no text of its own.
    hit(m, 110.0, 150.0, false, true);
    // The critical hit before took 100 down to 700, and here both parts pass their own armour: 700
    // - 100 - 100 = 500.
    EXPECT_NEAR(m.currentHP, 500.0, 1e-9);
    // Still the single text of the first hit: the critical hits drew from their own pools and the
    // skill hit drew nothing.
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 1u);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), 0u);
    ASSERT_NE(m.lastAttackerData, nullptr);
    EXPECT_EQ(m.lastAttackerData->attacker.get(), &attacker());
    // Never below 0; a dead monster takes nothing more.
    hit(m, 1e9, 0.0);
    EXPECT_EQ(m.currentHP, 0.0);
    hit(m, 0.0, 0.0);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), 2u);
}

// The rolls are random, so each case checks a band around the expected count: 20 gives about 200
// misses in 1000 hits, while 50 and 90 both give about 500 because of the cap.
TEST_F(MonsterObjectTest, EvasionIsCappedAtHalfAndShowsMiss) {
    struct Case {
        double evade;
        int low;
        int high;
    };
    for (const Case& c : {Case{0.0, 0, 0}, Case{20.0, 150, 250}, Case{50.0, 440, 560}, Case{90.0, 440, 560}}) {
        SCOPED_TRACE(c.evade);
        texts.clear();
        MonsterObject& m = monster(0.0f, 0.0f, 1e9);
        m.currentStat->setValue(S::Evade, c.evade);
        // Sent as skill hits so that no damage numbers are drawn. The MISS text appears all the
        // same, which makes the size of texts the number of misses.
        for (int i = 0; i < 1000; ++i) hit(m, 1.0, 0.0, false, true);
        const int misses = static_cast<int>(texts.size());
        EXPECT_GE(misses, c.low);
        EXPECT_LE(misses, c.high);
        // Each landed hit takes exactly 1 and each miss nothing: with 200 misses the monster has
        // lost 800 HP.
        EXPECT_NEAR(m.maxHP - m.currentHP, 1000.0 - misses, 1e-6);
        for (const auto& t : texts) EXPECT_EQ(t.word, "MISS");
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterObjectTest, CrowdControlIsTheUnitBases) {
    MonsterObject& m = monster(0.0f);
    m.setCrowdControl(CC::Slow, 3.0f, 40.0);
    ASSERT_NE(m.getCCData(CC::Slow), nullptr);
    EXPECT_DOUBLE_EQ(m.getCCData(CC::Slow)->value, 40.0);
    // From here on the monster counts as a boss, and a boss takes no knockback: no entry is kept
    // for it.
    m.isBoss = true;
    m.setCrowdControl(CC::Knockback, 2.0, MovingObject::Direction::Right, false);
    EXPECT_FALSE(m.isExistCC(CC::Knockback));
    seconds(3.1f);
    EXPECT_FALSE(m.isExistCC(CC::Slow));
}

}  // namespace

// ---- the real monster from "@Monster", set up by initMonster and initUnit on a field ----

namespace {

using Monster = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using State = StateManager::State;

// A spawn point that keeps what its monsters record.
class RecordingSpawner : public MonsterSpawner {
    VELOR_CLASS(RecordingSpawner)
public:
    struct Record {
        Monster type;
        double maxHP;
        double currentHP;
        engine::Vector2 position;
        bool isBoss;
        bool isMiniBoss;
        std::int64_t level;
    };
    // Does not call the base version, so what a monster reports ends up in records alone and can
    // be read back in call order.
    void recordPrevMonsterData(Monster monsterType, double maxHP, double currentHP, engine::Vector2 position, bool isBoss, bool isMiniBoss,
                               std::int64_t level) override {
        records.push_back({monsterType, maxHP, currentHP, position, isBoss, isMiniBoss, level});
    }
    std::vector<Record> records;
};

// The three-storey field in the field mode with the monster, orb-mark, bar and damage-text pools,
// the HUD's monster panel, monster rows of 1000 BaseHp without armour, and pooled characters.
class MonsterOnFieldTest : public test::ThreeStoreyFieldTest {
protected:
    void SetUp() override {
        ThreeStoreyFieldTest::SetUp();
        GameManager::timeScale = 1.0f;
        GameManager::isPause = false;
        GameManager::currentGameMode = Mode::Field;
        engine::Random::setSeed(5);
        engine::GameObject& managers = *scene().find("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ObjectPool>();
        managers.addComponent<ResourcesManager>();
        auto& cached = managers.addComponent<CachedManager>();
        managers.addComponent<BalanceManager>();
        auto& canvas = scene().createObject("WorldCanvas");
        canvas.addComponent<engine::ui::Canvas>().renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
        cached.hpGaugeParentRectTransform = &engine::ui::rectOf(scene().createObject("Gauges", &canvas));
        hud = &scene().createObject("HUD").addComponent<UIWindowIngame>();
        hud->monsterInformation = &scene().createObject("Info").addComponent<MonsterInformationObject>();

        // Built anew for each test, since a test may change a row: the stats test sets a
        // PhysicalArmor of 200 on the Mushroom row.
        auto rows = std::make_shared<record::OrderedMap<Monster, std::shared_ptr<BalanceManager::MonsterData>>>();
        for (const Monster kind : {Monster::Mushroom, Monster::KingMushroom}) {
            auto row = std::make_shared<BalanceManager::MonsterData>();
            row->statData = std::make_shared<UnitManager::StatData>();
            row->statData->setValue(S::BaseHp, 1000.0);
            row->statData->setValue(S::PhysicalDamage, 10.0);
            // Acts as the seconds between two attacks, so a larger value means a slower monster.
            row->statData->setValue(S::BaseAttackSpeed, 2.0);
            row->statData->setValue(S::MoveSpeed, 1.0);
            (*rows)[kind] = row;
        }
        BalanceManager::currentBalanceData()->monsterBaseData = rows;

        // The part after the slash is the name the pool is asked by later: Ingame/@Monster is
        // filled here, and spawning and counting use @Monster.
        pool<MonsterObject>("Ingame/@Monster", 2);
        pool<engine::GameObject>("Ingame/@OrbMarkObject", 2);
        pool<HPGaugeObject>("UI/@HPGauge", 1);
        pool<TargetingMarkObject>("Ingame/@TargetingMarkObject", 1);
        pool<engine::GameObject>("Ingame/Effects/@Effect_TargetingMarkBrokenEffect", 1);
        for (const char* text : {"@MonsterPhysicalDamage", "@MonsterMagicalDamage", "@CriticalDamage", "@MagicalCriticalDamage"})
            pool<DamageTextObject>(std::string("Ingame/") + text, 2);
        pool<CharacterObject>(std::string("Test/") + kHeroPool, 2);
        // The hook receives floating words such as MISS, while damage numbers are pooled objects,
        // so the tests can tell a miss from a landed hit.
        UnitObject::floatingTextHook() = [this](const UnitObject::FloatingText& t) { texts.push_back(t); };
    }
    void TearDown() override {
        // The lambda holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        UnitObject::floatingTextHook() = nullptr;
        GameManager::currentGameMode = Mode::None;
        ThreeStoreyFieldTest::TearDown();
    }
    template <class T>
    void pool(const std::string& templateName, int count) {
        ObjectPool::CreatePool<T>(*engine::Templates::base(templateName), count, false);
    }
    std::size_t inUse(const char* poolName) const { return ObjectPool::instance()->usingCount(poolName); }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame instead of
    // cutting off, so a product that falls just short of a whole number does not lose a frame: 0.2
    // s is 12 frames and 3.1 s is 186.
    void seconds(float s) { frames(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }

    // A monster spawned as the spawners do, standing on the ground below (x, y).
    MonsterObject& spawn(Monster kind, float x, float y, bool isMiniBoss = false, bool isBoss = false) {
        auto* m = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {x, y, 0.0f});
        EXPECT_NE(m, nullptr);
        m->initMonster(kind, 1, isMiniBoss, isBoss);
        m->initUnit();
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(m);
        return *m;
    }
    // A pooled character with a record of its own.
    CharacterObject& hero(bool isMine = true) {
        auto* c = ObjectPool::Spawn<CharacterObject>(kHeroPool, {-1.0f, -2.8f, 0.0f});
        // A new record on each call, because damage and orb marks are kept by record: the same
        // pooled object handed out twice still counts as two characters.
        c->currentCharacterData = std::make_shared<DataManager::CharacterData>();
        c->currentCharacterData->isMine = isMine;
        c->isMine = isMine;
        // Starts without any values set, so against a monster without armour the damage given to
        // hit() is the damage dealt.
        c->currentStat = std::make_shared<UnitManager::StatData>();
        return *c;
    }
    static void hit(MonsterObject& m, UnitObject* by, double physical, double magical, bool isSkill = false) {
        m.decreaseHP(physical, magical, by, false, isSkill, 1.0f, false, false);
    }
    // The damage record's attackers in order and their damage.
    static std::vector<std::pair<DataManager::CharacterData*, double>> record(const MonsterObject& m) {
        std::vector<std::pair<DataManager::CharacterData*, double>> out;
        for (const auto& [data, damage] : m.m_attackCharacterList) out.emplace_back(data.get(), damage);
        return out;
    }
    static bool isRed(const MonsterObject& m) { return m.cachedSkeleton->tint.g == 0.0f && m.cachedSkeleton->tint.b == 0.0f; }
    static bool isWhite(const MonsterObject& m) { return m.cachedSkeleton->tint == engine::Color::white(); }

    static constexpr const char* kHeroPool = "@MonsterTestHero";
    UIWindowIngame* hud = nullptr;
    std::vector<UnitObject::FloatingText> texts;

private:
    // Registered during static initialisation, so that SetUp finds the template when it fills the
    // hero pool. The pool name is constexpr and therefore ready at that point.
    static inline const bool registered_ = engine::Templates::add(std::string("Test/") + kHeroPool, [](engine::GameObject& root) {
        root.addComponent<CharacterObject>();
    });
};

TEST_F(MonsterOnFieldTest, AMissChangesNothingAndLandedHitsShareOneBarAndRecordEachAttackerInFirstHitOrder) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    m.setState(State::Idle);
    CharacterObject& first = hero();
    CharacterObject& second = hero(false);
    m.currentStat->setValue(S::Evade, 1000.0);  // evades half the hits at most
    int misses = 0;
    int landed = 0;
    // With the chance capped at one half, 40 rolls without both results are practically
    // impossible. The loop stops once both have occurred, so landed can be any number from 1 on
    // and the sums below are built with it.
    for (int i = 0; i < 40 && (misses == 0 || landed == 0); ++i) {
        const double hp = m.currentHP;
        const std::size_t textsBefore = texts.size();
        const bool hadBar = m.currentHPGaugeObject.get() != nullptr;
        hit(m, &first, 10.0, 0.0);
        // Only a miss adds to texts, so a longer list tells a miss from a landed hit.
        if (texts.size() > textsBefore) {
            ++misses;
            EXPECT_EQ(texts.back().word, "MISS");
            EXPECT_EQ(m.currentHP, hp);
            EXPECT_EQ(m.currentHPGaugeObject.get() != nullptr, hadBar);
            // Before the first landed hit there must be no trace of the attacker: no record, no
            // target, no HUD panel and no bar in use.
            if (landed == 0) {
                EXPECT_EQ(m.m_attackCharacterList.size(), 0u);
                EXPECT_EQ(m.attackTargetCharacter.get(), nullptr);
                EXPECT_EQ(hud->monsterInformation->targetMonster.get(), nullptr);
                EXPECT_EQ(inUse("@HPGauge"), 0u);
            }
        } else {
            ++landed;
        }
    }
    ASSERT_GT(misses, 0);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(hud->monsterInformation->targetMonster.get(), &m);

    m.currentStat->setValue(S::Evade, 0.0);
    HPGaugeObject* bar = m.currentHPGaugeObject.get();
    ASSERT_NE(bar, nullptr);
    // Emptied by hand; otherwise the entry left by the first attacker would hide whether the next
    // hit sets it.
    hud->monsterInformation->targetMonster.reset();
    hit(m, &second, 0.0, 25.0);
    // Only the player's own hits open the HUD's monster panel.
    EXPECT_EQ(hud->monsterInformation->targetMonster.get(), nullptr);
    hit(m, &first, 5.0, 0.0);
    EXPECT_EQ(hud->monsterInformation->targetMonster.get(), &m);
    EXPECT_EQ(m.currentHPGaugeObject.get(), bar);
    EXPECT_EQ(inUse("@HPGauge"), 1u);
    const auto dealt = record(m);
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(dealt[0].first, first.currentCharacterData.get());
    // With 3 landed hits the first attacker has 10 * 3 + 5 = 35, the second 25, and the monster
    // has lost 60.
    EXPECT_DOUBLE_EQ(dealt[0].second, 10.0 * landed + 5.0);
    EXPECT_EQ(dealt[1].first, second.currentCharacterData.get());
    EXPECT_DOUBLE_EQ(dealt[1].second, 25.0);
    EXPECT_DOUBLE_EQ(m.maxHP - m.currentHP, 10.0 * landed + 30.0);
    // The bar closes 5 s after its first hit and gives itself back through resetHPGaugeBar.
    seconds(5.5f);
    EXPECT_EQ(m.currentHPGaugeObject.get(), nullptr);
    EXPECT_EQ(inUse("@HPGauge"), 0u);
}

TEST_F(MonsterOnFieldTest, OverkillIsNotRecordedDeathIsLockedAndTheDeadOnlyShowTexts) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    CharacterObject& killer = hero();
    m.currentHP = 10.0;
    hit(m, &killer, 50.0, 50.0);
    EXPECT_EQ(m.currentHP, 0.0);
    ASSERT_EQ(record(m).size(), 1u);
    // Of the 100 damage only the 10 HP that were left are credited to the killer, so overkill does
    // not swell the record.
    EXPECT_DOUBLE_EQ(record(m)[0].second, 10.0);
    EXPECT_EQ(m.currentState, State::Die);
    EXPECT_EQ(m.m_attackerCharacter.get(), &killer);
    m.setState(State::Idle);  // the lock holds Die
    EXPECT_EQ(m.currentState, State::Die);

    const std::size_t physicalTexts = inUse("@MonsterPhysicalDamage");
    const std::size_t magicalTexts = inUse("@MonsterMagicalDamage");
    hit(m, &hero(), 7.0, 3.0);
    EXPECT_EQ(m.currentHP, 0.0);
    // A new character hitting the dead monster is not added to the record and does not replace the
    // killer.
    EXPECT_EQ(record(m).size(), 1u);
    EXPECT_EQ(m.m_attackerCharacter.get(), &killer);
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), physicalTexts + 1);
    EXPECT_EQ(inUse("@MonsterMagicalDamage"), magicalTexts + 1);
    hit(m, &killer, 7.0, 3.0, true);  // a skill shows its own numbers
    EXPECT_EQ(inUse("@MonsterPhysicalDamage"), physicalTexts + 1);

    // A hit without attacker lowers the HP only.
    MonsterObject& other = spawn(Monster::Mushroom, 3.0f, -2.0f);
    other.setState(State::Idle);
    hit(other, nullptr, 100.0, 0.0);
    EXPECT_DOUBLE_EQ(other.currentHP, 900.0);
    EXPECT_EQ(other.m_attackCharacterList.size(), 0u);
    EXPECT_EQ(other.attackTargetCharacter.get(), nullptr);
    EXPECT_EQ(other.currentState, State::Move);
}

TEST_F(MonsterOnFieldTest, AHitTurnsAnIdleOrMovingMonsterOnItsAttackerAndLeavesAttackAndCastAlone) {
    struct Case {
        State before;
        State after;
        bool targets;
    };
    for (const Case& c : {Case{State::Idle, State::Move, true}, Case{State::Move, State::Move, true}, Case{State::Attack, State::Attack, false},
                          Case{State::CastSkill, State::CastSkill, false}}) {
        SCOPED_TRACE(static_cast<int>(c.before));
        MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
        CharacterObject& attacker = hero();
        m.setState(c.before);
        m.followCharacterTimer = 2.0f;
        hit(m, &attacker, 10.0, 0.0);
        EXPECT_EQ(m.currentState, c.after);
        EXPECT_EQ(m.attackTargetCharacter.get(), c.targets ? &attacker : nullptr);
        // This optional gets its value together with the target, here in the field mode as well;
        // without a target it stays empty.
        EXPECT_EQ(m.m_isAttackedForBossRaid.has_value(), c.targets);
        EXPECT_FLOAT_EQ(m.followCharacterTimer, c.targets ? 0.0f : 2.0f);
        if (c.targets) {
            // Once attacked with a target, a second attacker does not take it.
            CharacterObject& other = hero(false);
            hit(m, &other, 10.0, 0.0);
            EXPECT_EQ(m.attackTargetCharacter.get(), &attacker);
            ObjectPool::Recycle(&other);
        }
        ObjectPool::Recycle(&attacker);
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterOnFieldTest, SizeFollowsTheKindOfMonsterAndTheModeAndTheRaidHalvesNormalMonsters) {
    struct Case {
        Mode mode;
        bool isMiniBoss;
        bool isBoss;
        float scale;
    };
    // A mini-boss has scale 2 even when the boss flag is set too, so the mini-boss flag takes
    // precedence. A boss has 3.5 in the raid and 2.5 in the field and the dungeon, and a normal
    // monster stays at 1.
    for (const Case& c : {Case{Mode::Field, true, false, 2.0f}, Case{Mode::BossRaid, false, true, 3.5f}, Case{Mode::Field, false, true, 2.5f},
                          Case{Mode::Dungeon, false, true, 2.5f}, Case{Mode::BossRaid, true, true, 2.0f}, Case{Mode::Field, false, false, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        GameManager::currentGameMode = c.mode;
        MonsterObject& m = spawn(Monster::KingMushroom, 0.0f, -2.0f, c.isMiniBoss, c.isBoss);
        EXPECT_FLOAT_EQ(m.scale(), c.scale);
        EXPECT_NEAR(m.width(), 0.6f * c.scale, 1e-5f);
        ObjectPool::Recycle(&m);
    }
    GameManager::currentGameMode = Mode::BossRaid;
    MonsterObject& raid = spawn(Monster::Mushroom, 0.0f, -2.0f);
    EXPECT_DOUBLE_EQ(raid.maxHP, 500.0);
    EXPECT_DOUBLE_EQ(raid.currentHP, 500.0);
    // A normal monster in the raid heals by its whole halved maximum, 1000 / 2 = 500.
    EXPECT_DOUBLE_EQ(raid.currentStat->getValue(S::HpHeal), 500.0);
    // Damage is not halved like the HP: 10 becomes 6.
    EXPECT_DOUBLE_EQ(raid.currentStat->getValue(S::PhysicalDamage), 6.0);
    EXPECT_EQ(raid.currentState, State::Idle);
    // 1 + 500 would be 501, so the check below also shows that the heal stops at maxHP.
    raid.currentHP = 1.0;
    seconds(5.1f);  // the unit base's heal every 5 s
    EXPECT_DOUBLE_EQ(raid.currentHP, 500.0);
    // Same kind, other mode: the full values show that the raid changed the monster's own stats
    // and not the shared row.
    GameManager::currentGameMode = Mode::Field;
    MonsterObject& field = spawn(Monster::Mushroom, 3.0f, -2.0f);
    EXPECT_DOUBLE_EQ(field.maxHP, 1000.0);
    EXPECT_DOUBLE_EQ(field.currentStat->getValue(S::PhysicalDamage), 10.0);
}

TEST_F(MonsterOnFieldTest, StatsTakeTheAttackIntervalAndTheSlowAndFearAtMost99Percent) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::CurrentAttackSpeed), 2.0);
    EXPECT_FLOAT_EQ(m.m_timerForAttack, 2.0f);
    EXPECT_GE(m.m_timerForCCSkill, 6.0f);
    EXPECT_LE(m.m_timerForCCSkill, 12.0f);
    EXPECT_GE(m.m_timerForBossRaidSkill, 12.0f);
    EXPECT_LE(m.m_timerForBossRaidSkill, 22.0f);
    m.setCrowdControl(CC::Slow, 3.0f, 40.0);
    // The slow of 40 lengthens the interval, 2.0 * 1.4 = 2.8, and cuts the speed, 1.0 * 0.6 = 0.6.
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::CurrentAttackSpeed), 2.8);
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::MoveSpeed), 0.6);
    // Changed in the shared row after the spawn. The fear below makes the monster work out its
    // stats from the row again, so it picks up the 200.
    BalanceManager::currentBalanceData()->monsterBaseData->at(Monster::Mushroom)->statData->setValue(S::PhysicalArmor, 200.0);
    m.setCrowdControl(CC::Fear, 3.0f, 150.0);
    // 150 is cut to 99 percent, which leaves 200 * 0.01 = 2 and keeps the armour above 0.
    EXPECT_NEAR(m.currentStat->getValue(S::PhysicalArmor), 200.0 * 0.01, 1e-9);
    seconds(3.1f);
    EXPECT_DOUBLE_EQ(m.currentStat->getValue(S::CurrentAttackSpeed), 2.0);
}

TEST_F(MonsterOnFieldTest, TheWanderBandAndTheGroundSpanStayOnTheGroundAndInsideTheFieldsEdges) {
    // One unit from the left end of Low (-8.5 .. -3.5).
    MonsterObject& low = spawn(Monster::Mushroom, -7.5f, -1.5f);
    EXPECT_FLOAT_EQ(low.m_groundMinPosition.x, -8.5f);
    EXPECT_FLOAT_EQ(low.m_groundMaxPosition.x, -3.5f);
    // The band reaches 1.5 to each side of the spawn point and is cut at the ground's end: -7.5 -
    // 1.5 = -9.0 becomes -8.5, while -7.5 + 1.5 = -6.0 stays.
    EXPECT_FLOAT_EQ(low.m_moveMinPosition.x, -8.5f);
    EXPECT_FLOAT_EQ(low.m_moveMaxPosition.x, -6.0f);
    EXPECT_FLOAT_EQ(low.m_moveMinPosition.y, -1.8f);
    EXPECT_FLOAT_EQ(low.m_originYPos, -1.8f);
    // The floor reaches the field's edges at -15 and 15.
    MonsterObject& edge = spawn(Monster::Mushroom, 14.5f, -2.5f);
    // The span ends 0.3 short of the field's edge, which equals half the 0.6 width of a normal
    // monster, whereas the ends of Low are used as they are.
    EXPECT_FLOAT_EQ(edge.m_groundMinPosition.x, -14.7f);
    EXPECT_FLOAT_EQ(edge.m_groundMaxPosition.x, 14.7f);
    EXPECT_FLOAT_EQ(edge.m_moveMinPosition.x, 13.0f);
    // 14.5 + 1.5 = 16.0 would lie outside the field and is cut to 14.7; on the other side 13.0
    // stays.
    EXPECT_FLOAT_EQ(edge.m_moveMaxPosition.x, 14.7f);
    EXPECT_FLOAT_EQ(edge.m_groundMinPosition.y, -2.8f);
}

TEST_F(MonsterOnFieldTest, OrbMarksAreOnePerWizardLastFiveSecondsOfGameTimeAndGoWithDeath) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    const auto a = hero().currentCharacterData;
    const auto b = hero().currentCharacterData;
    m.setOrbMark(a);
    seconds(2.0f);
    m.setOrbMark(b);
    m.setOrbMark(a);  // a's mark starts again
    EXPECT_EQ(inUse("@OrbMarkObject"), 2u);
    EXPECT_TRUE(m.isOrbMarkedMonster(a));
    EXPECT_TRUE(m.isOrbMarkedMonster(b));
    EXPECT_FALSE(m.isOrbMarkedMonster(std::make_shared<DataManager::CharacterData>()));
    ASSERT_NE(m.m_orbMarkData.at(a).effectObject.get(), nullptr);
    EXPECT_EQ(m.m_orbMarkData.at(a).effectObject->parent(), &m.gameObject());
    // The 3 s spent paused do not count. Otherwise 3.0 + 4.9 would be past the 5 s and the next
    // check would fail.
    GameManager::isPause = true;
    seconds(3.0f);
    GameManager::isPause = false;
    seconds(4.9f);
    EXPECT_TRUE(m.isOrbMarkedMonster(a));
    // 4.9 + 0.2 = 5.1 s of running time since both marks were set, so both are over here.
    seconds(0.2f);
    EXPECT_FALSE(m.isOrbMarkedMonster(a));
    EXPECT_FALSE(m.isOrbMarkedMonster(b));
    EXPECT_EQ(inUse("@OrbMarkObject"), 0u);

    m.setOrbMark(a);
    m.clearOrbMark(a);
    EXPECT_EQ(inUse("@OrbMarkObject"), 0u);
    m.setOrbMark(a);
    m.setOrbMark(b);
    hit(m, &hero(), 1e6, 0.0);
    frames(1);
    EXPECT_EQ(m.m_orbMarkData.size(), 0u);
    EXPECT_EQ(inUse("@OrbMarkObject"), 0u);
}

TEST_F(MonsterOnFieldTest, OnlyNormalMonstersFlashRedAndBackToWhite) {
    MonsterObject& normal = spawn(Monster::Mushroom, 0.0f, -2.0f);
    MonsterObject& boss = spawn(Monster::KingMushroom, 4.0f, -2.0f, false, true);
    ASSERT_TRUE(isWhite(normal));
    hit(normal, nullptr, 1.0, 0.0);
    hit(boss, nullptr, 1.0, 0.0);
    EXPECT_TRUE(isRed(normal));
    EXPECT_FLOAT_EQ(normal.cachedSkeleton->tint.r, 1.0f);
    EXPECT_TRUE(isWhite(boss));
    frames(3);  // 0.05 s: switched off
    EXPECT_TRUE(isWhite(normal));
    // The tint has switched after 3 frames, and 3 more bring the red back.
    frames(3);
    EXPECT_TRUE(isRed(normal));
    // 18 frames or 0.3 s in all: the flash has ended on white and its coroutine no longer runs.
    frames(12);
    EXPECT_TRUE(isWhite(normal));
    EXPECT_FALSE(normal.isRoutineRunning(normal.m_decreaseHPEffectUpdateCoroutine));
    EXPECT_TRUE(isWhite(boss));
}

TEST_F(MonsterOnFieldTest, ARecycledMonsterSpawnedAgainCarriesNoMarkFlashTargetOrRecord) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    CharacterObject& attacker = hero();
    m.setState(State::Idle);
    hit(m, &attacker, 10.0, 0.0);
    // Marks, flash, target and record are all set up first, so that each check after the reuse has
    // something that could have been left over.
    m.increaseMark({});
    m.setOrbMark(attacker.currentCharacterData);
    ASSERT_TRUE(isRed(m));
    ASSERT_EQ(m.attackTargetCharacter.get(), &attacker);
    // The character goes back and comes again for another record: it is no longer the target.
    ObjectPool::Recycle(&attacker);
    CharacterObject* again = &hero();
    if (again != &attacker) again = &hero();  // the pool hands out its oldest free copy first
    ASSERT_EQ(again, &attacker);
    // The object is the same and alive again, yet the reference is empty: it holds for one life of
    // a pooled object and not for its address.
    EXPECT_EQ(m.attackTargetCharacter.get(), nullptr);

    // deInit gives the marks back before the monster itself returns to its pool. The list is
    // emptied by hand because spawn() filled it by hand.
    m.deInit();
    ObjectPool::Recycle(&m);
    MonsterManager::totalCurrentFieldMonsterList.clear();
    MonsterObject* next = &spawn(Monster::KingMushroom, 2.0f, -2.0f);
    // The pool holds two monsters, so the second spawn at the latest returns the copy that was
    // just recycled.
    if (next != &m) next = &spawn(Monster::KingMushroom, 2.0f, -2.0f);
    ASSERT_EQ(next, &m);
    MonsterObject& reused = *next;
    EXPECT_TRUE(isWhite(reused));
    EXPECT_EQ(reused.m_currentTargetingMarkObject.get(), nullptr);
    EXPECT_EQ(reused.m_orbMarkData.size(), 0u);
    EXPECT_EQ(reused.m_attackCharacterList.size(), 0u);
    EXPECT_EQ(reused.attackTargetCharacter.get(), nullptr);
    EXPECT_FALSE(reused.m_isAttackedForBossRaid.has_value());
    EXPECT_EQ(reused.currentHP, reused.maxHP);
    EXPECT_EQ(reused.currentMonsterType, Monster::KingMushroom);
    EXPECT_EQ(inUse("@TargetingMarkObject") + inUse("@OrbMarkObject") + inUse("@HPGauge"), 0u);
    EXPECT_EQ(reused.currentHPGaugeObject.get(), nullptr);
}

TEST_F(MonsterOnFieldTest, AStunOrSilenceBreaksOffTheWindUpWarning) {
    pool<engine::GameObject>("Ingame/Effects/@Effect_Roar", 1);
    struct Case {
        CC type;
        bool breaks;
    };
    for (const Case& c : {Case{CC::Slow, false}, Case{CC::Stun, true}, Case{CC::Silence, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
        m.m_ccEffect = ObjectPool::Spawn<engine::GameObject>("@Effect_Roar");
        m.setCrowdControl(c.type, 1.0f, 10.0);
        EXPECT_EQ(m.m_ccEffect.get() == nullptr, c.breaks);
        // Breaking off means both: the monster lets go of the effect and the pool has it back.
        EXPECT_EQ(inUse("@Effect_Roar"), c.breaks ? 0u : 1u);
        // The slow leaves the effect in use; it is given back here so that the next case counts
        // from 0.
        if (engine::GameObject* left = m.m_ccEffect.get()) ObjectPool::Recycle(left);
        ObjectPool::Recycle(&m);
    }
}

TEST_F(MonsterOnFieldTest, SwitchingTheSnowKnightSlowOffStopsTheFirstSlowWhoeverGaveIt) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    EXPECT_FALSE(m.m_isSnowKnightSlowEnabled);
    m.setCrowdControl(CC::Slow, 10.0f, 30.0);  // a skill's slow
    m.refreshSnowKnightSkin();                 // the skin was never on: nothing changes
    EXPECT_TRUE(m.isExistCC(CC::Slow));
    // Set by hand, as no character here wears the skin. The refresh then finds the flag on without
    // a wearer, switches it off and stops the slow, although that slow came from a skill.
    m.m_isSnowKnightSlowEnabled = true;
    m.refreshSnowKnightSkin();  // no one wears the skin any more
    EXPECT_FALSE(m.m_isSnowKnightSlowEnabled);
    EXPECT_FALSE(m.isExistCC(CC::Slow));
}

TEST_F(MonsterOnFieldTest, AClearedFieldRecordsEachMonsterWithItsSpawnerAndStopsItsMarks) {
    auto& spawner = scene().createObject("Spawner").addComponent<RecordingSpawner>();
    MonsterObject& m = spawn(Monster::KingMushroom, 2.0f, -2.0f, true, false);
    m.parentSpawner = &spawner;
    m.currentHP = 123.0;
    m.increaseMark({});
    m.setOrbMark(hero().currentCharacterData);
    const engine::Vector3 at = m.transform().position();
    m.deInit();
    ASSERT_EQ(spawner.records.size(), 1u);
    const RecordingSpawner::Record& r = spawner.records[0];
    EXPECT_EQ(r.type, Monster::KingMushroom);
    EXPECT_DOUBLE_EQ(r.maxHP, m.maxHP);
    EXPECT_DOUBLE_EQ(r.currentHP, 123.0);
    EXPECT_FLOAT_EQ(r.position.x, at.x);
    EXPECT_FLOAT_EQ(r.position.y, at.y);
    EXPECT_TRUE(r.isMiniBoss);
    EXPECT_FALSE(r.isBoss);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(inUse("@TargetingMarkObject") + inUse("@OrbMarkObject"), 0u);
    // Without a spawner nothing is recorded.
    MonsterObject& lone = spawn(Monster::Mushroom, 0.0f, -2.0f);
    lone.deInit();
    EXPECT_EQ(spawner.records.size(), 1u);
}

TEST_F(MonsterOnFieldTest, ARestoredMonsterTakesItsHpAndPosition) {
    MonsterObject& m = spawn(Monster::Mushroom, 0.0f, -2.0f);
    // Both values replace the 1000 HP taken from the row: first the maximum, then the HP left. The
    // position is two-dimensional, and z ends at 0.
    m.resettingHP(800.0, 321.0, {4.0f, -2.8f});
    EXPECT_DOUBLE_EQ(m.maxHP, 800.0);
    EXPECT_DOUBLE_EQ(m.currentHP, 321.0);
    EXPECT_EQ(m.transform().position(), (engine::Vector3{4.0f, -2.8f, 0.0f}));
}

}  // namespace
