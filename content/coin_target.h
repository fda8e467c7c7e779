// Where collected coins fly on screen.
#pragma once

namespace engine::ui {
class RectTransform;
}
namespace World {
class WorldToUi;
}

namespace Content {

// The coin icon of the interface's coin counter, which is hidden while a level loads; null, with an
// error on the log, when the interface has no coin counter.
engine::ui::RectTransform* CoinTarget();

// A level's coin flight: coins fly to the coin counter, which pops as each arrives, and are gone there.
World::WorldToUi* BuildCoinFlight();

} // namespace Content
