// An integer range; its random pick includes min and excludes max.
#pragma once

#include "core/bounded_range.h"

namespace Utils {

class IntRange : public BoundedRange<int> {
public:
    using BoundedRange::BoundedRange;

    // Uniform from min (included) to max (excluded); min when they are equal.
    int Random() const override;
};

} // namespace Utils
