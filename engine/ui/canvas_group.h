// Fades and locks a whole subtree: its alpha multiplies every descendant's, `interactable` false makes
// the controls below unresponsive and `blocksRaycasts` false lets the pointer pass through.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every enabled group on `object` and above it lets its controls respond.
    static bool AllowsInteraction(const GameObject& object);
};

} // namespace engine::ui
