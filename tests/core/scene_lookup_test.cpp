// The kept scene lookup: one search, then the same component for as long as it may be found.
#include "core/scene_lookup.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the cached scene search through one case that walks a kept component through its life.
// Two components compete, and the lookup must hold on to its answer until that component is
// deactivated or destroyed, then search again.
struct Collaborator : engine::Behaviour {};

class SceneLookupTest : public testing_support::EngineFixture {};

TEST_F(SceneLookupTest, KeepsWhatItFoundUntilItGoesOrIsDeactivated) {
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), nullptr);
    auto* first = engine::GameObject::Create("First")->AddComponent<Collaborator>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Collaborator>();
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), first);

    first->gameObject().SetActive(false);
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), second) << "an inactive one is not found";
    first->gameObject().SetActive(true);
    // Reactivating the first does not win the place back, because a new search runs only when the
    // kept component can no longer be found.
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), second) << "the kept one stands";

    engine::Destroy(&second->gameObject());
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), first) << "one being destroyed is let go at once";
    // The destroyed object leaves the scene only here, yet the lookup had already passed it over.
    Step();
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Kernel::SceneLookup<Collaborator>::Find(), nullptr);
}

} // namespace
