#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "support/ui_driver.h"
#include "ui/framework/recycle_scroll.h"
#include "ui/framework/recycle_scroll_slot.h"
#include "ui/framework/window_builder.h"

namespace {

using engine::Vector2;

// A row that counts its redraws.
class CountingRow : public RecycleScrollSlot {
    VELOR_CLASS(CountingRow)
public:
    int refreshes = 0;
    void refreshSlot() override { ++refreshes; }
};

const bool rowsRegistered = WindowBuilder::rowTemplate<CountingRow>("Test/@ListRow", 100, false, nullptr) &&
                            WindowBuilder::rowTemplate<CountingRow>("Test/@ListColumn", 100, true, nullptr) &&
                            WindowBuilder::rowTemplate<CountingRow>("Test/@FlatListRow", 0, false, nullptr);

class RecycleScrollTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(rowsRegistered);
        scene().createObject("Managers").addComponent<ObjectPool>();
        for (const char* name : {"Test/@ListRow", "Test/@ListColumn", "Test/@FlatListRow"})
            ObjectPool::CreatePool<CountingRow>(*engine::Templates::base(name), 2, false);
    }

    // A list 300 x 500 in the canvas centre.
    RecycleScroll& makeList(const std::string& pool = "@ListRow", bool horizontal = false, Vector2 size = {300, 500}) {
        WindowBuilder b(canvasObject());
        list = &b.recycleList(canvasObject(), "List", {0, 0}, size, pool, horizontal);
        return *list;
    }

    std::vector<CountingRow*> rows() const {
        std::vector<CountingRow*> out;
        for (const auto& r : list->totalSlotList()) out.push_back(dynamic_cast<CountingRow*>(r.get()));
        return out;
    }
    // The data rows shown, in ascending order.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (CountingRow* r : rows())
            if (r->gameObject().activeSelf()) out.push_back(r->currentSlotIndex);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
    float contentAxis() const {
        const Vector2 p = list->content->anchoredPosition();
        return list->horizontal ? p.x : p.y;
    }
    // Every row shows the data row of its place, the rows sit one row size apart without gaps,
    // and a row is shown exactly when its index is inside the data.
    void expectRowsMatchTheirPlaces() const {
        std::vector<float> places;
        for (CountingRow* r : rows()) {
            const float at = r->currentSlotPosition();
            places.push_back(at);
            EXPECT_EQ(r->currentSlotIndex, list->calculateSlotIndex(at)) << "row at " << at;
            const bool inside = r->currentSlotIndex >= 0 && r->currentSlotIndex < list->slotMaxCount();
            EXPECT_EQ(r->gameObject().activeSelf(), inside) << "row " << r->currentSlotIndex;
        }
        std::sort(places.begin(), places.end());
        for (std::size_t i = 1; i < places.size(); ++i) EXPECT_NEAR(places[i] - places[i - 1], list->slotSize(), 1e-3f);
    }

    RecycleScroll* list = nullptr;
};

TEST_F(RecycleScrollTest, SpawnsTheViewOverTheRowSizePlusTwoRows) {
    struct Case {
        const char* pool;
        bool horizontal;
        Vector2 size;
        float fixedContentSize;
        int rows;
    };
    const Case cases[] = {
        {"@ListRow", false, {300, 500}, -1, 7},     // 500 / 100 + 2
        {"@ListRow", false, {300, 450}, -1, 6},     // 4.5 + 2, truncated
        {"@ListRow", false, {300, 500}, 250, 4},    // the fixed length counts: 2 + 2
        {"@ListColumn", true, {640, 100}, -1, 8},   // a horizontal list counts its width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pool) + " " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        RecycleScroll& l = makeList(c.pool, c.horizontal, c.size);
        l.fixedContentSize = c.fixedContentSize;
        EXPECT_FALSE(l.isSpawnedSlots());
        EXPECT_EQ(l.slotSize(), -1);
        l.refreshSlotMaxCount(3);
        EXPECT_TRUE(l.isSpawnedSlots());
        EXPECT_EQ(static_cast<int>(l.totalSlotList().size()), c.rows);
        EXPECT_EQ(l.slotSize(), 100);
        EXPECT_EQ(shown(), range(0, 2));
        expectRowsMatchTheirPlaces();
        // Rows span the list across its axis; the content is three rows long.
        const Vector2 rowSize = rows()[0]->cachedRectTransform()->size();
        EXPECT_EQ(c.horizontal ? rowSize.y : rowSize.x, c.horizontal ? c.size.y : c.size.x);
        EXPECT_EQ(c.horizontal ? l.content->size().x : l.content->size().y, 300);
        engine::GameObject::destroy(&l.gameObject());
    }
}

