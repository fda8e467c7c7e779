// Physics cost of a level's worth of carriers: 150 kinematic boxes walking a 10 x 300 m track
// among 30 static obstacles, moved by code and stepped once per iteration.
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Carriers stand five to a row, so 150 of them fill 30 rows.
constexpr int kCarriers = 150;
constexpr int kObstacles = 30;
constexpr float kTrackLength = 300.f;
constexpr float kTrackWidth = 10.f;
constexpr float kSpeed = 3.f; // metres per second

class HitCounter : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++hits; }
    int hits = 0;
};

// Holds the engine and the level both benchmarks run on. The two vectors keep raw pointers into
// objects made while engine_ exists, so engine_ is declared first and outlives them.
class Track {
public:
    Track() : engine_(std::make_unique<engine::FixedStepClock>(), nullptr) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The floor is 1 m thick, so a centre at y = -0.5 puts its top at y = 0. Half the length
        // in z makes it run from 0 to 300.
        floor->transform().SetPosition({0, -0.5f, kTrackLength * 0.5f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({kTrackWidth, 1, kTrackLength});
        for (int i = 0; i < kObstacles; ++i) {
            engine::GameObject* obstacle = engine::GameObject::Create("Obstacle");
            // Scatters obstacles over whole metres from -4 to 4 without randomness: i = 0, 1, 2
            // give -4, 3, 1. As 7 and 9 share no factor, nine obstacles in a row take nine
            // different places.
            const float x = static_cast<float>((i * 7) % 9) - 4.f;
            obstacle->transform().SetPosition({x, 0.5f, 10.f * static_cast<float>(i) + 5.f});
            obstacle->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 1});
        }
        for (int i = 0; i < kCarriers; ++i) {
            engine::GameObject* carrier = engine::GameObject::Create("Carrier");
            // Five lanes 2 m apart, from -4 to 4. The integer division i / 5 below picks the row:
            // carrier 7 gets lane 0 and z = 2.
            const float lane = static_cast<float>(i % 5) * 2.f - 4.f;
            carrier->transform().SetPosition({lane, 0.4f, 2.f * static_cast<float>(i / 5)});
            carrier->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.8f));
            carrier->AddComponent<engine::Rigidbody>()->SetKinematic(true);
            counters_.push_back(carrier->AddComponent<HitCounter>());
            carriers_.push_back(&carrier->transform());
        }
        World().SyncTransforms();
    }

    engine::PhysicsWorld& World() { return engine_.Service<engine::PhysicsWorld>(); }

    // Moves the carriers first and then steps the world once, so the step sees the whole crowd at
    // its new places.
    void Advance() {
        const float step = static_cast<float>(engine::TimeState::kFixedStep);
        for (engine::Transform* t : carriers_) {
            glm::vec3 p = t->Position();
            p.z += kSpeed * step;
            // Subtracting the length keeps the overshoot, so 300.04 becomes 0.04 and the spacing
            // between rows survives the wrap.
            if (p.z > kTrackLength) p.z -= kTrackLength;
            t->SetPosition(p);
        }
        World().FixedStep(step);
    }

    int Hits() const {
        int total = 0;
        for (const HitCounter* c : counters_)
            total += c->hits;
        return total;
    }

    glm::vec3 CarrierPosition(int index) const { return carriers_[static_cast<size_t>(index)]->Position(); }

private:
    engine::Engine engine_;
    std::vector<engine::Transform*> carriers_;
    std::vector<HitCounter*> counters_;
};

void BM_PhysicsStep(benchmark::State& state) {
    Track track;
    for (auto _ : state)
        track.Advance();
    state.SetItemsProcessed(state.iterations());
    // A total over the whole run, so it grows with the number of iterations.
    state.counters["hits"] = track.Hits();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The aiming query of a rider in flight, once per frame, among the same carriers.
void BM_OverlapSphere(benchmark::State& state) {
    Track track;
    for (int i = 0; i < 10; ++i)
        track.Advance();
    const unsigned mask = engine::Layers::kAllLayers;
    int index = 0;
    size_t found = 0;
    for (auto _ : state) {
        const glm::vec3 centre = track.CarrierPosition(index) + glm::vec3(0, 1, 0);
        // 7 shares no factor with 150, so the queries visit each carrier once before repeating: 0,
        // 7, ... 147, 4.
        index = (index + 7) % kCarriers;
        found += engine::Physics::OverlapSphere(centre, 3.f, mask, false).size();
    }
    benchmark::DoNotOptimize(found);
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

} // namespace
