/*
 * Keeps raw line pointers without duplicates; adding twice or removing an absent line changes
 * nothing.
 */
#include "engine/effects/line_renderers.h"

#include <algorithm>

namespace engine {

void LineRenderers::Add(LineRenderer* line) {
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
}

void LineRenderers::Remove(LineRenderer* line) {
    std::erase(lines_, line);
}

} // namespace engine
