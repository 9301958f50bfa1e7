// Moves between fields in the in-game scene: portals, dungeon stages, warps and town scrolls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/state_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/ui/canvas.h"
#include "items/inventory_manager.h"
#include "modes/dungeon_manager.h"
#include "platform/ad_provider.h"
#include "scenes/ingame_scene.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "support/scene_windows.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "units/moving_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using Field = FieldManager::FieldType;
using Mode = GameManager::GameModeType;
using Item = InventoryManager::InventoryConsumableItemType;

// The HUD's banner calls, recorded.
class RecordingHud : public UIWindowIngame {
    VELOR_CLASS(RecordingHud)
public:
    // Stores one string per call, world name, a space, then the field text, and does not call the
    // base version. The banner test compares against exactly that form, so a change of separator
    // here breaks it.
    void openNewFieldEntry(WorldManager::WorldType worldType, const std::string& fieldString) override {
        banners.push_back(std::string(record::enumName(worldType)) + " " + fieldString);
    }
    std::vector<std::string> banners;
};

// The in-game scene with a fresh warrior, saving into a folder of its own.
class FieldTravelTest : public test::IngameSceneTest {
protected:
    // The base set-up has to run first, since runtime() and scene() are used right after it.
    // Installing the recording dialog lets tests read the message keys the game raises instead of
    // a drawn window.
    void SetUp() override {
        IngameSceneTest::SetUp();
        // The advert service's results come at the end of a frame, as in the game.
        platform::pumpAdvertsAtEndOfFrame(runtime());
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        frames(1);
    }

    // The account's own character at a quest, playing a field.
    void play(Field field, int questIndex = 1) {
        // The new record replaces slot 0 of the account's list and is kept in the fixture as well,
        // so a test reads the same object the game moves. A failed ASSERT in this helper leaves
        // the helper, not the calling test.
        auto& list = *DataManager::currentGameData->characterDataList;
        record = std::make_shared<DataManager::CharacterData>();
        list[0] = record;
        DataManager::refreshCharacterData(*record);
        ASSERT_TRUE(record->isMine);
        if (record->questData == nullptr) record->questData = std::make_shared<DataManager::QuestData>();
        record->questData->currentQuestIndex = questIndex;
        // The playing index has to point at slot 0 before playField runs, as the field is entered
        // for the character the account is playing.
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        IngameScene::playField(field, parts);
        ASSERT_NE(hero(), nullptr);
        frames(2);
    }
    // Frames until no move is under way, then until the cover has faded away again; the number of
    // frames the move took (-1 when it never ended).
    int settle(int limit = 600) {
        // With no move under way the loop is skipped and the result is 0, so a refused move also
        // passes ASSERT_GE(settle(), 0). Tests that care about the difference check
        // isFieldChanging or the resulting field themselves.
        int n = 0;
        while (FieldManager::isFieldChanging && n < limit) {
            frames(1);
            ++n;
        }
        if (FieldManager::isFieldChanging) return -1;
        // The flag drops while the cover is still opaque, and the fade-out follows after it. These
        // extra frames let the fade finish, so that callers can expect an alpha of 0.
        frames(60);
        return n;
    }
    // Reads the type from the loaded field object, not from the character's record. The two differ
    // during a move, because the record changes at once and the object later.
    Field fieldOnScreen() {
        FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        return field != nullptr ? field->currentFieldType : Field::None;
    }
    float coverAlpha() { return CachedManager::instance()->ingameFadeUI->currentAlpha(); }
    void give(const std::shared_ptr<DataManager::CharacterData>& target, Item item, int count) {
        DataManager::RandomData random;
        ASSERT_TRUE(InventoryManager::obtainConsumableItem(*target, item, count, false, true, random));
    }
    // A record with isMine false, belonging to no list until the test places it in one. The hunt
    // times 42 and 500 are marker values: a refused move must leave 42 standing, while a real
    // field change sets huntTime to 0.
    std::shared_ptr<DataManager::CharacterData> simulatedPlayer(Field at, Field best) {
        auto other = std::make_shared<DataManager::CharacterData>();
        other->isMine = false;
        other->currentFieldType = at;
        other->bestHighFieldType = best;
        other->huntTime = 42.0f;
        other->targetHuntTime = 500.0f;
        return other;
    }

