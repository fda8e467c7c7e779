// The outfits the user's rider can be dressed in: a dress colour and a pair of heels each. The first is
// the rider's own look; `--outfit NAME` picks another.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Gameplay {
class Player;
}
namespace World {
class OutfitPicker;
}

namespace Content {

struct RiderBody;

struct RiderOutfit {
    std::string name;
    glm::vec4 dress;
    glm::vec4 heels;
    float gloss = 0.1f; // how much the dress mirrors the sky
};

const std::vector<RiderOutfit>& RiderOutfits();
// The outfit of that name (exact, case-sensitive), or null.
const RiderOutfit* FindRiderOutfit(std::string_view name);
std::vector<std::string> RiderOutfitNames();

// Puts an outfit picker with every outfit on a rider built by BuildRiderBody (its own heels are the first
// outfit's) and dresses it in `outfit`, or in the first outfit when that is empty. `player`, when given,
// is pointed at the outfit's shoes.
World::OutfitPicker* AddOutfits(const RiderBody& body, Gameplay::Player* player, const std::string& outfit);

} // namespace Content
