// How the generated levels grow harder with the level index, and each world's sky, read from the
// game's data file level_tuning.json.
#pragma once

#include "core/data_node.h"
#include "core/range.h"
#include "world/balance_curve.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Content {

// The valid range of every value in level_tuning.json (data/README.md lists them for the file's
// authors). A file with a value outside its range is refused, naming the key and the range.
namespace TuningRanges {
inline constexpr Kernel::NumberRange kLength{10, 1000};   // metres of track; also the tutorial's
inline constexpr Kernel::NumberRange kDensity{0.02, 0.3}; // carriers per metre; also the tutorial's
inline constexpr Kernel::NumberRange kObstacleChance{0, 1};
inline constexpr Kernel::WholeNumberRange kLevelIndex{0, 1000}; // a ramp's minValue and maxValue
// A ramp's curve: its keys, and the shape it gives at every level from minValue to maxValue.
inline constexpr Kernel::CountRange kCurveKeys{2, 32};
inline constexpr Kernel::NumberRange kCurveTime{0, 1};
inline constexpr Kernel::NumberRange kCurveValue{0, 1};
inline constexpr Kernel::NumberRange kCurveTangent{-100, 100};
inline constexpr Kernel::NumberRange kRate{0.05, 10};        // carriers per second, rate.min <= rate.max
inline constexpr Kernel::NumberRange kRuntimeOffset{0, 100}; // metres
inline constexpr Kernel::NumberRange kRiderChance{0, 1};
inline constexpr Kernel::NumberRange kStartOffset{-50, 50}; // metres
inline constexpr Kernel::CountRange kWorlds{1, 100};
inline constexpr Kernel::CountRange kColorChannels{3, 4}; // red, green, blue and an optional alpha
inline constexpr Kernel::NumberRange kColorChannel{0, 1};
} // namespace TuningRanges

struct WorldSky {
    glm::vec4 bottom{0.86f, 0.96f, 1.f, 1.f}; // "_Color1", at the horizon
    glm::vec4 top{0.24f, 0.6f, 1.f, 1.f};     // "_Color2"
};

// The tutorial level is one short, sparse level without obstacles.
struct TutorialTuning {
    float length = 50;
    float density = 0.2f;
};

struct LevelTuning {
    World::BalanceCurve LengthOverLevel;         // metres of track before the finish
    World::BalanceCurve DensityOverLevel;        // carriers per metre, along and across
    World::BalanceCurve ObstacleChanceOverLevel; // per obstacle spawn point
    Utils::Range rate{0, 0};                     // carriers added per second during play
    float runtimeOffset = 0;                     // how far ahead of the rider they appear
    float riderChance = 0;                       // of a carrier coming with a computer rider
    float startOffset = 0;                       // where the carrier grid begins
    TutorialTuning tutorial;
    std::vector<WorldSky> worlds;

    // The sky of a world; worlds past the list take the last one, and an empty list the default sky.
    WorldSky Sky(int world) const;
};

struct LevelTuningResult {
    LevelTuning tuning;
    std::string error; // empty when the file was read; else what is wrong, naming the file
};

LevelTuningResult ReadLevelTuning(const std::string& path);
// The same for the file's text; the error does not name a file.
LevelTuningResult ParseLevelTuning(std::string_view text);
// The game's tuning file in the data folder.
std::string LevelTuningPath();

} // namespace Content
