/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position become canvas units
 * and window pixels, and how the canvas scale follows the window size. The table tests build one
 * child rectangle, or change the window, for each row and compare the outcome with numbers worked
 * out by hand. The other tests cover ancestors' scale and rotation, the tie between local and
 * anchored position, and layout after a resize. The fixture starts with a 540 x 960 window, so
 * lengths in pixels are half those in canvas units until a test changes the window.
 */
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::ui::UiRect;

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect canvasRect; // expected, canvas units (the canvas is 1080 x 1920)
};

class RectTransformMaths : public testing_support::UiFixture,
                           public ::testing::WithParamInterface<RectCase> {};

// The child hangs directly under the canvas, so its anchors are fractions of 1080 x 1920. Both
// spaces start at the lower left corner, which is why offsets as well as sizes are simply halved
// for the window.
TEST_P(RectTransformMaths, RectInCanvasUnitsAndPixels) {
    const RectCase& c = GetParam();
    RectTransform* rect = AddRect("child");
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);

    const UiRect r = rect->CanvasRect();
    EXPECT_NEAR(r.x, c.canvasRect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.canvasRect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.canvasRect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.canvasRect.height, 1e-3f);
    // 540 x 960 window: half a pixel per canvas unit.
    const UiRect s = rect->ScreenRect();
    EXPECT_NEAR(s.x, c.canvasRect.x * 0.5f, 1e-3f);
    EXPECT_NEAR(s.y, c.canvasRect.y * 0.5f, 1e-3f);
    EXPECT_NEAR(s.width, c.canvasRect.width * 0.5f, 1e-3f);
    EXPECT_NEAR(s.height, c.canvasRect.height * 0.5f, 1e-3f);
}

// On each axis the size is the anchor span times the canvas size plus the size delta, and the
// lower edge is anchorMin times the canvas size, plus the anchored position, minus pivot times
// size delta. StretchWithMargins gives a width of 1080 - 100 = 980 starting at 0 + 0 - 0.5 * -100
// = 50; PivotMovesRectNotAnchor gives x = 0 + 10 - 1 * 100 = -90. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformMaths,
    ::testing::Values(
        RectCase{"CentredPoint",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {200, 100},
                 {0, 0},
                 {440, 910, 200, 100}},
        RectCase{"LowerLeftPivotOffset", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        RectCase{"PivotMovesRectNotAnchor", {0, 0}, {0, 0}, {1, 1}, {100, 50}, {10, 20}, {-90, -30, 100, 50}},
        RectCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {970, 1810, 100, 100}},
        RectCase{
            "StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100, 980, 1720}},
        RectCase{"StretchShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, -40}, {30, -40, 1080, 1920}},
        RectCase{"HorizontalBand", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 300}, {0, 0}, {0, 960, 1080, 300}},
        RectCase{"StretchPartial", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {270, 960, 540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScaling : public testing_support::UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// The factor is read straight after the window and the match value change, with no frame in
// between, so it has to be up to date without a Step. The canvas size is the window divided by the
// factor: 1080 x 2400 at 1.25 is 864 x 1920 units.
TEST_P(CanvasScaling, FactorFromReferenceResolution) {
    const ScaleCase& c = GetParam();
    Engine().SetScreenSize(c.width, c.height);
    Canvas().gameObject().GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = c.match;
    EXPECT_NEAR(Canvas().ScaleFactor(), c.expected, 1e-4f);
    EXPECT_NEAR(Canvas().CanvasSize().x, c.width / c.expected, 1e-2f);
    EXPECT_NEAR(Canvas().CanvasSize().y, c.height / c.expected, 1e-2f);
}

// Match 0 takes the width ratio and match 1 the height ratio: for 1080 x 2400 these are 1080 /
// 1080 = 1 and 2400 / 1920 = 1.25. When both ratios are equal, as at 1080 x 1920, the match value
// makes no difference.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling,
                         ::testing::Values(ScaleCase{540, 960, 0, 0.5f}, ScaleCase{1080, 1920, 0.3f, 1.f},
                                           ScaleCase{1080, 2400, 0, 1.f}, ScaleCase{1080, 2400, 1, 1.25f},
                                           // halfway on a log scale between 0.5 (width) and 1 (height)
                                           ScaleCase{540, 1920, 0.5f, 0.70710678f}));

using RectTransformHierarchy = testing_support::UiFixture;

TEST_F(RectTransformHierarchy, ScaleAndRotationOfAncestorsApplyToCorners) {
    RectTransform* parent =
        AddRect("parent", nullptr, {200, 200}, {0, 0}, {100, 100}); // centre at (100, 100)
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    RectTransform* child = AddRect("child", parent, {20, 10}, {0.5f, 0.5f}, {10, 0});
    // In the parent: x 0..20, y -5..5. Scaled by 2 and turned a quarter anticlockwise about (100, 100).
    const auto corners = child->CanvasCorners();
    EXPECT_NEAR(corners[0].x, 110, 1e-3f); // local lower left (0, -5) -> (10, 0) -> (100 + 10, 100 + 0)
    EXPECT_NEAR(corners[0].y, 100, 1e-3f);
    EXPECT_NEAR(corners[2].x, 90, 1e-3f); // local upper right (20, 5) -> (-10, 40)
    EXPECT_NEAR(corners[2].y, 140, 1e-3f);
    // Relative to the parent's centre this is (0, 20); undoing the turn and the scale gives (10,
    // 0), the middle of the child. The next point, (20, 0) from the centre, goes back to (0, -10),
    // below the child's -5 edge, yet it would hit if the rotation were ignored.
    EXPECT_TRUE(child->ContainsScreenPoint(glm::vec2(100, 120) * 0.5f));
    EXPECT_FALSE(child->ContainsScreenPoint(glm::vec2(120, 100) * 0.5f));
}

TEST_F(RectTransformHierarchy, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform* rect = AddRect("rect", nullptr, {100, 100}, {0, 0}, {50, 60});
    // Anchored at the canvas' lower left, which is (-540, -960) from the canvas pivot.
    EXPECT_NEAR(rect->transform().LocalPosition().x, -490, 1e-3f);
    EXPECT_NEAR(rect->transform().LocalPosition().y, -900, 1e-3f);
    // Writing the transform directly must flow back into the anchored position: -440 + 540 = 100.
    // The left edge is then 100 minus half the width of 100, which is 50.
    rect->transform().SetLocalPosition({-440, -900, 0});
    EXPECT_NEAR(rect->AnchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rect->CanvasRect().x, 50, 1e-3f);
}

TEST_F(RectTransformHierarchy, WindowResizeRelaysOutStretchedRects) {
    RectTransform* rect = AddRect("rect");
    rect->StretchToParent();
    // On a stretched rectangle a negative size delta is a margin, here 50 units on each side. In
    // pixels both margins together are 50 at scale 0.5 and 100 at scale 1, which the two width
    // checks show.
    rect->SetSizeDelta({-100, -100});
    Step();
    EXPECT_NEAR(rect->ScreenRect().width, 540 - 50, 1e-3f);
    Engine().SetScreenSize(1080, 1920);
    Step();
    EXPECT_NEAR(rect->ScreenRect().width, 1080 - 100, 1e-3f);
    EXPECT_NEAR(rect->ScreenRect().x, 50, 1e-3f);
}

} // namespace
