/*
 * Drives a paged scroll view with a simulated finger and checks where it comes to rest and which
 * page changes it reports. Pointer calls are followed by Step(), which runs the frames in which
 * the view reacts, and RunFor() gives a snap time to finish. Finger positions and screen
 * rectangles are in window pixels, while the scroll position is in canvas units, so one page is
 * 540 of the former and 1080 of the latter. Reported changes collect in a list that tests compare
 * whole, which also catches repeated or needless reports.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

// A full-window viewport (1080 units = 540 pixels wide) with three pages.
class PagedScrollViewTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        RectTransform* viewport = AddRect("viewport");
        viewport->StretchToParent();
        Add<Image>(viewport)->color = glm::vec4(0.f); // catches the pointer
        Add<RectMask>(viewport);
        view = Add<PagedScrollView>(viewport);
        RectTransform* content = AddRect("content", viewport);
        view->content = content;
        for (int i = 0; i < 3; ++i)
            pages.push_back(Add<Image>(AddRect("page", content))->gameObject().GetComponent<RectTransform>());
        // Subscribed before the first frame, so a change reported by the initial layout would be
        // recorded as well; the snap-back test expects none.
        view->onPageChanged.Subscribe([this](int page) { changes.push_back(page); });
        Step();
    }

    // Drags from x = 400 by `pixels` in steps, then holds still for `holdFrames` and releases.
    void Drag(float pixels, int steps, int holdFrames) {
        glm::vec2 at(400, 480);
        Finger().PointerDown(at);
        Step();
        for (int i = 0; i < steps; ++i) {
            at.x += pixels / steps;
            Finger().PointerMove(at);
            Step();
        }
        // Holding still lets the drag speed die down, so the distance decides where the view
        // snaps. Tests of quick flicks pass 0 and release straight after the last move.
        Step(holdFrames);
        Finger().PointerUp(at);
        Step();
    }

    PagedScrollView* view = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<int> changes;
};

TEST_F(PagedScrollViewTest, PagesSitSideBySideOneViewportWide) {
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_NEAR(pages[1]->ScreenRect().x, 540, 1e-3f);
    EXPECT_NEAR(pages[1]->ScreenRect().width, 540, 1e-3f);
    EXPECT_NEAR(pages[1]->ScreenRect().height, 960, 1e-3f);
}

// Ten moves of 10 pixels shift the page by exactly 100, so the distance spent on recognising the
// drag is not lost.
TEST_F(PagedScrollViewTest, PagesFollowTheFingerWhileDragged) {
    Finger().PointerDown({400, 480});
    Step();
    for (int i = 0; i < 10; ++i) {
        Finger().PointerMove({400 - 10.f * (i + 1), 480});
        Step();
    }
    // The page stays under the finger, from the frame the drag starts.
    EXPECT_NEAR(pages[0]->ScreenRect().x, -100, 1e-3f);
    Finger().PointerUp({300, 480});
    Step();
}

// 200 pixels is less than half of the 540-pixel page, and the pause rules out a flick, so the view
// returns and reports nothing.
TEST_F(PagedScrollViewTest, SlowShortDragSnapsBack) {
    Drag(-200, 20, 10);
    RunFor(0.5);
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_NEAR(view->ScrollPosition(), 0, 1e-3f);
    EXPECT_TRUE(changes.empty());
}

// 320 pixels is past the halfway mark of 270. The new page is current as soon as the finger lifts,
// while the content is still sliding there.
TEST_F(PagedScrollViewTest, SlowDragPastHalfSnapsToTheNextPage) {
    Drag(-320, 40, 10);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_TRUE(view->Animating());
    RunFor(0.5);
    EXPECT_FALSE(view->Animating());
    EXPECT_NEAR(view->ScrollPosition(), 1080, 1e-3f);
    EXPECT_NEAR(pages[1]->ScreenRect().x, 0, 1e-3f);
    EXPECT_EQ(changes, std::vector<int>{1});
}

// 60 pixels is about a ninth of a page, so speed and not distance turns it. The last flick has no
// page to go to, springs back and adds no entry to the changes.
TEST_F(PagedScrollViewTest, QuickFlickTurnsOnePage) {
    Drag(-60, 3, 0);
    RunFor(0.5);
    EXPECT_EQ(view->CurrentPage(), 1);
    Drag(60, 3, 0);
    RunFor(0.5);
    EXPECT_EQ(view->CurrentPage(), 0);
    Drag(60, 3, 0); // nothing before the first page
    RunFor(0.5);
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_NEAR(view->ScrollPosition(), 0, 1e-3f);
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PagedScrollViewTest, AFlickThatMovesAndLiftsWithinOneFrameTurnsThePage) {
    // Move and release arrive in the same frame. The 150 pixels are short of half a page, so the
    // view must still see the speed of a drag that begins and ends at once.
    Finger().PointerDown({400, 480});
    Step();
    Finger().PointerMove({250, 480});
    Finger().PointerUp({250, 480});
    Step();
    RunFor(0.5);
    EXPECT_EQ(view->CurrentPage(), 1);
}

TEST_F(PagedScrollViewTest, GoToPageAtOnceOrAnimated) {
    view->GoToPage(2, false);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_NEAR(view->ScrollPosition(), 2160, 1e-3f);
    EXPECT_NEAR(pages[2]->ScreenRect().x, 0, 1e-3f);

    // After three frames the position must lie strictly between the two pages, which shows that
    // the animated call neither jumps nor stalls.
    view->GoToPage(0, true);
    Step(3);
    EXPECT_GT(view->ScrollPosition(), 0);
    EXPECT_LT(view->ScrollPosition(), 2160);
    RunFor(0.5);
    EXPECT_NEAR(view->ScrollPosition(), 0, 1e-3f);
    view->GoToPage(7, false); // clamped to the last page
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
}

TEST_F(PagedScrollViewTest, SnappingRunsWhileGameTimeIsFrozen) {
    // The snap must not depend on scaled time, or a paged menu would stick halfway while the game
    // is paused.
    Engine().Time().timeScale = 0;
    view->GoToPage(1, true);
    RunFor(0.5);
    EXPECT_NEAR(view->ScrollPosition(), 1080, 1e-3f);
}

// Once the drag is recognised, the button gets its pointer-up early and loses the press. Returning
// to the button before lifting must not bring the click back, but a fresh tap afterwards must
// still work.
TEST_F(PagedScrollViewTest, DraggingOverAButtonTakesThePressWithoutAClick) {
    RectTransform* rect = AddRect("button", pages[0], {400, 400});
    Add<Image>(rect);
    auto* button = Add<Button>(rect);
    int clicks = 0, ups = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    button->onPointerUp.Subscribe([&] { ++ups; });
    // Runs a frame with the new button in place before its screen rectangle is read.
    Step();
    glm::vec2 centre = rect->ScreenRect().Center();
    Finger().PointerDown(centre);
    Step();
    Finger().PointerMove(centre + glm::vec2(-30, 0));
    Step();
    EXPECT_EQ(ups, 1); // the scroll view took over
    Finger().PointerMove(centre);
    Step();
    Finger().PointerUp(centre);
    Step();
    EXPECT_EQ(clicks, 0);

    Finger().PointerDown(centre);
    Step();
    Finger().PointerUp(centre);
    Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
