// Progress bars: one filled image, or segments that fill in turn by their widths.
#include "proto_ui/multi_image_progressbar.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/endurance_global_object.h"
#include "gameplay/endurance_tracker.h"
#include "tests/support/engine_fixture.h"
#include "views/simple_progress_bar.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the bars through the `fillAmount` of their images, the one result a bar leaves behind.
// Each test builds a bar in the fixture's engine, gives it images made by `Segment` and sets
// values; the last test drives the bar through the endurance object and its tracker instead. Apart
// from a few single frames, the checks follow the calls directly, so a fill has to be right as
// soon as the call returns.
class ProgressBarsTest : public testing_support::EngineFixture {
protected:
    engine::ui::Image* Segment(float width) {
        engine::GameObject* go = engine::GameObject::Create("Segment");
        go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({width, 20});
        return go->AddComponent<engine::ui::Image>();
    }
};

TEST_F(ProgressBarsTest, SegmentsFillInTurnByTheirWidths) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<TamselProtoUI::Core::MultiImageProgressbar>();
    bar->images = {Segment(100), Segment(100), Segment(200)};
    Step();
    for (auto* image : bar->images)
        EXPECT_EQ(image->fillAmount, 0) << "empty from the first frame";
    struct Case {
        float value;
        float fills[3];
    };
    // The value is a share of the total width, spent from the first segment on. 0.75 of 400 is
    // 300: two segments of 100 are full and the remaining 100 fill half of the 200.
    const Case cases[] = {
        {0.5f, {1, 1, 0}}, {0.75f, {1, 1, 0.5f}}, {0.125f, {0.5f, 0, 0}}, {1.2f, {1, 1, 1}}};
    // One bar takes all the values, and 0.125 comes after 0.75, so segments filled earlier must
    // also empty again.
    for (const Case& c : cases) {
        bar->SetValue(c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(bar->images[i]->fillAmount, c.fills[i]) << c.value << " #" << i;
    }
}

TEST_F(ProgressBarsTest, SegmentsFillBeforeTheFirstFrameAndWithoutWidths) {
    struct Case {
        const char* what;
        std::vector<float> widths;
        float value;
        std::vector<float> fills;
    };
    // Without any widths each segment counts the same: 0.75 of two is 1.5 segments. In the last
    // case 0.5 of 200 is used up by the first segment, and the one of zero width still counts as
    // full.
    const Case cases[] = {
        {"set before its first frame", {100, 100, 200}, 0.75f, {1, 1, 0.5f}},
        {"no widths yet: equal shares", {0, 0}, 0.75f, {1, 0.5f}},
        {"one segment without a width", {100, 0, 100}, 0.5f, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        auto* bar =
            engine::GameObject::Create("Bar")->AddComponent<TamselProtoUI::Core::MultiImageProgressbar>();
        for (float width : c.widths)
            bar->images.push_back(Segment(width));
        bar->SetValue(c.value);
        for (size_t i = 0; i < c.fills.size(); ++i)
            EXPECT_FLOAT_EQ(bar->images[i]->fillAmount, c.fills[i]) << c.what << " #" << i;
    }
}

TEST_F(ProgressBarsTest, SimpleBarClampsItsFill) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<Views::SimpleProgressBar>();
    bar->image = Segment(100);
    const std::pair<float, float> cases[] = {{1.3f, 1}, {-0.2f, 0}, {0.4f, 0.4f}};
    for (auto [value, fill] : cases) {
        bar->SetValue(value);
        EXPECT_FLOAT_EQ(bar->image->fillAmount, fill) << value;
    }
}

TEST_F(ProgressBarsTest, EnduranceTrackerShowsTheBarExactlyDuringARide) {
    auto* endurance =
        engine::GameObject::Create("Endurance")->AddComponent<Gameplay::EnduranceGlobalObject>();
    auto* bar = engine::GameObject::Create("EnduranceBar")->AddComponent<Views::SimpleProgressBar>();
    bar->image = Segment(100);
    engine::GameObject::Create("Tracker")->AddComponent<Gameplay::EnduranceTracker>();
    Step();
    EXPECT_FALSE(bar->gameObject().ActiveSelf()) << "hidden until a ride starts";
    // The total comes first, since the fill is the time left as a share of it: 3 of 4 seconds
    // gives 0.75.
    endurance->SetTotalTime(4);
    endurance->SetActive(true);
    EXPECT_TRUE(bar->gameObject().ActiveSelf());
    endurance->SetTimeLeft(3);
    EXPECT_FLOAT_EQ(bar->image->fillAmount, 0.75f);
    endurance->SetActive(false);
    EXPECT_FALSE(bar->gameObject().ActiveSelf());
}

} // namespace
