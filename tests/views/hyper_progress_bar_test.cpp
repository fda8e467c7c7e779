// The HUD's level progress bar: it fills forwards in 0.2 s, snaps on a drop, keeps its marker at the
// fill's edge and numbers the current and the next level.
#include "core/game_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/views/views_fixture.h"
#include "views/hyper_progress_bar.h"

#include <gtest/gtest.h>

namespace {

using Models::GameState;

// Drives the bar through a real game: BuildBar makes a bar with a 400-unit fill and a marker,
// waits for the start menu, and Play enters the game, where the bar is visible. Most tests then
// set progress on the model, step frames and compare the fill amount with the marker's local
// position, while two push values in directly with SetValueNow. BuildBar has to come first,
// because the controller and the bar exist only once the scene is built.
class HyperProgressBarTest : public views_testing::ViewsFixture {
protected:
    static constexpr float kWidth = 400;
    // Not zero, so a bar that reset the marker's height while moving it sideways would be caught.
    static constexpr float kMarkerY = 30;

    void BuildBar(int level) {
        Build(level, [this] {
            bar = AddView<Views::HyperProgressBar>("HyperProgressBar");
            RectTransform* root = ViewRoot(*bar);
            bar->ValueSprite = Add<engine::ui::Image>(AddRect("Fill", root, {kWidth, 20}));
            bar->ValueSprite->type = engine::ui::Image::Type::Filled;
            bar->VerticalSprite =
                Add<engine::ui::Image>(AddRect("Marker", root, {8, 40}, {0.5f, 0.5f}, {0, kMarkerY}));
            bar->CurrentLevelText = Add<engine::ui::Text>(AddRect("Current", root));
            bar->NextLevelText = Add<engine::ui::Text>(AddRect("Next", root));
        });
        ASSERT_TRUE(ReachStartMenu());
    }
    // Entering the game empties the bar, so progress has to be set after this call to be seen.
    void Play() {
        controller->BeginGame();
        ASSERT_TRUE(bar->IsVisible());
    }
    float Fill() const { return bar->ValueSprite->fillAmount; }
    glm::vec3 Marker() const { return bar->VerticalSprite->transform().LocalPosition(); }
    // The marker is anchored at the centre, so the bar runs from -200 to 200: 0.2 gives -120 and
    // 0.5 gives 0.
    static float MarkerXAt(float value) { return -kWidth / 2 + value * kWidth; }
    // Frames a little longer than one fill animation.
    void FinishFill() { Step(15); }

    Views::HyperProgressBar* bar = nullptr;
};

TEST_F(HyperProgressBarTest, NumbersTheLevelPlayedAndTheNextFromOne) {
    BuildBar(0);
    EXPECT_EQ(bar->CurrentLevelText->text, "1");
    EXPECT_EQ(bar->NextLevelText->text, "2");
    Play();
    // The labels move on as soon as the level is won, with no frame and no NextLevel call in
    // between.
    controller->FinishLevel(true, 1);
    EXPECT_EQ(bar->CurrentLevelText->text, "2");
    EXPECT_EQ(bar->NextLevelText->text, "3");
    bar->SetLevel(41);
    EXPECT_EQ(bar->CurrentLevelText->text, "42");
    EXPECT_EQ(bar->NextLevelText->text, "43");
}

TEST_F(HyperProgressBarTest, ARiseAnimatesOverAFifthOfASecondWithTheMarkerAtTheEdge) {
    BuildBar(1);
    Play();
    Model().SetProgress(0.2f);
    FinishFill();
    EXPECT_FLOAT_EQ(Fill(), 0.2f);
    EXPECT_FLOAT_EQ(Marker().x, MarkerXAt(0.2f));
    EXPECT_FLOAT_EQ(Marker().y, kMarkerY);

    Model().SetProgress(0.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.2f) << "nothing jumps";
    // Six frames end inside the animation, so the fill must lie strictly between both values.
    Step(6);
    EXPECT_GT(Fill(), 0.2f);
    EXPECT_LT(Fill(), 0.5f);
    EXPECT_FLOAT_EQ(Marker().x, MarkerXAt(Fill()));
    FinishFill();
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_FLOAT_EQ(Marker().x, 0.f);
    EXPECT_FLOAT_EQ(Marker().y, kMarkerY);
}

TEST_F(HyperProgressBarTest, ADropSnapsTheFillAndLeavesTheMarker) {
    BuildBar(1);
    Play();
    Model().SetProgress(0.5f);
    FinishFill();
    Model().SetProgress(0.1f);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    // Waiting a full fill time shows that no animation is left to move the fill later.
    FinishFill();
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_FLOAT_EQ(Marker().x, MarkerXAt(0.5f));
}

TEST_F(HyperProgressBarTest, ADropWhileFillingStopsTheFill) {
    BuildBar(1);
    Play();
    Model().SetProgress(0.8f);
    // Leaves the rise to 0.8 unfinished; if the drop did not stop it, FinishFill would carry the
    // fill up again.
    Step(4);
    Model().SetProgress(0.1f);
    FinishFill();
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

TEST_F(HyperProgressBarTest, ANewRiseWhileFillingGoesOnFromWhereTheFillIs) {
    BuildBar(1);
    Play();
    Model().SetProgress(0.4f);
    Step(4);
    const float reached = Fill();
    ASSERT_GT(reached, 0.f);
    ASSERT_LT(reached, 0.4f);
    Model().SetProgress(0.8f);
    EXPECT_FLOAT_EQ(Fill(), reached);
    Step();
    EXPECT_GT(Fill(), reached);
    EXPECT_LT(Fill(), 0.4f) << "it starts from the fill, not from the last target";
    // Nine frames into the new rise, but thirteen since the first one began, so a fill that kept
    // the old clock would be further on.
    Step(8);
    EXPECT_LT(Fill(), 0.8f) << "a whole new fill time from the new start";
    EXPECT_GT(Fill(), 0.4f);
    FinishFill();
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

TEST_F(HyperProgressBarTest, EnteringTheGamePutsFillAndMarkerBackToZero) {
    BuildBar(1);
    // Moves the marker to x 80 first, so that its return to -200 is a real change.
    bar->SetValueNow(0.7f);
    ASSERT_FLOAT_EQ(Marker().x, MarkerXAt(0.7f));
    Play();
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    EXPECT_FLOAT_EQ(Marker().x, MarkerXAt(0.f));
    EXPECT_FLOAT_EQ(Marker().y, kMarkerY);
}

TEST_F(HyperProgressBarTest, TheMarkerStaysOnTheBar) {
    BuildBar(1);
    // Unclamped, 1.5 would put the marker at 400 and -0.5 at -400.
    bar->SetValueNow(1.5f);
    EXPECT_FLOAT_EQ(Marker().x, kWidth / 2);
    bar->SetValueNow(-0.5f);
    EXPECT_FLOAT_EQ(Marker().x, -kWidth / 2);
}

} // namespace