    // Borrowed pointer: the component belongs to the scene object created in SetUp.
    test::RecordingDialog* dialog = nullptr;
    std::shared_ptr<DataManager::CharacterData> record;
};

TEST_F(FieldTravelTest, PortalsLeadForwardAndBackBehindTheCover) {
    play(Field::World_1);
    FieldManager* fields = FieldManager::instance();
    fields->goToNextField();
    EXPECT_TRUE(FieldManager::isFieldChanging);
    EXPECT_EQ(hero()->currentState, StateManager::State::Wait);
    // The record moves at once, the field once the cover is up.
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
    // prevFieldType takes the field being left, and bestHighFieldType rises because Field1_1 lies
    // beyond World_1. Going back later changes the first and leaves the second as it is.
    EXPECT_EQ(record->prevFieldType, Field::World_1);
    EXPECT_EQ(record->bestHighFieldType, Field::Field1_1);
    EXPECT_EQ(fieldOnScreen(), Field::World_1);
    // A second move while the first runs is ignored.
    fields->goToNextField();
    // Had either call been accepted, the record would not still read Field1_1 at the end: the
    // forward one leads on to Field1_2, the backward one to World_1.
    fields->goToPrevField();
    int n = 0;
    // The frame limit keeps a move that never ends from hanging the test; the assertion after the
    // loop then reports it.
    while (FieldManager::isFieldChanging && n < 600) {
        frames(1);
        ++n;
        // The flag is read again after the frame because the swap and the end of the move can fall
        // in the same frame, and then the new field is rightly on screen.
        if (FieldManager::isFieldChanging) {
            EXPECT_NE(fieldOnScreen(), Field::Field1_1) << "the new field before the cover is up";
        }
    }
    ASSERT_FALSE(FieldManager::isFieldChanging);
    // The move counts as finished with the cover still fully up. Fading it away is a separate
    // step, checked 60 frames later.
    EXPECT_FLOAT_EQ(coverAlpha(), 1.0f);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_1);
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
    // Placed 0.2 above the in-portal, at z 0.
    const engine::Vector3 in = FieldManager::inPortal()->transform().position();
    EXPECT_FLOAT_EQ(hero()->transform().position().x, in.x);
    EXPECT_NEAR(hero()->transform().position().y, in.y + 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(hero()->transform().position().z, 0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f);

    fields->goToPrevField();
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::World_1);
    EXPECT_EQ(record->prevFieldType, Field::Field1_1);
    EXPECT_EQ(record->bestHighFieldType, Field::Field1_1);
    // Going back places the hero at the out-portal of the earlier field, the one that leads to the
    // field just left; going forward uses the in-portal.
    EXPECT_FLOAT_EQ(hero()->transform().position().x, FieldManager::outPortal()->transform().position().x);
}

TEST_F(FieldTravelTest, TheLastFieldRefusesItsOutPortalAndLaterMovesStillWork) {
    play(Field::Field5_22, 78);
    FieldManager* fields = FieldManager::instance();
    fields->goToNextField();
    EXPECT_FALSE(FieldManager::isFieldChanging);
    EXPECT_EQ(record->currentFieldType, Field::Field5_22);
    // A closed field asked for directly is refused the same way.
    FieldManager::isFieldChanging = true;
    // The flag was raised by hand just before, so the refusal can be seen to lower it. If it
    // stayed up, every later portal call would be ignored as a second move.
    EXPECT_FALSE(fields->goToField(Field::Length, true, nullptr));
    EXPECT_FALSE(FieldManager::isFieldChanging);
    EXPECT_EQ(record->currentFieldType, Field::Field5_22);
    frames(30);
    // A refusal must not start the cover either: after 30 frames the alpha is still 0.
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f);

    // Proves that the refusals left no state behind that blocks an ordinary move.
    fields->goToPrevField();
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field5_21);
}

