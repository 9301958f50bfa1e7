// The game's frames on its fields, headless, built as `velor --field` builds them: the start of play,
// the frame of an empty field, and a busy world-3 field (a party of five hunting on auto with their
// skills, the spawners full, a boss). Each frame's logic is timed on its own, so the median and the
// 99th percentile of one frame come out as counters.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/util/util_timer.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "scenes/ingame_scene.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kSeed = 11;
constexpr int kWarmUpFrames = 600;
constexpr std::size_t kBusyMonsters = 30;
constexpr double kSturdyHP = 1.0e12;

// The game on one field of a data folder, seeded as `--seed` seeds it.
class PlayedField {
public:
    PlayedField(Field field, const std::string& dataFolder) {
        engine::StaticReset::resetAll();
        engine::Files::setDataPath(dataFolder);
        engine::Random::setSeed(kSeed);
        DataManager::RandomData::setSeedSource([words = std::mt19937(kSeed)]() mutable { return static_cast<std::uint32_t>(words()); });
        Util::rng().seed(kSeed);
        runtime_ = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>());
        std::string error;
        engine::SpriteAtlas::loadResource(error);
        std::string warning;
        IngameScene::Parts parts = IngameScene::build(runtime_->scene(), warning);
        IngameScene::playField(field, parts);
    }
    ~PlayedField() {
        runtime_.reset();
        engine::StaticReset::resetAll();
    }
    PlayedField(const PlayedField&) = delete;
    PlayedField& operator=(const PlayedField&) = delete;

    void frames(std::uint64_t n) { runtime_->run(n); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// A data folder whose first start has made the simulated players, made once per run.
const std::string& preparedDataFolder() {
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "velor-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) return std::string();
        PlayedField first(Field::World_1, folder);
        first.frames(2);
        return folder;
    }();
    return path;
}

// The frame times' median and 99th percentile, in milliseconds, as counters.
void reportFrames(benchmark::State& state, std::vector<double>& millis) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}

// Times `frames` single frames after the warm-up.
template <class Each>
void timeFrames(benchmark::State& state, PlayedField& game, Each each) {
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.frames(1);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        each();
    }
    reportFrames(state, millis);
}

// A point on top of a random platform of the field on screen.
engine::Vector2 randomGroundPoint() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr || field->totalGroundObjectList.empty()) return {};
    GroundObject* ground =
        field->totalGroundObjectList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(field->totalGroundObjectList.size())))].get();
    if (ground == nullptr) return {};
    return {engine::Random::range(ground->leftTopPosition().x, ground->rightTopPosition().x), ground->topPosition().y + 0.5f};
}

// The current character and four simulated players at the field's level with every skill of their
// tier, in one party on auto-hunt, hard to kill; the monsters topped up to kBusyMonsters and a boss.
void makeBusy(Field field) {
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return;
    const std::int64_t level = MonsterManager::getMonsterLevel(field, false) + 10;
    std::vector<AIManager::CharacterDataRef> party;
    for (const auto& [name, record] : AIManager::totalAIPlayerData) {
        if (party.size() == static_cast<std::size_t>(AIManager::partyMaxCount)) break;
        if (record != nullptr && !AIManager::isSameField(*record)) party.push_back(record);
    }
    me->characterLevel = level;
    me->setCurrentAutoLevel(CharacterManager::autoMaxLevel);
    AIManager::refreshSkill(*me);
    for (const auto& member : party) {
        member->characterLevel = level;
        AIManager::tryChangeJob(*member);
        AIManager::refreshSkill(*member);
        AIManager::currentPartyCharacterList.push_back(member);
        AIManager::callAICharacter(me, member, true);
    }
    CharacterManager::setAutoPlay(true);
    if (CharacterManager* characters = CharacterManager::instance())
        for (const auto& [record, unit] : characters->totalPlayingCharacterList)
            if (CharacterObject* c = unit.get()) {
                c->refreshCharacterStat();
                c->currentHP = c->maxHP = kSturdyHP;
            }
    MonsterManager::spawnBossMonster(MonsterManager::MonsterType::KingScorpion, randomGroundPoint(), nullptr, nullptr, -1);
}

std::size_t livingMonsters() {
    std::size_t n = 0;
    for (const auto& m : MonsterManager::totalCurrentFieldMonsterList)
        if (m.get() != nullptr && !m->isDead()) ++n;
    return n;
}

// The party kills faster than the spawners refill: monsters of the field come in, outside the
// timed frames, up to kBusyMonsters alive.
void topUpMonsters(Field field) {
    for (std::size_t alive = livingMonsters(); alive < kBusyMonsters; ++alive)
        if (MonsterManager::spawnMonster(MonsterManager::getRandomMonsterType(field), randomGroundPoint(), nullptr, nullptr, false, -1) == nullptr)
            break;
}

// The in-game scene built and its first field played, on a folder whose players exist.
void BM_FieldStart(benchmark::State& state) {
    const std::string& folder = preparedDataFolder();
    for (auto _ : state) {
        PlayedField game(Field::Field3_5, folder);
        game.frames(1);
    }
}
BENCHMARK(BM_FieldStart)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a town with nobody hunting, for comparison.
void BM_EmptyFieldFrame(benchmark::State& state) {
    PlayedField game(Field::World_3, preparedDataFolder());
    game.frames(kWarmUpFrames);
    timeFrames(state, game, [] {});
}
BENCHMARK(BM_EmptyFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One frame of the busy world-3 field.
void BM_BusyFieldFrame(benchmark::State& state) {
    constexpr Field field = Field::Field3_20;
    PlayedField game(field, preparedDataFolder());
    game.frames(1);
    makeBusy(field);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        topUpMonsters(field);
        game.frames(1);
    }
    std::size_t fewest = kBusyMonsters;
    timeFrames(state, game, [&] {
        fewest = std::min(fewest, livingMonsters());
        topUpMonsters(field);
    });
    state.counters["fewest_monsters"] = static_cast<double>(fewest);
    if (CharacterManager* characters = CharacterManager::instance())
        state.counters["characters"] = static_cast<double>(characters->totalPlayingCharacterList.size());
}
BENCHMARK(BM_BusyFieldFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
