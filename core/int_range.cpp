/*
 * Draws from the engine's random generator using the range's own bounds.
 */
#include "core/int_range.h"

#include "engine/core/random.h"

namespace Utils {

int IntRange::Random() const {
    return engine::Random::Range(min, max);
}

} // namespace Utils
