/*
 * Starts and ends play in a game mode, supplies the scaled game time, and applies the low-end
 * display setting. gameStart sets the mode, spawns the field, starts the managers and only then
 * reports Playing; questFollowUp runs a frame later. Leaving goes through clearGame, which saves,
 * resets what belongs to the character, calls gameEnd and changes to the login scene. The state is
 * static and shared by the whole program, and a registered reset returns it to its start values.
 * For a repeatable run, seedRun replaces the sources of randomness and of the clock.
 */
#include "core/game_manager.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <random>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/manager_registry.h"
#include "core/object_pool.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/app/application.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/clip_player.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "modes/daily_reward_manager.h"
#include "modes/fever_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/pet_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/hud/fighting_power_effect_object.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/ui_window_daily_reward.h"
#include "ui/items/ui_window_pet_catch.h"
#include "ui/windows/ui_window_chalange_top_entry.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_setting.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

GameManager::GameState GameManager::currentGameState = GameManager::GameState::None;
GameManager::GameModeType GameManager::currentGameMode = GameManager::GameModeType::None;
bool GameManager::isPause = false;
float GameManager::timeScale = 1.0f;
bool GameManager::m_isShowFirstEntryEvent = false;

namespace {

constexpr const char* kLowModeKey = "IsLowModeOn";
// Holds the day of the year of the last suggestion, not a yes or no.
constexpr const char* kSuggestCloudSaveKey = "SuggestCloudSave";
// Where the character stands for the first quests on the first field.
constexpr engine::Vector3 kFirstQuestPosition{-1.822153f, 7.955f, 0.0f};
// Seconds a party member elsewhere takes to join when no walking time is known.
constexpr float kDefaultPartyMoveTime = 15.0f;
// The seed of a seeded run, and the second word of the seed of the fresh streams of its play.
std::optional<std::uint32_t> runSeed;
constexpr std::uint32_t kPlayStreamsSequence = 1;

// Effect clips on game time stand still while the game is paused.
const bool gameClipClock = (engine::ui::ClipPlayer::setGameClock([] { return GameManager::isPause ? 0.0f : GameManager::deltaTime(); }), true);

// Only registers the function; the values are reset when StaticReset runs it. Forgetting the seed
// makes restartFreshStreamSeeds do nothing until the next seedRun.
const bool gameReset = engine::StaticReset::add([] {
    GameManager::currentGameState = GameManager::GameState::None;
    GameManager::currentGameMode = GameManager::GameModeType::None;
    GameManager::isPause = false;
    GameManager::timeScale = 1.0f;
    GameManager::m_isShowFirstEntryEvent = false;
    runSeed.reset();
});

void setBlockOverlay(bool shown) {
    if (CachedManager* cached = CachedManager::instance())
        if (engine::GameObject* block = cached->allBlockObject.get()) block->setActive(shown);
}

}  // namespace

void GameManager::onCreate() {
    (void)gameReset;
    engine::Application::setNeverSleep(true);
    engine::Application::setTargetFrameRate(60);
    engine::Application::setRunInBackground(true);
}

void GameManager::seedRun(std::uint32_t seed) {
    runSeed = seed;
    engine::Random::setSeed(seed);
    // The generator lives inside the function, so each call hands out its next word. Streams that
    // ask in the same order get the same seeds in every run with this seed.
    DataManager::RandomData::setSeedSource([words = std::mt19937(seed)]() mutable { return static_cast<std::uint32_t>(words()); });
    Util::rng().seed(seed);
    // The clock starts at a fixed moment and advances with engine time, so dates repeat as well:
    // 90.5 seconds into the run it reads the start plus 90.5 seconds.
    engine::Time::setUtcSource([] {
        return engine::Time::UtcClock::time_point(std::chrono::seconds{seededRunStart}) +
               std::chrono::duration_cast<engine::Time::UtcClock::duration>(std::chrono::duration<double>(engine::Time::time()));
    });
}

void GameManager::restartFreshStreamSeeds() {
    if (!runSeed) return;
    // Another sequence than the start-up's, so no stream of play repeats a start-up stream.
    std::seed_seq play{*runSeed, kPlayStreamsSequence};
    // The new source begins at its first word, so the number of seeds drawn during start-up has no
    // effect on play.
    DataManager::RandomData::setSeedSource([words = std::mt19937(play)]() mutable { return static_cast<std::uint32_t>(words()); });
}

float GameManager::deltaTime() { return engine::Time::unscaledDeltaTime() * timeScale; }

float GameManager::fixedDeltaTime() { return engine::Time::fixedDeltaTime() * timeScale; }

void GameManager::setPause(bool pause) { isPause = pause; }

