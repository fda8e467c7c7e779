// The value below which a share `p` (0..1) of the samples lies, the nearest sample taken.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench_support {

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

} // namespace bench_support
