// The screen base: which object it switches, hiding at creation, and hiding every screen at once.
#include "engine/core/game_object.h"
#include "tests/views/views_fixture.h"
#include "views/hyper_ui.h"
#include "views/hyper_view.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Views::HyperView;

// Records its show and hide calls.
class RecordingView : public HyperView {
public:
    // Both hooks append to one list, so a test can check their order as well as their number.
    void OnShow() override { calls.push_back("show"); }
    void OnHide() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

// Builds a screen whose two children can be told apart, so a test sees which of them the base
// class switches and that the other keeps its state.
class HyperViewTest : public views_testing::ViewsFixture {
protected:
    // A screen with two children, "First" and "Second", built as a scene builds it.
    RecordingView* TwoChildView(bool hideOnAwake, bool viewIsSecond = false) {
        RecordingView* view = nullptr;
        Build(0, [&] {
            RectTransform* holder = AddRect("Screen");
            first = &AddRect("First", holder)->gameObject();
            second = &AddRect("Second", holder)->gameObject();
            view = holder->gameObject().AddComponent<RecordingView>();
            // Setting the flag after AddComponent is early enough, because Build holds back every
            // hook until the whole scene is made.
            view->HideOnAwake = hideOnAwake;
            // Otherwise View stays unset, which is the case where the screen has to pick its first
            // child.
            if (viewIsSecond) view->View = second;
        });
        // Build loads the scene before it returns, so the captured pointers are filled and the
        // creation hooks have run.
        return view;
    }

    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
};

TEST_F(HyperViewTest, AnUnsetViewIsTheFirstChildAndIsHiddenAtCreation) {
    RecordingView* view = TwoChildView(true);
    EXPECT_EQ(view->View, first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(view->IsVisible());
    // Hiding at creation goes through the same hook as a later Hide, so it is recorded too.
    EXPECT_EQ(view->calls, std::vector<std::string>{"hide"});
}

TEST_F(HyperViewTest, AViewSetInTheSceneIsTheOneSwitched) {
    RecordingView* view = TwoChildView(true, true);
    EXPECT_EQ(view->View, second);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    view->Show();
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(view->IsVisible());
}

TEST_F(HyperViewTest, WithoutHideOnAwakeTheRootKeepsItsSceneState) {
    RecordingView* view = TwoChildView(false);
    EXPECT_TRUE(view->IsVisible());
    // Without the flag creation calls neither hook.
    EXPECT_TRUE(view->calls.empty());
    Step();
    EXPECT_TRUE(view->IsVisible()) << "a state change to Loading means nothing to this screen";
}

TEST_F(HyperViewTest, ShowAndHideCallTheirHooksEveryTimeEvenWhenNothingChanges) {
    RecordingView* view = TwoChildView(true);
    view->Show();
    view->Show();
    view->Hide();
    // The first "hide" comes from creation; the second "show" is recorded although the screen was
    // already visible.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"hide", "show", "show", "hide"}));
}

TEST_F(HyperViewTest, VisibleMeansActiveInTheHierarchy) {
    RecordingView* view = TwoChildView(false);
    // Switches off the holder above the view root: the root's own flag stays true, yet the screen
    // no longer counts as visible.
    view->gameObject().SetActive(false);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(HyperViewTest, TheControllerAndItsModelAreTakenAtCreation) {
    // A derived type is used to read the controller and model that the base keeps for its
    // subclasses.
    struct Probe : HyperView {
        Models::GameModel* model() const { return GameModel; }
        Controllers::GameController* owner() const { return GameController; }
    };
    Probe* probe = nullptr;
    Build(0, [&] { probe = AddView<Probe>("Probe"); });
    // No frame is stepped first, so both pointers must already be set when the build ends.
    EXPECT_EQ(probe->owner(), controller);
    EXPECT_EQ(probe->model(), &Model());
}

TEST_F(HyperViewTest, HideAllViewsHidesTheScreensOnActiveObjectsUnderTheRoot) {
    std::vector<RecordingView*> shown;
    RecordingView *parked = nullptr, *outside = nullptr;
    Views::HyperUI* ui = nullptr;
    Build(0, [&] {
        RectTransform* root = AddRect("UI");
        ui = root->gameObject().AddComponent<Views::HyperUI>();
        RectTransform* nested = AddRect("Panel", root);
        // Puts one screen directly under the UI root, one a level down and one two levels down, so
        // a search of direct children alone would miss some.
        for (RectTransform* parent : {root, nested, AddRect("Deeper", nested)}) {
            RecordingView* view = AddView<RecordingView>("Screen", parent);
            // Keeps creation from recording a "hide", so the single one expected below can only
            // come from HideAllViews.
            view->HideOnAwake = false;
            shown.push_back(view);
        }
        RectTransform* off = AddRect("Off", root);
        parked = AddView<RecordingView>("Parked", off);
        parked->HideOnAwake = false;
        // Switched off during the build, so the parked screen is under an inactive object from the
        // start.
        off->gameObject().SetActive(false);
        // With no parent given it lands on the canvas, beside the UI root and not under it.
        outside = AddView<RecordingView>("Outside");
        outside->HideOnAwake = false;
    });
    ui->HideAllViews();
    for (RecordingView* view : shown) {
        EXPECT_FALSE(view->View->ActiveSelf()) << view->gameObject().Name();
        EXPECT_EQ(view->calls, std::vector<std::string>{"hide"});
    }
    EXPECT_TRUE(outside->IsVisible());
    EXPECT_TRUE(outside->calls.empty());
    // Reads the child's own flag, since IsVisible would be false under the inactive parent whether
    // or not the screen had been hidden.
    EXPECT_TRUE(parked->transform().GetChild(0)->gameObject().ActiveSelf());
    EXPECT_TRUE(parked->calls.empty()) << "a screen under an inactive object is left alone";
}

} // namespace
