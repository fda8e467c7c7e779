/*
 * Writes the level number exactly as given, so callers pass it counted from 1, then shows the
 * screen.
 */
#include "proto_ui/screen_success.h"

#include "engine/ui/text.h"

#include <string>

namespace TamselProtoUI::Core {

void ScreenSuccess::Show(int level) {
    if (levelText) levelText->text = "Level " + std::to_string(level);
    Show();
}

} // namespace TamselProtoUI::Core
