// Owns the game model and runs the game's flow: load, begin, finish, revive, next level, shop.
#pragma once

#include "core/game_model.h"
#include "core/globals_model.h"
#include "engine/core/behaviour.h"

#include <optional>

namespace Kernel {
class HyperLoader;
}
namespace Kernel::Advertising {
class HyperRewardedBase;
class RewardedBase;
} // namespace Kernel::Advertising

namespace Controllers {

class GameController : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder = -1000;
    static constexpr int kEndingBonusCoins = 10; // level money every ending of a level adds, won or lost

    bool CPI_VIDEO = false;      // video-recording mode
    bool CPI_SPAWN_FLAG = false; // set once the video opening has spawned its first carrier
    Models::GameModel* gameModel = nullptr;
    Models::GlobalsModel* globals = nullptr;
    Kernel::HyperLoader* LevelLoader = nullptr;
    Kernel::Advertising::HyperRewardedBase* HyperRewarded = nullptr; // found at creation; may be absent
    Kernel::Advertising::RewardedBase* Rewarded = nullptr;           // found at creation; may be absent
    // Plays this level index instead of the saved one (a development and testing aid).
    std::optional<int> startLevelOverride;

    // While set, the game's input queries report nothing (the tutorial holds it).
    static inline bool INPUT_LOCK = false;

    Models::GameModel& GameModel() const { return *gameModel; }
    Models::GlobalsModel& Globals() const { return *globals; }
    // The tuning asset of `controller`, or the built-in values without one (a carrier alone in a test).
    static const Models::GlobalsModel& GlobalsOf(const GameController* controller);
    // No steering on the first level.
    bool LockSteer() const { return gameModel->Level == 0; }

    void Awake() override;
    void Start() override;

    void LoadGame();
    void BeginGame();
    void FinishLevel(bool victory, int mul);
    void Revive();
    void NextLevel(bool showInterstitial);
    void RestartLevel(bool showInterstitial);
    void EndLevelReward();
    void ItemUnlocked();
    void Shop();
    void StartMenu();
    void ToggleSteerBack();
    // Handlers for the advertising facade's interstitial-shown event: each unsubscribes itself, then
    // loads the game (the next level after a win, the same one after a loss).
    void RewardedOnInterstitialShownEvent();
    void RewardedOnInterstitialShownEvent_OnLevelLose();

    // The console's "Toggle Steer Back" and the sliders over the tuning asset's live factors.
    void RegisterConsoleCommands();

    // Whether the primary pointer is held (isHold) or went down this frame.
    static bool InputDown(bool isHold);
    // Whether the primary pointer was released this frame.
    static bool InputUp();
    // The same pointer with INPUT_LOCK disregarded, for the lesson, which sets the lock itself while it
    // reads the finger. The tuning console's pointer is never the game's.
    static bool PointerDown(bool isHold);
    static bool PointerUp();
};

} // namespace Controllers
