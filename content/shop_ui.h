// The shop screen on the boot scene's canvas: the skin and rope tabs, each a paged grid of 2 x 3
// tiles with a dot per page and its buttons near the thumb, the tab headers at the top and the close
// button at the bottom.
#pragma once

namespace engine {
class Transform;
}
namespace Views {
class ShopView;
}

namespace Content {

// Builds the screen under `root` (the canvas), filling the screen and keeping its controls inside the
// safe area. The shop controller must be in the same build.
Views::ShopView* BuildShopScreen(engine::Transform& root);

} // namespace Content
