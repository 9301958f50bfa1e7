// The simulated players: "expect-ai-players N" (N are loaded and no field lacks one, nothing of
// their making is still queued) and "report-ai-players" (prints how many are loaded and how many
// were made at this start).
#include <cstdio>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/ai_manager.h"
#include "core/multi_tasking_manager.h"
#include "engine/app/script.h"

void ScriptVerbs::addAICreateCommands() {
    // "expect-ai-players N": N simulated players are loaded, no field lacks its own and nothing of
    // their making is still queued.
    engine::Script::addCommand("expect-ai-players", [](const std::string& args) -> std::string {
        std::size_t used = 0;
        int expected = 0;
        try {
            expected = std::stoi(args, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != args.size()) return "expect-ai-players takes a number";
        if (!MultiTaskingManager::totalTaskList().empty()) return "tasks are still queued";
        const auto lacking = AIManager::getLackingFieldList();
        if (!lacking.empty()) return std::to_string(lacking.size()) + " fields lack their simulated player";
        const auto loaded = AIManager::totalAIPlayerData.size();
        if (loaded != static_cast<std::size_t>(expected)) return std::to_string(loaded) + " simulated players are loaded";
        return {};
    });
    // "report-ai-players": prints the simulated players loaded and those made at this start.
    engine::Script::addCommand("report-ai-players", [](const std::string&) -> std::string {
        const AIManager* ai = AIManager::instance();
        std::printf("velor: simulated players: %zu loaded, %d made at this start\n", AIManager::totalAIPlayerData.size(),
                    ai != nullptr ? ai->currentProgress : 0);
        return {};
    });
}
