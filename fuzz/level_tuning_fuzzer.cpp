// The level tuning reader on any text: it never crashes, and what it accepts keeps every level's
// values inside their ranges.
#include "content/level_tuning.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void RequireWithin(float value, Kernel::NumberRange range) {
    // A ramp's value mixes min and max in float arithmetic: allow its rounding.
    const double slack = 1e-5 * (std::abs(range.min) + std::abs(range.max));
    if (!(value >= range.min - slack && value <= range.max + slack)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Ranges = Content::TuningRanges;
    const Content::LevelTuningResult read =
        Content::ParseLevelTuning(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.error.empty()) return 0;
    const Content::LevelTuning& t = read.tuning;
    for (int level = -1; level <= Ranges::kLevelIndex.max + 1; ++level) {
        RequireWithin(t.LengthOverLevel.GetValue(static_cast<float>(level)), Ranges::kLength);
        RequireWithin(t.DensityOverLevel.GetValue(static_cast<float>(level)), Ranges::kDensity);
        RequireWithin(t.ObstacleChanceOverLevel.GetValue(static_cast<float>(level)), Ranges::kObstacleChance);
    }
    if (!(t.rate.min > 0 && t.rate.min <= t.rate.max) || t.worlds.empty()) std::abort();
    return 0;
}
