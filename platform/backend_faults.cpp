/*
 * Decides which faults hit a backend call and reads fault rules from text. take() folds all
 * matching rules into one Effect and uses up their calls, while parse() walks the words of a rule
 * from left to right. Both directions of the name lookup and the error messages draw on the same
 * two tables, so a new operation or kind needs an entry there to be usable from text.
 */
#include "platform/backend_faults.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>
#include <utility>

namespace platform {

namespace {

struct OperationName {
    BackendOperation operation;
    const char* name;
};
// An operation without an entry is reported as "?" and cannot be found by name.
constexpr OperationName kOperations[] = {
    {BackendOperation::SetPlayerInformation, "setPlayerInformation"},
    {BackendOperation::Start, "start"},
    {BackendOperation::StoreValue, "storeValue"},
    {BackendOperation::LoadValue, "loadValue"},
    {BackendOperation::OpenForumPage, "openForumPage"},
    {BackendOperation::ListMail, "listMail"},
    {BackendOperation::UseMail, "useMail"},
    {BackendOperation::ReadRanking, "readRanking"},
    {BackendOperation::ReadMyRanking, "readMyRanking"},
    {BackendOperation::RecordRanking, "recordRanking"},
    {BackendOperation::UseCoupon, "useCoupon"},
};

struct KindName {
    BackendFaults::Kind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {BackendFaults::Kind::Fail, "fail"},           {BackendFaults::Kind::DropRequest, "dropRequest"},
    {BackendFaults::Kind::DropAnswer, "dropAnswer"}, {BackendFaults::Kind::Duplicate, "duplicate"},
    {BackendFaults::Kind::Delay, "delay"},         {BackendFaults::Kind::Reorder, "reorder"},
};

// A whole word read as a count of at least `least`.
std::optional<int> count(const std::string& word, int least) {
    int n = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "3x". A number too large for int sets ec and is refused as well.
    if (ec != std::errc{} || end != word.data() + word.size() || n < least) return std::nullopt;
    return n;
}

}  // namespace

const char* backendOperationName(BackendOperation operation) {
    for (const OperationName& o : kOperations)
        if (o.operation == operation) return o.name;
    return "?";
}

std::optional<BackendOperation> backendOperationNamed(std::string_view name) {
    for (const OperationName& o : kOperations)
        if (name == o.name) return o.operation;
    return std::nullopt;
}

BackendFaults::Effect BackendFaults::take(BackendOperation operation, std::string_view key) {
    Effect effect;
    for (Rule& rule : rules_) {
        // The prefix test lets "save" match "save1", and an empty prefix match every key. A rule
        // added with 0 calls never acts.
        if (rule.calls == 0 || rule.operation != operation || !key.starts_with(rule.keyPrefix)) continue;
        // kEveryCall is negative, so such a rule is never counted down and never erased below.
        if (rule.calls > 0) --rule.calls;
        switch (rule.kind) {
            case Kind::Fail: effect.fail = true; break;
            case Kind::DropRequest: effect.dropRequest = true; break;
            case Kind::DropAnswer: effect.dropAnswer = true; break;
            case Kind::Duplicate: effect.duplicate = true; break;
            // Delays add up: matching rules of 2 and 3 frames hold the answer back 5 frames. The
            // other effects are flags, so repeating them changes nothing.
            case Kind::Delay: effect.delayFrames += rule.frames; break;
            case Kind::Reorder: effect.reorder = true; break;
        }
    }
    // Spent rules are erased only after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(rules_, [](const Rule& rule) { return rule.calls == 0; });
    return effect;
}

// Returns at the first word that does not fit and leaves error untouched on success. The text form
// has no place for a key prefix, so a parsed rule matches every key.
std::optional<BackendFaults::Rule> BackendFaults::parse(std::string_view text, std::string& error) {
    // Splitting on whitespace makes extra spaces harmless and guarantees that no word is empty.
    std::istringstream in{std::string(text)};
    std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    std::string kinds;
    for (const KindName& k : kKinds) kinds += std::string(kinds.empty() ? "" : ", ") + k.name;
    std::string operations;
    for (const OperationName& o : kOperations) operations += std::string(operations.empty() ? "" : ", ") + o.name;
    if (words.empty()) {
        error = "expected a rule (" + kinds + "), found nothing";
        return std::nullopt;
    }
    Rule rule;
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return words[0] == k.name; });
    if (kind == std::end(kKinds)) {
        error = "expected a rule (" + kinds + "), found '" + words[0] + "'";
        return std::nullopt;
    }
    rule.kind = kind->kind;
    std::size_t next = 1;
    // Only delay takes a number before the operation. For "delay 3 loadValue", frames becomes 3,
    // next moves to 2 and the operation is read there; with no word left, calls stays at
    // kEveryCall. "delay loadValue" fails here, naming 'loadValue' as what was found.
    if (rule.kind == Kind::Delay) {
        const std::optional<int> frames = next < words.size() ? count(words[next], 1) : std::nullopt;
        if (!frames) {
            error = "expected the frames of the delay (1 or more), found '" + (next < words.size() ? words[next] : "") + "'";
            return std::nullopt;
        }
        rule.frames = *frames;
        ++next;
    }
    const std::optional<BackendOperation> operation =
        next < words.size() ? backendOperationNamed(words[next]) : std::nullopt;
    if (!operation) {
        error = "expected an operation (" + operations + "), found '" + (next < words.size() ? words[next] : "") + "'";
        return std::nullopt;
    }
    rule.operation = *operation;
    ++next;
    if (next < words.size()) {
        // A count of 0 is refused, so a parsed rule acts at least once or on every call.
        const std::optional<int> calls = count(words[next], 1);
        if (!calls) {
            error = "expected a number of calls (1 or more), found '" + words[next] + "'";
            return std::nullopt;
        }
        rule.calls = *calls;
        ++next;
    }
    if (next < words.size()) {
        error = "expected nothing after the number of calls, found '" + words[next] + "'";
        return std::nullopt;
    }
    return rule;
}

}  // namespace platform