void GameManager::gameStart(GameModeType gameMode) {
    // Only the field mode keeps a party; the other modes clear it.
    if (gameMode == GameModeType::Field)
        AIManager::removeFromPartyWhoNoFriend();
    else
        AIManager::clearParty();

    // Read before the mode is overwritten, because the end of this method needs to know which mode
    // was left.
    const GameModeType previousMode = currentGameMode;
    setPause(false);
    // Set ahead of the field and the managers, so that whatever they call sees the new mode.
    currentGameMode = gameMode;

    if (FieldManager* field = FieldManager::instance()) field->spawnField();
    ManagerRegistry::totalManagerStartGameAction.invoke();

    if (CharacterManager* characters = CharacterManager::instance()) characters->startGame();
    if (PetManager* pets = PetManager::instance()) pets->startGame();
    if (SkillManager* skills = SkillManager::instance()) skills->checkAllSkillCooltime();
    if (QuestManager* quests = QuestManager::instance()) quests->startGame();

    CharacterSkinManager::refreshAllSnowNightSkin();
    if (AudioManager* audio = AudioManager::instance())
        audio->playBGMSound(WorldManager::getWorldBGMName(WorldManager::currentWorldType()), true);
    // Comes after the managers have started, so until here the earlier state is still visible; the
    // HUD refresh below already sees Playing.
    currentGameState = GameState::Playing;
    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshUI();

    // Party members on this field are present at once. The others get a travel time to it, taken
    // from the distance table or else 15 seconds.
    if (currentGameMode == GameModeType::Field) {
        const FieldManager::FieldType fieldType = FieldManager::currentFieldType();
        for (const auto& member : AIManager::currentPartyCharacterList) {
            if (member == nullptr) continue;
            if (member->currentFieldType == fieldType) {
                member->moveRemainTime = 0.0f;
                member->targetMoveFieldType = FieldManager::FieldType::None;
            } else {
                const auto distance = AIManager::characterPartyDistanceData.find(member);
                member->moveRemainTime =
                    distance != AIManager::characterPartyDistanceData.end() ? distance->second : kDefaultPartyMoveTime;
                member->targetMoveFieldType = fieldType;
            }
        }
        AIManager::refreshAITimeData();
        // Waits a frame, so the follow-up runs after the rest of this method.
        Util::waitFrame(1, &questFollowUp);
    }

    engine::Application::unloadUnusedAssets();

    // Leaving the tower or a dungeon for another mode brings back its entry window: from Dungeon
    // to Field the dungeon entry opens. Restarting the same mode opens none.
    if (previousMode != currentGameMode) {
        if (previousMode == GameModeType::ChalangeTop) {
            if (auto* entry = UIWindowChalangeTopEntry::instance()) entry->openChalangeTopEntryUI();
        } else if (previousMode == GameModeType::Dungeon) {
            if (auto* entry = UIWindowDungeonEntry::instance()) entry->openDungeonEntry();
        }
    }

    if (currentGameMode == GameModeType::Field) {
        if (TutorialManager* tutorial = TutorialManager::instance()) tutorial->setTutorialData();
        TutorialManager::checkMainTutorial();
    }
    if (!m_isShowFirstEntryEvent && TutorialManager::isCompletedMainTutorial()) firstEntryEvent();
    // Set whether or not the event ran, so it is tried in the first start only, until the static
    // reset.
    m_isShowFirstEntryEvent = true;
}

void GameManager::questFollowUp() {
    // The quest record is written to: the character's own record, never the read-only placeholder.
    const auto current = CharacterManager::currentCharacterRecord();
    if (current == nullptr) return;
    DataManager::CharacterData& record = *current;
    const auto quest = QuestManager::getCurrentQuestData(record);
    const auto balance = QuestManager::getCurrentQuestBalanceData(record);
    if (balance == nullptr) return;

    const FieldManager::FieldType fieldType = FieldManager::currentFieldType();
    // Arriving on the field that the quest names is its progress, counted as one step.
    if (balance->questType == QuestManager::QuestType::MoveToField &&
        balance->targetFieldType == fieldType) {
        QuestManager::increaseQuestValue(record, 1.0, false);
        QuestManager::setQuestAutoPlay(true);
    }
    // Applies at each start on Field1_1 while either quest is current, so the character is put
    // back on the fixed spot each time.
    if ((quest->currentQuestIndex == 35 || quest->currentQuestIndex == 36) && fieldType == FieldManager::FieldType::Field1_1) {
        if (CharacterManager* characters = CharacterManager::instance())
            if (CharacterObject* character = characters->currentCharacterObject())
                character->transform().setPosition(kFirstQuestPosition);
    }
}

