/*
 * Checks the language table manager, the time texts built on it and the label component that shows
 * its entries, in a headless scene. Each test starts from two resource overrides: a plain
 * tab-separated local table and a main table encoded by writeI18NData. The local table answers
 * once a manager exists, while main look-ups give an empty string until startLoadI18NDataFromDocs
 * succeeds. The current language is static state shared by look-ups, time texts and labels, and a
 * change of it reaches active labels through changeLanguageNotification.
 */
#include "core/i18n_manager.h"

#include <gtest/gtest.h>

#include "core/i18n_data.h"
#include "core/i18n_text.h"
#include "core/util/util_format.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

using Language = I18NManager::LanguageType;

// Each entry serves one rule: '^' turns into a line break, quotes are dropped, {0} is filled in by
// a label, and DAY to SECOND are the unit words of the time texts.
I18NManager::I18NTable sampleTable() {
    I18NManager::I18NTable table;
    table["QUIT_GAME"] = I18NManager::addLocalI18NData("게임을 종료하시겠습니까?", "Quit the game?");
    table["TWO_LINES"] = I18NManager::addLocalI18NData("첫째^둘째", "first^second");
    table["QUOTED"] = I18NManager::addLocalI18NData("\"인용\"", "say \"hi\"");
    table["LEVEL_UP"] = I18NManager::addLocalI18NData("레벨 {0} 달성", "Reached level {0}");
    // Inserted directly because addLocalI18NData takes a text for both languages, and this key
    // must have no English one.
    table["KOREAN_ONLY"].insert(Language::Korean, "한국어");
    table["LINE_1"] = I18NManager::addLocalI18NData("a", "a");
    table["LINE_2"] = I18NManager::addLocalI18NData("b", "b");
    // LINE_3 is left out on purpose: the gap decides what getI18NSameTitleCount returns.
    table["LINE_4"] = I18NManager::addLocalI18NData("d", "d");
    table["DAY"] = I18NManager::addLocalI18NData("일", "d");
    table["HOUR"] = I18NManager::addLocalI18NData("시간", "h");
    table["MINUTE"] = I18NManager::addLocalI18NData("분", "m");
    table["SECOND"] = I18NManager::addLocalI18NData("초", "s");
    return table;
}

class I18NManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        test::HeadlessTest::SetUp();
        engine::Files::setDataPath(folder_.path());
        // The local table is plain text with a header row, unlike the main one, which is only
        // readable in the encoded form that writeI18NData makes.
        engine::Resources::setOverride("LocalI18N", "key\tKorean\tEnglish\nLOADING\t불러오는 중^잠시만\tLoading^wait\n");
        engine::Resources::setOverride("I18NData", writeI18NData(sampleTable()));
    }
    void TearDown() override {
        // The base tears down first, while the data path still names the temporary folder. The
        // path setting outlives the fixture but folder_ does not, so it is replaced before the
        // folder goes.
        test::HeadlessTest::TearDown();
        engine::Files::setDataPath("");
        engine::Resources::setRoot("");
    }

    // The object is active, so the manager is set up before this returns: tests read the language
    // and the stored preference right after it, without running a frame. The scene owns the
    // manager.
    I18NManager& createManager() { return scene().createObject("I18NManager").addComponent<I18NManager>(); }

    test::TempFolder folder_;
};

TEST_F(I18NManagerTest, FirstStartIsKoreanAndStored) {
    // Without this check, a key left by something else could pass for the one the manager has to
    // store.
    EXPECT_FALSE(engine::Prefs::hasKey("CurrentLanguage"));
    createManager();
    EXPECT_EQ(I18NManager::currentLanguage, Language::Korean);
    EXPECT_EQ(engine::Prefs::getInt("CurrentLanguage"), 1);
}

TEST_F(I18NManagerTest, StoredLanguageIsKept) {
    // Must be written before the manager is created, since that is when the stored number is read;
    // 2 stands for English and 1 for Korean.
    engine::Prefs::setInt("CurrentLanguage", 2);
    createManager();
    EXPECT_EQ(I18NManager::currentLanguage, Language::English);
}

