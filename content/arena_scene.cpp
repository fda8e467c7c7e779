#include "content/arena_scene.h"

#include "content/arena_scenery.h"
#include "content/arena_starter.h"
#include "content/carrier_templates.h"
#include "content/coin_target.h"
#include "content/effect_looks.h"
#include "content/rider_templates.h"
#include "controllers/user_player_controller.h"
#include "engine/core/engine.h"
#include "gameplay/player.h"
#include "gameplay/ride_stop_spot.h"
#include "gameplay/rideable.h"

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

struct Placement {
    glm::vec3 position;
    int kind;
    bool ridden;
};

} // namespace

void BuildArenaScene(engine::Scene& scene, const std::string& outfit) {
    const ArenaScenery scenery = BuildArenaScenery(scene);
    engine::Engine& engine = engine::Engine::Current();
    RegisterEffectLooks(engine);

    for (engine::Transform* spot : scenery.stopSpots)
        spot->gameObject().AddComponent<Gameplay::RideStopSpot>();
    BuildCoinFlight();

    const std::vector<CarrierKind> kinds = CarrierKind::All();
    auto* starter = engine::GameObject::Create("ArenaStarter")->AddComponent<ArenaStarter>();
    starter->startingCarrier = CarrierTemplate(kinds[0]);

    // Carriers spaced a jump apart, swapping sides, so a run can hop all the way to the finish.
    const Placement placements[] = {
        {{-1.8f, 0, 8}, 1, false},  {{1.8f, 0, 14}, 0, false}, {{-1.2f, 0, 21}, 2, false},
        {{1.5f, 0, 28}, 1, false},  {{-2.f, 0, 35}, 0, true},  {{1.f, 0, 41}, 2, false},
        {{-0.5f, 0, 48}, 0, false}, {{2.f, 0, 54}, 1, false},
    };
    for (const Placement& p : placements) {
        engine::GameObject* carrier =
            engine::Instantiate(CarrierTemplate(kinds[p.kind]), p.position, glm::quat(1, 0, 0, 0));
        if (!p.ridden) continue;
        engine::GameObject* rider =
            engine::Instantiate(ComputerRiderTemplate(), p.position, glm::quat(1, 0, 0, 0));
        starter->seatedRiders.emplace_back(rider->GetComponent<Gameplay::Player>(),
                                           carrier->GetComponent<Gameplay::Rideable>());
    }

    engine::GameObject* rider = BuildUserRider(scene, CarrierTemplate(kinds[0]), outfit);
    starter->userPlayer = rider->GetComponent<Controllers::UserPlayerController>();
}

} // namespace Content
