/*
 * Builds the coin from two concentric discs under the given root and puts the spin on the root
 * itself, so both discs turn as one.
 */
#include "content/coin_look.h"

#include "content/coin_spin.h"
#include "content/part_library.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace Content {

namespace {

constexpr glm::vec4 kRimGold{1.f, 0.68f, 0.08f, 1.f};
constexpr glm::vec4 kFaceGold{1.f, 0.86f, 0.28f, 1.f};

engine::MeshRenderer* AddDisc(engine::GameObject& root, const char* name, float radius, float thickness,
                              const glm::vec4& color) {
    engine::GameObject* disc = engine::GameObject::Create(name, &root.transform());
    // A quarter turn about x brings the cylinder's axis from y to z, which stands the disc up.
    disc->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    disc->layer = root.layer;
    return disc->AddComponent<engine::MeshRenderer>(PartLibrary::Cylinder(radius, thickness, 20),
                                                    PartLibrary::Lit(color, 1.f));
}

} // namespace

CoinBody BuildCoin(engine::GameObject& root, float radius) {
    CoinBody coin;
    coin.root = &root;
    coin.rim = AddDisc(root, "Rim", radius, radius * 0.28f, kRimGold);
    // Narrower but thicker than the rim, so it shows on both sides: at radius 0.22 it is 0.0836
    // thick against 0.0616, standing out 0.011 each way.
    coin.face = AddDisc(root, "Face", radius * 0.72f, radius * 0.38f, kFaceGold);
    coin.spin = root.AddComponent<CoinSpin>();
    return coin;
}

} // namespace Content
