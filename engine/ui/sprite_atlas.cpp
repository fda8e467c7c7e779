/*
 * Packs pictures into one shared image and hands out sprites that record their region of it. Add
 * finds a place, doubling the image's height until there is one, then copies the pixels and
 * registers the sprite for Find.
 */
#include "engine/ui/sprite_atlas.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace {
constexpr int kPadding = 2;
}

SpriteAtlas::SpriteAtlas(int width, int height)
    : texture_(std::make_shared<engine::Image>(width, height)), packer_(width, height, kPadding) {}

SpritePtr SpriteAtlas::Add(const std::string& name, const engine::Image& picture, glm::vec4 border,
                           float pixelsPerUnit) {
    std::optional<glm::ivec2> at = packer_.Pack(picture.width, picture.height);
    // Only height grows, so a picture too wide must not enter the loop, or it would never end. At
    // width 1024 the limit is 1022.
    while (!at && picture.width + kPadding <= texture_->width) {
        const int grown = texture_->height * 2;
        // With the width fixed, old rows keep their offsets and the new ones start transparent.
        // Uv() divides by the current height, so coordinates taken before growth no longer match.
        texture_->rgba.resize(static_cast<size_t>(texture_->width) * grown * 4, 0);
        texture_->height = grown;
        packer_.SetHeight(grown);
        at = packer_.Pack(picture.width, picture.height);
    }
    if (!at) {
        Log::Error("sprite '" + name + "' is wider than its atlas");
        return nullptr;
    }
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(texture_->Pixel(at->x, at->y + y), picture.Pixel(0, y),
                    static_cast<size_t>(picture.width) * 4);
    ++texture_->version;

    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture_;
    sprite->rect = glm::vec4(at->x, at->y, picture.width, picture.height);
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprites_[name] = sprite;
    return sprite;
}

SpritePtr SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

} // namespace engine::ui
