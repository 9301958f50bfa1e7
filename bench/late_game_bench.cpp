// The game at a late-game account's size (tests/support/late_game_account.h, made once per run in a
// temporary data folder): its start on a field, the main thread's part of its automatic save, the
// inventory window's sort of a full inventory, its cloud copy through the local backend, and the
// backend's stored values against SQLite writing the same rows itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <any>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/nrbf/base64.h"
#include "core/nrbf/serializer.h"
#include "core/record/record.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "items/potion_manager.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/backend_client.h"
#include "platform/local_backend_service.h"
#include "support/late_game_account.h"

namespace {

using Clock = std::chrono::steady_clock;
using Field = FieldManagerTypes::FieldType;
using test::PlayedField;

double millisSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string temporaryFolder(const char* name) {
    std::string folder = (std::filesystem::temp_directory_path() / (std::string("velor-bench-") + name + "-XXXXXX")).string();
    if (mkdtemp(folder.data()) == nullptr) return {};
    return folder;
}

// The late-game account's data folder, made once per run (about a second and a half); empty when
// the making failed. VELOR_LATE_GAME_FOLDER names a folder to make it in and keep (it should be
// empty or missing), for the Mono comparison.
const std::string& lateGameFolder() {
    static const std::string path = [] {
        if (const char* kept = std::getenv("VELOR_LATE_GAME_FOLDER"); kept != nullptr && *kept != '\0') {
            std::filesystem::create_directories(kept);
            return test::makeLateGameAccount(kept) ? std::string(kept) : std::string();
        }
        const std::string folder = temporaryFolder("late-game");
        if (folder.empty()) return folder;
        static const std::string removed = folder;
        std::atexit([] { std::filesystem::remove_all(removed); });
        if (!test::makeLateGameAccount(folder)) return std::string();
        return folder;
    }();
    return path;
}

// The late-game save's text as the folder holds it.
std::string lateGameText() {
    const std::string& folder = lateGameFolder();
    if (folder.empty()) return {};
    return engine::Files::readAll(folder + DataManager::gameDataPath + "/" + DataManager::gameDataName + DataManager::gameDataExtension)
        .value_or(std::string());
}

bool needsLateGame(benchmark::State& state) {
    if (!lateGameFolder().empty()) return true;
    state.SkipWithError("the late-game account could not be made");
    return false;
}

// Reading the late-game save and starting play on a world-3 field, up to its first frame.
void BM_LateGameStart(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    const std::string text = lateGameText();
    for (auto _ : state) {
        auto game = std::make_unique<PlayedField>(Field::Field3_5, lateGameFolder());
        game->frames(1);
        state.PauseTiming();
        DataManager::waitForSaves();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["save_text_bytes"] = static_cast<double>(text.size());
    std::string error;
    if (const auto account = decodeSave(text, error)) {
        const test::LateGameSummary s = test::summarize(*account);
        for (const auto& [name, value] : {std::pair<const char*, double>{"characters", s.characters}, {"level_lowest", s.lowestLevel},
                                          {"level_highest", s.highestLevel}, {"items_fewest", s.fewestItems}, {"posts", s.posts},
                                          {"vault", s.vault}, {"vault_slots", s.vaultSlots}, {"medals", s.medals},
                                          {"achievement_grades", s.achievementGrades}, {"dungeons_cleared", s.dungeonsCleared},
                                          {"dungeons", s.dungeons}, {"floors_cleared", s.floorsCleared}, {"soul_stones", s.soulStones},
                                          {"collections", s.collections}, {"daily_quests", s.dailyQuests}, {"quests_done", s.quests}})
            state.counters[name] = value;
    }
}
BENCHMARK(BM_LateGameStart)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of play on the late-game account in which its automatic save comes due: the main
// thread's time (the save writer thread does the rest, awaited outside the timing). The counter
// frame_ms is the median frame of the same field without a save, taken between them (5 s apart).
void BM_LateGameAutoSave(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    PlayedField game(Field::Field3_5, lateGameFolder());
    game.frames(60);
    DataManager* manager = DataManager::instance();
    if (manager == nullptr) {
        state.SkipWithError("no data manager");
        return;
    }
    std::vector<double> plain;
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Saves come at least 5 s of the (seeded, frame-driven) clock apart: 5 s of play between.
        for (int frame = 0; frame < 310; ++frame) game.frames(1);
        DataManager::waitForSaves();
        const auto start = Clock::now();
        game.frames(1);
        plain.push_back(millisSince(start));
        manager->m_lastSavedDataAfterTime = DataManager::autoSaveInterval;
        state.ResumeTiming();
        game.frames(1);
        state.PauseTiming();
        if (manager->m_lastSavedDataAfterTime < 1.0f) ++saves;
        state.ResumeTiming();
    }
    DataManager::waitForSaves();
    if (saves != static_cast<int>(state.iterations())) state.SkipWithError("an automatic save did not run");
    state.counters["frame_ms"] = median(plain);
}
BENCHMARK(BM_LateGameAutoSave)->Unit(benchmark::kMillisecond)->Iterations(100);

nrbf::Registry& registry() {
    static nrbf::Registry& r = []() -> nrbf::Registry& {
        DataManager::registerSaveRecords(nrbf::Registry::game());
        return nrbf::Registry::game();
    }();
    return r;
}

// The late-game account's stream to its record tree (nrbf::read, no Base64), as the full
// account's BM_DecodeStream/full; against Mono in bench/compare_binaryformatter.sh.
void BM_DecodeStreamLate(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    const auto bytes = nrbf::fromBase64(lateGameText());
    if (!bytes) {
        state.SkipWithError("not Base64");
        return;
    }
    for (auto _ : state) {
        auto r = nrbf::read<DataManager::GameData>(*bytes, registry());
        if (!r) {
            state.SkipWithError(r.error().reason.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.value().get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes->size()) * state.iterations());
    state.counters["stream_bytes"] = static_cast<double>(bytes->size());
}
BENCHMARK(BM_DecodeStreamLate)->Name("BM_DecodeStream/late")->Unit(benchmark::kMillisecond);

// The late-game account's record tree to its stream (nrbf::write, no Base64).
void BM_EncodeStreamLate(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    std::string error;
    const auto account = decodeSave(lateGameText(), error);
    if (account == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto out = nrbf::write(account, registry());
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeStreamLate)->Name("BM_EncodeStream/late")->Unit(benchmark::kMillisecond);

// ---- the inventory window's order ----

using Item = std::shared_ptr<DataManager::InventoryData>;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;

// Per kind of an enumeration, the first entry of the priority list that its declared name holds
// (the list's size for none): comparing two ranks is the window's walk over the list.
template <class E, std::size_t N>
std::vector<int> priorityRanks(const std::array<std::string_view, N>& priorities) {
    std::vector<int> ranks(static_cast<std::size_t>(E::Length), static_cast<int>(N));
    for (const auto& [name, value] : record::typeDesc<E>().enumValues()) {
        if (value < 0 || value >= static_cast<std::int64_t>(E::Length)) continue;
        for (std::size_t p = 0; p < N; ++p)
            if (std::string_view(name).find(priorities[p]) != std::string_view::npos) {
                ranks[static_cast<std::size_t>(value)] = static_cast<int>(p);
                break;
            }
    }
    return ranks;
}

const std::vector<int>& consumableRanks() {
    static const std::vector<int> ranks = priorityRanks<Consumable>(std::array<std::string_view, 12>{
        "ResetSkillPoint", "DDuckguk", "Money", "TearOfGoddess", "Chest", "PetStone", "SpecialBossPetSummonStone", "SpecialPetSummonStone",
        "WorldMapWarpScroll", "TownScroll", "EnergyDrink", "Megaphone"});
    return ranks;
}
const std::vector<int>& etcRanks() {
    static const std::vector<int> ranks = priorityRanks<Etc>(std::array<std::string_view, 15>{
        "AwakenScroll", "ReinforcementScroll", "PromotionStone", "Amplification", "PetScroll", "Jewelry", "Ticket", "Beef", "DDuck", "Egg",
        "SeaweedFlake", "SpringOnion", "Water", "SoulStone", "Booty"});
    return ranks;
}

// Descending by grade, amplification grade, reinforcement, level, then the kind's three types.
template <class Piece, class Keys>
bool pieceBefore(const Piece& a, const Piece& b, Keys keys) {
    const auto ka = std::make_tuple(static_cast<int>(a.currentGrade), static_cast<int>(a.currentAmplificationGradeType), a.reinforcementLevel,
                                    a.level);
    const auto kb = std::make_tuple(static_cast<int>(b.currentGrade), static_cast<int>(b.currentAmplificationGradeType), b.reinforcementLevel,
                                    b.level);
    if (ka != kb) return ka > kb;
    return keys(a) > keys(b);
}

template <class List, class Less>
std::vector<Item> sortedList(const List& list, Less less) {
    std::vector<Item> items(list.begin(), list.end());
    std::sort(items.begin(), items.end(), less);
    return items;
}

// The grid of one inventory tab, as the window fills it: the kind's list, sorted, then reordered.
std::vector<Item> inventoryTab(const DataManager::CharacterData& record, InventoryManagerTypes::InventorySlotType tab) {
    using Slot = InventoryManagerTypes::InventorySlotType;
    std::vector<Item> items;
    auto equippedFirst = [&items](bool onlyOne) {
        auto worn = [](const Item& i) {
            const auto piece = i->currentEquipmentInventoryData();
            return piece != nullptr && piece->isEquipped;
        };
        if (onlyOne) {
            const auto first = std::find_if(items.begin(), items.end(), worn);
            if (first != items.end()) std::rotate(items.begin(), first, first + 1);
        } else {
            std::stable_partition(items.begin(), items.end(), worn);
        }
    };
    switch (tab) {
        case Slot::Weapon:
            items = sortedList(*record.weaponInventoryData, [](const Item& a, const Item& b) {
                using P = DataManager::WeaponInventoryData;
                return pieceBefore(static_cast<const P&>(*a), static_cast<const P&>(*b), [](const P& p) {
                    const auto& t = *p.currentWeaponType;
                    return std::make_tuple(static_cast<int>(t.currentWeaponType), static_cast<int>(t.currentWeaponClassType),
                                           static_cast<int>(t.currentWeaponAttributeType));
                });
            });
            equippedFirst(true);
            break;
        case Slot::Armor:
            items = sortedList(*record.armorInventoryData, [](const Item& a, const Item& b) {
                using P = DataManager::ArmorInventoryData;
                return pieceBefore(static_cast<const P&>(*a), static_cast<const P&>(*b), [](const P& p) {
                    const auto& t = *p.currentArmorType;
                    return std::make_tuple(static_cast<int>(t.currentArmorType), static_cast<int>(t.currentSlotType),
                                           static_cast<int>(t.currentArmorAttributeType));
                });
            });
            equippedFirst(false);
            break;
        case Slot::Accessory:
            items = sortedList(*record.accessoryInventoryData, [](const Item& a, const Item& b) {
                using P = DataManager::AccessoryInventoryData;
                return pieceBefore(static_cast<const P&>(*a), static_cast<const P&>(*b), [](const P& p) {
                    const auto& t = *p.currentAccessoryType;
                    return std::make_tuple(static_cast<int>(t.currentAccessoryType), static_cast<int>(t.currentSlotType),
                                           static_cast<int>(t.currentAccessoryAttributeType));
                });
            });
            equippedFirst(false);
            break;
        case Slot::Consumable: {
            const auto& ranks = consumableRanks();
            items = sortedList(*record.consumableInventoryData, [&ranks](const Item& a, const Item& b) {
                const int ta = static_cast<int>(static_cast<const DataManager::ConsumableInventoryData&>(*a).currentConsumableType);
                const int tb = static_cast<int>(static_cast<const DataManager::ConsumableInventoryData&>(*b).currentConsumableType);
                const int ra = ranks[static_cast<std::size_t>(ta)], rb = ranks[static_cast<std::size_t>(tb)];
                if (ra != rb) return ra < rb;
                if (ra < static_cast<int>(ranks.size()) && ra < 12) return ta < tb;
                const bool pa = PotionManager::isPotion(static_cast<Consumable>(ta)), pb = PotionManager::isPotion(static_cast<Consumable>(tb));
                if (pa != pb) return pa;
                return ta < tb;
            });
            auto potion = [&record](const Item& i) {
                const auto type = static_cast<const DataManager::ConsumableInventoryData&>(*i).currentConsumableType;
                return type == record.currentHPPotionType || type == record.currentManaPotionType;
            };
            std::stable_partition(items.begin(), items.end(), potion);
            break;
        }
        case Slot::Etc: {
            const auto& ranks = etcRanks();
            items = sortedList(*record.etcInventoryData, [&ranks](const Item& a, const Item& b) {
                const int ta = static_cast<int>(static_cast<const DataManager::EtcInventoryData&>(*a).currentEtcType);
                const int tb = static_cast<int>(static_cast<const DataManager::EtcInventoryData&>(*b).currentEtcType);
                const int ra = ranks[static_cast<std::size_t>(ta)], rb = ranks[static_cast<std::size_t>(tb)];
                if (ra != rb) return ra < rb;
                return ra < 15 ? ta < tb : ta > tb;
            });
            break;
        }
        default:
            break;
    }
    return items;
}

// The five tabs of the late-game account's fullest inventory sorted, as opening each tab of the
// inventory window sorts it.
void BM_InventorySort(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    const std::string text = lateGameText();
    std::string error;
    const auto account = decodeSave(text, error);
    if (account == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::shared_ptr<DataManager::CharacterData> fullest;
    for (const auto& [slot, record] : *account->characterDataList)
        if (fullest == nullptr || InventoryManager::getTotalInventoryCount(*record) > InventoryManager::getTotalInventoryCount(*fullest))
            fullest = record;
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (int tab = 0; tab < 5; ++tab) {
            const auto items = inventoryTab(*fullest, static_cast<InventoryManagerTypes::InventorySlotType>(tab));
            shown += items.size();
            benchmark::DoNotOptimize(items.data());
        }
    }
    state.counters["items"] = static_cast<double>(shown);
}
BENCHMARK(BM_InventorySort)->Unit(benchmark::kMillisecond);

// ---- the local backend ----

// Hands out every answer due, as the end of each frame does; the frames it took.
int pumpAll(platform::BackendClient& client) {
    int frames = 0;
    while (client.pendingCount() > 0 && frames < 10000) {
        client.deliver();
        ++frames;
    }
    return frames;
}

// The late-game account's cloud copy stored in chunks to the backend's SQLite database in a data
// folder and read back as another account's copy is read, the answers handed out frame by frame.
void BM_CloudSaveRoundTrip(benchmark::State& state) {
    if (!needsLateGame(state)) return;
    std::string error;
    const auto account = decodeSave(lateGameText(), error);
    const std::string folder = temporaryFolder("cloud");
    {
        PlayedField game(Field::World_1, lateGameFolder());
        platform::LocalBackendService service(folder + "/" + platform::LocalBackendService::kFileName);
        platform::BackendClient client(service);
        client.manualDelivery = true;
        platform::BackendClient::setCurrent(&client);
        const std::string id = "TGF0ZUdhbWU=";
        int frames = 0;
        bool failed = false;
        for (auto _ : state) {
            bool stored = false;
            ServerAnswer::callCloud(ServerManager::APIType::CloudSave, ServerManager::CloudSaveParameter{id, account},
                                    [&stored](std::any a) { stored = std::any_cast<bool>(a); }, false);
            frames = pumpAll(client);
            ServerManager::currentServerData.targetLoadOtherUserUUID = id;
            std::shared_ptr<DataManager::GameData> copy;
            ServerAnswer::callCloud(ServerManager::APIType::GetOtherUserGameData, 1, [&copy](std::any a) {
                if (const auto* got = std::any_cast<std::shared_ptr<DataManager::GameData>>(&a)) copy = *got;
            }, false);
            frames += pumpAll(client);
            failed = failed || !stored || copy == nullptr;
        }
        platform::BackendClient::setCurrent(nullptr);
        if (failed) state.SkipWithError("the copy did not go through");
        state.counters["frames"] = frames;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CloudSaveRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kManyValues = 10000;

std::string manyKey(int i) { return "bench_value_" + std::to_string(i); }
std::string manyValue(int i) { return std::string(64, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// The same rows written by SQLite itself: one transaction, one prepared statement, into a table of
// the backend's key-value layout, in the journal mode and synchronous setting given.
double sqliteWritesRows(const std::string& path, const char* journalMode, const char* synchronous) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string settings = std::string("PRAGMA journal_mode = ") + journalMode + "; PRAGMA synchronous = " + synchronous + ";";
    sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE key_values (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL, private INTEGER NOT NULL,"
                 " owner TEXT NOT NULL, time INTEGER NOT NULL);",
                 nullptr, nullptr, nullptr);
    const auto start = Clock::now();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO key_values (key, value, private, owner, time) VALUES (?1, ?2, ?3, ?4, ?5) "
                       "ON CONFLICT(key) DO UPDATE SET value = ?2, private = ?3, owner = ?4, time = ?5",
                       -1, &insert, nullptr);
    for (int i = 0; i < kManyValues; ++i) {
        const std::string key = manyKey(i), value = manyValue(i);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, 0);
        sqlite3_bind_text(insert, 4, "player-1", -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 5, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double millis = millisSince(start);
    sqlite3_close(db);
    return millis;
}

// 10,000 values stored through the backend client, one request each, their answers handed out;
// beside it, in the same iteration, SQLite writing the same rows in one transaction into fresh
// databases of the same folder, in WAL mode with synchronous NORMAL (sqlite3_ms) and FULL
// (sqlite3_full_ms). The time is the backend's (its own settings: the rollback journal, synchronous
// FULL, one commit per frame); ratio is the backend's over sqlite3_ms.
void BM_BackendStoreMany(benchmark::State& state) {
    const std::string folder = temporaryFolder("store-many");
    std::vector<double> sqliteMillis, sqliteFullMillis;
    double backendMillis = 0.0;
    int round = 0;
    for (auto _ : state) {
        const std::string backendPath = folder + "/backend-" + std::to_string(round) + ".sqlite3";
        const std::string sqlitePath = folder + "/sqlite-" + std::to_string(round++) + ".sqlite3";
        platform::LocalBackendService service(backendPath);
        platform::BackendClient client(service);
        client.manualDelivery = true;
        int succeeded = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kManyValues; ++i)
            client.storeValue(manyKey(i), manyValue(i), false, [&succeeded](const nlohmann::json& a) {
                if (platform::BackendClient::isSuccess(a)) ++succeeded;
            });
        pumpAll(client);
        const double millis = millisSince(start);
        state.SetIterationTime(millis / 1000.0);
        backendMillis += millis;
        if (succeeded != kManyValues) state.SkipWithError("a value was not stored");
        sqliteMillis.push_back(sqliteWritesRows(sqlitePath, "WAL", "NORMAL"));
        sqliteFullMillis.push_back(sqliteWritesRows(sqlitePath + "-full", "WAL", "FULL"));
    }
    std::filesystem::remove_all(folder);
    const double sqlite = median(sqliteMillis);
    state.counters["sqlite3_ms"] = sqlite;
    state.counters["sqlite3_full_ms"] = median(sqliteFullMillis);
    state.counters["ratio"] = sqlite > 0.0 ? backendMillis / static_cast<double>(state.iterations()) / sqlite : 0.0;
}
BENCHMARK(BM_BackendStoreMany)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
