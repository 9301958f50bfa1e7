// The server manager's operator record: the game information and its reader, the versions and the
// event windows.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/debug_manager.h"
#include "engine/time/date_time_text.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "platform/local_backend_service.h"

namespace {

using json = nlohmann::json;
using GameInformation = ServerManager::GameInformationData;

// The deepest nesting of arrays and objects the record may have.
constexpr int kMaxDepth = 16;

// The deepest nesting of the JSON text's arrays and objects, strings skipped.
int nestingDepth(std::string_view text) {
    // Counts on the raw text, so it can run before anything is parsed. {"a":[1]} gives 2, while
    // {"a":"[["} gives 1 because brackets inside a string do not count.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Unbalanced text can take depth below zero. That does not matter to the limit, as the
            // parser refuses such text afterwards.
            --depth;
        }
    }
    return deepest;
}

// Reads the key into out when present; false with the reason when it is not of the kind named.
template <class T>
bool takeAs(const json& object, const char* key, T& out, bool (json::*isKind)() const noexcept, const char* kind, std::string& reason) {
    // An absent key is no error: out keeps the value it came with, which is how the record's
    // defaults survive. A key present with null is of the wrong kind and is refused.
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // The comma expression sets the reason and then yields false. The kind is tested before get,
    // so a mismatch ends as a reason and not as a JSON exception.
    if (!((*it).*isKind)()) return reason = std::string("\"") + key + "\" is not " + kind, false;
    out = it->get<T>();
    return true;
}
bool take(const json& object, const char* key, bool& out, std::string& reason) {
    return takeAs(object, key, out, &json::is_boolean, "true or false", reason);
}
bool take(const json& object, const char* key, std::string& out, std::string& reason) {
    return takeAs(object, key, out, &json::is_string, "a text", reason);
}
bool take(const json& object, const char* key, double& out, std::string& reason) {
    // is_number covers whole numbers too, so 2 and 2.0 are both accepted.
    return takeAs(object, key, out, &json::is_number, "a number", reason);
}
bool take(const json& object, const char* key, float& out, std::string& reason) {
    // Starts from the current value so that an absent key, which take reports as true, writes the
    // same value back.
    double value = out;
    if (!take(object, key, value, reason)) return false;
    // Must come before the cast, since converting a double beyond float's range is undefined; 1e39
    // is refused here. The negated form would also refuse a NaN.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return reason = std::string("\"") + key + "\" is out of range", false;
    out = static_cast<float>(value);
    return true;
}
// Stricter than readWhole alone, which also takes 3.0 and "3": here only a JSON integer passes, so
// both of those are refused as not whole.
template <class T>
bool takeWhole(const json& object, const char* key, T& out, std::string& reason) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return reason = std::string("\"") + key + "\" is not a whole number", false;
    try {
        // The kind is already settled, so the one failure left for readWhole is a number outside
        // T's range, and the catch can name it as such.
        out = ServerAnswer::readWhole<T>(*it, key);
    } catch (const ServerAnswer::Error&) {
        return reason = std::string("\"") + key + "\" is out of range", false;
    }
    return true;
}

// One bad entry fails the whole list, and with it the record, because read returns nothing when
// this returns false. A record without the key is accepted.
bool takeNotices(const json& object, std::vector<NoticeManager::NoticeData>& out, std::string& reason) {
    const auto it = object.find("notice");
    if (it == object.end()) return true;
    if (!it->is_array()) return reason = "\"notice\" is not a list", false;
    for (const json& entry : *it) {
        if (!entry.is_object()) return reason = "a notice is not an object", false;
        NoticeManager::NoticeData notice;
        // The first field that fails stops the chain and leaves its reason, which is then
        // prefixed, giving for example: a notice's "body" is not a text. Missing fields keep their
        // defaults.
        if (!take(entry, "body", notice.body, reason) || !take(entry, "notice_date", notice.notice_date, reason) ||
            !take(entry, "isShow", notice.isShow, reason) || !takeWhole(entry, "noticeArriveCount", notice.noticeArriveCount, reason))
            return reason = "a notice's " + reason, false;
        out.push_back(std::move(notice));
    }
    return true;
}

