#include "world/world_to_ui.h"

#include "engine/core/engine.h"
#include "engine/core/object_pools.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace World {

void WorldToUi::Start() {
    if (uiElement) startScale_ = uiElement->transform().LocalScale();
    tweens_.clear();
    recycle_.clear();
}

engine::Camera* WorldToUi::Cam() {
    if (!cam_) cam_ = engine::Ref<engine::Camera>(engine::Camera::Main());
    return cam_.Get();
}

void WorldToUi::MoveObject(engine::GameObject* object, std::function<void(engine::GameObject*)> callback) {
    tweens_.push_back({engine::Ref<engine::GameObject>(object), std::move(callback), 0, duration});
    // Travelling under the camera keeps the flight steady while the camera follows the rider.
    if (engine::Camera* cam = Cam()) object->transform().SetParent(&cam->transform(), true);
}

void WorldToUi::Update() {
    if (tweens_.empty() || !uiElement) return;
    engine::Camera* cam = Cam();
    if (!cam) return;
    const glm::vec4 pivot = uiElement->LocalToScreen() * glm::vec4(0, 0, 0, 1);
    const glm::vec3 goal = cam->ScreenToWorldPoint({pivot.x, pivot.y, forwardOffset});
    const float dt = static_cast<float>(engine::Engine::Current().Time().deltaTime);
    // Flights that a callback starts join the list behind these and move from the next frame.
    const size_t flying = tweens_.size();
    for (size_t i = 0; i < flying; ++i) {
        UiTween& flight = tweens_[i];
        engine::GameObject* object = flight.target.Get();
        if (!object) {
            recycle_.push_back(i); // destroyed on the way: nothing arrives
            continue;
        }
        flight.t += dt;
        const float k = std::clamp(engine::EaseValue(ease, flight.t / flight.duration), 0.f, 1.f);
        engine::Transform& t = object->transform();
        t.SetPosition(t.Position() + (goal - t.Position()) * k);
        if (glm::distance(t.Position(), goal) >= 1.f) continue;
        recycle_.push_back(i);
        Bump();
        // The callback may start a flight, which can move the list under `flight`: it runs from here.
        const std::function<void(engine::GameObject*)> arrived = std::move(flight.callback);
        if (arrived) arrived(object);
        if (autoDestroy) engine::Engine::Current().Service<engine::ObjectPools>().Release(*object);
    }
    for (auto it = recycle_.rbegin(); it != recycle_.rend(); ++it)
        tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(*it));
    recycle_.clear();
}

void WorldToUi::Bump() {
    if (!uiElement) return;
    engine::Transform& t = uiElement->transform();
    engine::Tweens::KillTarget(&t);
    t.SetLocalScale(startScale_);
    engine::Tweens::Scale(t, startScale_ * 1.25f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

} // namespace World
