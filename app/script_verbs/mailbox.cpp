// The mailbox: "expect-mail N" (the current save's post list holds N posts).
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "data/save_records.h"
#include "engine/app/script.h"

void ScriptVerbs::addMailboxCommands() {
    engine::Script::addCommand("expect-mail", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        long long want = -1;
        std::string more;
        if (!(in >> want) || want < 0 || (in >> more)) return "expect-mail needs a count of posts";
        const auto& account = DataManager::currentGameData;
        if (account == nullptr) return "no save is loaded";
        const long long got = account->totalPostBoxDataList == nullptr ? 0 : static_cast<long long>(account->totalPostBoxDataList->size());
        if (got == want) return {};
        return std::string("the mailbox holds ").append(std::to_string(got)).append(" posts, not ").append(std::to_string(want));
    });
}
