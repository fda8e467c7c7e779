// Transform maths in the left-handed frame: world and local poses, parenting, look-at, Euler angles.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kTol = 1e-4f;

// Both arguments are copied into locals, so an expression with side effects or a costly pose
// lookup runs once, and the do-while lets the macro stand as a single statement. The streamed text
// names the checked expression, since the failing line alone would mention just va and vb.
#define EXPECT_VEC3_NEAR(a, b)                                                                               \
    do {                                                                                                     \
        const glm::vec3 va = (a), vb = (b);                                                                  \
        EXPECT_NEAR(va.x, vb.x, kTol) << #a;                                                                 \
        EXPECT_NEAR(va.y, vb.y, kTol) << #a;                                                                 \
        EXPECT_NEAR(va.z, vb.z, kTol) << #a;                                                                 \
    } while (0)

// Rotations equal up to sign.
#define EXPECT_SAME_ROTATION(a, b) EXPECT_NEAR(std::abs(glm::dot((a), (b))), 1.f, kTol)

// Angles are in degrees, as the comparison with glm::radians in EulerAnglesApplyZThenXThenY shows.
glm::quat Euler(float x, float y, float z) {
    return engine::EulerToQuat({x, y, z});
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

// Parents of growing difficulty: identity, a shifted quarter turn, a rotation about three axes
// with uniform scale, and a rotation with a different scale on each axis. The last one catches
// code that applies scale and rotation in the wrong order, which uniform scale would hide.
const Pose kParentPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{3, -2, 5}, {0, 90, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-4, 0, 1}, {10, -120, 5}, {2, 0.5f, 3}},
};

class TransformMaths : public testing_support::EngineFixture {
protected:
    // The pose is written as local values, so it is relative to the parent when one is given and
    // equals the world pose otherwise.
    GameObject* Posed(const Pose& pose, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("posed", parent);
        go->transform().SetLocalPosition(pose.position);
        go->transform().SetLocalRotation(Euler(pose.euler.x, pose.euler.y, pose.euler.z));
        go->transform().SetLocalScale(pose.scale);
        return go;
    }
};

TEST_F(TransformMaths, AxesAreLeftHanded) {
    Transform& t = GameObject::Create()->transform();
    EXPECT_VEC3_NEAR(t.Forward(), glm::vec3(0, 0, 1));
    EXPECT_VEC3_NEAR(t.Right(), glm::vec3(1, 0, 0));
    EXPECT_VEC3_NEAR(t.Up(), glm::vec3(0, 1, 0));
    // A positive yaw turns right seen from above.
    t.SetEulerAngles({0, 90, 0});
    // A yaw of 90 degrees carries +z onto +x and +x onto -z, which tells this frame from one where
    // positive yaw turns left.
    EXPECT_VEC3_NEAR(t.Forward(), glm::vec3(1, 0, 0));
    EXPECT_VEC3_NEAR(t.Right(), glm::vec3(0, 0, -1));
    // A positive pitch tips the nose down.
    t.SetEulerAngles({90, 0, 0});
    EXPECT_VEC3_NEAR(t.Forward(), glm::vec3(0, -1, 0));
}

TEST_F(TransformMaths, EulerAnglesApplyZThenXThenY) {
    const glm::quat q = Euler(20, 30, 40);
    // A quaternion product applies its rightmost factor first, so roll about z acts before pitch
    // about x, and yaw about y comes last. Three different angles are used so that swapping
    // factors changes the result.
    const glm::quat composed = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(20.f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(40.f), glm::vec3(0, 0, 1));
    EXPECT_SAME_ROTATION(q, composed);
}

