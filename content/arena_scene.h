// The test arena: a short track over water with carriers of every kind, one obstacle, a finish and
// its stop spots, and the user's rider. It plays through the normal game flow.
#pragma once

namespace engine {
class Scene;
}

namespace Content {

void BuildArenaScene(engine::Scene& scene);

} // namespace Content
