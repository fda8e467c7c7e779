// The feedback kinds, numbered as the game stores them, and what plays them.
#pragma once

namespace engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

const char* HapticKindName(HapticKind kind);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Initialize() = 0;
    virtual void Play(HapticKind kind) = 0;
};

} // namespace engine