TEST_F(FieldTravelTest, TheOutPortalWinsWhenBothAreWithinReach) {
    play(Field::Field1_1);
    engine::GameObject* in = FieldManager::inPortal();
    engine::GameObject* out = FieldManager::outPortal();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    const engine::Vector2 at = in->transform().position().xy();
    bool isInPortal = false;
    // The reach includes its limit: 0.3 from the portal counts and 0.31 does not. The return value
    // says whether a portal is in reach, and the reference argument says which kind.
    EXPECT_TRUE(FieldManager::isClosestPortal(at + engine::Vector2{0.3f, 0.0f}, isInPortal));
    EXPECT_TRUE(isInPortal);
    EXPECT_FALSE(FieldManager::isClosestPortal(at + engine::Vector2{0.31f, 0.0f}, isInPortal));
    // The argument still held true from the call before, so false here shows that a miss writes it
    // too.
    EXPECT_FALSE(isInPortal);
    // A very narrow field: both portals 0.4 apart, the point between them.
    out->transform().setPosition({at.x + 0.4f, at.y, 0.0f});
    isInPortal = true;
    // The point is 0.2 from each portal, inside the 0.3 reach of both, so distance cannot decide.
    // The argument was preset to true, so the false that marks the out-portal must come from this
    // call.
    EXPECT_TRUE(FieldManager::isClosestPortal(at + engine::Vector2{0.2f, 0.0f}, isInPortal));
    EXPECT_FALSE(isInPortal);
}

// Each case starts a dungeon at a given stage, tries one portal and compares the stage afterwards.
// A cleared dungeon lets the hero go back, and go on with monsters left; an uncleared one opens
// forward at zero monsters and never backward. Stage 1 has nothing before it and stage 3, the boss
// stage, nothing after.
TEST_F(FieldTravelTest, DungeonPortalsMoveBetweenStagesByTheClearAndTheMonstersLeft) {
    play(Field::Field1_1);
    struct Case {
        const char* name;
        bool cleared;
        int stage;
        int monstersLeft;
        bool forward;
        int stageAfter;  // the stage before: no move
        // Which portal the hero arrives at. Read just for cases that move, so its value means
        // nothing in the others.
        bool atOutPortal;
    };
    for (const Case& c : {Case{"cleared, stage 1, back", true, 1, 0, false, 1, false},
                          Case{"cleared, stage 2, back", true, 2, 0, false, 1, true},
                          Case{"cleared, stage 1, on", true, 1, 5, true, 2, false},
                          Case{"cleared, boss stage, on", true, 3, 0, true, 3, false},
                          Case{"not cleared, monsters left, on", false, 1, 3, true, 1, false},
                          Case{"not cleared, no monster left, on", false, 1, 0, true, 2, false},
                          Case{"not cleared, stage 2, back", false, 2, 0, false, 2, false}}) {
        SCOPED_TRACE(c.name);
        // A new entry in a new one-element list for each case, so the clear state of one case
        // cannot reach the next. Its index 1 matches currentDungeonIndex set below.
        auto dungeon = std::make_shared<DataManager::DungeonData>();
        dungeon->worldType = WorldManager::WorldType::Rirozu;
        dungeon->dungeonIndex = 1;
        dungeon->isClear = c.cleared;
        (*record->dungeonData)[WorldManager::WorldType::Rirozu] = DataManager::CharacterData::newList<DataManager::DungeonData>();
        (*record->dungeonData)[WorldManager::WorldType::Rirozu]->push_back(dungeon);
        DungeonManager::currentWorldType = WorldManager::WorldType::Rirozu;
        DungeonManager::currentDungeonIndex = 1;
        DungeonManager::currentDungeonStage = c.stage;
        DungeonManager::isPlayingDungeon = true;
        // The running game is ended and started again in dungeon mode after the static dungeon
        // state is set, so that the start picks up this case's stage.
        GameManager::gameEnd();
        GameManager::gameStart(Mode::Dungeon);
        frames(2);
        // Set after the start and its frames. Arriving in a stage sets this count to the number of
        // spawners, as checked below, and that would overwrite a value given earlier.
        DungeonManager::currentMonsterCount = c.monstersLeft;
        const Field recorded = record->currentFieldType;
        if (c.forward)
            FieldManager::instance()->goToNextField();
        else
            FieldManager::instance()->goToPrevField();
        const bool moves = c.stageAfter != c.stage;
        // Checked before settle(), which returns 0 for a refused move and so cannot tell a refusal
        // from a move by itself.
        EXPECT_EQ(FieldManager::isFieldChanging, moves);
        ASSERT_GE(settle(), 0);
        EXPECT_EQ(DungeonManager::currentDungeonStage, c.stageAfter);
        // Stage changes stay out of the character's record: the open-world field it held before
        // the portal is still there.
        EXPECT_EQ(record->currentFieldType, recorded);
        FieldObject* field = FieldManager::instance()->currentFieldObject.get();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->gameObject().name(), DungeonManager::getDungeonStageFieldPrefabName(WorldManager::WorldType::Rirozu, c.stageAfter));
        if (moves) {
            const engine::GameObject* portal = c.atOutPortal ? FieldManager::outPortal() : FieldManager::inPortal();
            EXPECT_FLOAT_EQ(hero()->transform().position().x, portal->transform().position().x);
            EXPECT_EQ(DungeonManager::currentMonsterCount, static_cast<int>(field->totalMonsterSpawnerList.size()));
        }
    }
    // The flag is static and would otherwise stay set after the last case.
    DungeonManager::isPlayingDungeon = false;
}

