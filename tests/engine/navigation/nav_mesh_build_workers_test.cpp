#include "engine/navigation/nav_mesh_build_workers.h"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::NavMeshBuildWorkers;

// Items taken from a shared counter, as the tile builds take their tiles: by the caller and the helpers.
struct Queue {
    explicit Queue(int count) : done(static_cast<size_t>(count)) {}
    void Drain() {
        for (int i = next++; i < static_cast<int>(done.size()); i = next++)
            ++done[static_cast<size_t>(i)];
    }
    std::atomic<int> next{0};
    std::vector<std::atomic<int>> done;
};

TEST(NavMeshBuildWorkersTest, HelpersAndTheCallerShareAJobAndTheThreadsServeTheNextOne) {
    NavMeshBuildWorkers workers(3);
    for (int round = 0; round < 3; ++round) {
        Queue queue(500);
        ASSERT_TRUE(workers.Start([&] { queue.Drain(); }, 8));
        // One job at a time: a second one is refused, and its caller does all of its work itself.
        EXPECT_FALSE(workers.Start([] { ADD_FAILURE() << "ran while the workers were busy"; }, 1));
        queue.Drain();
        workers.Wait();
        for (const std::atomic<int>& d : queue.done)
            ASSERT_EQ(d.load(), 1) << "round " << round;
    }
}

TEST(NavMeshBuildWorkersTest, NoThreadsLeaveTheCallerToDoTheWork) {
    NavMeshBuildWorkers none(0);
    bool ran = false;
    ASSERT_TRUE(none.Start([&] { ran = true; }, 4));
    none.Wait();
    EXPECT_FALSE(ran);
}

} // namespace
