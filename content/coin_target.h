// Where collected coins fly on screen.
#pragma once

namespace engine::ui {
class RectTransform;
}

namespace Content {

// The coin counter of the game's interface, else a corner marker at the top right made for the purpose.
engine::ui::RectTransform* CoinTarget();

} // namespace Content
