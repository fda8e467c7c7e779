// The generated level's layout from its tuning: tiles, finish, run-out and end piece, obstacle chances,
// the clearing around the start, the grid of carriers and the run-time spawning ahead of the rider.
#include "world/level_generator.h"

#include "content/game_assets.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "world/obstacle_spawn.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using World::LevelGenerator;

// A 10 m tile with a walkable floor and two obstacle spawn points, one near the middle line.
engine::Template Piece(const std::string& name, float length = 10) {
    // The builder runs for each instance made from the template, long after this call has
    // returned, so it holds its own copies of name and length.
    return {
        name, [name, length](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>()->SetSize({10, 0.2f, length});
            // The box is 0.2 high and centred 0.1 below zero, which puts the walkable top at y 0.
            // In z it runs from 0 to length, so a piece's position is its near edge and the next
            // piece begins at position plus length.
            root.GetComponent<engine::BoxCollider>()->SetCenter({0, -0.1f, length / 2});
            root.AddComponent<engine::NavMeshSource>()->SetBox({0, -0.1f, length / 2}, {10, 0.2f, length});
            for (float x : {-2.f, 2.f}) {
                engine::GameObject* point = engine::GameObject::Create("Spawn", &root.transform());
                point->transform().SetLocalPosition({x, 0, length / 2});
                // The obstacle is an empty object with a tag, enough for the tests to find and
                // count it.
                point->AddComponent<World::ObstacleSpawn>()->prefabs = {
                    {"Obstacle", [](engine::GameObject& o) { o.tag = "Obstacle"; }}};
            }
        }};
}

