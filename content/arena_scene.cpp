/*
 * Builds the test arena in two stages. BuildArenaScene creates the level parts and sets the
 * generator to a fixed length with nothing placed by chance; when the generator raises
 * CompleteEvent, the subscribed function places the barrier, the carriers and the one seated
 * rider. The settings therefore have to be in before generation starts.
 */
#include "content/arena_scene.h"

#include "content/carrier_templates.h"
#include "content/level_scene.h"
#include "content/level_tuning.h"
#include "content/rider_templates.h"
#include "content/track_templates.h"
#include "engine/core/engine.h"
#include "gameplay/player.h"
#include "gameplay/rideable.h"
#include "world/level_generator.h"

#include <glm/gtc/quaternion.hpp>

namespace Content {

namespace {

// kind is an index into CarrierKind::All(), 0 to 2 in the table below, so that list needs at least
// three entries.
struct Placement {
    glm::vec3 position;
    int kind;
    bool ridden;
};

// Carriers spaced a jump apart, swapping sides, so a run can hop all the way to the finish; a barrier
// halfway on the left.
void PlaceArenaCarriersAndObstacle() {
    const glm::quat identity(1, 0, 0, 0);
    engine::Instantiate(ObstacleTemplates().front(), {-2.f, 0, 30}, identity);
    const std::vector<CarrierKind> kinds = CarrierKind::All();
    const Placement placements[] = {
        {{-1.8f, 0, 8}, 1, false},  {{1.8f, 0, 14}, 0, false}, {{-1.2f, 0, 21}, 2, false},
        {{1.5f, 0, 28}, 1, false},  {{-2.f, 0, 35}, 0, true},  {{1.f, 0, 41}, 2, false},
        {{-0.5f, 0, 48}, 0, false}, {{2.f, 0, 54}, 1, false},
    };
    for (const Placement& p : placements) {
        engine::GameObject* carrier =
            engine::Instantiate(CarrierTemplate(kinds[p.kind]), p.position, identity);
        if (!p.ridden) continue;
        // The rider appears on the carrier's spot and mounts it at once; only the carrier at z =
        // 35 has one.
        engine::GameObject* rider = engine::Instantiate(ComputerRiderTemplate(), p.position, identity);
        rider->GetComponent<Gameplay::Player>()->RideFound(carrier->GetComponent<Gameplay::Rideable>());
    }
}

} // namespace

void BuildArenaScene(engine::Scene& scene, const std::string& outfit) {
    const LevelParts parts =
        BuildLevelParts(scene, WorldSky{}, CarrierTemplate(CarrierKind::SteadyWalker()), outfit);
    World::LevelGenerator& generator = *parts.generator;
    generator.overrideLevelLength = true;
    generator.levelLength = ArenaLayout::kFinishPieceZ;
    // Negating -10 gives the 10 units that lie before the origin; the cast drops a part tile.
    generator.startExtraTiles = static_cast<int>(-ArenaLayout::kTrackStart / TrackTemplates::kTileLength);
    generator.endExtraTiles = ArenaLayout::kRunOutTiles;
    // No carriers or obstacles by chance: the arena's own are placed once the track is built.
    generator.DensityOverLevel = World::BalanceCurve{0, 0, 0, 0};
    generator.ObstacleChanceOverLevel = World::BalanceCurve{0, 0, 0, 0};
    generator.GenerateRidersAtRuntime = false;
    generator.CompleteEvent.Subscribe([] { PlaceArenaCarriersAndObstacle(); }, &generator);
}

} // namespace Content
