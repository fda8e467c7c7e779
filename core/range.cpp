/*
 * Draws the random value by handing both bounds to engine::Random::Range.
 */
#include "core/range.h"

#include "engine/core/random.h"

namespace Utils {

float Range::Random() const {
    return engine::Random::Range(min, max);
}

} // namespace Utils
