// The UI kit as the game builds it: screens and hints hidden at creation, the result screens with their
// level, reason and confetti, the next and restart events, the hints, timed messages, the instance
// lookup and the demo helper's console commands.
#include "proto_ui/proto_ui_manager.h"

#include "console/command_registry.h"
#include "content/proto_ui_canvas.h"
#include "core/game_controller.h"
#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "proto_ui/coin_counter.h"
#include "proto_ui/demo_helper.h"
#include "proto_ui/level_progress.h"
#include "proto_ui/screen_fail.h"
#include "proto_ui/screen_success.h"
#include "proto_ui/screen_tutorial_slide.h"
#include "proto_ui/screen_tutorial_swerve.h"
#include "proto_ui/screen_tutorial_swipe.h"
#include "proto_ui/simple_message.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"
#include "tests/support/idle_game_controller.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace TamselProtoUI::Core;

// Drives the kit through its manager and reads the outcome from the screens, texts and transforms
// below it. The constructor builds a controller, then the kit over it, and runs one frame, so each
// fixture test starts after the first frame. `GameData` is the first base, so the assets exist
// before the engine and are destroyed after it. Calls that switch screens are checked without a
// step, while animations are checked by counting frames of 1/60 s. The lookup test at the end
// stands outside the fixture because it needs an engine without a kit.
class ProtoUIManagerTest : protected testing_support::GameData, public testing_support::EngineFixture {
protected:
    ProtoUIManagerTest() {
        auto* controller = testing_support::MakeIdleGameController(assets);
        kit = Content::BuildProtoUi(*controller);
        Step();
    }
    // The `true` makes the search include objects that are switched off. `Shown` relies on that:
    // it uses the result without a null check, and mostly asks about hidden screens.
    template <class T> T* Find() const { return kit->gameObject().GetComponentInChildren<T>(true); }
    template <class T> bool Shown() const { return Find<T>()->gameObject().ActiveSelf(); }
    engine::ParticleSystem* Confetti() const { return Find<engine::ParticleSystem>(); }

    ProtoUIManager* kit = nullptr;
};

TEST_F(ProtoUIManagerTest, AtCreationEveryScreenAndHintIsHiddenAndTheSwitchesApply) {
    EXPECT_EQ(ProtoUIManager::Instance(), kit);
    EXPECT_FALSE(Shown<ScreenSuccess>());
    EXPECT_FALSE(Shown<ScreenFail>());
    EXPECT_FALSE(Shown<ScreenTutorialSlide>());
    EXPECT_FALSE(Shown<ScreenTutorialSwipe>());
    EXPECT_FALSE(Shown<ScreenTutorialSwerve>());
    EXPECT_FALSE(Shown<CoinCounter>()) << "the game's own HUD counts the coins";
    EXPECT_FALSE(Shown<LevelProgress>());
    EXPECT_EQ(Confetti()->material, kit->confettiMaterial);
    // The switch has to act at once, as no frame runs before the check.
    kit->SetUseCoins(true);
    EXPECT_TRUE(Shown<CoinCounter>());
    EXPECT_EQ(kit->Coins(), Find<CoinCounter>());
    EXPECT_EQ(kit->Progress(), Find<LevelProgress>());
}

TEST_F(ProtoUIManagerTest, TheCompletedScreenReadsItsLevelAndThrowsConfettiBeforeTheCamera) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    // The camera is both moved and turned, so confetti placed by a plain world offset would miss
    // the expected point.
    eye->transform().SetPosition({3, 5, -4});
    eye->transform().SetEulerAngles({20, 30, 0});
    eye->AddComponent<engine::Camera>();
    // The fail screen is opened first so that the completed screen has something to hide.
    kit->ShowLevelFailedScreen("Too slow");
    EXPECT_TRUE(Shown<ScreenFail>());
    EXPECT_EQ(Find<ScreenFail>()->reasonText->text, "Too slow");

    kit->ShowLevelCompletedScreen(3);
    EXPECT_TRUE(Shown<ScreenSuccess>());
    EXPECT_FALSE(Shown<ScreenFail>());
    EXPECT_EQ(Find<ScreenSuccess>()->levelText->text, "Level 3");
    engine::ParticleSystem* confetti = Confetti();
    EXPECT_TRUE(confetti->IsPlaying());
    // The offset is in the camera's own space: 1.6 below it and 3.5 along its z axis.
    const glm::vec3 expected = eye->transform().TransformPoint({0.f, -1.6f, 3.5f});
    EXPECT_LT(glm::distance(confetti->transform().Position(), expected), 1e-3f);
    // Playing starts with the call, but particles only appear as frames pass.
    Step(10);
    EXPECT_GT(confetti->ParticleCount(), 0);

    // The first burst is stopped and cleared, otherwise it could still be playing when the second
    // screen is checked with confetti off.
    confetti->Stop(true, engine::StopBehavior::StopEmittingAndClear);
    kit->useConfetti = false;
    kit->ShowLevelCompletedScreen(4);
    EXPECT_FALSE(confetti->IsPlaying());
}

