// Pictures of the shop's items made by rendering them: the rider dressed in a skin's outfit, or a coiled
// rope in a rope's colours and pattern, in a three-quarter view on a transparent background, and the same
// view in a flat dark material for the item's silhouette. The studio's objects live on a layer of their
// own, away from the world, only while it exists.
#pragma once

#include "engine/render/image.h"

#include <memory>

namespace engine {
class Camera;
class Engine;
class GameObject;
class Material;
class Mesh;
class RenderTexture;
} // namespace engine
namespace Models {
class ItemModel;
}

namespace Content {

class ItemStudio {
public:
    static constexpr int kLayer = 31;        // nothing else is put there
    static constexpr int kPictureSize = 512; // pixels, the unlock pictures; thumbnails are half
    static constexpr int kSupersample = 2;   // the full picture is rendered this many times larger, then
                                             // shrunk: smooth edges

    struct Pictures {
        engine::Image full;       // kPictureSize square
        engine::Image silhouette; // the same, flat dark
    };

    // Needs the renderer service and a current GL context (Available()).
    explicit ItemStudio(engine::Engine& engine);
    ~ItemStudio();
    ItemStudio(const ItemStudio&) = delete;
    ItemStudio& operator=(const ItemStudio&) = delete;

    static bool Available(engine::Engine& engine);
    // Empty pictures when it cannot render.
    Pictures Render(const Models::ItemModel& item);

private:
    engine::GameObject* BuildSubject(const Models::ItemModel& item);
    void Frame(engine::GameObject& subject);
    engine::Image Shoot(const std::shared_ptr<engine::RenderTexture>& target,
                        const std::shared_ptr<engine::Material>& replacement);

    engine::Engine& engine_;
    engine::GameObject* stage_ = nullptr;
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::RenderTexture> target_, silhouetteTarget_;
    std::shared_ptr<engine::Material> silhouette_;
    std::shared_ptr<engine::Mesh> coil_;
};

} // namespace Content
