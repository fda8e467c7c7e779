// The size and colour a kit message is shown in.
#pragma once

#include <glm/vec4.hpp>

namespace TamselProtoUI::Core {

struct ProtoUIFontOptions {
    float size = 64;
    glm::vec4 color{1.f};

    ProtoUIFontOptions() = default;
    explicit ProtoUIFontOptions(float fontSize) : size(fontSize) {}
    explicit ProtoUIFontOptions(const glm::vec4& textColor) : color(textColor) {}
    ProtoUIFontOptions(const glm::vec4& textColor, float fontSize) : size(fontSize), color(textColor) {}
};

} // namespace TamselProtoUI::Core
