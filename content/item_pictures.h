// Fills the items' pictures (Thumb, UnlockFull, UnlockEmpty) by rendering each item in the item studio.
#pragma once

#include "models/item_model.h"

#include <memory>
#include <vector>

namespace engine {
class Engine;
}

namespace Content {

// Each look is rendered once per process and kept, so a later boot (or an item with the same look) reuses
// the pictures; they live on the CPU, so they outlast any GL context. Without a GL renderer (headless)
// the sprites stay empty. Returns how many looks it rendered now.
int FillItemPictures(engine::Engine& engine, const std::vector<std::unique_ptr<Models::ItemModel>>& items);

} // namespace Content
