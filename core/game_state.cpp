/*
 * Maps each phase to its enumerator's name, as a string literal that lives for the whole program
 * and must not be freed.
 */
#include "core/game_state.h"

namespace Models {

const char* GameStateName(GameState state) {
    // There is no default case, so a compiler can warn when an enumerator is added without a name
    // here.
    switch (state) {
    case GameState::Loading:
        return "Loading";
    case GameState::StartMenu:
        return "StartMenu";
    case GameState::TutorialStep1Started:
        return "TutorialStep1Started";
    case GameState::TutorialStep1Completed:
        return "TutorialStep1Completed";
    case GameState::TutorialStep1Failed:
        return "TutorialStep1Failed";
    case GameState::TutorialStep2Started:
        return "TutorialStep2Started";
    case GameState::TutorialStep2Completed:
        return "TutorialStep2Completed";
    case GameState::TutorialStep2Failed:
        return "TutorialStep2Failed";
    case GameState::Game:
        return "Game";
    case GameState::LevelCompleted:
        return "LevelCompleted";
    case GameState::LevelFailed:
        return "LevelFailed";
    case GameState::ItemUnlocked:
        return "ItemUnlocked";
    case GameState::Advertisement:
        return "Advertisement";
    case GameState::Shop:
        return "Shop";
    case GameState::Unknown:
        return "Unknown";
    }
    // Reached only by a number outside the enumerators, such as 99 cast to GameState.
    return "Unknown";
}

} // namespace Models