// Does not set currentGameMode, which the next gameStart reads as the mode being left.
void GameManager::gameEnd() {
    AIManager::removeFromPartyWhoNoFriend();
    ObjectPool::ClearContainPools({"@Effect"});
    ManagerRegistry::totalManagerEndGameAction.invoke();
    if (CharacterManager* characters = CharacterManager::instance()) characters->endGame();
    if (PetManager* pets = PetManager::instance()) pets->endGame();
    // An isOpen without a value counts as closed.
    if (UIWindowPetCatch* petCatch = UIWindowPetCatch::instance(); petCatch != nullptr && petCatch->isOpen.value_or(false))
        petCatch->close(false);
}

void GameManager::clearGame() {
    // Saving comes first, so that none of the clearing below can reach the saved data.
    DataManager::saveData(true);
    AIManager::clearParty();
    AIManager::saveAllAIPlayerData();
    CharacterManager* characters = CharacterManager::instance();
    if (characters != nullptr) characters->clearAllCharacter();
    if (FightingPowerEffectObject* fightingPower = FightingPowerEffectObject::instance()) fightingPower->prevFightingPower = 0.0;
    if (FeverManager* fever = FeverManager::instance()) {
        fever->feverEndEvent();
        fever->currentFeverValue = 0;
    }
    // These values are static and would outlive the scene change; left set, a walk begun by one
    // character would carry over to the next.
    CharacterManager::isMovingToPrevMap = false;
    CharacterManager::isMovingToNextMap = false;
    CharacterManager::targetMovingField = FieldManager::FieldType::None;
    CharacterManager::clearWalkBack();
    if (UIWindowConverstation* conversation = UIWindowConverstation::instance()) conversation->close(true);
    QuestManager::clearAutoConversation();

    gameEnd();

    if (UIWindowIngame* hud = UIWindowIngame::instance()) {
        for (const auto& gainText : hud->gainTexts)
            if (GainTextObject* text = gainText.get()) text->clearGainText();
        for (const auto& button : hud->skillDeck1ButtonList)
            if (SkillButtonObject* b = button.get()) b->clearSkillButton();
        for (const auto& button : hud->skillDeck2ButtonList)
            if (SkillButtonObject* b = button.get()) b->clearSkillButton();
        if (MonsterInformationObject* information = hud->monsterInformation.get()) information->closeInformation(true);
        // No real count is -1, so the next count cannot be mistaken for one already shown.
        hud->lasIndicatedInventoryCount = -1;
        if (engine::GameObject* indicator = hud->inventoryIndicator.get()) indicator->setActive(false);
        hud->close(false);
    }
    if (UIWindowSetting* setting = UIWindowSetting::instance()) setting->close(true);
    // The scene change comes last, after the windows above have been closed.
    if (GameSceneManager* scenes = GameSceneManager::instance()) scenes->changeScene(GameSceneManager::SceneType::Login, true);
}

void GameManager::exitToSelectCharacter() {
    CachedManager* cached = CachedManager::instance();
    FadeUI* fade = cached != nullptr ? cached->staticFadeUI.get() : nullptr;
    // Without a fade there is no end action to wait for, so the game is cleared directly.
    if (fade == nullptr) {
        clearGame();
        return;
    }
    fade->fadeIn(
        [] {
            clearGame();
            // The fade is looked up again because clearGame has changed the scene in between.
            // Starting a fade-out from a fade-in's end action works, since fadeUpdate has by then
            // dropped its handle and copied the action.
            if (CachedManager* c = CachedManager::instance())
                if (FadeUI* f = c->staticFadeUI.get()) f->fadeOut(nullptr, 1.0f);
        },
        1.0f);
}

void GameManager::exitGame() {
    UIWindowDialog::openDialog(
        "QUIT_GAME", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
        [] {
            // Runs only after the player confirms, and saves before asking the application to
            // quit.
            DataManager::saveData(true);
            AIManager::saveAllAIPlayerData();
            engine::Application::quit();
        },
        true);
}

void GameManager::firstEntryEvent() {
    if (DailyRewardManager::isCanGetReward())
        if (UIWindowDailyReward* reward = UIWindowDailyReward::instance()) reward->openUI();

    PluginManager::openCommunity();

    const int today = ServerManager::now().dayOfYear();
    // The first run only notes the day. If that is day 120, nothing is asked; on day 121 the
    // dialog opens and 121 is stored, so further starts that day stay quiet. While saving to the
    // cloud is not possible, the stored day stays and the next run tries again.
    if (!engine::Prefs::hasKey(kSuggestCloudSaveKey)) {
        engine::Prefs::setInt(kSuggestCloudSaveKey, today);
    } else if (DataManager::isCanSaveToCloud(false, false) && engine::Prefs::getInt(kSuggestCloudSaveKey) != today) {
        // Stored before the dialog opens, so a refusal also counts for the day.
        engine::Prefs::setInt(kSuggestCloudSaveKey, today);
        UIWindowDialog::openDialog(
            "SUGGEST_CLOUD_SAVE", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
            [] {
                if (UIWindowSetting* setting = UIWindowSetting::instance()) setting->OnClickCloudSave();
            },
            true);
    }

    BossRaidManager::updateForRefreshRanking(true);
}

