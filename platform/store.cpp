/*
 * Plays an in-app store on the local machine and gives access to the store in use. Set-ups and
 * purchases decide their outcome at once but only queue an entry in waiting_; pump, run at the end
 * of a frame, hands the entries that are due to their handlers. A bought transaction also sits in
 * unfinished_ from the purchase until finish, and each successful set-up hands back whatever is
 * still there. Queued faults change how or when a purchase is answered.
 */
#include "platform/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/runtime.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/time/date_time.h"
#include "engine/time/time.h"

namespace platform {

namespace {

LocalStore& local() {
    static LocalStore store;
    return store;
}

// The override set by setCurrent, null while the built-in store serves. The first call registers
// the reset hook, which drops the override and empties the built-in store.
Store*& currentSlot() {
    static Store* slot = nullptr;
    static const bool registered = engine::StaticReset::add([] {
        currentSlot() = nullptr;
        local().reset();
    });
    (void)registered;
    return slot;
}

// "1,234,567": the rounded value with its thousands grouped (built forwards: GCC 12 misreads inserts at -O3).
std::string grouped(double value) {
    const long long whole = std::llround(value);
    // Negated as unsigned, because the lowest long long has no positive counterpart and negating
    // it directly would overflow.
    const unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
    const std::string digits = std::to_string(magnitude);
    std::string shown;
    shown.reserve(digits.size() + digits.size() / 3 + 1);
    if (whole < 0) shown += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" gets one before
        // index 1 (6 left) and index 4 (3 left). The i > 0 test keeps "123" from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
        shown += digits[i];
    }
    return shown;
}

}  // namespace

Store& Store::current() {
    Store* set = currentSlot();
    return set ? *set : local();
}

void Store::setCurrent(Store* store) { currentSlot() = store; }

int pumpStoreAtEndOfFrame(engine::Runtime& runtime) {
    // The store is looked up on every run, so one set after this registration is pumped too.
    return runtime.addEndOfFrame([] { Store::current().pump(); });
}

std::string storeResultName(Store::Result result) {
    switch (result) {
        case Store::Result::Bought: return "bought";
        case Store::Result::Cancelled: return "cancelled";
        case Store::Result::Failed: return "failed";
    }
    return "failed";
}

void LocalStore::registerProduct(const std::string& productId, double nominalPrice) { products_[productId] = nominalPrice; }

// Fixes the outcome now, but isSetUp changes only when pump hands the answer out. After
// failSetUps(2) the next two calls fail and the third is ready.
void LocalStore::setUp(SetUpHandler done) {
    Waiting w;
    w.due = engine::Time::time();
    w.frame = engine::Time::frameCount();
    w.setUpDone = std::move(done);
    w.setUpOk = failSetUps_ <= 0;
    if (failSetUps_ > 0) --failSetUps_;
    log("set-up", "", "", w.setUpOk ? "ready" : "failed");
    waiting_.push_back(std::move(w));
}

// Takes one queued fault, settles the result and queues the answer. The id is returned even when
// the result will be Failed.
std::string LocalStore::purchase(const std::string& productId, AnswerHandler done) {
    Waiting w;
    w.due = engine::Time::time();
    w.frame = engine::Time::frameCount();
    w.done = std::move(done);
    w.answer.productId = productId;
    w.answer.transactionId = "local-" + std::to_string(nextTransaction_++);
    log("purchase", productId, w.answer.transactionId, "");
    Fault fault = Fault::Bought;
    if (!faults_.empty()) {
        fault = faults_.front();
        faults_.pop_front();
    }
    // Overrides the queued fault, which is used up all the same.
    if (!setUp_ || !products_.contains(productId)) fault = Fault::Failed;
    w.answer.result = fault == Fault::Cancelled ? Result::Cancelled : fault == Fault::Failed ? Result::Failed : Result::Bought;
    // Recorded before any answer goes out, so a dropped or delayed purchase can still be handed
    // back by a set-up.
    if (w.answer.result == Result::Bought) unfinished_[w.answer.transactionId] = w.answer;
    // Copied because w is moved into waiting_ before the return.
    const std::string id = w.answer.transactionId;
    switch (fault) {
        // Returns before the loop below, so a dropped purchase does not release a reordered
        // answer.
        case Fault::Drop: log("dropped", productId, id, ""); return id;
        case Fault::Delay: w.due += kDelaySeconds; break;
        case Fault::Reorder: w.afterNext = true; break;
        case Fault::Duplicate: waiting_.push_back(w); break;
        default: break;
    }
    // A purchase that finds a reordered answer waiting lets it go after its own.
    for (Waiting& other : waiting_)
        if (other.afterNext) {
            other.afterNext = false;
            other.due = w.due;
            // For a plain purchase made in frame 10, its own answer can go out from frame 11 and
            // the reordered one from frame 12.
            other.frame = w.frame + 1;
        }
    // Added after the loop, or a Reorder purchase would release itself.
    waiting_.push_back(std::move(w));
    return id;
}

