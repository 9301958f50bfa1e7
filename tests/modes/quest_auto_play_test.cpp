// Quest auto-play in the in-game scene: what questAutoPlayAction decides for each kind of quest,
// the per-frame follow-up, the early MoveToField, quest 36's trip out of the closed first world and
// a quest NPC without a placement.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_world_map.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

using Quest = QuestManager::QuestType;
using Field = FieldManager::FieldType;
using NPC = NPCManager::NPCType;
using Monster = MonsterManager::MonsterType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;

// A quest row of the test: its type, client and targets (None where unset).
struct Row {
    // The defaults give a quest without any target whose client stands in World_1, so a case such
    // as {Quest::Gold, NPC::Obue} spells out just the members its decision depends on.
    Quest type = Quest::Hunt;
    NPC client = NPC::Obue;
    NPC target = NPC::None;
    Field field = Field::None;
    Monster monster = Monster::None;
    Etc etc = Etc::None;
    // The field in which the quest's NPC is looked up. The walking cases expect to path-find to
    // World_1 because of this default, and the test of a missing placement sets Field1_5 here
    // instead.
    Field fixed = Field::World_1;
};

// What quest auto-play is doing: the NPC walked to, the field path-found to, the hunt's request,
// the conversation open (its NPC) and the switch.
struct Doing {
    // The defaults describe an idle character with the switch off, so an expected value names what
    // differs, and a bare Doing{} states that nothing at all is running.
    NPC walkingTo = NPC::None;
    Field pathFinding = Field::None;
    std::optional<std::pair<Field, Monster>> hunt = std::nullopt;
    std::optional<NPC> conversation = std::nullopt;
    bool isAutoPlayOn = false;
    // Compares every member, so a case also fails when something it does not name has started,
    // such as a hunt beside the expected walk.
    bool operator==(const Doing&) const = default;
};

// gtest picks this operator up to print both sides of a failed comparison. The enums go out as
// their integer values.
std::ostream& operator<<(std::ostream& out, const Doing& d) {
    out << "walking to " << static_cast<int>(d.walkingTo) << ", path finding to " << static_cast<int>(d.pathFinding) << ", hunt ";
    if (d.hunt) out << static_cast<int>(d.hunt->first) << "/" << static_cast<int>(d.hunt->second);
    else out << "none";
    // An absent conversation prints as -99. That differs from an open conversation with NPC::None,
    // which is the result expected when a quest is reported directly.
    out << ", conversation " << (d.conversation ? static_cast<int>(*d.conversation) : -99) << ", switch " << d.isAutoPlayOn;
    return out;
}

// A test puts a quest on the live character with setQuest, starts auto-play through QuestManager
// and compares doing() with the expected snapshot. The auto-play state sits in statics of
// QuestManager and CharacterManager, which outlive a single test, so SetUp, reset and TearDown put
// it back by hand.
class QuestAutoPlayTest : public test::IngameSceneTest {
protected:
    // Quests at kIndex and after it are the test's own rows.
    static constexpr int kIndex = 300;

    // The hold flag is cleared before the character enters, so one left by an earlier test cannot
    // carry over. The sixty frames keep the test body from starting on the scene's very first
    // frame.
    void SetUp() override {
        IngameSceneTest::SetUp();
        QuestManager::isQuestAutoPlayHeld = false;
        me = playWarrior(Field::World_1, "Hero");
        frames(60);
    }
    // The statics are cleared while the scene still exists, before the base class takes it down. A
    // pending map move or an unfinished walk would otherwise be there when the next test in the
    // process begins.
    void TearDown() override {
        CharacterManager::isMovingToNextMap = false;
        QuestManager::clearAutoConversation();
        QuestManager::m_isPlayingQuestForComplete = false;
        IngameSceneTest::TearDown();
    }

