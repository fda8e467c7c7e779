// The tutorial of the first level: its prompts on a canvas of the level scene, and the Tutorial that
// drives them.
#pragma once

namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay
namespace Tutorials {
class Tutorial;
}

namespace Content {

// Builds the prompt canvas (touch and hold, keep holding, release) and the Tutorial, which seats
// `player` on `secondRider` in its last step.
Tutorials::Tutorial* BuildTutorial(Gameplay::Player* player, Gameplay::Rideable* secondRider);

} // namespace Content
