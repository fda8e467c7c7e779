// One whole engine frame of a level's moving parts: 150 carriers walked by navigation agents, each with
// a kinematic body and capsule, an animated rig, a per-frame event and a looping tween, on a 10 x 300
// track with 30 obstacles. Reports microseconds per frame and heap allocations per frame.
// - BM_CarrierFrame: as the game plays it, with the relevance focus on a rider running up the track;
// - BM_CarrierFrameAllInFocus: no focus, so every carrier gets the full work;
// - BM_LibraryFloor: the same scene with the libraries used naively, as the floor to beat: one DetourCrowd
//   with high-quality avoidance for 150 agents on the same mesh, and one Bullet world stepping 150
//   kinematic capsules among the obstacles, and nothing else (no rigs, events or tweens).
#include "bench/support/allocation_counter.h"
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/relevance_focus.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kCarriers = 150;
constexpr int kObstacles = 30;
constexpr int kTiles = 30; // 10 m each
constexpr float kTrackLength = 10.f * kTiles;
constexpr float kFrame = 1.f / 60.f;
constexpr float kRiderSpeed = 4.f; // how fast the focus runs up the track, metres per second
constexpr float kCarrierRadius = 0.4f, kCarrierHeight = 1.8f;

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

// The track, its obstacles and the navigation mesh over them, in an engine of its own.
struct Track {
    Engine engine{std::make_unique<FixedStepClock>(), nullptr};
    std::mt19937 rng{11};
    std::vector<glm::vec3> obstacles;

    Track() {
        GameObject* track = GameObject::Create("Track");
        auto* surface = track->AddComponent<NavMeshSurface>();
        for (int i = 0; i < kTiles; ++i) {
            GameObject* tile = GameObject::Create("Tile", &track->transform());
            tile->layer = Layers::NameToLayer("Floor");
            tile->transform().SetPosition({0, -0.1f, 5.f + 10.f * i});
            tile->AddComponent<NavMeshSource>()->SetBox(glm::vec3(0), {10, 0.2f, 10});
            tile->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
        }
        std::uniform_real_distribution<float> across(-3.5f, 3.5f);
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* obstacle = GameObject::Create("Obstacle", &track->transform());
            obstacle->tag = "Obstacle";
            obstacles.emplace_back(across(rng), 1, 15.f + 9.f * i);
            obstacle->transform().SetPosition(obstacles.back());
            obstacle->AddComponent<NavMeshObstacle>()->size = {2, 2, 0.5f};
            obstacle->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
        }
        surface->BuildNavMesh();
    }

    glm::vec3 RandomStart() {
        return {std::uniform_real_distribution<float>(-4, 4)(rng), 0,
                std::uniform_real_distribution<float>(2, kTrackLength - 2)(rng)};
    }
};

struct Level : Track {
    bool focused = false;
    float riderZ = 0;

