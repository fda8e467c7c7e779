// The whole game from a fresh save, played headless by the autoplay bot for several levels: every
// ending brings its screen, the bot plays the screens through their buttons, and no screen holds the
// game. The flow printer's lines say the same.
#include "app/autoplay_bot.h"
#include "app/flow_event_printer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/headless_game.h"
#include "views/game_end/victory_view.h"
#include "views/hyper_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Models::GameState;

constexpr int kEndings = 6;
constexpr float kTrack = 30;            // metres a level, so that a run takes seconds
constexpr double kLongestOnAScreen = 6; // real seconds: the bot looks, taps, and a video plays at once

TEST(EndScreensGameTest, EveryEndingBringsItsScreenAndTheBotPlaysOnFromIt) {
    support::HeadlessGame game(0, 7, kTrack);
    ASSERT_EQ(game.Error(), "");
    char* printed = nullptr;
    size_t printedSize = 0;
    FILE* out = open_memstream(&printed, &printedSize);
    engine::GameObject* printerObject = engine::GameObject::Create("FlowEventPrinter");
    printerObject->SetActive(false);
    printerObject->AddComponent<App::FlowEventPrinter>()->out = out;
    printerObject->SetActive(true);

    // Each state with the screens that came into sight while it held, and how long it held.
    struct Stay {
        GameState state;
        double from;
        std::vector<std::string> screens;
    };
    std::vector<Stay> stays;
    auto& model = game.Model();
    model.StateChangedEvent.Subscribe([&] {
        stays.push_back({model.State, game.Engine().Time().unscaledTime, {}});
    });
    Views::HyperView::AnyShownEvent.Subscribe(
        [&](Views::HyperView& view) {
            if (!stays.empty()) stays.back().screens.push_back(view.ScreenName());
        },
        &stays);

    App::AutoplayBot bot(game.Engine(), game.Finger());
    game.Engine().AddSystem(&bot);
    // At the first win the bot keeps its hands off for a while: the unlock picture fills in the game's
    // own time, whatever the finish did to it.
    ASSERT_TRUE(game.RunUntil([&] { return model.State == GameState::LevelCompleted; }, 3 * 90 * 60))
        << "no win in three levels' time";
    game.Engine().RemoveSystem(&bot);
    auto* victory = game.Engine().FindObjectOfType<Views::VictoryView>();
    ASSERT_NE(victory, nullptr);
    const float filledAtFirst = victory->UnlockImage->fillAmount;
    game.Step(150);
    EXPECT_GT(victory->UnlockImage->fillAmount, filledAtFirst);
    EXPECT_EQ(victory->UnlockText->text,
              std::to_string(Views::VictoryView::PercentOf(victory->UnlockImage->fillAmount)) + "%");
    EXPECT_EQ(model.State, GameState::LevelCompleted) << "the screen waits for the player";
    game.Engine().AddSystem(&bot);
    int endings = 0;
    const bool played = game.RunUntil(
        [&] {
            endings = 0;
            for (const Stay& stay : stays)
                endings += stay.state == GameState::LevelCompleted || stay.state == GameState::LevelFailed;
            return endings >= kEndings && model.State == GameState::StartMenu;
        },
        kEndings * 90 * 60);
    game.Engine().RemoveSystem(&bot);
    Views::HyperView::AnyShownEvent.UnsubscribeAll(&stays);
    engine::DestroyImmediate(printerObject);
    std::fclose(out);
    const std::string lines(printed, printedSize);
    std::free(printed);
    ASSERT_TRUE(played) << "only " << endings << " endings";

    int wins = 0, losses = 0, unlocks = 0;
    for (size_t i = 0; i + 1 < stays.size(); ++i) {
        const Stay& stay = stays[i];
        const double held = stays[i + 1].from - stay.from;
        const auto shows = [&](const char* screen) {
            return std::find(stay.screens.begin(), stay.screens.end(), screen) != stay.screens.end();
        };
        switch (stay.state) {
        case GameState::LevelCompleted:
            ++wins;
            EXPECT_TRUE(shows("Victory")) << "win " << wins;
            break;
        case GameState::LevelFailed:
            ++losses;
            EXPECT_TRUE(shows("Lose")) << "loss " << losses;
            break;
        case GameState::ItemUnlocked:
            ++unlocks;
            EXPECT_TRUE(shows("Unlock"));
            break;
        default:
            continue;
        }
        EXPECT_LT(held, kLongestOnAScreen) << Models::GameStateName(stay.state) << " held the game";
        const GameState next = stays[i + 1].state;
        EXPECT_TRUE(next == GameState::Loading || next == GameState::ItemUnlocked)
            << Models::GameStateName(stay.state) << " led to " << Models::GameStateName(next);
    }
    EXPECT_GE(wins, 1);
    EXPECT_TRUE(wins < 3 || unlocks >= 1) << "the first skin of the chain is three wins away";
    EXPECT_GT(model.Level, 1) << "the game went on past the first levels";

    std::istringstream in(lines);
    int victoryLines = 0, loseLines = 0;
    for (std::string line; std::getline(in, line);) {
        victoryLines += line == "screen Victory shown";
        loseLines += line == "screen Lose shown";
    }
    EXPECT_EQ(victoryLines, wins) << lines;
    EXPECT_EQ(loseLines, losses);
    EXPECT_NE(lines.find("screen Start shown"), std::string::npos);
    EXPECT_TRUE(unlocks == 0 || lines.find("item unlocked ") != std::string::npos)
        << "an unlock screen follows an unlock";
}

} // namespace
