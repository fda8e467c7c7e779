// The carriers a level made, started again ahead of the user's rider in place of new ones once the
// rider has left them far behind: a carrier made during play is a whole character with its parts, its
// states and often a rider, and making one is most of what a frame of play would allocate.
//
// A carrier is reused when it is dormant because the rider has left it more than the relevance focus's
// `awakeBehind` behind, out of the main camera's view, and in a state it can start again from. Started
// again, it is as a new one of its kind: the same random draws in the same order, the same states,
// animator, agent, body and effects (Rideable::Restart, Player::Restart).
#pragma once

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/frustum.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RelevanceFocus;
} // namespace engine
namespace Gameplay {
class Player;
class Rideable;
} // namespace Gameplay

namespace World {

class CarrierReuse {
public:
    // How many of each kind Reserve makes: enough for the carriers that appear before the rider has
    // left any far behind, most of the time.
    static constexpr int kReservePerKind = 3;

    // Keeps a carrier the level made, for reuse later; its Rideable, or null when it has none.
    Gameplay::Rideable* Keep(engine::GameObject& carrier);
    // Makes kReservePerKind carriers of each kind as the level loads, kept out of play far behind and
    // below the track, for the carriers that appear before the rider has left any far behind. Their
    // random draws are made aside: the play's draws stay as they were.
    void Reserve(const std::vector<engine::Template>& kinds);
    // A kept carrier made from the template named `kind`, out of play (far behind and out of view),
    // started again at `position` facing along +z; null when there is none. A riderless one goes first,
    // as most carriers are riderless.
    Gameplay::Rideable* Restart(const std::string& kind, const glm::vec3& position);
    // The computer rider for the carrier that was just placed when `ridden`, started again at
    // `position` to be seated with RideFound: the one the carrier carried before its restart, else one
    // kept from before, else one taken from a carrier out of play; null when there is none (make one).
    // When not `ridden`, the rider the carrier carried before its restart is switched off and kept.
    Gameplay::Player* RiderFor(const Gameplay::Rideable& carrier, bool ridden, const glm::vec3& position);

private:
    // The main camera's view now, for the out-of-play test; none without a camera.
    static std::optional<engine::Frustum> MainView();
    // Far behind the focus and, with a view, outside it.
    bool OutOfPlay(const Gameplay::Rideable& carrier, const std::optional<engine::Frustum>& view) const;
    // A computer rider seated on a kept carrier out of play, other than `except`, taken off it.
    Gameplay::Player* TakeSeatedRider(const Gameplay::Rideable& except);

    std::vector<engine::Ref<Gameplay::Rideable>> carriers_;
    std::vector<engine::Ref<Gameplay::Player>> spareRiders_; // switched off
    // The seated rider of the carrier restarted last, until RiderFor decides on it.
    engine::Ref<const Gameplay::Rideable> restarted_;
    engine::Ref<Gameplay::Player> restartedRider_;
    mutable engine::RelevanceFocus* focus_ = nullptr;
};

} // namespace World
