// Pooled instances: a released one goes off at the end of the frame and comes back as a new one would,
// at the root, at the pose asked for, its components starting again.
#include "engine/core/engine.h"
#include "engine/core/object_pools.h"
#include "engine/core/random.h"
#include "tests/engine/core/hook_probe.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using namespace engine_tests;

// Each test asks the service for a pool, takes and releases instances, and calls Step so that a
// release takes effect. It then checks three records: the build count, the idle count and the
// journal that the probes write. JournalHolder is the first base, so it is destroyed after
// EngineFixture and the journal is still there while the engine shuts down.
class ObjectPoolsTest : public JournalHolder, public testing_support::EngineFixture {
protected:
    engine::ObjectPools& Pools() { return Engine().Service<engine::ObjectPools>(); }
    // The journal without the fixed steps, which a frame may or may not hold.
    Journal Hooks() const {
        // Works on a copy, so the fixture's own journal keeps its fixed steps. Matching the end of
        // the entry catches both the spark and the glow probe.
        Journal hooks = journal;
        std::erase_if(hooks, [](const std::string& entry) { return entry.ends_with(".FixedUpdate"); });
        return hooks;
    }

    // Goes up only when the template's function runs, so an instance that is reused leaves it as
    // it was.
    int builds = 0;
    // The function captures the fixture, so it may run only while the fixture lives.
    const engine::Template spark{
        "Spark", [this](GameObject& root) {
            ++builds;
            root.AddComponent<Probe>(journal, "spark");
            // The child probe shows that switching an instance off or on reaches its whole tree,
            // the root before the child.
            GameObject::Create("glow", &root.transform())->AddComponent<Probe>(journal, "glow");
        }};
};

