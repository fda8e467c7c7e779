// The UI kit's canvas in the boot scene: its result screens with their next and restart buttons (which
// go on to the next level and play the level again), the three gesture hints, the message label, the
// kit's coin counter and level-progress panel (off unless asked for: the game has its own HUD), the
// confetti, and the demo helper whose operations are on the tuning console.
#pragma once

namespace Controllers {
class GameController;
}
namespace TamselProtoUI::Core {
class ProtoUIManager;
}

namespace Content {

TamselProtoUI::Core::ProtoUIManager* BuildProtoUi(Controllers::GameController& controller);

} // namespace Content