TEST_F(ProtoUIManagerTest, NextAndRestartHideTheResultAndRaiseTheirEvents) {
    int next = 0, restart = 0;
    kit->onNextLevelEvent.Subscribe([&] { ++next; });
    kit->onRestartLevelEvent.Subscribe([&] { ++restart; });
    // Each result is opened before its button is hit, so the hidden state afterwards comes from
    // the button and not from the start.
    kit->ShowLevelCompletedScreen(1);
    kit->NextButtonHit();
    EXPECT_FALSE(Shown<ScreenSuccess>());
    kit->ShowLevelFailedScreen("");
    kit->RestartButtonHit();
    EXPECT_FALSE(Shown<ScreenFail>());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(restart, 1);
}

TEST_F(ProtoUIManagerTest, AHintHidesTheOthersFirstAndAnUnknownOneIsAnError) {
    kit->ShowTutorial(TutorialType::Slide);
    kit->ShowTutorial(TutorialType::Swerve);
    kit->ShowTutorial(TutorialType::Swipe);
    EXPECT_TRUE(Shown<ScreenTutorialSwipe>());
    EXPECT_FALSE(Shown<ScreenTutorialSlide>());
    EXPECT_FALSE(Shown<ScreenTutorialSwerve>());
    // The value 7 matches none of the hints used here. The type must be rejected before the other
    // hints are hidden, or the swipe hint would be gone after the exception.
    EXPECT_THROW(kit->ShowTutorial(static_cast<TutorialType>(7)), std::out_of_range);
    EXPECT_TRUE(Shown<ScreenTutorialSwipe>()) << "the bad call changed nothing";
    kit->HideTutorial();
    EXPECT_FALSE(Shown<ScreenTutorialSwipe>());
}

TEST_F(ProtoUIManagerTest, TheSwipeHandMovesForItsDurationRestsForItsDelayAndStartsOver) {
    auto* swipe = Find<ScreenTutorialSwipe>();
    // The timing is set before the hint is shown: 0.5 s is 30 frames of movement and 1 s is 60
    // frames of rest, so a cycle takes 90 frames.
    swipe->duration = 0.5f;
    swipe->delay = 1;
    const glm::vec3 placed = swipe->target->LocalPosition();
    kit->ShowTutorial(TutorialType::Swipe);
    Step();
    // The path is centred on the place the hand was given: it starts half the amplitude behind it
    // and ends half the amplitude ahead.
    const glm::vec3 start = placed - swipe->direction * (swipe->amplitude / 2),
                    end = start + swipe->direction * swipe->amplitude;
    const auto at = [&] { return swipe->target->LocalPosition(); };
    EXPECT_LT(glm::distance(at(), start), swipe->amplitude * 0.02f);
    Step(15); // 0.25 s: half way, eased
    EXPECT_NEAR(at().x, (start.x + end.x) / 2, swipe->amplitude * 0.05f);
    Step(15);
    EXPECT_LT(glm::distance(at(), end), 1e-3f) << "at the end after the swipe";
    // 31 frames have run so far, and 55 more make 86, just short of the 90 of a full cycle. The 8
    // after that lead a few frames into the next swipe, where the easing keeps the hand within 5%
    // of the start.
    Step(55);
    EXPECT_LT(glm::distance(at(), end), 1e-3f) << "resting there";
    Step(8);
    EXPECT_LT(glm::distance(at(), start), swipe->amplitude * 0.05f) << "and over again";
}

TEST_F(ProtoUIManagerTest, TheSlideAndSwerveHandsFollowGameTime) {
    auto* slide = Find<ScreenTutorialSlide>();
    const glm::vec3 slideStart = slide->target->LocalPosition();
    kit->ShowTutorial(TutorialType::Slide);
    Step(10);
    // The time is read after the steps, so it is the time the last frame used.
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    EXPECT_NEAR(slide->target->LocalPosition().x,
                slideStart.x + std::sin(t * slide->speed) * slide->amplitude, 0.01f);

    auto* swerve = Find<ScreenTutorialSwerve>();
    auto* rect = swerve->target->gameObject().GetComponent<engine::ui::RectTransform>();
    const glm::vec2 swerveStart = rect->AnchoredPosition();
    kit->ShowTutorial(TutorialType::Swerve);
    engine::Engine::Current().Time().timeScale = 0; // stands still while the game does
    // Two frames pass before the position is noted, so that the comparison starts from a hand
    // already at rest.
    Step(2);
    const glm::vec2 frozen = rect->AnchoredPosition();
    Step(20);
    EXPECT_EQ(rect->AnchoredPosition(), frozen);
    engine::Engine::Current().Time().timeScale = 1;
    Step();
    const float s = static_cast<float>(engine::Time::TimeSinceStart()) * swerve->speed;
    // The path is a figure of eight lying on its side. At s = 0, k is 1 and the hand is two radii
    // to the right; at a quarter turn k is 2 / 4 = 0.5 and both offsets are 0, the crossing point.
    const float k = 2.f / (3.f - std::cos(2.f * s));
    EXPECT_NEAR(rect->AnchoredPosition().x, swerveStart.x + swerve->radius * 2.f * k * std::cos(s), 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().y, swerveStart.y + swerve->radius * k * std::sin(2.f * s), 0.01f);
}