    // Replaces whatever row the table holds at index. The required level is 1, so the level does
    // not stand in the way unless a test raises it afterwards.
    static void putRow(int index, const Row& r) {
        auto row = std::make_shared<BalanceManager::QuestData>();
        row->questIndex = index;
        row->questRequireLevel = 1;
        row->questType = r.type;
        // One arrival finishes a move, while the other types need 5, which a test can fill with a
        // single increase of 5.0.
        row->questCompleteValue = r.type == Quest::MoveToField ? 1.0 : 5.0;
        row->clientNpcType = r.client;
        row->targetNPCType = r.target;
        row->targetFieldType = r.field;
        row->targetMonsterType = r.monster;
        row->targetEtcItemType = r.etc;
        row->fixedNPCFieldType = r.fixed;
        (*BalanceManager::currentBalanceData()->questDataDictionary)[index] = row;
    }
    // Makes row the current quest in that state, with a next row whose client is nextClient.
    std::shared_ptr<DataManager::QuestData> setQuest(const Row& row, bool accepted, bool complete, bool autoOn, NPC nextClient = NPC::Juno) {
        putRow(kIndex, row);
        // The following row has to exist because the decision on a complete quest looks at its
        // client: with NPC::None there, the quest is reported on the spot instead of after a walk.
        Row next;
        next.client = nextClient;
        putRow(kIndex + 1, next);
        auto quest = std::make_shared<DataManager::QuestData>();
        quest->currentQuestIndex = kIndex;
        quest->isAccepted = accepted;
        quest->isComplete = complete;
        quest->isAutoPlayOn = autoOn;
        // The record is replaced as a whole, so no progress stays from the case before. The
        // returned pointer shares the object the character now holds, which lets a test read
        // changes such as isAccepted through it.
        me->questData = quest;
        return quest;
    }
    // Stops every job and closes the conversation, as before a decision.
    void reset() {
        CharacterManager::stopAutoHunt(hero());
        // A missing window counts as a closed one, here and in doing().
        if (UIWindowConverstation* window = conversationWindow()) window->close(true);
        QuestManager::clearAutoConversation();
        QuestManager::m_isPlayingQuestForComplete = false;
        CharacterManager::isMovingToNextMap = false;
    }
    static UIWindowConverstation* conversationWindow() { return UIWindowConverstation::instance(); }
    // Builds the snapshot from the live statics, the window and the quest record, reading each
    // part by itself. A walk under way therefore shows both walkingTo and pathFinding, while a
    // walk whose path-finding was stopped shows walkingTo alone.
    Doing doing() const {
        Doing d;
        // The target NPC is read only while the playing flag is set, so a target left from an
        // earlier walk is not reported as a current one.
        if (QuestManager::m_isConversationAutoPlaying) d.walkingTo = QuestManager::m_targetAutoPlayngNPCType;
        Field target = Field::None;
        if (CharacterManager::isPlayingPathFind(*me, target)) d.pathFinding = target;
        // Running hunts are kept under the character they belong to, and no entry for the hero
        // means no hunt.
        if (const auto hunt = CharacterManager::m_autoHuntCoroutines.find(hero()); hunt != CharacterManager::m_autoHuntCoroutines.end())
            d.hunt = std::make_pair(hunt->second.targetField, hunt->second.targetMonster);
        // isOpen is an optional, and an unset value reads as closed.
        if (const UIWindowConverstation* window = conversationWindow(); window != nullptr && window->isOpen.value_or(false))
            d.conversation = window->m_targetNPC;
        d.isAutoPlayOn = me->questData != nullptr && me->questData->isAutoPlayOn;
        return d;
    }

    // The save record of the character being played. A test that enters again with playWarrior
    // must assign it anew, as the quest 36 test does, or its checks would read the earlier record.
    std::shared_ptr<DataManager::CharacterData> me;
};

