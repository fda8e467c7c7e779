// Base of the controls: interactable or not, with a colour tint on a target graphic for the normal,
// pressed and disabled looks, and an optional scale while pressed.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

#include <glm/vec3.hpp>

namespace engine::ui {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic on this object unless set
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.f; // local scale factor while held down

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void ApplyLook();

private:
    void SetScaled(bool scaled);

    bool pressed_ = false, inside_ = false, scaled_ = false;
    glm::vec3 restScale_{1.f};
};

} // namespace engine::ui
