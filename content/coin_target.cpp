#include "content/coin_target.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Content {

engine::ui::RectTransform* CoinTarget() {
    if (engine::GameObject* counter = engine::Engine::Current().Find("CoinIcon"))
        if (auto* rect = counter->GetComponent<engine::ui::RectTransform>()) return rect;
    engine::GameObject* canvas = engine::GameObject::Create("CoinTargetCanvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* corner = engine::GameObject::Create("CoinTarget", &canvas->transform());
    auto* rect = corner->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.9f, 0.95f}, {0.9f, 0.95f});
    return rect;
}

} // namespace Content