// The two instants of a window text "START-END", or nothing when it does not read.
std::optional<std::pair<engine::DateTime, engine::DateTime>> readWindowText(std::string_view text) {
    // Exactly one dash is allowed, as it is the separator; a date written with dashes of its own
    // would make the split ambiguous, so such a text does not read.
    const std::size_t dash = text.find('-');
    if (text.empty() || dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    const auto start = engine::parseDateTimeText(text.substr(0, dash));
    const auto end = engine::parseDateTimeText(text.substr(dash + 1));
    // Both halves must read; one good instant is not enough to make a window.
    if (!start || !end) return std::nullopt;
    return std::pair(*start, *end);
}

// Reads a window when the record is stored; an unreadable one stays closed and is logged here, once.
void readWindow(const std::string& name, const std::string& text, engine::DateTime& start, engine::DateTime& end) {
    // Both ends are set in either case, so a window is never left half read. With no window, both
    // become the closed date.
    const auto window = readWindowText(text);
    start = window ? window->first : NoticeManager::closedDate();
    end = window ? window->second : NoticeManager::closedDate();
    // An empty text closes the window silently, being a window that was not given; only a text
    // that was given and fails is logged.
    if (!window && !text.empty()) DebugManager::LogWarning("The window " + name + " \"" + text + "\" does not read; it stays closed");
}

}  // namespace

// Reads two to four numbers joined by dots, with nothing before, between or after them. "1.2.3"
// gives 1, 2, 3, while "1", "1.", "1..2", "1.2.3.4.5" and "1.2b" give nothing.
std::optional<ServerManager::Version> ServerManager::Version::parse(std::string_view text) {
    Version version;
    std::size_t at = 0;
    while (true) {
        std::size_t digits = 0;
        std::int64_t number = 0;
        while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9') {
            // The 64-bit number is checked after every digit, so it never grows past ten times the
            // int32 maximum plus 9 and a long run of digits cannot overflow it.
            number = number * 10 + (text[at + digits] - '0');
            if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
            ++digits;
        }
        // Catches an empty text, a leading dot, a doubled dot and a trailing dot, since each of
        // them leaves a place where a number must start but no digit stands.
        if (digits == 0) return std::nullopt;
        version.numbers.push_back(static_cast<std::int32_t>(number));
        at += digits;
        // The only way out with success is right after a number, so a trailing dot goes round once
        // more and fails on its missing digits.
        if (at == text.size()) break;
        // With four numbers already read, even a dot is refused, which caps the list at four.
        if (text[at] != '.' || version.numbers.size() == 4) return std::nullopt;
        ++at;
    }
    if (version.numbers.size() < 2) return std::nullopt;
    return version;
}

// Parsed afresh on each call, so it follows the stored record. Nothing comes back both when no
// record is stored and when its text does not read; a caller cannot tell the two apart.
std::optional<ServerManager::Version> ServerManager::ServerData::minVersion() const {
    if (!gameInformation) return std::nullopt;
    return Version::parse(gameInformation->android_min_version);
}

std::optional<ServerManager::Version> ServerManager::ServerData::targetVersion() const {
    if (!gameInformation) return std::nullopt;
    return Version::parse(gameInformation->android_target_version);
}

