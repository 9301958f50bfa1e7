// The backend: "backend-store KEY VALUE" (VALUE is the rest of the line), "backend-load KEY",
// "expect-backend-answer ok|failed|none [VALUE]" (the answer to the last of those two requests:
// a success, with VALUE its "value"; a failure; or none yet), "backend-fault RULE OPERATION [N]"
// (RULE is fail, dropRequest, dropAnswer, duplicate, "delay F" or reorder; without N it holds for
// every call) and "backend-fault off".
#include "app/script_verbs/script_verbs.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/script.h"
#include "platform/backend_client.h"

namespace {

// The answers to the last request a script made.
struct LastRequest {
    int id = 0;
    int answers = 0;
    nlohmann::json answer;
};

LastRequest& lastRequest() {
    static LastRequest last;
    return last;
}

// A handler that keeps the answers of a new last request.
platform::BackendClient::Handler keepAnswer() {
    LastRequest& last = lastRequest();
    const int id = ++last.id;
    last.answers = 0;
    last.answer = nullptr;
    return [id](const nlohmann::json& answer) {
        LastRequest& now = lastRequest();
        if (now.id != id) return;
        ++now.answers;
        now.answer = answer;
    };
}

std::string described(const nlohmann::json& answer) { return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

void ScriptVerbs::addBackendCommands() {
    engine::Script::addCommand("backend-store", [](const std::string& args) -> std::string {
        const std::size_t space = args.find(' ');
        if (args.empty() || space == 0) return "backend-store needs a key and a value (backend-store note hello), found '" + args + "'";
        const std::string key = args.substr(0, space);
        const std::string value = space == std::string::npos ? "" : args.substr(space + 1);
        platform::BackendClient::current().storeValue(key, value, false, keepAnswer());
        return {};
    });
    engine::Script::addCommand("backend-load", [](const std::string& key) -> std::string {
        if (key.empty() || key.find(' ') != std::string::npos) return "backend-load needs one key (backend-load note), found '" + key + "'";
        platform::BackendClient::current().loadValue(key, keepAnswer());
        return {};
    });
    engine::Script::addCommand("expect-backend-answer", [](const std::string& args) -> std::string {
        const std::size_t space = args.find(' ');
        const std::string want = args.substr(0, space);
        const bool hasValue = space != std::string::npos;
        const std::string value = hasValue ? args.substr(space + 1) : "";
        if (want != "ok" && want != "failed" && want != "none")
            return "expect-backend-answer needs ok, failed or none, found '" + want + "'";
        if (want != "ok" && hasValue) return "expect-backend-answer takes a value only after ok, found '" + value + "'";
        const LastRequest& last = lastRequest();
        if (last.id == 0) return "expect-backend-answer: no request was made";
        if (want == "none") {
            if (last.answers == 0) return {};
            return "expected no answer, found " + std::to_string(last.answers) + ": " + described(last.answer);
        }
        if (last.answers == 0) return "expected an answer (" + want + "), found none";
        const bool ok = platform::BackendClient::isSuccess(last.answer);
        if (ok != (want == "ok")) return "expected " + want + ", found " + described(last.answer);
        if (hasValue) {
            const auto found = last.answer.find("value");
            if (found == last.answer.end() || !found->is_string() || found->get<std::string>() != value)
                return "expected the value '" + value + "', found " + described(last.answer);
        }
        return {};
    });
    engine::Script::addCommand("backend-fault", [](const std::string& args) -> std::string {
        platform::BackendClient& client = platform::BackendClient::current();
        if (args == "off") {
            client.faults.off();
            return {};
        }
        std::string error;
        const auto rule = platform::BackendFaults::parse(args, error);
        if (!rule) return "backend-fault RULE OPERATION [N] or backend-fault off: " + error;
        client.faults.add(*rule);
        return {};
    });
}
