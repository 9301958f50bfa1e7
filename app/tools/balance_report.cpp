// Writes the balance report of the compiled "BalanceData": per class and level the fighting power,
// fight lengths of every mode, levelling pace and income against the next costs, per world and
// mode the ranges, per skill its tier and timing; then the charts, drawn with gnuplot.
//   balance_report [--data FILE] [--out DIR] [--no-charts]
//   balance_report [--data FILE] --hour CLASS LEVEL FIELD   (the prediction of `velor --auto --level`)
// FILE defaults to the resource "BalanceData" of the build (build/<config>/resources); DIR to
// docs/balance. See docs/balance.md.

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tools/balance/balance_report.h"
#include "world/field_manager.h"

namespace {

namespace fs = std::filesystem;

// Returns the exit status so that main can return the call itself. A bad command line ends with 2;
// failures in loading, writing or drawing end with 1.
int usage() {
    std::fprintf(stderr, "usage: balance_report [--data FILE] [--out DIR] [--no-charts]\n"
                         "       balance_report [--data FILE] --hour CLASS LEVEL FIELD\n");
    return 2;
}

// Prints the reason for a failure itself, so callers only have to turn false into an exit status.
bool write(const fs::path& path, const std::string& text) {
    std::string error;
    if (engine::Files::writeAllAtomic(path.string(), text, &error)) return true;
    std::fprintf(stderr, "%s: cannot be written: %s\n", path.string().c_str(), error.c_str());
    return false;
}

// The gnuplot script of the charts; the data files sit beside the pictures.
std::string chartScript() {
    // A raw string, so the backslashes and quotes reach gnuplot and awk as written. The awk filter
    // keeps row 1 with each class's rows because the plots pick columns by header name; renaming a
    // column in levels.tsv breaks its chart. Settings carry over from one chart to the next, hence
    // each unset of the log scale, and the yrange reset before the boss chart, whose log axis
    // cannot start at 0.
    return R"gp(set terminal pngcairo size 960,540 font "DejaVu Sans,11"
set datafile separator "\t"
set datafile missing ""
set key top left
set grid
set xlabel "character level"
set xrange [1:200]
classes = "Warrior Archer Wizard"
rowsOf(c) = sprintf("< awk -F'\\t' 'NR==1 || $1==\"%s\"' levels.tsv", c)

set output "fighting_power.png"
set title "Fighting power with the level's gear"
set logscale y
plot for [c in classes] rowsOf(c) using "level":"fightingPower" with lines lw 2 title c
unset logscale y

set output "field_hits.png"
set title "Hits to kill a field monster of the level"
set yrange [0:*]
plot for [c in classes] rowsOf(c) using "level":"fieldMonsterHits" with steps lw 2 title c

set output "boss_fights.png"
set title "Seconds to kill a boss alone (warrior)"
set logscale y
set yrange [*:*]
plot rowsOf("Warrior") using "level":"fieldBossSeconds" with lines lw 2 title "field boss", \
     rowsOf("Warrior") using "level":"dungeonBossSeconds" with lines lw 2 title "dungeon boss", \
     rowsOf("Warrior") using "level":"towerBossSeconds" with lines lw 2 title "tower boss", \
     rowsOf("Warrior") using "level":(column("raidPartyMinutes")*60) with lines lw 2 title "raid boss, party of five"
unset logscale y

set output "minutes_per_level.png"
set title "Minutes of auto-hunt per level"
set logscale y
plot for [c in classes] rowsOf(c) using "level":"minutesPerLevel" with lines lw 2 title c
unset logscale y

set output "income.png"
set title "Gold per hour of auto-hunt against the next forge step (warrior)"
set logscale y
plot rowsOf("Warrior") using "level":"goldPerHour" with lines lw 2 title "gold per hour", \
     rowsOf("Warrior") using "level":"nextForgeGold" with steps lw 2 title "next reinforcement", \
     rowsOf("Warrior") using "level":"nextSkillGold" with steps lw 2 title "next skill unlock"
)gp";
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataPath;
    fs::path outDir = fs::path("docs") / "balance";
    bool charts = true;
    // Holds class, level and field as text until the data is loaded; being set is also what
    // selects the prediction instead of the tables.
    std::optional<std::array<std::string, 3>> hour;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The bound keeps argv[i + 3] inside the arguments. "--hour Warrior 22" alone has argc 4
        // at i 1, fails the test, matches no later branch and ends in usage.
        if (arg == "--hour" && i + 3 < argc) {
            hour = std::array<std::string, 3>{argv[i + 1], argv[i + 2], argv[i + 3]};
            i += 3;
        } else if (arg == "--data" && i + 1 < argc) {
            dataPath = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--no-charts") {
            charts = false;
        } else {
            return usage();
        }
    }
    if (!dataPath.empty()) {
        const auto text = engine::Files::readAll(dataPath);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be read\n", dataPath.c_str());
            return 1;
        }
        // Has to happen before the balance is loaded below, since it replaces the resource under
        // the name BalanceManager gives.
        engine::Resources::setOverride(BalanceManager::kResourceName, *text);
    }

    // The managers are scene components, so even this command-line tool needs a runtime with a
    // scene; the headless backend provides it without a window.
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    auto& holder = runtime.scene().createObject("Managers");
    auto& balance = holder.addComponent<BalanceManager>();
    const auto& characters = holder.addComponent<CharacterManager>();
    // The skill purchases of the report's characters pay through it.
    holder.addComponent<GameResourcesManager>();
    // The report is built only after this load succeeds, as its figures come from the balance
    // data.
    if (!balance.startLoadBalanceDataFromDocs({})) {
        std::fprintf(stderr, "%s\n", BalanceManager::loadError().c_str());
        return 1;
    }

    const BalanceReport report(characters);
    if (hour) {
        const auto type = record::enumFromName<CharacterManager::CharacterType>((*hour)[0]);
        const auto field = record::enumFromName<FieldManager::FieldType>((*hour)[2]);
        int level = 0;
        // from_chars stops at the first character that is no digit, so the end is compared as
        // well: "22x" parses as 22 but leaves the x and is refused. Empty or overflowing text is
        // caught through ec.
        const auto [end, ec] = std::from_chars((*hour)[1].data(), (*hour)[1].data() + (*hour)[1].size(), level);
        if (!type || *type == CharacterManager::CharacterType::None || *type == CharacterManager::CharacterType::Length || !field ||
            ec != std::errc{} || end != (*hour)[1].data() + (*hour)[1].size() || level < 1 || level > LevelManager::getMaxLevel()) {
            std::fprintf(stderr, "balance_report: --hour needs a class, a level from 1 to %d and a field (--hour Warrior 22 Field1_12)\n",
                         static_cast<int>(LevelManager::getMaxLevel()));
            return 2;
        }
        // Kills and levels come from the hour's prediction, time to fall and skill share from the
        // level row. Both take the same outfit, so the printed line describes one character.
        const auto prediction = report.hour(*type, level, *field, BalanceReport::Outfit::AsPlayed);
        const auto row = report.levelRow(*type, level, *field, BalanceReport::Outfit::AsPlayed, BalanceReport::Pace::SpawnedKinds);
        // skillShare is a fraction: 0.25 prints as 25%.
        std::printf("balance_report: hour %s %d %s: %.0f kills, %.2f levels, %.0f s to fall, %.0f%% of the damage by skills\n",
                    (*hour)[0].c_str(), level, (*hour)[2].c_str(), prediction.killsPerHour, prediction.levelsGained, row.secondsToFall,
                    row.skillShare * 100.0);
        // Leaves before any folder or file is made, so --out and --no-charts have no effect
        // together with --hour.
        return 0;
    }

    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error; a folder
    // that could not be made is left for the writes below to report.
    fs::create_directories(outDir, ec);
    const auto rows = report.levelRows();
    // The chain stops at the first table that fails, leaving those written before it in place. The
    // level rows are computed once and feed both the level and the world table.
    if (!write(outDir / "levels.tsv", BalanceReport::levelTable(rows)) ||
        !write(outDir / "worlds.tsv", BalanceReport::worldTable(rows)) ||
        !write(outDir / "skills.tsv", BalanceReport::skillTable(BalanceReport::skillRows())) ||
        !write(outDir / "fevers.tsv", BalanceReport::feverTable(BalanceReport::feverRows())))
        return 1;
    std::printf("balance_report: %zu level rows in %s\n", rows.size(), outDir.string().c_str());
    // The tables are complete here, so a run with --no-charts succeeds on a machine without
    // gnuplot and writes no charts.gp.
    if (!charts) return 0;

    if (!write(outDir / "charts.gp", chartScript())) return 1;
    // The shell's "command -v" only looks the program up, with its output discarded. Ending with 1
    // here still leaves the tables and charts.gp on disk.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "balance_report: gnuplot not found (scripts/setup.sh test installs it); no charts drawn\n");
        return 1;
    }
    // The folder name comes from the command line; it is passed quoted and never interpreted.
    std::string quoted = "'";
    // Inside single quotes the shell takes everything literally except a single quote, so each one
    // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The
    // absolute path also starts with a slash, so cd cannot read a folder name with a leading dash
    // as an option.
    for (char c : fs::absolute(outDir).string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // The script names levels.tsv and the pictures without a folder, so gnuplot has to run inside
    // the output folder. The cd affects only the child shell, and && keeps gnuplot from starting
    // elsewhere if it fails.
    const std::string command = "cd " + quoted + " && gnuplot charts.gp";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "balance_report: gnuplot failed\n");
        return 1;
    }
    std::printf("balance_report: charts drawn\n");
    return 0;
}
