// A headless engine with one canvas scaled from the 1080x1920 reference, and helpers to add UI objects.
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

#include <string>

namespace testing_support {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        Engine().SetScreenSize(540, 960); // scale factor 0.5
        GameObject* root = engine::GameObject::Create("Canvas");
        canvas_ = root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
    }

    using GameObject = engine::GameObject;
    using RectTransform = engine::ui::RectTransform;

    engine::ui::Canvas& Canvas() { return *canvas_; }
    engine::ui::UiSystem& Ui() { return Engine().Service<engine::ui::UiSystem>(); }

    // A rectangle under `parent` (the canvas when null) with point anchors at `anchor`.
    RectTransform* AddRect(const std::string& name, RectTransform* parent = nullptr,
                           glm::vec2 size = {100, 100}, glm::vec2 anchor = {0.5f, 0.5f},
                           glm::vec2 position = {0, 0}) {
        engine::Transform& p = parent ? parent->transform() : canvas_->transform();
        GameObject* go = GameObject::Create(name, &p);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    template <class T> T* Add(RectTransform* rect) { return rect->gameObject().AddComponent<T>(); }

private:
    engine::ui::Canvas* canvas_ = nullptr;
};

} // namespace testing_support
