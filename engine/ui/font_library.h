// The fonts of a run, loaded once and shared: the UI's texts and the world's text meshes draw their
// glyphs from the same pages.
#pragma once

#include "engine/core/engine_system.h"

#include <memory>

namespace engine {
class Engine;
}

namespace engine::ui {

class Font;

class FontLibrary : public EngineSystem {
public:
    explicit FontLibrary(Engine&) {}

    // Null, with the reason logged once, when there is no font to open.
    const std::shared_ptr<Font>& Default();

private:
    bool tried_ = false;
    std::shared_ptr<Font> default_;
};

} // namespace engine::ui
