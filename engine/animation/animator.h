// Plays an animator controller on the bones under this object: parameters, states, crossfades,
// root motion and the IK pass. The AnimationSystem advances every enabled animator in the Update
// stage (scaled time) and runs their IK passes in the LateUpdate stage; Update(dt) does both at once.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/animation/clip_pose.h"
#include "engine/animation/ik_goal.h"
#include "engine/core/behaviour.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;
class AnimatorIkBehaviour;
class GameObject;

class Animator : public Behaviour {
public:
    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    Animator() = default;
    ~Animator() override;

    // Resets the parameters to their defaults, makes this animator's behaviour instances and plays the
    // default state. Bones are found by name among this object's descendants at the next evaluation.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // Puts the bones back to their rest pose and finds them again (after the rig under this object changed).
    void Rebind();
    // For an animator kept for reuse: back to how SetController left it, without making anything anew.
    // The parameters at their defaults and no trigger pending, the default state from its start, no
    // transition, the bones in their rest pose.
    void Restart();
    // A bone of the controller's skeleton, or null when it is missing from the rig.
    Transform* GetBoneTransform(int bone);
    Transform* GetBoneTransform(std::string_view boneName);

    float speed = 1.f;            // multiplies every state's speed
    bool applyRootMotion = false; // when off, clips never move this object's transform

    // Parameters, by name or by StringToHash(name). An unknown name is reported once and ignored.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int nameHash);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int nameHash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int nameHash, bool value);
    // Also reads whether a trigger is pending.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int nameHash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int nameHash) const;
    const std::vector<AnimatorParameter>& Parameters() const;

