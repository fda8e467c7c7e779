/*
 * Stores a material's colours, floats and textures in small lists searched by integer id. One
 * table shared by the whole process turns names into ids, so an id found through one material
 * works on all others. Setters add a missing entry, while getters answer with a neutral fallback
 * and add nothing to the material. SetShader fills in what the chosen shader needs without
 * touching values already there.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// The two members mirror each other: names[i] is the string that ids maps to i. Entries are only
// appended, so an id stays valid until the program ends.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Being local to the function, the table is built on first use, so a material constructed during
// static initialisation finds it ready.
PropertyNames& Names() {
    static PropertyNames table;
    return table;
}

// Gives a pointer into the list itself, or null. It is good only until the list grows, since
// push_back may move the elements.
template <class List> auto* FindById(List& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.id == id; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

// Ids count up from 0 in the order names are first asked for. Asking is enough to register a name,
// so HasProperty and the getters by name also grow the table.
int Material::PropertyToID(std::string_view name) {
    PropertyNames& table = Names();
    const std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    // An id that was never handed out makes at() throw; a negative one turns into a huge index and
    // throws as well.
    return Names().names.at(static_cast<size_t>(id));
}

Material::Material(ShaderKind shader) : shader_(shader) {
    SetShader(shader);
}

// Blending and queue are overwritten each time, so custom values have to be set after this call. A
// property that already exists keeps its value, even if it was added as another shader's default.
void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    blend = BlendMode::Opaque;
    renderQueue = RenderQueue::Geometry;
    auto defaultColor = [&](std::string_view n, const glm::vec4& c) {
        if (!HasProperty(n)) SetColor(n, c);
    };
    auto defaultFloat = [&](std::string_view n, float v) {
        if (!HasProperty(n)) SetFloat(n, v);
    };
    switch (shader) {
    case ShaderKind::Lit:
    case ShaderKind::Unlit:
        defaultColor("_Color", glm::vec4(1.f));
        defaultColor("_Color2", glm::vec4(1.f, 1.f, 1.f, 0.f));
        defaultFloat("_Reflection", 1.f);
        // Called for its side effect: it creates the slot with a null texture, so Textures() lists
        // it before a texture is set.
        TextureSlot("_MainTex");
        break;
    case ShaderKind::Sky:
        renderQueue = RenderQueue::Background;
        defaultColor("_Color1", glm::vec4(0.98f, 0.86f, 0.74f, 1.f));
        defaultColor("_Color2", glm::vec4(0.38f, 0.66f, 0.96f, 1.f));
        break;
    case ShaderKind::Water:
        blend = BlendMode::Alpha;
        renderQueue = RenderQueue::Transparent;
        defaultColor("_Color", glm::vec4(0.22f, 0.67f, 0.9f, 0.85f));
        defaultColor("_Color2", glm::vec4(1.f));
        defaultFloat("_FoamDistance", 0.6f);
        defaultFloat("_WaveSpeed", 0.4f);
        defaultFloat("_WaveHeight", 0.04f);
        break;
    case ShaderKind::Particle:
        blend = BlendMode::Alpha;
        renderQueue = RenderQueue::Transparent;
        defaultColor("_Color", glm::vec4(1.f));
        TextureSlot("_MainTex");
        break;
    }
}

// Overrides win, even for "RenderType"; otherwise the answer follows the present shader, queue and
// blend mode.
std::string Material::GetTag(std::string_view tag) const {
    for (const auto& [name, value] : tags_)
        if (name == tag) return value;
    if (tag != "RenderType") return {};
    if (shader_ == ShaderKind::Sky) return "Background";
    return IsTransparent() ? "Transparent" : "Opaque";
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    for (auto& [name, current] : tags_)
        if (name == tag) {
            current = value;
            return;
        }
    tags_.emplace_back(tag, value);
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(PropertyToID(name));
}

// The three lists share one id space, so a float named "_Color" would also count as that property.
bool Material::HasProperty(int id) const {
    return std::any_of(colors_.begin(), colors_.end(), [id](const auto& p) { return p.id == id; }) ||
           std::any_of(floats_.begin(), floats_.end(), [id](const auto& p) { return p.id == id; }) ||
           std::any_of(textures_.begin(), textures_.end(), [id](const auto& p) { return p.id == id; });
}

void Material::SetColor(int id, const glm::vec4& color) {
    if (auto* p = FindById(colors_, id))
        p->value = color;
    else
        colors_.push_back({id, color});
}

glm::vec4 Material::GetColor(int id) const {
    const auto* p = FindById(colors_, id);
    return p ? p->value : glm::vec4(1.f);
}

glm::vec4 Material::color() const {
    // Looked up once per process, which spares hashing the name on each call.
    static const int id = PropertyToID("_Color");
    return GetColor(id);
}

void Material::SetMainColor(const glm::vec4& c) {
    static const int id = PropertyToID("_Color");
    SetColor(id, c);
}

void Material::SetFloat(int id, float value) {
    if (auto* p = FindById(floats_, id))
        p->value = value;
    else
        floats_.push_back({id, value});
}

float Material::GetFloat(int id) const {
    const auto* p = FindById(floats_, id);
    return p ? p->value : 0.f;
}

// Finds or creates the slot. A new "_MainTex" slot also reserves the id of "_MainTex_ST" for its
// scale and offset. The reference holds only until another slot is added.
Material::TextureProperty& Material::TextureSlot(std::string_view name) {
    const int id = PropertyToID(name);
    if (auto* p = FindById(textures_, id)) return *p;
    textures_.push_back({id, PropertyToID(std::string(name) + "_ST"), nullptr});
    return textures_.back();
}

const Material::TextureProperty* Material::FindTexture(std::string_view name) const {
    return FindById(textures_, PropertyToID(name));
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlot(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    // Works before a texture is set: the slot is created with a null texture, and a later
    // SetTexture leaves the offset alone.
    TextureSlot(name).offset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->offset : glm::vec2(0.f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    TextureSlot(name).scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* p = FindTexture(name);
    return p ? p->scale : glm::vec2(1.f);
}

} // namespace engine
