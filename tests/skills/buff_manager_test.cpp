/*
 * Checks how buffs start, run out, change a character's stats and show up as slots in the buff
 * bar, in a headless engine stepped frame by frame. Buffs sit in a static table keyed by character
 * record; the manager counts them down, and a pooled slot displays the buff data it shares with
 * that table. A test starts buffs through static calls, steps frames, then reads the table, the
 * unit's aggregated stats and the bar. The ranking tests first set boss raid ranks and a current
 * character, because the refresh derives its buff from both. A smaller fixture compares the
 * ranking buffs' constant values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_manager.h"
#include "skills/special_buff_text_object.h"
#include "support/headless_fixture.h"
#include "support/unit_fixture.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"

namespace {

using Buff = BuffManager::BuffType;
using Stat = StatManagerTypes::StatType;
using MT = MonsterManager::MonsterType;

// A glow that counts its blinks.
class CountingFade : public FadeUI {
    VELOR_CLASS(CountingFade)
public:
    // The base fade still runs after the count with the same arguments, so the glow's alpha moves
    // as usual and a test can check both the number of blinks and their effect.
    void fadeOut(std::function<void()> fadeOutEndAction, float fadeSpeed) override {
        ++fadeOuts;
        FadeUI::fadeOut(std::move(fadeOutEndAction), fadeSpeed);
    }
    int fadeOuts = 0;
};

// The buff manager with the bar's pools and row, an own archer as the current character on the
// field, and frames of 0.25 s of game time.
class BuffManagerTest : public test::HeadlessTest {
protected:
    // A quarter of a second is exact in binary floating point, so durations reach 0 without a
    // rounding rest: 40 frames take exactly 10 s off a buff. The tests rely on this to name the
    // very frame in which a buff ends.
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        HeadlessTest::SetUp();
        auto backend = std::make_unique<engine::HeadlessBackend>(kFrame);
        // The raw pointer is taken before the move, because the runtime owns the backend from the
        // next line on and the local unique_ptr is then empty.
        backend_ = backend.get();
        runtime_ = std::make_unique<engine::Runtime>(std::move(backend));
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ObjectPool>();
        characters = &managers.addComponent<test::PlacedCharacterManager>();
        buffs = &managers.addComponent<BuffManager>();
        // The 2 is a starting count and no upper limit: the test of the ranking slot has three
        // slots on show at once.
        ObjectPool::CreatePool<BuffSlot>(*engine::Templates::base("UI/@BuffSlot"), 2, false);
        ObjectPool::CreatePool<SpecialBuffTextObject>(*engine::Templates::base("UI/@SpecialBuffTextObject"), 1, false);
        ObjectPool::CreatePool<CharacterNameTextObject>(*engine::Templates::base("UI/@CharacterNameTextObject"), 2, false);
        engine::GameObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        engine::GameObject& row = scene().createObject("BuffSlotParent", &canvas);
        engine::ui::rectOf(row).setSizeDelta({600.0f, 60.0f});
        // The manager puts its slots under this row as children. row() reads them back from there,
        // while slots() reads the manager's own list, so the two can be compared.
        buffs->buffSlotParent = &row.addComponent<engine::ui::HorizontalLayoutGroup>();
        hero = &character("Hero", true);
        // The ranking refresh works on the current character, so hero has to be placed, not merely
        // listed, before a test calls it.
        characters->place(hero);
        // A buff gets a slot only if it comes with an icon, so tests pass this sprite when they
        // want a slot and nullptr when they want the buff alone.
        icon = engine::Sprites::add({"TestBuffIcon", "", 0, 0, 64, 64, {32.0f, 32.0f}});
    }

    // A listed character of the player or a simulated player, with its stats from the aggregation;
    // it stands inactive, as its own frames (a field's record keeping) play no part here.
    CharacterObject& character(const std::string& name, bool isMine) {
        engine::GameObject& object = scene().createObject(name);
        object.setActive(false);
        auto& c = object.addComponent<CharacterObject>();
        c.currentCharacterData = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, name);
        c.currentCharacterData->isMine = isMine;
        c.isMine = isMine;
        // The table of characters is keyed by the same record as the table of buffs, which lets a
        // call that is given just the record still reach this unit's stats.
        characters->totalPlayingCharacterList[c.currentCharacterData] = &c;
        // This comes last, when the record and the listing are in place, so that currentStat holds
        // aggregated values before stat() reads it.
        c.refreshCharacterStat();
        return c;
    }
    static double stat(const CharacterObject& c, Stat type) { return c.currentStat->getValue(type); }
    // The slots on show, in list order.
    std::vector<BuffSlot*> slots() const {
        // A listed slot that has gone back to its pool reads as null here but still counts, so
        // size() tells how many entries the manager lists, not how many slots are alive.
        std::vector<BuffSlot*> out;
        for (const auto& slot : buffs->totalBuffSlotList) out.push_back(slot.get());
        return out;
    }
    // The slots in the row in the order laid out.
    std::vector<BuffSlot*> row() const {
        std::vector<BuffSlot*> out;
        engine::GameObject& parent = buffs->buffSlotParent->gameObject();
        // A child without a BuffSlot would come out as null, so the size is the number of children
        // under the row.
        for (std::size_t i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i)->getComponent<BuffSlot>());
        return out;
    }
    static std::string text(const BuffSlot& slot) { return slot.remainText->text(); }
    static float iconScale(const BuffSlot& slot) { return slot.buffIconImage->transform().localScale().x; }
    void ranks(std::vector<std::pair<MT, int>> list) {
        auto& ranking = DataManager::currentGameData->bossRaidMyRankingData;
        // A new map replaces the old one, so no rank from an earlier case can remain and win as
        // the best.
        ranking = std::make_shared<record::OrderedMap<MT, int>>();
        for (const auto& [boss, rank] : list) (*ranking)[boss] = rank;
    }

    test::PlacedCharacterManager* characters = nullptr;
    BuffManager* buffs = nullptr;
    CharacterObject* hero = nullptr;
    std::shared_ptr<const engine::Sprite> icon;
};

TEST_F(BuffManagerTest, TheWarriorAndArcherBuffsShareOneSlot) {
    // This character is not in the list of playing characters and has no buffs yet. A lookup then
    // answers null, as it does for a null character, instead of failing.
    auto& character = scene().createObject("Unlisted").addComponent<CharacterObject>();
    character.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(nullptr, Buff::ChargedSmash), nullptr);
    auto smash = std::make_shared<BuffManager::BuffData>();
    smash->buffType = Buff::ChargedSmash;
    smash->buffValue = 25.0;
    auto blow = std::make_shared<BuffManager::BuffData>();
    blow->buffType = Buff::AdditionalBlow;
    // The entries are put into the table directly, without startBuff, so no slot or stat takes
    // part in this check of the lookup and the removal.
    BuffManager::m_totalBuffDataList[character.currentCharacterData] = {smash, blow};
    // Asking for WeakPoint finds the entry stored as ChargedSmash, and clearing WeakPoint removes
    // that entry while AdditionalBlow stays. Clearing the last buff must also drop the character's
    // key, which is why the whole table is empty at the end.
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::WeakPoint), smash);
    BuffManager::clearBuff(&character, Buff::WeakPoint);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::AdditionalBlow), blow);
    BuffManager::clearBuff(&character, Buff::AdditionalBlow);
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty());
}

TEST_F(BuffManagerTest, ARestartKeepsOneBuffAndOneSlotWithTheNewValueAndTheFullTime) {
    struct Case {
        const char* name;
        Buff first;
        Buff second;
    };
    for (const Case& c : {Case{"SpeedyAttack again", Buff::SpeedyAttack, Buff::SpeedyAttack},
                          Case{"WeakPoint over ChargedSmash", Buff::ChargedSmash, Buff::WeakPoint},
                          Case{"ChargedSmash over WeakPoint", Buff::WeakPoint, Buff::ChargedSmash}}) {
        SCOPED_TRACE(c.name);
        BuffManager::startBuff(hero, c.first, 60.0f, 30.0, icon);
        // Eight frames are 2 s, so 60 s have become 58. The restart below has to bring the
        // duration back to the full 60, which could not be seen if no time had passed.
        frames(8);
        const auto started = BuffManager::getBuffData(hero, c.first);
        ASSERT_NE(started, nullptr);
        EXPECT_FLOAT_EQ(started->duration, 58.0f);
        // The id is copied because the restart changes the same object: read afterwards,
        // started->buffId would already be the new number.
        const int firstId = started->buffId;
        BuffManager::startBuff(hero, c.second, 60.0f, 40.0, icon);
        const auto& list = BuffManager::m_totalBuffDataList[hero->currentCharacterData];
        ASSERT_EQ(list.size(), 1u);
        // The restart updates the existing object instead of replacing it, so a slot that holds
        // the pointer shows the new value and time without being bound again.
        EXPECT_EQ(list.front(), started);
        EXPECT_EQ(started->buffType, c.second);
        EXPECT_DOUBLE_EQ(started->buffValue, 40.0);
        EXPECT_FLOAT_EQ(started->duration, 60.0f);
        EXPECT_EQ(started->buffId, firstId + 1);
        ASSERT_EQ(slots().size(), 1u);
        EXPECT_EQ(slots().front()->currentBuffData, started);
        frames(1);
        // One frame leaves 59.75 s, and the slot shows whole seconds rounded down, so it reads 59
        // and not 60.
        EXPECT_EQ(text(*slots().front()), "59");
        // Clearing the buff empties both the bar and the table entry, so the next case starts from
        // nothing and its list again has one element.
        BuffManager::clearBuff(hero, c.second);
        EXPECT_TRUE(slots().empty());
        EXPECT_TRUE(row().empty());
    }
    // The stats follow the value of the running buff.
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 60.0f, 30.0, nullptr);
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 30.0);
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 60.0f, 45.0, nullptr);
    // The second value takes the place of the first: the result is 45, where adding would give 75.
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 45.0);
}

TEST_F(BuffManagerTest, ABuffStartedWhilePausedEndsAfterItsSecondsOfUnpausedTimeInTheFrameAfterZero) {
    GameManager::isPause = true;
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 10.0f, 30.0, icon);
    // The stat changes with the start itself, before any frame has run, and a pause does not hold
    // it back.
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 30.0);
    frames(12);
    const auto buff = BuffManager::getBuffData(hero, Buff::SpeedyAttack);
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->duration, 10.0f) << "paused time does not count";
    GameManager::isPause = false;
    // Forty frames of 0.25 s use up the 10 s exactly. The buff then stands at 0 but is still
    // listed and still gives its 30; the manager removes it at its next step, and the stats fall
    // back along with it.
    frames(40);
    EXPECT_FLOAT_EQ(buff->duration, 0.0f);
    EXPECT_EQ(BuffManager::getBuffData(hero, Buff::SpeedyAttack), buff) << "it ends only in the next frame";
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 30.0);
    frames(1);
    EXPECT_EQ(BuffManager::getBuffData(hero, Buff::SpeedyAttack), nullptr);
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty()) << "the empty list goes with its last buff";
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 0.0);
    EXPECT_TRUE(slots().empty());
    // Being off the list is not enough: the slot must also have gone back to its pool, or the bar
    // would use up one more object with each buff.
    EXPECT_EQ(ObjectPool::instance()->usingCount("@BuffSlot"), 0u);
}

TEST_F(BuffManagerTest, TheCountDownSkipsTheRankingBuffs) {
    BuffManager::startBuff(hero, Buff::KnightKing, nullptr);
    BuffManager::startBuff(hero, Buff::BlassOfOrd, 0.5f, 10.0, nullptr);
    // Twenty frames are 5 s, well past the 0.5 s of the timed buff and also past the duration of 1
    // that the ranking buff carries. That 1 staying unchanged shows that the countdown passes it
    // over.
    frames(20);
    EXPECT_EQ(BuffManager::getBuffData(hero, Buff::BlassOfOrd), nullptr);
    const auto ranking = BuffManager::getBuffData(hero, Buff::KnightKing);
    ASSERT_NE(ranking, nullptr);
    EXPECT_FLOAT_EQ(ranking->duration, 1.0f);
    EXPECT_DOUBLE_EQ(ranking->buffValue, 0.0);
}

TEST_F(BuffManagerTest, BuffsWithoutAnIconOrOfASimulatedPlayerWorkAndExpireWithoutASlot) {
    CharacterObject& other = character("Other", false);
    struct Case {
        const char* name;
        CharacterObject* character;
        bool withIcon;
    };
    // A slot needs both an icon and a character of the player. Each case lacks one of the two,
    // while the buff and its stat must work the same.
    for (const Case& c : {Case{"own, no icon", hero, false}, Case{"simulated player", &other, true}}) {
        SCOPED_TRACE(c.name);
        BuffManager::startBuff(c.character, Buff::SpeedyAttack, 1.0f, 25.0, c.withIcon ? icon : nullptr);
        EXPECT_TRUE(BuffManager::isExistBuff(c.character, Buff::SpeedyAttack));
        EXPECT_DOUBLE_EQ(stat(*c.character, Stat::ExtraAttackSpeed), 25.0);
        EXPECT_TRUE(slots().empty());
        // Four frames bring the 1 s to 0, and the fifth removes the buff.
        frames(5);
        EXPECT_FALSE(BuffManager::isExistBuff(c.character, Buff::SpeedyAttack));
        EXPECT_DOUBLE_EQ(stat(*c.character, Stat::ExtraAttackSpeed), 0.0);
        EXPECT_EQ(ObjectPool::instance()->usingCount("@BuffSlot"), 0u);
    }
}

TEST_F(BuffManagerTest, ClearingABuffThatDoesNotExistStillReLaysTheBarAndRecomputesStats) {
    // The 99 comes from no source that the aggregation knows, so it disappears as soon as the
    // stats are computed anew. It serves as a marker that the clear below did so although it found
    // nothing to remove.
    hero->currentStat->setValue(Stat::ExtraAttackSpeed, 99.0);
    BuffSlot* skillSlot = buffs->spawnBuffSlot(icon, 10.0f);
    ASSERT_NE(skillSlot, nullptr);
    ObjectPool::Recycle(skillSlot);
    ASSERT_EQ(slots().size(), 1u) << "a recycled skill slot stays listed until the next re-lay";
    // This overload gets the character's record and not the unit, yet the unit's stats must be
    // recomputed and the recycled slot must drop off the list.
    BuffManager::clearBuff(*hero->currentCharacterData, Buff::AdditionalBlow);
    EXPECT_DOUBLE_EQ(stat(*hero, Stat::ExtraAttackSpeed), 0.0);
    EXPECT_TRUE(slots().empty());
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty());
}

TEST_F(BuffManagerTest, ASkillSlotCountsWithRefreshCooltimeAndLeavesTheRowOnceItsOwnerRecyclesIt) {
    // The icon list is indexed by skill type, so it is sized for all types before the one entry
    // for BowTurret is set.
    SkillManager::totalSkillIconList.assign(static_cast<std::size_t>(SkillManager::SkillType::Length), nullptr);
    SkillManager::totalSkillIconList[static_cast<std::size_t>(SkillManager::SkillType::BowTurret)] = icon;
    DataManager::SkillData skill;
    skill.currentSkillType = SkillManager::SkillType::BowTurret;
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 60.0f, 30.0, icon);
    const PooledRef<BuffSlot> slot = buffs->spawnBuffSlot(skill, 10.0f);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->isSkillSlot);
    EXPECT_EQ(slot->currentBuffData, nullptr);
    EXPECT_EQ(slot->buffIconImage->sprite(), icon);
    EXPECT_FLOAT_EQ(iconScale(*slot), BuffSlot::iconScale);
    // The -1 stands for no second shown yet, as a skill slot has no buff data to read a time from
    // until refreshCooltime is called.
    EXPECT_EQ(slot->m_currentDurationToInt(), -1);
    // The arguments are the total and the elapsed time: 10 - 5.7 leaves 4.3, shown as 4, and the
    // fill is the elapsed share, 5.7 / 10 = 0.57.
    slot->refreshCooltime(10.0f, 5.7f);
    EXPECT_EQ(text(*slot), "4");
    EXPECT_NEAR(slot->remainProgressImage->fillAmount(), 0.57f, 1e-5f);
    // Three frames are 0.75 s. A slot that counted by itself would go from 4.3 to 3.55 and show 3.
    frames(3);
    EXPECT_EQ(text(*slot), "4") << "the owner counts it, not its frames";
    ASSERT_EQ(row().size(), 2u);
    EXPECT_EQ(row().back(), slot.get());

    ObjectPool::Recycle(slot.get());
    // Recycling alone leaves the entry in the list; the refresh drops it and lays out the
    // remaining slots.
    buffs->refreshBuffSlot();
    ASSERT_EQ(slots().size(), 1u);
    EXPECT_EQ(slots().front()->currentBuffData, BuffManager::getBuffData(hero, Buff::SpeedyAttack));
    EXPECT_EQ(row().size(), 1u);
}

TEST_F(BuffManagerTest, ATimedSlotShowsItsWholeSecondsAndItsFillAndBlinksOnceAsFiveBecomesFour) {
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 5.3f, 30.0, icon);
    ASSERT_EQ(slots().size(), 1u);
    BuffSlot& slot = *slots().front();
    engine::GameObject& glow = slot.glowFadeUI->gameObject();
    // The counting glow takes over on the same object and needs the canvas group set by hand,
    // because a newly added component does not have the one wired to the old fade.
    auto& counter = glow.addComponent<CountingFade>();
    counter.targetCanvasGroup = glow.getComponent<engine::ui::CanvasGroup>();
    slot.glowFadeUI = &counter;
    EXPECT_FALSE(slot.specialBuffObject->activeSelf());
    EXPECT_FLOAT_EQ(iconScale(slot), BuffSlot::iconScale);
    EXPECT_EQ(text(slot), "5");
    // The durations after the first four frames are 5.05, 4.80, 4.55 and 4.30. The number changes
    // in the second of them, and the two that follow still show 4, so one blink in all proves that
    // it comes with the change and not with each frame.
    frames(1);
    EXPECT_EQ(text(slot), "5");
    EXPECT_EQ(counter.fadeOuts, 0);
    frames(3);
    EXPECT_NEAR(slot.currentBuffData->duration, 4.3f, 1e-5f);
    EXPECT_EQ(slot.m_currentDurationToInt(), 4);
    EXPECT_EQ(text(slot), "4");
    EXPECT_EQ(counter.fadeOuts, 1);
    EXPECT_GT(counter.currentAlpha(), 0.0f);
    // The fill grows as time runs out: with 4.3 of 5.3 s left it is about 0.19.
    EXPECT_NEAR(slot.remainProgressImage->fillAmount(), 1.0f - 4.3f / 5.3f, 1e-5f);
    // Four more frames end at 3.30 and pass one more whole second, which brings the second blink.
    frames(4);
    EXPECT_EQ(text(slot), "3");
    EXPECT_EQ(counter.fadeOuts, 2) << "one blink per second";
}

TEST_F(BuffManagerTest, ASlotWhoseBuffRanOutInItsOwnFrameIsRecycledAndShowsNoOtherBuffLater) {
    BuffManager::startBuff(hero, Buff::AdditionalBlow, 0.5f, 30.0, icon);
    // The handle is a PooledRef and not a plain pointer, so it reads null once this use of the
    // slot is over. A raw pointer would still lead to the pooled object.
    const PooledRef<BuffSlot> slot = slots().front();
    const auto buff = slot->currentBuffData;
    // The manager brings the buff to 0 before the slot's frame, which forgets it and is recycled.
    frames(2);
    EXPECT_FLOAT_EQ(buff->duration, 0.0f);
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(slots().empty());
    EXPECT_EQ(buff.use_count(), 2) << "only this test and the character's list hold it";
    frames(1);
    EXPECT_FALSE(BuffManager::isExistBuff(hero, Buff::AdditionalBlow));

    // The next buff may be given the very same pooled slot. The old handle must stay null even
    // then, and the new slot must show the second character's buff.
    CharacterObject& other = character("Second", true);
    BuffManager::startBuff(&other, Buff::BlassOfOrd, 30.0f, 10.0, icon);
    ASSERT_EQ(slots().size(), 1u);
    EXPECT_EQ(slots().front()->currentBuffData, BuffManager::getBuffData(&other, Buff::BlassOfOrd));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(BuffManagerTest, TheRankingSlotStandsLastWithASmallIconItsTitleAndNoNumber) {
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 60.0f, 30.0, icon);
    // The ranking buff is started between the two timed ones, so its place at the end cannot come
    // from the order of the starts.
    BuffManager::startBuff(hero, Buff::LegendSlayer, icon);
    BuffManager::startBuff(hero, Buff::AdditionalBlow, 60.0f, 30.0, icon);
    frames(1);
    const std::vector<BuffSlot*> shown = row();
    ASSERT_EQ(shown.size(), 3u);
    BuffSlot& special = *shown.back();
    EXPECT_EQ(special.currentBuffData->buffType, Buff::LegendSlayer);
    EXPECT_EQ(shown[0]->currentBuffData->buffType, Buff::SpeedyAttack);
    EXPECT_EQ(shown[1]->currentBuffData->buffType, Buff::AdditionalBlow);
    // Laid out left to right in that order.
    const float x0 = shown[0]->transform().position().x;
    const float x1 = shown[1]->transform().position().x;
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, special.transform().position().x);

    EXPECT_FLOAT_EQ(iconScale(special), BuffSlot::specialIconScale);
    EXPECT_EQ(text(special), "");
    // A ranking buff does not run down, so its slot has no elapsed share to fill and no seconds to
    // print; the title takes the place of the number.
    EXPECT_FLOAT_EQ(special.remainProgressImage->fillAmount(), 0.0f);
    EXPECT_TRUE(special.specialBuffObject->activeSelf());
    EXPECT_FALSE(shown[0]->specialBuffObject->activeSelf());
    SpecialBuffTextObject* title = special.specialBuffTextObject.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().parent(), &special.gameObject());
    EXPECT_EQ(title->m_targetBuffSlot, &special);
    EXPECT_EQ(title->buffNameText->color, engine::Color::bytes(255, 78, 64));
    EXPECT_EQ(title->buffNameText->text(), BuffManager::getSpecialBuffName(Buff::LegendSlayer));
    // Further frames must keep the title already held and not spawn another, so the pointer is
    // compared with the one read before.
    frames(2);
    EXPECT_EQ(special.specialBuffTextObject.get(), title) << "one title per slot";
}

TEST_F(BuffManagerTest, TheBestOwnRankGivesTheCurrentCharacterItsRankingBuff) {
    struct Case {
        const char* name;
        bool isInited;
        std::vector<std::pair<MT, int>> ranks;
        Buff buff;
    };
    // The best rank is the lowest one above 0, as 0 means no rank: of 3, 0 and 12 it is 3. Rank 1
    // gives LegendSlayer, 3 RaidChalanger and 50 still KnightKing, while 51 gives nothing.
    const std::vector<Case> cases = {
        {"ranks not read yet", false, {{MT::KingMushroom, 1}}, Buff::None},
        {"3, 0 and 12", true, {{MT::KingMushroom, 3}, {MT::SteelMammoth, 0}, {MT::KingScorpion, 12}}, Buff::RaidChalanger},
        {"1 among others", true, {{MT::KingSlime, 40}, {MT::KingHermitCrab, 1}}, Buff::LegendSlayer},
        {"only 0", true, {{MT::KingMushroom, 0}}, Buff::None},
        {"best 51", true, {{MT::KingMushroom, 51}, {MT::KingSlime, 70}}, Buff::None},
        {"11 to 50", true, {{MT::KingSlime, 50}}, Buff::KnightKing},
    };
    // The ranking buffs' icons.
    engine::Sprites::clear();
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a ranking buff that no case's ranks keep but the last.
        BuffManager::startBuff(hero, Buff::KnightKing, icon);
        BossRaidManager::isInitedBossRaidBuffData = c.isInited;
        ranks(c.ranks);
        BuffManager::refreshSpecialBuff();
        // All three ranking types are checked, so the KnightKing from the start of the case must
        // be gone wherever the ranks do not call for it.
        for (const Buff type : {Buff::LegendSlayer, Buff::RaidChalanger, Buff::KnightKing}) {
            EXPECT_EQ(BuffManager::isSpecialBuffOn(type), type == c.buff) << record::enumName(type);
            EXPECT_EQ(BuffManager::isExistBuff(hero, type), type == c.buff) << record::enumName(type);
        }
        EXPECT_EQ(slots().size(), c.buff == Buff::None ? 0u : 1u);
        // For the cases without a buff this clears None, which is allowed because clearing a buff
        // that does not exist removes nothing.
        BuffManager::clearBuff(hero, c.buff);
    }
    for (const Buff type : {Buff::None, Buff::SpeedyAttack, Buff::Length}) EXPECT_FALSE(BuffManager::isSpecialBuffOn(type));
    // The sprite registry is static and outlives the test, so it is emptied again for the tests
    // that follow.
    engine::Sprites::clear();
}

TEST_F(BuffManagerTest, TheRankingBuffMovesToTheNewCurrentCharacter) {
    engine::Sprites::clear();
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    CharacterObject& second = character("Second", true);
    BossRaidManager::isInitedBossRaidBuffData = true;
    ranks({{MT::KingMushroom, 1}});
    BuffManager::refreshSpecialBuff();
    ASSERT_TRUE(BuffManager::isExistBuff(hero, Buff::LegendSlayer));
    BuffManager::startBuff(hero, Buff::SpeedyAttack, 30.0f, 10.0, icon);
    // Placing another character does not move the buff by itself; the refresh after it gives the
    // buff to the new one and takes it from the old.
    characters->place(&second);
    BuffManager::refreshSpecialBuff();
    EXPECT_TRUE(BuffManager::isExistBuff(&second, Buff::LegendSlayer));
    for (const Buff type : {Buff::LegendSlayer, Buff::RaidChalanger, Buff::KnightKing})
        EXPECT_FALSE(BuffManager::isExistBuff(hero, type)) << record::enumName(type);
    EXPECT_TRUE(BuffManager::isExistBuff(hero, Buff::SpeedyAttack));  // its other buffs stay
    // LegendSlayer gives 15 ArmorPenetration, so a 0 shows that the old character's stats were
    // recomputed after the loss.
    EXPECT_EQ(stat(*hero, Stat::ArmorPenetration), 0.0);
    EXPECT_EQ(slots().size(), 2u);  // the new ranking slot and the old character's SpeedyAttack
    engine::Sprites::clear();
}

TEST_F(BuffManagerTest, ARefreshWithoutACurrentCharacterChangesNothing) {
    BossRaidManager::isInitedBossRaidBuffData = true;
    ranks({{MT::KingMushroom, 1}});
    // The ranks alone would earn LegendSlayer here, so the missing character is the one thing that
    // keeps the refresh from starting a buff.
    characters->place(nullptr);
    BuffManager::refreshSpecialBuff();
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty());
    EXPECT_TRUE(slots().empty());
}

// The values come from static lookups, so this fixture needs no managers, pools or characters.
class SpecialBuffTableTest : public test::HeadlessTest {};

TEST_F(SpecialBuffTableTest, EachRankingBuffHasItsIconColourMainStatBonusAndStats) {
    engine::Sprites::clear();
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    struct Case {
        Buff buff;
        std::string icon;
        engine::Color color;
        double mainStatBonus;
        std::vector<std::pair<Stat, double>> stats;
    };
    // The last two rows are no ranking buffs. Their empty stat list also serves as the expected
    // answer of isSpecialBuff, and they must give no icon, a clear colour and no bonus.
    const std::vector<Case> cases = {
        {Buff::LegendSlayer, "AchievementTier_Diamond", engine::Color::bytes(255, 78, 64), 30.0,
         {{Stat::ExtraDamageForBoss, 50.0}, {Stat::ArmorPenetration, 15.0}, {Stat::ExtraSkillDamage, 20.0}}},
        {Buff::RaidChalanger, "AchievementTier_Gold", engine::Color::bytes(237, 201, 66), 10.0,
         {{Stat::ExtraDamageForBoss, 30.0}, {Stat::ArmorPenetration, 10.0}}},
        {Buff::KnightKing, "AchievementTier_Bronze", engine::Color::bytes(145, 141, 126), 5.0,
         {{Stat::ExtraDamageForBoss, 15.0}, {Stat::ArmorPenetration, 5.0}}},
        {Buff::SpeedyAttack, "", engine::Color::clear(), 0.0, {}},
        {Buff::None, "", engine::Color::clear(), 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(record::enumName(c.buff));
        EXPECT_EQ(BuffManager::isSpecialBuff(c.buff), !c.stats.empty());
        const auto icon = BuffManager::getSpecialBuffIconSprite(c.buff);
        EXPECT_EQ(icon != nullptr ? icon->name : std::string(), c.icon);
        EXPECT_EQ(BuffManager::getSpecialBuffTextColor(c.buff), c.color);
        EXPECT_DOUBLE_EQ(BuffManager::getSpecialBuffMainStatBonus(c.buff), c.mainStatBonus);
        UnitManager::StatData expected;
        for (const auto& [type, value] : c.stats) expected.setValue(type, value);
        const UnitManager::StatData stat = BuffManager::getSpecialBuffStat(c.buff);
        // The loop covers each stat type and not just the listed ones, so a stat that a buff
        // should not give fails as well. The main stat bonus has its own call and must not appear
        // in this block.
        for (int type = 0; type < static_cast<int>(Stat::Length); ++type)
            EXPECT_DOUBLE_EQ(stat.getValue(static_cast<Stat>(type)), expected.getValue(static_cast<Stat>(type)))
                << record::enumName(static_cast<Stat>(type));
        if (c.stats.empty()) {
            EXPECT_EQ(BuffManager::getSpecialBuffName(c.buff), "");
        }
    }
    engine::Sprites::clear();
}

}  // namespace