TEST_F(RecycleScrollTest, NoDataHidesEveryRowAndAnIndexPastTheEndHidesItsRow) {
    makeList().refreshSlotMaxCount(3);
    list->refreshSlotMaxCount(0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(list->content->size().y, 0);
    frames(3);  // nothing moves without data
    EXPECT_TRUE(shown().empty());

    list->refreshSlotMaxCount(3);
    CountingRow* row = rows()[0];
    row->initSlot(list->slotMaxCount());
    EXPECT_FALSE(row->gameObject().activeSelf());
    EXPECT_EQ(row->currentSlotIndex, 3);
    row->initSlot(2);
    EXPECT_TRUE(row->gameObject().activeSelf());
}

TEST_F(RecycleScrollTest, SevenRowsServeAThousandDataRowsAsThePlayerScrolls) {
    makeList().refreshSlotMaxCount(1000);
    ASSERT_EQ(rows().size(), 7u);
    EXPECT_EQ(list->content->size().y, 100000);
    EXPECT_EQ(shown(), range(0, 6));
    const float px = canvas().scaleFactor();

    // A drag up by 2.5 rows, then the inertia.
    drag(screenCenter(list->gameObject()), {0, 250 * px}, 10);
    frames(240);
    EXPECT_GT(contentAxis(), 250);
    const int top = static_cast<int>(contentAxis() / 100);
    EXPECT_EQ(shown(), range(top, top + 6));
    expectRowsMatchTheirPlaces();

    // The wheel moves it on.
    engine::Input::FrameState wheel;
    wheel.mouse = screenCenter(list->gameObject());
    wheel.scroll = {0, -1000};
    backend().queueInput(wheel);
    frames(1);
    release();
    frames(1);
    const int afterWheel = static_cast<int>(contentAxis() / 100);
    EXPECT_EQ(afterWheel, top + 10);
    EXPECT_EQ(shown(), range(afterWheel, afterWheel + 6));

    // Far down the list and back to the start, still the same seven rows.
    list->setContentPosition({0, 99000 - 500});
    frames(200);  // at most 1,000 rows a frame catch up
    EXPECT_EQ(shown(), range(985, 991));
    list->setContentPosition({0, 0});
    frames(200);
    EXPECT_EQ(shown(), range(0, 6));
    expectRowsMatchTheirPlaces();
    EXPECT_EQ(rows().size(), 7u);
    EXPECT_EQ(ObjectPool::instance()->usingCount("@ListRow"), 7u);
}

TEST_F(RecycleScrollTest, SetContentPositionToRowFiveShowsRowsFiveToElevenAfterTheNextFrame) {
    makeList().refreshSlotMaxCount(20);
    frames(1);
    list->setContentPosition({0, 5 * list->slotSize()});
    // At once the rows keep their places and indexes; the next frame moves the five top rows.
    EXPECT_EQ(shown(), range(0, 6));
    frames(1);
    EXPECT_EQ(shown(), range(5, 11));
    expectRowsMatchTheirPlaces();
    EXPECT_EQ(contentAxis(), 500);  // the inertia was stopped
}

TEST_F(RecycleScrollTest, AnElasticPullPastTheStartPutsAHiddenRowBeforeTheFirst) {
    makeList().refreshSlotMaxCount(20);
    const float px = canvas().scaleFactor();
    const Vector2 from = screenCenter(list->gameObject());
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= 6; ++i) touch(engine::TouchPhase::Moved, from + Vector2{0, -30.0f * i * px});
    ASSERT_LT(contentAxis(), 0);
    frames(1);
    // The last row moved before the first: index -1, hidden.
    float highest = -1e9f;
    CountingRow* before = nullptr;
    for (CountingRow* r : rows())
        if (r->currentSlotPosition() > highest) {
            highest = r->currentSlotPosition();
            before = r;
        }
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(before->currentSlotIndex, -1);
    EXPECT_FALSE(before->gameObject().activeSelf());
    EXPECT_EQ(shown(), range(0, 5));
    expectRowsMatchTheirPlaces();

    // Let go: it springs back and the row returns to the end.
    touch(engine::TouchPhase::Ended, from + Vector2{0, -180 * px});
    release();
    frames(120);
    EXPECT_NEAR(contentAxis(), 0, 0.01f);
    frames(1);
    EXPECT_EQ(shown(), range(0, 6));
    expectRowsMatchTheirPlaces();
}