TEST_F(FieldTravelTest, APauseWhileTheCoverComesUpHoldsTheMoveUntilThePauseEnds) {
    play(Field::World_1);
    FieldManager::instance()->goToNextField();
    frames(5);
    GameManager::setPause(true);
    // Time enough for the cover to be fully up, yet the old field stays loaded: the pause holds
    // back the swap, while the record already names the new field.
    frames(120);
    EXPECT_TRUE(FieldManager::isFieldChanging);
    EXPECT_FLOAT_EQ(coverAlpha(), 1.0f);
    EXPECT_EQ(fieldOnScreen(), Field::World_1);
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
    GameManager::setPause(false);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_1);
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f);
    // A move asked for while paused is refused outright.
    GameManager::setPause(true);
    // Unlike a pause that falls into a running move, this one refuses before anything is written,
    // so neither flag nor record changes.
    EXPECT_FALSE(FieldManager::instance()->goToField(Field::Field1_2, true, nullptr));
    EXPECT_FALSE(FieldManager::isFieldChanging);
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
    GameManager::setPause(false);
}

TEST_F(FieldTravelTest, ANewMoveCancelsThePendingFadeOut) {
    play(Field::World_1);
    bool arrived = false;
    // The callback captures a local by reference, which holds because the loop below runs the move
    // to its end within this scope.
    ASSERT_TRUE(FieldManager::instance()->goToField(Field::Field1_1, true, [&arrived] { arrived = true; }));
    while (FieldManager::isFieldChanging) frames(1);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(FieldManager::waitFadeOutRoutine);
    // Cancelled by a direct call with no new move, so the cover staying at 1 can be put down to
    // the cancelled fade-out alone.
    FieldManager::clearWaitFadeRoutine();
    EXPECT_FALSE(FieldManager::waitFadeOutRoutine);
    frames(60);
    EXPECT_FLOAT_EQ(coverAlpha(), 1.0f) << "the cancelled fade-out still ran";
    // Starts with the cover already up from the cancelled fade. The move must still complete and
    // schedule its own fade-out, bringing the alpha back to 0.
    FieldManager::instance()->goToNextField();
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_2);
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f);
}

