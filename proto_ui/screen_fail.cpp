/*
 * Fills in the reason before switching the screen on; without a text it still shows.
 */
#include "proto_ui/screen_fail.h"

#include "engine/ui/text.h"

namespace TamselProtoUI::Core {

void ScreenFail::Show(const std::string& reason) {
    if (reasonText) reasonText->text = reason;
    Show();
}

} // namespace TamselProtoUI::Core
