// The dots of a paged scroll view light the page it rests on, including dots added later.
#include "engine/ui/image.h"
#include "engine/ui/page_indicators.h"
#include "engine/ui/paged_scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

class PageIndicatorsTest : public testing_support::UiFixture {
protected:
    // Makes three pages but two dots on purpose: the third page has no dot until the test adds
    // one.
    void SetUp() override {
        RectTransform* viewport = AddRect("viewport");
        viewport->StretchToParent();
        view = Add<PagedScrollView>(viewport);
        RectTransform* content = AddRect("content", viewport);
        view->content = content;
        for (int i = 0; i < 3; ++i)
            Add<Image>(AddRect("page", content));
        RectTransform* row = AddRect("dots");
        dots = Add<PageIndicators>(row);
        dots->scrollView = view;
        dots->currentColor = {1, 1, 0, 1};
        dots->otherColor = {1, 1, 1, 0.3f};
        for (int i = 0; i < 2; ++i)
            AddDot(row);
        // Runs a frame so that the dots have taken their looks before a test reads them.
        Step();
    }
    Image* AddDot(RectTransform* row) {
        Image* dot = Add<Image>(AddRect("dot", row, {20, 20}));
        images.push_back(dot);
        return dot;
    }
    // Which dots show the current look.
    std::vector<bool> Lit() const {
        // A dot counts as lit when both its colour and its scale are the current ones, so a
        // half-applied look reads as unlit. The order follows images, which is the order the dots
        // were added in.
        std::vector<bool> lit;
        for (const Image* dot : images)
            lit.push_back(dot->color == dots->currentColor &&
                          dot->transform().LocalScale().x == dots->currentScale);
        return lit;
    }

    PagedScrollView* view = nullptr;
    PageIndicators* dots = nullptr;
    std::vector<Image*> images;
};

TEST_F(PageIndicatorsTest, TheDotOfTheCurrentPageIsLit) {
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false}));
    // The page counts as current from the moment the turn is asked for, so one frame is enough and
    // the scroll need not have finished.
    view->GoToPage(1);
    Step();
    EXPECT_EQ(Lit(), (std::vector<bool>{false, true})) << "lit as the page is turned to";
    // The dot left behind must lose both parts of the current look.
    EXPECT_EQ(images[0]->color, dots->otherColor);
    EXPECT_EQ(images[0]->transform().LocalScale().x, 1.f);

    // The new dot goes under the row that carries the indicators, with no call to register it.
    AddDot(dots->gameObject().GetComponent<RectTransform>());
    view->GoToPage(2, false);
    Step();
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, true})) << "a dot added later follows too";
}

} // namespace
