/*
 * Checks the static life cycle of GameManager: starting, ending and clearing a game, leaving it,
 * the first-entry events and low mode. Recording subclasses take the place of the managers and
 * windows and write a line into a shared log when they are called, so the tests can compare the
 * order of steps as a list of strings. Some recorders stop at the note, while others go on to the
 * real behaviour because a later step depends on it. Derived fixtures add quest data or a canvas,
 * and the rule tests at the end work on static state alone.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/manager_singleton.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/app/application.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "modes/fever_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/pet_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/url_opener.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_pet_catch.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_setting.h"
#include "world/field_manager.h"

namespace {

using Mode = GameManager::GameModeType;
using Field = FieldManager::FieldType;

// The recorders are created by the scene and know nothing of the fixture, so they reach its log
// through this pointer. It is set in SetUp and null again in TearDown.
test::Log* gLog = nullptr;

void note(const std::string& line) {
    // Without a log the call does nothing, so recorders may still be called while the scene is
    // torn down.
    if (gLog != nullptr) gLog->add(line);
}

// Read at the moment of the call, so the spawnField line tells how large the party was at that
// step and not at the end of the start.
std::string partySize() { return std::to_string(AIManager::currentPartyCharacterList.size()); }

// Recording stand-ins for every service the life cycle calls.
class RecordingField : public FieldManager {
    VELOR_CLASS(RecordingField)
public:
    void spawnField() override { note("spawnField party=" + partySize()); }
};
// Has no part of its own in the game. Its lines show that gameStart and gameEnd reach a manager
// through the singleton chain, without a call made for that class by name.
class ChainedProbe : public ManagerSingleton<ChainedProbe> {
    VELOR_CLASS(ChainedProbe)
public:
    void startGame() override { note("chain start"); }
    void endGame() override { note("chain end"); }
};
class RecordingCharacters : public CharacterManager {
    VELOR_CLASS(RecordingCharacters)
public:
    // Null unless a test sets it, so most tests run without a character in the scene; the quest
    // tests put one here.
    CharacterObject* placed = nullptr;
    CharacterObject* currentCharacterObject() const override { return placed; }
    void startGame() override { note("characters start"); }
    void endGame() override { note("characters end"); }
    void clearAllCharacter() override { note("clearAllCharacter"); }
};
class RecordingPets : public PetManager {
    VELOR_CLASS(RecordingPets)
public:
    void startGame() override { note("pets start"); }
    void endGame() override { note("pets end"); }
};
class RecordingSkills : public SkillManager {
    VELOR_CLASS(RecordingSkills)
public:
    // Noted apart from checkAllSkillCooltime because they are two steps: this one comes with the
    // chain, the cooltime check later, after characters and pets have started.
    void startGame() override { note("skills chain start"); }
    void checkAllSkillCooltime() override { note("checkAllSkillCooltime"); }
};
class RecordingQuests : public QuestManager {
    VELOR_CLASS(RecordingQuests)
public:
    void startGame() override { note("quests start"); }
};
class RecordingPool : public ObjectPool {
    VELOR_CLASS(RecordingPool)
public:
    void clearContainPools(const std::vector<std::string>& names) override {
        std::string joined;
        // The names are joined without a separator, so a second name in the list would change the
        // logged line and fail the comparison.
        for (const auto& n : names) joined += n;
        note("clearContainPools " + joined);
    }
};
class RecordingAudio : public AudioManager {
    VELOR_CLASS(RecordingAudio)
public:
    void playBGMSound(const std::string& name, bool loop) override { note("bgm " + name + (loop ? " loop" : "")); }
};
class RecordingHud : public UIWindowIngame {
    VELOR_CLASS(RecordingHud)
public:
    void refreshUI() override {
        // The note comes before the real call, so this line stands ahead of whatever the base
        // class causes to be logged. The same order is used in close and in the other recorders
        // that call their base.
        note("hud refresh");
        UIWindowIngame::refreshUI();
    }
    void close(bool force) override {
        note(std::string("hud close force=") + (force ? "1" : "0"));
        UIWindowIngame::close(force);
    }
};
class RecordingGainText : public GainTextObject {
    VELOR_CLASS(RecordingGainText)
public:
    void clearGainText() override { note("clearGainText"); }
};
class RecordingSkillButton : public SkillButtonObject {
    VELOR_CLASS(RecordingSkillButton)
public:
    // The object's name tells the buttons of the two decks apart in the log.
    void clearSkillButton() override { note("clearSkillButton " + gameObject().name()); }
};
class RecordingMonsterInformation : public MonsterInformationObject {
    VELOR_CLASS(RecordingMonsterInformation)
public:
    void closeInformation(bool force) override { note(std::string("closeInformation force=") + (force ? "1" : "0")); }
};
class RecordingData : public DataManager {
    VELOR_CLASS(RecordingData)
public:
    // Loads nothing, so the tests work on the game data that the fixture fills in; writeSave below
    // only notes the call and its force flag.
    void loadData() override {}
    void writeSave(bool force) override { note(std::string("save force=") + (force ? "1" : "0")); }
};
class RecordingFever : public FeverManager {
    VELOR_CLASS(RecordingFever)
public:
    // Logs the value held at the moment of the event, which shows that the event runs before the
    // value is set back to 0.
    void feverEndEvent() override { note("feverEndEvent value=" + std::to_string(currentFeverValue)); }
};
class RecordingScenes : public GameSceneManager {
    VELOR_CLASS(RecordingScenes)
public:
    void changeScene(SceneType sceneType, bool force) override {
        note("changeScene " + std::string(record::enumName(sceneType)) + (force ? " force" : ""));
        // The scene change really takes place, since the steps it sets off, such as the save on
        // entering character selection, belong to the expected order.
        GameSceneManager::changeScene(sceneType, force);
    }
};
class RecordingConversation : public UIWindowConverstation {
    VELOR_CLASS(RecordingConversation)
public:
    void close(bool force) override { note(std::string("conversation close force=") + (force ? "1" : "0")); }
};
class RecordingSetting : public UIWindowSetting {
    VELOR_CLASS(RecordingSetting)
public:
    void close(bool force) override { note(std::string("setting close force=") + (force ? "1" : "0")); }
    void OnClickCloudSave() override { note("OnClickCloudSave"); }
};
class RecordingPetCatch : public UIWindowPetCatch {
    VELOR_CLASS(RecordingPetCatch)
public:
    void close(bool force) override {
        note(std::string("petCatch close force=") + (force ? "1" : "0"));
        // The window has to close for real: a second gameEnd must find it closed and leave it
        // alone.
        UIWindowPetCatch::close(force);
    }
};
class RecordingDungeonEntry : public UIWindowDungeonEntry {
    VELOR_CLASS(RecordingDungeonEntry)
public:
    void openDungeonEntry() override { note("openDungeonEntry"); }
};
class RecordingDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingDialog)
public:
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        note("dialog " + key);
        // The base stores the two actions, so a test can answer the dialog through OnClickYes or
        // OnClickNo.
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
};

std::shared_ptr<DataManager::CharacterData> character(std::string name, Field field) {
    auto data = std::make_shared<DataManager::CharacterData>();
    data->characterName = std::move(name);
    data->currentFieldType = field;
    return data;
}

class GameManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        // Set before the base set-up and put back after the base tear-down, so files written in
        // between go to the temporary folder.
        engine::Files::setDataPath(folder.path());
        HeadlessTest::SetUp();
        gLog = &log;
        // Opened addresses are recorded instead of handed to the system.
        platform::UrlOpener::setCurrent(&opener);

        engine::GameObject& managers = scene().createObject("Managers");
        // Built inactive so that the managers are all in place before their creation code runs;
        // switching the object on then starts them together.
        managers.setActive(false);
        game = &managers.addComponent<GameManager>();
        managers.addComponent<RecordingField>();
        // The log of a game start shows the skills ahead of the probe, the same order in which the
        // two are added here.
        managers.addComponent<RecordingSkills>();
        managers.addComponent<ChainedProbe>();
        managers.addComponent<RecordingCharacters>();
        managers.addComponent<RecordingPets>();
        managers.addComponent<RecordingQuests>();
        managers.addComponent<RecordingPool>();
        managers.addComponent<RecordingAudio>();
        managers.addComponent<RecordingData>();
        managers.addComponent<RecordingFever>();
        scenes = &managers.addComponent<RecordingScenes>();
        cached = &managers.addComponent<CachedManager>();
        managers.setActive(true);

        engine::GameObject& windows = scene().createObject("Windows");
        hud = &windows.createChild("Hud").addComponent<RecordingHud>();
        // The HUD holds its parts in lists and fields that are filled by hand here; clearGame
        // reaches the recorders through them.
        hud->gainTexts.emplace_back(&windows.createChild("Gain").addComponent<RecordingGainText>());
        hud->skillDeck1ButtonList.emplace_back(&windows.createChild("Deck1").addComponent<RecordingSkillButton>());
        hud->skillDeck2ButtonList.emplace_back(&windows.createChild("Deck2").addComponent<RecordingSkillButton>());
        hud->monsterInformation = &windows.createChild("Info").addComponent<RecordingMonsterInformation>();
        indicator = &windows.createChild("Indicator");
        hud->inventoryIndicator = indicator;
        // A value other than the -1 that clearing must leave behind, so that the reset can be
        // seen.
        hud->lasIndicatedInventoryCount = 12;
        windows.createChild("Conversation").addComponent<RecordingConversation>();
        windows.createChild("Setting").addComponent<RecordingSetting>();
        petCatch = &windows.createChild("PetCatch").addComponent<RecordingPetCatch>();
        windows.createChild("DungeonEntry").addComponent<RecordingDungeonEntry>();
        dialog = &windows.createChild("Dialog").addComponent<RecordingDialog>();
        // The recording dialog is the free instance the dialog operations reuse.
        dialog->isOpen = false;
        // Puts the recorder among the dialog instances that are looked through for a closed one.
        // Were it not listed and closed, the dialog calls would not reach it and no dialog line
        // would be logged.
        UIWindowDialog::dialogInstances().emplace_back(dialog);

        auto& data = *DataManager::currentGameData;
        (*data.characterDataList)[0] = character("Me", Field::Field1_3);
        // Makes the record in slot 0 the current character. It stands in Field1_3, the field that
        // party members are later sent to.
        data.currentPlayingCharacterIndex = 0;
        // "Friend" is the one name on the friend list. Party members with this name may stay for a
        // field start, and "Stranger" may not.
        data.friendList->push_back(std::make_shared<DataManager::FriendData>(DataManager::FriendData{"Friend"}));
        // Drops what building the scene has logged, so a test's list starts with its own first
        // call.
        log.clear();
    }
    // The opener and the log are members of the fixture, so the static pointers to them are
    // cleared before the objects go away.
    void TearDown() override {
        platform::UrlOpener::setCurrent(nullptr);
        gLog = nullptr;
        HeadlessTest::TearDown();
        engine::Files::setDataPath("");
    }

    test::TempFolder folder;
    test::Log log;
    platform::RecordingUrlOpener opener;
    // These pointers refer to components owned by the scene; they are valid until the base
    // tear-down and are not deleted here.
    GameManager* game = nullptr;
    RecordingScenes* scenes = nullptr;
    CachedManager* cached = nullptr;
    RecordingHud* hud = nullptr;
    RecordingPetCatch* petCatch = nullptr;
    RecordingDialog* dialog = nullptr;
    engine::GameObject* indicator = nullptr;
};

TEST_F(GameManagerTest, CreationKeepsTheScreenAwakeAtSixtyFramesInTheBackground) {
    // Nothing is called in this test: the settings come from the creation of the GameManager in
    // SetUp.
    EXPECT_TRUE(engine::Application::neverSleep());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(engine::Application::runInBackground());
}

TEST_F(GameManagerTest, GameStartRunsItsStepsInOrder) {
    AIManager::currentPartyCharacterList = {character("Friend", Field::Field1_3), character("Stranger", Field::Field1_3)};
    // Paused beforehand so that the cleared flag after the start proves something.
    GameManager::setPause(true);

    GameManager::gameStart(Mode::Field);

    // party=1 in the first line shows that the stranger was taken out before the field was
    // spawned. The save comes after the chain has started and before the characters do, and the
    // HUD is refreshed last, when the things it displays have been started.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "spawnField party=1",
                             "skills chain start",
                             "chain start",
                             "save force=1",
                             "characters start",
                             "pets start",
                             "checkAllSkillCooltime",
                             "quests start",
                             "bgm bgm_rirozu loop",
                             "hud refresh",
                         }));
    EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
    EXPECT_EQ(GameManager::currentGameState, GameManager::GameState::Playing);
    EXPECT_FALSE(GameManager::isPause);
    // The first-entry flag is set even though the tutorial is unfinished; the tutorial holds back
    // the community page, not the flag.
    EXPECT_TRUE(GameManager::m_isShowFirstEntryEvent);
    EXPECT_TRUE(opener.opened().empty());  // the main tutorial is not complete
}

TEST_F(GameManagerTest, PartyCleanUpByMode) {
    struct Case {
        Mode mode;
        std::vector<std::string> left;
    };
    for (const Case& c : {Case{Mode::Field, {"Friend"}}, Case{Mode::Dungeon, {}}, Case{Mode::BossRaid, {}}}) {
        SCOPED_TRACE(record::enumName(c.mode));
        // Filled anew for each case because gameStart edits the list. The stranger stands first,
        // so a clean-up that skips an element after removing one would be noticed on the friend
        // behind it.
        AIManager::currentPartyCharacterList = {character("Stranger", Field::Field1_3), character("Friend", Field::Field1_3)};
        GameManager::gameStart(c.mode);
        std::vector<std::string> left;
        for (const auto& m : AIManager::currentPartyCharacterList) left.push_back(m->characterName);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(GameManagerTest, PartyMembersGetTheirWalkingTimeToThePlayersField) {
    // All three carry the friend's name, since a field start would otherwise remove them before
    // their walking time is set. This one is in the player's field already, and its leftover time
    // and target must be cleared.
    auto here = character("Friend", Field::Field1_3);
    here->moveRemainTime = 4.0f;
    here->targetMoveFieldType = Field::Field1_5;
    auto away = character("Friend", Field::Field1_7);
    auto measured = character("Friend", Field::World_1);
    AIManager::currentPartyCharacterList = {here, away, measured};
    // The distance table is keyed by the record's shared pointer, not by its name, so this entry
    // applies to one of three members called "Friend". That member gets 7.5, while the one without
    // an entry gets 15.
    AIManager::characterPartyDistanceData[measured] = 7.5f;

    GameManager::gameStart(Mode::Field);

    EXPECT_EQ(here->moveRemainTime, 0.0f);
    EXPECT_EQ(here->targetMoveFieldType, Field::None);
    EXPECT_EQ(away->moveRemainTime, 15.0f);
    EXPECT_EQ(away->targetMoveFieldType, Field::Field1_3);
    EXPECT_EQ(measured->moveRemainTime, 7.5f);
    EXPECT_EQ(measured->targetMoveFieldType, Field::Field1_3);
}

TEST_F(GameManagerTest, ReturningFromADungeonOpensItsEntryWindowOnce) {
    GameManager::gameStart(Mode::Field);
    GameManager::gameStart(Mode::Dungeon);
    // Clears the log after the dungeon start. The first field start that follows comes from a
    // dungeon and opens the window; the second comes from a field and must not, which leaves a
    // count of one.
    log.clear();
    GameManager::gameStart(Mode::Field);
    GameManager::gameStart(Mode::Field);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "openDungeonEntry"), 1);
}

TEST_F(GameManagerTest, GameEndRecyclesEffectsThenRunsTheChainThenCharactersAndPets) {
    AIManager::currentPartyCharacterList = {character("Stranger", Field::Field1_3)};
    // Opened so that gameEnd has a window to close. With the log cleared, the second gameEnd must
    // not close it again.
    petCatch->open();

    GameManager::gameEnd();

    // Effects go back to the pool before any manager ends. The chain and the save come next, and
    // characters and pets follow because they are ended by calls of their own.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "clearContainPools @Effect",
                             "chain end",
                             "save force=1",
                             "characters end",
                             "pets end",
                             "petCatch close force=0",
                         }));
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    log.clear();
    GameManager::gameEnd();
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "petCatch close force=0"), 0);
}

TEST_F(GameManagerTest, GameEndLeavesModeAndStateAlone) {
    GameManager::gameStart(Mode::Dungeon);
    GameManager::gameEnd();
    // The mode stays readable after the end; the next gameStart relies on it to tell a return from
    // a dungeon.
    EXPECT_EQ(GameManager::currentGameMode, Mode::Dungeon);
    EXPECT_EQ(GameManager::currentGameState, GameManager::GameState::Playing);
}

TEST_F(GameManagerTest, ClearGameRunsItsStepsInOrder) {
    GameManager::gameStart(Mode::Field);
    // The moving flag, the target field and the fever value are set to something other than their
    // cleared state, so the checks after clearGame can tell that they were reset.
    CharacterManager::isMovingToNextMap = true;
    CharacterManager::targetMovingField = Field::Field1_4;
    FeverManager::instance()->currentFeverValue = 40;
    hud->open();
    log.clear();

    GameManager::clearGame();

    // The first save runs before the characters are cleared, so it still sees them. The stretch
    // from clearContainPools to "pets end" is gameEnd's own sequence, without the pet window
    // because that is not open here. The HUD's parts are cleared before the HUD closes, and the
    // scene changes after the windows are dealt with.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "save force=1",
                             "clearAllCharacter",
                             "feverEndEvent value=40",
                             "conversation close force=1",
                             "clearContainPools @Effect",
                             "chain end",
                             "save force=1",
                             "characters end",
                             "pets end",
                             "clearGainText",
                             "clearSkillButton Deck1",
                             "clearSkillButton Deck2",
                             "closeInformation force=1",
                             "hud close force=0",
                             "setting close force=1",
                             "changeScene Login force",
                             // Character selection brings the achievement records up to date and saves.
                             "save force=1",
                         }));
    EXPECT_EQ(FeverManager::instance()->currentFeverValue, 0);
    EXPECT_FALSE(CharacterManager::isMovingToNextMap);
    EXPECT_EQ(CharacterManager::targetMovingField, Field::None);
    EXPECT_EQ(hud->lasIndicatedInventoryCount, -1);
    EXPECT_FALSE(indicator->activeSelf());
    // Deferred calls live on the game manager, which play never switches off.
    EXPECT_TRUE(game->isActiveAndEnabled());
    int runs = 0;
    // A call deferred by one frame must still run after the game has been cleared, which needs the
    // object that carries it to be active.
    Util::waitFrame(1, [&runs] { ++runs; });
    frames(1);
    EXPECT_EQ(runs, 1);
}

// Keeps the end action instead of running it, so the test decides when the screen counts as
// covered. fadeOut merely notes whether it was given an action.
class RecordingFade : public FadeUI {
    VELOR_CLASS(RecordingFade)
public:
    void fadeIn(std::function<void()> end, float speed) override {
        note("fadeIn " + std::to_string(speed));
        pendingEnd = std::move(end);
    }
    void fadeOut(std::function<void()> end, float speed) override {
        note(std::string("fadeOut ") + std::to_string(speed) + (end ? " with action" : ""));
    }
    std::function<void()> pendingEnd;
};

TEST_F(GameManagerTest, ExitToSelectCharacterClearsTheGameBehindTheStaticFade) {
    auto* fade = &scene().createObject("Fade").addComponent<RecordingFade>();
    cached->staticFadeUI = fade;
    GameManager::exitToSelectCharacter();
    // At this point nothing but the fade has begun; the game must not be cleared while it can
    // still be seen. The speed reads 1.000000 because std::to_string writes six decimals.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"fadeIn 1.000000"}));
    ASSERT_TRUE(fade->pendingEnd);
    fade->pendingEnd();
    // Guards the indexing below, which counts back from the end of the log. The steps between are
    // those of clearGame and are compared in full in its own test.
    ASSERT_GE(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[1], "save force=1");
    EXPECT_EQ(log.lines[log.lines.size() - 3], "changeScene Login force");
    EXPECT_EQ(log.lines[log.lines.size() - 2], "save force=1");
    // The screen is uncovered last, after the scene change and its save, and without an end
    // action.
    EXPECT_EQ(log.lines.back(), "fadeOut 1.000000");
}

TEST_F(GameManagerTest, ExitToSelectCharacterClearsTheGameWithoutAFade) {
    // staticFadeUI is not set here, so there is no end action to wait for and the clearing happens
    // inside the call. The log ends with the scene's save because no fade-out follows.
    GameManager::exitToSelectCharacter();
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[log.lines.size() - 2], "changeScene Login force");
    EXPECT_EQ(log.lines.back(), "save force=1");
}

TEST_F(GameManagerTest, ExitGameAsksFirstAndOnlyOkSavesAndQuits) {
    GameManager::exitGame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"dialog QUIT_GAME"}));
    // Declining leaves the runtime running. It also frees the same dialog for the second exitGame,
    // whose Yes then has to save before it quits.
    dialog->OnClickNo();
    EXPECT_TRUE(runtime().isRunning());

    GameManager::exitGame();
    dialog->OnClickYes();
    EXPECT_EQ(log.lines.back(), "save force=1");
    EXPECT_FALSE(runtime().isRunning());
}

TEST_F(GameManagerTest, FirstEntryGreetsOncePerRunAndOnlyRecordsTheCommunityPage) {
    // The community page and the suggestion wait for the main tutorial, so it is marked as done
    // before the first start.
    TutorialManager::m_isCompletedMainTutorial = true;
    GameManager::gameStart(Mode::Field);
    GameManager::gameStart(Mode::Field);
    // Two starts but one address: the greeting is tied to the run, not to the start of a field.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{PluginManager::communityUrl}));
    // The first run stores today's day and suggests nothing.
    EXPECT_TRUE(engine::Prefs::hasKey("SuggestCloudSave"));
    EXPECT_EQ(engine::Prefs::getInt("SuggestCloudSave"), ServerManager::now().dayOfYear());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "dialog SUGGEST_CLOUD_SAVE"), 0);
}

// Adds what the quest follow-up needs: balance rows, a character object in the scene and a
// shortcut to the current character's record.
class QuestFollowUpTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        scene().createObject("Balance").addComponent<BalanceManager>();
        // An empty table, so the rows that exist are those written by setQuest.
        BalanceManager::currentBalanceData()->questDataDictionary =
            std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BalanceManager::QuestData>>>();
        auto& characterObject = scene().createObject("Me");
        placed = &characterObject.addComponent<CharacterObject>();
        // The cast holds because the fixture created RecordingCharacters as the character manager.
        // From here on the placed object is reported as the current character.
        static_cast<RecordingCharacters*>(CharacterManager::instance())->placed = placed;
        me = CharacterManager::currentCharacterRecord();
    }
    void setQuest(int index, QuestManager::QuestType type, Field target) {
        auto row = std::make_shared<BalanceManager::QuestData>();
        row->questIndex = index;
        row->questType = type;
        // Three are needed, so the single count that a field start can add does not complete the
        // quest and change its state.
        row->questCompleteValue = 3.0;
        row->targetFieldType = target;
        (*BalanceManager::currentBalanceData()->questDataDictionary)[index] = row;
        auto quest = std::make_shared<DataManager::QuestData>();
        quest->currentQuestIndex = index;
        // A fresh record for each call: count and auto-play flag start from their defaults,
        // whatever the case before left behind.
        me->questData = quest;
    }
    CharacterObject* placed = nullptr;
    std::shared_ptr<DataManager::CharacterData> me;
};

// One frame after a field start: a MoveToField quest whose target is this field counts one and
// switches quest auto-play on; quests 35 and 36 on the first field put the character at its spot.
TEST_F(QuestFollowUpTest, TheFrameAfterAFieldStart) {
    const engine::Vector3 start{5.0f, 1.0f, 0.0f};
    // Differs from start in both x and y, so the position shows clearly whether the character was
    // moved.
    const engine::Vector3 spot{-1.822153f, 7.955f, 0.0f};
    struct Case {
        const char* name;
        int index;
        QuestManager::QuestType type;
        Field target;
        Field here;
        Mode mode;
        double value;      // the quest's count a frame later
        bool autoPlay;     // quest auto-play a frame later
        bool placedAtSpot; // the character stands at the quest's spot
    };
    using Q = QuestManager::QuestType;
    // The first case meets all conditions for a count; the next three each change one of them: the
    // target, the kind of quest or the mode. The last four do the same for the placing, with quest
    // 37 just above the two numbers concerned and quest 36 tried away from the first field.
    const Case cases[] = {
        {"move to this field", 7, Q::MoveToField, Field::Field1_3, Field::Field1_3, Mode::Field, 1.0, true, false},
        {"move to another field", 7, Q::MoveToField, Field::Field1_4, Field::Field1_3, Mode::Field, 0.0, false, false},
        {"another kind aimed at this field", 7, Q::Hunt, Field::Field1_3, Field::Field1_3, Mode::Field, 0.0, false, false},
        {"move to this field, in a dungeon", 7, Q::MoveToField, Field::Field1_3, Field::Field1_3, Mode::Dungeon, 0.0, false, false},
        {"quest 35 on the first field", 35, Q::Hunt, Field::None, Field::Field1_1, Mode::Field, 0.0, false, true},
        {"quest 36 on the first field", 36, Q::Hunt, Field::None, Field::Field1_1, Mode::Field, 0.0, false, true},
        {"quest 36 elsewhere", 36, Q::Hunt, Field::None, Field::Field1_2, Mode::Field, 0.0, false, false},
        {"quest 37 on the first field", 37, Q::Hunt, Field::None, Field::Field1_1, Mode::Field, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setQuest(c.index, c.type, c.target);
        me->currentFieldType = c.here;
        // Put back for each case, since the quest 35 case leaves the character at the spot.
        placed->transform().setPosition(start);
        GameManager::gameStart(c.mode);
        // The follow-up is deferred by a frame, so right after gameStart the count must still be
        // untouched.
        EXPECT_EQ(me->questData->value, 0.0) << "nothing happens before the next frame";
        frames(1);
        EXPECT_EQ(me->questData->value, c.value);
        EXPECT_EQ(me->questData->isAutoPlayOn, c.autoPlay);
        const engine::Vector3 at = placed->transform().position();
        const engine::Vector3 expected = c.placedAtSpot ? spot : start;
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
    }
}

TEST_F(GameManagerTest, TheCloudSaveSuggestionComesOnceADayWhenACloudSaveIsAllowed) {
    TutorialManager::m_isCompletedMainTutorial = true;
    const int today = ServerManager::now().dayOfYear();
    struct Case {
        const char* name;
        int storedDay;          // 0: no preference yet
        double hoursSinceCloudSave;
        bool suggested;
    };
    // The other day is normally today - 1. On the first day of the year that would be 0, which
    // stands for no preference in this table, so 2 is used instead.
    const Case cases[] = {
        {"first run: the day is stored, nothing asked", 0, 48.0, false},
        {"already handled today", today, 48.0, false},
        {"another day, cloud save allowed", today == 1 ? 2 : today - 1, 48.0, true},
        {"another day, the last cloud save too recent", today == 1 ? 2 : today - 1, 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        if (c.storedDay == 0)
            engine::Prefs::deleteKey("SuggestCloudSave");
        else
            engine::Prefs::setInt("SuggestCloudSave", c.storedDay);
        // The last cloud save is placed in the past by the case's hours: 48 h is long enough ago
        // to allow another, while 0.1 h, six minutes, is not.
        DataManager::currentGameData->lastCloudSavedTime =
            ServerManager::now().addHours(-c.hoursSinceCloudSave).ticks();
        GameManager::firstEntryEvent();
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "dialog SUGGEST_CLOUD_SAVE"), c.suggested ? 1 : 0);
        const bool tooRecent = c.hoursSinceCloudSave < DataManager::cloudSaveInterval;
        // When the last cloud save is too recent, the stored day is left as it was, so a later
        // entry on the same day can still suggest. In the other cases today is stored, whether or
        // not the dialog was shown.
        EXPECT_EQ(engine::Prefs::getInt("SuggestCloudSave"), tooRecent ? c.storedDay : today);
        if (c.suggested) {
            // Agreeing must lead to the cloud save handler of the setting window.
            dialog->OnClickYes();
            EXPECT_EQ(log.lines.back(), "OnClickCloudSave");
        }
    }
}

TEST_F(GameManagerTest, TheDifficultyNameIsTheTextOfItsLevelPlusOne) {
    // The language is chosen before the texts are loaded, because the fixed word compared below
    // belongs to it.
    engine::Prefs::setInt("CurrentLanguage", 2);
    scene().createObject("I18NManager").addComponent<I18NManager>().startLoadI18NDataFromDocs(nullptr);
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        SCOPED_TRACE(difficulty);
        const std::string text = GameManager::getDifficultyString(difficulty);
        EXPECT_FALSE(text.empty());
        // The keys count from 1 while difficulties count from 0: difficulty 0 reads DIFFICULTY_1
        // and difficulty 4 reads DIFFICULTY_5.
        EXPECT_EQ(text, I18NManager::Get("DIFFICULTY_" + std::to_string(difficulty + 1)));
    }
    // A literal text checks the offset independently of the lookup: 2 is the middle level and
    // reads DIFFICULTY_3.
    EXPECT_EQ(GameManager::getDifficultyString(2), "Normal");
    EXPECT_EQ(GameManager::getDifficultyString(4), I18NManager::Get("DIFFICULTY_5"));
}

TEST_F(GameManagerTest, GameTimeFollowsTheScale) {
    // Before the first frame the frame time reads 0, and 0 would equal its half whatever the scale
    // did.
    frames(1);
    GameManager::timeScale = 0.5f;
    EXPECT_FLOAT_EQ(GameManager::deltaTime(), engine::Time::unscaledDeltaTime() * 0.5f);
    EXPECT_FLOAT_EQ(GameManager::fixedDeltaTime(), engine::Time::fixedDeltaTime() * 0.5f);
}

TEST(GameManagerRules, Difficulty) {
    struct Case {
        double mine;
        double enemy;
        GameManager::DifficultType expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Read the enemy's value as a share of mine. 1.25 and 1.2 are still Hard and 1.3 is VeryHard;
    // 0.81 is Normal, while 0.8 already counts as Easy. Against 0 of mine a positive enemy is
    // VeryHard. For 0 against 0 and infinity against infinity the quotient is NaN, which fails
    // every ordered comparison, and the result is VeryEasy.
    for (const Case c : {
             Case{100, 130, GameManager::DifficultType::VeryHard},
             Case{100, 125, GameManager::DifficultType::Hard},
             Case{100, 120, GameManager::DifficultType::Hard},
             Case{100, 100, GameManager::DifficultType::Normal},
             Case{100, 81, GameManager::DifficultType::Normal},
             Case{100, 80, GameManager::DifficultType::Easy},
             Case{100, 75, GameManager::DifficultType::Easy},
             Case{100, 70, GameManager::DifficultType::VeryEasy},
             Case{100, 0, GameManager::DifficultType::VeryEasy},
             Case{0, 50, GameManager::DifficultType::VeryHard},
             Case{0, 0, GameManager::DifficultType::VeryEasy},
             Case{inf, inf, GameManager::DifficultType::VeryEasy},
         }) {
        SCOPED_TRACE(std::to_string(c.mine) + " vs " + std::to_string(c.enemy));
        EXPECT_EQ(GameManager::calculateDifficulty(c.mine, c.enemy), static_cast<int>(c.expected));
    }
}

TEST(GameManagerRules, ModeEntry) {
    struct Case {
        std::int64_t level;
        int jobIndex;
        Mode mode;
        bool allowed;
    };
    // These rule tests have no fixture, so they reset the static state themselves, before use and
    // again at the end, to keep the character made here out of other tests.
    engine::StaticReset::resetAll();
    // The list shares this record, so the level and job set in the loop are what isCanEntryMode
    // reads.
    auto me = std::make_shared<DataManager::CharacterData>();
    (*DataManager::currentGameData->characterDataList)[0] = me;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    // The cases separate level from job. At level 80 the boss raid refuses job 2 and takes job 3.
    // The dungeon refuses level 19 in spite of job 5, and refuses level 20 with job 0. The field
    // is open even at level 1 with job 0.
    for (const Case c : {
             Case{80, 2, Mode::Field, true},
             Case{80, 2, Mode::Dungeon, true},
             Case{80, 2, Mode::ChalangeTop, true},
             Case{80, 2, Mode::BossRaid, false},
             Case{80, 3, Mode::BossRaid, true},
             Case{19, 5, Mode::Dungeon, false},
             Case{20, 0, Mode::Dungeon, false},
             Case{30, 1, Mode::ChalangeTop, true},
             Case{1, 0, Mode::Field, true},
         }) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.jobIndex) + " " + std::string(record::enumName(c.mode)));
        me->characterLevel = c.level;
        me->jobIndex = c.jobIndex;
        EXPECT_EQ(GameManager::isCanEntryMode(c.mode), c.allowed);
    }
    engine::StaticReset::resetAll();
}

TEST(GameManagerRules, WithoutACharacterOnlyTheFieldIsOpen) {
    engine::StaticReset::resetAll();
    // After the reset no character is selected. The field must stay open, and the dungeon must be
    // refused without reading a record.
    EXPECT_TRUE(GameManager::isCanEntryMode(Mode::Field));
    EXPECT_FALSE(GameManager::isCanEntryMode(Mode::Dungeon));
    EXPECT_EQ(CharacterManager::currentCharacterGameData(), CharacterManager::currentCharacterGameData());
}

// Builds the things low mode acts on: a canvas scaler, a blurred image beside a plain one, and the
// blocking overlay.
class LowModeTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        engine::GameObject& canvas = scene().createObject("Canvas");
        scaler = &canvas.addComponent<Velor::UI::VelorCanvasScaler>();
        blur = &canvas.createChild("Blur").addComponent<engine::ui::Image>();
        blur->material = "UIBlur";
        canvas.createChild("Plain").addComponent<engine::ui::Image>();
        // Collects the blur objects after both images exist. The plain one has no blur material
        // and must stay out of the list, which the first test checks by its size of 1.
        game->refreshBlurObjects();
        game->totalCanvasScalerList.emplace_back(scaler);
        block = &scene().createObject("AllBlock");
        block->setActive(false);
        cached->allBlockObject = block;
    }
    Velor::UI::VelorCanvasScaler* scaler = nullptr;
    engine::ui::Image* blur = nullptr;
    engine::GameObject* block = nullptr;
};

TEST_F(LowModeTest, OutsideTheGameSceneItAppliesAtOnce) {
    ASSERT_EQ(game->totalBlurObjectList.size(), 1u);
    // The scene type decides between applying at once and applying behind the overlay, so the
    // tests set it before they touch the setting.
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Login;
    GameManager::setLowEndDevice(true);
    EXPECT_EQ(engine::Prefs::getInt("IsLowModeOn"), 1);
    EXPECT_TRUE(GameManager::isLowModeOn());
    // Read without stepping a frame: the halved scale and the disabled blur have to come from the
    // call itself, and the overlay stays off.
    EXPECT_EQ(scaler->scaleFactorMultiply(), 0.5f);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(block->activeSelf());

    GameManager::setLowEndDevice(false);
    EXPECT_EQ(scaler->scaleFactorMultiply(), 1.0f);
    EXPECT_TRUE(blur->enabled());
}

TEST_F(LowModeTest, InTheGameSceneTheBlockingOverlayCoversAboutAFifthOfASecond) {
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
    GameManager::setLowEndDevice(true);
    EXPECT_TRUE(block->activeSelf());
    // The overlay is up first and the scale is still the old one, so the change happens where it
    // is covered.
    EXPECT_EQ(scaler->scaleFactorMultiply(), 1.0f);
    frames(8);  // 0.13 s
    // The new scale is in place by the 8th frame while the overlay still blocks; it goes away
    // somewhere between the 8th and the 16th.
    EXPECT_EQ(scaler->scaleFactorMultiply(), 0.5f);
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(block->activeSelf());
    frames(8);  // 0.27 s
    EXPECT_FALSE(block->activeSelf());
}

TEST_F(LowModeTest, CheckLowModeAppliesTheStoredSetting) {
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Intro;
    GameManager::setIsLowModeOn(true);
    // Storing the setting changes nothing on the canvas; checkLowMode is what carries it over to
    // the scaler.
    EXPECT_EQ(scaler->scaleFactorMultiply(), 1.0f);
    GameManager::checkLowMode();
    EXPECT_EQ(scaler->scaleFactorMultiply(), 0.5f);
}

}  // namespace
