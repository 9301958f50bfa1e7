/*
 * Turns what the game reports into JSON lines and appends them to one file, keeping unwritten
 * lines in memory and, when needed, in a pending file. UsageReports and OfferWall feed
 * AnalyticsTracker::record(), as do the tracker's own send methods; record() leads to queue() and
 * then flush(). Two flags track whether the pending file exists and whether it still matches the
 * waiting lines. dispatchPending() belongs at the start of a run, before a line can be kept,
 * because keepPending() replaces what an earlier run left there.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The offer wall is built without a tracker, so its lines follow whichever tracker is current,
// including one set later.
struct BuiltIn {
    AnalyticsTracker tracker;
    OfferWall offerWall;
};

BuiltIn& builtIn() {
    static BuiltIn b;
    return b;
}

struct Slots {
    AnalyticsTracker* tracker = nullptr;
    OfferWall* offerWall = nullptr;
};

Slots& slots() {
    static Slots s;
    // The callback calls slots() again, so it must not run before this initialisation has
    // finished.
    static const bool registered = engine::StaticReset::add([] {
        slots() = {};
        builtIn().tracker.reset();
        builtIn().offerWall.reset();
    });
    (void)registered;
    return s;
}

std::string utcText() { return engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).toString(); }

// Invalid UTF-8 from the game's texts is written replaced, never refused.
std::string lineOf(const Json& object) { return object.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The file's last `size` bytes, or nothing when it is shorter or cannot be read.
std::optional<std::string> tailOf(const std::string& file, std::size_t size) {
    // O_NONBLOCK keeps the open from hanging on a pipe and O_NOFOLLOW refuses a symbolic link; the
    // S_ISREG check below then turns away what is not a regular file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> tail;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) >= size) {
        std::string bytes(size, '\0');
        // For a 1000-byte file and a size of 300 the read starts at offset 700. A short read gives
        // no tail, so the caller treats the lines as not yet written.
        const ssize_t got = ::pread(fd, bytes.data(), size, info.st_size - static_cast<off_t>(size));
        if (got == static_cast<ssize_t>(size)) tail = std::move(bytes);
    }
    ::close(fd);
    return tail;
}

}  // namespace

AnalyticsTracker& AnalyticsTracker::current() {
    AnalyticsTracker* set = slots().tracker;
    return set ? *set : builtIn().tracker;
}

void AnalyticsTracker::setCurrent(AnalyticsTracker* tracker) { slots().tracker = tracker; }

std::string AnalyticsTracker::path(const char* name) const { return engine::Files::dataPath() + "/" + name; }

// The latch is set even when no warn handler is installed. A successful write in flush() opens it
// again, so a lasting failure gives one message instead of one for each queued line.
void AnalyticsTracker::tell(const std::string& message) {
    if (toldFailure_) return;
    toldFailure_ = true;
    if (warn) warn(message);
}

// Only memory is cleared: both files stay on disk, and dispatchPending() can still take up a
// pending file.
void AnalyticsTracker::reset() {
    waiting_.clear();
    tracking_ = false;
    stopped_ = false;
    toldFailure_ = false;
    pendingFileHolds_ = false;
    pendingFileStale_ = false;
    warn = nullptr;
}

// Each way out ends in flush(), so lines already waiting go out even when the pending file is
// absent, too large or unreadable.
void AnalyticsTracker::dispatchPending() {
    const std::string file = path(kPendingFileName);
    if (!engine::Files::exists(file)) {
        flush();
        return;
    }
    bool tooLarge = false;
    std::string movedAside;
    std::string why;
    const std::optional<std::string> text = engine::Files::readPlainFile(file, kMaxPendingFileBytes, &tooLarge, &movedAside, &why);
    if (!movedAside.empty() && warn) warn("analytics: " + file + " was not a plain file and was moved to " + movedAside);
    if (tooLarge) {
        // The tick count goes into the suffix so that files set aside at different times get
        // different suffixes.
        const auto ticks = engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).ticks();
        const auto aside = engine::Files::moveAside(file, "broken-" + std::to_string(ticks), &why);
        if (warn) warn("analytics: " + file + " is over " + std::to_string(kMaxPendingFileBytes >> 20) + " MiB; " +
                       (aside ? "moved to " + *aside : "it could not be moved aside: " + why));
        flush();
        return;
    }
    if (!text) {
        // The file may be gone by now because the read moved it aside, which was told above; only
        // a file still in place counts as a read failure.
        if (engine::Files::exists(file)) tell("analytics: " + file + " cannot be read: " + why);
        flush();
        return;
    }
    // The earlier run may have written these lines and ended before it removed the pending file.
    const std::optional<std::string> tail = text->empty() ? std::nullopt : tailOf(path(kFileName), text->size());
    std::deque<std::string> earlier;
    // The comparison is all or nothing, since flush() appends the waiting lines as one block with
    // the same text as the pending file. On a match nothing is taken up again, and the flags set
    // below let flush() remove the file.
    if (!tail || *tail != *text) {
        std::size_t from = 0;
        while (from < text->size()) {
            std::size_t end = text->find('\n', from);
            // A last line without a newline ends at the text's end. For "a\nbc" the pieces are 0
            // to 1 and 2 to 4, then from becomes 5 and the loop stops.
            if (end == std::string::npos) end = text->size();
            // A damaged line (the pending file is outside input) is dropped; the others are written as read.
            const Json line = Json::parse(text->substr(from, end - from), nullptr, false);
            if (!line.is_discarded() && line.is_object()) earlier.push_back(lineOf(line));
            from = end + 1;
        }
    }
    // Earlier lines go in front to keep the order of time, so they are also the first to be
    // dropped: 9998 earlier and 5 waiting lines lose the 3 oldest.
    waiting_.insert(waiting_.begin(), earlier.begin(), earlier.end());
    while (waiting_.size() > kMaxPendingLines) waiting_.pop_front();
    // The file on disk lacks the lines that were waiting in this run, so it is marked stale and
    // flush() rewrites it before appending.
    pendingFileHolds_ = true;
    pendingFileStale_ = true;
    flush();
}

// tracking_ must be set before flush(), which returns at once without it.
void AnalyticsTracker::startTracking() {
    tracking_ = true;
    stopped_ = false;
    flush();
}

// flush() has to run while tracking_ is still true. If tracking was never started it does nothing,
// and keepPending() is what saves the lines.
void AnalyticsTracker::stopTracking() {
    flush();
    if (!waiting_.empty()) keepPending();
    tracking_ = false;
    stopped_ = true;
}

// While tracking, the line is written at once; after a stop it goes to the pending file; before
// the first start it stays in memory only.
void AnalyticsTracker::queue(std::string line) {
    waiting_.push_back(std::move(line));
    if (waiting_.size() > kMaxPendingLines) waiting_.pop_front();
    pendingFileStale_ = true;
    // After the stop nothing writes them in this run: they wait for the next start on disk.
    if (stopped_ && !tracking_) keepPending();
    flush();
}

// Fields are laid over the two standard ones, so a field named "time" or "kind" replaces it.
// Fields that are not an object are ignored, but the line is still written.
void AnalyticsTracker::record(const std::string& kind, Json fields) {
    Json line = {{"time", utcText()}, {"kind", kind}};
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    queue(lineOf(line));
}

void AnalyticsTracker::sendEvent(const std::string& category, const std::string& action, const std::string& label, std::int64_t value) {
    record("event", {{"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

void AnalyticsTracker::sendTransaction(const Transaction& t) {
    record("transaction", {{"id", t.id},
                           {"affiliation", t.affiliation},
                           {"revenue", t.revenue},
                           {"tax", t.tax},
                           {"shipping", t.shipping},
                           {"currency", t.currency}});
}

// An item is a line of its own, tied to its sale only by transaction_id; nothing checks that the
// transaction was sent.
void AnalyticsTracker::sendItem(const TransactionItem& item) {
    record("item", {{"transaction_id", item.transactionId},
                    {"name", item.name},
                    {"sku", item.sku},
                    {"category", item.category},
                    {"price", item.price},
                    {"quantity", item.quantity},
                    {"currency", item.currency}});
}

bool AnalyticsTracker::appendToFile(const std::string& text, std::string& why) {
    const std::string file = path(kFileName);
    // A full file moves to "<file>.1", so the folder holds at most twice the limit.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes)
        std::filesystem::rename(file, file + ".1", ec);
    std::string movedAside;
    const int fd = engine::Files::openPlainFile(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644, &movedAside, &why);
    if (!movedAside.empty() && warn) warn("analytics: " + file + " was not a plain file and was moved to " + movedAside);
    if (fd < 0) return false;
    // The size before the write is the point to return to. If 40 of 100 bytes reach a 900-byte
    // file, it is cut from 940 back to 900, and the caller can retry the whole block.
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0;
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    bool ok = wrote == static_cast<ssize_t>(text.size());
    if (!ok) {
        why = wrote < 0 ? "the write failed" : "the write was cut short";
        // A cut line would read as garbage: the file goes back to its size before the write.
        if (sized && wrote > 0 && ::ftruncate(fd, info.st_size) != 0) why += " and could not be undone";
    }
    // close() comes first in the condition so that it runs after a failed write too; testing ok
    // keeps the earlier reason from being overwritten.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "closing the file failed";
    }
    return ok;
}

// The order is what guards the lines: refresh an existing pending file, append, clear the memory,
// then remove the pending file. Removing it before the append could lose lines if the run ended in
// between.
void AnalyticsTracker::flush() {
    if (!tracking_) return;
    if (!waiting_.empty()) {
        // The pending file holds exactly the block about to be written, so that a run ending
        // between the write and the file's removal is recognised at the next start.
        if (pendingFileHolds_ && pendingFileStale_) keepPending();
        std::string text;
        for (const std::string& line : waiting_) text += line + "\n";
        std::string why;
        if (!appendToFile(text, why)) {
            tell("analytics: " + path(kFileName) + " was not written (" + why + "); " + std::to_string(waiting_.size()) +
                 " lines wait");
            // waiting_ is left untouched on failure, so the next flush() tries the same lines
            // again along with newer ones.
            keepPending();
            return;
        }
        waiting_.clear();
        toldFailure_ = false;
    }
    // This is also reached with nothing waiting, as when dispatchPending() found its lines already
    // written and only the file is left to remove.
    if (pendingFileHolds_) {
        engine::Files::remove(path(kPendingFileName));
        pendingFileHolds_ = false;
    }
}

// On failure both flags keep their values, so a stale file is still known as stale and the next
// flush() tries to rewrite it. After a failed append the latch in tell() keeps this second message
// quiet.
void AnalyticsTracker::keepPending() {
    std::string text;
    for (const std::string& line : waiting_) text += line + "\n";
    std::string why;
    if (engine::Files::writeAllAtomic(path(kPendingFileName), text, &why)) {
        pendingFileHolds_ = true;
        pendingFileStale_ = false;
    } else {
        tell("analytics: the waiting lines were not kept in " + path(kPendingFileName) + ": " + why);
    }
}

// Built without a tracker, it looks up the current one at each report and holds no state that a
// static reset would have to clear.
UsageReports& UsageReports::current() {
    static UsageReports reports;
    return reports;
}

void UsageReports::reportPurchase(const Purchase& p) {
    (tracker_ ? *tracker_ : AnalyticsTracker::current())
        .record("purchase", {{"price", p.price},
                             {"currency", p.currency},
                             {"success", p.success},
                             {"item_name", p.itemName},
                             {"item_type", p.itemType},
                             {"item_id", p.itemId}});
}

OfferWall& OfferWall::current() {
    OfferWall* set = slots().offerWall;
    return set ? *set : builtIn().offerWall;
}

void OfferWall::setCurrent(OfferWall* wall) { slots().offerWall = wall; }

// Plain character ranges keep the check independent of the locale. A key of 59 letters is refused,
// and so is one of 60 characters with a "-".
bool OfferWall::isWellFormedKey(const std::string& key) {
    const auto allowed = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; };
    return key.size() == kKeyLength && std::all_of(key.begin(), key.end(), allowed);
}

// The result speaks for this key only. A refused key after an accepted one returns false, yet
// connected_ stays true and the line says so; both tries are counted.
bool OfferWall::connect(const std::string& key) {
    ++connectCount_;
    const bool ok = isWellFormedKey(key);
    if (ok) connected_ = true;
    (tracker_ ? *tracker_ : AnalyticsTracker::current())
        .record("offerwall", {{"action", "connect"},
                              {"connected", connected_},
                              {"sender_id", senderId_},
                              {"push", pushEnabled_},
                              {"data_version", dataVersion_},
                              {"key", ok ? "well-formed" : "refused"}});
    return ok;
}

// tracker_ is left alone because it is chosen at construction and is not part of the
// configuration.
void OfferWall::reset() {
    senderId_.clear();
    pushEnabled_ = false;
    dataVersion_.clear();
    connected_ = false;
    connectCount_ = 0;
}

}  // namespace platform
