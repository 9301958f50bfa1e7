/*
 * Tests how a character's quest record gains progress, completes, gives way to the next quest and
 * feeds the highest quest index. The fixture supplies an empty quest table, and a test puts in row
 * 1 before it sends counts: straight to the quest, as typed events that must match the row's
 * targets, or through inventory changes. Results are read from the quest record that the character
 * shares, so a pointer taken before a count shows the value after it. The last test works without
 * the fixture and resets the static state itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/record/record.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_saves.h"
#include "world/field_manager.h"

namespace {

using Quest = QuestManager::QuestType;
using Field = FieldManager::FieldType;
using NPC = NPCManager::NPCType;
using Monster = MonsterManager::MonsterType;
using Etc = InventoryManager::InventoryEtcItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;

// The targets of a quest row or of an event; -1 (None) where unset.
struct Targets {
    // The order matters: the tables below fill these by position, so {here, NPC::Tams} sets field
    // and NPC, while {.e = ...} sets one target and leaves the others None.
    Field f = Field::None;
    NPC n = NPC::None;
    Monster m = Monster::None;
    Etc e = Etc::None;
    Consumable c = Consumable::None;
};

// Each test gets a new character and an empty quest table, so a lookup of quest 1 finds no row
// until setRow runs.
class QuestManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto& managers = scene().createObject("Managers");
        managers.addComponent<BalanceManager>();
        data = &managers.addComponent<test::RecordingSaves>();
        // A new dictionary replaces whatever the balance data held, so no earlier row can answer a
        // lookup.
        BalanceManager::currentBalanceData()->questDataDictionary =
            std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::QuestData>>>();
        me = std::make_shared<DataManager::CharacterData>();
    }

    // Makes quest 1 the row of that type, targets and goal.
    void setRow(Quest type, const Targets& t, double goal = 10.0) {
        // A new row object replaces the one under key 1, so a repeated call changes the rule for
        // quest 1 without touching the character's record. With t = {} the targets stay None and
        // the quest type alone decides.
        auto row = std::make_shared<BalanceManager::QuestData>();
        row->questIndex = 1;
        row->questType = type;
        row->questCompleteValue = goal;
        row->targetFieldType = t.f;
        row->targetNPCType = t.n;
        row->targetMonsterType = t.m;
        row->targetEtcItemType = t.e;
        row->targetConsumableItemType = t.c;
        (*BalanceManager::currentBalanceData()->questDataDictionary)[1] = row;
    }
    // Quest 1, accepted, with no progress.
    std::shared_ptr<DataManager::QuestData> acceptFirstQuest() {
        // The record is created only when the character has none; an existing one comes back with
        // its old value, so set me->questData to null first when a clean start is needed. The
        // returned pointer is the same object as me->questData.
        auto quest = QuestManager::getCurrentQuestData(*me);
        quest->isAccepted = true;
        return quest;
    }

    // Not owned: the component belongs to the scene object. It records the save requests, which
    // lets tests count them.
    test::RecordingSaves* data = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

TEST_F(QuestManagerTest, TheFirstAccessCreatesQuestOneAndLaterOnesReadIt) {
    ASSERT_EQ(me->questData, nullptr);
    const auto quest = QuestManager::getCurrentQuestData(*me);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->currentQuestIndex, 1);
    EXPECT_EQ(quest->value, 0.0);
    EXPECT_FALSE(quest->isComplete || quest->isAccepted || quest->isAutoPlayOn);
    // Comparing pointers shows that the second access returns the stored record and doesn't build
    // another.
    EXPECT_EQ(QuestManager::getCurrentQuestData(*me), quest);
    EXPECT_EQ(QuestManager::getCurrentQuestBalanceData(*me), nullptr) << "no row for quest 1 yet";
    // The row is added after the failed lookup and must be found at once, so a miss can't be
    // remembered between calls.
    setRow(Quest::Hunt, {});
    ASSERT_NE(QuestManager::getCurrentQuestBalanceData(*me), nullptr);
    EXPECT_EQ(QuestManager::getCurrentQuestBalanceData(*me)->questIndex, 1);
}

TEST_F(QuestManagerTest, TheNextQuestIsAFreshRecordOfTheNextIndex) {
    // Progress and the three flags are set so that anything carried over to quest 2 would show.
    auto quest = acceptFirstQuest();
    quest->value = 4;
    quest->isComplete = true;
    quest->isAutoPlayOn = true;
    // The table has no rows here, so the step to index 2 can't depend on a row being there.
    QuestManager::createNextQuest(*me);
    // The local pointer keeps the old record alive, so its address can't be reused and a different
    // pointer proves a new object.
    ASSERT_NE(me->questData, quest);
    EXPECT_EQ(me->questData->currentQuestIndex, 2);
    EXPECT_EQ(me->questData->value, 0.0);
    EXPECT_FALSE(me->questData->isComplete || me->questData->isAccepted || me->questData->isAutoPlayOn);
}

TEST_F(QuestManagerTest, TheDirectCountSetsOrAddsAndFollowsTheGoalBothWays) {
    setRow(Quest::Hunt, {}, 5.0);
    // The quest isn't accepted here: this form counts without asking for acceptance, unlike the
    // typed events.
    const auto quest = QuestManager::getCurrentQuestData(*me);
    struct Step {
        double value;
        bool isSetValue;
        double expected;
        bool complete;
    };
    // With a goal of 5: 0 + 2 = 2 is open, 2 + 3 = 5 completes since reaching the goal is enough,
    // setting 1 opens it again, and setting 9 completes it with the value left at 9, not cut to
    // the goal.
    for (const Step& s : {Step{2, false, 2, false}, Step{3, false, 5, true}, Step{1, true, 1, false}, Step{9, true, 9, true}}) {
        QuestManager::increaseQuestValue(*me, s.value, s.isSetValue);
        EXPECT_EQ(quest->value, s.expected);
        EXPECT_EQ(quest->isComplete, s.complete) << s.expected;
    }
    EXPECT_EQ(data->saves, (std::vector<bool>{false, false, false, false})) << "a routine save after every count";
}

TEST_F(QuestManagerTest, AnEventCountsOnlyWhenTheFirstMatchingRuleSaysSo) {
    // row is what the quest asks for and event is what happened; counts says whether the value
    // goes from 0 to 1.
    struct Case {
        std::string name;
        Quest rowType;
        Targets row;
        Quest eventType;
        Targets event;
        bool counts;
    };
    const Field here = Field::Field1_3;
    const Field there = Field::Field1_4;
    const Monster mushroom = Monster::Mushroom;
    const Monster slime = Monster::LeafSlime;
    // The targets set in the row pick one rule, and that rule alone decides. A row with a monster
    // and an etc item is judged by the monster, so an event with the right item but Monster::None
    // fails. NPC with field but no monster counts for EquipWeapon even when the event names
    // neither, and doesn't count for Hunt even when both agree.
    for (const Case& c : {
             // Without targets only the type must match: the next case differs from this one in
             // the event type alone and doesn't count.
             Case{"no targets: every kill", Quest::Hunt, {}, Quest::Hunt, {here, NPC::None, slime}, true},
             Case{"another quest type", Quest::Hunt, {}, Quest::HuntMiniBoss, {here, NPC::None, slime}, false},
             Case{"npc, field and monster all equal", Quest::Hunt, {here, NPC::Tams, mushroom}, Quest::Hunt,
                  {here, NPC::Tams, mushroom}, true},
             Case{"npc, field and monster, other monster", Quest::Hunt, {here, NPC::Tams, mushroom}, Quest::Hunt,
                  {here, NPC::Tams, slime}, false},
             Case{"field and monster", Quest::Hunt, {here, NPC::None, mushroom}, Quest::Hunt, {here, NPC::None, mushroom}, true},
             Case{"field and monster, other field", Quest::Hunt, {here, NPC::None, mushroom}, Quest::Hunt,
                  {there, NPC::None, mushroom}, false},
             Case{"field only: any monster there", Quest::Hunt, {here}, Quest::Hunt, {here, NPC::None, slime}, true},
             Case{"field only, elsewhere", Quest::Hunt, {here}, Quest::Hunt, {there, NPC::None, slime}, false},
             Case{"npc only", Quest::Hunt, {Field::None, NPC::Tams}, Quest::Hunt, {Field::None, NPC::Tams}, true},
             Case{"npc only, other npc", Quest::Hunt, {Field::None, NPC::Tams}, Quest::Hunt, {Field::None, NPC::Inyou}, false},
             Case{"monster only: in any field", Quest::Hunt, {Field::None, NPC::None, mushroom}, Quest::Hunt,
                  {there, NPC::None, mushroom}, true},
             Case{"monster only, other monster", Quest::Hunt, {Field::None, NPC::None, mushroom}, Quest::Hunt,
                  {there, NPC::None, slime}, false},
             Case{"etc item with a monster: decided by the monster", Quest::CollectEtcItem,
                  {Field::None, NPC::None, mushroom, Etc::Booty_Mushroom}, Quest::CollectEtcItem,
                  {Field::None, NPC::None, Monster::None, Etc::Booty_Mushroom}, false},
             Case{"etc item", Quest::CollectEtcItem, {.e = Etc::Booty_Mushroom}, Quest::CollectEtcItem,
                  {.e = Etc::Booty_Mushroom}, true},
             Case{"other etc item", Quest::CollectEtcItem, {.e = Etc::Booty_Mushroom}, Quest::CollectEtcItem,
                  {.e = Etc::Booty_LeafSlime}, false},
             Case{"consumable", Quest::CollectConsumableItem, {.c = Consumable::StarterHPPotion},
                  Quest::CollectConsumableItem, {.c = Consumable::StarterHPPotion}, true},
             Case{"other consumable", Quest::CollectConsumableItem, {.c = Consumable::StarterHPPotion},
                  Quest::CollectConsumableItem, {.c = Consumable::TownScroll}, false},
             Case{"npc and field: only a weapon quest", Quest::EquipWeapon, {here, NPC::Tams}, Quest::EquipWeapon, {}, true},
             Case{"npc and field on a hunt", Quest::Hunt, {here, NPC::Tams}, Quest::Hunt, {here, NPC::Tams}, false},
         }) {
        SCOPED_TRACE(c.name);
        // Without this, acceptFirstQuest would return the record of the previous case with its
        // count still in it, and the check below would see the sum.
        me->questData = nullptr;
        // The goal stays at the default of 10, so a single count of 1 can't complete the quest.
        setRow(c.rowType, c.row);
        const auto quest = acceptFirstQuest();
        const Targets& e = c.event;
        QuestManager::increaseQuestValue(*me, c.eventType, e.f, e.n, e.m, e.e, e.c, 1.0, false);
        EXPECT_EQ(quest->value, c.counts ? 1.0 : 0.0);
    }
}

TEST_F(QuestManagerTest, OnlyAnAcceptedUnfinishedQuestWithARowCounts) {
    // Each step lifts one bar and leaves another in place, so a failure shows which condition let
    // the count through: no record, not accepted, already complete or no row.
    setRow(Quest::Hunt, {}, 5.0);
    QuestManager::increaseQuestValue(*me, Quest::Hunt, false);
    EXPECT_EQ(me->questData, nullptr) << "an event never creates the record";
    const auto quest = QuestManager::getCurrentQuestData(*me);
    QuestManager::increaseQuestValue(*me, Quest::Hunt, false);
    EXPECT_EQ(quest->value, 0.0) << "not accepted";
    quest->isAccepted = true;
    quest->isComplete = true;
    QuestManager::increaseQuestValue(*me, Quest::Hunt, false);
    EXPECT_EQ(quest->value, 0.0) << "already complete";
    quest->isComplete = false;
    // Only row 1 exists, so index 2 leaves the quest with no goal or targets to check against.
    quest->currentQuestIndex = 2;
    QuestManager::increaseQuestValue(*me, Quest::Hunt, false);
    EXPECT_EQ(quest->value, 0.0) << "no row";
    quest->currentQuestIndex = 1;
    // The longer call adds its 1.0 and the short one adds 1 by itself, so 0 + 1 + 1 = 2. The row
    // has no targets, so the field and monster given here don't restrict anything.
    QuestManager::increaseQuestValue(*me, Quest::Hunt, Field::Field1_1, Monster::Mushroom, 1.0, false);
    QuestManager::increaseQuestValue(*me, Quest::Hunt, false);
    EXPECT_EQ(quest->value, 2.0) << "the typed forms reach the rules; the short form counts 1";
}

TEST_F(QuestManagerTest, TheCollectedCountFollowsTheAmountHeld) {
    setRow(Quest::CollectConsumableItem, {.c = Consumable::StarterHPPotion}, 5.0);
    const auto quest = acceptFirstQuest();
    DataManager::RandomData random;
    struct Step {
        std::string name;
        Consumable type;
        int change;
        double value;
        bool complete;
    };
    // The quest value is the amount held, not a sum of pickups: 3, then 2, then 0 after using 2,
    // then 5, which meets the goal. Town scrolls leave it at 2. The last step takes the stock down
    // to 4, but the completed quest stays at 5.
    for (const Step& s : {
             Step{"obtain 3", Consumable::StarterHPPotion, 3, 3, false},
             Step{"consume 1", Consumable::StarterHPPotion, -1, 2, false},
             Step{"another kind", Consumable::TownScroll, 7, 2, false},
             Step{"use them all", Consumable::StarterHPPotion, -2, 0, false},
             Step{"obtain up to the goal", Consumable::StarterHPPotion, 5, 5, true},
             Step{"a complete quest ignores later changes", Consumable::StarterHPPotion, -1, 5, true},
         }) {
        SCOPED_TRACE(s.name);
        // The sign picks the call: consuming takes a positive count, so -2 is passed on as 2.
        if (s.change > 0)
            EXPECT_TRUE(InventoryManager::obtainConsumableItem(*me, s.type, s.change, false, false, random));
        else
            InventoryManager::consumeConsumableItem(*me, s.type, -s.change, false);
        EXPECT_EQ(quest->value, s.value);
        EXPECT_EQ(quest->isComplete, s.complete);
    }
}

TEST_F(QuestManagerTest, EtcItemsCountForACollectingQuestAndAFullBagRefusesANewStack) {
    setRow(Quest::CollectEtcItem, {.e = Etc::Jewelry}, 5.0);
    const auto quest = acceptFirstQuest();
    me->isMine = true;
    // With one slot, jewelry takes the only place: more jewelry joins its stack, while a second
    // kind is refused.
    me->inventorySlotCount = 1;
    EXPECT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Jewelry, 3, false, false));
    EXPECT_EQ(quest->value, 3.0);
    EXPECT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Jewelry, 1, false, false)) << "a held stack needs no new place";
    EXPECT_FALSE(InventoryManager::obtainEtcItem(*me, Etc::Trap, 1, false, false));
    // A refusal must not leave an empty stack behind.
    EXPECT_EQ(InventoryManager::getEtcItemData(*me, Etc::Trap), nullptr);
    EXPECT_TRUE(InventoryManager::obtainEtcItem(*me, Etc::Trap, 1, false, true)) << "the limit may be ignored";

    // The two pickups left 3 + 1 = 4, so taking 2 leaves 2, and the quest value follows down.
    InventoryManager::consumeEtcItem(*me, Etc::Jewelry, 2, false);
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry), 2);
    EXPECT_EQ(quest->value, 2.0);
    // Taking the last 2 removes the entry itself, yet the quest must still learn that 0 are held.
    InventoryManager::consumeEtcItem(*me, Etc::Jewelry, 2, false);
    EXPECT_EQ(InventoryManager::getEtcItemData(*me, Etc::Jewelry), nullptr) << "an empty stack is removed";
    EXPECT_EQ(quest->value, 0.0);

    // Consuming an etc item saves even without a stack; a consumable without a stack does nothing.
    const std::size_t before = data->saves.size();
    InventoryManager::consumeEtcItem(*me, Etc::Jewelry, 1, true);
    EXPECT_EQ(data->saves.size(), before + 1);
    InventoryManager::consumeConsumableItem(*me, Consumable::TownScroll, 1, true);
    EXPECT_EQ(data->saves.size(), before + 1);
}

TEST_F(QuestManagerTest, MaxQuestIndexCreatesMissingRecordsAndIsTheSmallestIntWithoutCharacters) {
    // With nothing to compare, the result is no real index, and callers must be ready for that.
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), std::numeric_limits<int>::min());
    auto& list = *DataManager::currentGameData->characterDataList;
    // This character has no quest record yet; asking for the maximum creates one with index 1, so
    // the query changes the character.
    list[1] = me;
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), 1);
    ASSERT_NE(me->questData, nullptr);
    auto further = std::make_shared<DataManager::CharacterData>();
    // The braces fill the first field, currentQuestIndex, so the maximum becomes max(1, 30) = 30.
    further->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{30});
    list[2] = further;
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), 30);
}

}  // namespace

namespace {

TEST(QuestManager, MaxQuestIndexIsTheSmallestIntWithoutQuests) {
    // No fixture cleans up here, so static state is reset before the test and again at its end;
    // otherwise these three characters would stay for later tests in the same process.
    engine::StaticReset::resetAll();
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), std::numeric_limits<int>::min());
    // The largest index stands in the middle, so returning the first or the last one would fail.
    for (int index : {12, 40, 7}) {
        auto c = std::make_shared<DataManager::CharacterData>();
        c->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{index});
        auto& list = *DataManager::currentGameData->characterDataList;
        // The size before the insertion serves as the key, which gives 0, 1 and 2.
        list[static_cast<int>(list.size())] = c;
    }
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), 40);
    engine::StaticReset::resetAll();
}

}  // namespace
