// 1000 running tweens of mixed kinds: microseconds per frame and heap allocations per frame.
#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// An engine with `count` looping tweens spread over five kinds, warmed up so the pool has grown.
struct TweenScene {
    explicit TweenScene(int count) : engine(std::make_unique<FixedStepClock>(), nullptr) {
        // Sized once, before any tween is made: the lambdas below hold references to the elements,
        // and a later resize could move them. For 1000 tweens there are 201 elements, and the
        // highest index used is 999 / 5 = 199.
        values.resize(count / 5 + 1);
        for (int i = 0; i < count; ++i) {
            Transform& t = GameObject::Create("mover")->transform();
            const float f = static_cast<float>(i);
            // Each kind gets an equal share, 200 of 1000, and the durations differ from kind to
            // kind, which spreads the loop ends over many frames.
            switch (i % 5) {
            case 0:
                Tweens::Move(t, {f, 1, 2}, 1.f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Rotate(t, glm::vec3(0, f, 30), 0.7f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::Scale(t, 1.5f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 3:
                Tweens::Jump(t, {0, 0, f}, 2, 2, 1.3f).SetLoops(-1);
                break;
            default: {
                float& v = values[i / 5];
                Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.9f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetUpdate(true);
            }
            }
        }
        // What creating the tweens and their first frames allocate is spent here, before a
        // benchmark reads the allocation counter.
        for (int i = 0; i < 10; ++i)
            engine.Frame();
    }
    Engine engine;
    std::vector<float> values;
};

// Call it after the loop, when state.iterations() is the number of frames run; `before` must be
// read just ahead of the loop. 50 allocations over 1000 iterations report 0.05.
void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// The tween stage alone.
void BM_TweenUpdate1000(benchmark::State& state) {
    TweenScene scene(1000);
    TweenManager& tweens = scene.engine.Service<TweenManager>();
    const long before = bench_support::AllocationCount();
    for (auto _ : state)
        tweens.Update(1 / 60.f, 1 / 60.f);
    CountAllocations(state, before);
    // The loops are endless, so a reported count below 1000 would mean the timed work was smaller
    // than intended.
    state.counters["running"] = tweens.RunningCount();
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the same tweens.
void BM_EngineFrame1000Tweens(benchmark::State& state) {
    TweenScene scene(1000);
    const long before = bench_support::AllocationCount();
    for (auto _ : state)
        scene.engine.Frame();
    CountAllocations(state, before);
}
BENCHMARK(BM_EngineFrame1000Tweens)->Unit(benchmark::kMicrosecond);

// Starting and finishing short tweens every frame reuses pooled records.
void BM_TweenChurn(benchmark::State& state) {
    // Zero tweens: only the engine and its ten warm-up frames.
    TweenScene scene(0);
    Transform& t = GameObject::Create("churn")->transform();
    // A 0.05 s tween can outlive the frame that starts it, so several may overlap; these rounds
    // bring that overlap to its steady level before counting starts.
    for (int i = 0; i < 20; ++i) {
        Tweens::Move(t, {1, 0, 0}, 0.05f);
        scene.engine.Frame();
    }
    const long before = bench_support::AllocationCount();
    for (auto _ : state) {
        Tweens::Move(t, {1, 0, 0}, 0.05f);
        scene.engine.Frame();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

} // namespace
