/*
 * Keeps no flag of its own: IsShown() reads back the active state that Show() and Hide() set.
 */
#include "proto_ui/screen_base.h"

#include "engine/core/game_object.h"

namespace TamselProtoUI::Core {

void ScreenBase::Show() {
    gameObject().SetActive(true);
}

void ScreenBase::Hide() {
    gameObject().SetActive(false);
}

bool ScreenBase::IsShown() const {
    return gameObject().ActiveSelf();
}

} // namespace TamselProtoUI::Core
