// The save writer: "wait-for-saves" (the frame waits, as a focus loss does, until every save handed
// to the writer is written or has failed; a burst held back is written at once).
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "data/data_manager.h"
#include "engine/app/script.h"

void ScriptVerbs::addSaveCommands() {
    engine::Script::addCommand("wait-for-saves", [](const std::string& args) -> std::string {
        if (!args.empty()) return "wait-for-saves takes no arguments, not '" + args + "'";
        if (!DataManager::waitForSaves()) return "the save writer was still writing after 10 s";
        return {};
    });
}
