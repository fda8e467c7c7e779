// Connects a level scene to the game flow: seats the user's rider on its starting carrier once the
// level is built, and sends it off when the game begins.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/template.h"

namespace Models {
class GameModel;
}

namespace Controllers {

class GameController;
class LevelGeneratorBase;
class UserPlayerBase;

class LevelController : public engine::Behaviour {
public:
    engine::Template startingRideablePrefab;

    UserPlayerBase* UserPlayer() const { return userPlayer_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelGenerated();
    void OnStateChanged();

    GameController* gameController_ = nullptr;
    Models::GameModel* gameModel_ = nullptr;
    UserPlayerBase* userPlayer_ = nullptr;
    engine::Ref<LevelGeneratorBase> generator_;
};

} // namespace Controllers
