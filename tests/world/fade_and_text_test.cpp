// Screens fading in when shown, and texts filled from the game's members by name.
#include "content/readable_game_members.h"
#include "core/game_controller.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"
#include "tests/support/idle_game_controller.h"
#include "world/fade_in_fx.h"
#include "world/readable_members.h"
#include "world/text_reflect.h"

#include <gtest/gtest.h>

namespace {

// Covers two small components of the game's screens: one fades graphics in whenever their screen
// is shown, the other replaces a tag in a text with a value looked up by path from the game
// controller. The fade tests switch a screen on and sample alphas as real time passes; the text
// tests build a line, step a frame and read the words. The game data is the first base, so it is
// constructed before the engine and destroyed after it.
class FadeAndTextTest : protected testing_support::GameData, public testing_support::EngineFixture {};

TEST_F(FadeAndTextTest, AScreenFadesInEachTimeItShowsToEachGraphicsOwnAlphaOnRealTime) {
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::ui::RectTransform>();
    auto* backdrop = screen->AddComponent<engine::ui::Image>();
    // Differs from the text's alpha of 1, so the test can tell a fade to each graphic's own alpha
    // from a fade to full.
    backdrop->color.a = 0.5f;
    engine::GameObject* label = engine::GameObject::Create("Label", &screen->transform());
    auto* text = label->AddComponent<engine::ui::Text>();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &screen->transform());
    auto* off = hidden->AddComponent<engine::ui::Image>();
    hidden->SetActive(false);
    // The screen goes off before the fade is added, so that its delay and duration are set by the
    // time it is first shown.
    screen->SetActive(false);
    auto* fade = screen->AddComponent<World::FadeInFx>();
    fade->Duration = 0.5f;
    fade->Delay = 0.25f;
    Engine().Time().timeScale = 0; // a frozen game
    screen->SetActive(true);
    // Checked before a frame has passed: the alphas drop at the moment of showing, so the screen
    // does not flash at full strength.
    EXPECT_EQ(backdrop->color.a, 0.f);
    EXPECT_EQ(text->color.a, 0.f);
    EXPECT_EQ(off->color.a, 1.f) << "inactive children are left alone";
    RunFor(0.2);
    EXPECT_EQ(text->color.a, 0.f) << "waits its delay";
    // Now 0.55 s after showing, which is 0.3 s into the half-second fade that began at 0.25 s.
    RunFor(0.35);
    EXPECT_GT(text->color.a, 0.f);
    EXPECT_LT(text->color.a, 1.f);
    // At 0.85 s the fade, due to end at 0.75 s, is over.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(text->color.a, 1.f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.5f) << "a see-through backdrop comes back as it was";
    screen->SetActive(false);
    // The target must still be the graphic's own 0.5 here, not the zero that the fade itself has
    // just written.
    screen->SetActive(true);
    EXPECT_EQ(backdrop->color.a, 0.f) << "and again at the next showing";
    RunFor(1);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.5f);
}

class TextReflectTest : public FadeAndTextTest {
protected:
    TextReflectTest() {
        Content::RegisterReadableGameMembers();
        controller = testing_support::MakeIdleGameController(assets);
    }
    // Makes a new line for each call, so one test can check several tags and paths without one
    // replacement affecting the next.
    engine::ui::Text* Reflect(const std::string& words, const std::string& tag, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Create("Line");
        auto* text = go->AddComponent<engine::ui::Text>();
        text->text = words;
        auto* reflect = go->AddComponent<World::TextReflect>();
        reflect->Tag = tag;
        // Paths start at the controller: GameModel.Money goes through its model to reach the
        // money.
        reflect->Object = World::Readable::Object(*controller);
        reflect->Property = path;
        // The replacement happens as frames run, so the text is returned after one.
        Step();
        return text;
    }
    Controllers::GameController* controller = nullptr;
};

TEST_F(TextReflectTest, EveryOccurrenceOfTheTagTakesTheValueAtThePath) {
    assets.gameModel.Money = 250;
    assets.gameModel.Level = 4;
    EXPECT_EQ(Reflect("{m} coins, {m} in all", "{m}", "GameModel.Money")->text, "250 coins, 250 in all");
    // DisplayLevel counts from one where Level counts from zero: 4 is shown as 5.
    EXPECT_EQ(Reflect("Level #", "#", "GameModel.DisplayLevel")->text, "Level 5");
    EXPECT_EQ(Reflect("Steer back: ?", "?", "Globals.steerBack")->text, "Steer back: True");
    EXPECT_EQ(Reflect("x", "x", "GameModel.Progress")->text, "0");
}

TEST_F(TextReflectTest, AnEmptyValueLeavesTheTextAndABadPathIsAnError) {
    World::ReadableMembers::Global().Add<Models::GameModel>(
        "Nickname", World::ReadableMembers::Kind::Field,
        [](const Models::GameModel&) { return World::Readable::Text(""); });
    EXPECT_EQ(Reflect("Hi {name}", "{name}", "GameModel.Nickname")->text, "Hi {name}");
    // Created only now, so it catches the messages of the bad paths that follow.
    engine::CaptureLogSink log;
    EXPECT_EQ(Reflect("{m}", "{m}", "GameModel.Cash")->text, "{m}");
    EXPECT_TRUE(log.Contains("Properties path is not correct"));
    EXPECT_EQ(Reflect("{m}", "{m}", "Money")->text, "{m}") << "the controller itself has no Money";
}

// The field is registered first and reads 1, the property second and reads 10, so the answer shows
// which kind was chosen. A table of its own keeps these entries out of the global one.
TEST(ReadableMembers, APropertyIsReadBeforeAFieldOfTheSameName) {
    struct Box {
        int value = 1;
    };
    World::ReadableMembers members;
    using Kind = World::ReadableMembers::Kind;
    members.Add<Box>("Value", Kind::Field, [](const Box& b) { return World::Readable::Number(b.value); });
    members.Add<Box>("Value", Kind::Property,
                     [](const Box& b) { return World::Readable::Number(b.value * 10); });
    const Box box;
    EXPECT_EQ(members.ReadPath(World::Readable::Object(box), "Value")->text, "10");
    EXPECT_EQ(World::Readable::Number(2.5).text, "2.5");
    EXPECT_EQ(World::Readable::Number(-3).text, "-3");
}

} // namespace
