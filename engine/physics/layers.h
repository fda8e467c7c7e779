// Named layers for colliders and queries: 32 of them, the first eight named by the engine.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // Layers from kFirstUserLayer up can be named by the game; the ones below are fixed.
    static constexpr int kFirstUserLayer = 8;

    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 1;
    static constexpr int kUI = 2;
    static constexpr int kRideable = 3;
    static constexpr int kPlayer = 4;
    static constexpr int kFloor = 5;
    static constexpr int kWater = 6;
    static constexpr int kObstacle = 7;

    static constexpr unsigned kAllLayers = ~0u;
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask with the bit of every named layer; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static unsigned GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a user layer (an empty name clears it); returns false for a fixed or out-of-range layer.
    static bool SetName(int layer, std::string name);
};

} // namespace engine