TEST_F(ProtoUIManagerTest, MessagesPopInStayTheirTimeAndPopOut) {
    auto* message = Find<SimpleMessage>();
    auto* text = message->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_FALSE(text->Enabled()) << "off at its first frame";
    kit->ShowMessage("Hi", 2);
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->text, "Hi");
    // The pop-in begins at 0.3 within the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(message->transform().LocalScale().x, 0.3f);
    EXPECT_EQ(text->fontSize, kit->defaultMessageOptions.size);
    Step(9); // 0.15 s
    EXPECT_FLOAT_EQ(message->transform().LocalScale().x, 1.f);
    // The second message arrives while the first still has time left, so the first one's end must
    // not switch the text off.
    RunFor(1.5);
    kit->ShowMessage("Again", 2, 0.2f, ProtoUIFontOptions(40.f)); // replaces the text and the time
    EXPECT_EQ(text->text, "Again");
    EXPECT_EQ(text->fontSize, 40.f);
    // The 0.2 passed above shows up as a pivot height of 1 - 0.2 = 0.8.
    EXPECT_EQ(message->gameObject().GetComponent<engine::ui::RectTransform>()->Pivot(),
              glm::vec2(0.5f, 0.8f));
    // 1.8 s is inside the second message's 2 s but well past the end of the first. The next 0.5 s
    // bring it to 2.3 s, which leaves room for the pop-out.
    RunFor(1.8);
    EXPECT_TRUE(text->Enabled()) << "2 s from the second message";
    RunFor(0.5);
    EXPECT_FALSE(text->Enabled());

    // Without a duration the message has no end of its own and stays until it is hidden.
    kit->ShowMessage("Stays");
    RunFor(5);
    EXPECT_TRUE(text->Enabled());
    kit->HideMessage();
    // Hiding plays the pop-out first, so the text is only checked after 10 frames, when the scale
    // has reached 0.
    Step(10);
    EXPECT_FALSE(text->Enabled());
    EXPECT_FLOAT_EQ(message->transform().LocalScale().x, 0.f);
}

TEST_F(ProtoUIManagerTest, TheDemoHelperShowsThingsAndItsOperationsAreConsoleCommands) {
    auto* demo = engine::FindObjectOfType<DemoHelper>();
    ASSERT_NE(demo, nullptr);
    demo->ShowMessage2s("Two");
    auto* message = Find<SimpleMessage>();
    // No frame has run since the call, so the full 2 s are still left.
    EXPECT_NEAR(message->TimeLeft(), 2.f, 1e-4f);
    EXPECT_EQ(message->gameObject().GetComponent<engine::ui::RectTransform>()->Pivot(),
              glm::vec2(0.5f, 0.8f));
    demo->ShowSwerveTutorial();
    EXPECT_TRUE(Shown<ScreenTutorialSwerve>());

    std::vector<std::string> names;
    // The filter by owner is needed because the game controller has registered commands of its
    // own.
    for (const auto& c : Console::CommandRegistry::Current().Collect())
        if (c->Owner.Get() == demo) names.push_back(c->Name);
    for (const char* name : {"Kit success", "Kit fail", "Kit confetti", "Kit slide hint", "Kit swipe hint",
                             "Kit swerve hint", "Kit message 2 s", "Kit message", "Kit hide all"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const auto& c : Console::CommandRegistry::Current().Collect())
        if (c->Name == "Kit fail") c->Invoke();
    EXPECT_TRUE(Shown<ScreenFail>());
}

TEST(ProtoUIManagerLookup, WithoutAManagerTheLookupSaysWhatIsMissingAndCachesNothing) {
    testing_support::TempDataDir dir;
    // The engine is made by hand, with no input, since the fixture's constructor would already
    // have built a kit.
    engine::Engine engine(std::make_unique<engine::FixedStepClock>(), nullptr);
    engine::CaptureLogSink log;
    EXPECT_EQ(ProtoUIManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("You need to place 'ProtoUIManager' prefab into scene"));
    auto* kit = engine::GameObject::Create("Kit")->AddComponent<ProtoUIManager>();
    // The failed lookup must not be remembered: the same call has to find the manager added after
    // it.
    EXPECT_EQ(ProtoUIManager::Instance(), kit);
}

} // namespace
