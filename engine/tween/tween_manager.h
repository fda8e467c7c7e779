// Owns and advances every tween of an engine: engine.Service<TweenManager>(), in the Update stage.
// Scaled tweens advance by the scaled step, real-time ones by the unscaled step. Tween storage is pooled:
// once the pool has grown to the peak number of tweens, running them allocates nothing.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;

class TweenManager : public EngineSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    void Update(float deltaTime, float unscaledDeltaTime) override;

    // A new tween of `kind`; the shortcuts in Tweens fill in its target and values through Record().
    Tween Make(detail::TweenKind kind, float duration);
    Sequence MakeSequence();
    detail::TweenRecord* Record(const Tween& tween) const;

    // Kills the running tweens made with `target` (a transform, or what SetTarget named); returns how many.
    // Without `complete` none of them runs OnComplete.
    int KillTarget(const void* target, bool complete = false);
    // Running tweens and sequences, not counting those placed inside sequences.
    int RunningCount() const;

private:
    friend class Tween;
    friend class Sequence;

    detail::TweenRecord& At(uint32_t index) const { return *records_[index]; }
    double Span(const detail::TweenRecord& r) const;
    void Step(detail::TweenRecord& r, double dt);
    void Seek(detail::TweenRecord& r, double from, double to, bool silent);
    void SeekSequence(detail::TweenRecord& r, double from, double to, bool silent);
    void SeekEntries(detail::TweenRecord& r, double from, double to, bool silent);
    void Rewind(detail::TweenRecord& r, bool toStart);
    void Startup(detail::TweenRecord& r);
    void Apply(detail::TweenRecord& r, double time);
    void ApplyValue(detail::TweenRecord& r, float eased);
    void BuildShake(detail::TweenRecord& r);
    void Kill(detail::TweenRecord& r, bool complete);
    void Release(detail::TweenRecord& r, bool runOnKill);
    void FreeKilled();
    void Free(uint32_t index);
    float RandomValue();

    Engine& engine_;
    std::shared_ptr<detail::Liveness> alive_;
    std::vector<std::unique_ptr<detail::TweenRecord>> records_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_; // top-level tweens in the order they were made
    bool targetLost_ = false;
    uint32_t random_ = 0x2545F491u; // shakes draw from their own generator, not the game's
};

} // namespace engine