TEST_F(ObjectPoolsTest, AReleasedInstanceComesBackAsANewOneWould) {
    const auto pool = Pools().PoolFor(spark);
    GameObject* first = Pools().Take(pool, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    Step();
    GameObject* parent = GameObject::Create("camera");
    // Leaves the instance under another object, so that the null parent checked later shows the
    // pool brought it back to the root.
    first->transform().SetParent(&parent->transform(), true);
    first->transform().SetLocalScale({1, 1, 1});
    journal.clear();

    Pools().Release(*first);
    EXPECT_TRUE(first->ActiveSelf()) << "it stays until the end of the frame, as a destroyed one would";
    // The released instance still gets its Update and LateUpdate in this frame; only then do the
    // OnDisable entries follow, with no OnDestroy.
    Step();
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(Pools().Idle(pool), 1u);
    EXPECT_EQ(Hooks(), (Journal{"spark.Update", "glow.Update", "spark.LateUpdate", "glow.LateUpdate",
                                "spark.OnDisable", "glow.OnDisable"}));
    journal.clear();

    const glm::quat turned = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
    GameObject* again = Pools().Take(pool, {4, 5, 6}, turned);
    EXPECT_EQ(again, first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(again->transform().Parent(), nullptr);
    EXPECT_EQ(again->transform().Position(), glm::vec3(4, 5, 6));
    // The dot product of two equal unit quaternions is 1; the tolerance allows for rounding.
    EXPECT_NEAR(glm::dot(again->transform().Rotation(), turned), 1.f, 1e-5f);
    EXPECT_EQ(Pools().Idle(pool), 0u);
    Step();
    // Start runs a second time for the same object, but there is no Awake entry: the instance was
    // woken once, when it was built.
    EXPECT_EQ(Hooks(), (Journal{"spark.OnEnable", "glow.OnEnable", "spark.Start", "glow.Start",
                                "spark.Update", "glow.Update", "spark.LateUpdate", "glow.LateUpdate"}));
}

TEST_F(ObjectPoolsTest, TakesMakeNewInstancesWhileNoneIsIdle) {
    const auto pool = Pools().PoolFor(spark);
    // The second template has no build function, yet later takes still raise the build count, so
    // the pool goes on using the template it was first given.
    EXPECT_EQ(Pools().PoolFor(engine::Template{"Spark", {}}), pool) << "one pool per template name";
    GameObject* a = Pools().Take(pool, {}, glm::quat(1, 0, 0, 0));
    GameObject* b = Pools().Take(pool, {}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    Pools().Release(*a);
    Pools().Release(*a); // twice in a frame is once
    Step();
    EXPECT_EQ(Pools().Idle(pool), 1u);
    // Only one instance is idle: this take gets a back and the next finds none. With a and b built
    // earlier, that makes the third build.
    EXPECT_EQ(Pools().Take(pool, {}, glm::quat(1, 0, 0, 0)), a);
    EXPECT_NE(Pools().Take(pool, {}, glm::quat(1, 0, 0, 0)), b);
    EXPECT_EQ(builds, 3);
}

TEST_F(ObjectPoolsTest, AnObjectNoPoolMadeIsDestroyed) {
    // A weak reference can still be asked after the object is destroyed, which a plain pointer
    // could not.
    engine::Ref<GameObject> stray(GameObject::Create("stray"));
    Pools().Release(*stray);
    Step();
    EXPECT_FALSE(stray);
}

TEST_F(ObjectPoolsTest, InstancesGoneWithTheirSceneAreNotReused) {
    const auto pool = Pools().PoolFor(spark);
    engine::Ref<GameObject> taken(Pools().Take(pool, {}, glm::quat(1, 0, 0, 0)));
    Pools().Release(*taken);
    Step();
    // Destroys the instance while it lies idle in the pool, as the unloading of its scene would.
    engine::DestroyImmediate(taken.Get());
    EXPECT_EQ(Pools().Idle(pool), 0u);
    GameObject* fresh = Pools().Take(pool, {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
    // One build for the destroyed instance and one for its replacement.
    EXPECT_EQ(builds, 2);
}

TEST_F(ObjectPoolsTest, AReserveIsMadeOffAndIdleAndServesTakesWithoutMaking) {
    const auto pool = Pools().PoolFor(spark);
    engine::Random::InitState(7);
    // Reads the first value that seed 7 gives. The seed is set again afterwards, so the reserve
    // starts from the same state and any draw it made would shift the value compared below.
    const float expected = [] {
        engine::Random::InitState(7);
        return engine::Random::Value();
    }();
    engine::Random::InitState(7);
    Pools().Reserve(pool, 3, {0, -50, 0});
    EXPECT_EQ(engine::Random::Value(), expected) << "making the reserve draws nothing from the shared state";
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Pools().Idle(pool), 3u);
    // The count is a level to reach and not a number to add: with three idle, asking for two makes
    // none.
    Pools().Reserve(pool, 2, {});
    EXPECT_EQ(builds, 3) << "a pool that holds enough is left alone";
    // Lets a frame pass and drops what the making noted, so that only the hooks of the taken
    // instance are compared.
    Step();
    journal.clear();

    GameObject* taken = Pools().Take(pool, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(builds, 3);
    EXPECT_TRUE(taken->ActiveSelf());
    Step();
    EXPECT_EQ(Hooks(), (Journal{"spark.OnEnable", "glow.OnEnable", "spark.Start", "glow.Start",
                                "spark.Update", "glow.Update", "spark.LateUpdate", "glow.LateUpdate"}))
        << "a reserved instance starts once, when it is first taken";
}

// An instance that asks for pools of its own as it awakes (a coin reserving its popups) may move the
// pools' list while its own pool is being filled.
class PoolAsker : public engine::Behaviour {
public:
    // Must be set before Awake runs, because the inner build functions write through it; the outer
    // template sets it as soon as the component is added.
    int* made = nullptr;
    void Awake() override {
        auto& pools = engine::Engine::Current().Service<engine::ObjectPools>();
        // Eight different names mean eight new pools, enough to make a growing list move its
        // elements while the outer pool is still being filled.
        for (int i = 0; i < 8; ++i)
            pools.Reserve(pools.PoolFor(engine::Template{"Inner " + std::to_string(i),
                                                         [this](GameObject&) { ++*made; }}),
                          1, {});
    }
};

TEST_F(ObjectPoolsTest, InstancesMayFillPoolsOfTheirOwnAsTheyAreMade) {
    int inner = 0;
    const engine::Template outer{
        "Outer", [&inner](GameObject& root) { root.AddComponent<PoolAsker>()->made = &inner; }};
    const auto pool = Pools().PoolFor(outer);
    Pools().Reserve(pool, 2, {});
    EXPECT_EQ(Pools().Idle(pool), 2u);
    // The second outer instance asks for the same eight names and finds one idle in each, so the
    // count stays at 8 and does not reach 16.
    EXPECT_EQ(inner, 8) << "each inner pool filled once, by the first outer instance";
    GameObject* taken = Pools().Take(pool, {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->GetComponent<PoolAsker>(), nullptr);
}

} // namespace
