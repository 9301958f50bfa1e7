#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_manager_types.h"
#include "core/singleton.h"
#include "core/velor_canvas_scaler.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

// The global game state: the game mode being played, pause, game time, the low-graphics mode, and
// the sequences that start and end play.
class GameManager : public Singleton<GameManager> {
    VELOR_CLASS(GameManager)
public:
    using GameState = GameManagerTypes::GameState;
    using GameModeType = GameManagerTypes::GameModeType;
    using DifficultType = GameManagerTypes::DifficultType;

    // Playing from the first gameStart on.
    static GameState currentGameState;
    // The mode of the last gameStart.
    static GameModeType currentGameMode;
    // Gameplay stands still while set; windows keep working.
    static bool isPause;
    // The factor on the engine's frame time for all gameplay timing.
    static float timeScale;
    // Set at the end of the run's first gameStart.
    static bool m_isShowFirstEntryEvent;
    // Always false: code that tests it takes its device branch.
    static constexpr bool isEditor = false;

    // UI images with a blur material, switched off in low mode.
    std::vector<engine::Ref<engine::ui::Image>> totalBlurObjectList;
    // Canvas scalers whose resolution is halved in low mode.
    std::vector<engine::Ref<Velor::UI::VelorCanvasScaler>> totalCanvasScalerList;

    // Keeps the screen awake, asks for 60 frames per second and keeps running in the background.
    void onCreate() override;

    // The engine's frame time times timeScale.
    static float deltaTime();
    // The engine's fixed step times timeScale.
    static float fixedDeltaTime();
    static void setPause(bool pause);
    // A seeded run (`--seed`): the engine's draws, the save's fresh streams and the shuffles take
    // their seeds from seed, and the UTC clock starts at seededRunStart and runs with the frames'
    // time, so the rules on the server clock come out the same however fast the run plays.
    static void seedRun(std::uint32_t seed);
    static constexpr std::int64_t seededRunStart = 1780272000;  // 2026-06-01 00:00:00 UTC
    // In a seeded run, restarts the source the save's fresh streams take their seeds from, so the
    // streams play starts afresh draw the same on a new folder (whose start-up makes the account
    // and the simulated players) as on an old one (which loads them); nothing otherwise.
    static void restartFreshStreamSeeds();

    // Starts play in gameMode on the current field.
    static void gameStart(GameModeType gameMode);
    // Ends the current mode's play before a change of mode or field.
    static void gameEnd();
    // Leaves play for the character-select screen.
    static void clearGame();
    // clearGame behind the static fade.
    static void exitToSelectCharacter();
    // Asks "QUIT_GAME", then saves and quits.
    static void exitGame();
    // The once-per-run greetings on entering play.
    static void firstEntryEvent();

    // How hard an enemy is compared with the player, a DifficultType value from 0 to 4.
    static int calculateDifficulty(double myFightingPower, double enemyFightingPower);
    // The text of "DIFFICULTY_" followed by difficulty + 1.
    static std::string getDifficultyString(int difficulty);
    static int getGameModeAvailableLevel(GameModeType gameMode);
    static int getGameModeAvailableJobIndex(GameModeType gameMode);
    // Whether the current character's level and job index allow the mode.
    static bool isCanEntryMode(GameModeType gameMode);

    // The stored low-graphics setting ("IsLowModeOn" is 1); setting it stores it and applies nothing.
    static bool isLowModeOn();
    static void setIsLowModeOn(bool value);
    // Applies the stored low-graphics setting.
    static void checkLowMode();
    // Stores the setting and applies it (behind the blocking overlay in the in-game scene).
    static void setLowEndDevice(bool value);
    // Applies the stored setting to the canvas scalers, then to the blur images.
    static void setResolution();
    // Rebuilds totalBlurObjectList from every loaded image whose material contains "Blur".
    void refreshBlurObjects();

private:
    // The quest follow-up one frame after a field-mode start.
    static void questFollowUp();
};