TEST_F(FieldTravelTest, WarpsGoOnlyWhereTheCharacterHasBeenAndUseTheirScrollOnlyOnAMove) {
    play(Field::Field1_2);
    // Raised by hand so that Field1_4 counts as visited and Field1_9 does not, without walking
    // there.
    record->bestHighFieldType = Field::Field1_5;
    give(record, Item::WorldMapWarpScroll, 2);
    auto scrolls = [this] { return InventoryManager::getConsumableItemCount(*record, Item::WorldMapWarpScroll); };

    // Beyond the farthest field reached.
    FieldManager::warp(record, Field::Field1_9, false);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CAN_NOT_WARP_TO_NEVER_BEEN_FIELD"});
    EXPECT_EQ(scrolls(), 2);
    EXPECT_FALSE(FieldManager::isFieldChanging);
    // Where it stands, a closed field, nowhere.
    dialog->keys.clear();
    FieldManager::warp(record, Field::Field1_2, false);
    FieldManager::warp(record, Field::World_2, false);
    FieldManager::warp(record, Field::None, false);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"ALREADY_HERE", "CANNOT_WARP", "CANNOT_WARP"}));
    EXPECT_EQ(scrolls(), 2);

    // Stunned: the move is refused and the scroll stays.
    hero()->setCrowdControl(UnitManager::CrowdControlType::Stun, 5.0f, 0.0);
    // Makes sure the stun took hold; without it the refused warp below would prove nothing.
    ASSERT_TRUE(hero()->isExistCC(UnitManager::CrowdControlType::Stun));
    FieldManager::warp(record, Field::Field1_4, false);
    EXPECT_FALSE(FieldManager::isFieldChanging);
    EXPECT_EQ(scrolls(), 2);
    EXPECT_EQ(record->currentFieldType, Field::Field1_2);
    hero()->clearAllCrowdControl();

    // The same call as under the stun, now accepted, which shows that the stun was the one
    // obstacle. The scroll goes when the move is accepted, before the screen has changed.
    FieldManager::warp(record, Field::Field1_4, false);
    EXPECT_EQ(scrolls(), 1);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_4);

    // An advert instead of a scroll: a failed advert moves nothing and says so, a watched one moves
    // for free.
    dialog->keys.clear();
    // The cast is to a reference, so a provider of another type throws std::bad_cast here instead
    // of giving a null pointer. The outcome has to be set before the warp that asks for the
    // advert.
    auto& adverts = dynamic_cast<platform::LocalAdProvider&>(platform::AdProvider::current());
    adverts.setOutcome("worldmapwarp", platform::LocalAdProvider::Outcome::Failed);
    FieldManager::warp(record, Field::Field1_1, true);
    frames(3);  // the advert answers at the end of a frame
    EXPECT_FALSE(FieldManager::isFieldChanging);
    EXPECT_EQ(record->currentFieldType, Field::Field1_4);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"ADS_FAILED"});
    dialog->close(true);
    dialog->keys.clear();
    adverts.setOutcome("worldmapwarp", platform::LocalAdProvider::Outcome::Finished);
    FieldManager::warp(record, Field::Field1_1, true);
    // The call returns with nothing moved yet. The warp waits for the advert's answer, which
    // arrives during the next frames.
    EXPECT_EQ(record->currentFieldType, Field::Field1_4);
    frames(3);
    EXPECT_TRUE(FieldManager::isFieldChanging);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_1);
    EXPECT_EQ(scrolls(), 1);

    // Out of scrolls.
    InventoryManager::consumeConsumableItem(*record, Item::WorldMapWarpScroll, 1, false);
    // Field1_3 is within the farthest field reached, so the missing scroll is what stops this
    // warp.
    FieldManager::warp(record, Field::Field1_3, false);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"NOT_ENOUGH_WARP_SCROLL"});
    EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
}

