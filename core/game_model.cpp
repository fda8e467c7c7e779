/*
 * Holds the running game's phase, score, coins and level, and raises an event after each change
 * made through its methods. LoadLevel, StartMenu and BeginGame clear the attempt before they enter
 * their phase. During play, score and level coins build up, and FinishLevel turns them into
 * progress, a best score and a reward. Coins picked up in a level stay in LevelMoney, apart from
 * the saved balance in Money, until TransferLevelMoney moves them. The methods that change Level
 * or Money also save the model.
 */
#include "core/game_model.h"

#include "core/save_me_ex.h"

#include <algorithm>
#include <limits>

namespace Models {

namespace {

constexpr int64_t kMaxMoney = std::numeric_limits<int32_t>::max();

// Money never goes below 0 nor wraps past the largest int: sums and products are taken in 64 bits
// (two ints multiplied fit) and clamped.
int32_t ClampMoney(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, kMaxMoney));
}

int32_t ClampInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// Writes the fields directly, so no event is raised and nothing is saved.
void GameModel::Reset() {
    State = GameState::Unknown;
    Progress = 0;
    Money = 0;
    Level = 0;
    LevelMoney = 0;
    Score = 0;
    LevelMul = 1;
}

// The entries point into this object, so the list must not outlive the model. The bounds match the
// clamping done elsewhere in this class: money and level are never negative, and Level stays low
// enough for Level + 1 to fit an int.
std::vector<Kernel::SavedMember> GameModel::SavedMembers() {
    return {{"BestScore", &BestScore, 0, std::numeric_limits<int32_t>::max()},
            {"Level", &Level, 0, kMaxLevel},
            {"Money", &Money, 0, kMaxMoney}};
}

void GameModel::Save() {
    Kernel::SaveMeEx::SaveMe(*this);
}

// State is written before the event, so a listener reading it sees the new phase. Entering the
// phase already in force raises the event again.
void GameModel::SetState(GameState state) {
    State = state;
    StateChangedEvent.Raise();
}

void GameModel::ResetAttempt() {
    SetScore(0);
    SetProgress(0);
    SetLevelMoney(0);
}

void GameModel::LoadLevel() {
    ResetAttempt();
    SetState(GameState::Loading);
}

void GameModel::StartMenu() {
    ResetAttempt();
    SetState(GameState::StartMenu);
}

void GameModel::BeginGame(int) {
    ResetAttempt();
    SetState(GameState::Game);
}

int32_t GameModel::TotalMoney() const {
    return ClampMoney(int64_t{Money} + LevelMoney);
}

int32_t GameModel::LevelReward(int mul) const {
    return ClampMoney(int64_t{mul} * LevelMoney);
}

void GameModel::IncreaseLevel() {
    // At kMaxLevel the index stays put, but the save and the event still follow.
    if (Level < kMaxLevel) Level += 1;
    Save();
    LevelChangedEvent.Raise();
}

void GameModel::FinishLevel(bool victory, int mul) {
    // A result counts only during play. Once SetState below has left Game, a repeated call returns
    // here and pays no second reward.
    if (State != GameState::Game) return;
    GameState next = GameState::LevelFailed;
    if (victory) {
        IncreaseLevel();
        if (Score > BestScore) {
            BestScore = Score;
            HighScoreReachedEvent.Raise();
        }
        LevelMul = mul;
        // With 40 level coins and a `mul` of 3, this adds 120 to the balance.
        AddMoney(LevelReward(mul));
        next = GameState::LevelCompleted;
    }
    // The phase changes last, so listeners to StateChangedEvent already find the new level, best
    // score and balance.
    SetState(next);
    Save();
}

void GameModel::BeginTutorialStep1() {
    SetState(GameState::TutorialStep1Started);
}
void GameModel::BeginTutorialStep2() {
    SetState(GameState::TutorialStep2Started);
}
// The tutorial's step endings all go back to playing.
void GameModel::FinishTutorialStep1() {
    SetState(GameState::Game);
}
void GameModel::FinishTutorialStep2() {
    SetState(GameState::Game);
}
void GameModel::FailTutorialStep1() {
    SetState(GameState::Game);
}
void GameModel::FailTutorialStep2() {
    SetState(GameState::Game);
}
void GameModel::StartAdvertisement() {
    SetState(GameState::Advertisement);
}
void GameModel::Unlock() {
    SetState(GameState::ItemUnlocked);
}
void GameModel::Shop() {
    SetState(GameState::Shop);
}

void GameModel::SetProgress(float value) {
    Progress = std::clamp(value, 0.f, 1.f);
    ProgressChangedEvent.Raise();
}

void GameModel::SetScore(int value) {
    Score = value;
    ScoreChangedEvent.Raise(value);
}

void GameModel::AddScore(int value) {
    // The sum may go below zero, unlike money, and stops at the int limits instead of wrapping.
    if (State == GameState::Game) Score = ClampInt(int64_t{Score} + value);
    ScoreChangedEvent.Raise(value);
}

void GameModel::SetLevelMoney(int value) {
    LevelMoney = value;
    LevelMoneyChangedEvent.Raise(value);
}

void GameModel::AddLevelMoney(int value) {
    LevelMoney = ClampMoney(int64_t{LevelMoney} + value);
    LevelMoneyChangedEvent.Raise(value);
}

void GameModel::AddMoney(int value) {
    Money = ClampMoney(int64_t{Money} + value);
    MoneyChangedEvent.Raise(value);
    Save();
}

// The event carries the amount as passed, positive for a removal, so the balance itself has to be
// read from Money. Removing 50 from 30 leaves 0.
void GameModel::RemoveMoney(int value) {
    Money = ClampMoney(int64_t{Money} - value);
    MoneyChangedEvent.Raise(value);
    Save();
}

void GameModel::TransferLevelMoney() {
    if (LevelMoney > 0) {
        // Both fields are updated before either event, so no listener sees the coins counted twice
        // or missing. With Money 100 and LevelMoney 25, TotalMoney gives 125 before and after.
        const int transferred = LevelMoney;
        LevelMoney = 0;
        Money = ClampMoney(int64_t{Money} + transferred);
        LevelMoneyChangedEvent.Raise(0);
        MoneyChangedEvent.Raise(transferred);
    }
    Save();
}

} // namespace Models
