// The wiring the templates and these tests share: every role a character plays has its own state, in
// its own child under "States", and the machine starts where the game expects.
#include "gameplay/carrier_states.h"
#include "gameplay/rider_states.h"
#include "tests/gameplay/ride_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using StateWiringTest = testing_support::RideFixture;

// Each state is set, distinct from the others and held by a child of "States" named for its role.
template <class State> void ExpectOwnHolders(const std::vector<std::pair<std::string, State*>>& roles) {
    // Collects the pointers met so far. Inserting one a second time returns false, so a state
    // wired to two roles is reported at the second of them, by name.
    std::set<const State*> seen;
    for (const auto& [name, state] : roles) {
        // Has to stop here because the lines below dereference the pointer. It leaves only this
        // helper, not the calling test, so the test's later checks still run after a missing
        // state.
        ASSERT_NE(state, nullptr) << name;
        EXPECT_TRUE(seen.insert(state).second) << name << " shares its state with another role";
        // The state sits on its own holder object, so one step up from there must be the common
        // "States" object.
        EXPECT_EQ(state->transform().Parent()->gameObject().Name(), "States") << name;
    }
}

TEST_F(StateWiringTest, ACarrierHasEveryRoleAndStartsRiderless) {
    Rideable* carrier = SpawnCarrier({0, 0, 0});
    const Gameplay::RideableStateMachine& m = *carrier->stateMachine;
    // The state type is spelled out because it cannot be deduced from a braced list. Naming the
    // base class also lets pointers to different derived states share one list by converting to
    // it.
    ExpectOwnHolders<Gameplay::RideableStateBase>({{"HasRider", m.hasRiderState},
                                                   {"DummyRider", m.dummyRiderState},
                                                   {"NoRider", m.noRiderState},
                                                   {"Collision", m.collisionState},
                                                   {"Tired", m.tiredState},
                                                   {"Throw", m.throwState},
                                                   {"SpotSearch", m.spotSearchState},
                                                   {"Clap", m.clapState},
                                                   {"Kiss", m.kissState},
                                                   {"Idle", m.idleState}});
    EXPECT_TRUE(m.IsState(m.noRiderState));
    // The states reach their character through this pointer, so it must be the carrier that owns
    // the machine.
    EXPECT_EQ(m.context, carrier);
}

// Spawns both kinds of rider side by side and checks each machine on its own. The user's has
// eleven roles; the computer's list leaves out RidingIdle, Seeking, SceneStart and Kiss, and of
// these only Seeking is also required to be null.
TEST_F(StateWiringTest, TheUsersRiderHasEveryRoleAndAComputerRiderOnlyTheRidingOnes) {
    Player* user = SpawnRider(true);
    Player* computer = SpawnRider(false, {3, 0, 0});
    const Gameplay::PlayerStateMachine& u = *user->stateMachine;
    const Gameplay::PlayerStateMachine& c = *computer->stateMachine;
    ExpectOwnHolders<Gameplay::PlayerStateBase>({{"Empty", u.emptyState},
                                                 {"Riding", u.ridingState},
                                                 {"RidingIdle", u.ridingIdleState},
                                                 {"Seeking", u.seekingState},
                                                 {"Fall", u.fallState},
                                                 {"FallOff", u.fallOffState},
                                                 {"WeakRider", u.weakRiderState},
                                                 {"PreFinish", u.preFinishState},
                                                 {"Drowning", u.drowningState},
                                                 {"SceneStart", u.sceneStartState},
                                                 {"Kiss", u.kissState}});
    // Runs with a fresh set of seen pointers, so it finds states shared within this machine but
    // does not compare them with the user's.
    ExpectOwnHolders<Gameplay::PlayerStateBase>({{"Empty", c.emptyState},
                                                 {"Riding", c.ridingState},
                                                 {"Fall", c.fallState},
                                                 {"FallOff", c.fallOffState},
                                                 {"WeakRider", c.weakRiderState},
                                                 {"PreFinish", c.preFinishState},
                                                 {"Drowning", c.drowningState}});
    EXPECT_EQ(c.seekingState, nullptr) << "a computer rider never flies";
    // The cast looks at the object's real type, as both riders keep their riding state under the
    // same member.
    EXPECT_NE(dynamic_cast<Gameplay::UserRidingState*>(u.ridingState), nullptr) << "the finger steers";
    // The list above has already required this state to be set, so a null result here means a
    // different type and not a missing state.
    EXPECT_EQ(dynamic_cast<Gameplay::UserRidingState*>(c.ridingState), nullptr);
    EXPECT_TRUE(u.IsState(u.emptyState));
    EXPECT_TRUE(c.IsState(c.emptyState));
}

} // namespace
