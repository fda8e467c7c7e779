/*
 * Copies a hint's message into its text, if it has one.
 */
#include "proto_ui/screen_tutorial.h"

#include "engine/ui/text.h"

namespace TamselProtoUI::Core {

void ScreenTutorial::ShowWords() {
    if (tutorialText) tutorialText->text = message;
}

} // namespace TamselProtoUI::Core
