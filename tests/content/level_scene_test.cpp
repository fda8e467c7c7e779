// A level as the game loads it: the boot scene brings in the level scene, whose generator lays out the
// track, obstacles and carriers from the tuning file for the level index, and the user's rider is
// seated on its starting carrier by the start screen.
#include "content/level_scene.h"

#include "content/level_tuning.h"
#include "content/track_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/render_settings.h"
#include "gameplay/player.h"
#include "gameplay/player_state_machine.h"
#include "gameplay/rideable.h"
#include "gameplay/user_player_controller.h"
#include "tests/content/boot_ui_fixture.h"
#include "tests/support/engine_fixture.h"
#include "world/level_generator.h"
#include "world/obstacle_spawn.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using Content::TrackTemplates;

class LevelSceneTest : public boot_ui_testing::BootUiFixture<testing_support::EngineFixture> {
protected:
    LevelSceneTest() {
        assets.levels[1].world = 2;
        const Content::LevelTuningResult read = Content::ReadLevelTuning(Content::LevelTuningPath());
        EXPECT_EQ(read.error, "");
        tuning = read.tuning;
    }

    // Boots at `level` and runs until the level's generator has laid out the level.
    void BootAndGenerate(int level) {
        Boot(level);
        ASSERT_TRUE(RunUntil(
            [this] {
                generator = engine::FindObjectOfType<World::LevelGenerator>();
                return generator && generator->CarriersPlaced() > 0;
            },
            60));
        buildIndex = Kernel::Singleton<Kernel::HyperLoader>::Instance()->CurrentLevel->ix;
    }
    bool Tutorial() const { return buildIndex == Content::kTutorialLevelScene; }
    float Length(int level) const {
        return Tutorial() ? tuning.tutorial.length
                          : tuning.LengthOverLevel.GetValue(static_cast<float>(level));
    }
    float Density(int level) const {
        return Tutorial() ? tuning.tutorial.density
                          : tuning.DensityOverLevel.GetValue(static_cast<float>(level));
    }
    // The pieces under the track, by where they start.
    std::vector<engine::GameObject*> Pieces() const {
        std::vector<engine::GameObject*> pieces;
        engine::Transform& track = generator->transform();
        for (int i = 0; i < track.ChildCount(); ++i)
            pieces.push_back(&track.GetChild(i)->gameObject());
        std::sort(pieces.begin(), pieces.end(),
                  [](auto* a, auto* b) { return a->transform().Position().z < b->transform().Position().z; });
        return pieces;
    }

    Content::LevelTuning tuning;
    World::LevelGenerator* generator = nullptr;
    int buildIndex = -1;
};

class LevelLayoutTest : public LevelSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelLayoutTest, TheTrackObstaclesAndCarriersFollowTheTuningOfTheLevelIndex) {
    const int level = GetParam();
    BootAndGenerate(level);
    const int tiles = static_cast<int>(std::floor(Length(level) / TrackTemplates::kTileLength));

    // A lead-in tile, the tiles of the length, the finish, five run-out tiles and the end.
    const std::vector<engine::GameObject*> pieces = Pieces();
    ASSERT_EQ(static_cast<int>(pieces.size()), 1 + tiles + 1 + 5 + 1);
    EXPECT_EQ(generator->TilesPlaced(), 1 + tiles + 5);
    for (int k = -1; k < tiles + 7; ++k) {
        engine::GameObject& piece = *pieces[static_cast<size_t>(k + 1)];
        EXPECT_NEAR(piece.transform().Position().z, TrackTemplates::kTileLength * static_cast<float>(k),
                    1e-4f);
        const std::string expected = k == tiles ? "LevelFinish" : k == tiles + 6 ? "LevelEnd" : "Tile";
        EXPECT_EQ(piece.Name(), expected) << "piece " << k;
    }
    engine::GameObject& finish = *pieces[static_cast<size_t>(tiles + 1)];
    EXPECT_EQ(finish.transform().Find("Finish")->gameObject().tag, "Finish");
    EXPECT_FLOAT_EQ(World::LevelGenerator::GetTileLength(finish), TrackTemplates::kTileLength);
    EXPECT_EQ(pieces.front()->layer, engine::Layers::kFloor);

