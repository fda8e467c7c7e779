// One whole engine frame of a level's moving parts: 150 carriers walked by navigation agents, each with
// a kinematic body and capsule, an animated rig, a per-frame event and a looping tween, on a 10 x 300
// track with 30 obstacles. Reports microseconds per frame and heap allocations per frame.
#include "bench/support/allocation_counter.h"
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

using namespace engine;

constexpr int kCarriers = 150;
constexpr int kObstacles = 30;
constexpr int kTiles = 30; // 10 m each

// Raised once a frame and heard by every carrier, as the game's state and money events are.
Event<int> gFrameEvent;

// Walks its carrier forward as the riderless carriers do: a destination ten metres ahead while the
// path is complete.
class WalkAhead : public Behaviour {
public:
    NavMeshAgent* agent = nullptr;
    int heard = 0;
    void Start() override {
        gFrameEvent.Subscribe([this](int frame) { heard = frame; }, this);
    }
    void OnDestroy() override { gFrameEvent.UnsubscribeAll(this); }
    void Update() override {
        if (agent->PathStatus() == NavMeshPathStatus::PathComplete)
            agent->SetDestination(transform().Position() + glm::vec3(0, 0, 10));
    }
};

struct Level {
    Engine engine{std::make_unique<FixedStepClock>(), nullptr};
    std::mt19937 rng{11};

    Level() {
        GameObject* track = GameObject::Create("Track");
        auto* surface = track->AddComponent<NavMeshSurface>();
        for (int i = 0; i < kTiles; ++i) {
            GameObject* tile = GameObject::Create("Tile", &track->transform());
            tile->layer = Layers::NameToLayer("Floor");
            tile->transform().SetPosition({0, -0.1f, 5.f + 10.f * i});
            tile->AddComponent<NavMeshSource>()->SetBox(glm::vec3(0), {10, 0.2f, 10});
            tile->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
        }
        std::uniform_real_distribution<float> across(-3.5f, 3.5f), along(2, 298);
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* obstacle = GameObject::Create("Obstacle", &track->transform());
            obstacle->tag = "Obstacle";
            obstacle->transform().SetPosition({across(rng), 1, 15.f + 9.f * i});
            obstacle->AddComponent<NavMeshObstacle>()->size = {2, 2, 0.5f};
            obstacle->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
        }
        surface->BuildNavMesh();

        const HumanoidProportions proportions;
        const auto controller = HumanoidControllers::Carrier(proportions);
        for (int i = 0; i < kCarriers; ++i) {
            GameObject* carrier = GameObject::Create("Carrier");
            carrier->tag = "Rideable";
            carrier->layer = Layers::NameToLayer("Rideable");
            carrier->transform().SetPosition(
                {std::uniform_real_distribution<float>(-4, 4)(rng), 0, along(rng)});
            carrier->AddComponent<Rigidbody>()->SetKinematic(true);
            auto* capsule = carrier->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0, 0.9f, 0});
            auto* agent = carrier->AddComponent<NavMeshAgent>();
            agent->speed = std::uniform_real_distribution<float>(2, 3)(rng);
            carrier->AddComponent<WalkAhead>()->agent = agent;
            GameObject* model = GameObject::Create("Model", &carrier->transform());
            HumanoidRig::Build(model->transform(), proportions);
            auto* animator = model->AddComponent<Animator>();
            animator->SetController(controller);
            animator->Play("Run", (i % 10) * 0.1f);
            Tweens::Scale(model->transform(), glm::vec3(1.02f), 0.4f).SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 30; ++i)
            Frame();
    }

    void Frame() {
        gFrameEvent.Raise(static_cast<int>(engine.Time().frameCount));
        engine.Frame();
    }
};

void BM_CarrierFrame(benchmark::State& state) {
    Level level;
    const long before = bench_support::AllocationCount();
    for (auto _ : state)
        level.Frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["carriers"] = kCarriers;
}
BENCHMARK(BM_CarrierFrame)->Unit(benchmark::kMicrosecond);

// The event and tween paths alone, which must not allocate in steady state.
void BM_EventAndTweenPaths(benchmark::State& state) {
    Level level;
    TweenManager& tweens = level.engine.Service<TweenManager>();
    const long before = bench_support::AllocationCount();
    for (auto _ : state) {
        gFrameEvent.Raise(1);
        tweens.Update(1.f / 60, 1.f / 60);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventAndTweenPaths)->Unit(benchmark::kMicrosecond);

} // namespace
