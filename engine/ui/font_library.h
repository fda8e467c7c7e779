// The fonts of a run, found by family through fontconfig and loaded once, then shared: the UI's texts
// and the world's text meshes draw their glyphs from the same pages. No font file path is built in.
#pragma once

#include "engine/core/engine_system.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace engine::ui {

class Font;

class FontLibrary : public EngineSystem {
public:
    // A fontconfig pattern such as "Comfortaa:bold": the family and style the default font is made of.
    static constexpr const char* kFallbackPattern = "sans-serif:bold";

    explicit FontLibrary(Engine&) {}

    // The family the default font should be; the closest font installed serves when it is not, with a
    // warning. Fonts loaded before stay valid.
    void SetPreferred(const std::string& pattern) { preferred_ = pattern; }
    // Null, with the reason logged once, when there is no font to open.
    const std::shared_ptr<Font>& Default();

    // The font file fontconfig picks for `pattern` and the family it belongs to; an empty file when it
    // has none at all.
    struct Match {
        std::string file, family;
    };
    static Match Find(const std::string& pattern);

private:
    std::string preferred_ = kFallbackPattern;
    std::map<std::string, std::shared_ptr<Font>> loaded_; // by pattern, null where it failed
};

} // namespace engine::ui
