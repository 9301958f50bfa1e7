// Taking, reporting and describing main quests on small rows of our own, with the real reward rows,
// texts and inventory rules.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "support/inventory_fixture.h"
#include "world/field_manager.h"

namespace {

using Quest = QuestManager::QuestType;
using Field = FieldManager::FieldType;
using NPC = NPCManager::NPCType;
using Monster = MonsterManager::MonsterType;
using Etc = InventoryManager::InventoryEtcItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Job = CharacterManagerTypes::CharacterType;
using WT = WeaponManager::WeaponTypeData;

// One quest row: its type, goal, level and targets.
struct Row {
    // Cases set members by name, and C++ requires such designated initializers to follow the order
    // of declaration. The default level of 1 lets the level 10 character of the fixture take any
    // row that does not set its own.
    Quest type = Quest::Hunt;
    double goal = 5.0;
    std::int64_t level = 1;
    Field f = Field::None;
    NPC n = NPC::None;
    Monster m = Monster::None;
    Etc e = Etc::None;
    Consumable c = Consumable::None;
};

// A scripted draw source: each draw takes the next value (clamped into the range), then the range's
// lowest once the script is spent.
struct ScriptedDraws {
    std::deque<int> values;
    // max is exclusive, hence the clamp to max - 1. A scripted 10 drawn from the range 0 to 4
    // gives 3, and with the script spent the same draw gives 0.
    int operator()(int min, int max) {
        if (values.empty()) return min;
        const int v = values.front();
        values.pop_front();
        return std::clamp(v, min, max - 1);
    }
};

// The tests call the static functions of QuestManager on the record me and then read the quest,
// the inventories and the gold back from it. One test adds a QuestManager component as well, to
// run its frame step.
class QuestChainTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // An empty table takes the place of the loaded quests, so the chain ends right after the
        // last row a test adds. The base SetUp comes first because the balance data and the record
        // changed here have to exist.
        BalanceManager::currentBalanceData()->questDataDictionary =
            std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::QuestData>>>();
        // Level 10 leaves room on both sides: the acceptance test refuses a row of level 11 and
        // takes one of level 10.
        me->characterLevel = 10;
    }

    // Makes `index` the row, paying QUEST_1_GOLD and QUEST_15_ITEM.
    static std::shared_ptr<BalanceManager::QuestData> setRow(const Row& r, int index = 1) {
        auto row = std::make_shared<BalanceManager::QuestData>();
        row->questIndex = index;
        row->questType = r.type;
        row->questCompleteValue = r.goal;
        row->questRequireLevel = r.level;
        row->targetFieldType = r.f;
        row->targetNPCType = r.n;
        row->targetMonsterType = r.m;
        row->targetEtcItemType = r.e;
        row->targetConsumableItemType = r.c;
        // Every row pays both rewards whatever its type, so a payment made too early shows in the
        // tests that expect no gold.
        row->rewardIDList = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"QUEST_1_GOLD", "QUEST_15_ITEM"});
        (*BalanceManager::currentBalanceData()->questDataDictionary)[index] = row;
        return row;
    }
    // Asks for the record anew at each call. After a test sets me->questData to null this yields a
    // fresh record at index 1, and after a report it yields the next quest instead of the finished
    // one.
    std::shared_ptr<DataManager::QuestData> quest() { return QuestManager::getCurrentQuestData(*me); }
    // What the two reward rows pay shows in the gold and the junior potions held.
    double gold() const { return GameResourcesManager::getGameResource(*me, GameResourcesManager::GameResourceType::Gold); }
    int juniorPotions() const { return InventoryManager::getConsumableItemCount(*me, Consumable::JuniorHPPotion); }
};

