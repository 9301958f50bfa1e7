#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/scene/game_object.h"
#include "online/ads_manager.h"
#include "online/plugin_manager.h"
#include "platform/ad_provider.h"
#include "support/headless_fixture.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/windows/ui_window_loading.h"

namespace {

using Response = AdsManager::AdsResponseType;
using Type = AdsManager::AdsType;
using Outcome = platform::LocalAdProvider::Outcome;

// What the player sees and the callers hear, in order.
std::vector<std::string>& timeline() {
    static std::vector<std::string> lines;
    return lines;
}

class TimelineOverlay : public UIWindowLoading {
    VELOR_CLASS(TimelineOverlay)
public:
    void openLoadingUI() override {
        isOpen = true;
        timeline().push_back("overlay open");
    }
    void close(bool) override {
        // Only an open overlay writes a line, so a repeated close stays out of the timeline and
        // "overlay closed" can be matched to one "overlay open". An isOpen without a value counts
        // as closed.
        if (!isOpen.value_or(false)) return;
        isOpen = false;
        timeline().push_back("overlay closed");
    }
};

// Records the dialogs and stays the free instance.
class TimelineDialog : public UIWindowDialog {
    VELOR_CLASS(TimelineDialog)
public:
    // Both actions are dropped, so no button of the dialog can be pressed from a test. The suffix
    // " (close)" is added only for DialogType::CloseUI.
    void openDialogUI(const std::string& key, DialogType type, Action, Action, GameResourceType, const std::string&, bool) override {
        timeline().push_back("dialog " + key + (type == DialogType::CloseUI ? " (close)" : ""));
    }
    void openSimpleDialogUI(const std::string& key, bool) override { timeline().push_back("notice " + key); }
};

// An advert service whose result a test hands over itself.
class HeldProvider : public platform::AdProvider {
public:
    bool isReady(const std::string&) const override { return true; }
    // Nothing is answered here. Each show replaces the handler kept before, so a test that needs
    // an earlier one has to copy it first.
    void show(const std::string&, ResultHandler done) override { held = std::move(done); }
    ResultHandler held;
};

class AdsManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The advert service's results come at the end of a frame, as in the game.
        platform::pumpAdvertsAtEndOfFrame(runtime());
        timeline().clear();
        scene().createObject("Managers").addComponent<GameManager>();
        scene().createObject("Loading").addComponent<TimelineOverlay>();
        dialog = &scene().createObject("Dialog").addComponent<TimelineDialog>();
        dialog->isOpen = false;
        // The dialog is entered in the shared list by hand, already marked closed. Its overrides
        // never set isOpen, so showing one dialog does not mark it as taken for the next.
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        PluginManager::startEventLog();
    }
    void TearDown() override {
        PluginManager::stopEventLog();
        HeadlessTest::TearDown();
    }
    // The cast is to a reference, so it throws std::bad_cast when another kind of provider is
    // current, as while HeldProvider is set.
    platform::LocalAdProvider& adverts() { return dynamic_cast<platform::LocalAdProvider&>(platform::AdProvider::current()); }
    // Shows an advert whose answers go to the timeline, with the events and WatchAds counts the
    // caller finds when it hears.
    void show(Type type, const std::string& caller = "answer") {
        // The counts are read when the answer arrives, not when the advert is shown. "answer
        // Success (events 0, calls 0)" therefore proves that the caller hears before the event and
        // the achievement call are logged.
        AdsManager::showAds(type, [this, caller](Response r) {
            timeline().push_back(caller + " " + std::string(record::enumName(r)) + " (events " +
                                 std::to_string(PluginManager::loggedEvents.size()) + ", calls " + std::to_string(log.calls().size()) + ")");
        });
    }
    // Frames for that many seconds of the unscaled clock.
    void seconds(double s) { frames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }

    test::StandInCallLogFixture log;
    TimelineDialog* dialog = nullptr;
};