TEST_F(FieldTravelTest, ASimulatedPlayerWarpsOnItsRecordWithoutDialogs) {
    play(Field::World_1);
    auto other = simulatedPlayer(Field::Field1_2, Field::Field1_5);
    give(other, Item::WorldMapWarpScroll, 1);
    give(other, Item::TownScroll, 1);
    FieldManager::warp(other, Field::Field1_9, false);
    EXPECT_EQ(other->currentFieldType, Field::Field1_2);
    // The marker value survives, so the refused warp never got as far as changing the field.
    EXPECT_FLOAT_EQ(other->huntTime, 42.0f);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*other, Item::WorldMapWarpScroll), 1);

    FieldManager::warp(other, Field::Field1_4, false);
    EXPECT_EQ(other->currentFieldType, Field::Field1_4);
    EXPECT_EQ(other->prevFieldType, Field::Field1_2);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*other, Item::WorldMapWarpScroll), 0);
    // The single warp scroll went on the move to Field1_4, so this one is refused and the record
    // stays put.
    FieldManager::warp(other, Field::Field1_3, false);
    EXPECT_EQ(other->currentFieldType, Field::Field1_4);

    FieldManager::warpToClosestTown(other, Field::World_1);
    EXPECT_EQ(other->currentFieldType, Field::World_1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*other, Item::TownScroll), 0);
    // Two warps were refused above, for distance and for lack of a scroll, and neither raised a
    // message on the player's screen.
    EXPECT_TRUE(dialog->keys.empty());
    EXPECT_FALSE(FieldManager::isFieldChanging) << "a simulated player moved the screen";
    EXPECT_EQ(fieldOnScreen(), Field::World_1);
}

TEST_F(FieldTravelTest, TheTownScrollGoesHomeFromAnywhere) {
    play(Field::Field1_3);
    FieldManager::warpToClosestTown(record, Field::World_1);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"NOT_ENOUGH_TOWN_SCROLL"});
    dialog->OnClickNo();
    give(record, Item::TownScroll, 1);
    hero()->setCrowdControl(UnitManager::CrowdControlType::Knockback, 1.0, MovingObject::Direction::Left, false);
    // As with the stun, the push has to be in force for the next check to mean anything.
    ASSERT_TRUE(hero()->isExistCC(UnitManager::CrowdControlType::Knockback));
    FieldManager::warpToClosestTown(record, Field::World_1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Item::TownScroll), 1) << "pushed, yet the scroll went";
    EXPECT_EQ(record->currentFieldType, Field::Field1_3);
    hero()->clearAllCrowdControl();
    frames(2);
    FieldManager::warpToClosestTown(record, Field::World_1);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Item::TownScroll), 0);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::World_1);
    dialog->keys.clear();
    FieldManager::warpToClosestTown(record, Field::World_1);
    // No town scroll is left at this point, so this answer also shows that standing in the town
    // already is checked before the scrolls are counted.
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"ALREADY_HERE"});
}

TEST_F(FieldTravelTest, AfterThePartyQuestionTheMoveIsSavedWithItsScrollGone) {
    play(Field::Field1_1);
    record->bestHighFieldType = Field::Field1_3;
    give(record, Item::WorldMapWarpScroll, 3);
    auto stranger = simulatedPlayer(Field::Field1_1, Field::Field1_1);
    stranger->characterName = "Stranger";
    // One other member in the party is enough for the warp to ask first. Until the answer comes,
    // scrolls and field must stay as they were.
    AIManager::currentPartyCharacterList = {stranger};

    FieldManager::warp(record, Field::Field1_3, false);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"DIALOG_CHANGE_FIELD_FOR_PARTY"});
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Item::WorldMapWarpScroll), 3);
    EXPECT_EQ(record->currentFieldType, Field::Field1_1);
    dialog->OnClickYes();
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*record, Item::WorldMapWarpScroll), 2);
    // The file is read after pending saves are done, but before settle(). It must therefore hold
    // the new field and the reduced scroll count together while the screen is still changing.
    ASSERT_TRUE(DataManager::waitForSaves());
    const auto text = engine::Files::readAll(DataManager::getGameDataPath());
    ASSERT_TRUE(text.has_value());
    std::string error;
    const auto saved = decodeSave(*text, error);
    ASSERT_NE(saved, nullptr) << error;
    // Slot 0, where play() put the character.
    const auto savedRecord = saved->characterDataList->at(0);
    EXPECT_EQ(savedRecord->currentFieldType, Field::Field1_3);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*savedRecord, Item::WorldMapWarpScroll), 2);
    // Accepting the question also dissolves the party.
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(fieldOnScreen(), Field::Field1_3);
}

