/*
 * Grades a position by its signed distance from the focus point along the horizontal view
 * direction, and turns the grade into an update interval. Sideways distance does not count. Until
 * SetFocus is called, every position is Full.
 */
#include "engine/core/relevance_focus.h"

#include <glm/geometric.hpp>

namespace engine {

void RelevanceFocus::SetFocus(const glm::vec3& point, const glm::vec3& forward) {
    point_ = point;
    const glm::vec3 flat(forward.x, 0.f, forward.z);
    // A view straight down keeps the direction it had.
    if (glm::dot(flat, flat) > 1e-6f) forward_ = glm::normalize(flat);
    hasFocus_ = true;
}

float RelevanceFocus::Along(const glm::vec3& position) const {
    return glm::dot(position - point_, forward_);
}

Relevance RelevanceFocus::At(const glm::vec3& position) const {
    if (!hasFocus_) return Relevance::Full;
    const float along = Along(position);
    // Behind the focus `along` is negative, hence the negated limits; the limits themselves are
    // included.
    if (along <= fullAhead && along >= -fullBehind) return Relevance::Full;
    if (along <= awakeAhead && along >= -awakeBehind) return Relevance::Reduced;
    return Relevance::Dormant;
}

int RelevanceFocus::UpdateInterval(const glm::vec3& position) const {
    switch (At(position)) {
    case Relevance::Full:
        return 1;
    case Relevance::Reduced: {
        const float along = Along(position);
        // With fullAhead at 10, a Reduced position 15 ahead gets 2 and one 25 ahead gets 4.
        return along <= 2.f * fullAhead && along >= -2.f * fullBehind ? 2 : 4;
    }
    case Relevance::Dormant:
        // Zero means no updates, so a caller must test for it before dividing by the interval.
        return 0;
    }
    return 1;
}

} // namespace engine
