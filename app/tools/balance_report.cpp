// Writes the balance report of the compiled "BalanceData": per class and level the fighting power,
// fight lengths of every mode, levelling pace and income against the next costs, per world and
// mode the ranges, per skill its tier and timing; then the charts, drawn with gnuplot.
//   balance_report [--data FILE] [--out DIR] [--no-charts]
// FILE defaults to the resource "BalanceData" of the build (build/<config>/resources); DIR to
// docs/balance. See docs/balance.md.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "characters/character_manager.h"
#include "data/balance_manager.h"
#include "engine/app/runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tools/balance/balance_report.h"

namespace {

namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr, "usage: balance_report [--data FILE] [--out DIR] [--no-charts]\n");
    return 2;
}

bool write(const fs::path& path, const std::string& text) {
    std::string error;
    if (engine::Files::writeAllAtomic(path.string(), text, &error)) return true;
    std::fprintf(stderr, "%s: cannot be written: %s\n", path.string().c_str(), error.c_str());
    return false;
}

// The gnuplot script of the charts; the data files sit beside the pictures.
std::string chartScript() {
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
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
        engine::Resources::setOverride(BalanceManager::kResourceName, *text);
    }

    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    auto& holder = runtime.scene().createObject("Managers");
    auto& balance = holder.addComponent<BalanceManager>();
    const auto& characters = holder.addComponent<CharacterManager>();
    if (!balance.startLoadBalanceDataFromDocs({})) {
        std::fprintf(stderr, "%s\n", BalanceManager::loadError().c_str());
        return 1;
    }

    std::error_code ec;
    fs::create_directories(outDir, ec);
    const BalanceReport report(characters);
    const auto rows = report.levelRows();
    if (!write(outDir / "levels.tsv", BalanceReport::levelTable(rows)) ||
        !write(outDir / "worlds.tsv", BalanceReport::worldTable(rows)) ||
        !write(outDir / "skills.tsv", BalanceReport::skillTable(BalanceReport::skillRows())))
        return 1;
    std::printf("balance_report: %zu level rows in %s\n", rows.size(), outDir.string().c_str());
    if (!charts) return 0;

    if (!write(outDir / "charts.gp", chartScript())) return 1;
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "balance_report: gnuplot not found (scripts/setup.sh test installs it); no charts drawn\n");
        return 1;
    }
    // The folder name comes from the command line; it is passed quoted and never interpreted.
    std::string quoted = "'";
    for (char c : fs::absolute(outDir).string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    const std::string command = "cd " + quoted + " && gnuplot charts.gp";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "balance_report: gnuplot failed\n");
        return 1;
    }
    std::printf("balance_report: charts drawn\n");
    return 0;
}
