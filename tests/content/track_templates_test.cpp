// The pieces of a generated level: what the generator measures, where a rider who leaves the track
// falls, what carriers must steer round, and where they stop after the finish.
#include "content/track_templates.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/ride_stop_spot.h"
#include "tests/support/engine_fixture.h"
#include "world/level_generator.h"
#include "world/obstacle_length_setter.h"
#include "world/obstacle_spawn.h"

#include <gtest/gtest.h>

namespace {

using Content::TrackTemplates;

// Instantiates the templates that TrackTemplates::Make returns and measures the placed copies
// through their colliders, components and layers. The fixture makes a new set for each test; a
// test puts a piece at some z and compares world bounds with that z, so a piece that ignored its
// placement would fail. Only the finish test steps a frame, because its trigger does not exist
// before that.
class TrackTemplatesTest : public testing_support::EngineFixture {
protected:
    TrackTemplates track = TrackTemplates::Make();
};

TEST_F(TrackTemplatesTest, ATileIsTenMetresOfWalkableFloorBetweenWater) {
    // The quaternion is given with w first, so 1, 0, 0, 0 is no rotation and the world bounds stay
    // aligned with the tile.
    engine::GameObject* tile = engine::Instantiate(track.tile, {0, 0, 30}, glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(World::LevelGenerator::GetTileLength(*tile), TrackTemplates::kTileLength);
    // Takes the first box collider found in the hierarchy, so the floor has to come before the
    // water boxes; the layer check on the next line confirms it did.
    auto* floor = tile->GetComponentInChildren<engine::BoxCollider>();
    EXPECT_EQ(floor->gameObject().layer, engine::Layers::kFloor);
    EXPECT_NEAR(floor->WorldBounds().Min().z, 30.f, 1e-4f) << "the tile starts at its origin";
    EXPECT_NEAR(floor->WorldBounds().Max().y, 0.f, 1e-4f);
    auto* source = tile->GetComponent<engine::NavMeshSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->area, engine::NavMeshArea::Walkable);

    // Water on both sides from the track's edge outwards, below the floor, along the whole tile.
    int left = 0, right = 0;
    for (engine::BoxCollider* box : tile->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->gameObject().layer != engine::Layers::kWater) continue;
        const engine::Bounds b = box->WorldBounds();
        EXPECT_LT(b.Max().y, 0.f);
        EXPECT_NEAR(b.Min().z, 30.f, 1e-4f);
        EXPECT_NEAR(b.Max().z, 40.f, 1e-4f);
        // A box counts as left water when its inner edge is at or outside the track's edge and it
        // reaches beyond x -30. For a track 8 wide the inner edge may be at most -3.999, the
        // thousandth being room for rounding. The right side mirrors this.
        if (b.Max().x <= -TrackTemplates::kTrackWidth * 0.5f + 1e-3f && b.Min().x < -30.f) ++left;
        if (b.Min().x >= TrackTemplates::kTrackWidth * 0.5f - 1e-3f && b.Max().x > 30.f) ++right;
    }
    // Exactly one box a side: 0 would mean a gap or an overlap with the track, 2 a doubled volume.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);

    const std::vector<World::ObstacleSpawn*> spawns = tile->GetComponentsInChildren<World::ObstacleSpawn>();
    ASSERT_EQ(spawns.size(), 3u);
    for (World::ObstacleSpawn* spawn : spawns) {
        // The middle of the tile: it starts at 30 and is 10 long, so 30 + 5.
        EXPECT_NEAR(spawn->transform().Position().z, 35.f, 1e-4f);
        EXPECT_EQ(spawn->prefabs.size(), track.obstacles.size());
    }
}

TEST_F(TrackTemplatesTest, ObstaclesAreStaticCarvedAndLeaveRoomBetweenNeighbouringSpawnPoints) {
    ASSERT_GE(track.obstacles.size(), 3u);
    // The first pair of spawn points stands for the spacing between neighbours.
    const float spacing = TrackTemplates::kSpawnX[1] - TrackTemplates::kSpawnX[0];
    for (const engine::Template& tpl : track.obstacles) {
        SCOPED_TRACE(tpl.name);
        engine::GameObject* o = engine::Instantiate(tpl);
        EXPECT_EQ(o->tag, "Obstacle");
        // A layer belongs to a single object, so the children are checked as well as the root.
        o->ForEachInHierarchy(
            [](engine::GameObject& part) { EXPECT_EQ(part.layer, engine::Layers::kObstacle); });
        EXPECT_EQ(o->GetComponentInChildren<engine::Rigidbody>(), nullptr);
        auto* box = o->GetComponent<engine::BoxCollider>();
        auto* carve = o->GetComponent<engine::NavMeshObstacle>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(carve, nullptr);
        // The hole cut in the navigation mesh must match the solid box; otherwise carriers would
        // plan paths through the obstacle or steer round empty space.
        EXPECT_EQ(carve->size, box->Size());
        // Two obstacles side by side leave a metre: room for a carrier, 0.8 m across.
        EXPECT_GE(spacing - box->Size().x, 0.99f);
        EXPECT_GT(box->Size().y, 0.5f);
    }
}

