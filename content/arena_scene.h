// The test arena: a short track over water with carriers of every kind, one obstacle, a finish and
// its stop spots, and the user's rider. It plays through the normal game flow.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace Content {

// `outfit`: the user rider's (RiderOutfits), her own look when empty.
void BuildArenaScene(engine::Scene& scene, const std::string& outfit = {});

} // namespace Content