// A collecting quest starts from what is already held: 7 against a goal of 5 gives the value 7,
// not cut down to the goal, and completes at once, while 3 of 5 leaves it open. A conversation has
// nothing to count, so it completes with the value still 0.
TEST_F(QuestChainTest, AcceptingFollowsTheLevelTheTypeAndTheHeldItems) {
    struct Case {
        std::string name;
        Row row;
        int etcHeld;
        bool accepted;
        bool complete;
        double value;
    };
    for (const Case& c : {
             Case{"below the level nothing changes", {Quest::Hunt, 5, 11}, 0, false, false, 0},
             Case{"at the level a hunt is taken", {Quest::Hunt, 5, 10}, 0, true, false, 0},
             Case{"7 held of a goal of 5: complete at once", {.type = Quest::CollectEtcItem, .e = Etc::Jewelry}, 7, true, true, 7},
             Case{"3 held of 5", {.type = Quest::CollectEtcItem, .e = Etc::Jewelry}, 3, true, false, 3},
             Case{"a conversation is complete at once", {.type = Quest::ConversationNPC, .n = NPC::Tams}, 0, true, true, 0},
         }) {
        SCOPED_TRACE(c.name);
        // With no record, acceptance starts from a fresh quest and the case before leaves no
        // trace.
        me->questData = nullptr;
        me->etcInventoryData->clear();
        // The items come before acceptance, because the case is about what acceptance finds
        // already in the inventory.
        if (c.etcHeld > 0) InventoryManager::obtainEtcItem(*me, Etc::Jewelry, c.etcHeld, false, true);
        setRow(c.row);
        // Counted after the items are handed over, so a dialog opened during the preparation would
        // not be blamed on acceptance.
        const std::size_t dialogs = dialog->keys.size();
        QuestManager::acceptQuest(*me);
        EXPECT_EQ(quest()->isAccepted, c.accepted);
        EXPECT_EQ(quest()->isComplete, c.complete);
        EXPECT_EQ(quest()->value, c.value);
        EXPECT_EQ(dialog->keys.size(), dialogs) << "acceptance opens no dialog";
    }
}

// Accepting has side effects, here a weapon and a starting value, so a second call must stop
// before it reaches them.
TEST_F(QuestChainTest, AnAcceptedQuestAcceptedAgainChangesNothing) {
    setRow({.type = Quest::EquipWeapon});
    QuestManager::acceptQuest(*me);
    ASSERT_EQ(me->weaponInventoryData->size(), 1u);
    // A marker value that acceptance would not produce by itself: were the quest started again,
    // the value would no longer be 0.5.
    quest()->value = 0.5;
    QuestManager::acceptQuest(*me);
    EXPECT_EQ(me->weaponInventoryData->size(), 1u) << "no second weapon";
    EXPECT_EQ(quest()->value, 0.5);
}

// No draw source is passed in, so the test checks just what must hold for whichever weapon is
// drawn: the class follows the job, the grade is C, the type is not Legend, and the weapon lies
// unequipped in the inventory.
TEST_F(QuestChainTest, AWeaponQuestGivesAGradeCWeaponOfTheJobsClass) {
    setRow({.type = Quest::EquipWeapon});
    for (const auto& [job, weaponClass] : {std::pair{Job::Warrior, WT::WeaponClassType::Sword}, std::pair{Job::Archer, WT::WeaponClassType::Bow},
                                           std::pair{Job::Wizard, WT::WeaponClassType::Ord}}) {
        SCOPED_TRACE(std::string(record::enumName(job)));
        me->questData = nullptr;
        // Emptied for each job, so front() below is the weapon this acceptance gave.
        me->weaponInventoryData->clear();
        me->characterType = job;
        QuestManager::acceptQuest(*me);
        ASSERT_EQ(me->weaponInventoryData->size(), 1u);
        const auto& weapon = me->weaponInventoryData->front();
        EXPECT_EQ(weapon->currentWeaponType->currentWeaponClassType, weaponClass);
        EXPECT_NE(weapon->currentWeaponType->currentWeaponType, WT::WeaponType::Legend);
        EXPECT_EQ(weapon->currentGrade, InventoryManager::Grade::C);
        EXPECT_FALSE(weapon->isEquipped);
        EXPECT_TRUE(quest()->isAccepted);
    }
}