TEST_F(TransformMaths, EulerRoundTrip) {
    // The cases include negative input, angles close to a full turn and a pitch of 89 degrees,
    // near the pole where yaw and roll begin to act about the same axis.
    const glm::vec3 cases[] = {{0, 0, 0},   {10, 20, 30}, {-30, 200, 15},
                               {89, 45, 0}, {45, 0, 270}, {0, 359, 1}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(degrees));
        // Rotations are compared instead of angles because different triples can describe one
        // rotation. An input of -30 cannot come back as -30, for example, since results lie in [0,
        // 360).
        EXPECT_SAME_ROTATION(engine::EulerToQuat(back), engine::EulerToQuat(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
}

TEST_F(TransformMaths, WorldAndLocalRoundTrip) {
    for (const Pose& parentPose : kParentPoses) {
        GameObject* parent = Posed(parentPose);
        GameObject* child = Posed({{1, 2, -1}, {15, 25, 35}, {1, 1, 1}}, &parent->transform());
        Transform& t = child->transform();
        // A child's world position is its local position pushed through the parent's full
        // transform, scale included. The inverse check below must then give the local position
        // back.
        const glm::vec3 world = parent->transform().TransformPoint(t.LocalPosition());
        EXPECT_VEC3_NEAR(t.Position(), world);
        EXPECT_VEC3_NEAR(parent->transform().InverseTransformPoint(t.Position()), t.LocalPosition());

        // World setters have to convert into the parent's space. Reading the world value back
        // exposes a conversion that skips the parent's rotation or scale.
        t.SetPosition({7, -3, 2});
        EXPECT_VEC3_NEAR(t.Position(), glm::vec3(7, -3, 2));
        t.SetRotation(Euler(0, 45, 0));
        EXPECT_SAME_ROTATION(t.Rotation(), Euler(0, 45, 0));

        const glm::vec3 p(0.5f, -2, 4);
        EXPECT_VEC3_NEAR(t.InverseTransformPoint(t.TransformPoint(p)), p);
        // The vector is not of unit length, so this also shows that a direction keeps its length
        // over the round trip.
        EXPECT_VEC3_NEAR(t.InverseTransformDirection(t.TransformDirection(p)), p);
        engine::DestroyImmediate(parent);
    }
}

TEST_F(TransformMaths, ChildrenFollowTheirParent) {
    GameObject* parent = Posed({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
    GameObject* child = Posed({{0, 0, 2}, {0, 0, 0}, {1, 1, 1}}, &parent->transform());
    const uint64_t seen = child->transform().ChangeStamp();
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    // The parent's yaw turns the child's offset (0, 0, 2) into (2, 0, 0), and the parent's
    // position adds (1, 0, 0), giving (3, 0, 0).
    EXPECT_VEC3_NEAR(child->transform().Position(), glm::vec3(3, 0, 0));
    EXPECT_VEC3_NEAR(child->transform().Forward(), glm::vec3(1, 0, 0));
    EXPECT_NE(child->transform().ChangeStamp(), seen) << "moving a parent marks its children";
}

// World poses are cached and marking out of date stops at a transform already out of date: a move above
// such a transform must still reach everything below it.
TEST_F(TransformMaths, CachedWorldPosesFollowMovesAboveAnOutOfDateTransform) {
    GameObject* root = Posed({{0, 0, 0}, {0, 0, 0}, {1, 1, 1}});
    GameObject* middle = Posed({{0, 0, 1}, {0, 0, 0}, {1, 1, 1}}, &root->transform());
    Transform& leaf = Posed({{0, 0, 1}, {0, 0, 0}, {1, 1, 1}}, &middle->transform())->transform();
    // This read fills the cached poses; without it the later moves would have no stale value to
    // expose.
    EXPECT_VEC3_NEAR(leaf.Position(), glm::vec3(0, 0, 2));
    const uint64_t seen = leaf.ChangeStamp();
    EXPECT_EQ(leaf.ChangeStamp(), seen) << "reading moves nothing";

    // The order matters here. Moving the middle first, with no read afterwards, leaves it out of
    // date when the root moves, so the marking that starts at the root meets an already marked
    // transform.
    middle->transform().SetLocalPosition({0, 0, 2});
    root->transform().SetPosition({1, 0, 0});
    root->transform().SetEulerAngles({0, 90, 0});
    // The leaf sits 2 + 1 = 3 along the root's forward axis, which the yaw turned to +x, and the
    // root itself is at x = 1: 1 + 3 = 4.
    EXPECT_VEC3_NEAR(leaf.Position(), glm::vec3(4, 0, 0));
    EXPECT_SAME_ROTATION(leaf.Rotation(), Euler(0, 90, 0));
    EXPECT_NE(leaf.ChangeStamp(), seen);

    const uint64_t afterMoves = leaf.ChangeStamp();
    root->transform().SetLocalScale({2, 2, 2});
    // Root scale stretches both offsets below it but not the root's own position: 1 + 2 * (2 + 1)
    // = 7.
    EXPECT_VEC3_NEAR(leaf.Position(), glm::vec3(7, 0, 0));
    EXPECT_NE(leaf.ChangeStamp(), afterMoves);
}

TEST_F(TransformMaths, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (const Pose& parentPose : kParentPoses) {
        GameObject* parent = Posed(parentPose);
        GameObject* object = Posed({{2, 1, -3}, {0, 30, 0}, {1, 1, 1}});
        const glm::vec3 worldPos = object->transform().Position();
        const glm::quat worldRot = object->transform().Rotation();

        // With true, the local pose is recomputed against the new parent so that the object stays
        // where it is in the world.
        object->transform().SetParent(&parent->transform(), true);
        EXPECT_EQ(object->transform().Parent(), &parent->transform());
        EXPECT_VEC3_NEAR(object->transform().Position(), worldPos);
        EXPECT_SAME_ROTATION(object->transform().Rotation(), worldRot);

        object->transform().SetParent(nullptr, true);
        EXPECT_VEC3_NEAR(object->transform().Position(), worldPos);
        // Going under a scaled parent and back out must leave no scale behind; an error in the
        // compensation would show here as a factor other than 1.
        EXPECT_VEC3_NEAR(object->transform().LocalScale(), glm::vec3(1));

        // With false, the local values are kept as they are. The object had no parent just before,
        // so its local position equals the old world position (2, 1, -3), which is now read in the
        // parent's space.
        object->transform().SetParent(&parent->transform(), false);
        EXPECT_VEC3_NEAR(object->transform().LocalPosition(), glm::vec3(2, 1, -3));
        EXPECT_VEC3_NEAR(object->transform().Position(), parent->transform().TransformPoint({2, 1, -3}));
        engine::DestroyImmediate(parent);
    }
}

TEST_F(TransformMaths, SetParentUnderADescendantIsRefused) {
    // The sink has to exist before the refused call, or the error would not be counted.
    engine::CaptureLogSink log;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    // Accepting this would make root and child each other's ancestor, and a walk up the parents
    // would not end. The call leaves the hierarchy as it was and logs one error.
    root->transform().SetParent(&child->transform());
    EXPECT_EQ(root->transform().Parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(TransformMaths, SetParentMovesTheObjectBetweenSiblingLists) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c", &a->transform());
    c->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().ChildCount(), 0);
    EXPECT_EQ(b->transform().GetChild(0), &c->transform());
    EXPECT_EQ(b->transform().Find("c"), &c->transform());
    GameObject* d = GameObject::Create("d", &c->transform());
    // Find takes a path with slashes relative to the transform it is called on, so "c/d" descends
    // two levels.
    EXPECT_EQ(b->transform().Find("c/d"), &d->transform());
    EXPECT_EQ(d->transform().Root(), &b->transform());
}

TEST_F(TransformMaths, LookAtPointsForwardAtTheTarget) {
    struct Case {
        glm::vec3 from, target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}}, {{0, 0, 0}, {3, 0, 0}},      {{1, 2, 3}, {-4, 2, 3}},
        {{0, 0, 0}, {1, 1, 1}}, {{0, 5, 0}, {0, 0, 0.001f}}, // nearly straight down
    };
    // The last case keeps a small z offset because a look direction exactly parallel to world up
    // would not single out one level right axis.
    for (const Case& c : cases) {
        Transform& t = GameObject::Create()->transform();
        t.SetPosition(c.from);
        t.LookAt(c.target);
        EXPECT_VEC3_NEAR(t.Forward(), glm::normalize(c.target - c.from));
        EXPECT_NEAR(glm::dot(t.Right(), glm::vec3(0, 1, 0)), 0.f, kTol) << "the right axis stays level";
        EXPECT_GE(t.Up().y, -kTol) << "the up axis never points down";
    }
}

TEST_F(TransformMaths, LookAtUnderARotatedParent) {
    GameObject* parent = Posed({{5, 0, 0}, {0, 70, 0}, {1, 1, 1}});
    Transform& t = GameObject::Create("eye", &parent->transform())->transform();
    // The target is a world position. The eye sits at its parent's origin (5, 0, 0), so it must
    // face +z, and its local rotation has to cancel the parent's 70 degrees of yaw.
    t.LookAt({5, 0, 10});
    EXPECT_VEC3_NEAR(t.Forward(), glm::vec3(0, 0, 1));
}

TEST_F(TransformMaths, TranslateAndRotateInSelfOrWorldSpace) {
    Transform& t = GameObject::Create()->transform();
    t.SetEulerAngles({0, 90, 0});
    // With no space given the move follows the object's own axes, so after the quarter turn its +z
    // step lands on world +x.
    t.Translate({0, 0, 1});
    EXPECT_VEC3_NEAR(t.Position(), glm::vec3(1, 0, 0));
    t.Translate({0, 0, 1}, engine::Space::World);
    EXPECT_VEC3_NEAR(t.Position(), glm::vec3(1, 0, 1));
    t.Rotate({0, 90, 0});
    EXPECT_VEC3_NEAR(t.Forward(), glm::vec3(0, 0, -1));
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about world y sends z to x and x to -z, so (1, 0, 1) becomes (1, 0, -1).
    EXPECT_VEC3_NEAR(t.Position(), glm::vec3(1, 0, -1));
}

TEST_F(TransformMaths, SiblingIndex) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", &parent->transform());
    GameObject* b = GameObject::Create("b", &parent->transform());
    GameObject* c = GameObject::Create("c", &parent->transform());
    // The order goes from a, b, c to c, a, b here, and to c, b, a once a is made last.
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
}

} // namespace
