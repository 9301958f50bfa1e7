#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

// The platform's in-app store: real-money products by id, their price texts, and purchases that
// stay unfinished until the game has delivered them. Answers come later, never inside the call.
class Store {
public:
    enum class Result : std::int32_t { Bought, Cancelled, Failed };
    // One answer to a purchase: the product, how it ended and the store's transaction id.
    struct Answer {
        std::string productId;
        Result result = Result::Failed;
        std::string transactionId;
    };
    using AnswerHandler = std::function<void(const Answer&)>;
    // Whether the set-up worked, and the bought transactions a former run never finished.
    using SetUpHandler = std::function<void(bool, const std::vector<Answer>&)>;

    virtual ~Store() = default;
    // Connects to the store; done hears the outcome once.
    virtual void setUp(SetUpHandler done) = 0;
    virtual bool isSetUp() const = 0;
    // Starts a purchase and gives its transaction id (empty when refused at once, then done hears
    // Failed later); done hears the answers that come for it.
    virtual std::string purchase(const std::string& productId, AnswerHandler done) = 0;
    // The game has delivered a bought transaction; the store forgets it.
    virtual void finish(const std::string& transactionId) = 0;
    // The price the store shows for a product; empty for an unknown one.
    virtual std::string priceText(const std::string& productId) const = 0;
    // The end-of-frame work: hands out the answers that are due; nothing by default.
    virtual void pump() {}

    // The store the game uses; the built-in LocalStore until a test sets another.
    static Store& current();
    // Takes no ownership; nullptr goes back to the built-in one.
    static void setCurrent(Store* store);
};

// Stand-in: a store on this machine that buys every registered product (comes with the phone
// platform's store). Each request and answer is one JSON line in "store.log" in the data folder.
// Answers come at the end of a later frame; a bought transaction stays unfinished until finish,
// and a new set-up hands back the unfinished ones.
class LocalStore : public Store {
public:
    // What the next purchase's answer does: Bought, Cancelled and Failed answer so; Delay answers
    // Bought after kDelaySeconds; Drop answers nothing but keeps the transaction bought and
    // unfinished; Duplicate answers Bought twice; Reorder answers Bought after the next purchase's
    // answer.
    enum class Fault : std::int32_t { Bought, Cancelled, Failed, Delay, Drop, Duplicate, Reorder };

    static constexpr const char* kLogFile = "store.log";
    static constexpr double kDelaySeconds = 3.0;

    // A product of nominalPrice (in won), shown as "₩3,000".
    void registerProduct(const std::string& productId, double nominalPrice);
    void setUp(SetUpHandler done) override;
    bool isSetUp() const override { return setUp_; }
    std::string purchase(const std::string& productId, AnswerHandler done) override;
    void finish(const std::string& transactionId) override;
    std::string priceText(const std::string& productId) const override;
    // Hands out the answers due by engine::Time::unscaledTime(), in order.
    void pump() override;

    // The next purchases' answers, one fault each, then Bought.
    void queueFault(Fault fault) { faults_.push_back(fault); }
    // The next set-ups fail this many times.
    void failSetUps(int count) { failSetUps_ = count; }
    // As a new start of the game: not set up, nothing waiting; unfinished transactions stay.
    void restart();
    // Bought transactions not finished yet.
    std::size_t unfinishedCount() const { return unfinished_.size(); }
    std::size_t waitingCount() const { return waiting_.size(); }
    // Everything forgotten, as a first start.
    void reset();

    // Where a failed log write is told.
    std::function<void(const std::string&)> warn;

private:
    struct Waiting {
        Answer answer;
        double due = 0.0;
        std::uint64_t frame = 0;
        bool afterNext = false;
        AnswerHandler done;
        SetUpHandler setUpDone;
        bool setUpOk = false;
    };
    void log(const std::string& event, const std::string& productId, const std::string& transactionId,
             const std::string& result);

    std::map<std::string, double> products_;
    std::map<std::string, Answer> unfinished_;
    std::vector<Waiting> waiting_;
    std::deque<Fault> faults_;
    int failSetUps_ = 0;
    bool setUp_ = false;
    std::int64_t nextTransaction_ = 1;
};

// Runs the current store's pump() as end-of-frame work of the runtime; the id removes it.
int pumpStoreAtEndOfFrame(engine::Runtime& runtime);

// The name of a result ("bought", "cancelled", "failed").
std::string storeResultName(Store::Result result);

}  // namespace platform