// Shows the same placement under each outcome and compares the timeline three times: straight
// after the show, shortly before the answer is due and shortly after it. A last long wait shows
// that nothing is answered twice.
TEST_F(AdsManagerTest, EachPlacementAnswersItsCallerOnceAndClosesTheOverlay) {
    struct Row {
        const char* what;
        bool ready;
        Outcome outcome;
        double wait;  // seconds before the answer is due
        // The timeline as it stands when showAds returns; the next field is the timeline once the
        // answer has come.
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const std::vector<std::string> opened = {"overlay open"};
    // An advert that is not ready is answered inside showAds, so both of its lists are equal.
    // Skipped, failed and finished adverts have a wait of 0 but are still answered only when a
    // frame ends, so their first list holds just the open overlay. In the failing rows ADS_FAILED
    // follows the closing of the overlay, while NO_AVAILABLE_ADS comes before the answer.
    const std::vector<Row> rows = {
        {"not ready", false, Outcome::Watched, 0.0,
         {"overlay open", "notice NO_AVAILABLE_ADS", "answer Fail (events 0, calls 0)", "overlay closed"},
         {"overlay open", "notice NO_AVAILABLE_ADS", "answer Fail (events 0, calls 0)", "overlay closed"}},
        {"skipped", true, Outcome::Skipped, 0.0, opened,
         {"overlay open", "answer Fail (events 0, calls 0)", "overlay closed", "dialog ADS_FAILED (close)"}},
        {"failed", true, Outcome::Failed, 0.0, opened,
         {"overlay open", "answer Fail (events 0, calls 0)", "overlay closed", "dialog ADS_FAILED (close)"}},
        {"watched", true, Outcome::Watched, platform::LocalAdProvider::kWatchSeconds, opened,
         {"overlay open", "answer Success (events 0, calls 0)", "overlay closed"}},
        {"finished at once", true, Outcome::Finished, 0.0, opened, {"overlay open", "answer Success (events 0, calls 0)", "overlay closed"}},
        {"never", true, Outcome::Never, AdsManager::showTimeLimit, opened,
         {"overlay open", "answer Fail (events 0, calls 0)", "overlay closed", "dialog ADS_FAILED (close)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        timeline().clear();
        PluginManager::loggedEvents.clear();
        // Begins the call log afresh, so that a watched row's achievement call is not counted in
        // the next row's answer line.
        StandInCallLog::start();
        adverts().reset();
        adverts().setReady("rebirth", row.ready);
        adverts().setOutcome("rebirth", row.outcome);
        show(Type::Rebirth);
        EXPECT_EQ(timeline(), row.before);
        if (row.wait > 0.0) {
            // Stops 6 frames before the answer is due. The 12 frames that follow carry the clock
            // from 0.1 seconds before that moment to 0.1 seconds after it.
            seconds(row.wait - 0.1);
            EXPECT_EQ(timeline(), row.before) << "answered early";
        }
        seconds(0.2);
        EXPECT_EQ(timeline(), row.after);
        // A search that may match only at position 0 is a test for the beginning of the text. In
        // the row that is not ready the second line is the notice, which rightly counts as not
        // watched.
        const bool watched = row.after[1].rfind("answer Success", 0) == 0;
        if (watched) {
            // Has to be fatal, because the next line reads the first event.
            ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
            const auto& event = PluginManager::loggedEvents[0];
            EXPECT_EQ((std::vector<std::string>{event.category, event.action, event.label}), (std::vector<std::string>{"Ads", "Rebirth", ""}));
            EXPECT_EQ(log.calls(), std::vector<std::string>{"AchievementManager::increaseAchievementValue(WatchAds, 1.000000)"});
        } else {
            EXPECT_TRUE(PluginManager::loggedEvents.empty());
            EXPECT_TRUE(log.calls().empty());
        }
        EXPECT_FALSE(AdsManager::isShowing());
        // Nothing more comes later.
        seconds(AdsManager::showTimeLimit + 1.0);
        EXPECT_EQ(timeline(), row.after);
    }
}

TEST_F(AdsManagerTest, EveryTypeWatchedSendsTheEventOfItsValue) {
    // The expected text is the event's category and action joined by a space. Three of the types
    // are logged under the category None.
    const std::vector<std::pair<Type, std::string>> types = {
        {Type::DungeonEntry, "Ads DungeonEntry"},   {Type::ChalangeTopEntry, "Ads ChalangeTopEntry"}, {Type::Rebirth, "Ads Rebirth"},
        {Type::WorldMapWarp, "None WorldMapWarp"}, {Type::AdsGold, "None AdsGold"},                {Type::AdsDiamond, "None AdsDiamond"},
    };
    for (const auto& [type, event] : types) {
        // The outcome is set by placement, so it has to be set for each type. Finished needs no
        // watching time, which is why one frame is enough below.
        adverts().setOutcome(AdsManager::getPlacementID(type), Outcome::Finished);
        PluginManager::loggedEvents.clear();
        show(type);
        frames(1);
        ASSERT_EQ(PluginManager::loggedEvents.size(), 1u) << event;
        EXPECT_EQ(PluginManager::loggedEvents[0].category + " " + PluginManager::loggedEvents[0].action, event);
    }
    // None and other values have no placement: no advert is ever ready.
    EXPECT_EQ(AdsManager::getPlacementID(Type::None), "");
    EXPECT_EQ(AdsManager::getPlacementID(Type::Length), "");
    EXPECT_FALSE(AdsManager::isReady(Type::None));
    timeline().clear();
    PluginManager::loggedEvents.clear();
    // The loop above left timeline lines, events and calls behind. All three are emptied, since
    // the expected answer line counts both events and calls from 0.
    StandInCallLog::start();
    show(Type::None);
    EXPECT_EQ(timeline(), (std::vector<std::string>{"overlay open", "notice NO_AVAILABLE_ADS", "answer Fail (events 0, calls 0)",
                                                    "overlay closed"}));
}

// The refused second show adds only its own Fail: it neither opens nor closes the overlay and
// brings up no dialog, because the first advert is still using the overlay.
TEST_F(AdsManagerTest, ASecondShowFailsAtOnceAndTheFirstIsAnsweredOnce) {
    show(Type::Rebirth, "first");
    show(Type::AdsGold, "second");
    EXPECT_EQ(timeline(), (std::vector<std::string>{"overlay open", "second Fail (events 0, calls 0)"}));
    EXPECT_TRUE(AdsManager::isShowing());
    seconds(platform::LocalAdProvider::kWatchSeconds + 0.1);
    EXPECT_EQ(timeline(), (std::vector<std::string>{"overlay open", "second Fail (events 0, calls 0)", "first Success (events 0, calls 0)",
                                                    "overlay closed"}));
    ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
    EXPECT_EQ(PluginManager::loggedEvents[0].action, "Rebirth");
    // Once it has answered, the next show goes ahead.
    adverts().setOutcome("adsgold", Outcome::Finished);
    timeline().clear();
    show(Type::AdsGold);
    frames(1);
    // The counts of 1 belong to the first show, as neither log was emptied. The event of this show
    // is not yet among them when its caller hears.
    EXPECT_EQ(timeline(), (std::vector<std::string>{"overlay open", "answer Success (events 1, calls 1)", "overlay closed"}));
}

TEST_F(AdsManagerTest, AResultAfterTheTimeLimitOrTwiceIsIgnored) {
    HeldProvider held;
    platform::AdProvider::setCurrent(&held);
    show(Type::Rebirth);
    seconds(AdsManager::showTimeLimit + 0.1);
    const std::vector<std::string> failed = {"overlay open", "answer Fail (events 0, calls 0)", "overlay closed", "dialog ADS_FAILED (close)"};
    EXPECT_EQ(timeline(), failed);
    ASSERT_TRUE(held.held);
    // The limit has already answered Fail, so a late Finished must not turn into a reward: no line
    // is added and no event is logged.
    held.held(platform::AdProvider::ShowResult::Finished);
    EXPECT_EQ(timeline(), failed);
    EXPECT_TRUE(PluginManager::loggedEvents.empty());

    // A result in time wins over the limit, and a second result changes nothing.
    timeline().clear();
    show(Type::Rebirth);
    // Works on a copy, so the same handler can be called twice whatever becomes of the provider's
    // own.
    auto handler = held.held;
    handler(platform::AdProvider::ShowResult::Finished);
    handler(platform::AdProvider::ShowResult::Failed);
    seconds(AdsManager::showTimeLimit + 1.0);
    EXPECT_EQ(timeline(), (std::vector<std::string>{"overlay open", "answer Success (events 0, calls 0)", "overlay closed"}));
    // The service's own handler, without an advert shown, does nothing.
    AdsManager::HandleShowResult(platform::AdProvider::ShowResult::Failed);
    EXPECT_EQ(timeline().size(), 3u);
    // The provider is a local of this test, so the pointer to it is withdrawn before it goes out
    // of scope.
    platform::AdProvider::setCurrent(nullptr);
}

// With the manager's object inactive the answer comes inside showAds, with no overlay and no
// dialog, and no advert is left marked as showing.
TEST_F(AdsManagerTest, WithoutAnActiveGameManagerTheCallerFailsAtOnce) {
    GameManager::instance()->gameObject().setActive(false);
    show(Type::Rebirth);
    EXPECT_EQ(timeline(), std::vector<std::string>{"answer Fail (events 0, calls 0)"});
    EXPECT_FALSE(AdsManager::isShowing());
}

}  // namespace
