// The desktop has no motor: each feedback becomes a debug line in the log.
#pragma once

#include "engine/platform/haptics_backend.h"

namespace engine {

class HapticsDesktopBackend : public HapticsBackend {
public:
    void Initialize() override;
    void Play(HapticKind kind) override;
};

} // namespace engine
