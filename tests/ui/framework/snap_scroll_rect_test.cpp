#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/object_pool.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "support/ui_driver.h"
#include "ui/framework/snap_scroll_rect.h"
#include "ui/framework/snap_scroll_slot.h"

namespace {

using engine::Vector2;

void buildPage(engine::GameObject& root, float width) {
    auto& r = engine::ui::rectOf(root);
    r.setSizeDelta({width, 300});
    root.addComponent<engine::ui::Image>();
    root.addComponent<SnapScrollSlot>();
}
const bool pagesRegistered = engine::Templates::add("Test/@CarouselPage", [](engine::GameObject& root) { buildPage(root, 400); }) &&
                             engine::Templates::add("Test/@FlatCarouselPage", [](engine::GameObject& root) { buildPage(root, 0); });

// Five pages 400 wide in a carousel of the same width.
class SnapScrollRectTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(pagesRegistered);
        scene().createObject("Managers").addComponent<ObjectPool>();
        for (const char* name : {"Test/@CarouselPage", "Test/@FlatCarouselPage"})
            ObjectPool::CreatePool<SnapScrollSlot>(*engine::Templates::base(name), 5, false);
        auto& view = node("Carousel", {0, 0}, {400, 300});
        view.addComponent<engine::ui::Image>();
        auto& content = node("Content", {0, 0}, {0, 300}, &view);
        carousel = &view.addComponent<SnapScrollRect>();
        carousel->content = &engine::ui::rectOf(content);
        carousel->slotPoolName = "@CarouselPage";
        carousel->totalSlotSpawnCount = 5;
    }

    float contentX() const { return carousel->content->anchoredPosition().x; }
    // The content position that shows page i.
    static float pageX(int i) { return 800.0f - 400.0f * static_cast<float>(i); }
    // Drags by dx canvas units in steps of stepX per frame, then lets go and waits for the snap.
    void swipe(float dx, float stepX) {
        const float px = canvas().scaleFactor();
        const int steps = static_cast<int>(std::ceil(std::fabs(dx / stepX)));
        drag(screenCenter(carousel->gameObject()), {dx * px, 0}, steps);
        frames(120);
    }

    SnapScrollRect* carousel = nullptr;
};

TEST_F(SnapScrollRectTest, PagesLieSideBySideAndPageZeroShowsFirst) {
    carousel->spawnAllSlots(0);
    ASSERT_EQ(carousel->totalSlotList().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SnapScrollSlot* page = carousel->totalSlotList()[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(page->currentSlotIndex, i);
        EXPECT_EQ(page->cachedRectTransform()->anchoredPosition().x, -800.0f + 400.0f * i);
    }
    EXPECT_EQ(carousel->content->size().x, 2000);
    EXPECT_EQ(contentX(), pageX(0));
    EXPECT_EQ(carousel->totalSlotCount(), 5);
    carousel->spawnAllSlots(0);  // once only
    EXPECT_EQ(carousel->totalSlotList().size(), 5u);

    // Targets outside the pages are clamped.
    carousel->setViewToSlot(9, false);
    EXPECT_EQ(contentX(), pageX(4));
    carousel->setViewToSlot(-3, false);
    EXPECT_EQ(contentX(), pageX(0));
    // With easing the target changes and the content follows over the next frames.
    carousel->setViewToSlot(2, true);
    EXPECT_EQ(contentX(), pageX(0));
    frames(120);
    EXPECT_NEAR(contentX(), pageX(2), 0.5f);
}

TEST_F(SnapScrollRectTest, ASlowDragSnapsToTheNearestPageAndAFlickTurnsOne) {
    carousel->spawnAllSlots(0);
    carousel->setViewToSlot(2, false);
    struct Case {
        float dx;
        float step;
        int page;
    };
    const Case cases[] = {
        {-150, 10, 2},  // slow, less than half a page: back to where it was
        {-250, 10, 3},  // slow, more than half: the next page
        {-60, 30, 4},   // a flick to the left: one page on
        {+60, 30, 3},   // a flick to the right: one page back
        {+250, 10, 2},  // slow to the right, more than half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + " by " + std::to_string(c.step));
        swipe(c.dx, c.step);
        EXPECT_FALSE(carousel->isDragging());
        EXPECT_EQ(carousel->currentTargetIndex(), c.page);
        EXPECT_NEAR(contentX(), pageX(c.page), 0.5f);
    }
}

TEST_F(SnapScrollRectTest, PastTheFirstPageTheContentFollowsThePointerLessAndComesBack) {
    carousel->spawnAllSlots(0);
    const float px = canvas().scaleFactor();
    const Vector2 from = screenCenter(carousel->gameObject());
    touch(engine::TouchPhase::Began, from);
    float previous = contentX();
    for (int i = 1; i <= 20; ++i) {
        touch(engine::TouchPhase::Moved, from + Vector2{10.0f * i * px, 0});
        const float moved = contentX() - previous;
        // Never more than the pointer moved, and less the further past the edge.
        EXPECT_GT(moved, 0);
        EXPECT_LE(moved, 10.0f + 1e-3f);
        if (i > 2) {
            EXPECT_LT(moved, 10.0f);
        }
        previous = contentX();
    }
    EXPECT_GT(contentX(), pageX(0) + 20);
    EXPECT_LT(contentX(), pageX(0) + 200);
    touch(engine::TouchPhase::Ended, from + Vector2{200 * px, 0});
    release();
    frames(120);
    EXPECT_EQ(carousel->currentTargetIndex(), 0);
    EXPECT_NEAR(contentX(), pageX(0), 0.5f);
}

TEST_F(SnapScrollRectTest, PagesOfNoWidthOrAMissingPoolSpawnNothing) {
    for (const char* pool : {"@FlatCarouselPage", "@NoSuchPage"}) {
        SCOPED_TRACE(pool);
        carousel->slotPoolName = pool;
        carousel->spawnAllSlots(0);
        EXPECT_TRUE(carousel->totalSlotList().empty());
        carousel->setViewToSlot(3, false);
        EXPECT_EQ(contentX(), 0);
        frames(2);
    }
    EXPECT_EQ(ObjectPool::instance()->usingCount("@FlatCarouselPage"), 0u);
}

}  // namespace
