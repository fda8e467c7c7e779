// How a surface is drawn: a shader choice, blending, a render queue and named properties
// ("_Color", "_Color2", "_MainTex" with its offset and scale, floats). Materials are shared through
// shared_ptr; copying one makes an independent instance.
//
// Shaders and the properties they read:
//   Lit      _Color (tint), _MainTex, _Color2 (overlay colour mixed in by its alpha), _Reflection
//   Unlit    _Color, _MainTex, _Color2 as above; no lighting, fogged
//   Sky      _Color1 (bottom), _Color2 (top)
//   Water    _Color (water, alpha = opacity), _Color2 (foam), _FoamDistance (m), _WaveSpeed, _WaveHeight (m)
//   Particle _Color, _MainTex, times the vertex colour; alpha or additive blending, never fogged
// Colours are given as they should look on screen (sRGB), straight alpha.
#pragma once

#include "engine/render/texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class ShaderKind { Lit, Unlit, Sky, Water, Particle };
enum class BlendMode { Opaque, Alpha, Additive };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int Transparent = 3000; // from 2500 on a material is drawn back to front, after the opaque ones
} // namespace RenderQueue

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);

    // A small integer naming a property; the same name always gives the same identifier.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    std::string name;
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = RenderQueue::Geometry;

    ShaderKind Shader() const { return shader_; }
    // Also resets blending and the queue to the shader's usual ones, and adds its default properties.
    void SetShader(ShaderKind shader);
    // Drawn after the opaque ones, back to front, blended (alpha when `blend` says opaque).
    bool IsTransparent() const { return renderQueue >= 2500 || blend != BlendMode::Opaque; }
    // A named tag that replacement shaders pick their pass by. "RenderType" is "Background" for the sky,
    // "Transparent" for a transparent material and "Opaque" otherwise, unless overridden; other tags
    // are empty unless set.
    std::string GetTag(std::string_view tag) const;
    void SetOverrideTag(std::string_view tag, std::string_view value);

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void SetColor(std::string_view name, const glm::vec4& color) { SetColor(PropertyToID(name), color); }
    void SetColor(int id, const glm::vec4& color);
    // Unknown colours read as opaque white.
    glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    glm::vec4 GetColor(int id) const;
    // "_Color", as the main colour.
    glm::vec4 color() const;
    void SetMainColor(const glm::vec4& c);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const; // unknown floats read as 0

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Texture coordinates are uv * scale + offset.
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view name) const;
    // "_MainTex" and its offset, as the main texture.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset("_MainTex", offset); }

    struct ColorProperty {
        int id;
        glm::vec4 value;
    };
    struct FloatProperty {
        int id;
        float value;
    };
    struct TextureProperty {
        int id;
        int transformId; // the "<name>_ST" uniform: scale in xy, offset in zw
        std::shared_ptr<Texture> texture;
        glm::vec2 offset{0.f};
        glm::vec2 scale{1.f};
    };
    const std::vector<ColorProperty>& Colors() const { return colors_; }
    const std::vector<FloatProperty>& Floats() const { return floats_; }
    const std::vector<TextureProperty>& Textures() const { return textures_; }

private:
    TextureProperty& TextureSlot(std::string_view name);
    const TextureProperty* FindTexture(std::string_view name) const;

    ShaderKind shader_;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureProperty> textures_;
    std::vector<std::pair<std::string, std::string>> tags_;
};

} // namespace engine
