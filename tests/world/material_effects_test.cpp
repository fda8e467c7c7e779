// Colour effects on a renderer's own material: a fixed colour, a colour by level, and the blink's timing.
#include "core/game_controller.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/game_data.h"
#include "tests/support/idle_game_controller.h"
#include "world/material_blink.h"
#include "world/material_color.h"
#include "world/random_color.h"

#include <gtest/gtest.h>

namespace {

// Checks the components that colour a renderer: each is added to a renderer's object, frames are
// stepped, and "_Color" is read back from the renderer's own material. The renderer is built from
// a material the fixture also keeps, so a test can see whether a change leaked into the shared
// one. The colour by level also needs a game controller and a level, set before the first frame;
// the blink is sampled frame by frame and its switches are timed.
constexpr glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class MaterialEffectsTest : protected testing_support::GameData, public testing_support::EngineFixture {
protected:
    engine::MeshRenderer* MakeRenderer() {
        shared = std::make_shared<engine::Material>();
        return engine::GameObject::Create("Lamp")->AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Box(), shared);
    }
    void MakeController(int level) {
        testing_support::MakeIdleGameController(assets);
        assets.gameModel.Level = level;
    }
    std::shared_ptr<engine::Material> shared;
};

TEST_F(MaterialEffectsTest, AFixedColourGoesOnTheRenderersOwnMaterial) {
    engine::MeshRenderer* renderer = MakeRenderer();
    renderer->gameObject().AddComponent<World::MaterialColor>()->Color = kGreen;
    Step();
    EXPECT_EQ(renderer->material()->GetColor("_Color"), kGreen);
    EXPECT_NE(shared->GetColor("_Color"), kGreen) << "the shared material is left alone";
}

TEST_F(MaterialEffectsTest, TheLevelPicksTheColourInTurn) {
    MakeController(4);
    engine::MeshRenderer* renderer = MakeRenderer();
    // Colors is filled after the component is added, so the choice must wait for the first frame.
    // It is the remainder of the level counted from zero: 4 % 3 = 1, green. Taking (4 - 1) % 3 = 0
    // would give red.
    renderer->gameObject().AddComponent<World::RandomColor>()->Colors = {kRed, kGreen, kBlue};
    Step();
    EXPECT_EQ(renderer->material()->GetColor("_Color"), kGreen) << "level 4 of three colours: the second";

    engine::CaptureLogSink log;
    // Its Colors are left as they come, and the list being empty must end in a log line.
    MakeRenderer()->gameObject().AddComponent<World::RandomColor>();
    Step();
    EXPECT_TRUE(log.Contains("no colours to choose from"));
}

TEST_F(MaterialEffectsTest, TheOnColourLastsTheOffDurationAndTheOffColourTheOnDuration) {
    RunFor(60); // a blinker made a minute into the run starts like any other
    engine::MeshRenderer* renderer = MakeRenderer();
    auto* blink = renderer->gameObject().AddComponent<World::MaterialBlink>();
    blink->State = true;
    blink->OnColor = kRed;
    blink->OffColor = kBlue;
    blink->OnDuration = 1;
    blink->OffDuration = 0.2f;
    std::vector<std::pair<double, glm::vec4>> changes;
    // Three seconds hold the four switches needed, which fall at about 0, 0.2, 1.2 and 1.4 s after
    // the first.
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
        const glm::vec4 now = renderer->material()->GetColor("_Color");
        // Keeps only the frames where the colour differs from the last one kept, so neighbouring
        // entries are one phase apart.
        if (changes.empty() || changes.back().second != now)
            changes.emplace_back(engine::Time::TimeSinceStart(), now);
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].second, kRed) << "the first switch comes at the first frame";
    EXPECT_NEAR(changes[0].first, 60 + 1.0 / 60, 1e-6);
    EXPECT_EQ(changes[1].second, kBlue);
    // A switch can only fall on a frame, so the tolerance is one and a half frames of 1/60 s.
    EXPECT_NEAR(changes[1].first - changes[0].first, 0.2, 1.5 / 60) << "red for the off duration";
    EXPECT_NEAR(changes[2].first - changes[1].first, 1.0, 1.5 / 60) << "blue for the on duration";
    EXPECT_NEAR(changes[3].first - changes[2].first, 0.2, 1.5 / 60);
}

} // namespace
