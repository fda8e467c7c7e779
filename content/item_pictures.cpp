/*
 * Gives items their thumbnail, unlock and silhouette sprites through a process-wide cache keyed by
 * look. A look missing from the cache is rendered by the studio and wrapped into three sprites;
 * items with an equal key then point to the same ones.
 */
#include "content/item_pictures.h"

#include "content/item_studio.h"
#include "engine/core/log.h"
#include "engine/render/image_scaling.h"
#include "world/rope_pattern.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace Content {

namespace {

struct ItemSprites {
    engine::ui::SpritePtr thumb, full, empty;
};

engine::ui::SpritePtr MakeSprite(const std::string& name, engine::Image image) {
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = name;
    // The size is read here, before the image is moved into the texture below.
    sprite->rect = {0.f, 0.f, static_cast<float>(image.width), static_cast<float>(image.height)};
    sprite->texture = std::make_shared<engine::Image>(std::move(image));
    return sprite;
}

// Items that look alike share their pictures.
std::string LookKey(const Models::ItemModel& item) {
    // The prefix keeps a skin's material name from matching a rope texture of the same name.
    return item.Type == Models::ItemType::Skin ? "Skin-" + item.SkinMaterial
                                               : World::RopePattern::TextureName(item.Rope);
}

std::map<std::string, ItemSprites>& Cache() {
    static std::map<std::string, ItemSprites> cache;
    return cache;
}

} // namespace

int FillItemPictures(engine::Engine& engine, const std::vector<std::unique_ptr<Models::ItemModel>>& items) {
    if (!ItemStudio::Available(engine)) return 0;
    const auto began = std::chrono::steady_clock::now();
    std::optional<ItemStudio> studio;
    int rendered = 0;
    for (const auto& item : items) {
        const std::string key = LookKey(*item);
        auto found = Cache().find(key);
        if (found == Cache().end()) {
            // Made on the first miss, so a call served wholly from the cache sets up no stage; it
            // is torn down on return.
            if (!studio) studio.emplace(engine);
            ItemStudio::Pictures pictures = studio->Render(*item);
            // A failed render leaves the item's pictures as they were and caches nothing, so the
            // look is tried again when it next comes up.
            if (pictures.full.width == 0) continue;
            ItemSprites sprites;
            // The half-size thumbnail has to be taken before the next line moves the full picture
            // away.
            sprites.thumb = MakeSprite(key + "-Thumb", engine::Downscale(pictures.full, 2));
            sprites.full = MakeSprite(key + "-Full", std::move(pictures.full));
            sprites.empty = MakeSprite(key + "-Empty", std::move(pictures.silhouette));
            found = Cache().emplace(key, std::move(sprites)).first;
            // Counts looks, not items: two items sharing one new look add one.
            ++rendered;
        }
        item->Thumb = found->second.thumb;
        item->UnlockFull = found->second.full;
        item->UnlockEmpty = found->second.empty;
    }
    if (rendered > 0) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        engine::Log::Info("Item pictures: " + std::to_string(rendered) + " rendered in " +
                          std::to_string(static_cast<int>(ms)) + " ms");
    }
    return rendered;
}

} // namespace Content
