// The one game model: the current phase, money, level and score, and the events that report changes.
#pragma once

#include "core/game_state.h"
#include "core/hyper_model.h"
#include "engine/core/event.h"

#include <limits>
#include <string>

namespace Models {

class GameModel : public Kernel::HyperModel {
public:
    GameModel() : HyperModel("GameModel") {}

    // The level index stops here instead of wrapping; the shown number, one more, still fits an int.
    static constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max() - 1;

    GameState State = GameState::Unknown;
    float Progress = 0;
    int32_t Score = 0;
    int32_t LevelMul = 1;
    int32_t Money = 0;     // saved
    int32_t BestScore = 0; // saved
    int32_t Level = 0;     // saved; zero-based index of the level to play next
    int32_t LevelMoney = 0;

    engine::Event<> StateChangedEvent;
    engine::Event<> LevelChangedEvent;
    engine::Event<> ProgressChangedEvent;
    engine::Event<int> ScoreChangedEvent;
    engine::Event<int> MoneyChangedEvent;
    engine::Event<int> LevelMoneyChangedEvent;
    engine::Event<> HighScoreReachedEvent;

    // What the coin counter shows: the balance with this level's coins, never past the largest int.
    int32_t TotalMoney() const;
    // The level's coins times `mul`, never past the largest int.
    int32_t LevelReward(int mul) const;
    // The one-based level number shown to the player.
    std::string DisplayLevel() const { return std::to_string(Level + 1); }

    void Reset() override;
    std::vector<Kernel::SavedMember> SavedMembers() override;

    void LoadLevel();
    void StartMenu();
    void BeginGame(int level);
    void IncreaseLevel();
    void FinishLevel(bool victory, int mul);
    void BeginTutorialStep1();
    void BeginTutorialStep2();
    void FinishTutorialStep1();
    void FinishTutorialStep2();
    void FailTutorialStep1();
    void FailTutorialStep2();
    void StartAdvertisement();
    void Unlock();
    void Shop();
    void SetProgress(float value);
    float GetProgress() const { return Progress; }
    int GetLevel() const { return Level; }
    void SetScore(int value);
    void AddScore(int value);
    void SetLevelMoney(int value);
    void AddLevelMoney(int value);
    void AddMoney(int value);
    void RemoveMoney(int value);
    void TransferLevelMoney();

private:
    void SetState(GameState state);
    void ResetAttempt();
    void Save();
};

} // namespace Models
