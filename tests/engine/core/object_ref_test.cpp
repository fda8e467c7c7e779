// Weak references: they read as empty once the object is gone, however it went.
#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Ref;

// Each test points references at live objects, removes the objects by some route, steps the engine
// so that the removal is carried out, and then reads the references again.
class ObjectRef : public testing_support::EngineFixture {};

class Marker : public Behaviour {};

TEST_F(ObjectRef, EmptyAndNullReadTheSame) {
    Ref<GameObject> none, null = nullptr;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_TRUE(none == null);
}

TEST_F(ObjectRef, ReadsEmptyAfterEachWayOfGoing) {
    enum class Way { Destroy, DestroyImmediate, ParentDestroyed, SceneUnloaded };
    for (Way way : {Way::Destroy, Way::DestroyImmediate, Way::ParentDestroyed, Way::SceneUnloaded}) {
        // Each round has a scene of its own, made active so that the new objects land in it and
        // unloading it removes just them.
        engine::Scene* scene = Engine().Scenes().CreateScene("scene");
        Engine().Scenes().SetActiveScene(scene);
        GameObject* parent = GameObject::Create("parent");
        GameObject* object = GameObject::Create("object", &parent->transform());
        Ref<GameObject> objectRef = object;
        Ref<Marker> componentRef = object->AddComponent<Marker>();
        // A reference to a base class, made from another reference and not from the object, has to
        // go empty as well.
        Ref<Behaviour> baseRef = componentRef;
        switch (way) {
        case Way::Destroy:
            engine::Destroy(object);
            break;
        case Way::DestroyImmediate:
            engine::DestroyImmediate(object);
            break;
        case Way::ParentDestroyed:
            engine::Destroy(parent);
            break;
        case Way::SceneUnloaded:
            Engine().Scenes().UnloadSceneAsync(scene);
            break;
        }
        // Destroy and the unload do not act at the call, so frames must pass before the references
        // are read.
        Step(2);
        EXPECT_FALSE(objectRef) << static_cast<int>(way);
        EXPECT_FALSE(componentRef) << static_cast<int>(way);
        EXPECT_FALSE(baseRef) << static_cast<int>(way);
        // Gives null and not the old address, so a caller can test the pointer before using it.
        EXPECT_EQ(objectRef.operator->(), nullptr);
    }
}

TEST_F(ObjectRef, CopiesShareTheLivenessAndCompareByTarget) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra = a, copy = ra, rb = b;
    EXPECT_TRUE(ra == copy);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    engine::Destroy(a);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copy == Ref<GameObject>()) << "a dead reference equals an empty one";
    EXPECT_TRUE(rb);
    // Empties this reference by hand, though b itself has not been destroyed.
    rb.Reset();
    EXPECT_FALSE(rb);
}

TEST_F(ObjectRef, InstanceIdsAreUnique) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    // Objects and components draw on the same range of ids, so an id alone tells them apart.
    EXPECT_NE(a->InstanceId(), a->AddComponent<Marker>()->InstanceId());
}

} // namespace
