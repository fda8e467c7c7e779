/*
 * Matches a material's tag value against a replacement's list by exact, case-sensitive comparison,
 * and hands out one shared normals replacement, created on first request.
 */
#include "engine/render/replacement_shader.h"

#include <algorithm>

namespace engine {

bool ReplacementShader::Handles(std::string_view tagValue) const {
    return std::find(taggedValues.begin(), taggedValues.end(), tagValue) != taggedValues.end();
}

std::shared_ptr<const ReplacementShader> ReplacementShader::Normals() {
    static const auto normals = std::make_shared<const ReplacementShader>(
        ReplacementShader{"Normals", ReplacementOutput::Normals, {"Opaque"}});
    return normals;
}

} // namespace engine