    // Obstacles stand only on the tiles of the length, clear of the start, tagged and layered.
    const float lastTileEnd = TrackTemplates::kTileLength * static_cast<float>(tiles);
    for (engine::GameObject* obstacle : engine::Engine::Current().FindGameObjectsWithTag("Obstacle")) {
        const glm::vec3 at = obstacle->transform().Position();
        EXPECT_GT(at.z, 0.f);
        EXPECT_LT(at.z, lastTileEnd);
        EXPECT_GT(glm::length(at), generator->noObstaclesRadius);
        EXPECT_EQ(obstacle->layer, engine::Layers::kObstacle);
        ASSERT_NE(obstacle->GetComponent<engine::BoxCollider>(), nullptr);
    }
    if (Tutorial()) {
        EXPECT_TRUE(engine::Engine::Current().FindGameObjectsWithTag("Obstacle").empty());
    }

    // One carrier in each cell of the grid over the length, beside the user's starting carrier.
    const float d = Density(level);
    const float width = generator->levelWidth, length = generator->levelLength;
    const int columns = static_cast<int>(std::ceil(d * width)),
              rows = static_cast<int>(std::ceil(d * length));
    EXPECT_EQ(generator->CarriersPlaced(), columns * rows);
    std::set<std::pair<int, int>> cells;
    for (Gameplay::Rideable* carrier : engine::FindObjectsOfType<Gameplay::Rideable>()) {
        const glm::vec3 at = carrier->transform().Position();
        if (glm::length(at) < 1.f) continue; // the starting carrier
        if (at.y < -10.f) continue;          // the reserve for run-time carriers, below the track
        const float u = (at.x + 0.5f * width) / (width / static_cast<float>(columns));
        const float v = (at.z - tuning.startOffset) / (length / static_cast<float>(rows));
        ASSERT_GE(u, 0.f);
        ASSERT_GE(v, 0.f);
        cells.insert({static_cast<int>(u), static_cast<int>(v)});
        EXPECT_LT(static_cast<int>(u), columns);
        EXPECT_LT(static_cast<int>(v), rows);
    }
    EXPECT_EQ(static_cast<int>(cells.size()), columns * rows) << "a carrier in every cell";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayoutTest, ::testing::Values(0, 1, 3));

TEST_F(LevelSceneTest, TheRiderWaitsSeatedOnItsStartingCarrierAtTheStartScreen) {
    Boot(1);
    ASSERT_TRUE(ReachStartMenu());
    ASSERT_TRUE(
        RunUntil([] { return engine::FindObjectOfType<Controllers::UserPlayerController>() != nullptr; }, 5));
    auto* user = engine::FindObjectOfType<Controllers::UserPlayerController>();
    auto* player = user->gameObject().GetComponent<Gameplay::Player>();
    ASSERT_NE(user->startingRide, nullptr);
    RunFor(0.5);
    EXPECT_TRUE(player->stateMachine->IsState(player->stateMachine->ridingIdleState));
    EXPECT_NEAR(user->startingRide->transform().Position().z, 0.f, 0.5f);
}

TEST_F(LevelSceneTest, TheWorldOfTheSceneInTheCataloguePicksTheSky) {
    BootAndGenerate(1);
    ASSERT_EQ(buildIndex, 2);
    const auto& sky = engine::Engine::Current().Service<engine::RenderSettings>().skybox;
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetColor("_Color1"), tuning.Sky(2).bottom);
    EXPECT_EQ(sky->GetColor("_Color2"), tuning.Sky(2).top);
}

} // namespace
