// Sprites packed into one shared picture, found by name. The picture grows downwards when full, so
// sprites made earlier keep their pixel places.
#pragma once

#include "engine/ui/atlas_packer.h"
#include "engine/ui/sprite.h"

#include <map>
#include <string>

namespace engine::ui {

class SpriteAtlas {
public:
    explicit SpriteAtlas(int width = 1024, int height = 256);

    // Copies `picture` in and returns its sprite; a name given twice replaces the lookup entry.
    SpritePtr Add(const std::string& name, const engine::Image& picture, glm::vec4 border = glm::vec4(0.f),
                  float pixelsPerUnit = 100.f);
    SpritePtr Find(const std::string& name) const;
    const std::shared_ptr<engine::Image>& Texture() const { return texture_; }

private:
    std::shared_ptr<engine::Image> texture_;
    AtlasPacker packer_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

} // namespace engine::ui
