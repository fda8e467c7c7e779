// Scene object shortcuts: world position and local scale components, destruction and bounds.
#include "core/scene_object_ex.h"

#include "engine/core/bounds.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

namespace ex = Utils::SceneObjectEx;
using engine::Bounds;
using engine::BoundsSource;
using engine::GameObject;

// Checks component-wise access to transforms, deferred destruction, and bounds gathered over an
// object tree. Most cases build a small hierarchy in the engine fixture, call one shortcut and
// compare the result in world space, with a tolerance where rotation or scaling brings in
// rounding. The bounds cases attach stub boxes in place of real renderers and colliders, so the
// expected box can be worked out by hand.
void ExpectVec3Near(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Stands in for a renderer or a collider: a fixed box in world space.
class StubBounds : public engine::Behaviour, public BoundsSource {
public:
    // The second value of a Bounds is its full size, not half of it: centre 2 and size 2 span 1 to
    // 3. The box is already in world space, so moving the object does not move it.
    StubBounds(Kind kind, Bounds bounds) : kind_(kind), bounds_(bounds) {}
    Kind BoundsKind() const override { return kind_; }
    Bounds WorldBounds() const override { return bounds_; }

private:
    Kind kind_;
    Bounds bounds_;
};

class SceneObjectEx : public testing_support::EngineFixture {};

TEST_F(SceneObjectEx, SettingOneWorldComponentKeepsTheOthers) {
    GameObject* parent = GameObject::Create("parent");
    // The parent is moved, turned a quarter about Y and doubled in scale so that local and world
    // axes disagree. The child's local (1, 1, 1) becomes (7, 2, -2) in the world, and a setter
    // that wrote the local component instead would miss the expected position.
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 1, 1});
    const glm::vec3 start = child->transform().Position();

    ex::x(child->transform(), -3.f);
    ExpectVec3Near(child->transform().Position(), {-3.f, start.y, start.z});
    ex::y(child->transform(), 7.f);
    ExpectVec3Near(child->transform().Position(), {-3.f, 7.f, start.z});
    ex::z(child->transform(), 0.5f);
    ExpectVec3Near(child->transform().Position(), {-3.f, 7.f, 0.5f});
    EXPECT_NEAR(ex::x(child->transform()), -3.f, 1e-4f);
    EXPECT_NEAR(ex::y(child->transform()), 7.f, 1e-4f);
    EXPECT_NEAR(ex::z(child->transform()), 0.5f, 1e-4f);
}

TEST_F(SceneObjectEx, SettingOneScaleComponentKeepsTheOthers) {
    GameObject* object = GameObject::Create();
    object->transform().SetLocalScale({2, 3, 4});
    ex::lsx(object->transform(), 5.f);
    ex::lsz(object->transform(), 6.f);
    // Y was never set and must still be 3 after both X and Z were written.
    EXPECT_EQ(object->transform().LocalScale(), glm::vec3(5, 3, 6));
    ex::lsy(object->transform(), 1.f);
    EXPECT_EQ(ex::lsx(object->transform()), 5.f);
    EXPECT_EQ(ex::lsy(object->transform()), 1.f);
    EXPECT_EQ(ex::lsz(object->transform()), 6.f);
}

TEST(SceneObjectExSwizzle, PairsOfComponents) {
    const glm::vec3 v(1, 2, 3);
    EXPECT_EQ(ex::xy(v), glm::vec2(1, 2));
    EXPECT_EQ(ex::xz(v), glm::vec2(1, 3));
    EXPECT_EQ(ex::yz(v), glm::vec2(2, 3));
}

TEST_F(SceneObjectEx, DistanceBetweenWorldPositions) {
    GameObject* a = GameObject::Create("a");
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({0, 3, 0});
    GameObject* b = GameObject::Create("b", &parent->transform());
    b->transform().SetLocalPosition({4, 0, 0});
    auto* ca = a->AddComponent<engine::Behaviour>();
    auto* cb = b->AddComponent<engine::Behaviour>();
    // The child stands at (4, 3, 0) in the world and the other object at the origin, so the
    // distance is 5. Using the child's local position would give 4.
    EXPECT_NEAR(ex::Distance(*ca, *cb), 5.f, 1e-5f);
}

TEST_F(SceneObjectEx, DestroyWaitsForTheEndOfTheFrame) {
    // The Ref turns false once its object is gone, so it can be tested after the frame step, when
    // a raw pointer would dangle.
    engine::Ref<GameObject> object = GameObject::Create("doomed");
    ex::Destroy(object.Get());
    EXPECT_TRUE(object);
    EXPECT_TRUE(object->IsPendingDestroy());
    Step();
    EXPECT_FALSE(object);
}

TEST_F(SceneObjectEx, BoundsStartAsAPointAtTheObject) {
    GameObject* object = GameObject::Create();
    object->transform().SetPosition({1, 2, 3});
    // With no bounds source in the tree, the result is a box of no size at the object's position,
    // not one at the world origin.
    const Bounds b = ex::GetBounds(*object);
    EXPECT_EQ(b.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(b.Size(), glm::vec3(0));
}

TEST_F(SceneObjectEx, BoundsEncloseSourcesOnActiveDescendants) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    GameObject* hidden = GameObject::Create("hidden", &root->transform());
    hidden->SetActive(false);

    root->AddComponent<StubBounds>(BoundsSource::Kind::Renderer, Bounds({2, 0, 0}, {2, 2, 2}));
    grandchild->AddComponent<StubBounds>(BoundsSource::Kind::Collider, Bounds({0, 0, -5}, {1, 1, 1}));
    hidden->AddComponent<StubBounds>(BoundsSource::Kind::Renderer, Bounds({100, 100, 100}, {1, 1, 1}));

    // The root's box spans (1, -1, -1) to (3, 1, 1) and the grandchild's (-0.5, -0.5, -5.5) to
    // (0.5, 0.5, -4.5). Their union gives the corners below, and the starting point at the origin
    // already lies inside it. Counting the inactive child would push the maximum to 100.5.
    const Bounds b = ex::GetBounds(*root);
    ExpectVec3Near(b.Min(), {-0.5f, -1, -5.5f});
    ExpectVec3Near(b.Max(), {3, 1, 1});
}

} // namespace
