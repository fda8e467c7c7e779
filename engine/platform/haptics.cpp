/*
 * Passes feedback to a replaceable backend and gets that backend ready on first use.
 */
#include "engine/platform/haptics.h"

#include "engine/platform/haptics_desktop_backend.h"

namespace engine {

Haptics::Haptics(Engine&) : backend_(std::make_unique<HapticsDesktopBackend>()) {}

void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null leaves the current backend in place, so Vibrate can use `backend_` unchecked.
    if (!backend) return;
    backend_ = std::move(backend);
    initialized_ = false;
}

void Haptics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    backend_->Initialize();
}

void Haptics::Vibrate(HapticKind kind) {
    Initialize();
    backend_->Play(kind);
}

} // namespace engine