TEST_F(RecycleScrollTest, AJumpOfManyRowsMovesAtMostTheDataCountPerFrameAndCatchesUpLater) {
    makeList().refreshSlotMaxCount(3);
    // A wild move far past the end of a three-row list in one frame.
    list->content->setAnchoredPosition({0, 700});
    frames(1);
    float lowest = 0;
    float highest = -1e9f;
    for (CountingRow* r : rows()) {
        lowest = std::min(lowest, r->currentSlotPosition());
        highest = std::max(highest, r->currentSlotPosition());
    }
    // Three of the seven rows went to the end, not seven.
    EXPECT_EQ(highest, -300);
    EXPECT_EQ(lowest, -900);
    expectRowsMatchTheirPlaces();
    // The content springs back to the start and the rows follow it.
    frames(120);
    frames(1);
    EXPECT_NEAR(contentAxis(), 0, 0.01f);
    EXPECT_EQ(shown(), range(0, 2));
    expectRowsMatchTheirPlaces();
}

TEST_F(RecycleScrollTest, AShorterListNeverLeavesARowShowingAStaleIndex) {
    makeList().refreshSlotMaxCount(20);
    list->setContentPosition({0, 1000});
    frames(1);
    ASSERT_EQ(shown(), range(10, 16));
    list->refreshSlotMaxCount(5);
    EXPECT_TRUE(shown().empty());  // rows 10..16 are past the new end
    expectRowsMatchTheirPlaces();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        for (int index : shown()) EXPECT_LT(index, 5);
        expectRowsMatchTheirPlaces();
    }
    frames(1);
    EXPECT_EQ(shown(), range(0, 4));

    // Redrawing in place keeps the indexes and calls every row's refresh.
    const std::vector<int> before = shown();
    list->refreshScroll(false);
    EXPECT_EQ(shown(), before);
    for (CountingRow* r : rows()) EXPECT_EQ(r->refreshes, 1);
}

TEST_F(RecycleScrollTest, AHorizontalListAdvancesToTheLeft) {
    makeList("@ListColumn", true, {500, 100}).refreshSlotMaxCount(50);
    ASSERT_EQ(rows().size(), 7u);
    list->setContentPosition({-1250, 0});
    frames(1);
    EXPECT_EQ(shown(), range(12, 18));
    expectRowsMatchTheirPlaces();
    const float px = canvas().scaleFactor();
    drag(screenCenter(list->gameObject()), {300 * px, 0}, 10);
    list->stopMovement();
    frames(1);
    const int left = static_cast<int>(-contentAxis() / 100);
    EXPECT_EQ(left, 9);
    EXPECT_EQ(shown(), range(left, left + 6));
    expectRowsMatchTheirPlaces();
}

TEST_F(RecycleScrollTest, BecomingActiveScrollsBackToTheStart) {
    makeList().refreshSlotMaxCount(20);
    list->setContentPosition({0, 800});
    frames(1);
    list->gameObject().setActive(false);
    list->gameObject().setActive(true);
    EXPECT_EQ(contentAxis(), 0);
    frames(1);
    EXPECT_EQ(shown(), range(0, 6));

    list->isResetContentsPosition = false;
    list->setContentPosition({0, 800});
    list->gameObject().setActive(false);
    list->gameObject().setActive(true);
    EXPECT_EQ(contentAxis(), 800);
}

TEST_F(RecycleScrollTest, ARowOfNoSizeOrAMissingPoolSpawnsNothing) {
    for (const char* pool : {"@FlatListRow", "@NoSuchRow"}) {
        SCOPED_TRACE(pool);
        RecycleScroll& l = makeList(pool);
        l.refreshSlotMaxCount(10);
        EXPECT_FALSE(l.isSpawnedSlots());
        EXPECT_TRUE(l.totalSlotList().empty());
        EXPECT_EQ(l.totalSlotSpawnCount(), 0);
        EXPECT_EQ(l.slotMaxCount(), 10);
        EXPECT_EQ(l.calculateSlotIndex(-250), -1);
        frames(2);
        l.refreshSlotMaxCount(10);  // tries again, still nothing
        EXPECT_TRUE(l.totalSlotList().empty());
        engine::GameObject::destroy(&l.gameObject());
    }
    // The measured row went back to its pool.
    EXPECT_EQ(ObjectPool::instance()->usingCount("@FlatListRow"), 0u);
}

}  // namespace
