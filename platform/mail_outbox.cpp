/*
 * Saves each mail as its own text file in the outbox folder and finds the latest one again. A
 * mail's name is the UTC second it was written in plus a running number, so the name alone carries
 * the order: write picks a free number within that second, and newest takes the names apart to
 * compare them. Nothing is remembered between calls, so the folder is the only record. A failed
 * write gives an empty optional, with the reason in error when the caller passed one.
 */
#include "platform/mail_outbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace platform {

namespace {

// Names taken by mails of one second before the outbox gives up.
constexpr int kMaxMailsPerSecond = 1000;

std::string folderPath() { return engine::Files::dataPath() + "/" + MailOutbox::kFolder; }

// "yyyyMMdd-HHmmss" of the device's UTC clock.
std::string stamp() {
    const auto now = engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc);
    // The fields are zero-padded, so comparing two stamps as text also compares them by time.
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                  now.minute(), now.second());
    return text;
}

}  // namespace

std::optional<std::string> MailOutbox::write(std::string_view to, std::string_view subject, std::string_view body,
                                             std::string* error) {
    std::string why;
    const std::string folder = folderPath();
    if (!engine::Files::createPlainDirectory(folder, nullptr, &why)) {
        if (error) *error = "the outbox folder: " + why;
        return std::nullopt;
    }
    // Taken once, so all tries below share one second even if the clock moves on meanwhile.
    const std::string prefix = stamp();
    for (int n = 1; n <= kMaxMailsPerSecond; ++n) {
        const std::string name = prefix + "-" + std::to_string(n) + ".txt";
        const std::optional<std::string> path = engine::Files::join(folder, name);
        if (!path) {
            if (error) *error = "the mail name '" + name + "' is not a plain file name";
            return std::nullopt;
        }
        // With "-1" and "-2" taken, the third mail of that second tries "-3".
        if (engine::Files::exists(*path)) continue;
        std::string text = "To: " + std::string(to) + "\nSubject: " + std::string(subject) + "\n\n" + std::string(body);
        if (!engine::Files::writeAllAtomic(*path, text, &why)) {
            if (error) *error = *path + ": " + why;
            return std::nullopt;
        }
        return name;
    }
    if (error) *error = "more than " + std::to_string(kMaxMailsPerSecond) + " mails in one second";
    return std::nullopt;
}

std::optional<std::string> MailOutbox::newest() {
    // A folder that cannot be opened sets ec and the loop runs zero times, so the answer is
    // nothing.
    std::error_code ec;
    std::optional<std::filesystem::path> latest;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath(), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".txt") continue;
        // Names sort by time; within one second "-10" must come after "-9".
        const auto key = [](const std::filesystem::path& p) {
            // "20240501-093000-10.txt" becomes the pair ("20240501-093000", 10): the second is
            // compared as text, the counter as a number.
            const std::string stem = p.stem().string();
            const auto dash = stem.rfind('-');
            return std::make_pair(stem.substr(0, dash), std::atoi(stem.substr(dash + 1).c_str()));
        };
        if (!latest || key(*latest) < key(entry.path())) latest = entry.path();
    }
    if (!latest) return std::nullopt;
    return latest->string();
}

}  // namespace platform
