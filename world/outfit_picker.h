// Dresses a rider's template in one of its named outfits while the template is built: the body parts take
// the outfit's material, the outfit's shoes are switched on and every other outfit's off, and the rider
// refers to the outfit's shoes and heel. The running game only sees the result.
#pragma once

#include "engine/core/behaviour.h"
#include "world/outfit_config.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}
namespace Gameplay {
class Player;
}

namespace World {

class OutfitPicker : public engine::Behaviour {
public:
    Gameplay::Player* player = nullptr;
    // The body is several parts rather than one skinned mesh: each of them wears the outfit's material.
    std::vector<engine::MeshRenderer*> skinRenderers;
    std::vector<OutfitConfig> outfits;
    std::string current;

    // Every outfit's name, in list order.
    std::vector<std::string> Names() const;
    // Puts on the outfit named `current`. An unset `current` does nothing; a name no outfit has changes
    // nothing and says so in the log.
    void OnOutfitPicked();
};

} // namespace World
