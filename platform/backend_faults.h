#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The requests of the backend client.
// The ranking operations match a rule's key prefix against the table id.
enum class BackendOperation {
    SetPlayerInformation,
    Start,
    StoreValue,
    LoadValue,
    OpenForumPage,
    ListMail,
    UseMail,
    ReadRanking,
    ReadMyRanking,
    RecordRanking,
    UseCoupon
};

// The operation's name as scripts write it ("storeValue"), and back.
const char* backendOperationName(BackendOperation operation);
std::optional<BackendOperation> backendOperationNamed(std::string_view name);

// Faults the backend client puts on its own requests, for tests and scripts: each rule names an
// operation, optionally a key prefix, and holds for the next N matching calls or for all of them.
// Every rule that matches a call acts on it and uses up one of its calls; the outcome depends on
// nothing but the rules and the calls, so a run is repeatable.
class BackendFaults {
public:
    enum class Kind {
        Fail,         // answered with a failure status, nothing changed
        DropRequest,  // nothing done, never answered
        DropAnswer,   // done, never answered
        Duplicate,    // done once, answered twice
        Delay,        // answered `frames` frames later than it would be
        Reorder,      // the answers due in one frame under this rule are handed out last first
    };
    static constexpr int kEveryCall = -1;

    struct Rule {
        Rule() = default;
        Rule(Kind kind, BackendOperation operation, std::string keyPrefix = "", int calls = kEveryCall, int frames = 0)
            : kind(kind), operation(operation), keyPrefix(std::move(keyPrefix)), calls(calls), frames(frames) {}

        Kind kind = Kind::Fail;
        BackendOperation operation = BackendOperation::StoreValue;
        // Empty: every key (operations without a key only match an empty prefix).
        std::string keyPrefix;
        // How many more matching calls it acts on, or kEveryCall.
        int calls = kEveryCall;
        // For Delay.
        int frames = 0;
    };

    // What the rules do to one call.
    struct Effect {
        bool fail = false;
        bool dropRequest = false;
        bool dropAnswer = false;
        bool duplicate = false;
        bool reorder = false;
        int delayFrames = 0;
    };

    void add(Rule rule) { rules_.push_back(std::move(rule)); }
    // Clears every rule.
    void off() { rules_.clear(); }
    bool empty() const { return rules_.empty(); }
    // Applies the rules that match a call of the operation on the key.
    Effect take(BackendOperation operation, std::string_view key);

    // The text form "RULE OPERATION [N]" ("fail storeValue 1", "delay 3 loadValue"; without N the
    // rule holds for every call); nothing, with what was expected and found in error, when it does
    // not read.
    static std::optional<Rule> parse(std::string_view text, std::string& error);

private:
    std::vector<Rule> rules_;
};

}  // namespace platform
