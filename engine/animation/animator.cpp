/*
 * Plays a controller's state machine on one object and writes the resulting pose to its bones.
 * Step starts due transitions, advances time, moves the root and applies the pose; RunIkPass then
 * bends limbs on top of that pose, so it has to follow Step. Bones are looked up on first need,
 * and the transforms they have at that moment become the rest pose to which clip poses are added.
 * The parameter version, together with the playback times, tells DueTransition and Update when
 * their last answer still stands.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_ik_behaviour.h"
#include "engine/animation/bone_space.h"
#include "engine/animation/two_bone_ik_solver.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/relevance_focus.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {

const std::vector<AnimatorParameter> kNoParameters;

// Direct children are matched before any deeper object. Below them the search is depth first, so
// the whole subtree of the first child is tried before that of the second. With duplicate names
// the first one found this way wins.
GameObject* FindDescendant(const GameObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name && !child->IsPendingDestroy()) return child.get();
    for (const auto& child : parent.Children())
        if (GameObject* found = FindDescendant(*child, name)) return found;
    return nullptr;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// OnDisable clears system_, so this acts only on an animator destroyed while still registered.
Animator::~Animator() {
    if (system_) system_->Unregister(this);
}

void Animator::OnEnable() {
    system_ = &Engine::Current().Service<AnimationSystem>();
    system_->Register(this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(this);
    // A null system_ also turns off the shortcut in Update, which relies on the system stepping
    // this animator later.
    system_ = nullptr;
}

// ---- controller and bones

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must run while bones_ still holds the old bindings. The next Bind takes the bones' current
    // transforms as rest, so a bone left in a clip's pose would make that pose the new rest.
    RestoreRestPose();
    controller_ = std::move(controller);
    bound_ = false;
    bones_.clear();
    values_.clear();
    // The old behaviours go without an OnStateExit. current_ is reset below as well, so Play does
    // not try to exit a state index that belonged to the old controller.
    behaviours_.clear();
    reportedUnknown_.clear();
    current_ = next_ = Playback{};
    inTransition_ = sourceFrozen_ = false;
    evaluated_.reset();
    quiet_ = Quiet{};
    if (!controller_) return;

    // values_ runs parallel to the controller's parameter list: an index found in one is used
    // directly in the other.
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back(DefaultValue(p));
    // One list per state index, filled before the Play at the end, which calls OnStateEnter on the
    // default state's list.
    behaviours_.resize(controller_->StateCount());
    for (int s = 0; s < controller_->StateCount(); ++s)
        for (const auto& make : controller_->State(s).behaviours)
            behaviours_[s].push_back(make());
    // Such a transition can never start, since ConditionHolds is false for a parameter it cannot
    // find.
    for (const AnimatorTransition& t : controller_->Transitions())
        for (const AnimatorCondition& c : t.conditions)
            if (!controller_->FindParameter(c.parameterHash))
                Log::Error("Animator on " + gameObject().Name() +
                           ": a transition tests a parameter the controller lacks");
    // The pose buffers are indexed by skeleton bone, like bones_, so they need the skeleton's size
    // before the first pose.
    const int skeletonBones = controller_->GetSkeleton().BoneCount();
    output_.Resize(skeletonBones);
    scratch_.Resize(skeletonBones);
    frozen_.Resize(skeletonBones);
    if (controller_->DefaultState() >= 0) Play(controller_->State(controller_->DefaultState()).nameHash);
}

// Returns the bones to rest and drops the binding, so the next Step, RunIkPass or GetBoneTransform
// looks the bones up by name again. Clearing evaluated_ makes the old evaluation count for
// nothing. Playback and parameters go on untouched.
void Animator::Rebind() {
    RestoreRestPose();
    bound_ = false;
    evaluated_.reset();
}

// A trigger starts unset whatever its defaultBool says, as only a Bool takes that default.
Animator::ParameterValue Animator::DefaultValue(const AnimatorParameter& p) {
    return {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool};
}

// Back to the default state with default parameters, keeping the bone bindings and the behaviour
// objects. The playing states are cleared before Play, so they get no OnStateExit; the default
// state does get its OnStateEnter.
void Animator::Restart() {
    if (!controller_) return;
    RestoreRestPose();
    const std::vector<AnimatorParameter>& parameters = controller_->Parameters();
    for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
        values_[i] = DefaultValue(parameters[i]);
    // The values above were written directly, so the version is raised here for everything that
    // compares it.
    ++parametersVersion_;
    current_ = next_ = Playback{};
    inTransition_ = sourceFrozen_ = false;
    transitionElapsed_ = transitionDuration_ = 0.f;
    evaluated_.reset();
    quiet_ = Quiet{};
    // No real frame has this number, so the next UpdateInterval asks the focus afresh, even within
    // the same frame.
    intervalFrame_ = ~uint64_t{0};
    poseSkipped_ = false;
    if (controller_->DefaultState() >= 0) Play(controller_->State(controller_->DefaultState()).nameHash);
}

// Looks up each skeleton bone by name below this object and records its current local transform as
// rest. It must therefore run while the bones are unposed, which is why the methods that unbind
// restore the rest pose first.
void Animator::Bind() {
    bound_ = true;
    bones_.clear();
    // Room for the usual few IK behaviours now, so that the first IK pass in play allocates nothing.
    constexpr size_t kIkBehavioursExpected = 2;
    ikBehaviours_.reserve(kIkBehavioursExpected);
    ikHandlers_.reserve(kIkBehavioursExpected);
    if (!controller_) return;
    const Skeleton& skeleton = controller_->GetSkeleton();
    std::string missing;
    for (int i = 0; i < skeleton.BoneCount(); ++i) {
        BoneBinding binding;
        if (GameObject* bone = FindDescendant(gameObject(), skeleton.BoneName(i))) {
            binding.object = bone;
            binding.restRotation = bone->transform().LocalRotation();
            binding.restPosition = bone->transform().LocalPosition();
        } else {
            missing += (missing.empty() ? "" : ", ") + skeleton.BoneName(i);
        }
        // A bone that was not found still gets an empty binding, so that bones_ keeps the
        // skeleton's indices. Bone returns null for it and posing passes over it.
        bones_.push_back(binding);
    }
    if (!missing.empty()) Log::Warning("Animator on " + gameObject().Name() + ": no bones named " + missing);
}

// Does nothing before Bind, when no rest is known, and skips bones destroyed since then.
void Animator::RestoreRestPose() {
    if (!bound_) return;
    for (const BoneBinding& binding : bones_)
        if (GameObject* bone = binding.object.Get()) {
            bone->transform().SetLocalRotation(binding.restRotation);
            bone->transform().SetLocalPosition(binding.restPosition);
        }
}

// Null for an index outside the skeleton, a bone never found or one destroyed since binding, so
// callers have to test the result.
Transform* Animator::Bone(int index) const {
    if (index < 0 || index >= static_cast<int>(bones_.size())) return nullptr;
    GameObject* bone = bones_[index].object.Get();
    return bone ? &bone->transform() : nullptr;
}

Transform* Animator::GetBoneTransform(int bone) {
    // Binding on demand lets callers ask for bones before the first Step.
    if (!bound_) Bind();
    return Bone(bone);
}

Transform* Animator::GetBoneTransform(std::string_view boneName) {
    return controller_ ? GetBoneTransform(controller_->GetSkeleton().BoneIndex(boneName)) : nullptr;
}

// ---- parameters

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    return controller_ ? controller_->Parameters() : kNoParameters;
}

// Finds the parameter by hash and checks its type; -1 means the caller must leave values_ alone. A
// Trigger passes where a Bool is asked for, but not the other way round. Each bad hash is logged
// once per controller, because these calls may come every frame.
int Animator::ParameterIndex(int nameHash, AnimatorParameterType type, const char* what) const {
    const auto& params = Parameters();
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        if (params[i].nameHash != nameHash) continue;
        const bool fits = params[i].type == type || (type == AnimatorParameterType::Bool &&
                                                     params[i].type == AnimatorParameterType::Trigger);
        if (fits) return i;
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), nameHash) == reportedUnknown_.end()) {
            reportedUnknown_.push_back(nameHash);
            Log::Warning("Animator on " + gameObject().Name() + ": " + what + " of \"" + params[i].name +
                         "\", which is a " + TypeName(params[i].type));
        }
        return -1;
    }
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), nameHash) == reportedUnknown_.end()) {
        reportedUnknown_.push_back(nameHash);
        Log::Warning("Animator on " + gameObject().Name() + ": " + what +
                     " of a parameter it does not have (hash " + std::to_string(nameHash) + ")");
    }
    return -1;
}

void Animator::SetTrigger(int nameHash) {
    if (int i = ParameterIndex(nameHash, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        Change(values_[i].b, true);
}

void Animator::ResetTrigger(int nameHash) {
    if (int i = ParameterIndex(nameHash, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        Change(values_[i].b, false);
}

void Animator::SetFloat(int nameHash, float value) {
    if (int i = ParameterIndex(nameHash, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        Change(values_[i].f, value);
}

float Animator::GetFloat(int nameHash) const {
    const int i = ParameterIndex(nameHash, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i].f : 0.f;
}

void Animator::SetBool(int nameHash, bool value) {
    const int i = ParameterIndex(nameHash, AnimatorParameterType::Bool, "SetBool");
    // ParameterIndex accepts a Trigger as a Bool, which GetBool uses for reading. Writing one
    // through SetBool is ignored here without a message.
    if (i >= 0 && Parameters()[i].type == AnimatorParameterType::Bool) Change(values_[i].b, value);
}

bool Animator::GetBool(int nameHash) const {
    const int i = ParameterIndex(nameHash, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[i].b;
}

void Animator::SetInteger(int nameHash, int value) {
    if (int i = ParameterIndex(nameHash, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        Change(values_[i].i, value);
}

int Animator::GetInteger(int nameHash) const {
    const int i = ParameterIndex(nameHash, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[i].i : 0;
}

// Tests one condition against the current values. If and IfNot read the bool, which also holds a
// trigger's state, while Greater and Less compare the int or the float according to the
// parameter's type.
bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    const auto& params = Parameters();
    for (int i = 0; i < static_cast<int>(params.size()); ++i) {
        if (params[i].nameHash != condition.parameterHash) continue;
        const ParameterValue& v = values_[i];
        const float number = params[i].type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            // The threshold is cut to an integer, so 2.9 tests for 2.
            return v.i == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual:
            return v.i != static_cast<int>(condition.threshold);
        }
    }
    // An unknown parameter fails the condition in every mode, IfNot included.
    return false;
}

// ---- states and transitions

void Animator::Play(int stateHash, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator on " + gameObject().Name() + ": Play of a state it does not have (hash " +
                     std::to_string(stateHash) + ")");
        return;
    }
    // The switch is complete before any callback runs, so an OnStateExit that queries the animator
    // already sees the new state. The copies keep the old playbacks for the exit calls. Playing
    // the state that is already current exits and enters it again.
    const Playback oldCurrent = current_;
    const Playback oldNext = next_;
    const bool hadNext = inTransition_;
    current_ = {state, normalizedTime};
    next_ = Playback{};
    inTransition_ = sourceFrozen_ = false;
    if (oldCurrent.state >= 0) CallExit(oldCurrent);
    if (hadNext) CallExit(oldNext);
    CallEnter(current_);
}

void Animator::CrossFade(int stateHash, float durationSeconds, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator on " + gameObject().Name() + ": CrossFade to a state it does not have (hash " +
                     std::to_string(stateHash) + ")");
        return;
    }
    // A blend needs a state to come from and a positive duration, by which TransitionWeight
    // divides.
    if (durationSeconds <= 0.f || current_.state < 0) {
        Play(stateHash, normalizedTime);
        return;
    }
    StartTransition(state, durationSeconds, normalizedTime);
}

// Returns the transition to take now, or null. Transitions from any state are tried before those
// of the current state, each group in list order, and the first whose exit time and conditions all
// hold wins. One without conditions is due as soon as its exit time allows.
const AnimatorTransition* Animator::DueTransition() const {
    if (current_.state < 0) return nullptr;
    const auto& transitions = controller_->Transitions();
    // Equal to quiet_ means nothing the last fruitless search depended on has changed, so the
    // search can be skipped.
    const Quiet now{current_.state, parametersVersion_, transitions.size()};
    if (quiet_ == now) return nullptr;
    bool timed = false;
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& t : transitions) {
            if (t.toState < 0) continue;
            if (anyState) {
                if (t.fromState != AnimatorTransition::kAnyState) continue;
                if (t.toState == current_.state && !t.canTransitionToSelf) continue;
            } else if (t.fromState != current_.state) {
                continue;
            }
            // Noted before the exit time is tested, so a transition held back only by time keeps
            // the search running in later frames.
            timed = timed || t.hasExitTime;
            // The time counts whole loops and is not wrapped: with an exit time of 0.75, a looping
            // state at 1.2 passes as well as one at 0.8.
            if (t.hasExitTime && current_.time < t.exitTime) continue;
            if (std::all_of(t.conditions.begin(), t.conditions.end(),
                            [&](const AnimatorCondition& c) { return ConditionHolds(c); }))
                return &t;
        }
    }
    // Without a transition waiting on time, none comes due while the state and the parameters stand.
    if (!timed) quiet_ = now;
    return nullptr;
}

// Step calls this only while no transition runs. Triggers are cleared before the new state is
// entered, so one that its OnStateEnter sets again is kept for the next search.
void Animator::TryStartTransition() {
    const AnimatorTransition* due = DueTransition();
    if (!due) return;
    const AnimatorTransition& t = *due;
    // The transition consumes the triggers it tested.
    for (const AnimatorCondition& c : t.conditions)
        if (const AnimatorParameter* p = controller_->FindParameter(c.parameterHash);
            p && p->type == AnimatorParameterType::Trigger)
            Change(values_[p - controller_->Parameters().data()].b, false);
    if (t.duration <= 0.f)
        Play(controller_->State(t.toState).nameHash, t.offset);
    else
        StartTransition(t.toState, t.duration, t.offset);
}

// Begins blending from what is shown now to the given state, which is entered at once. The source
// state gets its OnStateExit only in FinishTransition.
void Animator::StartTransition(int state, float duration, float offset) {
    const bool interrupting = inTransition_;
    const Playback abandoned = next_;
    if (interrupting) {
        // The last pose, itself a blend of two states, becomes a fixed source. Blending from
        // current_ alone would make the bones jump. While frozen, current_ stays in place but no
        // longer advances.
        frozen_ = output_;
        sourceFrozen_ = true;
    }
    inTransition_ = true;
    next_ = {state, offset};
    transitionElapsed_ = 0.f;
    transitionDuration_ = duration;
    // The abandoned target was entered when its transition began, so it has to be exited here.
    if (interrupting) CallExit(abandoned);
    CallEnter(next_);
}

// The target becomes current with the time it has already played. It was entered when the
// transition began, so only the old state's exit is left to call.
void Animator::FinishTransition() {
    const Playback old = current_;
    current_ = next_;
    next_ = Playback{};
    inTransition_ = sourceFrozen_ = false;
    CallExit(old);
}

// The share of the target state: 0.1 seconds into a transition of 0.25 gives 0.4. The duration is
// positive here, because shorter ones go through Play.
float Animator::TransitionWeight() const {
    if (!inTransition_) return 0.f;
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.f, 1.f);
}

// The state's speed, its speed parameter and the animator's own speed multiply: 1.5 * 2 * 0.5 =
// 1.5. If the parameter is missing or not a float, GetFloat gives 0 and the state stands still.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->State(state);
    float multiplier = 1.f;
    if (s.speedParameterHash != 0) multiplier = GetFloat(s.speedParameterHash);
    return s.speed * multiplier * speed;
}

AnimatorStateInfo Animator::Info(const Playback& playback) const {
    if (!controller_ || playback.state < 0) return {};
    const AnimatorState& s = controller_->State(playback.state);
    return {.nameHash = s.nameHash,
            .name = s.name,
            .normalizedTime = playback.time,
            .length = s.clip ? s.clip->Length() : 0.f,
            .speed = StateSpeed(playback.state),
            .loop = s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

// The state index must be valid; unlike CallUpdate, this and CallExit do not check it.
void Animator::CallEnter(const Playback& playback) {
    const AnimatorStateInfo info = Info(playback);
    for (const auto& behaviour : behaviours_[playback.state])
        behaviour->OnStateEnter(*this, info);
}

void Animator::CallUpdate(const Playback& playback) {
    if (playback.state < 0 || behaviours_[playback.state].empty()) return;
    const AnimatorStateInfo info = Info(playback);
    for (const auto& behaviour : behaviours_[playback.state])
        behaviour->OnStateUpdate(*this, info);
}

void Animator::CallExit(const Playback& playback) {
    const AnimatorStateInfo info = Info(playback);
    for (const auto& behaviour : behaviours_[playback.state])
        behaviour->OnStateExit(*this, info);
}

// ---- evaluation

Animator::Evaluation Animator::CurrentEvaluation() const {
    // Time is part of the playbacks, so any advance, state change or parameter change makes this
    // differ from the snapshot RunIkPass stored.
    return {current_, next_, transitionElapsed_, parametersVersion_, inTransition_, sourceFrozen_};
}

void Animator::Update(float deltaTime) {
    // An animator the system steps later in this frame evaluates again then. Told to evaluate now with
    // time standing, no transition due and nothing changed since its last evaluation, it keeps the pose
    // it has: evaluating would give that pose again. Away from the relevance focus nobody looks closely:
    // the system's evaluation of the frame is enough.
    if (deltaTime == 0.f && system_ && system_->StepsLaterThisFrame() && controller_ &&
        (inTransition_ || !DueTransition()) &&
        (UpdateInterval() != 1 || (evaluated_ && *evaluated_ == CurrentEvaluation())))
        return;
    // Both halves run back to back here, whereas the system runs them in separate stages of the
    // frame.
    Step(deltaTime);
    RunIkPass();
}

// Moves the playback on by deltaTime: 0.02 seconds at speed 1.5 on a clip of 0.6 seconds adds
// 0.05. The weight scales only the root motion, so a state that is barely visible still keeps its
// time.
void Animator::AdvancePlayback(Playback& playback, float deltaTime, float weight, glm::vec3& rootMotion) {
    const AnimatorState& s = controller_->State(playback.state);
    // A state without a clip counts as one second long, so its exit times can still be reached,
    // although Info reports a length of 0 for it.
    const float length = s.clip ? s.clip->Length() : 1.f;
    const float from = playback.time;
    playback.time += deltaTime * StateSpeed(playback.state) / length;
    if (applyRootMotion && s.clip && weight > 0.f)
        rootMotion += weight * s.clip->RootDisplacement(from, playback.time, s.loop);
}

// 0 pauses the animator, 1 poses it every frame, and a larger number poses it only on its turns.
// Without a focus it is 1. The answer is kept for the frame, so root motion within the frame does
// not change it.
int Animator::UpdateInterval() {
    const uint64_t frame = Time::FrameCount();
    if (intervalFrame_ != frame) {
        intervalFrame_ = frame;
        const RelevanceFocus* focus = system_ ? system_->Focus() : nullptr;
        interval_ = focus ? focus->UpdateInterval(transform().Position()) : 1;
    }
    return interval_;
}

void Animator::Step(float deltaTime) {
    if (!controller_) return;
    if (!bound_) Bind();
    const int interval = UpdateInterval();
    // A paused animator stops entirely: no time passes, no transition starts and no behaviour is
    // called. poseSkipped_ also holds back RunIkPass.
    poseSkipped_ = interval == 0;
    if (poseSkipped_) return;
    // Before time advances, so a transition that is due already uses this step's time.
    if (!inTransition_) TryStartTransition();
    if (current_.state < 0) return;

    glm::vec3 rootMotion(0.f);
    if (deltaTime != 0.f) {
        if (inTransition_) transitionElapsed_ += deltaTime;
        // Read after the elapsed time has grown, so root motion and the pose below use the same
        // blend. The two shares add up to 1.
        const float weight = TransitionWeight();
        if (!sourceFrozen_) AdvancePlayback(current_, deltaTime, 1.f - weight, rootMotion);
        if (inTransition_) AdvancePlayback(next_, deltaTime, weight, rootMotion);
        // Only after both playbacks have advanced, so the target has its full time when it becomes
        // current.
        if (inTransition_ && transitionElapsed_ >= transitionDuration_) FinishTransition();
    }
    if (rootMotion != glm::vec3(0.f)) {
        Transform& root = transform();
        // The motion is in the root's own axes: it is scaled and then turned into the parent's
        // space. One unit forward at scale 2 moves the object two units along its own forward
        // direction.
        root.SetLocalPosition(root.LocalPosition() + root.LocalRotation() * (rootMotion * root.LocalScale()));
    }
    // Called between the time step and the pose, so a behaviour that calls Play here already
    // shapes this frame's pose.
    CallUpdate(current_);
    if (inTransition_) CallUpdate(next_);
    // Off its turn the animator has still advanced its time, transitions and callbacks; only the
    // pose and the IK on top of it wait.
    poseSkipped_ = !RelevanceFocus::OnTurn(interval, Time::FrameCount(), turn_);
    if (!poseSkipped_) ApplyPose();
}

void Animator::SamplePlayback(const Playback& playback, ClipPose& pose) const {
    const AnimatorState& s = controller_->State(playback.state);
    if (s.clip)
        s.clip->Sample(playback.time, s.loop, pose);
    else
        pose.Reset();
}

// Builds the pose in output_, blends in the target while a transition runs, and writes the result
// to the bones. output_ stays as the last shown pose, which StartTransition may freeze.
void Animator::ApplyPose() {
    if (current_.state < 0) return;
    if (sourceFrozen_)
        output_ = frozen_;
    else
        SamplePlayback(current_, output_);
    if (inTransition_) {
        // Sampling resets its target, so the second state needs a buffer of its own.
        SamplePlayback(next_, scratch_);
        output_.BlendToward(scratch_, TransitionWeight());
    }
    for (int i = 0; i < static_cast<int>(bones_.size()); ++i) {
        Transform* bone = Bone(i);
        if (!bone) continue;
        const BonePose& pose = output_[i];
        // The clip's rotation applies within the rest rotation, while its offset is added along
        // the parent's axes. Both start from the stored rest, so nothing builds up from frame to
        // frame.
        bone->SetLocalRotation(bones_[i].restRotation * pose.rotation);
        bone->SetLocalPosition(bones_[i].restPosition + pose.offset);
    }
}

// ---- inverse kinematics

void Animator::FindIkHandlers() {
    const GameObject& object = gameObject();
    // The cast over all components is repeated only when the component list has changed.
    if (ikBehavioursVersion_ != object.ComponentsVersion()) {
        ikBehavioursVersion_ = object.ComponentsVersion();
        ikBehaviours_.clear();
        for (const auto& component : object.Components())
            if (auto* handler = dynamic_cast<AnimatorIkBehaviour*>(component.get()))
                ikBehaviours_.push_back(handler);
    }
    // Whether a handler is enabled is tested afresh in each pass.
    ikHandlers_.clear();
    for (AnimatorIkBehaviour* handler : ikBehaviours_)
        if (handler->IsActiveAndEnabled() && !handler->IsPendingDestroy()) ikHandlers_.push_back(handler);
}

// Reads the end bone's world position or rotation when first asked for in a pass, and keeps it for
// the rest of that pass. RunIkPass clears the bits that mark what has been filled.
const Animator::GoalState& Animator::PosedGoal(int goal, PosedBits bit) const {
    GoalState& state = goals_[goal];
    if (posed_[goal] & bit) return state;
    // Marked even when the bone is missing; the value held before then stands.
    posed_[goal] |= bit;
    if (!controller_) return state;
    if (Transform* end = Bone(controller_->GetSkeleton().GetLimb(static_cast<IkGoal>(goal)).end)) {
        if (bit == kGoalPosition)
            state.position = end->Position();
        else
            state.rotation = BoneWorldRotation(*end);
    }
    return state;
}

// Like PosedGoal, but for the limb's middle joint. Hints share posed_ with the goal of the same
// index, under a bit of their own.
const Animator::HintState& Animator::PosedHint(int hint) const {
    HintState& state = hints_[hint];
    if (posed_[hint] & kHintPosition) return state;
    posed_[hint] |= kHintPosition;
    if (!controller_) return state;
    if (Transform* middle = Bone(controller_->GetSkeleton().GetLimb(static_cast<IkGoal>(hint)).lower))
        state.position = middle->Position();
    return state;
}

void Animator::RunIkPass() {
    if (!controller_ || poseSkipped_) return;
    if (!bound_) Bind();
    // Taken before the handlers run, so a parameter they change makes the next comparison fail and
    // the animator evaluate again.
    evaluated_ = CurrentEvaluation();
    FindIkHandlers();
    if (ikHandlers_.empty()) return;

    for (int g = 0; g < kIkGoalCount; ++g) {
        // Weights last for one pass: a handler has to set them each time, and a limb nobody asks
        // for stays as the clip posed it.
        goals_[g].positionWeight = goals_[g].rotationWeight = hints_[g].weight = 0.f;
        posed_[g] = 0;
    }

    for (AnimatorIkBehaviour* handler : ikHandlers_)
        handler->OnAnimatorIK(*this, 0);

    // What the weighted goals read from the pose, before any limb is bent.
    for (int g = 0; g < kIkGoalCount; ++g) {
        if (goals_[g].positionWeight > 0.f) {
            PosedGoal(g, kGoalPosition);
            if (hints_[g].weight > 0.f) PosedHint(g);
        }
        if (goals_[g].rotationWeight > 0.f) PosedGoal(g, kGoalRotation);
    }

    const Skeleton& skeleton = controller_->GetSkeleton();
    for (int g = 0; g < kIkGoalCount; ++g) {
        const GoalState& goal = goals_[g];
        const float positionWeight = std::clamp(goal.positionWeight, 0.f, 1.f);
        const float rotationWeight = std::clamp(goal.rotationWeight, 0.f, 1.f);
        if (positionWeight <= 0.f && rotationWeight <= 0.f) continue;
        const Skeleton::Limb& limb = skeleton.GetLimb(static_cast<IkGoal>(g));
        Transform* upper = Bone(limb.upper);
        Transform* lower = Bone(limb.lower);
        Transform* end = Bone(limb.end);
        // A limb with any of its three bones missing keeps its clip pose.
        if (!upper || !lower || !end) continue;
        if (positionWeight > 0.f) {
            // A weight of 0.25 puts the target a quarter of the way from the posed end to the
            // goal.
            const glm::vec3 target = glm::mix(end->Position(), goal.position, positionWeight);
            const float hintWeight = std::clamp(hints_[g].weight, 0.f, 1.f);
            const glm::vec3 hint = hintWeight > 0.f
                                       ? glm::mix(lower->Position(), hints_[g].position, hintWeight)
                                       : lower->Position();
            TwoBoneIkSolver::Solve(*upper, *lower, *end, target, hint);
        }
        // After the solve, because turning the upper bones carries the end bone along and would
        // undo a world rotation set earlier.
        if (rotationWeight > 0.f)
            SetBoneWorldRotation(*end, glm::slerp(BoneWorldRotation(*end), goal.rotation, rotationWeight));
    }
}

} // namespace engine
