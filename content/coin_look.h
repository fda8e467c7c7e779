// The coin a carrier drops while it carries the user's rider: a spinning gold disc, standing up.
#pragma once

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace Content {

class CoinSpin;

struct CoinBody {
    engine::GameObject* root = nullptr;
    engine::MeshRenderer* rim = nullptr;  // the outer disc
    engine::MeshRenderer* face = nullptr; // the raised middle on both sides
    CoinSpin* spin = nullptr;             // on the root
};

// `radius` in metres; the coin's faces look along the root's z axis before it spins.
CoinBody BuildCoin(engine::GameObject& root, float radius = 0.22f);

} // namespace Content
