// The autoplay bot plays a short track through the scripted finger alone: it rides, hops from carrier to
// carrier and reaches the finish.
#include "app/autoplay_bot.h"

#include "gameplay/user_player_controller.h"
#include "tests/gameplay/ride_fixture.h"

#include <gtest/gtest.h>
#include <optional>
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

TEST_F(AutoplayBotTest, StaysOnARideThatPaysWhileACatchHoldsAndStillWins) {
    AddFloor(20, 80, -20);
    AddFinish(48);
    for (int i = 0; i < 3; ++i)
        AddSpot({float(i * 2 - 2), 0, 52.f + i});
    // Free carriers all along the track, on either side of the rider's line: wherever the rider is,
    // one is in the ring's reach. They walk at about half a ridden carrier's speed, as on the track.
    for (int i = 0; i < 10; ++i)
        SpawnCarrier({i % 2 ? 1.5f : -1.5f, 0, 8.f + 4 * i}, [](Gameplay::Rideable& c) {
            c.endurance = 3;
            c.startSpeed = {1.5f, 2.f};
        });
    // It pays a coin every half second for four seconds.
    Gameplay::Rideable* first = StartRun({0, 0, 0}, [](Gameplay::Rideable& c) {
        c.endurance = 4;
        c.incomeRate = 2;
    });
    std::optional<size_t> coinsOnTheFirstRide;
    const bool ended = RunUntil(
        [&] {
            if (!coinsOnTheFirstRide && rider->Rideable() != first) coinsOnTheFirstRide = coinTimes.size();
            return model.State == Models::GameState::LevelCompleted ||
                   model.State == Models::GameState::LevelFailed;
        },
        60 * 60);
    EXPECT_TRUE(ended) << "the run reached no ending in a minute";
    EXPECT_EQ(model.State, Models::GameState::LevelCompleted);
    ASSERT_TRUE(coinsOnTheFirstRide);
    // Hopping off as soon as a catch shows would leave before the first coin.
    EXPECT_GE(*coinsOnTheFirstRide, 4u) << "the bot left a paying ride with a catch in reach all along";
}

TEST_F(AutoplayBotTest, LetsACarrierPastTheFinishLinePass) {
    AddFloor(20, 80, -20);
    AddFinish(8);
    // It stands just past the line, where the throw of the tiring first carrier brings the ring: it
    // never crossed the line, so the ring still lights it, but it can carry the rider nowhere.
    Gameplay::Rideable* pastTheLine = SpawnCarrier({0, 0, 11}, [](Gameplay::Rideable& c) {
        c.startSpeed = {0, 0};
    });
    StartRun({0, 0, 0}, [](Gameplay::Rideable& c) { c.endurance = 1.2f; });
    bool lit = false, taken = false;
    const bool ended = RunUntil(
        [&] {
            const glm::vec3 ring =
                rider->transform().Position() + rider->transform().Forward() * seeking->aimOffset;
            lit = lit ||
                  (Machine().IsState(seeking) && seeking->FindTarget({ring.x, 0, ring.z}) == pastTheLine);
            taken = taken || rider->Rideable() == pastTheLine;
            return model.State == Models::GameState::LevelFailed ||
                   model.State == Models::GameState::LevelCompleted;
        },
        30 * 60);
    EXPECT_TRUE(lit) << "the ring never came over the carrier: the case is not shown";
    EXPECT_FALSE(taken);
    EXPECT_TRUE(ended) << "the flight past the line ends on the floor";
}

} // namespace
