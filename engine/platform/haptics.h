// Haptic feedback: engine.Service<Haptics>(). Phones buzz; the desktop backend writes a debug line, and
// tests put a recording backend in place.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/platform/haptics_backend.h"

#include <memory>

namespace engine {

class Engine;

class Haptics : public EngineSystem {
public:
    explicit Haptics(Engine& engine);

    // Puts `backend` in place; it is initialised on the next Initialize or Vibrate.
    void UseBackend(std::unique_ptr<HapticsBackend> backend);
    HapticsBackend& Backend() { return *backend_; }

    // Gets the backend ready; calls after the first do nothing.
    void Initialize();
    bool Initialized() const { return initialized_; }
    // Initialises first when nobody did.
    void Vibrate(HapticKind kind);

private:
    std::unique_ptr<HapticsBackend> backend_;
    bool initialized_ = false;
};

} // namespace engine
