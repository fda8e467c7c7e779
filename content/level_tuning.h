// How the generated levels grow harder with the level index, and each world's sky, read from the
// game's data file level_tuning.json.
#pragma once

#include "core/range.h"
#include "world/balance_curve.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Content {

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
// The game's tuning file in the data folder.
std::string LevelTuningPath();

} // namespace Content
