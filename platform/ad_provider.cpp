/*
 * Answers rewarded-advert requests without a real advert service: a show is queued as a record
 * with a due time, and a later pump() logs its result and calls the handler. The game gets its
 * provider from AdProvider::current(), which returns the one in a shared slot or else the built-in
 * one. pumpAdvertsAtEndOfFrame() ties pump() to the runtime's frames. A static reset empties the
 * slot and the built-in provider together.
 */
#include "platform/ad_provider.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace platform {

namespace {

LocalAdProvider& local() {
    static LocalAdProvider provider;
    return provider;
}

// current() passes through here before it can return local(), so the reset is registered before
// the built-in provider is first handed out.
AdProvider*& currentSlot() {
    static AdProvider* slot = nullptr;
    static const bool registered = engine::StaticReset::add([] {
        currentSlot() = nullptr;
        local().reset();
    });
    (void)registered;
    return slot;
}

}  // namespace

AdProvider& AdProvider::current() {
    AdProvider* set = currentSlot();
    return set ? *set : local();
}

void AdProvider::setCurrent(AdProvider* provider) { currentSlot() = provider; }

// The provider is looked up at each call, so one set later is pumped from then on, while results
// queued in the replaced one wait.
int pumpAdvertsAtEndOfFrame(engine::Runtime& runtime) {
    return runtime.addEndOfFrame([] { AdProvider::current().pump(); });
}

// Looks up with find() so that asking adds no entry: an unknown placement is ready, an empty id is
// not.
bool LocalAdProvider::isReady(const std::string& placementId) const {
    if (placementId.empty()) return false;
    const auto it = ready_.find(placementId);
    return it == ready_.end() || it->second;
}

void LocalAdProvider::setReady(const std::string& placementId, bool ready) { ready_[placementId] = ready; }

void LocalAdProvider::setOutcome(const std::string& placementId, Outcome outcome) { outcomes_[placementId] = outcome; }

LocalAdProvider::Outcome LocalAdProvider::outcome(const std::string& placementId) const {
    const auto it = outcomes_.find(placementId);
    return it == outcomes_.end() ? Outcome::Watched : it->second;
}

// The outcome is read here, so changing it later does not touch an advert already showing. Watched
// at time 12.0 falls due at 17.0: a pump at 16.9 keeps it and one at 17.0 hands it out.
void LocalAdProvider::show(const std::string& placementId, ResultHandler done) {
    const double now = engine::Time::time();
    if (!isReady(placementId)) {
        showing_.push_back({placementId, now, ShowResult::Failed, "not-ready", std::move(done)});
        return;
    }
    switch (outcome(placementId)) {
        case Outcome::Watched:
            showing_.push_back({placementId, now + kWatchSeconds, ShowResult::Finished, "finished", std::move(done)});
            break;
        case Outcome::Finished: showing_.push_back({placementId, now, ShowResult::Finished, "finished", std::move(done)}); break;
        case Outcome::Skipped: showing_.push_back({placementId, now, ShowResult::Skipped, "skipped", std::move(done)}); break;
        case Outcome::Failed: showing_.push_back({placementId, now, ShowResult::Failed, "failed", std::move(done)}); break;
        case Outcome::Never: log(placementId, "never"); break;
    }
}

void LocalAdProvider::pump() {
    const double now = engine::Time::time();
    std::vector<Showing> due;
    std::vector<Showing> later;
    // The list is split and replaced before a handler runs, because a handler may call show(),
    // which would otherwise grow the vector being walked.
    for (Showing& s : showing_) (s.due <= now ? due : later).push_back(std::move(s));
    showing_ = std::move(later);
    for (Showing& s : due) {
        log(s.placementId, s.resultName);
        if (s.done) s.done(s.result);
    }
}

void LocalAdProvider::log(const std::string& placementId, const std::string& result) {
    const std::string file = engine::Files::dataPath() + "/" + kLogFile;
    std::error_code ec;
    // A missing file sets ec and skips the move. The size is checked before the write, so the file
    // can pass the limit by one line.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxLogBytes)
        std::filesystem::rename(file, file + ".1", ec);
    const nlohmann::json line = {
        {"time", engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).toString()},
        {"placement", placementId},
        {"result", result}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    const int fd = engine::Files::openPlainFile(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644, nullptr, &why);
    if (fd < 0) {
        if (warn) warn("adverts: the log was not written: " + why);
        return;
    }
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) && warn) warn("adverts: a log line was cut short");
    ::close(fd);
}

void LocalAdProvider::reset() {
    ready_.clear();
    outcomes_.clear();
    showing_.clear();
    warn = nullptr;
}

}  // namespace platform
