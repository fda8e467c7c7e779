// The gulls glide toward the camera at their own speed and, once well behind it, come round again
// far ahead.
#include "content/gull_flock.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Follows the flock by the z positions of its gulls, against a camera that is created first and
// never moved. The constructor takes one step before a test body runs. Zs reads the positions
// afresh on each call and Nearest takes their minimum, so a test tracks the whole flock as one
// number.
class GullFlockTest : public testing_support::EngineFixture {
protected:
    GullFlockTest() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        flock = Content::AddGullFlock(engine::GameObject::Create("Level")->transform(), {6.f, 4.f, 25.f});
        Step();
    }
    std::vector<float> Zs() const {
        std::vector<float> zs;
        for (const auto& gull : flock->flock->Children())
            zs.push_back(gull->transform().Position().z);
        return zs;
    }
    // There must be at least one gull, since the minimum of an empty list cannot be dereferenced;
    // the test asserts three before its first call.
    float Nearest() const {
        const std::vector<float> zs = Zs();
        return *std::min_element(zs.begin(), zs.end());
    }
    Content::GullFlock* flock = nullptr;
};

TEST_F(GullFlockTest, GlidesTowardTheCameraAndComesRoundFarAheadOnceBehindIt) {
    ASSERT_EQ(Zs().size(), 3u);
    EXPECT_NEAR(Nearest(), 75.f, 0.5f) << "switched on once when made: 50 m beyond where it was put";
    const float start = Nearest();
    RunFor(1);
    EXPECT_NEAR(start - Nearest(), 10.f, 0.5f) << "ten metres a second, toward the rider";
    for (const auto& gull : flock->flock->Children())
        EXPECT_NEAR(gull->transform().Position().x, 6.f, 2.f) << "beside the track, not across it";

    float lowest = Nearest();
    bool cameRound = false;
    for (int frame = 0; frame < 60 * 12 && !cameRound; ++frame) {
        Step();
        // One frame's glide moves the minimum by far less than 50 m, and it can only jump that far
        // once no gull is left behind.
        if (Nearest() > lowest + 50.f) cameRound = true;
        lowest = std::min(lowest, Nearest());
    }
    ASSERT_TRUE(cameRound);
    EXPECT_LE(lowest, -Content::GullFlock::kBehind + 0.5f) << "only once it was behind the camera";
    EXPECT_GE(Nearest(), Content::GullFlock::kAhead - 1.f);
}

} // namespace
