/*
 * Owns the started routines and drives them in two passes, one for frame, time and condition waits
 * and one for the end of the frame. Each pass stops routines with inactive owners, resumes those
 * that are due, lets parents of ended children go on, and only then drops finished entries. The
 * running, killed and finished flags of a state decide who may destroy its coroutine frame.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_)
        if (state->handle) state->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, GameObject* owner,
                                      const std::shared_ptr<detail::Liveness>& ownerLiveness,
                                      const Behaviour* behaviour) {
    // An empty routine gives an empty handle, which reads as not running.
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // Must precede Resume: the awaiters reach the state through this raw pointer. The list entry
    // below keeps the state alive, and lets StopAll find the routine even during its first run.
    state->handle.promise().state = state.get();
    state->owner = owner;
    state->ownerLiveness = ownerLiveness;
    state->behaviour = behaviour;
    state->scheduler = this;
    routines_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine routine) {
    auto handle = Start(std::move(routine), parent.owner, parent.ownerLiveness, parent.behaviour);
    return handle.State().lock();
}

// Clears the old wait first, because the coroutine records its next one before resume() returns.
// Once it has ended or was killed meanwhile, its frame is destroyed here.
void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineState::Wait::None;
    state.predicate = nullptr;
    state.child.reset();
    state.waitable.reset();
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.handle.done() || state.killed) {
        state.finished = true;
        state.handle.destroy();
        state.handle = {};
    }
}

// A suspended routine is destroyed at once; a running one is only marked, as its frame is still
// executing. Either way it ends up finished, so a parent waiting on it goes on.
void RoutineScheduler::Kill(RoutineState& state) {
    if (state.finished) return;
    state.killed = true;
    if (state.running) return; // destroyed by Resume once it suspends
    state.finished = true;
    if (state.handle) state.handle.destroy();
    state.handle = {};
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    using W = RoutineState::Wait;
    switch (s.wait) {
    case W::NextFrame: return time_.frameCount > s.frame;
    case W::EndOfFrame: return endOfFramePass_;
    // The frame test makes even a wait of 0 seconds last until the next frame; the 1e-9 absorbs
    // rounding in summed times.
    case W::ScaledTime: return time_.frameCount > s.frame && time_.time >= s.until - 1e-9;
    case W::RealTime: return time_.frameCount > s.frame && time_.realtimeSinceStartup >= s.until - 1e-9;
    case W::Predicate: return time_.frameCount > s.frame && s.predicate();
    case W::Child: return !s.child || s.child->finished;
    case W::Waitable: return s.waitable->IsDone();
    // None is the state of a routine that is being resumed, so it cannot be entered a second time.
    case W::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    StopInactiveOwners();
    // Snapshot: routines started during this pass wait for the next one.
    resumeList_.assign(routines_.begin(), routines_.end());
    // A routine stopped by an earlier one in this pass is finished by now and is skipped; the
    // list's shared pointers keep its state readable.
    for (auto& state : resumeList_) {
        if (state->finished || state->wait == RoutineState::Wait::EndOfFrame) continue;
        if (Ready(*state)) Resume(*state);
    }
    resumeList_.clear();
    ResumeWaitingParents();
    RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame() {
    StopInactiveOwners();
    resumeList_.clear();
    // Collected before any of them runs, so a routine that waits for the end of the frame again is
    // left for the next such pass.
    for (auto& state : routines_)
        if (!state->finished && state->wait == RoutineState::Wait::EndOfFrame) resumeList_.push_back(state);
    endOfFramePass_ = true;
    for (auto& state : resumeList_)
        if (!state->finished) Resume(*state);
    endOfFramePass_ = false;
    resumeList_.clear();
    ResumeWaitingParents();
    RemoveFinished();
}

void RoutineScheduler::ResumeWaitingParents() {
    // A child runs after its parent in a pass, so a parent whose child ended in it goes on here, in the
    // same frame, as it would after a wait of its own; and so on up a chain of nested routines.
    for (bool resumed = true; resumed;) {
        // Sweeps until nothing moves. With A waiting on B and B on C, listed in that order, C's
        // end lets the first sweep resume B; if B ends, the second resumes A, and a last sweep
        // finds nothing.
        resumed = false;
        for (size_t i = 0; i < routines_.size(); ++i) {
            std::shared_ptr<RoutineState> state = routines_[i]; // Resume may start routines and grow the list
            if (state->finished || state->wait != RoutineState::Wait::Child || !Ready(*state)) continue;
            Resume(*state);
            resumed = true;
        }
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.State().lock()) Kill(*state);
}

void RoutineScheduler::StopAll(const Behaviour* behaviour) {
    for (auto& state : routines_)
        if (state->behaviour == behaviour) Kill(*state);
}

void RoutineScheduler::StopInactiveOwners() {
    for (auto& state : routines_) {
        if (state->finished) continue;
        // Liveness is tested first, since `owner` is a raw pointer that must not be read once the
        // object is gone.
        if (!state->ownerLiveness->alive || !state->owner->ActiveInHierarchy() || state->owner->IsPendingDestroy())
            Kill(*state);
    }
}

// Called at the end of a pass and not from Kill, so the loops over the list never lose entries
// under them.
void RoutineScheduler::RemoveFinished() {
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

} // namespace engine
