/*
 * Drives the notice ticker through whole frames and checks which notice it shows, how far its text
 * has moved and how many passes have begun. A test stores a record through the server answer
 * reader, which fills ServerManager::currentServerData, then advances frames and looks at the
 * manager and its text. The record, the scene type and the pause flag are static, so the fixture
 * sets the scene before each test and resets all three afterwards.
 */
#include "online/notice_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/server_answer.h"
#include "online/server_manager.h"
#include "support/headless_fixture.h"

namespace {

using json = nlohmann::json;

// The windows are compared with the real clock, so these tests hold while the machine's date lies
// after the first minute of 2001 and before 2098.
constexpr const char* kOpen = "2000/01/01 00:00-2099/12/31 23:59";
constexpr const char* kNotStarted = "2098/01/01 00:00-2099/12/31 23:59";
constexpr const char* kEnded = "2000/01/01 00:00-2001/01/01 00:00";
// One pass: from x = 900 to -900 at 85 units a second, in 60 frames a second, and a frame more.
constexpr int kPassFrames = static_cast<int>(1800.0 / 85.0 * 60.0) + 2;

// The notice manager with a ticker like the scene's, in the in-game scene, the record stored as the
// game information answer stores it.
class NoticeTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        notices = &managers.addComponent<NoticeManager>();
        engine::GameObject& ticker = scene().createObject("noticeObject");
        auto& clips = ticker.addComponent<engine::ui::ClipPlayer>();
        clips.addClip(engine::ui::Clip{NoticeManager::kOpenClip, 0.3f});
        // Long enough to be still closing when a test looks.
        clips.addClip(engine::ui::Clip{NoticeManager::kCloseClip, 100.0f});
        engine::GameObject& text = scene().createObject("descriptionText", &ticker);
        // The scene normally supplies these links; here they are set by hand before the first
        // frame runs.
        notices->noticeObject = &ticker;
        notices->noticeAnimation = &clips;
        notices->descriptionText = &text.addComponent<engine::ui::Text>();
        notices->descriptionTextRectTransform = &engine::ui::rectOf(text);
        // The ticker starts hidden, so a test that finds it active knows that the manager switched
        // it on.
        ticker.setActive(false);
    }
    void TearDown() override {
        // These statics outlive the scene. A record or pause left behind would carry into the next
        // test in the same process.
        ServerManager::currentServerData = {};
        GameSceneManager::currentSceneType = GameSceneManager::SceneType::None;
        GameManager::isPause = false;
        HeadlessTest::TearDown();
    }
    // Stores a record of these notices ({body, window, count}).
    void storeNotices(const std::vector<std::tuple<std::string, std::string, int>>& list) {
        // Starting from an explicit array keeps an empty list as [] instead of null.
        json notice = json::array();
        for (const auto& [body, window, count] : list) notice.push_back({{"body", body}, {"notice_date", window}, {"noticeArriveCount", count}});
        // The value is itself JSON text inside the answer, hence the dump(): the reader has to
        // parse it a second time.
        ServerAnswer::readGameInformationAnswer({{"status", "SUCCESS"}, {"value", json{{"notice", notice}}.dump()}});
    }
    // Gives "none" when no notice is current, so no test notice should have exactly that body.
    std::string shown() const {
        const NoticeManager::NoticeData* current = notices->currentNotice();
        return current == nullptr ? "none" : current->body;
    }
    float x() const { return notices->descriptionTextRectTransform->anchoredPosition().x; }
    bool closing() const { return notices->noticeAnimation->isPlaying(NoticeManager::kCloseClip); }

    NoticeManager* notices = nullptr;
};

TEST_F(NoticeTest, OnlyAnOpenWindowQueues) {
    // Each entry fails for one reason of its own: start ahead, end passed, no body, a window that
    // is not a date range, and no passes to show.
    storeNotices({{"not started", kNotStarted, 1}, {"ended", kEnded, 1}, {"empty", "", 1}, {"unreadable", "soon", 1},
                  {"none at all", kOpen, 0}});
    frames(3);
    EXPECT_EQ(shown(), "none");
    EXPECT_EQ(notices->passCount(), 0);
    EXPECT_FALSE(notices->noticeObject->activeSelf());
    // The reserve must be empty too, otherwise a rejected notice could still turn up later.
    EXPECT_TRUE(notices->m_reservedNoticeList.empty());
}

