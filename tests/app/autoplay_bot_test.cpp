// The autoplay bot plays a short track through the scripted finger alone: it rides, hops from carrier to
// carrier and reaches the finish.
#include "app/autoplay_bot.h"

#include "gameplay/user_player_controller.h"
#include "tests/gameplay/ride_fixture.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class AutoplayBotTest : public testing_support::RideFixture {
protected:
    AutoplayBotTest() : bot(Engine(), Finger()) { Engine().AddSystem(&bot); }
    ~AutoplayBotTest() override { Engine().RemoveSystem(&bot); }
    App::AutoplayBot bot;
};

TEST_F(AutoplayBotTest, HopsAlongTheTrackToAnEnding) {
    AddFloor(20, 80, -20);
    AddFinish(34);
    for (int i = 0; i < 3; ++i)
        AddSpot({float(i * 2 - 2), 0, 38.f + i});
    for (float z : {6.f, 12.f, 18.f, 24.f, 30.f})
        SpawnCarrier({z / 12.f - 1, 0, z}, [](Gameplay::Rideable& c) { c.endurance = 3; });
    Gameplay::Rideable* first = StartRun({0, 0, 0}, [](Gameplay::Rideable& c) { c.endurance = 1.2f; });
    std::set<Gameplay::Rideable*> ridden{first};
    const bool ended = RunUntil(
        [&] {
            if (rider->Rideable()) ridden.insert(rider->Rideable());
            return model.State == Models::GameState::LevelCompleted ||
                   model.State == Models::GameState::LevelFailed;
        },
        60 * 60);
    EXPECT_TRUE(ended) << "the run reached no ending in a minute";
    EXPECT_EQ(model.State, Models::GameState::LevelCompleted) << "a good player makes it over this track";
    EXPECT_GE(ridden.size(), 2u) << "the bot never grabbed a second carrier";
}

} // namespace
