// The screens that close a level, on the boot scene's canvas: the victory screen with the coins and the
// unlock picture, the unlock screen with the item on offer, and the lose screen. Each dims the level
// behind it over the whole screen and keeps its content and buttons inside the safe area, the buttons
// low where a thumb reaches.
#pragma once

namespace engine {
class Transform;
}
namespace Controllers {
class ShopController;
}

namespace Content {

// Under `root`, the canvas's full-screen root; `shop` is the scene's shop controller.
void BuildEndScreens(engine::Transform& root, Controllers::ShopController* shop);

} // namespace Content