TEST_F(I18NManagerTest, LookUpsBeforeAndAfterLoading) {
    I18NManager& manager = createManager();
    EXPECT_EQ(I18NManager::Get("QUIT_GAME"), "");
    EXPECT_EQ(I18NManager::Get("LOADING"), "");
    EXPECT_EQ(I18NManager::GetLocalI18N("LOADING"), "불러오는 중\n잠시만");
    EXPECT_FALSE(I18NManager::ContainsKey("QUIT_GAME"));

    int ended = 0;
    // The load completes inside the call: the callback has run exactly once by the time it
    // returns, with no frame in between.
    ASSERT_TRUE(manager.startLoadI18NDataFromDocs([&] { ++ended; }));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(I18NManager::isLoaded);
    EXPECT_FALSE(I18NManager::isLoading);
    EXPECT_EQ(I18NManager::loadError(), "");

    EXPECT_EQ(I18NManager::Get("QUIT_GAME"), "게임을 종료하시겠습니까?");
    EXPECT_EQ(I18NManager::Get("QUIT_GAME", Language::English), "Quit the game?");
    EXPECT_EQ(I18NManager::Get("TWO_LINES", Language::English), "first\nsecond");
    EXPECT_EQ(I18NManager::Get("QUOTED", Language::English), "say hi");
    EXPECT_EQ(I18NManager::Get("QUOTED"), "인용");
    EXPECT_EQ(I18NManager::Get("KOREAN_ONLY", Language::English), "");
    EXPECT_EQ(I18NManager::Get("MISSING"), "");
    // Loading does not merge the tables. LOADING exists only in the local one, so Get still finds
    // nothing after the load.
    EXPECT_EQ(I18NManager::Get("LOADING"), "");
    EXPECT_TRUE(I18NManager::ContainsKey("QUIT_GAME"));
    // Three keys begin with LINE_, but the count ends at the first missing number: LINE_1 and
    // LINE_2 are there, LINE_3 is not, so LINE_4 is not counted.
    EXPECT_EQ(I18NManager::getI18NSameTitleCount("LINE_"), 2);
    EXPECT_EQ(I18NManager::getI18NSameTitleCount("NONE_"), 0);
}

TEST_F(I18NManagerTest, MissingOrBrokenMainTableStopsTheLoad) {
    I18NManager& manager = createManager();
    // The three cases fail at different points: no resource at all, text that is not base64, and
    // well-formed base64 that does not hold a table.
    const struct {
        const char* content;
        const char* reason;
    } cases[] = {{nullptr, "is missing"}, {"not base64!", "cannot be read"}, {"AAEC", "cannot be read"}};
    for (const auto& c : cases) {
        // This also drops the overrides from SetUp. The root then points to the temporary folder,
        // which holds no table, so the null case really finds none.
        engine::Resources::clearOverrides();
        if (c.content != nullptr) engine::Resources::setOverride("I18NData", c.content);
        engine::Resources::setRoot(folder_.path());
        bool ended = false;
        EXPECT_FALSE(manager.startLoadI18NDataFromDocs([&] { ended = true; }));
        EXPECT_FALSE(ended);
        EXPECT_FALSE(I18NManager::isLoaded);
        EXPECT_FALSE(I18NManager::isLoading);
        EXPECT_NE(I18NManager::loadError().find(c.reason), std::string::npos) << I18NManager::loadError();
    }
    // A failed reload must not cost the table that an earlier load brought in: isLoaded stays true
    // and look-ups go on answering. Both calls also show that a null callback is accepted.
    engine::Resources::setOverride("I18NData", writeI18NData(sampleTable()));
    EXPECT_TRUE(manager.startLoadI18NDataFromDocs(nullptr));
    engine::Resources::setOverride("I18NData", "broken");
    EXPECT_FALSE(manager.startLoadI18NDataFromDocs(nullptr));
    EXPECT_TRUE(I18NManager::isLoaded);
    EXPECT_EQ(I18NManager::Get("QUIT_GAME", Language::English), "Quit the game?");
}

TEST_F(I18NManagerTest, ChangeLanguageStoresAndNotifiesOnlyOnChange) {
    I18NManager& manager = createManager();
    int notified = 0;
    I18NManager::changeLanguageNotification().add(&notified, [&] { ++notified; });
    // With the key gone, any write would show. Choosing the language that is already current must
    // neither store nor notify.
    engine::Prefs::deleteKey("CurrentLanguage");
    I18NManager::ChangeLanguage(Language::Korean);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(engine::Prefs::hasKey("CurrentLanguage"));
    I18NManager::ChangeLanguage(Language::English);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(I18NManager::currentLanguage, Language::English);
    EXPECT_EQ(engine::Prefs::getInt("CurrentLanguage"), 2);
    // The member function has to store and notify just as the static ChangeLanguage does.
    manager.changeLanguage(Language::Korean);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(engine::Prefs::getInt("CurrentLanguage"), 1);
}

TEST_F(I18NManagerTest, TabSeparatedTables) {
    // K appears twice: the first row gives a and b, and the second adds only the language it
    // lacked, x in the third column, without replacing the others. The header row gives no entry,
    // and neither does the row of N, whose carriage return stands in the middle.
    const auto table =
        I18NManager::addI18NData("# note\nheader\tline\r\nK\ta\tb\nK\tc\td\tx\nL\tonly\n\n \t\nM\tk\te\r\nN\tx\ry\tz\n# K\tq\tq\n");
    ASSERT_TRUE(table.contains("K"));
    EXPECT_EQ(table.at("K").at(Language::Korean), "a");
    EXPECT_EQ(table.at("K").at(Language::English), "b");
    EXPECT_EQ(table.at("K").at(static_cast<Language>(3)), "x");
    EXPECT_EQ(table.at("L").size(), 1u);
    // Blank lines and comments make no entry; a carriage return ends a line only before its line feed.
    EXPECT_EQ(table.at("M").at(Language::English), "e");
    EXPECT_FALSE(table.contains("N"));
    EXPECT_FALSE(table.contains("# K"));
    EXPECT_FALSE(table.contains(""));
    EXPECT_FALSE(table.contains("header"));
    EXPECT_FALSE(table.contains("# note"));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_TRUE(I18NManager::addI18NData("").empty());
}

