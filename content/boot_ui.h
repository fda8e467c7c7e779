// The boot scene's user interface: the loading, start and shop screens, the world progress bar, the
// coin counter, the level progress bar, the endurance display and the level-end screens, on one canvas
// scaled from the 1080x1920 reference.
#pragma once

#include "content/game_assets.h"

namespace engine {
class GameObject;
}
namespace Controllers {
class ShopController;
}

namespace Content {

// Builds the canvas in the active scene and returns its root ("UI"). The screens find the game
// controller by themselves, so the controller must be in the same build.
engine::GameObject* BuildBootUi(GameAssets& assets, Controllers::ShopController* shop);

} // namespace Content
