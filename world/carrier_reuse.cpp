/*
 * Recycles the level's carriers and their computer riders. Keep and Reserve fill carriers_;
 * Restart picks one that is out of play and notes it and its rider in restarted_ and
 * restartedRider_. RiderFor has to follow for the same carrier before the next Restart, which
 * overwrites that note: it puts the rider to use again, or stores it switched off in spareRiders_.
 */
#include "world/carrier_reuse.h"

#include "engine/core/bounds.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/relevance_focus.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace World {

namespace {

const glm::quat kIdentity(1, 0, 0, 0);
// Room around a carrier's feet that holds it and a rider on top, for the view test.
const glm::vec3 kCarrierBoxCentre(0.f, 2.f, 0.f);
const glm::vec3 kCarrierBoxSize(2.f, 4.f, 2.f);
// Where the reserve waits: far behind the start and under the water, off the navigation mesh.
const glm::vec3 kReservePlace(0.f, -50.f, -100.f);
constexpr float kReserveSpacing = 3.f;

// Only a computer rider in the riding state may be moved along with a carrier or taken off it.
bool Seated(const Gameplay::Player& rider) {
    return !rider.isUserControlled && rider.stateMachine->IsState(rider.stateMachine->ridingState);
}

} // namespace

Gameplay::Rideable* CarrierReuse::Keep(engine::GameObject& carrier) {
    auto* rideable = carrier.GetComponent<Gameplay::Rideable>();
    if (!rideable) return nullptr;
    // Entries whose carrier has been destroyed are dropped at each call, so the list does not fill
    // up with dead ones.
    std::erase_if(carriers_, [](const engine::Ref<Gameplay::Rideable>& kept) { return !kept; });
    carriers_.emplace_back(rideable);
    return rideable;
}

void CarrierReuse::Reserve(const std::vector<engine::Template>& kinds) {
    // Has to live until the loop ends: it keeps the reserve's random draws apart from the play's.
    const engine::Random::KeepState aside;
    for (const engine::Template& kind : kinds)
        for (int i = 0; i < kReservePerKind; ++i) {
            // The three of a kind stand at x 0, 3 and 6; each kind starts from the same place
            // again.
            const glm::vec3 at = kReservePlace + glm::vec3(static_cast<float>(i) * kReserveSpacing, 0.f, 0.f);
            engine::GameObject* made = engine::Instantiate(kind, at, kIdentity);
            if (!Keep(*made)) engine::Destroy(made); // no carrier: nothing to reserve
        }
}

std::optional<engine::Frustum> CarrierReuse::MainView() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return engine::Frustum::FromMatrix(camera->ProjectionMatrix() * camera->ViewMatrix());
}

bool CarrierReuse::OutOfPlay(const Gameplay::Rideable& carrier,
                             const std::optional<engine::Frustum>& view) const {
    // Found on first use and then held; a failed lookup is tried again at the next call.
    if (!focus_) focus_ = engine::Engine::Current().FindService<engine::RelevanceFocus>();
    const glm::vec3 position = carrier.transform().Position();
    // Without a focus no carrier counts as out of play, so none is reused.
    if (!focus_ || !focus_->FarBehind(position)) return false;
    // Without a camera the distance alone decides.
    return !view || !view->Intersects(engine::Bounds(position + kCarrierBoxCentre, kCarrierBoxSize));
}

Gameplay::Rideable* CarrierReuse::Restart(const std::string& kind, const glm::vec3& position) {
    Gameplay::Rideable* found = nullptr;
    const std::optional<engine::Frustum> view = MainView();
    for (const engine::Ref<Gameplay::Rideable>& kept : carriers_) {
        Gameplay::Rideable* carrier = kept.Get();
        if (!carrier || carrier->gameObject().Name() != kind || carrier->IsPendingDestroy() ||
            !carrier->IsActiveAndEnabled() || !carrier->Restartable() || !OutOfPlay(*carrier, view))
            continue;
        const Gameplay::Player* rider = carrier->Rider();
        if (rider && !Seated(*rider)) continue;
        // The first riderless carrier ends the search; until one turns up, the first ridden one is
        // held as the fallback.
        if (!found || (found->Rider() && !rider)) found = carrier;
        if (!rider) break;
    }
    // Stored even when nothing was found, which clears the note of an earlier restart. The rider
    // is read before found->Restart, so it is the one carried until then.
    restarted_ = found;
    restartedRider_ = found ? found->Rider() : nullptr;
    if (!found) return nullptr;
    found->Restart(position, kIdentity);
    engine::Engine::Current().Renew(found->gameObject());
    return found;
}

Gameplay::Player* CarrierReuse::TakeSeatedRider(const Gameplay::Rideable& except) {
    const std::optional<engine::Frustum> view = MainView();
    for (const engine::Ref<Gameplay::Rideable>& kept : carriers_) {
        Gameplay::Rideable* carrier = kept.Get();
        if (!carrier || carrier == &except || !carrier->IsActiveAndEnabled() || !carrier->Rider() ||
            !Seated(*carrier->Rider()) || !OutOfPlay(*carrier, view))
            continue;
        Gameplay::Player* rider = carrier->Rider();
        carrier->GiveUpRider();
        return rider;
    }
    return nullptr;
}

Gameplay::Player* CarrierReuse::RiderFor(const Gameplay::Rideable& carrier, bool ridden,
                                         const glm::vec3& position) {
    Gameplay::Player* left = restarted_ == &carrier ? restartedRider_.Get() : nullptr;
    // Cleared on every call, even for another carrier, so one note is never used twice.
    restarted_.Reset();
    restartedRider_.Reset();
    if (!ridden) {
        if (left) {
            left->Restart(left->transform().Position(), kIdentity);
            left->gameObject().SetActive(false);
            spareRiders_.emplace_back(left);
        }
        return nullptr;
    }
    Gameplay::Player* rider = left;
    // Takes the rider stored last; entries whose rider has been destroyed are popped and passed
    // over.
    while (!rider && !spareRiders_.empty()) {
        rider = spareRiders_.back().Get();
        spareRiders_.pop_back();
        if (rider) rider->gameObject().SetActive(true);
    }
    // The carrier being filled is excepted, so it cannot be robbed of its own rider.
    if (!rider) rider = TakeSeatedRider(carrier);
    if (!rider) return nullptr;
    rider->Restart(position, kIdentity);
    engine::Engine::Current().Renew(rider->gameObject());
    return rider;
}

} // namespace World
