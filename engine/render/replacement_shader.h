// A program a camera draws its whole view with in place of each material's own (SetReplacementShader).
// It is picked per object by a tag of the object's material: an object is drawn when its material's
// value of the camera's tag is one the replacement has a pass for, and left out otherwise.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ReplacementOutput {
    Normals, // the world normal * 0.5 + 0.5 in rgb, the distance along the view in a (0 where nothing is)
};

struct ReplacementShader {
    std::string name;
    ReplacementOutput output = ReplacementOutput::Normals;
    std::vector<std::string> taggedValues; // the values of the camera's tag it has a pass for

    bool Handles(std::string_view tagValue) const;

    // The normals of opaque surfaces ("RenderType" "Opaque").
    static std::shared_ptr<const ReplacementShader> Normals();
};

} // namespace engine
