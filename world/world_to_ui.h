// Flies objects from the world to a UI element (the coin counter), popping the element as each arrives.
#pragma once

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "gameplay/world_to_ui_base.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class GameObject;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace World {

struct UiTween {
    engine::Ref<engine::GameObject> target;
    std::function<void(engine::GameObject*)> callback;
    float t = 0;
    float duration = 0;
};

class WorldToUi : public Gameplay::WorldToUiBase {
public:
    engine::ui::RectTransform* uiElement = nullptr; // where the objects fly to (the coin counter)
    float forwardOffset = 15;                       // m in front of the camera where the flight ends
    float duration = 1;                             // s of game time over which the ease runs
    bool autoDestroy = false;                 // each object once it arrives back to its pool (or destroyed)
    engine::Ease ease = engine::Ease::InQuad; // share of the remaining way closed each frame, over the flight

    void Start() override;
    void Update() override;

    void MoveObject(engine::GameObject* object, std::function<void(engine::GameObject*)> callback) override;
    void Bump();
    engine::Camera* Cam();
    size_t InFlight() const { return tweens_.size(); }

private:
    std::vector<UiTween> tweens_;
    std::vector<size_t> recycle_;
    glm::vec3 startScale_{1.f};
    engine::Ref<engine::Camera> cam_;
};

} // namespace World