// Sets up a generator with stand-alone templates in place of the game's art, told apart by name or
// tag. Each test changes the tuning first and then steps three frames, in which the level is
// generated; setting those fields afterwards would come too late for the layout. What was
// generated is read back from the scene rather than from the generator.
class LevelGeneratorTest : public testing_support::EngineFixture {
protected:
    LevelGeneratorTest() {
        // A controller without a loader: the flow stays put and the test moves the model itself.
        Engine().BeginConstruction();
        engine::GameObject* flow = engine::GameObject::Create("GameController");
        controller = flow->AddComponent<Controllers::GameController>();
        // The controller points at the fixture's own assets, so a test that changes
        // assets.gameModel or assets.globals changes what the game reads.
        controller->gameModel = &assets.gameModel;
        controller->globals = &assets.globals;
        Engine().EndConstruction();
        engine::GameObject* track = engine::GameObject::Create("Track");
        generator = track->AddComponent<LevelGenerator>();
        generator->surface = track->AddComponent<engine::NavMeshSurface>();
        generator->levelTilePrefab = Piece("Tile");
        generator->levelFinishPrefab = Piece("Finish", 6);
        generator->levelEndPrefab = Piece("End");
        generator->rideablePrefabs = {{"Carrier", [](engine::GameObject& o) { o.tag = "Rideable"; }}};
        generator->playerPrefab = {"Rider", [](engine::GameObject& o) { o.tag = "Player"; }};
        // Makes the generator take levelLength from its own field, which the tests shorten to 7 or
        // 30.
        generator->overrideLevelLength = true;
        // Run-time spawning would add carriers over time and upset the counts of the generated
        // grid; the tests about it switch it on themselves.
        generator->GenerateRidersAtRuntime = false;
        generator->CompleteEvent.Subscribe([this] { ++completions; });
    }
    // Groups the z positions of the track's children by piece name. Asking for a name that was not
    // placed gives an empty list, so a missing piece shows up as a failed comparison.
    std::map<std::string, std::vector<float>> PiecesByName() {
        std::map<std::string, std::vector<float>> out;
        for (const auto& child : generator->surface->gameObject().Children())
            out[child->Name()].push_back(child->transform().Position().z);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the data directory is there
    // before the assets are made and until they are gone.
    testing_support::TempDataDir dir;
    engine::CaptureLogSink log;
    Content::GameAssets assets;
    Controllers::GameController* controller = nullptr;
    LevelGenerator* generator = nullptr;
    int completions = 0;
};

TEST_F(LevelGeneratorTest, TheDefaultLayoutOfTenMetreTiles) {
    Step(3);
    EXPECT_EQ(completions, 1);
    auto pieces = PiecesByName();
    std::vector<float> tiles = pieces["Tile"];
    // One lead-in tile at -10, ten regular tiles from 0 to 90, then the finish at 100. That piece
    // is 6 m long, so the five run-out tiles start at 106 and the end piece follows at 156. These
    // are whole metres, which floats hold exactly, so equality is enough.
    std::vector<float> expected{-10, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 106, 116, 126, 136, 146};
    // The order of the children is not part of what is tested, just the places.
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(tiles, expected);
    EXPECT_EQ(pieces["Finish"], std::vector<float>{100});
    EXPECT_EQ(pieces["End"], std::vector<float>{156});
}

TEST_F(LevelGeneratorTest, AShortLevelPutsTheFinishRightAfterTheLeadIn) {
    // Shorter than one 10 m tile, so no regular tile fits and the finish lands at 0, where the
    // lead-in ends.
    generator->levelLength = 7;
    Step(3);
    auto pieces = PiecesByName();
    EXPECT_EQ(pieces["Finish"], std::vector<float>{0});
}

TEST_F(LevelGeneratorTest, ObstaclesOnlyOnRegularTilesAndOutsideTheStartClearing) {
    generator->ObstacleChanceOverLevel = {1, 1, 0, 0}; // always
    // The tile at z 0 has its points at (±2, 5), 5.4 m from the start and so cleared; those of the
    // next tile at (±2, 15) are 15.1 m out and stay.
    generator->noObstaclesRadius = 12;
    Step(3);
    for (engine::GameObject* obstacle : Engine().FindGameObjectsWithTag("Obstacle")) {
        const glm::vec3 p = obstacle->transform().Position();
        EXPECT_GT(glm::length(p), 12) << "inside the clearing at z " << p.z;
        EXPECT_GE(p.z, 0) << "no obstacles on the lead-in";
        // The finish piece's points at z 103 and the end piece's at 161 fall outside this span, so
        // they may hold obstacles.
        EXPECT_FALSE(p.z > 106 && p.z < 156) << "none on the run-out tiles, at z " << p.z;
    }
    // The points of the tile at z 0 lie 5.4 m out, inside the clearing; the nine regular tiles from z 10
    // place both of theirs, and the finish and end pieces keep the chance of their own templates (1 here).
    EXPECT_EQ(Engine().FindGameObjectsWithTag("Obstacle").size(), 2u * 9 + 2 + 2);
}

TEST_F(LevelGeneratorTest, CarriersFillAGridOfCellsOneEach) {
    // A quarter of a carrier per metre, the same at each level: over 100 m that makes 25 rows of 4
    // m. The width of 9 gives three columns of 3 m.
    generator->DensityOverLevel = {0.25f, 0.25f, 0, 0};
    generator->levelWidth = 9;
    Step(3);
    const auto carriers = Engine().FindGameObjectsWithTag("Rideable");
    EXPECT_EQ(carriers.size(), 75u) << "3 columns x 25 rows";
    int inFirstCell = 0;
    for (engine::GameObject* c : carriers) {
        const glm::vec3 p = c->transform().Position();
        // The first cell spans x -4.5 to -1.5 and z 0 to 4. The bounds leave a tenth of the cell
        // free on each side, so a carrier is expected to keep that far from its neighbours' cells.
        if (p.x >= -4.2f && p.x <= -1.8f && p.z >= 0.4f && p.z <= 3.6f) ++inFirstCell;
    }
    EXPECT_EQ(inFirstCell, 1);
    EXPECT_TRUE(Engine().FindGameObjectsWithTag("Player").empty()) << "rider chance 0";
}

TEST_F(LevelGeneratorTest, RunTimeCarriersOnlyInStartMenuAndGameAndNeverInVideoMode) {
    // No carriers in the grid, so whatever is found later was spawned at run time.
    generator->DensityOverLevel = {0, 0, 0, 0};
    generator->GenerateRidersAtRuntime = true;
    // Lowest and highest rate are equal, which fixes it at about ten a second; the tolerance below
    // allows for where the first and last spawn fall.
    generator->rate = {10, 10};
    Step(3);
    EXPECT_TRUE(Engine().FindGameObjectsWithTag("Rideable").empty()) << "still Unknown";
    assets.gameModel.StartMenu();
    RunFor(1);
    const size_t inMenu = Engine().FindGameObjectsWithTag("Rideable").size();
    EXPECT_NEAR(static_cast<double>(inMenu), 10, 2);
    // The carriers already there remain, and a further second, which would otherwise bring about
    // ten more, must add none.
    controller->CPI_VIDEO = true;
    RunFor(1);
    EXPECT_EQ(Engine().FindGameObjectsWithTag("Rideable").size(), inMenu);
}

TEST_F(LevelGeneratorTest, NoRunTimeCarrierAppearsPastTheFinishLine) {
    generator->DensityOverLevel = {0, 0, 0, 0};
    generator->GenerateRidersAtRuntime = true;
    generator->rate = {10, 10};
    generator->levelLength = 30;
    Step(3);
    assets.gameModel.StartMenu();
    // The two halves of this test differ in this offset alone: 29 falls short of the finish, 31
    // beyond it.
    generator->runtimeOffset = 29; // just before the finish piece at 30 m
    RunFor(1);
    const size_t before = Engine().FindGameObjectsWithTag("Rideable").size();
    EXPECT_NEAR(static_cast<double>(before), 10, 2);
    generator->runtimeOffset = 31;
    RunFor(1);
    EXPECT_EQ(Engine().FindGameObjectsWithTag("Rideable").size(), before);
}

TEST_F(LevelGeneratorTest, TheSpawnRateFactorOfTheTuningScalesTheRunTimeCarriers) {
    generator->DensityOverLevel = {0, 0, 0, 0};
    generator->GenerateRidersAtRuntime = true;
    generator->rate = {10, 10};
    // Multiplies the rate of ten a second, so about twenty are due after one second.
    assets.globals.spawnRate = 2;
    Step(3);
    assets.gameModel.StartMenu();
    RunFor(1);
    EXPECT_NEAR(static_cast<double>(Engine().FindGameObjectsWithTag("Rideable").size()), 20, 3);
}

} // namespace
