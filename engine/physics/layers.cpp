/*
 * Translates between layer names, indices and bit masks through one table of 32 strings shared by
 * the whole process.
 */
#include "engine/physics/layers.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = {"Default", "Ignore Raycast", "UI",    "Rideable",
                                                            "Player",  "Floor",          "Water", "Obstacle"};
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // The lowest index wins: a user layer given a fixed layer's name is not found by it.
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

// "UI" and "Water" set bits 2 and 6, so the mask is 4 + 64 = 68.
unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

bool Layers::SetName(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= kCount) return false;
    Names()[layer] = std::move(name);
    return true;
}

} // namespace engine
