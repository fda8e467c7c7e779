#include "engine/ui/atlas_packer.h"

namespace engine::ui {

std::optional<glm::ivec2> AtlasPacker::Pack(int w, int h) {
    const int pw = w + padding_, ph = h + padding_;
    if (pw > width_) return std::nullopt;
    // The lowest shelf that fits without wasting more than half its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= ph && s.height <= ph * 2 && s.used + pw <= width_ &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (nextY_ + ph > height_) return std::nullopt;
        shelves_.push_back({nextY_, ph, 0});
        nextY_ += ph;
        best = &shelves_.back();
    }
    const glm::ivec2 at(best->used + padding_ / 2, best->y + padding_ / 2);
    best->used += pw;
    return at;
}

} // namespace engine::ui
