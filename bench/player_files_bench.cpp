// The simulated players' files: one frame in which a player's file is saved (against the frame
// with the account's automatic save in save_bench.cpp), the load of a save that lists many players
// without files, and the start's load of a data folder where every player's file is damaged.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "tests/support/damaged_player_files.h"
#include "velor_source_dir.h"

namespace {

// A temporary folder, removed at the end.
struct Folder {
    std::string path;
    explicit Folder(const std::string& name) {
        path = (std::filesystem::temp_directory_path() / ("velor-bench-" + name + "-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// Standard error sent to /dev/null while it lives: the loads below tell every damaged file.
struct Quiet {
    int saved = ::dup(STDERR_FILENO);
    Quiet() {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~Quiet() {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
};

// A simulated player of the size the game makes: the first character of the full golden account.
std::shared_ptr<DataManager::CharacterData> fullPlayer(const std::string& name) {
    std::ifstream in(std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/saves/full_account.b64", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto account = decodeSave(text.str(), error);
    if (!account || account->characterDataList->empty()) return nullptr;
    auto record = account->characterDataList->begin()->second;
    record->characterName = name;
    record->isMine = false;
    return record;
}

class Mover : public engine::Behaviour {
    VELOR_CLASS(Mover)
public:
    void onFrame() override { transform().translate({0.01f, 0, 0}); }
};

// Saves the player's file in the next frame, as the rolling save's turn of that player does.
class PlayerSaver : public engine::Behaviour {
    VELOR_CLASS(PlayerSaver)
public:
    bool armed = false;
    void onFrame() override {
        if (!armed) return;
        armed = false;
        AIManager::saveAIPlayerData("Bench");
    }
};

// One frame of 1,000 active objects in which a simulated player's file is saved: the time the
// main thread spends in the frame (the file's writing is awaited outside the timing).
void BM_FrameWithPlayerSave(benchmark::State& state) {
    engine::StaticReset::resetAll();
    Folder folder("player-save");
    engine::Files::setDataPath(folder.path);
    DataManager::persistentDataPath = folder.path;
    std::filesystem::create_directories(DataManager::getDataFolderPath());
    {
        engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
        for (int i = 0; i < 1000; ++i) runtime.scene().createObject("mover").addComponent<Mover>();
        auto& saver = runtime.scene().createObject("saver").addComponent<PlayerSaver>();
        AIManager::totalAIPlayerData["Bench"] = fullPlayer("Bench");
        if (!AIManager::totalAIPlayerData["Bench"]) state.SkipWithError("no golden account");
        runtime.step();
        for (auto _ : state) {
            state.PauseTiming();
            DataManager::waitForSaves();
            saver.armed = true;
            state.ResumeTiming();
            runtime.step();
        }
        DataManager::waitForSaves();
        if (!std::filesystem::exists(AIManager::getGameDataPath("Bench"))) state.SkipWithError("the player's file was not written");
    }
    engine::Files::setDataPath("");
    engine::StaticReset::resetAll();
}
BENCHMARK(BM_FrameWithPlayerSave)->Unit(benchmark::kMillisecond);

// The load of a save that lists that many simulated players, none with a file.
void BM_LoadListedPlayersWithoutFiles(benchmark::State& state) {
    engine::StaticReset::resetAll();
    Folder folder("listed");
    DataManager::persistentDataPath = folder.path;
    std::filesystem::create_directories(DataManager::getDataFolderPath());
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i) names.push_back("Ghost" + std::to_string(i));
    {
        Quiet quiet;
        for (auto _ : state) {
            state.PauseTiming();
            *DataManager::currentGameData->totalUserNPCList = names;
            AIManager::m_removeTargetAIList.clear();
            state.ResumeTiming();
            AIManager::loadAllAIPlayerData();
        }
    }
    if (!DataManager::currentGameData->totalUserNPCList->empty()) state.SkipWithError("names were kept");
    engine::StaticReset::resetAll();
}
BENCHMARK(BM_LoadListedPlayersWithoutFiles)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The start's load (the account, then every simulated player's file) of a data folder where each
// of 117 players' files is damaged in one of the ways of tests/support/damaged_player_files.h.
void BM_StartOnDamagedPlayerFiles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::StaticReset::resetAll();
        Folder folder("damaged");
        std::string accountText;
        const auto players = damaged_player_files::make(folder.path, accountText, 9);
        engine::Files::setDataPath(folder.path);
        engine::FolderLock lock;
        lock.take(folder.path);
        auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>());
        state.counters["players"] = static_cast<double>(players.size());
        {
            Quiet quiet;
            state.ResumeTiming();
            runtime->scene().createObject("DataManager").addComponent<DataManager>();
            runtime->scene().createObject("AIManager").addComponent<AIManager>();
            runtime->step();
            DataManager::waitForSaves();
            state.PauseTiming();
        }
        if (!AIManager::isLoadedAllUserNPCData) state.SkipWithError("the players were not loaded");
        runtime.reset();
        engine::Files::setDataPath("");
        engine::StaticReset::resetAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartOnDamagedPlayerFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
