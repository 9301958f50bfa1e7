#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Stand-in: writes what the game sends to analytics as JSON lines in the data folder (comes with the
// phone platform's analytics service). Each event, transaction, transaction item, purchase report
// and offer-wall connection is one line of "analytics.jsonl" with its UTC "time" and "kind". Lines
// go out only while tracking; a line that cannot be written yet waits in memory and in
// "analytics.pending.jsonl", and goes first at the next write or the next start. Nothing waits on
// the files: a failed write is told once and the lines stay pending.
class AnalyticsTracker {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPendingFileName = "analytics.pending.jsonl";
    // The file moves to "analytics.jsonl.1" before a write that finds it beyond this.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // Lines kept waiting at most; the oldest go first beyond it.
    static constexpr std::size_t kMaxPendingLines = 10000;
    // A pending file beyond this is moved aside unread.
    static constexpr std::size_t kMaxPendingFileBytes = 4 * 1024 * 1024;

    // A completed store purchase as the tracker receives it.
    struct Transaction {
        std::string id;
        std::string affiliation;
        double revenue = 0.0;
        double tax = 0.0;
        double shipping = 0.0;
        std::string currency;
    };
    // One item of a transaction.
    struct TransactionItem {
        std::string transactionId;
        std::string name;
        std::string sku;
        std::string category;
        double price = 0.0;
        std::int64_t quantity = 0;
        std::string currency;
    };

    // The tracker the game uses; a built-in one until a test sets another.
    static AnalyticsTracker& current();
    // Takes no ownership; nullptr goes back to the built-in tracker.
    static void setCurrent(AnalyticsTracker* tracker);

    // Takes up the lines an earlier run left in the pending file (those already at the end of the
    // analytics file are not written twice) ahead of the lines waiting now, and writes them when
    // tracking.
    void dispatchPending();
    // From now on lines are written; what waits goes first.
    void startTracking();
    // Writes what waits one last time and stops; what still cannot be written, and what is sent
    // after, waits in the pending file.
    void stopTracking();
    bool isTracking() const { return tracking_; }

    void sendEvent(const std::string& category, const std::string& action, const std::string& label, std::int64_t value);
    void sendTransaction(const Transaction& transaction);
    void sendItem(const TransactionItem& item);
    // One line of another kind (the purchase reports, the offer wall); fields is a JSON object.
    void record(const std::string& kind, nlohmann::json fields);

    // Lines not written to the analytics file yet.
    std::size_t pendingCount() const { return waiting_.size(); }
    // Where a failed write is told (once until a write succeeds again).
    std::function<void(const std::string&)> warn;

    // Forgets what waits and stops, as at a new start.
    void reset();

private:
    std::string path(const char* name) const;
    void queue(std::string line);
    // Writes every waiting line; on failure keeps them in the pending file.
    void flush();
    bool appendToFile(const std::string& text, std::string& why);
    void keepPending();
    void tell(const std::string& message);

    std::deque<std::string> waiting_;
    bool tracking_ = false;
    bool stopped_ = false;
    bool toldFailure_ = false;
    // The pending file holds lines of waiting_ (or lines already written, after a run that ended
    // before removing it); stale when waiting_ changed since it was written.
    bool pendingFileHolds_ = false;
    bool pendingFileStale_ = false;
};

// Stand-in: the usage-reporting service's purchase report, a line of kind "purchase" in the
// analytics file (comes with the phone platform's usage reports).
class UsageReports {
public:
    struct Purchase {
        double price = 0.0;
        std::string currency;
        bool success = false;
        std::string itemName;
        std::string itemType;
        std::string itemId;
    };
    // Without a tracker the reports go to AnalyticsTracker::current().
    explicit UsageReports(AnalyticsTracker* tracker = nullptr) : tracker_(tracker) {}

    // The reports the game uses, over the current tracker.
    static UsageReports& current();

    void reportPurchase(const Purchase& purchase);

private:
    AnalyticsTracker* tracker_;
};

// Stand-in: the offer-wall service, which records its connection as a line of kind "offerwall" in
// the analytics file (comes with the offer-wall service). The key is checked and never written.
class OfferWall {
public:
    // Letters, digits and "_".
    static constexpr std::size_t kKeyLength = 60;

    // Without a tracker the connection lines go to AnalyticsTracker::current().
    explicit OfferWall(AnalyticsTracker* tracker = nullptr) : tracker_(tracker) {}

    // The offer wall the game uses: a built-in one until a test sets another.
    static OfferWall& current();
    // Takes no ownership; nullptr goes back to the built-in one.
    static void setCurrent(OfferWall* wall);

    void setPushSenderId(std::string senderId) { senderId_ = std::move(senderId); }
    void setPushEnabled(bool enabled) { pushEnabled_ = enabled; }
    void setAppDataVersion(std::string version) { dataVersion_ = std::move(version); }
    // Connects with the game's key; a key of another form is refused. Each try is one line.
    bool connect(const std::string& key);
    bool isConnected() const { return connected_; }
    // How many connections were tried.
    int connectCount() const { return connectCount_; }
    static bool isWellFormedKey(const std::string& key);

    // Disconnected and unconfigured, as at a new start.
    void reset();

private:
    AnalyticsTracker* tracker_;
    std::string senderId_;
    bool pushEnabled_ = false;
    std::string dataVersion_;
    bool connected_ = false;
    int connectCount_ = 0;
};

}  // namespace platform