// Pins both ends of the draw bands: 0 gives Ice, 10000 and 19999 Barbari, 20000 and 29999 Magic,
// while 30000 and 39999 fall on Legend and cause another draw. The script {39999, 30000, 20000}
// therefore passes over two Legends and settles on Magic.
TEST_F(QuestChainTest, TheWeaponTypeIsDrawnAgainOnLegend) {
    struct Case {
        std::deque<int> draws;
        WT::WeaponType type;
    };
    for (const Case& c : {Case{{0}, WT::WeaponType::Ice}, Case{{19999}, WT::WeaponType::Barbari}, Case{{29999}, WT::WeaponType::Magic},
                          Case{{30000, 10000}, WT::WeaponType::Barbari}, Case{{39999, 30000, 20000}, WT::WeaponType::Magic}}) {
        ScriptedDraws draws{c.draws};
        // std::ref hands over the source itself and not a copy, so repeated draws move along one
        // script.
        const WT kind = QuestManager::getRandomWeaponTypeData(Job::Archer, std::ref(draws));
        EXPECT_EQ(kind.currentWeaponType, c.type) << c.draws.front();
        EXPECT_EQ(kind.currentWeaponClassType, WT::WeaponClassType::Bow);
    }
    // Drives the same redraw through acceptQuest: 30000 is a Legend and is passed over, 10000
    // gives Barbari, and the 2 goes to the draw that picks the attribute, expected to be Destroy.
    ScriptedDraws forced{{30000, 10000, 2}};
    me->questData = nullptr;
    setRow({.type = Quest::EquipWeapon});
    QuestManager::acceptQuest(*me, std::ref(forced));
    ASSERT_EQ(me->weaponInventoryData->size(), 1u);
    EXPECT_EQ(me->weaponInventoryData->front()->currentWeaponType->currentWeaponType, WT::WeaponType::Barbari);
    EXPECT_EQ(me->weaponInventoryData->front()->currentWeaponType->currentWeaponAttributeType, WT::WeaponAttributeType::Destroy);
}

// With every slot taken the weapon has nowhere to go. Acceptance is not rolled back for that: the
// quest counts as taken but not complete, no weapon is stored, and the player is told by a line on
// the HUD.
TEST_F(QuestChainTest, AFullInventoryRefusesTheWeaponButTheQuestIsTaken) {
    setRow({.type = Quest::EquipWeapon});
    fillTo(*me, me->inventorySlotCount);
    QuestManager::acceptQuest(*me);
    EXPECT_TRUE(me->weaponInventoryData->empty());
    EXPECT_TRUE(quest()->isAccepted);
    EXPECT_FALSE(quest()->isComplete);
    EXPECT_FALSE(hud->gainTexts.empty()) << "the red no-room line";
}

// The switch is set before acceptance, so a false afterwards means that accepting the quest turned
// it off. That is expected for the two types marked false in the list.
TEST_F(QuestChainTest, QuestAutoPlayStaysOnExceptForConversationsAndWeapons) {
    for (const auto& [type, staysOn] : {std::pair{Quest::Hunt, true}, std::pair{Quest::MoveToField, true}, std::pair{Quest::CollectEtcItem, true},
                                        std::pair{Quest::ConversationNPC, false}, std::pair{Quest::EquipWeapon, false}}) {
        SCOPED_TRACE(std::string(record::enumName(type)));
        me->questData = nullptr;
        setRow({.type = type, .e = Etc::Jewelry});
        QuestManager::setQuestAutoPlay(true);
        QuestManager::acceptQuest(*me);
        EXPECT_EQ(quest()->isAutoPlayOn, staysOn);
    }
}

// Follows a full report. 12 potions are held against a goal of 10, so the hand-in takes 10 and
// leaves 2; both rewards are paid, and a fresh record for row 2 replaces the finished one.
// Reporting again must neither move the index nor pay the 5 junior potions twice.
TEST_F(QuestChainTest, AReportHandsInTheItemsPaysTheRowsAndMovesOnOnce) {
    setRow({.type = Quest::CollectConsumableItem, .goal = 10, .c = Consumable::StarterHPPotion});
    // Gives the chain a place to go after row 1.
    setRow({.type = Quest::Hunt}, 2);
    DataManager::RandomData random;
    ASSERT_TRUE(InventoryManager::obtainConsumableItem(*me, Consumable::StarterHPPotion, 12, false, true, random));
    QuestManager::acceptQuest(*me);
    ASSERT_TRUE(quest()->isComplete);
    QuestManager::setQuestAutoPlay(true);
    // Keeping the old record alive means the next one cannot reuse its address, so comparing the
    // pointers truly tells whether a new record was made.
    const auto before = quest();

    // Filled after the quest items are in, so the reward potions arrive with no free slot. The
    // reward has to be paid all the same and must not be lost.
    fillTo(*me, me->inventorySlotCount);
    const double goldBefore = gold();

    QuestManager::questComplete(*me);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*me, Consumable::StarterHPPotion), 2);
    // The expected gold is worked out from getMonsterDropGold at run time, so the check follows
    // that function instead of repeating an amount.
    EXPECT_DOUBLE_EQ(gold(), goldBefore + 22 * MonsterManager::getMonsterDropGold(1, false));
    EXPECT_EQ(juniorPotions(), 5) << "a new stack past a full inventory";

    const auto next = quest();
    EXPECT_NE(next, before);
    EXPECT_EQ(next->currentQuestIndex, 2);
    EXPECT_EQ(next->value, 0.0);
    EXPECT_FALSE(next->isAccepted || next->isComplete || next->isAutoPlayOn);

    QuestManager::questComplete(*me);
    EXPECT_EQ(quest()->currentQuestIndex, 2) << "a second report on the new, unfinished quest does nothing";
    EXPECT_EQ(juniorPotions(), 5);
}

