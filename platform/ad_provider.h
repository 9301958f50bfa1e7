#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

// The rewarded-advert service: whether an advert is ready for a placement, and showing one. The
// result comes later, never inside the call.
class AdProvider {
public:
    // How a shown advert ended.
    enum class ShowResult : std::int32_t { Finished, Skipped, Failed };
    using ResultHandler = std::function<void(ShowResult)>;

    virtual ~AdProvider() = default;
    virtual bool isReady(const std::string& placementId) const = 0;
    // Shows the placement's advert; done hears how it ended, at most once.
    virtual void show(const std::string& placementId, ResultHandler done) = 0;
    // The end-of-frame work: hands out the results that are due; nothing by default.
    virtual void pump() {}

    // The service the game uses; the built-in LocalAdProvider until a test sets another.
    static AdProvider& current();
    // Takes no ownership; nullptr goes back to the built-in one.
    static void setCurrent(AdProvider* provider);
};

// Stand-in: every placement has an advert ready that plays for 5 s of unscaled time and is then
// watched to the end, unless a tester sets another outcome for the placement (comes with the
// phone platform's advert service). Each show is one JSON line in "adverts.jsonl" in the data
// folder: the UTC "time", the "placement" and its "result" (finished, skipped, failed, never or
// not-ready), written when the result is known (at the show for never). Results are handed out by
// pump() at the end of a frame.
class LocalAdProvider : public AdProvider {
public:
    // What a placement's next adverts do: Watched plays for kWatchSeconds and finishes; Finished,
    // Skipped and Failed answer at the next pump; Never answers nothing.
    enum class Outcome : std::int32_t { Watched, Finished, Skipped, Failed, Never };

    static constexpr const char* kLogFile = "adverts.jsonl";
    static constexpr double kWatchSeconds = 5.0;
    // The log moves to "adverts.jsonl.1" before a line that finds it beyond this.
    static constexpr std::size_t kMaxLogBytes = 256 * 1024;

    bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId, ResultHandler done) override;

    // A placement without a ready advert fails every show (result "not-ready").
    void setReady(const std::string& placementId, bool ready);
    void setOutcome(const std::string& placementId, Outcome outcome);
    Outcome outcome(const std::string& placementId) const;

    // Hands out the results that are due by engine::Time::time(), in the order of their shows.
    // Shows made while it runs wait for the next call.
    void pump() override;
    // Shows whose result has not been handed out (Never's are not kept).
    std::size_t showingCount() const { return showing_.size(); }

    // Where a failed log write is told.
    std::function<void(const std::string&)> warn;

    // Every placement ready and watched, nothing showing, as at a new start.
    void reset();

private:
    struct Showing {
        std::string placementId;
        double due = 0.0;
        ShowResult result = ShowResult::Finished;
        std::string resultName;
        ResultHandler done;
    };
    void log(const std::string& placementId, const std::string& result);

    std::map<std::string, bool> ready_;
    std::map<std::string, Outcome> outcomes_;
    std::vector<Showing> showing_;
};

// Runs the current provider's pump() as end-of-frame work of the runtime; the id removes it.
int pumpAdvertsAtEndOfFrame(engine::Runtime& runtime);

}  // namespace platform
