// Keeps every feedback it is asked for, for tests.
#pragma once

#include "engine/platform/haptics_backend.h"

#include <vector>

namespace engine {

class HapticsRecordingBackend : public HapticsBackend {
public:
    void Initialize() override { ++initializeCount; }
    void Play(HapticKind kind) override { played.push_back(kind); }

    int initializeCount = 0;
    std::vector<HapticKind> played;
};

} // namespace engine
