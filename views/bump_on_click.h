// Scales a control up while it is pressed and back when the press ends.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"

#include <glm/vec3.hpp>

namespace Views {

class BumpOnClick : public engine::Behaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    float DownScale = 1.4f;
    glm::vec3 localScale{1.f};

    void Start() override;
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;

private:
    bool scaleTaken_ = false;
};

} // namespace Views
