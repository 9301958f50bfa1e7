/*
 * These tests check how a JSON text becomes a game information record, and how the helpers around
 * it read date windows, date texts, the server day and versions. Most are tables: each case pairs
 * a text with the value or refusal reason expected, and a loop runs the real reader over it. The
 * JSON cases go through two small wrappers, one returning the record and one the reason it was
 * refused. The clock test replaces a process-wide time source, so it must put it back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/time/date_time_text.h"
#include "engine/time/time.h"
#include "online/server_manager.h"

namespace {

using Info = ServerManager::GameInformationData;
using Version = ServerManager::Version;

std::optional<Info> read(const std::string& json) {
    std::string reason;
    return Info::read(json, reason);
}

// Returns a marker in place of a reason when the text is accepted, so one table can hold both
// refused and accepted texts. A refusal that gave an empty reason would still differ from an
// acceptance.
std::string refusal(const std::string& json) {
    std::string reason;
    return Info::read(json, reason) ? std::string("<read>") : reason;
}

TEST(GameInformation, AbsentKeysKeepTheDefaultsAndUnknownOnesAreIgnored) {
    // The unknown key holds a nested list and a null, so skipping it means skipping a whole value
    // of whatever shape.
    const std::optional<Info> bare = read(R"({"somebody_elses_key": [1, {"x": null}]})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->isDungeonOn());
    EXPECT_TRUE(bare->isChalangeTop());
    EXPECT_TRUE(bare->isBossRaid());
    EXPECT_FALSE(bare->isSafeOn());
    EXPECT_FALSE(bare->is_android_maintenance);
    EXPECT_EQ(bare->exp_event_multiply, 1.0);
    EXPECT_EQ(bare->boss_raid_ranking_refresh_time, 60.0f);
    EXPECT_TRUE(bare->notice.empty());

    // The refresh time is written as the whole number 30 and must still arrive as 30.0f. isShow is
    // left out of the notice, so it has to come back false.
    const std::optional<Info> full = read(R"({"is_android_maintenance": true, "android_min_version": "1.0", "is_aos_safe_on": true,
        "exp_event_multiply": 2.5, "lunar_event_reward_max_count": 3, "boss_raid_ranking_refresh_time": 30,
        "notice": [{"body": "Hello", "notice_date": "2025/01/01-2025/01/02", "noticeArriveCount": 2}]})");
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(full->is_android_maintenance);
    EXPECT_EQ(full->android_min_version, "1.0");
    EXPECT_TRUE(full->isSafeOn());
    EXPECT_EQ(full->exp_event_multiply, 2.5);
    EXPECT_EQ(full->lunar_event_reward_max_count, 3);
    EXPECT_EQ(full->boss_raid_ranking_refresh_time, 30.0f);
    ASSERT_EQ(full->notice.size(), 1u);
    EXPECT_EQ(full->notice[0].body, "Hello");
    EXPECT_EQ(full->notice[0].noticeArriveCount, 2);
    EXPECT_FALSE(full->notice[0].isShow);
    EXPECT_EQ(full->notice[0].noticeStartDate, engine::DateTime(2025, 1, 1));
    EXPECT_EQ(full->notice[0].noticeStartEndDate, engine::DateTime(2025, 1, 2));
}

TEST(GameInformation, ARecordThatCannotBeUsedIsRefusedWithItsReason) {
    // The enclosing object counts as one level: 17 lists inside it make 18 and are refused, while
    // 15 lists make exactly 16 and are read.
    const std::string deep = std::string(17, '[') + std::string(17, ']');
    const std::string sixteen = R"({"k":)" + std::string(15, '[') + std::string(15, ']') + "}";
    // The value alone is 1 MiB, and the 11 characters around it push the whole text over the
    // limit.
    const std::string huge = R"({"body":")" + std::string(1024 * 1024, 'x') + "\"}";
    // Reasons are compared word for word, so rewording a message in the reader breaks its case
    // here. The number cases separate wrong type, fraction, sign and range: 1.5 is not whole,
    // 1e300 is a valid double too large for a float, and 0 is refused for the refresh time just as
    // -3 is. The last case has more than 16 brackets inside a string, after which an escaped quote
    // must not end that string, so none of them counts as nesting.
    const struct {
        std::string json;
        std::string reason;
    } cases[] = {
        {huge, "larger than 1 MiB"},
        {R"({"k":)" + deep + "}", "nested deeper than 16"},
        {"[1, 2]", "not one JSON object"},
        {"{", "not JSON"},
        {R"({"is_android_maintenance": "yes"})", "\"is_android_maintenance\" is not true or false"},
        {R"({"android_min_version": 1.0})", "\"android_min_version\" is not a text"},
        {R"({"exp_event_multiply": "2.5"})", "\"exp_event_multiply\" is not a number"},
        {R"({"lunar_event_reward_max_count": 1.5})", "\"lunar_event_reward_max_count\" is not a whole number"},
        {R"({"notice": {"body": "x"}})", "\"notice\" is not a list"},
        {R"({"notice": [{"noticeArriveCount": 9999999999}]})", "a notice's \"noticeArriveCount\" is out of range"},
        {R"({"gold_event_multiply": -0.5})", "\"gold_event_multiply\" is negative"},
        {R"({"boss_raid_ranking_refresh_time": 0})", "\"boss_raid_ranking_refresh_time\" is not above 0"},
        {R"({"boss_raid_ranking_refresh_time": -3})", "\"boss_raid_ranking_refresh_time\" is not above 0"},
        {R"({"boss_raid_ranking_refresh_time": 1e300})", "\"boss_raid_ranking_refresh_time\" is out of range"},
        {sixteen, "<read>"},
        {R"({"body": "[[[[[[[[[[[[[[[[[[[[\"]]]]"})", "<read>"},
    };
    // The cut to 80 characters keeps a failure of the 1 MiB case from printing the whole text.
    for (const auto& c : cases) EXPECT_EQ(refusal(c.json), c.reason) << c.json.substr(0, 80);
}

TEST(GameInformation, WindowsReadTwoDatesJoinedByOneDash) {
    // A window that cannot be read starts and ends at this same instant in the past, so it has no
    // length.
    const engine::DateTime closed(1980, 1, 1);
    // One bad half closes both ends: in "2025/13/01-2025/02/01" the second date is valid, yet the
    // end is also 1980/01/01. Dates written with dashes fail because the text then no longer
    // splits into two at a single dash. Spaces around the dash and one-digit months or days are
    // accepted.
    const struct {
        const char* text;
        engine::DateTime start;
        engine::DateTime end;
    } cases[] = {
        {"2025/01/01 00:00:00-2025/02/01 00:00:00", engine::DateTime(2025, 1, 1), engine::DateTime(2025, 2, 1)},
        {"2025/01/01 10:30-2025/02/01 23:59", engine::DateTime(2025, 1, 1, 10, 30), engine::DateTime(2025, 2, 1, 23, 59)},
        {"2025/1/5 - 2025/2/1", engine::DateTime(2025, 1, 5), engine::DateTime(2025, 2, 1)},
        {"", closed, closed},
        {"2025/01/01 00:00:00", closed, closed},
        {"2025-01-01-2025-02-01", closed, closed},
        {"2025/13/01-2025/02/01", closed, closed},
        {"2025/01/01 25:00-2025/02/01", closed, closed},
        {"soon-later", closed, closed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerManager::getStartDate(c.text), c.start) << c.text;
        EXPECT_EQ(ServerManager::getEndDate(c.text), c.end) << c.text;
    }
    // The record reads its windows when it is read.
    const std::optional<Info> info = read(R"({"exp_event_date": "2025/01/01 00:00:00-2025/02/01 00:00:00", "drop_event_date": "x"})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->expEventStartDate, engine::DateTime(2025, 1, 1));
    EXPECT_EQ(info->expEventEndDate, engine::DateTime(2025, 2, 1));
    EXPECT_EQ(info->dropEventStartDate, closed);
    EXPECT_EQ(info->goldEventEndDate, closed);
}

TEST(GameInformation, TheDateTimeTextReaderTakesThreeForms) {
    // 2024 is a leap year and 2025 is not, so February 29 is read for the first and refused for
    // the second. An hour without minutes, a "T" separator, a two-digit year, a three-digit month
    // and fractional seconds are refused, while outer spaces are ignored.
    const struct {
        const char* text;
        std::optional<engine::DateTime> at;
    } cases[] = {
        {"2025/03/04 05:06:07", engine::DateTime(2025, 3, 4, 5, 6, 7)},
        {"2025/03/04 05:06", engine::DateTime(2025, 3, 4, 5, 6)},
        {"2025/03/04", engine::DateTime(2025, 3, 4)},
        {" 2024/02/29 ", engine::DateTime(2024, 2, 29)},
        {"2025/02/29", std::nullopt},
        {"2025/03/04 05", std::nullopt},
        {"2025/03/04T05:06", std::nullopt},
        {"25/03/04", std::nullopt},
        {"2025/03/04 05:06:07.5", std::nullopt},
        {"2025/003/04", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto at = engine::parseDateTimeText(c.text);
        EXPECT_EQ(at.has_value(), c.at.has_value()) << c.text;
        if (at && c.at) { EXPECT_EQ(*at, *c.at) << c.text; }
        // The text names no time zone, so the result must not claim to be UTC or local.
        if (at) { EXPECT_EQ(at->kind(), engine::DateTimeKind::Unspecified) << c.text; }
    }
}

TEST(GameInformation, TheDayOfTheServerClockChangesAtThreeInTheAfternoonUtc) {
    // Reads the server's day with UTC pinned to the given time on 10 March 2026. The day is taken
    // before the source is reset, and the reset keeps the pinned clock out of later tests.
    const auto at = [](int hour, int minute) {
        const engine::DateTime utc(2026, 3, 10, hour, minute, 0, 0, engine::DateTimeKind::Utc);
        engine::Time::setUtcSource([utc] { return utc.toTimePoint(); });
        const int day = ServerManager::now().dayOfYear();
        engine::Time::setUtcSource(nullptr);
        return day;
    };
    // The server clock is nine hours ahead: 14:59 becomes 23:59 on the same day, and 15:00 becomes
    // 00:00 on the 11th.
    EXPECT_EQ(at(14, 59), engine::DateTime(2026, 3, 10).dayOfYear());
    EXPECT_EQ(at(15, 0), engine::DateTime(2026, 3, 11).dayOfYear());
}

TEST(GameInformation, VersionsHaveTwoToFourNumbersAndAMissingOneRanksBelow) {
    // Dereferences the result unchecked, so pass it texts that parse; the bad ones below call
    // parse directly.
    const auto v = [](const char* text) { return *Version::parse(text); };
    EXPECT_EQ(v("1.0.1"), v("1.0.1"));
    EXPECT_LT(v("1.0.0"), v("1.0.1"));
    EXPECT_LT(v("1.2"), v("1.2.0"));
    EXPECT_LT(v("1.2.0"), v("1.2.0.0"));
    EXPECT_LT(v("1.9"), v("1.10"));
    EXPECT_GT(v("2.0"), v("1.99.99.99"));
    EXPECT_FALSE(v("1.0") < v("1.0"));
    // Empty pieces, signs, spaces and a number too large for 32 bits all refuse the text, as do
    // one number or five.
    for (const char* bad : {"1", "1.2.3.4.5", "1.x", "", "1.", ".1", "1..2", "-1.0", "1.0 ", "99999999999.0"})
        EXPECT_FALSE(Version::parse(bad).has_value()) << bad;
    // The record's texts; a missing record or text is no version.
    ServerManager::ServerData data;
    EXPECT_FALSE(data.minVersion().has_value());
    data.gameInformation = Info{};
    data.gameInformation->android_min_version = "1.0";
    EXPECT_EQ(data.minVersion(), v("1.0"));
    // The target text was left at its default, so setting the minimum version does not supply a
    // target.
    EXPECT_FALSE(data.targetVersion().has_value());
    EXPECT_EQ(*Version::parse(ServerManager::applicationVersion), v("1.0.0"));
}

}  // namespace
