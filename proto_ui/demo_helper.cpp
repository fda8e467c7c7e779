/*
 * Puts operations on the tuning console that drive the UI kit by hand. Awake() registers them, and
 * each looks up the ProtoUIManager when it is run, not when it is registered, so it does nothing
 * where no manager is found. The only state kept here is the bar's demo progress.
 */
#include "proto_ui/demo_helper.h"

#include "console/command_registry.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "proto_ui/coin_counter.h"
#include "proto_ui/level_progress.h"
#include "proto_ui/proto_ui_manager.h"

namespace TamselProtoUI::Core {

namespace {

// Passed as the vertical alignment, which SimpleMessage turns into a pivot of 1 - 0.2 = 0.8.
constexpr float kMessageHeight = 0.2f;

// The level the player is on, counted from 1.
int ShownLevel() {
    // The model's level counts from 0, so 4 is shown as 5. Without a controller or its model the
    // answer is 1.
    auto* controller = engine::FindObjectOfType<Controllers::GameController>();
    return controller && controller->gameModel ? controller->gameModel->Level + 1 : 1;
}

} // namespace

void DemoHelper::Awake() {
    RegisterConsoleCommands();
}

void DemoHelper::ShowMessageAlways(const std::string& message) {
    // A duration that is not positive has no end, so -1 keeps the message up until it is hidden.
    if (ProtoUIManager* kit = ProtoUIManager::Instance()) kit->ShowMessage(message, -1, kMessageHeight);
}

void DemoHelper::ShowMessage2s(const std::string& message) {
    if (ProtoUIManager* kit = ProtoUIManager::Instance()) kit->ShowMessage(message, 2, kMessageHeight);
}

void DemoHelper::ShowSlideTutorial() {
    if (ProtoUIManager* kit = ProtoUIManager::Instance()) kit->ShowTutorial(TutorialType::Slide);
}

void DemoHelper::ShowSwipeTutorial() {
    if (ProtoUIManager* kit = ProtoUIManager::Instance()) kit->ShowTutorial(TutorialType::Swipe);
}

void DemoHelper::ShowSwerveTutorial() {
    if (ProtoUIManager* kit = ProtoUIManager::Instance()) kit->ShowTutorial(TutorialType::Swerve);
}

void DemoHelper::RegisterConsoleCommands() {
    using Console::ConsoleCommand;
    Console::CommandRegistry& console = Console::CommandRegistry::Current();
    // Wraps an action so that the manager is looked up and checked at every run. It takes a plain
    // function pointer, so the lambdas given to it cannot capture; a command that needs `this`
    // makes the check itself. The pointer is captured by copy because `act` is gone once onKit
    // returns.
    const auto onKit = [](void (*act)(ProtoUIManager&)) {
        return [act] {
            if (ProtoUIManager* kit = ProtoUIManager::Instance()) act(*kit);
        };
    };
    console.AddMethod(*this, ConsoleCommand("Kit success"),
                      onKit([](ProtoUIManager& kit) { kit.ShowLevelCompletedScreen(ShownLevel()); }));
    console.AddMethod(*this, ConsoleCommand("Kit fail"),
                      onKit([](ProtoUIManager& kit) { kit.ShowLevelFailedScreen("Out of carriers"); }));
    console.AddMethod(*this, ConsoleCommand("Kit confetti"),
                      onKit([](ProtoUIManager& kit) { kit.Confetti(); }));
    console.AddMethod(*this, ConsoleCommand("Kit slide hint"), &DemoHelper::ShowSlideTutorial);
    console.AddMethod(*this, ConsoleCommand("Kit swipe hint"), &DemoHelper::ShowSwipeTutorial);
    console.AddMethod(*this, ConsoleCommand("Kit swerve hint"), &DemoHelper::ShowSwerveTutorial);
    console.AddMethod(*this, ConsoleCommand("Kit message 2 s"), [this] { ShowMessage2s(kDemoMessage); });
    console.AddMethod(*this, ConsoleCommand("Kit message"), [this] { ShowMessageAlways(kDemoMessage); });
    // The coin switch decides for both: with coins on and the bar off, one run turns both off, and
    // the next turns both on.
    console.AddMethod(*this, ConsoleCommand("Kit coins & bar"), onKit([](ProtoUIManager& kit) {
        const bool on = !kit.useCoins;
        kit.SetUseCoins(on);
        kit.SetUseProgress(on);
        if (kit.Progress()) kit.Progress()->SetLevel(ShownLevel());
    }));
    // Adds to the number the counter itself holds, and asks for the bump.
    console.AddMethod(*this, ConsoleCommand("Kit coins +10"), onKit([](ProtoUIManager& kit) {
        if (CoinCounter* coins = kit.Coins()) coins->SetValue(coins->Value() + 10, true);
    }));
    console.AddMethod(*this, ConsoleCommand("Kit bar +25%"), [this] {
        ProtoUIManager* kit = ProtoUIManager::Instance();
        if (!kit || !kit->Progress()) return;
        // Successive runs give 0.25, 0.5, 0.75, 1 and then 0 again. Quarters are exact in a float,
        // so the test against 1 is met on time.
        demoProgress_ = demoProgress_ >= 1 ? 0 : demoProgress_ + 0.25f;
        kit->Progress()->SetProgress01(demoProgress_, false);
    });
    // The coin counter and the bar stay as they are.
    console.AddMethod(*this, ConsoleCommand("Kit hide all"), onKit([](ProtoUIManager& kit) {
        kit.HideLevelResultScreen();
        kit.HideTutorial();
        kit.HideMessage();
    }));
}

} // namespace TamselProtoUI::Core
