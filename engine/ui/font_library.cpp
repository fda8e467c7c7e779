#include "engine/ui/font_library.h"

#include "engine/ui/font.h"

namespace engine::ui {

namespace {
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

const std::shared_ptr<Font>& FontLibrary::Default() {
    if (!tried_) {
        tried_ = true;
        default_ = Font::Load(kDefaultFontPath);
    }
    return default_;
}

} // namespace engine::ui