// A report must count the held items again and not rely on isComplete, which may be out of date.
// The quest completes with 5 of 5, the stack is then cut to 3, and the report has to set the value
// to 3, drop the complete mark and keep the quest accepted, so that it can go on from there.
TEST_F(QuestChainTest, AReportThatFindsFewerItemsThanTheGoalReopensTheQuest) {
    struct Case {
        std::string name;
        Row row;
    };
    for (const Case& c : {Case{"etc", {.type = Quest::CollectEtcItem, .goal = 5, .e = Etc::Jewelry}},
                          Case{"consumable", {.type = Quest::CollectConsumableItem, .goal = 5, .c = Consumable::StarterHPPotion}}}) {
        SCOPED_TRACE(c.name);
        me->questData = nullptr;
        me->etcInventoryData->clear();
        me->consumableInventoryData->clear();
        setRow(c.row);
        DataManager::RandomData random;
        // Both kinds of item are given in both cases. The kind the quest does not ask for stays at
        // 5, which with the 3 left of the other makes the 8 expected below.
        InventoryManager::obtainEtcItem(*me, Etc::Jewelry, 5, false, true);
        InventoryManager::obtainConsumableItem(*me, Consumable::StarterHPPotion, 5, false, true, random);
        QuestManager::acceptQuest(*me);
        ASSERT_TRUE(quest()->isComplete);
        // Two units leave where no event sees it (as a vault deposit would).
        (c.row.e != Etc::None ? me->etcInventoryData->front()->count : me->consumableInventoryData->front()->count) = 3;

        QuestManager::questComplete(*me);
        EXPECT_EQ(quest()->currentQuestIndex, 1);
        EXPECT_EQ(quest()->value, 3.0);
        EXPECT_FALSE(quest()->isComplete);
        EXPECT_TRUE(quest()->isAccepted);
        EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::Jewelry) + InventoryManager::getConsumableItemCount(*me, Consumable::StarterHPPotion), 8)
            << "nothing consumed";
        EXPECT_EQ(gold(), 0.0);
        EXPECT_EQ(juniorPotions(), 0);
    }
}

// Accepting a hunt does not complete it, so the report has to stop before it pays or moves the
// index.
TEST_F(QuestChainTest, AnUnfinishedQuestReportsNothing) {
    setRow({.type = Quest::Hunt});
    QuestManager::acceptQuest(*me);
    QuestManager::questComplete(*me);
    EXPECT_EQ(quest()->currentQuestIndex, 1);
    EXPECT_EQ(gold(), 0.0);
}

// The chain can end in two ways, with a closing row of type None or with no row at all at the
// index, and both must behave alike. The row is tested first because the second pass clears the
// table.
TEST_F(QuestChainTest, PastTheChainNothingCountsAcceptsOrPays) {
    auto closing = setRow({.type = Quest::None, .goal = 0}, 1);
    for (const bool hasRow : {true, false}) {
        SCOPED_TRACE(hasRow ? "the closing row" : "no row");
        if (!hasRow) BalanceManager::currentBalanceData()->questDataDictionary->clear();
        me->questData = nullptr;
        QuestManager::acceptQuest(*me);
        EXPECT_FALSE(quest()->isAccepted);
        // The value would be 1 against a goal of 0, so a bare comparison of the two would complete
        // the quest here.
        QuestManager::increaseQuestValue(*me, 1.0, false);
        EXPECT_FALSE(quest()->isComplete) << "a goal of 0 is never reached";
        // Forced by hand, to show that the report itself refuses at the end of the chain even when
        // the record claims to be complete.
        quest()->isComplete = true;
        QuestManager::questComplete(*me);
        EXPECT_EQ(quest()->currentQuestIndex, 1);
        EXPECT_EQ(QuestManager::getCurrentQuestDescription(), I18NManager::Get("NEXT_UPDATE"));
        EXPECT_EQ(gold(), 0.0);
    }
}