// Each case makes one decision and checks three results: the snapshot, the for-complete flag and
// the accepted mark. The cases share a single scene, so a walk or hunt left running by one would
// show up in the next without the reset between them.
TEST_F(QuestAutoPlayTest, TheDecisionFollowsTheSwitchTheStateAndTheKindOfQuest) {
    using HuntRequest = std::pair<Field, Monster>;
    struct Case {
        std::string name;
        Row row;
        bool accepted, complete, autoOn;
        NPC nextClient;
        bool mapMovePending;
        Doing expected;
        // Expected in m_isPlayingQuestForComplete afterwards: true once an accepted quest is being
        // worked on, even for Gold, where nothing starts, and false when the character walks to an
        // NPC, reports, or makes no decision.
        bool forComplete;
        // Differs from accepted in one case, the quest that is complete before acceptance: it goes
        // in unaccepted and comes out accepted. Merely offered quests stay unaccepted during the
        // walk to the client.
        bool acceptedAfter;
    };
    // The values follow the member order of Row: type, client, target NPC, field, monster. This
    // one asks for Mushroom on Field1_2, and the expected hunt repeats exactly that pair.
    const Row hunt{Quest::Hunt, NPC::Obue, NPC::None, Field::Field1_2, Monster::Mushroom};
    const Row move{Quest::MoveToField, NPC::Juno, NPC::None, Field::Field1_3};
    // Client and target differ on purpose, so the expected walk to Obue shows that an accepted
    // conversation quest heads for the target and not back to Juno.
    const Row talk{Quest::ConversationNPC, NPC::Juno, NPC::Obue};
    const Case cases[] = {
        {"off: nothing", hunt, true, false, false, NPC::Juno, false, {}, false, true},
        {"a world-map move pending: nothing", hunt, true, false, true, NPC::Juno, true, {.isAutoPlayOn = true}, false, true},
        {"offered: walk to the client", hunt, false, false, true, NPC::Juno, false,
         {.walkingTo = NPC::Obue, .pathFinding = Field::World_1, .isAutoPlayOn = true}, false, false},
        {"complete before acceptance: marked accepted, walk to the client", move, false, true, true, NPC::Obue, false,
         {.walkingTo = NPC::Juno, .pathFinding = Field::World_1, .isAutoPlayOn = true}, false, true},
        {"complete, the next row has no client: reported directly", hunt, true, true, true, NPC::None, false,
         {.conversation = NPC::None, .isAutoPlayOn = true}, false, true},
        {"MoveToField offered, the next row has no client: still walks to the client", move, false, false, true, NPC::None, false,
         {.walkingTo = NPC::Juno, .pathFinding = Field::World_1, .isAutoPlayOn = true}, false, false},
        {"MoveToField complete and accepted, the next row has no client: reported directly", move, true, true, true, NPC::None, false,
         {.conversation = NPC::None, .isAutoPlayOn = true}, false, true},
        {"ConversationNPC accepted: walk to the target", talk, true, true, true, NPC::Juno, false,
         {.walkingTo = NPC::Obue, .pathFinding = Field::World_1, .isAutoPlayOn = true}, false, true},
        {"Hunt: auto-hunt on the field and monster", hunt, true, false, true, NPC::Juno, false,
         {.hunt = HuntRequest{Field::Field1_2, Monster::Mushroom}, .isAutoPlayOn = true}, true, true},
        {"HuntMiniBoss: auto-hunt on the field", {Quest::HuntMiniBoss, NPC::Obue, NPC::None, Field::Field1_4}, true, false, true, NPC::Juno,
         false, {.hunt = HuntRequest{Field::Field1_4, Monster::None}, .isAutoPlayOn = true}, true, true},
        {"CollectEtcItem: auto-hunt the booty's monster",
         {Quest::CollectEtcItem, NPC::Inyou, NPC::None, Field::None, Monster::None, Etc::Booty_PoisonMushroom}, true, false, true,
         NPC::Juno, false, {.hunt = HuntRequest{Field::None, Monster::PoisonMushroom}, .isAutoPlayOn = true}, true, true},
        {"SoulStone: auto-hunt the monster", {Quest::SoulStone, NPC::Obue, NPC::None, Field::None, Monster::LeafSlime}, true, false, true,
         NPC::Juno, false, {.hunt = HuntRequest{Field::None, Monster::LeafSlime}, .isAutoPlayOn = true}, true, true},
        {"MoveToField accepted: path find to the field", move, true, false, true, NPC::Juno, false,
         {.pathFinding = Field::Field1_3, .isAutoPlayOn = true}, true, true},
        {"SpawnBoss in a town with monsters: auto-hunt there", {Quest::SpawnBoss, NPC::Obue}, true, false, true, NPC::Juno, false,
         {.hunt = HuntRequest{Field::World_1, Monster::None}, .isAutoPlayOn = true}, true, true},
        {"Gold: nothing", {Quest::Gold, NPC::Obue}, true, false, true, NPC::Juno, false, {.isAutoPlayOn = true}, true, true},
        {"EquipWeapon: nothing", {Quest::EquipWeapon, NPC::Tams}, true, false, true, NPC::Juno, false, {.isAutoPlayOn = true}, true, true},
        {"CollectConsumableItem: nothing", {Quest::CollectConsumableItem, NPC::Tams}, true, false, true, NPC::Juno, false,
         {.isAutoPlayOn = true}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const auto quest = setQuest(c.row, c.accepted, c.complete, c.autoOn, c.nextClient);
        // Set after reset, which would clear it again.
        CharacterManager::isMovingToNextMap = c.mapMovePending;
        // Starts the flag at the opposite of the expected value, so a decision that leaves it
        // untouched fails. For a hunt it starts false and has to be raised; for a walk to the
        // client it starts true and has to be lowered.
        QuestManager::m_isPlayingQuestForComplete = !c.forComplete;
        // The pending move is the exception: the flag starts at false and must still be false
        // afterwards.
        if (c.mapMovePending) QuestManager::m_isPlayingQuestForComplete = false;
        QuestManager::questAutoPlayAction();
        Doing found = doing();
        // A hunt elsewhere path-finds there by itself.
        if (found.hunt) found.pathFinding = Field::None;
        // Path-finding was blanked for hunts alone, so the walks and the MoveToField case still
        // have to match the field they head for.
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(QuestManager::m_isPlayingQuestForComplete, c.forComplete);
        EXPECT_EQ(quest->isAccepted, c.acceptedAfter);
    }
}

// The flag on the quest record and the answer of isQuestAutoPlay are separate. The flag stays true
// through the whole test, while the answer also needs a row at the current index and a character
// of at least that row's level: a required level of 1 passes here and 2 does not.
TEST_F(QuestAutoPlayTest, TheSwitchIsOnlyOnAtTheQuestsLevelAndWithinTheChain) {
    setQuest({Quest::Hunt, NPC::Obue, NPC::None, Field::Field1_2}, false, false, true);
    EXPECT_TRUE(QuestManager::isQuestAutoPlay());
    (*BalanceManager::currentBalanceData()->questDataDictionary)[kIndex]->questRequireLevel = 2;
    EXPECT_FALSE(QuestManager::isQuestAutoPlay()) << "below the quest's level";
    EXPECT_TRUE(me->questData->isAutoPlayOn) << "the switch itself is kept";
    // setQuest wrote rows 300 and 301, so index 350 points beyond them.
    me->questData->currentQuestIndex = kIndex + 50;
    EXPECT_FALSE(QuestManager::isQuestAutoPlay()) << "past the chain's rows";
    QuestManager::questAutoPlayAction();
    EXPECT_EQ(doing(), Doing{.isAutoPlayOn = true}) << "nothing is played past the chain";
}

// The monster lookup is passed in as a callable, so fields can be populated without touching the
// real tables. From field 10, fields 8 and 12 are both two steps away and the lower wins; 11 is
// one step away and beats 7, which is three; field 10 itself is at distance zero and beats 9.
TEST_F(QuestAutoPlayTest, TheBossFieldIsTheNearestWithMonstersTheLowerOnATie) {
    struct Case {
        std::string name;
        Field from;
        std::vector<Field> withMonsters;
        Field expected;
    };
    const Case cases[] = {
        {"from field 10, monsters on 8 and 12", static_cast<Field>(10), {static_cast<Field>(8), static_cast<Field>(12)}, static_cast<Field>(8)},
        {"a nearer one wins", static_cast<Field>(10), {static_cast<Field>(7), static_cast<Field>(11)}, static_cast<Field>(11)},
        {"the current field when it has monsters", static_cast<Field>(10), {static_cast<Field>(9), static_cast<Field>(10)}, static_cast<Field>(10)},
        {"no field with monsters", static_cast<Field>(10), {}, Field::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One monster is enough to make a field count, and an empty list means the field has none.
        const auto monstersOf = [&c](Field field) {
            for (const Field f : c.withMonsters)
                if (f == field) return std::vector<Monster>{Monster::Mushroom};
            return std::vector<Monster>{};
        };
        EXPECT_EQ(QuestManager::getNearestHuntField(c.from, monstersOf), c.expected);
    }
}

// Follows one quest over its turning point. The switch must start the hunt within the call itself,
// since no frame runs before the first check, and the walk back to the client is looked for one
// frame after the goal is reached.
TEST_F(QuestAutoPlayTest, AHuntReachingItsGoalTurnsIntoAWalkAtTheNextFrame) {
    setQuest({Quest::Hunt, NPC::Obue, NPC::None, Field::Field1_2, Monster::Mushroom}, true, false, false);
    QuestManager::setQuestAutoPlay(true);
    ASSERT_TRUE(doing().hunt.has_value());
    // This single increase fills the goal of 5 that putRow gives a hunt.
    QuestManager::increaseQuestValue(*me, 5.0, true);
    ASSERT_TRUE(me->questData->isComplete);
    frames(1);
    EXPECT_EQ(doing(), (Doing{.walkingTo = NPC::Obue, .pathFinding = Field::World_1, .isAutoPlayOn = true}));
    // The flag has dropped because the character is now on its way to report and no longer working
    // on the goal.
    EXPECT_FALSE(QuestManager::m_isPlayingQuestForComplete);
}

// The meeting distance is 2.0 with the limit included, measured in a straight line and not per
// axis: 1.5 right and 1.5 above is the square root of 4.5, about 2.12, and does not meet, although
// each offset alone is below 2.
TEST_F(QuestAutoPlayTest, TheWalkMeetsItsNPCWithinTwoOnlyWhilePlaying) {
    setQuest({Quest::Hunt, NPC::Juno, NPC::None, Field::Field1_2}, false, false, true);
    const engine::Vector3 juno = NPCManager::getNPCObject(NPC::Juno)->transform().position();
    struct Case {
        std::string name;
        float dx, dy;
        bool playing;
        bool meets;
    };
    const Case cases[] = {
        {"2.01 to the right", 2.01f, 0.0f, true, false},
        {"2.0 to the left", -2.0f, 0.0f, true, true},
        {"2.0 above", 0.0f, 2.0f, true, true},
        {"1.5 to the right and 1.5 above (2.12 away)", 1.5f, 1.5f, true, false},
        {"at the NPC while the game is not playing", 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Meeting the NPC turns the switch off, so each pass turns it on again before asking for a
        // new walk.
        me->questData->isAutoPlayOn = true;
        QuestManager::questAutoPlayAction();
        ASSERT_EQ(doing().walkingTo, NPC::Juno);
        // With path-finding stopped, the hero stays on the spot set next. The walk itself remains
        // pending, which is why a case that does not meet expects walkingTo without a pathFinding
        // field.
        CharacterManager::stopPathFind(hero());
        hero()->transform().setPosition(juno + engine::Vector3{c.dx, c.dy, 0.0f});
        GameManager::currentGameState = c.playing ? GameManager::GameState::Playing : GameManager::GameState::None;
        // The update is called directly instead of running a frame, so nothing else can move the
        // hero between placing it and checking the distance. In the last case the distance is 0,
        // which leaves the game state as the one reason not to meet.
        QuestManager::questAutoPlayUpdate();
        // Put back at once, so the game counts as not playing for this single update.
        GameManager::currentGameState = GameManager::GameState::Playing;
        if (c.meets)
            EXPECT_EQ(doing(), Doing{.conversation = NPC::Juno}) << "the conversation opens, the walk ends and the switch goes off";
        else
            EXPECT_EQ(doing(), (Doing{.walkingTo = NPC::Juno, .isAutoPlayOn = true}));
    }
}

// Nothing here turns auto-play on by hand: the quest is neither accepted nor switched on when the
// hero enters Field1_1. Arriving completes it, and the follow-up then sets the switch and the
// accepted mark and sends the hero back to Juno in World_1, the field just left.
TEST_F(QuestAutoPlayTest, EnteringAMoveToFieldTargetBeforeAcceptingSwitchesOnAndWalksBackToReport) {
    setQuest({Quest::MoveToField, NPC::Juno, NPC::None, Field::Field1_1}, false, false, false, NPC::Obue);
    ASSERT_TRUE(FieldManager::instance()->goToField(Field::Field1_1, true, [] {}));
    // The field starts behind the cover; its quest follow-up comes a frame later.
    for (int i = 0; i < 600 && FieldManager::isFieldChanging; ++i) frames(1);
    // These frames leave room for the follow-up. The wait above ends after 600 frames at most, so
    // a field change that never finishes cannot hang the test.
    frames(2);
    ASSERT_EQ(FieldManager::currentFieldType(), Field::Field1_1);
    // The checks below read me, so it must still be the record in play after the field change.
    ASSERT_EQ(me, CharacterManager::currentCharacterRecord());
    EXPECT_TRUE(me->questData->isComplete);
    EXPECT_TRUE(me->questData->isAccepted) << "auto-play marks it accepted";
    EXPECT_EQ(doing(), (Doing{.walkingTo = NPC::Juno, .pathFinding = Field::World_1, .isAutoPlayOn = true}));
}

// Plays the table's own row 36 instead of one written by setQuest. The ordinary move to Field1_1
// is refused first, so arriving there afterwards shows that quest auto-play can enter a field that
// is closed to a normal move.
TEST_F(QuestAutoPlayTest, QuestThirtySixTravelsOutOfTheClosedFirstWorldToTheCrystal) {
    me = playWarrior(Field::Field1_3, "Hero");
    frames(60);
    // Quest auto-play answers false below a row's required level, so the level is raised before
    // the switch is set.
    me->characterLevel = 15;
    auto quest = std::make_shared<DataManager::QuestData>();
    quest->currentQuestIndex = 36;
    me->questData = quest;
    ASSERT_FALSE(FieldManager::isAvailableField(Field::Field1_1)) << "the first world is closed at quest 36";
    EXPECT_FALSE(FieldManager::instance()->goToField(Field::Field1_1, true, [] {})) << "an ordinary move is refused";

    QuestManager::setQuestAutoPlay(true);
    // Runs at most 3,600 frames and stops at the first open conversation. If none opens, the last
    // check prints the whole snapshot, which tells where the trip stopped.
    for (int i = 0; i < 60 * 60 && !doing().conversation; ++i) frames(1);
    EXPECT_EQ(FieldManager::currentFieldType(), Field::Field1_1);
    EXPECT_EQ(doing().conversation, NPC::DiasiusCrystal) << doing();
}

// A walk needs a position to go to. Without one the switch does not stay on: the final snapshot is
// a plain Doing{}, with auto-play off again and no path-finding left behind.
TEST_F(QuestAutoPlayTest, AQuestNPCWithoutAPlacementSwitchesOffAndWalksNowhere) {
    // Juno stands nowhere in Field1_5.
    setQuest({Quest::Hunt, NPC::Juno, NPC::None, Field::Field1_2, Monster::None, Etc::None, Field::Field1_5}, false, false, false);
    // Capturing starts right before the switch is set, so the log holds what that call wrote. The
    // text doubles as the failure message.
    testing::internal::CaptureStderr();
    QuestManager::setQuestAutoPlay(true);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Juno has no placement"), std::string::npos) << log;
    EXPECT_EQ(doing(), Doing{});
}

// Each press must show exactly one refusal and change nothing: the character's own auto-play, the
// pending map moves and the current field are compared afterwards. At the end quest auto-play goes
// off and auto-hunt is pressed again, which shows that the refusals came from the switch and not
// from a dead button.
TEST_F(QuestAutoPlayTest, TheButtonsThatPlayByThemselvesRefuseWhileQuestAutoPlayIsOn) {
    setQuest({Quest::Hunt, NPC::Obue, NPC::None, Field::Field1_2}, true, false, true);
    UIWindowIngame* hud = UIWindowIngame::instance();
    ASSERT_NE(hud, nullptr);
    struct Case {
        std::string name;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"auto-hunt", [hud] { hud->onClickAutoHunt(); }},
        {"next field", [hud] { hud->onClickNextField(); }},
        {"previous field", [hud] { hud->onClickPrevField(); }},
        {"world map warp", [] { UIWindowWorldMap::instance()->onClickWarp(Field::Field1_1, false); }},
    };
    // Records the text keys asked for, so a refusal is checked by its key and does not depend on
    // the language.
    auto& dialog = scene().createObject("RecordingDialog").addComponent<test::RecordingDialog>();
    dialog.install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the press, because an accepted auto-hunt press would turn it on.
        const bool ownAutoPlay = CharacterManager::isAutoPlayOn();
        // Emptied for each case, so the comparison with a one-element list catches a second dialog
        // as well as a missing one.
        dialog.keys.clear();
        c.press();
        EXPECT_EQ(dialog.keys, std::vector<std::string>{"NO_EXECUTE_AUTO_WHILE_QUEST_AUTO_ON"});
        EXPECT_EQ(CharacterManager::isAutoPlayOn(), ownAutoPlay);
        EXPECT_FALSE(CharacterManager::isMovingToNextMap || CharacterManager::isMovingToPrevMap);
        EXPECT_EQ(FieldManager::currentFieldType(), Field::World_1);
    }
    QuestManager::setQuestAutoPlay(false);
    hud->onClickAutoHunt();
    EXPECT_TRUE(CharacterManager::isAutoPlayOn()) << "with quest auto-play off the button works";
}

}  // namespace
