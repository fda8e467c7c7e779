/*
 * Plays a three-phase rope animation on one line renderer. A grab event, or a direct call to
 * Flick, stores the carrier and resets the clock. LateUpdate then turns the elapsed time into
 * reach, wave and alpha and rewrites the points, until time runs out or the carrier or hand is
 * gone and Stop hides the line. `player` and `line` must be set before Awake, which subscribes to
 * the grabs and sets the line up.
 */
#include "world/rope_flick.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/effects_drawer.h"
#include "engine/render/image_texture.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "world/rope_pattern.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace World {

namespace {

// Fast at first, slowing toward the end: t = 0.5 already gives 0.875.
float EaseOutCubic(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

} // namespace

void RopeFlick::Awake() {
    if (player) player->GrabbedEvent.Subscribe(this, &RopeFlick::OnGrabbed);
    if (line) {
        line->useWorldSpace = true;
        line->loop = false;
        line->startWidth = line->endWidth = kWidth;
        line->textureMode = engine::LineTextureMode::Tile;
        line->material.textureScale = {kRepeatsPerMetre, 1.f};
        line->SetPositionCount(kPoints);
        line->SetEnabled(false);
    }
    // Gives the line a texture even if no look was ever set, as `look_` then holds its default.
    SetLook(look_);
}

void RopeFlick::OnDestroy() {
    if (player) player->GrabbedEvent.Unsubscribe(this, &RopeFlick::OnGrabbed);
}

void RopeFlick::SetLook(const Models::RopeLook& look) {
    look_ = look;
    if (!line) return;
    line->material.texture = RopePattern::TextureName(look);
    // Only a drawing game has the effects drawer; a headless one keeps the name alone.
    if (auto* drawer = engine::Engine::Current().FindService<engine::EffectsDrawer>();
        drawer && !drawer->HasLineTexture(line->material.texture))
        drawer->SetLineTexture(line->material.texture,
                               std::make_shared<engine::ImageTexture>(
                                   RopePattern::Picture(look, RopePattern::Surface::Ribbon), true, true));
}

void RopeFlick::OnGrabbed(Gameplay::Rideable& carrier) {
    Flick(carrier);
}

void RopeFlick::Flick(Gameplay::Rideable& carrier) {
    if (!line || !hand) return;
    // A grab during a flick simply overwrites target and clock, so the rope starts again from the
    // hand.
    target_ = &carrier;
    elapsed_ = 0.f;
    playing_ = true;
    line->SetEnabled(true);
}

void RopeFlick::Stop() {
    playing_ = false;
    target_.Reset();
    if (line) line->SetEnabled(false);
}

void RopeFlick::LateUpdate() {
    if (!playing_) return;
    Gameplay::Rideable* carrier = target_.Get();
    if (!carrier || !hand || elapsed_ >= Duration()) {
        Stop();
        return;
    }
    // Uses the time before this frame's step, so the first frame drawn has the tip still at the
    // hand.
    const float t = elapsed_;
    // Real time: the grab ends the flight's slow motion, and the finish freeze must not hold a rope.
    elapsed_ += engine::Time::UnscaledDeltaTime();

    const glm::vec3 from = hand->Position();
    const engine::Transform& seat = carrier->rideAnchor ? *carrier->rideAnchor : carrier->transform();
    const glm::vec3 to = seat.Position();
    float reach = 1.f, wave = 0.f, alpha = 1.f;
    if (t < kShootSeconds) {
        const float k = t / kShootSeconds;
        reach = EaseOutCubic(k);
        wave = kWaveHeight * (1.f - k);
    } else if (t < kShootSeconds + kHoldSeconds) {
        // The catch: a short twang that dies away.
        const float k = (t - kShootSeconds) / kHoldSeconds;
        // The sine runs through about three half-waves, and the last factor brings the swing to
        // zero before the reel starts.
        wave = kWaveHeight * 0.35f * std::sin(k * 9.42f) * (1.f - k);
    } else {
        // The min stops rounding from pushing k past 1, which would make alpha negative. Halfway
        // through the reel, reach is 0.75 and alpha 0.5.
        const float k = std::min((t - kShootSeconds - kHoldSeconds) / kReelSeconds, 1.f);
        reach = 1.f - k * k;
        alpha = 1.f - k;
    }
    const glm::vec3 tip = from + (to - from) * reach;
    const glm::vec3 along = tip - from;
    const float length = glm::length(along);
    glm::vec3 side{0.f, 1.f, 0.f};
    // A rope this short has no usable direction, and dividing by its length could give NaN points.
    if (length > 1e-4f) {
        const glm::vec3 dir = along / length;
        side = glm::cross(dir, glm::vec3(0.f, 1.f, 0.f));
        // The two cross products leave the up vector without its part along the rope, so the wave
        // swings in a vertical plane. For a vertical rope the first product is near zero and
        // cannot be normalised, hence the fixed x axis.
        side = glm::length(side) > 1e-4f ? glm::normalize(glm::cross(side, dir)) : glm::vec3(1.f, 0.f, 0.f);
    }
    for (int i = 0; i < kPoints; ++i) {
        // Dividing by kPoints - 1 puts the last point, i = 11, exactly on the tip.
        const float s = static_cast<float>(i) / (kPoints - 1);
        // One S-shaped wave along the rope, fixed at the hand and the tip.
        const float offset = wave * std::sin(s * 6.2831853f) * std::sin(s * 3.14159265f);
        line->SetPosition(i, from + along * s + side * offset);
    }
    line->startColor = {1.f, 1.f, 1.f, alpha};
    line->endColor = {1.f, 1.f, 1.f, alpha};
}

} // namespace World
