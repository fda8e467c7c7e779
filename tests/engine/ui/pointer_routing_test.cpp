/*
 * Checks which object receives pointer events and how buttons, sliders and toggles react to them.
 * A simulated finger moves in window pixels, and the frame run by Step() after each input is where
 * the interface picks its target and sends the events. Recording components write what they
 * receive into a log held by the fixture, so tests can compare both the receiver and the order.
 * The controls are watched through their own callbacks, values and colours instead. Half a pixel
 * per canvas unit applies throughout.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine::ui;

// Writes every event it gets into a shared log, tagged with its object's name.
class Recorder : public engine::Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // The log is borrowed, so it has to exist for as long as events can arrive. Several recorders
    // share one, which keeps their events in order across objects.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { log_->push_back("down " + gameObject().Name()); }
    void OnPointerUp(const PointerEventData&) override { log_->push_back("up " + gameObject().Name()); }
    void OnPointerClick(const PointerEventData&) override { log_->push_back("click " + gameObject().Name()); }

private:
    std::vector<std::string>* log_;
};

// Hover and drag events, with the pointer data they carry.
class DragRecorder : public engine::Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { log_->push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log_->push_back("exit"); }
    void OnBeginDrag(const PointerEventData& d) override {
        // Logs where the press started, not where the finger was when the drag was recognised. The
        // cast to int keeps the text simple to compare.
        log_->push_back("begin from " + std::to_string(int(d.pressPosition.x)));
    }
    void OnDrag(const PointerEventData& d) override {
        log_->push_back("drag " + std::to_string(int(d.delta.x)));
    }
    void OnEndDrag(const PointerEventData&) override { log_->push_back("end"); }

private:
    std::vector<std::string>* log_;
};

class PointerRouting : public testing_support::UiFixture {
protected:
    // A 400 x 400 unit square at the canvas' lower left: window pixels 0..200.
    Image* Square(const std::string& name, RectTransform* parent = nullptr, bool record = true) {
        // The position is that of the rectangle's centre, so 200 on both axes puts a 400-unit
        // square against the canvas corner.
        RectTransform* rect = AddRect(name, parent, {400, 400}, {0, 0}, {200, 200});
        // A child is centred on its parent instead. Inside another square of the same size it
        // covers the parent completely.
        if (parent) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 0});
        }
        // Without a recorder the square can still be hit but handles nothing itself.
        if (record) rect->gameObject().AddComponent<Recorder>(&log);
        return Add<Image>(rect);
    }
    // Press and release get a frame each, so both are handled as separate events.
    void Tap(glm::vec2 at) {
        Finger().PointerDown(at);
        Step();
        Finger().PointerUp(at);
        Step();
    }
    std::vector<std::string> log;
};

// Both squares cover the tapped point. The later sibling is on top and takes all three events, and
// comparing the whole log shows that the lower one gets none.
TEST_F(PointerRouting, TopmostGraphicTakesThePointer) {
    Square("below");
    Square("above");
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down above", "up above", "click above"}));
}

// Two separate ways to let the pointer through: the graphic's own flag, then a group on the same
// object with the flag switched back on.
TEST_F(PointerRouting, NonTargetsAndNonBlockingGroupsLetThePointerThrough) {
    Square("below");
    Image* above = Square("above");
    above->raycastTarget = false;
    Tap({100, 100});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "down below");

    log.clear();
    above->raycastTarget = true;
    above->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({100, 100});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "down below");
}

// The child's image is still a raycast target, but the group on its parent takes it out as well,
// so the pointer counts as being over nothing.
TEST_F(PointerRouting, GroupBlockingCoversTheWholeSubtree) {
    Image* panel = Square("panel");
    Square("child", panel->gameObject().GetComponent<RectTransform>());
    panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Ui().IsPointerOverUi());
}

// The child is on top and is what the pointer hits, but it has no handler, so the events climb to
// its parent.
TEST_F(PointerRouting, EventsBubbleToTheFirstHandlerAbove) {
    Image* parent = Square("parent");
    Square("child", parent->gameObject().GetComponent<RectTransform>(), false);
    Tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down parent", "up parent", "click parent"}));
}

TEST_F(PointerRouting, HigherSortOrderCanvasIsTopmost) {
    // The second canvas is ranked by its sort order.
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<engine::ui::Canvas>()->sortOrder = 5;
    overlay->AddComponent<CanvasScaler>();
    Square("front", overlay->GetComponent<RectTransform>());
    Square("back");
    // The overlay's square is centred: window pixels 170..370 across, 380..580 up.
    Tap({180, 400});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "down front");
    // Draw lists run from back to front, so the canvas with the higher order comes last.
    EXPECT_EQ(Ui().DrawLists().back(), &overlay->GetComponent<engine::ui::Canvas>()->DrawList());
}

// No press is involved: moving the pointer is enough to update the state, both onto the panel and
// off it.
TEST_F(PointerRouting, PointerOverUiFollowsThePointer) {
    Square("panel");
    Finger().PointerMove({100, 100});
    Step();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    Finger().PointerMove({300, 500});
    Step();
    EXPECT_FALSE(Ui().IsPointerOverUi());
}

// Counts the button's three callbacks separately, so tests can tell a press that ended without a
// click from one that never started.
class ButtonClicks : public testing_support::UiFixture {
protected:
    void SetUp() override {
        RectTransform* rect =
            AddRect("button", nullptr, {400, 200}, {0, 0}, {200, 100}); // pixels 0..200 x 0..100
        image = Add<Image>(rect);
        button = Add<Button>(rect);
        button->onClick.Subscribe([this] { ++clicks; });
        button->onPointerDown.Subscribe([this] { ++downs; });
        button->onPointerUp.Subscribe([this] { ++ups; });
    }
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

// The click comes with the release, not the press. Moving 10 pixels within the button in between
// doesn't cancel it.
TEST_F(ButtonClicks, DownAndUpInsideIsOneClick) {
    Finger().PointerDown({50, 50});
    Step();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->DrawColor(), button->pressedColor);
    Finger().PointerMove({60, 40});
    Step();
    Finger().PointerUp({60, 40});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(image->DrawColor(), button->normalColor);
}

// The button that was pressed gets the pointer-up even when the finger has left it, but a click
// needs the release to be inside.
TEST_F(ButtonClicks, ReleasedOutsideIsNoClick) {
    Finger().PointerDown({50, 50});
    Step();
    Finger().PointerMove({300, 300});
    Step();
    EXPECT_EQ(image->DrawColor(), button->normalColor); // dragged off: no pressed look
    Finger().PointerUp({300, 300});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
}

// Covers both ways to disable a button: its own flag, and a group on the canvas above it. The
// second half turns the button's flag back on, so the group alone must suppress the click and give
// the disabled colour.
TEST_F(ButtonClicks, NotInteractableIsGreyAndSilent) {
    button->interactable = false;
    Step();
    EXPECT_EQ(image->DrawColor(), button->disabledColor);
    Finger().PointerDown({50, 50});
    Step();
    Finger().PointerUp({50, 50});
    Step();
    EXPECT_EQ(clicks + downs + ups, 0);

    button->interactable = true;
    Canvas().gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Finger().PointerDown({50, 50});
    Step();
    Finger().PointerUp({50, 50});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->DrawColor(), button->disabledColor);
}

// The scale is applied in the frame of the press and goes back to 1 in the frame of the release.
TEST_F(ButtonClicks, PressedScaleHoldsWhileDownAndRestores) {
    button->pressedScale = 0.9f;
    Finger().PointerDown({50, 50});
    Step();
    EXPECT_NEAR(button->transform().LocalScale().x, 0.9f, 1e-6f);
    Finger().PointerUp({50, 50});
    Step();
    EXPECT_NEAR(button->transform().LocalScale().x, 1.f, 1e-6f);
}

// The range 10 to 20 lies over a track 400 pixels wide, so the expected value is 10 + 10 * x /
// 400.
class SliderDrag : public testing_support::UiFixture {
protected:
    void SetUp() override {
        // Track 800 units wide at the lower left: window pixels 0..400 across, 0..40 up.
        RectTransform* rect = AddRect("slider", nullptr, {800, 80}, {0, 0}, {400, 40});
        Add<Image>(rect);
        slider = Add<Slider>(rect);
        RectTransform* area = AddRect("handleArea", rect);
        area->StretchToParent();
        RectTransform* handle = AddRect("handle", area, {40, 80});
        slider->handleRect = handle;
        slider->minValue = 10;
        slider->maxValue = 20;
        // Sets the starting value silently and before the subscription, so the list of changes
        // starts empty.
        slider->SetValueWithoutNotify(10);
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

// The press alone already moves the value: x = 100 gives 12.5, and x = 300 gives 17.5. Beyond the
// track the value stops at 20, and the release adds no further change.
TEST_F(SliderDrag, PressAndDragMapAlongTheTrack) {
    Finger().PointerDown({100, 20}); // a quarter along
    Step();
    EXPECT_NEAR(slider->Value(), 12.5f, 1e-4f);
    Finger().PointerMove({300, 25});
    Step();
    EXPECT_NEAR(slider->Value(), 17.5f, 1e-4f);
    Finger().PointerMove({600, 25}); // past the end clamps
    Step();
    EXPECT_NEAR(slider->Value(), 20.f, 1e-4f);
    Finger().PointerUp({600, 25});
    Step();
    EXPECT_EQ(changes, (std::vector<float>{12.5f, 17.5f, 20.f}));
    // The handle is placed by its anchors, as a fraction of its area, so the maximum is at 1.
    EXPECT_NEAR(slider->handleRect->AnchorMin().x, 1.f, 1e-6f);
}

// Measured from the right, x = 100 is three quarters along, giving 17.5 before rounding.
TEST_F(SliderDrag, WholeNumbersAndReversedDirection) {
    slider->wholeNumbers = true;
    slider->direction = Slider::Direction::RightToLeft;
    Finger().PointerDown({100, 20});
    Step();
    EXPECT_EQ(slider->Value(), 18.f); // 17.5 rounds half away from zero
    Finger().PointerUp({100, 20});
    Step();
    // The handle follows the rounded value, not the finger: 18 is 0.8 of the range, and 1 - 0.8 =
    // 0.2 from the left.
    EXPECT_NEAR(slider->handleRect->AnchorMin().x, 0.2f, 1e-6f);
}

TEST_F(PointerRouting, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image* box = Square("toggle", nullptr, false);
    RectTransform* boxRect = box->gameObject().GetComponent<RectTransform>();
    Image* check = Add<Image>(AddRect("check", boxRect, {100, 100}));
    // Keeps the check mark out of raycasts, so taps land on the box itself.
    check->raycastTarget = false;
    auto* toggle = Add<Toggle>(boxRect);
    toggle->graphic = check;
    // Starts switched off without a callback; the check mark must be hidden straight away, before
    // any frame runs.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check->Enabled());
    Tap({100, 100});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    Tap({100, 100});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The toggle is off after two taps. A third tap would switch it on, so staying off shows that
    // it was ignored.
    toggle->interactable = false;
    Tap({100, 100});
    EXPECT_FALSE(toggle->IsOn());
}

// The first 5 pixels produce no event. Crossing the threshold sends the begin and the first drag
// in the same frame, and that drag carries the movement since the last frame, 130 - 105 = 25, not
// the 30 since the press. Leaving the square sends an exit before the drag of 300 - 130 = 170, and
// the square keeps receiving the drag until the release.
TEST_F(PointerRouting, HoverAndDragEventsFollowThePointer) {
    Image* square = Square("square", nullptr, false);
    square->gameObject().AddComponent<DragRecorder>(&log);
    Finger().PointerMove({100, 100});
    Step();
    Finger().PointerDown({100, 100});
    Step();
    Finger().PointerMove({105, 100}); // under the drag threshold
    Step();
    Finger().PointerMove({130, 100});
    Step();
    Finger().PointerMove({300, 100}); // dragged off the square: still its drag
    Step();
    Finger().PointerUp({300, 100});
    Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"enter", "begin from 100", "drag 25", "exit", "drag 170", "end"}));
}

} // namespace