// onFrame is called by hand with DataManager::isLoadedData as its gate. Nothing else changes
// between the first two calls, so the conversation must be held back by that flag and then
// accepted and completed in a single frame.
TEST_F(QuestChainTest, TheFrameWaitsForTheSaveThenCompletesAConversation) {
    auto& quests = scene().createObject("Quests").addComponent<QuestManager>();
    setRow({.type = Quest::ConversationNPC, .n = NPC::Tams});
    DataManager::isLoadedData = false;
    quests.onFrame();
    EXPECT_FALSE(quest()->isComplete || quest()->isAccepted) << "nothing before the save is loaded";
    DataManager::isLoadedData = true;
    quests.onFrame();
    EXPECT_TRUE(quest()->isComplete && quest()->isAccepted);

    // A hunt at the same index, with the save still marked as loaded, shows that the frame step
    // leaves other types for the player to accept.
    me->questData = nullptr;
    setRow({.type = Quest::Hunt});
    quests.onFrame();
    EXPECT_FALSE(quest()->isComplete || quest()->isAccepted) << "only a conversation";
    // The flag is static and would otherwise stay true for the tests that run after this one.
    DataManager::isLoadedData = false;
}

// The type chooses the text, and for Hunt and Gold the targets that are set choose the variant: a
// hunt with no target uses HUNT_1, with a field HUNT_2, with a monster HUNT_3 and with both
// HUNT_4. The expected strings come from the same translations, so what is checked is the key, the
// arguments and their order.
TEST_F(QuestChainTest, TheDescriptionFillsTheTypesTextWithTheTargetsAndTheProgress) {
    const std::string field = FieldManager::getFieldName(Field::Field1_3, false, true, false);
    const std::string mushroom = MonsterManager::getMonsterName(Monster::Mushroom);
    const std::string format = I18NManager::Get("QUEST_DESCRIPTION_HUNT_4");
    // HUNT_4 takes a field, a monster and the progress, so its text needs a third slot. A lookup
    // that returned text without slots would make the comparisons below meaningless.
    ASSERT_NE(format.find("{2}"), std::string::npos);
    struct Case {
        Row row;
        std::string key;
        std::vector<std::string> args;
    };
    // Matches the value 1234 and the goal 5000 set in the loop, both with their thousands grouped.
    const std::string progress = "1,234 / 5,000";
    for (const Case& c : std::vector<Case>{
             {{.type = Quest::Hunt}, "QUEST_DESCRIPTION_HUNT_1", {progress}},
             {{.type = Quest::Hunt, .f = Field::Field1_3}, "QUEST_DESCRIPTION_HUNT_2", {field, progress}},
             {{.type = Quest::Hunt, .m = Monster::Mushroom}, "QUEST_DESCRIPTION_HUNT_3", {mushroom, progress}},
             {{.type = Quest::Hunt, .f = Field::Field1_3, .m = Monster::Mushroom}, "QUEST_DESCRIPTION_HUNT_4", {field, mushroom, progress}},
             {{.type = Quest::CollectEtcItem, .e = Etc::Booty_Mushroom}, "QUEST_DESCRIPTION_COLLECT_BOOTY_1",
              {mushroom, InventoryManager::getEtcItemName(Etc::Booty_Mushroom), progress}},
             {{.type = Quest::SoulStone, .m = Monster::Mushroom}, "QUEST_DESCRIPTION_SOUL_1", {mushroom, progress}},
             {{.type = Quest::SoulStone}, "QUEST_DESCRIPTION_SOUL_1", {"", progress}},
             {{.type = Quest::Gold}, "QUEST_DESCRIPTION_GOLD_1", {progress}},
             {{.type = Quest::Gold, .f = Field::Field1_3}, "QUEST_DESCRIPTION_GOLD_2", {field, progress}},
             {{.type = Quest::ConversationNPC, .n = NPC::Tams}, "QUEST_DESCRIPTION_CONVERSATION_1", {NPCManager::getNPCName(NPC::Tams)}},
             {{.type = Quest::EquipWeapon}, "QUEST_DESCRIPTION_EQUIP_WEAPON", {}},
             {{.type = Quest::MoveToField, .f = Field::Field1_3}, "QUEST_DESCRIPTION_MOVE_TO_FIELD", {field}},
             {{.type = Quest::SpawnBoss, .m = Monster::KingMushroom}, "QUEST_DESCRIPTION_SPAWN_BOSS",
              {MonsterManager::getMonsterName(Monster::KingMushroom)}},
             {{.type = Quest::CollectConsumableItem, .c = Consumable::StarterHPPotion}, "QUEST_DESCRIPTION_COLLECT_CONSUMABLE",
              {InventoryManager::getConsumableItemName(Consumable::StarterHPPotion), progress}},
             {{.type = Quest::HuntMiniBoss, .m = Monster::Mushroom}, "QUEST_DESCRIPTION_HUNT_MINI_BOSS", {mushroom, progress}},
             {{.type = Quest::None}, "NEXT_UPDATE", {}},
         }) {
        SCOPED_TRACE(c.key);
        Row row = c.row;
        row.goal = 5000;
        setRow(row);
        me->questData = nullptr;
        // The record was just set to null, so this call creates a new one and puts the progress on
        // it.
        quest()->value = 1234;
        const std::string text = I18NManager::Get(c.key);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(QuestManager::getCurrentQuestDescription(), Util::Format(text, c.args));
        // Equal strings are not enough: if a text lacked a slot, both sides would drop the
        // argument in the same way. Each argument is therefore searched for as well, except the
        // empty one of the SoulStone quest without a monster, which find would match in any text.
        for (const std::string& arg : c.args) {
            if (!arg.empty()) {
                EXPECT_NE(QuestManager::getCurrentQuestDescription().find(arg), std::string::npos) << arg;
            }
        }
    }
    // The loop only ever wrote row 1, so index 2 has none.
    quest()->currentQuestIndex = 2;
    EXPECT_EQ(QuestManager::getCurrentQuestDescription(), I18NManager::Get("NEXT_UPDATE")) << "an index past the table";
}

