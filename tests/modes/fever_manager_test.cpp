/*
 * Drives the fever manager headless, from the gauge that kills fill, through the start of a fever
 * and its running effects, to its end. One small test works on a bare manager. The others share a
 * fixture that builds a hunting field with a hero, audio, camera shake, gauge picture, background,
 * result window and dialog. Tests prepare charges, balance rows and gauge by hand, start a fever,
 * step frames and compare the outcome. The running fever, its on flag and the pause flag are
 * static, so a fever has to be ended before the next can start, and a case sets what it depends on
 * itself.
 */
#include "modes/fever_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "modes/dungeon_manager.h"
#include "skills/skill_manager.h"
#include "support/effect_sounds.h"
#include "support/headless_fixture.h"
#include "support/hunt_field_fixture.h"
#include "support/recording_dialog.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/windows/ui_window_fever.h"

namespace {

using Fever = FeverManager::FeverType;
using Stat = StatManager::StatType;
using Resource = GameResourcesManager::GameResourceType;

// Adds nothing to the headless base; the separate name keeps the test that needs no field, hero or
// balance rows apart from those that do.
class FeverManagerTest : public test::HeadlessTest {};

TEST_F(FeverManagerTest, KillsFillTheGaugeUpToTheIntMaximumButNotDuringAFever) {
    auto& fever = scene().createObject("Managers").addComponent<FeverManager>();
    struct Case {
        bool isOn;
        int start;
        int value;
        int expected;
    };
    // The second row adds 5 to INT_MAX - 1 and expects INT_MAX: the sum has to saturate, since a
    // plain int addition would overflow. The last row adds 1 to 3 during a fever and expects 3.
    for (const Case& c : {Case{false, 0, 1, 1}, Case{false, INT_MAX - 1, 5, INT_MAX}, Case{false, INT_MAX, INT_MAX, INT_MAX},
                          Case{true, 3, 1, 3}}) {
        // The flag is static while the gauge value belongs to the component, so each row writes
        // both and does not lean on the row before.
        FeverManager::isFeverOn = c.isOn;
        fever.currentFeverValue = c.start;
        fever.increaseFever(c.value);
        EXPECT_EQ(fever.currentFeverValue, c.expected) << c.isOn << ": " << c.start << " + " << c.value;
    }
}

// Field1_1 with the warrior "Velor", the fever manager with a gauge picture and a background, the
// item result window, a recording dialog, and the sounds of the fevers.
class FeverFieldTest : public test::HuntFieldTest {
protected:
    // The base set-up has to come first, because the Managers object, the hero and the character
    // data used below are in place only after it.
    void SetUp() override {
        HuntFieldTest::SetUp();
        engine::AudioClips::clear();
        // These two names are the ones the sound checks compare against. The override is global to
        // the resources and is taken back in TearDown.
        engine::Resources::setOverride(std::string(AudioManager::kClipListResource), "fx_start_fever\t1\nfx_fever_fat_land\t1\n");
        engine::GameObject& managers = *scene().find("Managers");
        ObjectPool::CreatePool<engine::AudioSource>(*engine::Templates::base("@AudioObject"), 4, false);
        audio = &managers.addComponent<AudioManager>();
        shake = &scene().createObject("CameraShake").addComponent<CameraShake>();
        fever = FeverManager::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use fever
        // without a null check.
        ASSERT_NE(fever, nullptr);
        gauge = &scene().createObject("FeverGauge").addComponent<engine::ui::Image>();
        fever->feverGaugeImage = gauge;
        engine::GameObject& background = scene().createObject("FeverBackground");
        auto& group = background.addComponent<engine::ui::CanvasGroup>();
        // The background starts dark, so a high alpha seen later must come from a fever that lit
        // it.
        group.alpha = 0.0f;
        backgroundFade = &background.addComponent<FadeUI>();
        backgroundFade->targetCanvasGroup = &group;
        fever->feverBackgroundFadeUI = backgroundFade;
        results = &scene().createObject("ItemResult").addComponent<UIWindowItemResult>();
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        hero->currentHP = hero->maxHP = 1e6;
        // A record of every kind, as the save loader makes them.
        if (me->feverData == nullptr) me->feverData = std::make_shared<std::remove_reference_t<decltype(*me->feverData)>>();
        // Kinds run from 0 up to Length, which is the end mark and gets no record. Without a
        // record getFeverData gives null, and the charge helpers below would dereference it.
        for (int kind = 0; kind < static_cast<int>(Fever::Length); ++kind) {
            auto record = std::make_shared<DataManager::FeverData>();
            record->feverType = static_cast<Fever>(kind);
            (*me->feverData)[record->feverType] = record;
        }
    }
    void TearDown() override {
        // The Fatman test ends while still paused, and the flag is static, so it is cleared here
        // before the next test steps any frames.
        GameManager::isPause = false;
        engine::Resources::clearOverrides();
        HuntFieldTest::TearDown();
    }
    // Writes the record's count directly, so it can set NormalFever too, which increaseFeverCount
    // ignores. It does not touch the equipped kind, and the kind must have a record.
    void charges(Fever kind, int count) { FeverManager::getFeverData(kind)->count = count; }
    int chargesOf(Fever kind) { return FeverManager::getFeverData(kind)->count; }
    // A reference into the balance data itself: assigning to its fields changes what the fever
    // manager reads from then on, so tests change a row before they start the fever.
    static BalanceManager::FeverData& row(Fever kind) { return *BalanceManager::getFeverData(kind); }
    // Starts a fever of the kind with a charge of it and the gauge full.
    void startWithCharge(Fever kind) {
        // The charge must be there before equipFever, which would otherwise fall back to
        // NormalFever. The count becomes exactly 1, so the start spends the last charge and the
        // end equips NormalFever again.
        if (kind != Fever::NormalFever) charges(kind, 1);
        FeverManager::equipFever(kind);
        // The gauge is set to exactly what this kind needs. checkFever starts nothing while
        // another fever runs, so callers end that one first.
        fever->currentFeverValue = FeverManager::getFeverRequireValue(kind);
        fever->checkFever();
    }
    double stat(Stat s) const { return hero->currentStat->getValue(s); }
    // Reads the height because the x scale can carry a sign; the Fatman test takes its absolute
    // value for that reason.
    float size() const { return hero->transform().localScale().y; }

