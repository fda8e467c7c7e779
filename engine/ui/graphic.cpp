/*
 * Gives a graphic's object a RectTransform on waking if it lacks one, and hit-tests against the
 * plain local rectangle.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

bool Graphic::RaycastLocal(glm::vec2 local, const RectTransform& rect) const {
    return rect.LocalRect().Contains(local);
}

} // namespace engine::ui