TEST_F(NoticeTest, ACountOfThreeScrollsThreeTimesThenCloses) {
    storeNotices({{"<b>Three</b> times", kOpen, 3}});
    frames(2);
    EXPECT_EQ(shown(), "<b>Three</b> times");
    EXPECT_EQ(notices->descriptionText->text(), "<b>Three</b> times");
    EXPECT_TRUE(notices->noticeObject->activeSelf());
    EXPECT_EQ(notices->passCount(), 1);
    frames(60);
    // Of the 62 frames so far, 61 have moved the text: 85 x 61 / 60 is about 86.4 units, so x is
    // near 813.6. The tolerance of 2 is a little more than one frame's step of 1.42.
    EXPECT_NEAR(x(), NoticeManager::kStartX - 85.0f * 61 / 60, 2.0f);
    // A pass lasts about 1271 frames and kPassFrames is 1272, so each wait ends shortly after the
    // next pass has begun, roughly 60 frames into it.
    frames(kPassFrames);
    EXPECT_EQ(notices->passCount(), 2);
    frames(kPassFrames);
    EXPECT_EQ(notices->passCount(), 3);
    EXPECT_EQ(shown(), "<b>Three</b> times");
    frames(kPassFrames);
    EXPECT_EQ(shown(), "none");
    EXPECT_EQ(notices->passCount(), 3);
    EXPECT_TRUE(closing());
    // Shown once a run: nothing comes back.
    frames(kPassFrames);
    EXPECT_EQ(notices->passCount(), 3);
}

TEST_F(NoticeTest, TwoDueTogetherScrollInRecordOrder) {
    // The ended notice sits between the two open ones to show that skipping it does not disturb
    // their order.
    storeNotices({{"first", kOpen, 1}, {"ended", kEnded, 1}, {"second", kOpen, 1}});
    frames(2);
    EXPECT_EQ(shown(), "first");
    frames(kPassFrames);
    EXPECT_EQ(shown(), "second");
    frames(kPassFrames);
    EXPECT_EQ(shown(), "none");
    // passCount runs on across notices: one pass of each makes 2.
    EXPECT_EQ(notices->passCount(), 2);
}

TEST_F(NoticeTest, PausedTheTextStandsStill) {
    storeNotices({{"still", kOpen, 1}});
    frames(2);
    GameManager::isPause = true;
    // With the time scale at 1, only the pause flag can be what holds the text.
    GameManager::timeScale = 1.0f;
    const float before = x();
    frames(120);
    EXPECT_EQ(x(), before);
    GameManager::isPause = false;
    frames(60);
    // 60 frames move the text 85 units; asking for more than 80 leaves room for about three frames
    // without movement.
    EXPECT_LT(x(), before - 80.0f);
}

TEST_F(NoticeTest, OutsideTheInGameSceneOrWithoutARecordNothingRuns) {
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Loading;
    storeNotices({{"later", kOpen, 1}});
    frames(5);
    EXPECT_EQ(shown(), "none");
    // An unset isShow means the notice was not used up while loading, which is why it can still
    // appear once the scene changes.
    EXPECT_FALSE(ServerManager::currentServerData.gameInformation->notice[0].isShow);
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
    frames(2);
    EXPECT_EQ(shown(), "later");
    // Dropping the record in the middle of a pass must not start another one.
    ServerManager::currentServerData.gameInformation.reset();
    frames(2);
    EXPECT_EQ(notices->passCount(), 1);
}

TEST_F(NoticeTest, ARecordLoadedAgainShowsItsDueNoticesAgain) {
    storeNotices({{"again", kOpen, 1}});
    frames(kPassFrames + 2);
    EXPECT_EQ(shown(), "none");
    // The shown mark belongs to the entries of the record, so a newly read record starts unmarked
    // even with the same text.
    storeNotices({{"again", kOpen, 1}});
    frames(2);
    EXPECT_EQ(shown(), "again");
    EXPECT_EQ(notices->passCount(), 2);
}

// Kept as designed: one that becomes due while another has passes left restarts that one's pass;
// one due during another's last pass replaces it at once.
TEST_F(NoticeTest, ANoticeDueLaterRestartsOrReplacesTheOneShowing) {
    storeNotices({{"first", kOpen, 2}, {"second", kNotStarted, 1}, {"third", kNotStarted, 1}});
    // The entries are edited in place through this reference, so no other record may be stored
    // while it is in use.
    auto& list = ServerManager::currentServerData.gameInformation->notice;
    // Only the start moves; the end in 2099 stays, so the window becomes open.
    const auto openNow = [&list](std::size_t i) { list[i].noticeStartDate = NoticeManager::closedDate(); };
    frames(100);
    EXPECT_LT(x(), NoticeManager::kStartX - 100.0f);
    openNow(1);
    frames(1);
    EXPECT_EQ(shown(), "first");
    EXPECT_EQ(x(), NoticeManager::kStartX);
    EXPECT_EQ(notices->passCount(), 2);
    // The first pass took the count from 2 to 1 and the restart took the last one, so the cut-off
    // pass is not given back.
    EXPECT_EQ(list[0].noticeArriveCount, 0);
    frames(10);
    openNow(2);
    frames(1);
    // The third coming due ends the first notice's last pass, but the second was queued earlier
    // and goes first.
    EXPECT_EQ(shown(), "second");
    EXPECT_EQ(notices->passCount(), 3);
    frames(kPassFrames);
    EXPECT_EQ(shown(), "third");
    frames(kPassFrames);
    EXPECT_EQ(shown(), "none");
}

}  // namespace
