// The "+1" that jumps up where a carrier drops a coin.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object_pools.h"
#include "engine/core/template.h"

#include <optional>

namespace Content {

engine::Template CoinPopupTemplate();

// On a coin: at its first frame, a "+1" popup where the coin appeared.
class CoinPopupSpawn : public engine::Behaviour {
public:
    engine::Template popup = CoinPopupTemplate();
    float lift = 1.4f; // metres above the coin: over the rider's head, where the player looks

    void Awake() override;
    void Start() override;

private:
    static constexpr size_t kPopupsAtOnce = 8; // shown at once in a level, made with the first coins
    std::optional<engine::ObjectPools::PoolId> popupPool_; // resolved at the first popup
};

} // namespace Content
