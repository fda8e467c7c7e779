/*
 * Checks how horizontal, vertical and grid groups place and size their children, and how a content
 * size fitter takes its size from a group. Each test makes a panel, puts a group and some children
 * on it, runs LayoutNow() and compares the resulting rectangles. The panel sits in the canvas's
 * lower left corner and y grows upwards, so the first row or child has the highest y. Layout
 * follows from the fields as they stand when LayoutNow() is called, so a changed field needs
 * another call before rectangles are read.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

// Compares each component within a thousandth of a unit; x and y are the lower left corner.
void ExpectRect(const UiRect& r, UiRect expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

class LayoutGroups : public testing_support::UiFixture {
protected:
    // A 600 x 200 panel at the canvas' lower left, so canvas rects read as positions in the panel.
    RectTransform* Panel(glm::vec2 size = {600, 200}) {
        RectTransform* panel = AddRect("panel", nullptr, size, {0, 0});
        panel->SetPivot({0, 0});
        panel->SetAnchoredPosition({0, 0});
        return panel;
    }
    // The 10 x 10 starting size matches none of the preferred sizes used here, so a child the
    // group failed to size would be noticed. A flexible width left at -1 claims no share of spare
    // room.
    RectTransform* Child(RectTransform* panel, float prefW, float prefH, float minW = -1, float flexW = -1) {
        RectTransform* rect = AddRect("child", panel, {10, 10});
        auto* e = Add<LayoutElement>(rect);
        e->preferredWidth = prefW;
        e->preferredHeight = prefH;
        e->minWidth = minW;
        e->flexibleWidth = flexW;
        return rect;
    }
};

// The padding reads left, right, top, bottom. The second child starts at 10 + 100 + 5 = 115. With
// force-expand off, the space left over stays empty and the children keep their preferred sizes at
// the upper left.
TEST_F(LayoutGroups, HorizontalPaddingSpacingAndPreferredSizes) {
    RectTransform* panel = Panel();
    auto* group = Add<HorizontalLayoutGroup>(panel);
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    RectTransform* a = Child(panel, 100, 40);
    RectTransform* b = Child(panel, 50, 40);
    Ui().LayoutNow();
    ExpectRect(a->CanvasRect(), {10, 140, 100, 40}); // top padding 20: 200 - 20 - 40
    ExpectRect(b->CanvasRect(), {115, 140, 50, 40});
}

// The preferred widths add up to 300 of 600. Force-expand splits the other 300 evenly, so each
// child is 200 wide and the second starts at 200.
TEST_F(LayoutGroups, ForceExpandSharesTheSurplusAndFlexibleTakesIt) {
    RectTransform* panel = Panel();
    auto* group = Add<HorizontalLayoutGroup>(panel);
    RectTransform* a = Child(panel, 100, 40);
    RectTransform* b = Child(panel, 100, 40);
    RectTransform* c = Child(panel, 100, 40);
    Ui().LayoutNow();
    ExpectRect(b->CanvasRect(), {200, 0, 200, 200}); // expanded both ways

    group->childForceExpandWidth = false;
    // With width expansion off, the one flexible child takes the whole surplus: 100 + 300 = 400.
    // The others stay 100 wide and the third starts at 500. Height still expands.
    a->gameObject().GetComponent<LayoutElement>()->flexibleWidth = 1;
    Ui().LayoutNow();
    ExpectRect(a->CanvasRect(), {0, 0, 400, 200});
    ExpectRect(c->CanvasRect(), {500, 0, 100, 200});
}

// The widths are interpolated between the minimum total of 100 and the preferred total of 200. A
// panel of 150 is halfway, so each child gets 50 + 0.5 * (100 - 50) = 75.
TEST_F(LayoutGroups, TooLittleRoomShrinksFromPreferredTowardsMinimum) {
    RectTransform* panel = Panel({150, 100});
    Add<HorizontalLayoutGroup>(panel)->childForceExpandWidth = false;
    RectTransform* a = Child(panel, 100, 40, 50);
    RectTransform* b = Child(panel, 100, 40, 50);
    Ui().LayoutNow();
    EXPECT_NEAR(a->CanvasRect().width, 75, 1e-3f);
    ExpectRect(b->CanvasRect(), {75, 0, 75, 100});
}

// Without size control the group moves the children but keeps their own sizes. The column is 50 +
// 10 + 30 = 90 high, leaving (200 - 90) / 2 = 55 above and below, and each child is centred on its
// own width: (600 - 100) / 2 = 250 and (600 - 80) / 2 = 260.
TEST_F(LayoutGroups, VerticalAlignsUncontrolledChildrenInTheMiddle) {
    RectTransform* panel = Panel();
    auto* group = Add<VerticalLayoutGroup>(panel);
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->spacing = 10;
    RectTransform* a = AddRect("a", panel, {100, 50});
    RectTransform* b = AddRect("b", panel, {80, 30});
    Ui().LayoutNow();
    // The 90-unit column starts 55 below the top.
    ExpectRect(a->CanvasRect(), {250, 95, 100, 50});
    ExpectRect(b->CanvasRect(), {260, 55, 80, 30});
}

// The two left-out children come first in sibling order, so if either took up room the placed one
// would start at 100 or further right instead of 0. The ignored child must also keep the position
// it was given.
TEST_F(LayoutGroups, IgnoredAndInactiveChildrenAreLeftOut) {
    RectTransform* panel = Panel();
    Add<HorizontalLayoutGroup>(panel)->childForceExpandWidth = false;
    RectTransform* ignored = Child(panel, 100, 40);
    ignored->gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    ignored->SetAnchoredPosition({7, 7});
    RectTransform* hidden = Child(panel, 100, 40);
    hidden->gameObject().SetActive(false);
    RectTransform* placed = Child(panel, 100, 40);
    Ui().LayoutNow();
    EXPECT_NEAR(placed->CanvasRect().x, 0, 1e-3f);
    EXPECT_EQ(ignored->AnchoredPosition(), glm::vec2(7, 7));
}

// Cells fill a row from the left before the next row starts below. Index 4 is the second column of
// the second row: x = 100 + 10, y = 300 - 50 - 10 - 50 = 190.
TEST_F(LayoutGroups, GridFillsRowsWithAFixedColumnCount) {
    RectTransform* panel = Panel({600, 300});
    auto* grid = Add<GridLayoutGroup>(panel);
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(AddRect("cell", panel));
    Ui().LayoutNow();
    ExpectRect(cells[0]->CanvasRect(), {0, 250, 100, 50});
    ExpectRect(cells[2]->CanvasRect(), {220, 250, 100, 50});
    ExpectRect(cells[4]->CanvasRect(), {110, 190, 100, 50});
    // Axis 1 is the vertical one: two rows of 50 and one gap of 10.
    EXPECT_NEAR(grid->PreferredSize(1), 110, 1e-3f);
}

// Both sides of a cell shrink by the same factor, the smaller one that the width and the height
// allow, so the 2:1 shape is kept. In the second case (230 - 20) / 3 = 70 gives 0.7 and a width of
// 140; in the third (310 - 10) / 2 = 150 gives 0.75 and a height of 75.
TEST_F(LayoutGroups, GridCellsShrinkToFitTheirRowsButNeverGrow) {
    const struct {
        glm::vec2 panel;
        glm::vec2 cell; // as laid out
    } cases[] = {
        {{600, 1000}, {200, 100}}, // room to spare: the cells keep their size
        {{600, 230}, {140, 70}},   // three rows of 70 and two gaps of 10 in 230
        {{310, 1000}, {150, 75}},  // two columns of 150 and a gap in 310
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel.y);
        RectTransform* panel = Panel(c.panel);
        auto* grid = Add<GridLayoutGroup>(panel);
        grid->cellSize = {200, 100};
        grid->spacing = {10, 10};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->fitRows = 3;
        RectTransform* only =
            AddRect("cell", panel); // one child: the cells are sized for three rows all the same
        Ui().LayoutNow();
        EXPECT_NEAR(only->Size().x, c.cell.x, 1e-3f);
        EXPECT_NEAR(only->Size().y, c.cell.y, 1e-3f);
    }
}

// With no column constraint set, the count comes from the width: 350 / 100 rounded down is 3. The
// fourth cell starts at the left edge of the centred block, x = 25, and is not centred alone in
// its row.
TEST_F(LayoutGroups, GridCentredWithColumnsFromTheWidth) {
    RectTransform* panel = Panel({350, 300});
    auto* grid = Add<GridLayoutGroup>(panel);
    grid->cellSize = {100, 100};
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(AddRect("cell", panel));
    Ui().LayoutNow();
    // Three columns fit; the 300-unit block is centred in 350.
    ExpectRect(cells[0]->CanvasRect(), {25, 200, 100, 100});
    ExpectRect(cells[3]->CanvasRect(), {25, 100, 100, 100});
}

// A single LayoutNow() must settle both steps, since the children are placed from the top of a
// panel whose height comes from those same children. The panel grows from 10 to 130, and the last
// child ends on the bottom padding of 15.
TEST_F(LayoutGroups, ContentSizeFitterTakesTheGroupsPreferredSize) {
    RectTransform* panel = Panel({300, 10});
    auto* group = Add<VerticalLayoutGroup>(panel);
    group->padding = {0, 0, 5, 15};
    group->spacing = 10;
    Add<ContentSizeFitter>(panel)->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(panel, 100, 40);
    RectTransform* last = Child(panel, 100, 60);
    Ui().LayoutNow();
    EXPECT_NEAR(panel->Size().y, 5 + 40 + 10 + 60 + 15, 1e-3f);
    ExpectRect(last->CanvasRect(), {0, 15, 300, 60});
}

} // namespace
