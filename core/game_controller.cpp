/*
 * Drives the game from one level to the next by passing requests to the game model and the level
 * loader. Awake restores the saved model and finds its partners in the scene, then Start makes the
 * first load. Start, revive, next level, restart and the interstitial handlers all end in
 * LoadGame, which opens the menu when the loader calls back. BeginGame, FinishLevel and the other
 * model calls use gameModel unchecked, so it must be set before them. The static input queries
 * stand apart and share only INPUT_LOCK and the console's claim on the pointer.
 */
#include "core/game_controller.h"

#include "console/command_registry.h"
#include "console/ua_console.h"
#include "core/hyper_loader.h"
#include "core/hyper_rewarded_base.h"
#include "core/rewarded_base.h"
#include "core/save_me_ex.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace Controllers {

void GameController::Awake() {
    if (!gameModel) {
        engine::Log::Error("The game controller has no game model; the flow cannot run");
        return;
    }
    Kernel::SaveMeEx::LoadMe(*gameModel);
    // Applied after the save is loaded, or the saved level would win over the override.
    if (startLevelOverride) gameModel->Level = *startLevelOverride;
    // These lookups may come back null. LoadGame refuses to run without the level loader, while
    // the handlers below test Rewarded before using it.
    LevelLoader = engine::FindObjectOfType<Kernel::HyperLoader>();
    HyperRewarded = engine::FindObjectOfType<Kernel::Advertising::HyperRewardedBase>();
    Rewarded = engine::FindObjectOfType<Kernel::Advertising::RewardedBase>();
    RegisterConsoleCommands();
}

void GameController::RegisterConsoleCommands() {
    Console::CommandRegistry& console = Console::CommandRegistry::Current();
    console.AddMethod(*this, Console::ConsoleCommand("Toggle Steer Back"), &GameController::ToggleSteerBack);
    if (!globals) return;
    using Console::ConsoleCommand;
    // The sliders are given addresses inside the tuning asset, so it must stay alive as long as
    // they are registered.
    console.AddField(*this, ConsoleCommand("Carrier speed x", 0.25f, 3.f), &globals->carrierSpeed);
    console.AddField(*this, ConsoleCommand("Slow motion x", 0.25f, 4.f), &globals->slowMotion);
    console.AddField(*this, ConsoleCommand("Aim ring radius x", 0.5f, 2.5f), &globals->aimRingRadius);
    console.AddField(*this, ConsoleCommand("Endurance time x", 0.25f, 4.f), &globals->enduranceTime);
    console.AddField(*this, ConsoleCommand("Spawn rate x", 0.1f, 4.f), &globals->spawnRate);
}

void GameController::Start() {
    LoadGame();
}

void GameController::LoadGame() {
    if (!gameModel || !LevelLoader) {
        engine::Log::Error("The game controller has no level loader; no level can be loaded");
        return;
    }
    // Drops a request that arrives during a load, so two triggers close together do not start two
    // loads.
    if (gameModel->State == Models::GameState::Loading) return;
    const int level = gameModel->Level;
    gameModel->LoadLevel();
    // The callback captures the model pointer and not the controller, so the model is what must
    // still exist when loading completes.
    LevelLoader->LoadLevel(level, [model = gameModel] { model->StartMenu(); });
}

void GameController::BeginGame() {
    // Clears a lock left over from before, since the flag is static and outlives a single level.
    INPUT_LOCK = false;
    gameModel->BeginGame(gameModel->Level);
}

void GameController::FinishLevel(bool victory, int mul) {
    // The bonus goes in before FinishLevel, so it is already part of the level money when the
    // model closes the level.
    gameModel->AddLevelMoney(kEndingBonusCoins);
    gameModel->FinishLevel(victory, mul);
}

void GameController::Revive() {
    // Must come before LoadGame, which takes the level to load from the model.
    gameModel->IncreaseLevel();
    LoadGame();
}

// The interstitial flag is kept for callers; no interstitial is shown between levels.
void GameController::NextLevel(bool) {
    LoadGame();
}
// Makes the same call as NextLevel: the model's Level alone picks what is loaded, so any advance
// after a win must already be stored there.
void GameController::RestartLevel(bool) {
    LoadGame();
}

void GameController::EndLevelReward() {
    gameModel->AddMoney(gameModel->LevelReward(gameModel->LevelMul));
}

void GameController::ItemUnlocked() {
    gameModel->Unlock();
}

void GameController::Shop() {
    gameModel->Shop();
}

void GameController::StartMenu() {
    gameModel->StartMenu();
}

// Accepts a null controller as well as one without globals. The fallback is a single static
// object, so the returned reference stays valid and is shared by such callers.
const Models::GlobalsModel& GameController::GlobalsOf(const GameController* controller) {
    static const Models::GlobalsModel builtIn;
    return controller && controller->globals ? *controller->globals : builtIn;
}

void GameController::ToggleSteerBack() {
    globals->steerBack = !globals->steerBack;
}

// Unsubscribes before loading, so an interstitial shown later does not trigger this load again.
void GameController::RewardedOnInterstitialShownEvent() {
    if (Rewarded)
        Rewarded->InterstitialShownEvent.Unsubscribe(this, &GameController::RewardedOnInterstitialShownEvent);
    LoadGame();
}

void GameController::RewardedOnInterstitialShownEvent_OnLevelLose() {
    if (Rewarded)
        Rewarded->InterstitialShownEvent.Unsubscribe(
            this, &GameController::RewardedOnInterstitialShownEvent_OnLevelLose);
    LoadGame();
}

// The lock is tested here and not in PointerDown, which lets the tutorial read the finger while
// the rest of the game sees none.
bool GameController::InputDown(bool isHold) {
    return !INPUT_LOCK && PointerDown(isHold);
}

bool GameController::InputUp() {
    return !INPUT_LOCK && PointerUp();
}

bool GameController::PointerDown(bool isHold) {
    if (Console::UAConsole::TakesPointer()) return false;
    // A hold is true on each frame the button is down, a press only on the frame it goes down; a
    // finger already resting on the screen therefore does not count as a new tap.
    return isHold ? engine::Input::GetMouseButton(0) : engine::Input::GetMouseButtonDown(0);
}

bool GameController::PointerUp() {
    if (Console::UAConsole::TakesPointer()) return false;
    return engine::Input::GetMouseButtonUp(0);
}

} // namespace Controllers
