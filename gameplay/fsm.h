// A finite-state machine whose states are components on the owner's hierarchy. Switching calls the
// old state's Exit and disables it, then calls the new state's Enter and enables it.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

#include <string>
#include <typeinfo>

namespace Gameplay {

template <class TState, class TContext> class Fsm : public engine::Behaviour {
public:
    bool log = false;
    TState* startingState = nullptr;
    TContext* context = nullptr;

    // The name of the object that carries the current state, for diagnostics.
    std::string CurrentState() const {
        return currentState_ ? currentState_->gameObject().Name() : "No state set";
    }
    TState* Current() const { return currentState_; }

    // Hands every state on this object and its active descendants the context and disables it, then
    // enables and enters the starting state. Only after that does the machine accept switches, so the
    // starting state cannot switch from its own Enter.
    void Awake() override {
        for (TState* state : gameObject().template GetComponentsInChildren<TState>()) {
            state->SetContext(context);
            state->SetEnabled(false);
        }
        currentState_ = startingState;
        currentState_->SetEnabled(true);
        currentState_->Enter();
        inited_ = true;
    }

    // For a machine kept for reuse: leaves the current state (its Exit runs) and enters the starting
    // state as Awake did.
    void Restart() {
        if (!CheckInited()) return;
        currentState_->Exit();
        currentState_->SetEnabled(false);
        currentState_ = startingState;
        currentState_->SetEnabled(true);
        currentState_->Enter();
    }

    virtual void SetState(TState* state) {
        if (!CheckInited()) return;
        if (state == currentState_) return;
        currentState_->Exit();
        currentState_->SetEnabled(false);
        if (log && engine::Log::MinLevel() <= engine::LogLevel::Debug) // the names are built only to be shown
            engine::Log::Debug(engine::ShortTypeName(typeid(*currentState_)) + " => " +
                               engine::ShortTypeName(typeid(*state)));
        currentState_ = state;
        currentState_->Enter();
        // Enter may have switched again; whatever is current now is the state that runs.
        currentState_->SetEnabled(true);
    }

    bool IsState(const TState* state) const { return state == currentState_; }

    virtual void HandleInput() {
        if (CheckInited()) currentState_->HandleInput();
    }
    virtual void OnCollision(const engine::Collision& collision) {
        if (CheckInited()) currentState_->OnCollision(collision);
    }
    virtual void OnTrigger(engine::Collider& collider) {
        if (CheckInited()) currentState_->OnTrigger(collider);
    }

    bool CheckInited() const {
        if (!inited_) engine::Log::Warning("State Machine must be inited first");
        return inited_;
    }

protected:
    TState* currentState_ = nullptr;

private:
    bool inited_ = false;
};

} // namespace Gameplay