// Checks from cheap to costly: size, nesting, syntax, types, then ranges. It works on a local
// record and touches no shared state, so a refusal only yields the reason.
std::optional<GameInformation> GameInformation::read(std::string_view text, std::string& reason) {
    // The limit is the local backend's constant but the message spells out the size, so the two
    // must be changed together.
    if (text.size() > platform::LocalBackendService::kMaxValueBytes) return reason = "larger than 1 MiB", std::nullopt;
    // The document's own object counts as level 1; depth 16 passes and 17 is refused.
    if (nestingDepth(text) > kMaxDepth) return reason = "nested deeper than " + std::to_string(kMaxDepth), std::nullopt;
    // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
    // line must test before anything else is read.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return reason = "not JSON", std::nullopt;
    if (!document.is_object()) return reason = "not one JSON object", std::nullopt;
    GameInformation d;
    // The chain stops at the first key that fails, so reason names that key. Keys not listed here
    // are ignored, and absent ones keep their defaults.
    const bool typed =
        take(document, "is_android_maintenance", d.is_android_maintenance, reason) && take(document, "is_ios_maintenance", d.is_ios_maintenance, reason) &&
        take(document, "android_min_version", d.android_min_version, reason) && take(document, "android_target_version", d.android_target_version, reason) &&
        take(document, "ios_min_version", d.ios_min_version, reason) && take(document, "ios_target_version", d.ios_target_version, reason) &&
        take(document, "is_coupon_on", d.is_coupon_on, reason) && take(document, "is_aos_dungeon_on", d.is_aos_dungeon_on, reason) &&
        take(document, "is_aos_chalnge_top_on", d.is_aos_chalnge_top_on, reason) && take(document, "is_aos_boss_raid_on", d.is_aos_boss_raid_on, reason) &&
        take(document, "is_aos_safe_on", d.is_aos_safe_on, reason) && take(document, "is_ios_dungeon_on", d.is_ios_dungeon_on, reason) &&
        take(document, "is_ios_chalnge_top_on", d.is_ios_chalnge_top_on, reason) && take(document, "is_ios_boss_raid_on", d.is_ios_boss_raid_on, reason) &&
        take(document, "is_ios_safe_on", d.is_ios_safe_on, reason) &&
        take(document, "boss_raid_ranking_refresh_time", d.boss_raid_ranking_refresh_time, reason) &&
        take(document, "is_exp_event_on", d.is_exp_event_on, reason) && take(document, "exp_event_multiply", d.exp_event_multiply, reason) &&
        take(document, "exp_event_date", d.exp_event_date, reason) && take(document, "expEventMultiply", d.expEventMultiply, reason) &&
        take(document, "is_gold_event_on", d.is_gold_event_on, reason) && take(document, "gold_event_multiply", d.gold_event_multiply, reason) &&
        take(document, "gold_event_date", d.gold_event_date, reason) && take(document, "goldEventMultiply", d.goldEventMultiply, reason) &&
        take(document, "is_drop_event_on", d.is_drop_event_on, reason) && take(document, "drop_event_multiply", d.drop_event_multiply, reason) &&
        take(document, "drop_event_date", d.drop_event_date, reason) && take(document, "dropEventMultiply", d.dropEventMultiply, reason) &&
        take(document, "is_lunar_event_on", d.is_lunar_event_on, reason) &&
        takeWhole(document, "lunar_event_reward_max_count", d.lunar_event_reward_max_count, reason) &&
        take(document, "lunar_event_date", d.lunar_event_date, reason) && takeNotices(document, d.notice, reason);
    if (!typed) return std::nullopt;
    // Zero is allowed and only a negative multiplier is refused. The three camel-case multipliers
    // are not checked, because readGameInformationAnswer overwrites them with these values before
    // storing the record.
    for (const auto& [key, value] : {std::pair{"exp_event_multiply", d.exp_event_multiply}, std::pair{"gold_event_multiply", d.gold_event_multiply},
                                     std::pair{"drop_event_multiply", d.drop_event_multiply}})
        if (value < 0.0) return reason = std::string("\"") + key + "\" is negative", std::nullopt;
    // Zero is refused as well as negatives. The test also runs on the default when the key is
    // absent.
    if (!(d.boss_raid_ranking_refresh_time > 0.0f)) return reason = "\"boss_raid_ranking_refresh_time\" is not above 0", std::nullopt;

    // From here nothing can refuse the record: a window text that does not read closes that one
    // window and the rest stays usable.
    readWindow("exp_event_date", d.exp_event_date, d.expEventStartDate, d.expEventEndDate);
    readWindow("gold_event_date", d.gold_event_date, d.goldEventStartDate, d.goldEventEndDate);
    readWindow("drop_event_date", d.drop_event_date, d.dropEventStartDate, d.dropEventEndDate);
    readWindow("lunar_event_date", d.lunar_event_date, d.lunarEventStartDate, d.lunarEventEndDate);
    for (NoticeManager::NoticeData& notice : d.notice) readWindow("of the notice", notice.notice_date, notice.noticeStartDate, notice.noticeStartEndDate);
    return d;
}

// Everything that can be refused is refused before the store, so a throw leaves the earlier record
// in place.
void ServerAnswer::readGameInformationAnswer(const json& answer) {
    const auto value = answer.find("value");
    // The order matters: get_ref on a value that is no text would throw a JSON exception in place
    // of Error.
    if (value == answer.end() || !value->is_string() || value->get_ref<const std::string&>().empty())
        throw Error("Cannot load Game Information: no record");
    std::string reason;
    std::optional<GameInformation> record = GameInformation::read(value->get_ref<const std::string&>(), reason);
    if (!record) throw Error("Cannot load Game Information: " + reason);
    // The stored multipliers follow the snake-case keys, whatever the record held under the
    // camel-case ones. With exp_event_multiply 2 and expEventMultiply 5, 2 is stored.
    record->expEventMultiply = record->exp_event_multiply;
    record->goldEventMultiply = record->gold_event_multiply;
    record->dropEventMultiply = record->drop_event_multiply;
    ServerManager::currentServerData.gameInformation = std::move(record);
    // Called last, so the new record is already in currentServerData when the notice manager hears
    // of it.
    NoticeManager::recordStored();
}

// Uses the same reader as the stored windows, so a text gives the same instant either way, but a
// text that does not read is not logged here.
engine::DateTime ServerManager::getStartDate(const std::string& dateText) {
    const auto window = readWindowText(dateText);
    return window ? window->first : NoticeManager::closedDate();
}

// Pairs with getStartDate: the whole text must read for either to give an instant, so a bad start
// also closes the end.
engine::DateTime ServerManager::getEndDate(const std::string& dateText) {
    const auto window = readWindowText(dateText);
    return window ? window->second : NoticeManager::closedDate();
}