// An unknown or already finished id changes nothing and is not logged.
void LocalStore::finish(const std::string& transactionId) {
    if (unfinished_.erase(transactionId) > 0) log("finish", "", transactionId, "");
}

std::string LocalStore::priceText(const std::string& productId) const {
    const auto it = products_.find(productId);
    return it == products_.end() ? std::string() : "\xE2\x82\xA9" + grouped(it->second);
}

void LocalStore::pump() {
    const double now = engine::Time::time();
    const std::uint64_t frame = engine::Time::frameCount();
    std::vector<Waiting> due;
    std::vector<Waiting> later;
    // Splits the queue, keeping its order in both halves. The frame test holds back an entry made
    // in this same frame even though its due time has come.
    for (Waiting& w : waiting_) (!w.afterNext && w.due <= now && w.frame < frame ? due : later).push_back(std::move(w));
    // Put back before any handler runs, so a handler may call purchase or setUp: the new entry
    // joins waiting_ without disturbing the loop over due.
    waiting_ = std::move(later);
    for (Waiting& w : due) {
        if (w.setUpDone) {
            // Set before the handler runs, so a purchase made inside it already finds the store
            // set up.
            setUp_ = w.setUpOk;
            std::vector<Answer> handedBack;
            // Copied out, since the handler may call finish, which erases from unfinished_. The
            // ids come in text order, so "local-10" precedes "local-2".
            if (w.setUpOk)
                for (const auto& [id, answer] : unfinished_) handedBack.push_back(answer);
            log("set-up-answer", "", "", w.setUpOk ? "ready" : "failed");
            w.setUpDone(w.setUpOk, handedBack);
            continue;
        }
        log("answer", w.answer.productId, w.answer.transactionId, storeResultName(w.answer.result));
        if (w.done) w.done(w.answer);
    }
}

// nextTransaction_ keeps counting here, so new ids cannot collide with the unfinished ones that
// stay.
void LocalStore::restart() {
    setUp_ = false;
    waiting_.clear();
    faults_.clear();
}

void LocalStore::reset() {
    products_.clear();
    unfinished_.clear();
    waiting_.clear();
    faults_.clear();
    failSetUps_ = 0;
    setUp_ = false;
    nextTransaction_ = 1;
    warn = nullptr;
}

void LocalStore::log(const std::string& event, const std::string& productId, const std::string& transactionId,
                     const std::string& result) {
    // Without a data folder (unit tests) nothing is written.
    if (engine::Files::dataPath().empty()) return;
    const std::string file = engine::Files::dataPath() + "/" + kLogFile;
    nlohmann::json line = {
        {"time", engine::DateTime::fromTimePoint(engine::Time::utcNow(), engine::DateTimeKind::Utc).toString()}, {"event", event}};
    if (!productId.empty()) line["product"] = productId;
    if (!transactionId.empty()) line["transaction"] = transactionId;
    if (!result.empty()) line["result"] = result;
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw out of the purchase or pump being logged.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    // Opened and closed for each line, with O_APPEND placing it after what earlier runs wrote.
    const int fd = engine::Files::openPlainFile(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644, nullptr, &why);
    if (fd < 0) {
        if (warn) warn("store: the log was not written: " + why);
        return;
    }
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) && warn) warn("store: a log line was cut short");
    ::close(fd);
}

}  // namespace platform
