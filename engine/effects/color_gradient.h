// A colour over a normalised time 0..1: colour keys (rgb) and alpha keys, each blended linearly.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <vector>

namespace engine {

class ColorGradient {
public:
    struct ColorKey {
        float time = 0.f;
        glm::vec3 color{1.f};
    };
    struct AlphaKey {
        float time = 0.f;
        float alpha = 1.f;
    };

    ColorGradient() = default;
    ColorGradient(std::initializer_list<ColorKey> colorKeys, std::initializer_list<AlphaKey> alphaKeys);

    // Keys are kept sorted by time.
    void AddColorKey(float time, const glm::vec3& color);
    void AddAlphaKey(float time, float alpha);
    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }

    // Outside the keys the nearest key holds; with no colour keys rgb is white, with no alpha keys alpha
    // is 1.
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

} // namespace engine
