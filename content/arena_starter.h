// Starts the run in a scene whose track is already built: seats the user's rider on its starting
// carrier at the first frame and sends it off when the game begins. It also seats the computer riders
// placed in the scene on their carriers.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/template.h"

#include <utility>
#include <vector>

namespace Controllers {
class UserPlayerController;
}
namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay
namespace Models {
class GameModel;
}

namespace Content {

class ArenaStarter : public engine::Behaviour {
public:
    Controllers::UserPlayerController* userPlayer = nullptr;
    engine::Template startingCarrier;
    std::vector<std::pair<Gameplay::Player*, Gameplay::Rideable*>> seatedRiders;

    void Start() override;
    void OnDestroy() override;

private:
    Models::GameModel* model_ = nullptr;
};

} // namespace Content
