// Fades and fills tweened on the canvas, and what happens when their component goes away.
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::ui;

// The plain engine fixture is enough: the tweens write to component fields, so no canvas is needed
// to see their effect.
class UiTweensTest : public testing_support::EngineFixture {};

TEST_F(UiTweensTest, FadeAndFillReachTheirEndsAndKillByComponent) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    image->fillAmount = 0;
    UiTweens::Fade(*group, 0, 0.5f).SetEase(engine::Ease::Linear);
    UiTweens::FillAmount(*image, 1, 1).SetEase(engine::Ease::Linear);
    // The fade lasts 0.5 s and has ended, while the one-second linear fill is halfway.
    RunFor(0.5);
    EXPECT_NEAR(group->alpha, 0, 1e-4);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);

    bool completed = false;
    UiTweens::Fade(*image, 0, 1).OnComplete([&] { completed = true; });
    // Both the running fill and the new fade have the image as their target, so one call stops the
    // two. No frame has run since the fade was made, so alpha is still 1.
    engine::Tweens::KillTarget(image);
    const float fill = image->fillAmount;
    RunFor(1);
    EXPECT_EQ(image->fillAmount, fill) << "killed with its target";
    EXPECT_FALSE(completed);
    EXPECT_EQ(image->color.a, 1);
}

TEST_F(UiTweensTest, ATweenOnADestroyedComponentStopsSafely) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    UiTweens::Fade(*go->AddComponent<CanvasGroup>(), 0, 1);
    // Ten frames put the one-second fade in mid-flight, so the group goes away while a tween still
    // targets it.
    Step(10);
    engine::Engine::Current().DestroyNow(*go);
    Step(60); // no write to the freed group (the sanitizer would say so)
}

} // namespace
