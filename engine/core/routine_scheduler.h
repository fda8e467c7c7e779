// Runs the started routines: resumes each one once what it waits on has come.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct TimeState;

struct RoutineState {
    enum class Wait { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate, Child, Waitable };

    Routine::Handle handle;
    GameObject* owner = nullptr;
    std::shared_ptr<detail::Liveness> ownerLiveness;
    const Behaviour* behaviour = nullptr;
    class RoutineScheduler* scheduler = nullptr;

    Wait wait = Wait::None;
    uint64_t frame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::shared_ptr<const Waitable> waitable;

    bool running = false; // inside resume()
    bool killed = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Routine routine, GameObject* owner, const std::shared_ptr<detail::Liveness>& ownerLiveness,
                        const Behaviour* behaviour);
    std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine routine);

    // Resumes routines waiting on frames, time, predicates, children and waitables.
    void ResumeFrameWaits();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* behaviour);
    // Stops the routines whose owner is gone or no longer active in the hierarchy.
    void StopInactiveOwners();
    size_t Count() const { return routines_.size(); }
    const TimeState& Time() const { return time_; }

private:
    void Resume(RoutineState& state);
    void Kill(RoutineState& state);
    bool Ready(const RoutineState& state) const;
    void ResumeWaitingParents();
    void RemoveFinished();

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> resumeList_; // reused per pass
    bool endOfFramePass_ = false;
};

} // namespace engine
