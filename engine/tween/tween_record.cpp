/*
 * Wipes a pooled record for its next tween.
 */
#include "engine/tween/tween_record.h"

namespace engine::detail {

void TweenRecord::Reset() {
    // Going back to the default generation could let an old handle match the slot's next tween.
    const uint32_t keepGeneration = generation;
    std::vector<glm::vec3> keepPoints = std::move(shakePoints);
    std::vector<SequenceEntry> keepEntries = std::move(entries);
    keepPoints.clear();
    keepEntries.clear();
    *this = TweenRecord{};
    generation = keepGeneration;
    shakePoints = std::move(keepPoints);
    entries = std::move(keepEntries);
}

} // namespace engine::detail