    explicit Level(bool withFocus) : focused(withFocus) {
        const HumanoidProportions proportions;
        const auto controller = HumanoidControllers::Carrier(proportions);
        for (int i = 0; i < kCarriers; ++i) {
            GameObject* carrier = GameObject::Create("Carrier");
            carrier->tag = "Rideable";
            carrier->layer = Layers::NameToLayer("Rideable");
            carrier->transform().SetPosition(RandomStart());
            carrier->AddComponent<Rigidbody>()->SetKinematic(true);
            auto* capsule = carrier->AddComponent<CapsuleCollider>();
            capsule->SetRadius(kCarrierRadius);
            capsule->SetHeight(kCarrierHeight);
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
        if (focused) {
            // A rider running up the track, looked at along it, as the game's focus is.
            riderZ = std::fmod(riderZ + kRiderSpeed * kFrame, kTrackLength);
            engine.Service<RelevanceFocus>().SetFocus({0, 0, riderZ}, {0, 0, 1});
        }
        gFrameEvent.Raise(static_cast<int>(engine.Time().frameCount));
        engine.Frame();
    }
};

void CarrierFrame(benchmark::State& state, bool withFocus) {
    Level level(withFocus);
    const long before = bench_support::AllocationCount();
    for (auto _ : state)
        level.Frame();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["carriers"] = kCarriers;
}

void BM_CarrierFrame(benchmark::State& state) {
    CarrierFrame(state, true);
}
BENCHMARK(BM_CarrierFrame)->Unit(benchmark::kMicrosecond);

void BM_CarrierFrameAllInFocus(benchmark::State& state) {
    CarrierFrame(state, false);
}
BENCHMARK(BM_CarrierFrameAllInFocus)->Unit(benchmark::kMicrosecond);

// The same scene driven straight through the libraries, the way their samples use them.
struct LibraryFloor : Track {
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<int> agents;
    std::vector<glm::vec3> targets;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btCapsuleShape capsule{kCarrierRadius, kCarrierHeight - 2.f * kCarrierRadius};
    btBoxShape obstacleShape{btVector3(1.f, 1.f, 0.25f)};
    btBoxShape floorShape{btVector3(5.f, 0.1f, kTrackLength * 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const dtQueryFilter filter;

    LibraryFloor() {
        const dtNavMesh* mesh = engine.Service<NavigationWorld>().Query()->getAttachedNavMesh();
        crowd->init(kCarriers, kCarrierRadius, const_cast<dtNavMesh*>(mesh));
        dtObstacleAvoidanceParams high = *crowd->getObstacleAvoidanceParams(0);
        high.velBias = 0.5f;
        high.adaptiveDivs = 7;
        high.adaptiveRings = 3;
        high.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(0, &high);

        AddStatic(floorShape, {0, -0.1f, kTrackLength * 0.5f});
        for (const glm::vec3& p : obstacles)
            AddStatic(obstacleShape, p);
        for (int i = 0; i < kCarriers; ++i) {
            const glm::vec3 start = RandomStart();
            dtCrowdAgentParams params{};
            params.radius = kCarrierRadius;
            params.height = kCarrierHeight;
            params.maxAcceleration = 8.f;
            params.maxSpeed = std::uniform_real_distribution<float>(2, 3)(rng);
            params.collisionQueryRange = params.radius * 12.f;
            params.pathOptimizationRange = params.radius * 30.f;
            params.separationWeight = 2.f;
            params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                 DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            params.obstacleAvoidanceType = 0;
            const float extents[3] = {2, 4, 2};
            float onMesh[3];
            dtPolyRef ref = 0;
            crowd->getNavMeshQuery()->findNearestPoly(&start.x, extents, &filter, &ref, onMesh);
            agents.push_back(crowd->addAgent(onMesh, &params));
            targets.emplace_back(onMesh[0], onMesh[1], onMesh[2]);
            Retarget(i);

            auto motion = std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(onMesh[0], onMesh[1] + 0.9f, onMesh[2])));
            btRigidBody::btRigidBodyConstructionInfo info(0.f, motion.get(), &capsule);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            motions.push_back(std::move(motion));
            bodies.push_back(std::move(body));
        }
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    ~LibraryFloor() {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        dtFreeCrowd(crowd);
    }

    void AddStatic(btCollisionShape& shape, const glm::vec3& at) {
        auto body =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &shape));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }

    // A point ten metres further up the track, once the agent is near its target.
    void Retarget(int i) {
        const float* at = crowd->getAgent(agents[i])->npos;
        if (std::hypot(at[0] - targets[i].x, at[2] - targets[i].z) > 2.f) return;
        const float wanted[3] = {at[0], at[1], std::min(at[2] + 10.f, kTrackLength - 1.f)};
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float onMesh[3];
        crowd->getNavMeshQuery()->findNearestPoly(wanted, extents, &filter, &ref, onMesh);
        if (!ref) return;
        crowd->requestMoveTarget(agents[i], ref, onMesh);
        targets[i] = {onMesh[0], onMesh[1], onMesh[2]};
    }

    void Frame() {
        for (int i = 0; i < kCarriers; ++i)
            Retarget(i);
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kCarriers; ++i) {
            const float* p = crowd->getAgent(agents[i])->npos;
            motions[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 0.9f, p[2])));
        }
        world.stepSimulation(kFrame, 2, static_cast<float>(TimeState::kFixedStep));
    }
};

void BM_LibraryFloor(benchmark::State& state) {
    LibraryFloor floor;
    for (auto _ : state)
        floor.Frame();
    state.counters["carriers"] = kCarriers;
}
BENCHMARK(BM_LibraryFloor)->Unit(benchmark::kMicrosecond);

// The event and tween paths alone, which must not allocate in steady state.
void BM_EventAndTweenPaths(benchmark::State& state) {
    Level level(true);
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