    AudioManager* audio = nullptr;
    CameraShake* shake = nullptr;
    FeverManager* fever = nullptr;
    engine::ui::Image* gauge = nullptr;
    FadeUI* backgroundFade = nullptr;
    UIWindowItemResult* results = nullptr;
    test::RecordingDialog* dialog = nullptr;
};

// Each row fills the gauge, presses the check button and looks at which fever runs, what is left
// on the gauge, and whether the charge and the equipped kind changed.
TEST_F(FeverFieldTest, AFullGaugeStartsOneFeverOfTheUsableEquippedKind) {
    struct Case {
        const char* what;
        Fever equipped;
        int charges;
        int gauge;
        Fever running;
        int gaugeAfter;
    };
    // NormalFever needs 100 kills, TreasureExploerer 200.
    for (const Case& c : {Case{"twice the need", Fever::NormalFever, 0, 200, Fever::NormalFever, 0},
                          Case{"one short", Fever::NormalFever, 0, 99, Fever::None, 99},
                          Case{"a special kind without a charge", Fever::TreasureExploerer, 0, 100, Fever::NormalFever, 0},
                          Case{"a charge but short of its need", Fever::TreasureExploerer, 1, 199, Fever::None, 199},
                          Case{"a special kind with a charge", Fever::TreasureExploerer, 1, 200, Fever::TreasureExploerer, 0}}) {
        SCOPED_TRACE(c.what);
        // Clears the fever left by the row before. It comes before the charges and the equipped
        // kind are set, because an end can itself equip NormalFever.
        fever->feverEndEvent();
        charges(Fever::TreasureExploerer, c.charges);
        // Equipped by the save, not through equipFever: the kind in use falls back when asked.
        me->currentFeverType = c.equipped;
        fever->currentFeverValue = 0;
        fever->increaseFever(c.gauge);
        // In the third row TreasureExploerer is equipped with 0 charges and the gauge holds 100.
        // The kind falls back to NormalFever, whose need of 100 is met, so a fever starts although
        // TreasureExploerer would need 200.
        fever->OnClickCheckFever();
        EXPECT_EQ(FeverManager::currentPlayingFeverType, c.running);
        EXPECT_EQ(FeverManager::isFeverOn, c.running != Fever::None);
        // A start empties the gauge whole: 200 against a need of 100 leaves 0, and the surplus is
        // not carried over. Without a start the 99 or 199 stays.
        EXPECT_EQ(fever->currentFeverValue, c.gaugeAfter);
        if (c.equipped != Fever::NormalFever && c.charges == 0) {
            EXPECT_EQ(me->currentFeverType, Fever::NormalFever);
        }
        if (c.running == Fever::TreasureExploerer) {
            EXPECT_EQ(chargesOf(Fever::TreasureExploerer), 0);
        }
        // While it runs, kills count nothing and a full gauge starts no second fever.
        if (c.running == Fever::None) continue;
        fever->increaseFever(500);
        EXPECT_EQ(fever->currentFeverValue, 0);
        // Written straight into the field, as increaseFever adds nothing during a fever. The 500
        // would be enough for any kind here, so its staying at 500 shows that no second start took
        // it.
        fever->currentFeverValue = 500;
        fever->checkFever();
        EXPECT_EQ(fever->currentFeverValue, 500);
    }
    // The last fever used TreasureExploerer's only charge: its end equips NormalFever again.
    EXPECT_EQ(me->currentFeverType, Fever::TreasureExploerer);
    fever->feverEndEvent();
    EXPECT_EQ(me->currentFeverType, Fever::NormalFever);
    EXPECT_EQ(FeverManager::currentPlayingFeverType, Fever::None);
    // Equipping a special kind without a charge gives NormalFever at once; with one, the kind.
    charges(Fever::Taunt, 0);
    FeverManager::equipFever(Fever::Taunt);
    EXPECT_EQ(me->currentFeverType, Fever::NormalFever);
    charges(Fever::Taunt, 2);
    FeverManager::equipFever(Fever::Taunt);
    EXPECT_EQ(FeverManager::currentFeverType(), Fever::Taunt);
}

// The automatic start needs three things together: the switch, a character that is playing by
// itself, and an auto level above 18. Each of the last three rows takes away one of them.
TEST_F(FeverFieldTest, AnAutoPlayingCharacterPastAutoLevel18StartsItsFeverByItself) {
    struct Case {
        bool isSwitchOn;
        bool isAutoPlaying;
        int autoLevel;
        bool starts;
    };
    for (const Case& c : {Case{true, true, 19, true}, Case{true, true, 18, false}, Case{false, true, 19, false},
                          Case{true, false, 19, false}}) {
        SCOPED_TRACE(std::to_string(c.isSwitchOn) + std::to_string(c.isAutoPlaying) + " level " + std::to_string(c.autoLevel));
        fever->feverEndEvent();
        me->isAutoUseFever = c.isSwitchOn;
        me->setCurrentAutoLevel(c.autoLevel);
        if (c.isAutoPlaying)
            CharacterManager::startAutoHunt(hero);
        else
            CharacterManager::stopAutoHunt(hero);
        // Checks that starting or stopping the auto hunt took effect, since otherwise a row could
        // pass for the wrong reason.
        ASSERT_EQ(CharacterManager::isPlayingAuto(*me), c.isAutoPlaying);
        // One kill takes the gauge from 99 to the need of 100. There is no click or checkFever
        // call, so a start can come only from increaseFever; if it does not, the full 100 stays
        // for the player.
        fever->currentFeverValue = 99;
        fever->increaseFever(1);
        EXPECT_EQ(FeverManager::isFeverOn, c.starts);
        EXPECT_EQ(fever->currentFeverValue, c.starts ? 0 : 100);
    }
    CharacterManager::stopAutoHunt(hero);
}

// For each kind the stat is read before, during and after the fever. The bonus is the fever's
// value added as it stands, and the end takes it away again.
TEST_F(FeverFieldTest, TheStatFeversRaiseTheStatsOfTheOwnCharactersOnly) {
    CharacterObject& friendUnit = other("Friend", true);
    struct Case {
        Fever kind;
        Stat stat;
    };
    for (const Case& c : {Case{Fever::NormalFever, Stat::ExtraPhysicalDamage}, Case{Fever::NormalFever, Stat::ExtraMagicalDamage},
                          Case{Fever::TreasureExploerer, Stat::GoldGain}, Case{Fever::Exploerer, Stat::ExtraEXP},
                          Case{Fever::SuperSonic, Stat::ExtraAttackSpeed}}) {
        SCOPED_TRACE(std::string(record::enumName(c.kind)));
        // The reading below must be taken with no fever running, or an earlier bonus would be part
        // of the baseline.
        fever->feverEndEvent();
        const double before = stat(c.stat);
        // The friend's stat is read the same way before and during the fever, so any difference
        // would be the fever reaching a character that is not the player's own.
        const double friendBefore = CharacterManager::getCharacterStat(*friendUnit.currentCharacterData).getValue(c.stat);
        startWithCharge(c.kind);
        ASSERT_TRUE(FeverManager::isPlayingFever(c.kind));
        EXPECT_NEAR(stat(c.stat) - before, FeverManager::getFeverValue(c.kind), 1e-9);
        EXPECT_DOUBLE_EQ(CharacterManager::getCharacterStat(*friendUnit.currentCharacterData).getValue(c.stat), friendBefore);
        fever->feverEndEvent();
        EXPECT_NEAR(stat(c.stat), before, 1e-9);
    }
}

// Sweep shortens the wait for monsters and FireBlindly the remaining cooldowns, both by a
// percentage that is held between 0 and 100.
TEST_F(FeverFieldTest, SweepAndFireBlindlyCutRespawnsAndCoolDownsNeverBelowNothing) {
    // Two skills of the warrior: one cooling down, one ready.
    using Skill = SkillManager::SkillType;
    me->skillDataList = std::make_shared<record::OrderedMap<Skill, std::shared_ptr<DataManager::SkillData>>>();
    for (Skill type : {Skill::Slice, Skill::Hack}) {
        auto data = std::make_shared<DataManager::SkillData>();
        data->currentSkillType = type;
        data->level = 1;
        data->isUnlocked = true;
        (*me->skillDataList)[type] = data;
    }
    // These pointers share the records in the list, so a cut made by the fever shows up here.
    const auto skill = me->skillDataList->at(Skill::Slice);
    const auto otherSkill = me->skillDataList->at(Skill::Hack);
    struct Case {
        double value;
        float freeHunt;
        float coolDownLeft;
    };
    // From a base of 10 seconds, 30 percent off leaves 7. A value of 150 counts as 100 and leaves
    // 0 rather than -5, and -50 counts as 0 and leaves 10 rather than 15.
    for (const Case& c : {Case{30.0, 7.0f, 7.0f}, Case{100.0, 0.0f, 0.0f}, Case{150.0, 0.0f, 0.0f}, Case{-50.0, 10.0f, 10.0f}}) {
        SCOPED_TRACE(c.value);
        row(Fever::Sweep).feverValue = c.value;
        row(Fever::FireBlindly).feverValue = c.value;
        fever->feverEndEvent();
        startWithCharge(Fever::Sweep);
        EXPECT_FLOAT_EQ(DungeonManager::monsterResapwnTime(), c.freeHunt);
        EXPECT_GE(MonsterManager::monsterResapwnTime(), 0.0f);
        fever->feverEndEvent();
        // Set before the start, because the cut is applied once, as the fever begins. No frame
        // runs between the start and the check, so the ordinary countdown does not blur the
        // result.
        skill->remainCooltime = 10.0f;
        otherSkill->remainCooltime = 0.0f;
        startWithCharge(Fever::FireBlindly);
        EXPECT_FLOAT_EQ(skill->remainCooltime, c.coolDownLeft);
        EXPECT_FLOAT_EQ(otherSkill->remainCooltime, 0.0f);
        EXPECT_GE(SkillManager::getSkillCooltime(*me, skill->currentSkillType), 0.0f);
    }
}

// The healing is a share of the missing health, not of the maximum, so each pulse is smaller than
// the last while nothing hurts the hero.
TEST_F(FeverFieldTest, PersistentLifeHealsWhatIsLostEveryHalfSecondOfUnpausedTime) {
    row(Fever::PersistentLife).feverValue = 30.0;
    startWithCharge(Fever::PersistentLife);
    hero->maxHP = 1000.0;
    hero->currentHP = 200.0;
    // (1000 - 200) x 30 x 0.5 / 100 = 120 after the first half second, not before.
    frames(29);
    EXPECT_DOUBLE_EQ(hero->currentHP, 200.0);
    // At 60 frames a second the half second is 30 frames: 29 fall just short of it and 31 are just
    // past it.
    frames(2);
    EXPECT_NEAR(hero->currentHP, 320.0, 1e-6);
    // Paused, the timer stands still and nothing is healed.
    GameManager::isPause = true;
    // A full second, in which an unpaused fever would have healed twice.
    frames(60);
    EXPECT_NEAR(hero->currentHP, 320.0, 1e-6);
    GameManager::isPause = false;
    // The remainder past the first half second counts toward the next: (1000 - 320) x 0.15 = 102.
    frames(30);
    EXPECT_NEAR(hero->currentHP, 422.0, 1e-6);
    // A dead character is not healed.
    hero->currentHP = 0.0;
    // 31 frames are longer than one interval, so a pulse falls due in this stretch and must pass
    // over the dead hero.
    frames(31);
    EXPECT_DOUBLE_EQ(hero->currentHP, 0.0);
}

// The end has two stages: the duration runs out, then the character shrinks, and only the frame
// that brings it back to size 1 ends the fever.
TEST_F(FeverFieldTest, FatmanGrowsTheCharacterAndEndsOnlyOnceItIsBackToItsSize) {
    row(Fever::Fatman).duration = 1.0f;
    startWithCharge(Fever::Fatman);
    // 40 frames are enough to reach the full size of 4 and still lie within the one second of the
    // duration.
    frames(40);
    EXPECT_NEAR(size(), 4.0f, 0.01f);
    EXPECT_NEAR(std::fabs(hero->transform().localScale().x), 4.0f, 0.01f);
    // Paused before the duration: the timer stands still.
    GameManager::isPause = true;
    frames(120);
    EXPECT_TRUE(FeverManager::isPlayingFever(Fever::Fatman));
    GameManager::isPause = false;
    // 40 + 21 = 61 unpaused frames, just past the 60 of the duration; the 120 paused frames
    // between them do not count.
    frames(21);
    // The duration is over: it shrinks back even while paused, and the fever ends only at 1.
    GameManager::isPause = true;
    bool ended = false;
    float last = size();
    // The limit of 120 frames makes a fever that does not end fail the test instead of hanging it.
    for (int i = 0; i < 120 && !ended; ++i) {
        frames(1);
        ended = !FeverManager::isFeverOn;
        // The frame that ends the fever lands on exactly 1, so the strict bounds hold only for
        // frames before it: each is smaller than the last and still above 1.
        if (!ended) {
            EXPECT_LT(size(), last);
            EXPECT_GT(size(), 1.0f);
            last = size();
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(size(), 1.0f);
    EXPECT_EQ(me->currentFeverType, Fever::NormalFever);
}

// An end that comes from outside skips the gradual shrinking. It must restore the unit that was
// grown, but leave it alone once that unit has been recycled for someone else.
TEST_F(FeverFieldTest, AFatmanFeverCutShortPutsBackOnlyTheSpawnItGrew) {
    startWithCharge(Fever::Fatman);
    frames(40);
    ASSERT_NEAR(size(), 4.0f, 0.01f);
    // The end by another road (leaving for character select) shrinks the same spawn at once.
    fever->feverEndEvent();
    EXPECT_FLOAT_EQ(size(), 1.0f);

    startWithCharge(Fever::Fatman);
    frames(40);
    // The grown unit goes back to its pool and comes out again as another character's.
    characters->recycleCharacter(hero);
    CharacterObject& stranger = other("Stranger", false);
    // The size 2 is neither the normal 1 nor the grown 4, so a reset by the fever's end would be
    // noticed.
    stranger.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    fever->feverEndEvent();
    EXPECT_FLOAT_EQ(stranger.transform().localScale().y, 2.0f);
    EXPECT_EQ(fever->fatManCharacter(), nullptr);
}

// Taunt redirects a standing monster to the hero and restarts its follow timer; bosses and
// monsters already on the move are passed over.
TEST_F(FeverFieldTest, TauntTurnsTheNonBossMonstersThatStandOnTheCharacter) {
    frames(1);
    MonsterObject* normal = monsterOf(0);
    MonsterObject* boss = monsterOf(1);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(boss, nullptr);
    boss->isBoss = true;
    // Both monsters get the same idle state, no target and a timer of 5, so what differs
    // afterwards comes from the boss mark.
    for (MonsterObject* m : {normal, boss}) {
        m->setState(StateManager::State::Idle);
        m->attackTargetCharacter.reset();
        m->followCharacterTimer = 5.0f;
    }
    startWithCharge(Fever::Taunt);
    frames(1);
    EXPECT_EQ(normal->currentState, StateManager::State::Move);
    EXPECT_EQ(normal->attackTargetCharacter.get(), hero);
    // A single frame changes the timer by a small fraction of a second, so falling from 5 to below
    // 1 means it was set anew.
    EXPECT_LT(normal->followCharacterTimer, 1.0f);
    EXPECT_EQ(boss->attackTargetCharacter.get(), nullptr);
    EXPECT_FLOAT_EQ(boss->followCharacterTimer, 5.0f);
    // A monster already moving is left to its own way.
    normal->attackTargetCharacter.reset();
    normal->followCharacterTimer = 5.0f;
    frames(1);
    EXPECT_EQ(normal->currentState, StateManager::State::Move);
    EXPECT_EQ(normal->attackTargetCharacter.get(), nullptr);
    // The timer may run on by a frame, hence at least 5; a second taunt would have put it back
    // near 0.
    EXPECT_GE(normal->followCharacterTimer, 5.0f);
}

// The landing is called by hand, first during another fever and then during Fatman, with one
// monster on each side of the reach of 8.
TEST_F(FeverFieldTest, TheLandingBlowHitsWithinEightOnlyDuringFatman) {
    frames(1);
    int seen = AudioManager::effectIndex;
    MonsterObject* near = monsterOf(0);
    MonsterObject* far = monsterOf(1);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Hits land as they are dealt: no armour, evasion or bonus; the two stand just inside and just
    // outside the reach, whatever they did in the frame before.
    const auto place = [&] {
        // Both monsters share the hero's height, so the x offsets of 7.99 and 8.01 are their whole
        // distance in the plane. Health of 1e9 keeps them alive, and the loss can be read as the
        // damage.
        const engine::Vector3 at = hero->transform().position();
        near->transform().setPosition({at.x + 7.99f, at.y, 0.0f});
        far->transform().setPosition({at.x - 8.01f, at.y, 0.0f});
        for (MonsterObject* m : {near, far}) {
            m->currentHP = m->maxHP = 1e9;
            for (Stat s : {Stat::PhysicalArmor, Stat::MagicalArmor, Stat::AbsoluteArmor, Stat::Evade}) m->currentStat->setValue(s, 0.0);
        }
    };
    // The start recomputes the character's stats: they are set after it.
    const auto setHeroStats = [this](double criticalChance) {
        for (Stat s : {Stat::ArmorPenetration, Stat::ExtraDamageForNormalMonster, Stat::ExtraDamageForBoss}) hero->currentStat->setValue(s, 0.0);
        hero->currentStat->setValue(Stat::PhysicalDamage, 1000.0);
        hero->currentStat->setValue(Stat::MagicalDamage, 500.0);
        hero->currentStat->setValue(Stat::CriticalDamage, 200.0);
        hero->currentStat->setValue(Stat::CriticalChance, criticalChance);
    };

    // Outside the Fatman fever a landing does nothing.
    startWithCharge(Fever::NormalFever);
    setHeroStats(100.0);
    place();
    fever->fatManEvent();
    EXPECT_DOUBLE_EQ(near->currentHP, 1e9);
    fever->feverEndEvent();

    // The damage is the sum of both damage stats times this percentage.
    row(Fever::Fatman).feverValue = 50.0;
    struct Case {
        double criticalChance;
        double low;
        double high;
    };
    // (1000 + 500) x 50 / 100 = 750 within x0.9..x1.1; a certain critical doubles it.
    for (const Case& c : {Case{0.0, 675.0, 825.0}, Case{100.0, 1350.0, 1650.0}}) {
        SCOPED_TRACE(c.criticalChance);
        // A sound plays once a frame.
        frames(1);
        startWithCharge(Fever::Fatman);
        setHeroStats(c.criticalChance);
        place();
        // Marked after the start, whose own sound would otherwise be counted along with the
        // landing's.
        seen = AudioManager::effectIndex;
        const double before = near->currentHP;
        fever->fatManEvent();
        EXPECT_GE(before - near->currentHP, c.low);
        EXPECT_LE(before - near->currentHP, c.high);
        EXPECT_DOUBLE_EQ(far->currentHP, 1e9);
        EXPECT_EQ(test::effectSoundsSince(*audio, seen), std::vector<std::string>{"fx_fever_fat_land"});
        EXPECT_FLOAT_EQ(shake->currentShakeAmount(), 1.2f);
        // Ends this row's fever, since the next row could not start one while it runs.
        fever->feverEndEvent();
    }
}

// Follows one fever's sound, background and gauge from start to end, then starts another with the
// effect option off.
TEST_F(FeverFieldTest, AStartSoundsAndLightsTheBackgroundWhichTheEndPutsOut) {
    int seen = AudioManager::effectIndex;
    DataManager::currentGameData->isFeverEffectOn = true;
    startWithCharge(Fever::NormalFever);
    EXPECT_EQ(test::effectSoundsSince(*audio, seen), std::vector<std::string>{"fx_start_fever"});
    EXPECT_TRUE(backgroundFade->isFading());
    EXPECT_GT(backgroundFade->currentAlpha(), 0.5f);
    // The fade starts again at each end while the fever runs.
    frames(70);
    EXPECT_TRUE(backgroundFade->isFading());
    // The timer shows the time left on the gauge.
    EXPECT_LT(gauge->fillAmount(), 1.0f);
    // 70 frames are about 1.17 seconds, so a fill above 0.9 holds only while NormalFever lasts
    // longer than about 11.7 seconds.
    EXPECT_GT(gauge->fillAmount(), 0.9f);
    fever->feverEndEvent();
    EXPECT_FALSE(backgroundFade->isFading());
    EXPECT_FLOAT_EQ(backgroundFade->currentAlpha(), 0.0f);
    // A second end changes nothing more.
    fever->feverEndEvent();
    EXPECT_FALSE(FeverManager::isFeverOn);
    // Without the option no background.
    DataManager::currentGameData->isFeverEffectOn = false;
    startWithCharge(Fever::NormalFever);
    EXPECT_FALSE(backgroundFade->isFading());
}

TEST_F(FeverFieldTest, TheGaugeFillsByTheEquippedKindsNeedAndIsFullForANeedBelowOne) {
    struct Case {
        int need;
        int value;
        float fill;
    };
    // 25 of 100 fills a quarter and 250 of 100 is held at 1. A need of 0 or -5 gives a full gauge,
    // so neither a division by zero nor a negative fill reaches the picture.
    for (const Case& c : {Case{100, 25, 0.25f}, Case{100, 250, 1.0f}, Case{0, 0, 1.0f}, Case{-5, 3, 1.0f}}) {
        row(Fever::NormalFever).requireFeverValue = c.need;
        fever->currentFeverValue = c.value;
        fever->displayFeverGauge();
        EXPECT_FLOAT_EQ(gauge->fillAmount(), c.fill) << c.need << " " << c.value;
    }
}

// A draw costs 3000 gold and gives 5 to 10 charges of a special kind. A refused purchase must
// leave gold, charges and the result list as they were.
TEST_F(FeverFieldTest, TheLotterySellsOneToTenDrawsOfTheSpecialKinds) {
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    struct Case {
        int count;
        double gold;
        bool bought;
    };
    // The rows with 0, -3 and 11 draws have gold enough, 11 x 3000 = 33000 being less than 40000,
    // so they are refused for the count. The row with 2999 is one gold short of a single draw.
    for (const Case& c : {Case{10, 30000.0, true}, Case{1, 2999.0, false}, Case{0, 30000.0, false}, Case{-3, 30000.0, false},
                          Case{11, 40000.0, false}}) {
        SCOPED_TRACE(c.count);
        // With the charges at 0 beforehand, the total below is exactly what the draws gave.
        for (int kind = 0; kind < static_cast<int>(Fever::Length); ++kind) charges(static_cast<Fever>(kind), 0);
        me->gold = c.gold;
        results->resultDataList.clear();
        EXPECT_EQ(FeverManager::lotteryFever(c.count), c.bought);
        int total = 0;
        for (int kind = 0; kind < static_cast<int>(Fever::Length); ++kind) total += chargesOf(static_cast<Fever>(kind));
        if (!c.bought) {
            EXPECT_DOUBLE_EQ(me->gold, c.gold);
            EXPECT_EQ(total, 0);
            EXPECT_TRUE(results->resultDataList.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(me->gold, 0.0);
        // Ten draws of 5 to 10 charges give 50 to 100 in total.
        EXPECT_GE(total, 50);
        EXPECT_LE(total, 100);
        EXPECT_EQ(chargesOf(Fever::NormalFever), 0);
        // The ten belongs to the one row that buys; a further buying row with another count would
        // need its own number here.
        ASSERT_EQ(results->resultDataList.size(), 10u);
        for (const auto& r : results->resultDataList) {
            EXPECT_GE(r.count, 5);
            EXPECT_LE(r.count, 10);
            EXPECT_EQ(r.grade, EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::Unique);
            EXPECT_NE(r.nameString.find(" x" + std::to_string(r.count)), std::string::npos) << r.nameString;
        }
    }
    // A shortage opens the payment's dialog.
    EXPECT_FALSE(dialog->keys.empty());
}

TEST_F(FeverFieldTest, ChargesNeverGoBelowNothingAndNormalFeverHasNone) {
    charges(Fever::Sweep, 2);
    // Taking 5 from 2 stops at 0. A negative count would swallow part of the 3 added next.
    FeverManager::decreaseFeverCount(Fever::Sweep, 5);
    EXPECT_EQ(chargesOf(Fever::Sweep), 0);
    FeverManager::increaseFeverCount(Fever::Sweep, 3);
    EXPECT_EQ(chargesOf(Fever::Sweep), 3);
    FeverManager::increaseFeverCount(Fever::NormalFever, 3);
    EXPECT_EQ(chargesOf(Fever::NormalFever), 0);
    EXPECT_TRUE(FeverManager::isCanUseFever(Fever::NormalFever));
    // With its record gone a kind is merely unusable: the lookup gives null and isCanUseFever has
    // to answer false without reading through it.
    me->feverData->erase(Fever::Taunt);
    EXPECT_EQ(FeverManager::getFeverData(Fever::Taunt), nullptr);
    EXPECT_FALSE(FeverManager::isCanUseFever(Fever::Taunt));
}

TEST_F(FeverFieldTest, NamesAndDescriptionsComeFromTheNumberedTexts) {
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    row(Fever::SuperSonic).duration = 15.0f;
    // The value is shown rounded and with a thousands separator, 1234.4 as 1,234, and the duration
    // without decimals. The duration fills the first place in the text and the value the second.
    row(Fever::SuperSonic).feverValue = 1234.4;
    EXPECT_EQ(FeverManager::getFeverName(Fever::SuperSonic), I18NManager::Get("FEVER_NAME_8"));
    EXPECT_EQ(FeverManager::getFeverDescription(Fever::SuperSonic),
              Util::Format(I18NManager::Get("FEVER_DESCRIPTION_8"), "<color=#EDC942>15</color>", "<color=#EDC942>1,234</color>"));
}

TEST_F(FeverFieldTest, LeavingForCharacterSelectEndsTheFeverAndEmptiesTheGauge) {
    startWithCharge(Fever::NormalFever);
    // The start has just emptied the gauge, so 40 is put in by hand; the 0 at the end is then the
    // work of clearGame.
    fever->currentFeverValue = 40;
    GameManager::clearGame();
    EXPECT_FALSE(FeverManager::isFeverOn);
    EXPECT_EQ(FeverManager::currentPlayingFeverType, Fever::None);
    EXPECT_EQ(fever->currentFeverValue, 0);
}

}  // namespace

namespace {

// The fever window's equip button and its lottery question: the count and the price asked, OK buys.
TEST_F(FeverFieldTest, TheFeverWindowEquipsUsableKindsAndAsksBeforeItBuysDraws) {
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    auto& window = scene().createObject("UIWindowFever").addComponent<UIWindowFever>();
    // Set directly, in place of a click on the window's list.
    window.selectedFeverType = Fever::Exploerer;
    charges(Fever::Exploerer, 0);
    EXPECT_FALSE(window.isEquipButtonShown());
    charges(Fever::Exploerer, 3);
    EXPECT_TRUE(window.isEquipButtonShown());
    window.OnClickEquip();
    EXPECT_EQ(me->currentFeverType, Fever::Exploerer);
    // Charges remain, but the kind is now the equipped one: the button shows for a kind that is
    // usable and not yet in use.
    EXPECT_FALSE(window.isEquipButtonShown());

    // Exactly the price of three draws, so the purchase below brings the gold to 0.
    me->gold = 9000.0;
    // A count outside 1 to 10 is turned down before any question opens, although 0 draws would
    // cost nothing.
    for (int count : {0, 11}) EXPECT_FALSE(window.OnClickLottery(count)) << count;
    EXPECT_TRUE(dialog->keys.empty());
    // A fatal check, like the size check after it, because the question is then read from the
    // first key.
    ASSERT_TRUE(window.OnClickLottery(3));
    ASSERT_EQ(dialog->keys.size(), 1u);
    EXPECT_EQ(dialog->keys[0], Util::Format(I18NManager::Get("FEVER_PURCHASE_QUESTION"), 3));
    // Asking takes no gold; the purchase happens when the answer is yes.
    EXPECT_DOUBLE_EQ(me->gold, 9000.0);
    dialog->OnClickYes();
    EXPECT_DOUBLE_EQ(me->gold, 0.0);
    EXPECT_EQ(results->resultDataList.size(), 3u);
}

}  // namespace
