/*
 * Animates a scale pulse from countdown_, which Bump() sets to bumpDuration and Update() runs down
 * to zero. The start scale is captured once, by whichever of Start() and Bump() comes first, and
 * the pulse is measured from it.
 */
#include "proto_ui/bumpable.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace TamselProtoUI::Core {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
} // namespace

void Bumpable::Start() {
    if (!scaleTaken_) TakeStartScale();
}

// A pulse asked for before the first frame still starts from the scale the object was given.
void Bumpable::TakeStartScale() {
    startScale_ = transform().LocalScale();
    // The peak is fixed here, so a bumpScale changed later has no effect.
    maxScale_ = startScale_ * bumpScale;
    scaleTaken_ = true;
}

void Bumpable::Bump() {
    if (!scaleTaken_) TakeStartScale();
    transform().SetLocalScale(startScale_);
    countdown_ = bumpDuration;
}

void Bumpable::Update() {
    const float d = bumpDuration, c = countdown_;
    if (c > 0 && c > d / 2) {
        // With a duration of 0.2 and 0.15 left, a quarter has passed, so k is 0.5: halfway to the
        // peak.
        const float k = Clamp01(2 * Clamp01((d - c) / d));
        transform().SetLocalScale(startScale_ + (maxScale_ - startScale_) * k);
    } else if (c > 0) {
        const float k = Clamp01(2 * Clamp01((d - c) / d) - 1);
        transform().SetLocalScale(maxScale_ + (startScale_ - maxScale_) * k);
    } else {
        transform().SetLocalScale(startScale_);
    }
    countdown_ -= engine::Time::DeltaTime();
}

} // namespace TamselProtoUI::Core
