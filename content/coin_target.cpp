/*
 * Looks up the counter's icon and builds the flight that ends there. The icon is looked up once,
 * while the flight is built, so the interface has to exist by then.
 */
#include "content/coin_target.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "views/coin_counter_view.h"
#include "world/world_to_ui.h"

namespace Content {

engine::ui::RectTransform* CoinTarget() {
    // Passing true includes inactive objects, without which a counter still hidden during loading
    // would be missed.
    auto* counter = engine::FindObjectOfType<Views::CoinCounterView>(true);
    if (counter && counter->CoinIcon) return counter->CoinIcon;
    engine::Log::Error("the interface has no coin counter: collected coins have nowhere to fly");
    return nullptr;
}

World::WorldToUi* BuildCoinFlight() {
    auto* coins = engine::GameObject::Create("WorldToUi")->AddComponent<World::WorldToUi>();
    coins->uiElement = CoinTarget();
    coins->ease = engine::Ease::InQuad;
    coins->autoDestroy = true;
    return coins;
}

} // namespace Content
