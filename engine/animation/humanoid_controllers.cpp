/*
 * Wires the humanoid clips into two animator state machines over one shared skeleton. Each table
 * row becomes a trigger, a state and an any-state transition, all under the name that also finds
 * the clip; states without a trigger are added singly. Each call builds a new controller.
 */
#include "engine/animation/humanoid_controllers.h"

#include "engine/animation/humanoid_clips.h"

#include <initializer_list>

namespace engine {

namespace {

struct TriggeredState {
    const char* name;
    float crossfadeSeconds;
    const char* speedParameter = "";
};

void AddTriggeredStates(AnimatorController& controller, const HumanoidClips::ClipSet& clips,
                        std::initializer_list<TriggeredState> states) {
    for (const TriggeredState& s : states) {
        controller.AddTrigger(s.name);
        // at() throws std::out_of_range when no clip has this name, so a row must match a clip
        // name exactly.
        controller.AddState(s.name, clips.at(s.name)).SpeedParameter(s.speedParameter);
        controller.AddAnyStateTransition(s.name).If(s.name).Duration(s.crossfadeSeconds);
    }
}

} // namespace

std::shared_ptr<const AnimatorController>
HumanoidControllers::Carrier(const HumanoidProportions& proportions) {
    const HumanoidClips::ClipSet clips = HumanoidClips::Carrier(proportions);
    auto controller = std::make_shared<AnimatorController>(HumanoidRig::SharedSkeleton());
    controller->AddFloat("Speed", 1.f);
    controller->AddState("Idle", clips.at("Idle"));
    AddTriggeredStates(*controller, clips,
                       {{"Run", 0.2f, "Speed"},
                        {"Carry", 0.2f, "Speed"},
                        {"Throw", 0.1f},
                        {"Tired", 0.3f},
                        {"Fall", 0.1f},
                        {"Clap", 0.25f},
                        {"Kiss", 0.3f}});
    // Throw alone has a timed way out; Fall and Kiss also play once, but have no transition back
    // to Idle.
    controller->AddTransition("Throw", "Idle").ExitTime(1.f).Duration(0.3f);
    controller->SetDefaultState("Idle");
    return controller;
}

std::shared_ptr<const AnimatorController> HumanoidControllers::Rider(const HumanoidProportions& proportions) {
    const HumanoidClips::ClipSet clips = HumanoidClips::Rider(proportions);
    auto controller = std::make_shared<AnimatorController>(HumanoidRig::SharedSkeleton());
    controller->AddState("Idle", clips.at("Idle"));
    controller->AddState("Carry", clips.at("Carry"));
    // The 0.05 s blends are over well before the body is down: FallImpact takes 0.28 s, FallHeels
    // 0.4 s.
    AddTriggeredStates(*controller, clips,
                       {{"Ride", 0.15f},
                        {"JumpOff", 0.1f},
                        {"FallOff", 0.1f},
                        {"FallImpact", 0.05f},
                        {"Finish", 0.15f},
                        {"Kiss", 0.3f},
                        {"Catwalk", 0.2f},
                        {"FallHeels", 0.05f}});
    controller->SetDefaultState("Idle");
    return controller;
}

} // namespace engine
