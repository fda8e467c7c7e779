/*
 * Implements the handle as a thin front for a pooled record owned by the manager. Each setter and
 * Kill looks the record up again through Record() and does nothing when that returns null, so a
 * stale or default-made handle can be used freely. The setters only write fields, which the
 * manager reads on later updates, and return the handle for chaining.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_completion.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Tween::Tween(TweenManager* manager, std::shared_ptr<detail::Liveness> managerAlive, uint32_t index,
             uint32_t generation)
    : manager_(manager), managerAlive_(std::move(managerAlive)), index_(index), generation_(generation) {}

// The manager pointer may be followed only after the shared token says the manager still exists;
// the manager then checks index and generation.
detail::TweenRecord* Tween::Record() const {
    if (!manager_ || !managerAlive_ || !managerAlive_->alive) return nullptr;
    return manager_->Record(*this);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

float Tween::Duration() const {
    const detail::TweenRecord* r = Record();
    return r ? static_cast<float>(r->duration) : 0.f;
}

Tween& Tween::SetEase(Ease ease) {
    if (detail::TweenRecord* r = Record()) {
        r->ease = ease;
        // The manager prefers a curve over the ease, so an old curve would hide this choice.
        r->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (detail::TweenRecord* r = Record()) r->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (detail::TweenRecord* r = Record()) r->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (detail::TweenRecord* r = Record()) {
        r->loops = loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (detail::TweenRecord* r = Record()) r->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (detail::TweenRecord* r = Record()) {
        // The pointer serves only for comparison in KillTarget; the token tells whether the target
        // still lives.
        r->target = &target;
        r->targetLiveness = target.LivenessToken();
    }
    return *this;
}

Tween& Tween::SetTarget(const Transform& target) {
    if (detail::TweenRecord* r = Record()) {
        // The key is the transform's address, not its game object's, though the lifetime watched
        // is the game object's.
        r->target = &target;
        r->targetLiveness = target.gameObject().LivenessToken();
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (detail::TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (detail::TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (detail::TweenRecord* r = Record()) r->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (detail::TweenRecord* r = Record()) manager_->Kill(*r, complete);
}

std::shared_ptr<TweenCompletion> Tween::WaitForCompletion() const {
    return std::make_shared<TweenCompletion>(*this);
}

} // namespace engine
