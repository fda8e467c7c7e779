/*
 * Writes log lines at debug level instead of driving a motor, naming each feedback through
 * HapticKindName.
 */
#include "engine/platform/haptics_desktop_backend.h"

#include "engine/core/log.h"

#include <string>

namespace engine {

void HapticsDesktopBackend::Initialize() {
    Log::Debug("Haptics: ready (desktop, no motor)");
}

void HapticsDesktopBackend::Play(HapticKind kind) {
    Log::Debug(std::string("Haptics: ") + HapticKindName(kind));
}

} // namespace engine
