// A float range for authored tuning values; its random pick includes both ends.
#pragma once

#include "core/bounded_range.h"

namespace Utils {

class Range : public BoundedRange<float> {
public:
    using BoundedRange::BoundedRange;

    // Uniform from min to max, both included.
    float Random() const override;
};

} // namespace Utils
