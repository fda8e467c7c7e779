// Where the player's attention is: a point (what the view follows) and the direction the view looks
// along. Systems spend their full work on what is near the focus and less, or none, on what is not:
//   Full     within `fullAhead` metres ahead of the focus and `fullBehind` behind it, along the view;
//   Reduced  beyond that, up to `awakeAhead` ahead and `awakeBehind` behind: updated more coarsely;
//   Dormant  further still: asleep until the focus comes near again.
// Without a focus everything is Full. The game sets the focus every frame; the engine owns the policy.
#pragma once

#include "engine/core/engine_system.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Engine;

enum class Relevance { Full, Reduced, Dormant };

class RelevanceFocus : public EngineSystem {
public:
    explicit RelevanceFocus(Engine&) {}

    float fullAhead = 25.f;
    float fullBehind = 10.f;
    float awakeAhead = 300.f;
    float awakeBehind = 20.f;

    // `forward` is the view's direction; only its part along the ground counts.
    void SetFocus(const glm::vec3& point, const glm::vec3& forward);
    void ClearFocus() { hasFocus_ = false; }
    bool HasFocus() const { return hasFocus_; }

    Relevance At(const glm::vec3& position) const;
    // Every how many frames something at `position` is updated: 1 when Full; 2 when Reduced within twice
    // the full range, 4 beyond; 0 when Dormant.
    int UpdateInterval(const glm::vec3& position) const;
    // Whether something updated every `interval` frames has its turn in `frame`; `id` spreads the turns of
    // many over the frames in between.
    static bool OnTurn(int interval, uint64_t frame, uint64_t id) {
        return interval == 1 || (interval > 1 && (frame + id) % static_cast<uint64_t>(interval) == 0);
    }
    // Dormant because the focus has left it behind, more than `awakeBehind` metres; false without a focus.
    bool FarBehind(const glm::vec3& position) const { return hasFocus_ && Along(position) < -awakeBehind; }

private:
    // Metres along the view from the focus to `position`: positive ahead, negative behind.
    float Along(const glm::vec3& position) const;

    glm::vec3 point_{0.f};
    glm::vec3 forward_{0.f, 0.f, 1.f};
    bool hasFocus_ = false;
};

} // namespace engine