TEST_F(FieldTravelTest, OnlySimulatedPlayersDrawANewHuntTime) {
    play(Field::World_1);
    auto other = simulatedPlayer(Field::Field1_1, Field::Field1_1);
    float low = 1e9f;
    float high = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // Set to a non-zero value on each pass, so the 0 below must come from the change itself.
        other->huntTime = 7.0f;
        // The target alternates, starting with Field1_2 for a player in Field1_1, so each call is
        // a real change of field.
        FieldManager::changeField(*other, i % 2 == 0 ? Field::Field1_2 : Field::Field1_1);
        EXPECT_FLOAT_EQ(other->huntTime, 0.0f);
        low = std::min(low, other->targetHuntTime);
        high = std::max(high, other->targetHuntTime);
    }
    // Two bounds check the range, 110 to 1800, and the two after them check the spread: among 500
    // draws at least one must lie below 300 and one above 1600, which a constant or narrow draw
    // would fail.
    EXPECT_GE(low, 110.0f);
    EXPECT_LE(high, 1800.0f);
    EXPECT_LT(low, 300.0f);
    EXPECT_GT(high, 1600.0f);
    record->huntTime = 12.0f;
    record->targetHuntTime = 345.0f;
    // The player's own record goes through the same function but keeps both times.
    FieldManager::changeField(*record, Field::Field1_1);
    EXPECT_FLOAT_EQ(record->huntTime, 12.0f);
    EXPECT_FLOAT_EQ(record->targetHuntTime, 345.0f);
}

TEST_F(FieldTravelTest, ArrivingInATownShowsTheBannerElsewhereItHides) {
    // The scene's own HUD window goes before the recording one is added, and both happen before
    // play(), so the arrivals below reach the recorder.
    test::removeSceneWindow<UIWindowIngame>(scene());
    auto& hud = scene().createObject("Hud").addComponent<RecordingHud>();
    auto& banner = scene().createObject("Banner");
    hud.newFieldEntryEffectObject = &banner;
    play(Field::Field1_1);
    FieldManager::instance()->goToPrevField();
    ASSERT_GE(settle(), 0);
    ASSERT_EQ(hud.banners.size(), 1u);
    EXPECT_EQ(hud.banners[0], "Rirozu " + FieldManager::getFieldName(Field::World_1, true, true, false));
    EXPECT_TRUE(banner.activeSelf());
    FieldManager::instance()->goToNextField();
    ASSERT_GE(settle(), 0);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_EQ(hud.banners.size(), 1u);
    // With the option off nothing is shown or hidden.
    banner.setActive(true);
    // With the option on, this arrival in the town would add a second banner. The count staying at
    // 1 is what shows that the option is respected.
    DataManager::currentGameData->isOnWorldEntryEffect = false;
    FieldManager::instance()->goToPrevField();
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(hud.banners.size(), 1u);
    EXPECT_TRUE(banner.activeSelf());
}

TEST_F(FieldTravelTest, AutoMoveAsksAutoPlayToWalkThere) {
    play(Field::Field1_3);
    FieldManager::autoMove(Field::Field1_1);
    // The direction comes from comparing the target with the current Field1_3: Field1_1 lies
    // before it, Field1_7 after it. Each request also clears the flag of the opposite direction,
    // so the two are not set together.
    EXPECT_TRUE(CharacterManager::isMovingToPrevMap);
    EXPECT_FALSE(CharacterManager::isMovingToNextMap);
    EXPECT_EQ(CharacterManager::targetMovingField, Field::Field1_1);
    FieldManager::autoMove(Field::Field1_7);
    EXPECT_FALSE(CharacterManager::isMovingToPrevMap);
    EXPECT_TRUE(CharacterManager::isMovingToNextMap);
    // Emptied first, so that None afterwards shows that asking for the current field sets no
    // target.
    CharacterManager::targetMovingField = Field::None;
    FieldManager::autoMove(Field::Field1_3);
    EXPECT_EQ(CharacterManager::targetMovingField, Field::None);
    FieldManager::autoMove(Field::None);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_WARP"});
    // The requests set just the auto-play state. No frame has run since, so the character has not
    // left its field.
    EXPECT_EQ(record->currentFieldType, Field::Field1_3);
}

}  // namespace
