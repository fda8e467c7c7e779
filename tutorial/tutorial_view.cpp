/*
 * Each public call picks one prompt, and Prompt shows the view and then sets all three objects at
 * once, so the prompt of an earlier step cannot stay on screen.
 */
#include "tutorial/tutorial_view.h"

#include "engine/core/game_object.h"

namespace Tutorials {

namespace {
// A prompt that was not set is skipped.
void SetShown(engine::Transform* prompt, bool shown) {
    if (prompt) prompt->gameObject().SetActive(shown);
}
} // namespace

void TutorialView::Prompt(bool touchAndHold, bool hold, bool release) {
    Show();
    SetShown(TouchAndHold, touchAndHold);
    SetShown(Hold, hold);
    SetShown(Release, release);
}

void TutorialView::ShowTouchHold() {
    Prompt(true, false, false);
}
void TutorialView::ShowHold() {
    Prompt(false, true, false);
}
void TutorialView::ShowRelease() {
    Prompt(false, false, true);
}

} // namespace Tutorials