    // Makes the state current at once, ending any transition; its behaviours' OnStateEnter run now.
    void Play(std::string_view stateName, float normalizedTime = 0.f) {
        Play(StringToHash(stateName), normalizedTime);
    }
    void Play(int stateHash, float normalizedTime = 0.f);
    // Blends to the state over `durationSeconds`. During a transition the blended pose of the moment
    // is frozen and blended out.
    void CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0.f) {
        CrossFade(StringToHash(stateName), durationSeconds, normalizedTime);
    }
    void CrossFade(int stateHash, float durationSeconds, float normalizedTime = 0.f);

    // Takes the transition that is due, advances by `deltaTime` seconds, applies the pose and runs the
    // IK pass. Update(0) evaluates the current pose without moving time on. An enabled animator away
    // from the engine's relevance focus applies its pose only on its turns (time, transitions and root
    // motion still go on every frame) and a dormant one does nothing at all.
    void Update(float deltaTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The destination of the running transition; an empty info when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return inTransition_; }
    // Weight of the destination state, 0 when the transition begins and 1 when it ends.
    float TransitionWeight() const;

    // IK goals and hints, set from AnimatorIkBehaviour::OnAnimatorIK. At the start of each pass the
    // weights are 0 and the positions and rotations are those of the animated pose (end bone for a
    // goal, middle bone for a hint), so the getters read the animation until a setter overrides them.
    // The pose is read only where a getter or a weighted goal needs it.
    void SetIKPosition(IkGoal goal, const glm::vec3& position) {
        Goal(goal, kGoalPosition).position = position;
    }
    void SetIKRotation(IkGoal goal, const glm::quat& rotation) {
        Goal(goal, kGoalRotation).rotation = rotation;
    }
    void SetIKPositionWeight(IkGoal goal, float weight) {
        goals_[static_cast<int>(goal)].positionWeight = weight;
    }
    void SetIKRotationWeight(IkGoal goal, float weight) {
        goals_[static_cast<int>(goal)].rotationWeight = weight;
    }
    glm::vec3 GetIKPosition(IkGoal goal) const {
        return PosedGoal(static_cast<int>(goal), kGoalPosition).position;
    }
    glm::quat GetIKRotation(IkGoal goal) const {
        return PosedGoal(static_cast<int>(goal), kGoalRotation).rotation;
    }
    void SetIKHintPosition(IkHint hint, const glm::vec3& position) { Hint(hint).position = position; }
    void SetIKHintPositionWeight(IkHint hint, float weight) {
        hints_[static_cast<int>(hint)].weight = weight;
    }
    glm::vec3 GetIKHintPosition(IkHint hint) const { return PosedHint(static_cast<int>(hint)).position; }

    // This animator's instance of a behaviour type attached to one of its controller's states.
    template <class T> T* GetBehaviour() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Playback {
        int state = -1;
        float time = 0.f; // normalised
        bool operator==(const Playback&) const = default;
    };
    // What an evaluation's pose follows from.
    struct Evaluation {
        Playback current, next;
        float transitionElapsed = 0.f;
        uint64_t parameters = 0;
        bool inTransition = false, sourceFrozen = false;
        bool operator==(const Evaluation&) const = default;
    };
    struct ParameterValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    static ParameterValue DefaultValue(const AnimatorParameter& parameter);
    struct BoneBinding {
        Ref<GameObject> object;
        glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 restPosition{0.f};
    };
    struct GoalState {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
    };
    struct HintState {
        glm::vec3 position{0.f};
        float weight = 0.f;
    };

    // The Update stage: transitions, time, root motion and the pose. The LateUpdate stage: IK.
    void Step(float deltaTime);
    void RunIkPass();

    // Every how many frames the pose is applied, from where the animator stands (0: paused).
    int UpdateInterval();
    Evaluation CurrentEvaluation() const;
    template <class V> void Change(V& value, V to) {
        if (value == to) return;
        value = to;
        ++parametersVersion_;
    }
    void Bind();
    void RestoreRestPose();
    Transform* Bone(int index) const;
    int ParameterIndex(int nameHash, AnimatorParameterType type, const char* what) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    // The transition that would be taken now, or null.
    const AnimatorTransition* DueTransition() const;
    void TryStartTransition();
    void StartTransition(int state, float duration, float offset);
    void FinishTransition();
    float StateSpeed(int state) const;
    void AdvancePlayback(Playback& playback, float deltaTime, float weight, glm::vec3& rootMotion);
    void SamplePlayback(const Playback& playback, ClipPose& pose) const;
    void ApplyPose();
    AnimatorStateInfo Info(const Playback& playback) const;
    void CallEnter(const Playback& playback);
    void CallUpdate(const Playback& playback);
    void CallExit(const Playback& playback);
    // Which values of a goal or hint this pass holds, set or read from the pose; the rest are read on demand.
    enum PosedBits : unsigned { kGoalPosition = 1, kGoalRotation = 2, kHintPosition = 4 };
    GoalState& Goal(IkGoal goal, PosedBits bit) {
        posed_[static_cast<int>(goal)] |= bit;
        return goals_[static_cast<int>(goal)];
    }
    HintState& Hint(IkHint hint) {
        posed_[static_cast<int>(hint)] |= kHintPosition;
        return hints_[static_cast<int>(hint)];
    }
    const GoalState& PosedGoal(int goal, PosedBits bit) const;
    const HintState& PosedHint(int hint) const;
    void FindIkHandlers();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_; // parallel to the controller's parameters
    mutable std::vector<int> reportedUnknown_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_; // per state

    Playback current_;
    Playback next_;
    bool inTransition_ = false;
    bool sourceFrozen_ = false; // an interrupted transition: the source is the pose frozen then
    float transitionElapsed_ = 0.f;
    float transitionDuration_ = 0.f;

    bool bound_ = false;
    std::vector<BoneBinding> bones_;
    ClipPose output_;
    ClipPose scratch_;
    ClipPose frozen_;

    mutable std::array<GoalState, kIkGoalCount> goals_{};
    mutable std::array<HintState, kIkGoalCount> hints_{};
    mutable std::array<unsigned, kIkGoalCount> posed_{};
    // Every IK behaviour on this object, found again only when its components change.
    std::vector<AnimatorIkBehaviour*> ikBehaviours_;
    uint64_t ikBehavioursVersion_ = ~uint64_t{0};
    std::vector<AnimatorIkBehaviour*> ikHandlers_; // the enabled ones, this pass

    AnimationSystem* system_ = nullptr;
    int interval_ = 1;
    uint64_t turn_ = 0; // spreads its turns away from the relevance focus over the frames
    uint64_t intervalFrame_ = ~uint64_t{0};
    bool poseSkipped_ = false;            // the relevance focus held the pose back this frame: no IK either
    uint64_t parametersVersion_ = 0;      // grows whenever a parameter's value changes
    std::optional<Evaluation> evaluated_; // of the pose on the bones, once applied with its IK pass
    // A state, parameter values and transition count for which no transition is due.
    struct Quiet {
        int state = -1;
        uint64_t parameters = 0;
        size_t transitions = 0;
        bool operator==(const Quiet&) const = default;
    };
    mutable Quiet quiet_;
};

template <class T> T* Animator::GetBehaviour() const {
    for (const auto& list : behaviours_)
        for (const auto& behaviour : list)
            if (auto* t = dynamic_cast<T*>(behaviour.get())) return t;
    return nullptr;
}

} // namespace engine
