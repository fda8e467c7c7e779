// Animator helpers shared by the characters' states.
#pragma once

namespace engine {
class Animator;
}

namespace Gameplay {

class AnimatorEx {
public:
    // Clears every pending trigger, then sets `hash`: a trigger left by an earlier state never fires later.
    static void TriggerAnimation(engine::Animator& animator, int hash);
};

} // namespace Gameplay