TEST_F(TrackTemplatesTest, ThePoleBarrierIsLaidOutFromItsHalfSpan) {
    engine::GameObject* o = nullptr;
    for (const engine::Template& tpl : track.obstacles)
        if (tpl.name == "PoleBarrier") o = engine::Instantiate(tpl);
    // The pointer stays null when no obstacle has that name, so a renamed template stops the test
    // here.
    ASSERT_NE(o, nullptr);
    auto* setter = o->GetComponent<World::ObstacleLengthSetter>();
    ASSERT_NE(setter, nullptr);
    // One number drives the layout: a distance of 0.75 puts the caps at 0.75 and -0.75 and
    // stretches the pole to 1.5. The collider must be at least that wide.
    EXPECT_FLOAT_EQ(setter->cap1->LocalPosition().x, setter->capDistanceFromCenter);
    EXPECT_FLOAT_EQ(setter->cap2->LocalPosition().x, -setter->capDistanceFromCenter);
    EXPECT_FLOAT_EQ(setter->pole->LocalScale().x, 2.f * setter->capDistanceFromCenter);
    EXPECT_GE(o->GetComponent<engine::BoxCollider>()->Size().x, 2.f * setter->capDistanceFromCenter);
}

TEST_F(TrackTemplatesTest, TheFinishIsATriggerAcrossTheTrackWithStopSpotsBehindIt) {
    engine::GameObject* finish = engine::Instantiate(track.finish, {0, 0, 80}, glm::quat(1, 0, 0, 0));
    Step(); // the line's volume makes its trigger at its first frame
    EXPECT_FLOAT_EQ(World::LevelGenerator::GetTileLength(*finish), TrackTemplates::kTileLength);
    engine::Transform* line = finish->transform().Find("Finish");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject().tag, "Finish");
    auto* trigger = line->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_GE(trigger->WorldBounds().extents.x * 2.f, TrackTemplates::kTrackWidth - 1e-3f);
    const std::vector<Gameplay::RideStopSpot*> spots =
        finish->GetComponentsInChildren<Gameplay::RideStopSpot>();
    ASSERT_EQ(spots.size(), size_t(TrackTemplates::kStopSpotColumns * TrackTemplates::kStopSpotRows));
    for (Gameplay::RideStopSpot* spot : spots) {
        const glm::vec3 p = spot->transform().Position();
        EXPECT_GT(p.z, line->Position().z + 2.f) << "spots stand clear of the line";
        // The finish starts at 80 and a tile is 10 long, so the spots must lie before z 110.
        EXPECT_LT(p.z, 80.f + TrackTemplates::kTileLength * 3) << "within the run-out";
        // Half a metre in from either edge, so a carrier that stops there does not stand on the
        // brink.
        EXPECT_LT(std::abs(p.x), TrackTemplates::kTrackWidth * 0.5f - 0.5f) << "on the track";
    }
}

TEST_F(TrackTemplatesTest, TheEndClosesTheTrackWithAWall) {
    engine::GameObject* end = engine::Instantiate(track.end, {0, 0, 140}, glm::quat(1, 0, 0, 0));
    auto* wall = end->GetComponentInChildren<engine::BoxCollider>();
    ASSERT_NE(wall, nullptr);
    const engine::Bounds b = wall->WorldBounds();
    EXPECT_LE(b.Min().x, -TrackTemplates::kTrackWidth * 0.5f);
    EXPECT_GE(b.Max().x, TrackTemplates::kTrackWidth * 0.5f);
    // The wall may not reach back over the piece before it, which ends where this one starts.
    EXPECT_GE(b.Min().z, 140.f);
    EXPECT_GT(b.Max().y, 1.f);
}

} // namespace
