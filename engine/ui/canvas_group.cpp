/*
 * Decides whether a control may respond by walking from its object up to the root.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // One enabled group with interactable off is enough to refuse; disabled groups are passed
    // over.
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->Enabled() && !group->interactable)
                return false;
    return true;
}

} // namespace engine::ui
