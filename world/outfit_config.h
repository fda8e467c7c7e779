// One outfit of a rider: the body's material, its pair of shoes and the heel, by name.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Material;
class Transform;
} // namespace engine

namespace World {

struct OutfitConfig {
    std::string name; // unique within its picker
    std::shared_ptr<engine::Material> skin;
    engine::Transform* shoeL = nullptr; // objects under the rider's model
    engine::Transform* shoeR = nullptr;
    engine::Transform* heel = nullptr;
};

} // namespace World
