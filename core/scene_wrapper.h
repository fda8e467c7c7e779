// One entry of the level catalogue: which scene a level plays and where it sits in the worlds.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Kernel {

struct SceneWrapper {
    std::string scene; // asset path or name, for authoring only
    int world = 0;     // world number, also the index of its icon
    bool cycle = false;
    bool bonus = false;
    bool boss = false;
    bool tutorial = false;
    int ix = 0;    // build index of the scene
    int order = 0; // position in the play order

    bool operator==(const SceneWrapper&) const = default;
};

// Members in declaration order, which is their order in the catalogue file. Members missing from the
// file keep their defaults.
void to_json(nlohmann::ordered_json& json, const SceneWrapper& entry);
void from_json(const nlohmann::ordered_json& json, SceneWrapper& entry);

} // namespace Kernel