TEST_F(I18NManagerTest, TimeSpanTextsInBothLanguages) {
    I18NManager& manager = createManager();
    ASSERT_TRUE(manager.startLoadI18NDataFromDocs(nullptr));
    using engine::TimeSpan;
    // Units start at the largest one that is not zero, and all smaller ones follow even when zero:
    // 3723 s = 3600 + 2 * 60 + 3 gives 1h 2m 3s, while 26 h gives 1d 2h 0m 0s. A negative span
    // reads as zero seconds.
    const struct {
        TimeSpan span;
        const char* korean;
        const char* english;
    } cases[] = {
        {TimeSpan::fromSeconds(90), "1분 30초", "1m 30s"},
        {TimeSpan::fromSeconds(5), "5초", "5s"},
        {TimeSpan::fromSeconds(3723), "1시간 2분 3초", "1h 2m 3s"},
        {TimeSpan::fromHours(26), "1일 2시간 0분 0초", "1d 2h 0m 0s"},
        {TimeSpan::fromSeconds(-90), "0초", "0s"},
    };
    for (const auto& c : cases) {
        I18NManager::ChangeLanguage(Language::Korean);
        EXPECT_EQ(Util::convertTimeSpanToStringByTranslated(c.span), c.korean);
        I18NManager::ChangeLanguage(Language::English);
        EXPECT_EQ(Util::convertTimeSpanToStringByTranslated(c.span), c.english);
    }
}

class I18NTextTest : public I18NManagerTest {
protected:
    engine::ui::Text& label(engine::GameObject& object) { return *object.getComponent<engine::ui::Text>(); }

    // The object stays inactive until the id, the table choice and the arguments are set, because
    // I18NText registers its handler and uses these fields once it becomes active.
    engine::GameObject& createText(std::string id, bool local = false, std::vector<std::string> args = {}) {
        auto& object = scene().createObject("Label");
        object.setActive(false);
        object.addComponent<engine::ui::Text>();
        auto& text = object.addComponent<I18NText>();
        text.id = std::move(id);
        text.isUsingLocalI18NData = local;
        text.stringFormat = std::move(args);
        object.setActive(true);
        return object;
    }
};

TEST_F(I18NTextTest, ShowsAndFollowsTheLanguage) {
    I18NManager& manager = createManager();
    // A label made before the load stays empty, and the load alone does not refresh it; only the
    // later language change fills it.
    auto& early = createText("QUIT_GAME");
    frames(1);
    EXPECT_EQ(label(early).text(), "");

    ASSERT_TRUE(manager.startLoadI18NDataFromDocs(nullptr));
    auto& quit = createText("QUIT_GAME");
    auto& level = createText("LEVEL_UP", false, {"10"});
    auto& local = createText("LOADING", true);
    frames(1);
    EXPECT_EQ(label(quit).text(), "게임을 종료하시겠습니까?");
    EXPECT_EQ(label(level).text(), "레벨 10 달성");
    EXPECT_EQ(label(local).text(), "불러오는 중\n잠시만");
    EXPECT_EQ(label(early).text(), "");

    I18NManager::ChangeLanguage(Language::English);
    EXPECT_EQ(label(quit).text(), "Quit the game?");
    EXPECT_EQ(label(level).text(), "Reached level 10");
    EXPECT_EQ(label(local).text(), "Loading\nwait");
    EXPECT_EQ(label(early).text(), "Quit the game?");

    // An inactive label misses the change and keeps its English text, then catches up as soon as
    // it is activated, without a frame.
    quit.setActive(false);
    I18NManager::ChangeLanguage(Language::Korean);
    EXPECT_EQ(label(quit).text(), "Quit the game?");
    quit.setActive(true);
    EXPECT_EQ(label(quit).text(), "게임을 종료하시겠습니까?");
}

TEST_F(I18NTextTest, RemovesItsHandlerWhenInactiveOrDestroyed) {
    I18NManager& manager = createManager();
    ASSERT_TRUE(manager.startLoadI18NDataFromDocs(nullptr));
    auto& a = createText("QUIT_GAME");
    auto& b = createText("QUIT_GAME");
    EXPECT_EQ(I18NManager::changeLanguageNotification().count(), 2u);
    a.setActive(false);
    EXPECT_EQ(I18NManager::changeLanguageNotification().count(), 1u);
    // The handler goes at the destroy call itself, not at the next frame. One left behind would be
    // run by the language change below for a label that is gone.
    engine::GameObject::destroy(&b);
    EXPECT_EQ(I18NManager::changeLanguageNotification().count(), 0u);
    I18NManager::ChangeLanguage(Language::English);
    frames(1);
}

}  // namespace
