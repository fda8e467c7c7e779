// Pieces of the generated track: obstacle spawn points, the pole barrier layout, the spline probe.
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/engine_fixture.h"
#include "world/obstacle_length_setter.h"
#include "world/obstacle_spawn.h"
#include "world/spline_computer.h"
#include "world/spline_level_generator.h"

#include <gtest/gtest.h>

namespace {

using namespace World;

class TrackPiecesTest : public testing_support::EngineFixture {};

TEST_F(TrackPiecesTest, SpawnPointsPlaceByChanceAsChildrenKeepingTheTemplatePlacement) {
    // The fixed seed makes the 200 draws repeat from run to run, so the band checked at the end
    // cannot fail by bad luck.
    engine::Random::InitState(3);
    engine::Template cone{"Cone", [](engine::GameObject& root) {
                              root.transform().SetLocalPosition({0, 0.5f, 0});
                          }};
    int placed = 0;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* point = engine::GameObject::Create("Spawn");
        point->transform().SetPosition({2, 0, float(i)});
        auto* spawn = point->AddComponent<ObstacleSpawn>();
        spawn->prefabs = {cone};
        spawn->chance = 0.25f;
    }
    // The children are counted only after a frame has run, since the prefabs and the chance are
    // set after the component was added.
    Step();
    for (engine::GameObject* root : Engine().Scenes().GetActiveScene()->GetRootGameObjects())
        if (!root->Children().empty()) {
            ++placed;
            // The point stands at (2, 0, i) and the template puts its root at local (0, 0.5, 0),
            // so the child must be at x 2 and y 0.5 in the world. A lost local placement would
            // show as y 0.
            EXPECT_FLOAT_EQ(root->Children()[0]->transform().Position().y, 0.5f);
            EXPECT_FLOAT_EQ(root->Children()[0]->transform().Position().x, 2.f);
        }
    // 200 points at a chance of 0.25 give about 50 children; the band of 25 to 75 leaves room for
    // the spread of the draws.
    EXPECT_GT(placed, 25);
    EXPECT_LT(placed, 75);
}

TEST_F(TrackPiecesTest, ChanceZeroNeverAndOneAlways) {
    for (float chance : {0.f, 1.f}) {
        engine::GameObject* point = engine::GameObject::Create("Spawn");
        auto* spawn = point->AddComponent<ObstacleSpawn>();
        spawn->prefabs = {{"Block", [](engine::GameObject&) {}}};
        spawn->chance = chance;
        Step();
        // The two ends of the range must be exact: chance 0 leaves the point empty and chance 1
        // gives one child.
        EXPECT_EQ(point->Children().size(), chance > 0 ? 1u : 0u) << chance;
    }
}

TEST_F(TrackPiecesTest, PoleBarrierFollowsItsHalfSpan) {
    engine::GameObject* root = engine::GameObject::Create("Pole");
    auto* setter = root->AddComponent<ObstacleLengthSetter>();
    auto part = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
        // The odd starting position and scale make it visible which axes Apply writes and which it
        // leaves alone.
        go->transform().SetLocalPosition({9, 1, 2});
        go->transform().SetLocalScale({3, 3, 3});
        return &go->transform();
    };
    setter->cap1 = part("Cap1");
    setter->cap2 = part("Cap2");
    setter->pole = part("Pole");
    setter->obstacle = part("Bar");
    setter->capDistanceFromCenter = 2.5f;
    setter->poleScaleMultiplier = 2;
    setter->obstacleHeightOffset = 0.5f;
    setter->Apply();
    // Only x is replaced, by plus and minus the half span of 2.5; y and z keep their 1 and 2.
    EXPECT_EQ(setter->cap1->LocalPosition(), glm::vec3(2.5f, 1, 2));
    EXPECT_EQ(setter->cap2->LocalPosition(), glm::vec3(-2.5f, 1, 2));
    // The pole's x scale is half span times multiplier, 2.5 * 2 = 5.
    EXPECT_EQ(setter->pole->LocalScale(), glm::vec3(5, 3, 3));
    EXPECT_EQ(setter->obstacle->LocalScale(), glm::vec3(3, 3, 3));
    // The bar keeps its place and scale even though obstacleHeightOffset is 0.5: its y stays 1.
    EXPECT_EQ(setter->obstacle->LocalPosition(), glm::vec3(9, 1, 2));
    EXPECT_EQ(setter->pole->LocalScale().y, 3);
}

TEST_F(TrackPiecesTest, SplineFindsThePointHalfwayAlongItsLength) {
    engine::GameObject* go = engine::GameObject::Create("Spline");
    auto* spline = go->AddComponent<SplineComputer>();
    spline->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 60}};
    EXPECT_NEAR(spline->Length(), 60, 0.5);
    // Half of the length of 60 is 30. The point at z 20 is 10 away, the one at 10 is 20 away, and
    // those at 0 and 60 are 30 away, so index 2 wins.
    EXPECT_EQ(spline->PointIndexAt(0.5), 2) << "30 m along lies nearest the point at 20 m";
    EXPECT_NEAR(spline->Evaluate(0.5).z, 30, 1.5);
    EXPECT_EQ(spline->Evaluate(0), glm::vec3(0));

    // The sink exists before the generator is added, so that whatever it logs up to the end of the
    // frame is caught.
    engine::CaptureLogSink log;
    go->AddComponent<SplineLevelGenerator>();
    Step();
    EXPECT_TRUE(log.Contains("2"));
}

} // namespace
