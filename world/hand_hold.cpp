/*
 * Runs one looping scale sequence on the object from Start.
 */
#include "world/hand_hold.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace World {

void HandHold::Start() {
    // Both tweens aim at sizes taken from this starting scale, so the loops cannot drift smaller.
    const glm::vec3 start = transform().LocalScale();
    engine::Tweens::NewSequence()
        .AppendInterval(0.2f)
        .Append(engine::Tweens::Scale(transform(), start * 0.8f, 0.3f))
        .AppendInterval(1.6f)
        .Append(engine::Tweens::Scale(transform(), start, 0.2f))
        .AppendInterval(0.2f)
        .SetLoops(-1)
        .SetUpdate(true)
        .SetTarget(transform());
}

} // namespace World
