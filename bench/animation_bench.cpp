// 150 humanoids running with both hands held by IK: one engine frame per iteration, so the time
// column reads as microseconds per frame.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_ik_behaviour.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/animation/humanoid_rig.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Holds both hands at points ahead of the chest, elbows out, as a carrier holds its rider.
class HoldBothHands : public AnimatorIkBehaviour {
public:
    // Goals are worked out from the carrier's current transform on each call, so the hands stay
    // fixed relative to the body wherever it stands or turns.
    void OnAnimatorIK(Animator& animator, int) override {
        const Transform& root = transform();
        // The sign mirrors one set of offsets: the left hand goes to x = -0.2 with its elbow hint
        // at -0.8, the right to 0.2 and 0.8.
        for (const auto& [goal, hint, side] : {std::tuple(IkGoal::LeftHand, IkHint::LeftElbow, -1.f),
                                               std::tuple(IkGoal::RightHand, IkHint::RightElbow, 1.f)}) {
            animator.SetIKPosition(goal, root.TransformPoint({side * 0.2f, 1.3f, 0.35f}));
            animator.SetIKPositionWeight(goal, 1.f);
            animator.SetIKRotation(goal, root.Rotation());
            animator.SetIKRotationWeight(goal, 1.f);
            animator.SetIKHintPosition(hint, root.TransformPoint({side * 0.8f, 1.2f, 0.f}));
            animator.SetIKHintPositionWeight(hint, 1.f);
        }
    }
};

void BM_RunningHumanoidsWithHandIk(benchmark::State& state) {
    Engine engine(std::make_unique<FixedStepClock>(), nullptr);
    const HumanoidProportions proportions;
    const auto controller = HumanoidControllers::Carrier(proportions);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* carrier = GameObject::Create("Carrier");
        // Rows of 15, 1.5 apart across and 2 apart in depth: carrier 149 stands at x = 14 * 1.5 =
        // 21, z = 9 * 2 = 18.
        carrier->transform().SetPosition({(i % 15) * 1.5f, 0, (i / 15) * 2.f});
        HumanoidRig::Build(carrier->transform(), proportions);
        auto* animator = carrier->AddComponent<Animator>();
        animator->SetController(controller);
        // Ten staggered starting points, 0 to 0.9, keep the crowd from all sharing one pose;
        // carriers 7 and 17 both start at 0.7.
        animator->Play("Run", (i % 10) * 0.1f);
        carrier->AddComponent<HoldBothHands>();
    }
    // One frame runs untimed, so work done only on the first frame stays out of the measurement.
    engine.Frame();
    for (auto _ : state)
        engine.Frame();
    // Read from the animation system rather than from the argument, so the report shows how many
    // animators it really holds.
    state.counters["animators"] = static_cast<double>(engine.Service<AnimationSystem>().AnimatorCount());
}

BENCHMARK(BM_RunningHumanoidsWithHandIk)->Arg(150)->Unit(benchmark::kMicrosecond);

} // namespace
