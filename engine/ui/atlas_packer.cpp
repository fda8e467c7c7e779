#include "engine/ui/atlas_packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>

#include <vector>

namespace engine::ui {

struct AtlasPacker::Skyline {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : skyline_(std::make_unique<Skyline>()), width_(width), padding_(padding) {
    // One node per column: the packer never runs out of them.
    skyline_->nodes.resize(static_cast<size_t>(width));
    stbrp_init_target(&skyline_->context, width, height, skyline_->nodes.data(), width);
}

AtlasPacker::~AtlasPacker() = default;
AtlasPacker::AtlasPacker(AtlasPacker&&) noexcept = default;
AtlasPacker& AtlasPacker::operator=(AtlasPacker&&) noexcept = default;

std::optional<glm::ivec2> AtlasPacker::Pack(int w, int h) {
    stbrp_rect rect{};
    rect.w = w + padding_;
    rect.h = h + padding_;
    if (!stbrp_pack_rects(&skyline_->context, &rect, 1) || !rect.was_packed) return std::nullopt;
    return glm::ivec2(rect.x + padding_ / 2, rect.y + padding_ / 2);
}

// The skyline keeps its columns' heights; a taller picture only lifts the limit it packs under.
void AtlasPacker::SetHeight(int height) {
    skyline_->context.height = height;
}

int AtlasPacker::Height() const {
    return skyline_->context.height;
}

} // namespace engine::ui