int GameManager::calculateDifficulty(double myFightingPower, double enemyFightingPower) {
    // Nothing against nothing counts as the weakest enemy.
    if (myFightingPower == 0.0 && enemyFightingPower == 0.0) return static_cast<int>(DifficultType::VeryEasy);
    // The lead is measured against the player's own power. With 100, an enemy of 130 gives -0.3
    // and VeryHard, 120 gives Hard, 115 Normal, 75 gives 0.25 and Easy, and 70 gives VeryEasy. An
    // own power of 0 against a positive one divides to minus infinity, hence VeryHard.
    const double ratio = (myFightingPower - enemyFightingPower) / myFightingPower;
    // An infinite own power or a NaN input ends here.
    if (std::isnan(ratio)) return static_cast<int>(DifficultType::VeryEasy);
    if (ratio <= -0.3) return static_cast<int>(DifficultType::VeryHard);
    if (ratio <= -0.2) return static_cast<int>(DifficultType::Hard);
    if (ratio < 0.2) return static_cast<int>(DifficultType::Normal);
    if (ratio < 0.3) return static_cast<int>(DifficultType::Easy);
    return static_cast<int>(DifficultType::VeryEasy);
}

std::string GameManager::getDifficultyString(int difficulty) {
    // The text keys count from 1, so difficulty 0 reads DIFFICULTY_1.
    return I18NManager::Get("DIFFICULTY_" + std::to_string(difficulty + 1));
}

int GameManager::getGameModeAvailableLevel(GameModeType gameMode) {
    switch (gameMode) {
        case GameModeType::Dungeon: return 20;
        case GameModeType::ChalangeTop: return 30;
        case GameModeType::BossRaid: return 80;
        // A mode not listed has no level requirement.
        default: return 0;
    }
}

int GameManager::getGameModeAvailableJobIndex(GameModeType gameMode) {
    switch (gameMode) {
        case GameModeType::Dungeon: return 1;
        case GameModeType::ChalangeTop: return 1;
        case GameModeType::BossRaid: return 3;
        default: return 0;
    }
}

bool GameManager::isCanEntryMode(GameModeType gameMode) {
    const auto record = CharacterManager::currentCharacterGameData();
    // Both conditions must hold: level 20 with job index 0 does not open the dungeon, which asks
    // for job index 1.
    return record->characterLevel >= getGameModeAvailableLevel(gameMode) &&
           record->jobIndex >= getGameModeAvailableJobIndex(gameMode);
}

// A missing key reads as 0, so low mode is off until it is first stored.
bool GameManager::isLowModeOn() { return engine::Prefs::getInt(kLowModeKey, 0) == 1; }

void GameManager::setIsLowModeOn(bool value) { engine::Prefs::setInt(kLowModeKey, value ? 1 : 0); }

// Applies the stored setting again; writing it back changes nothing.
void GameManager::checkLowMode() { setLowEndDevice(isLowModeOn()); }

void GameManager::setLowEndDevice(bool value) {
    // Stored first, because setResolution takes no argument and reads the setting back.
    setIsLowModeOn(value);
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Ingame) {
        setResolution();
        return;
    }
    // In the game scene the change happens behind the overlay, which is up for about 0.1 seconds
    // before it and 0.1 seconds after it. Other scenes change at once.
    setBlockOverlay(true);
    Util::waitForSeconds(0.1f, [] {
        setResolution();
        Util::waitForSeconds(0.1f, [] { setBlockOverlay(false); });
    });
}

void GameManager::setResolution() {
    GameManager* manager = instance();
    if (manager == nullptr) return;
    const bool low = isLowModeOn();
    // Entries may refer to objects that are gone, so each one is tested. Low mode halves the scale
    // factor and turns the blur images off.
    for (const auto& scaler : manager->totalCanvasScalerList)
        if (Velor::UI::VelorCanvasScaler* s = scaler.get()) s->setScaleFactorMultiply(low ? 0.5f : 1.0f);
    for (const auto& image : manager->totalBlurObjectList)
        if (engine::ui::Image* i = image.get()) i->setEnabled(!low);
}

void GameManager::refreshBlurObjects() {
    // Cleared before the scene is looked up, so without a scene the list ends up empty instead of
    // stale.
    totalBlurObjectList.clear();
    engine::Scene* loaded = engine::Scene::current();
    if (loaded == nullptr) return;
    // Blur images are found by the text "Blur" in their material, with exact case. They are only
    // collected here; setResolution switches them.
    for (engine::ui::Image* image : loaded->findAll<engine::ui::Image>(true))
        if (image->material.find("Blur") != std::string::npos) totalBlurObjectList.emplace_back(image);
}