// The title is built from the index alone: the table is empty in this test, and quest 2 still gets
// its name.
TEST_F(QuestChainTest, TheTitleAndTheMarks) {
    EXPECT_EQ(QuestManager::getQuestTitleName(2), I18NManager::Get("MAIN") + " " + I18NManager::Get("QUEST_NAME_2"));
    EXPECT_EQ(QuestManager::getQuestBubbleSprite(QuestManager::QuestBubbleType::NewQuest), nullptr) << "no cache in this scene";
}

// The world gates against the chain: Rirozu closes at 36 until some character reaches 78, Trabian
// opens at 36, the last three worlds open above 77.
TEST_F(QuestChainTest, TheWorldGatesFollowTheCurrentAndTheHighestIndex) {
    // The second character holds the highest index, so a case can tell the progress of the
    // character being played from the best progress of all.
    auto other = std::make_shared<DataManager::CharacterData>(Job::Archer, "Other");
    (*DataManager::currentGameData->characterDataList)[1] = other;
    struct Case {
        int current;
        int highest;
        bool rirozu;
        bool trabian;
        bool demos;
    };
    // The last two cases separate the two indexes. With current 36 and highest 78 Rirozu is open
    // again, so the highest index reopens it; with current 35 and highest 77 Trabian stays closed
    // although the other character is far past 36, so below 78 that gate goes by the current
    // index.
    for (const Case& c : {Case{35, 35, true, false, false}, Case{36, 36, false, true, false}, Case{77, 77, false, true, false},
                          Case{78, 78, true, true, true}, Case{36, 78, true, true, true}, Case{35, 77, true, false, false}}) {
        SCOPED_TRACE("current " + std::to_string(c.current) + ", highest " + std::to_string(c.highest));
        me->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{c.current});
        other->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{c.highest});
        EXPECT_EQ(FieldManager::isAvailableField(Field::Field1_1), c.rirozu);
        EXPECT_EQ(FieldManager::isAvailableField(Field::World_1), c.rirozu);
        EXPECT_EQ(FieldManager::isDisappearField(WorldManager::WorldType::Rirozu), !c.rirozu);
        EXPECT_EQ(FieldManager::isAvailableField(Field::Field2_1), c.trabian);
        EXPECT_EQ(FieldManager::isDisappearField(WorldManager::WorldType::Trabian), !c.trabian);
        EXPECT_EQ(FieldManager::isAvailableField(Field::Field3_1), c.demos);
        EXPECT_EQ(FieldManager::isAvailableField(Field::World_5), c.demos);
        // Demos can be closed without counting as disappeared. For Rirozu and Trabian the two
        // answers are opposites in every case, so one must not be derived from the other for all
        // worlds.
        EXPECT_FALSE(FieldManager::isDisappearField(WorldManager::WorldType::Demos));
    }
}

}  // namespace
