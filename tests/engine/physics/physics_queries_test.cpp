/*
 * Checks overlap, ray and sphere-cast queries against colliders placed by the fixture's helpers.
 * Most tests query without stepping the engine first, so the queries themselves have to take in
 * the latest positions, scales, sizes and enabled flags. Objects are told apart by name, and
 * expected distances follow from the box faces, which lie half a size from the centre. A
 * parameterised suite runs the same ray from above over the different collider shapes.
 */
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Layers;

class PhysicsQueries : public PhysicsFixture {};

// Keeps the order of the result, so one comparison checks both which colliders were found and how
// they are sorted.
std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> out;
    for (const engine::Collider* c : colliders)
        out.push_back(c->gameObject().Name());
    return out;
}

TEST_F(PhysicsQueries, OverlapSphereListsNearestCentresFirstThenCreationOrder) {
    // Created first but expected last: its centre is 2.5 away, against 0.5 for Near and 1.5 for
    // the two ties, so only ties fall back to creation order. Its near face at z = 2 is what
    // brings it within the radius of 2.2.
    MakeBox("Far", {0, 0, 2.5f}, {1, 1, 1});
    MakeBox("TieFirst", {1.5f, 0, 0}, {1, 1, 1});
    MakeBall("Near", {0, 0.5f, 0}, 0.5f, Body::Kinematic);
    MakeBox("TieSecond", {-1.5f, 0, 0}, {1, 1, 1});
    // Its nearest face is at z = 3.5, out of reach.
    MakeBox("Outside", {0, 0, 4}, {1, 1, 1});
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 2.2f)),
              (std::vector<std::string>{"Near", "TieFirst", "TieSecond", "Far"}));
}

TEST_F(PhysicsQueries, OverlapSphereFiltersByLayerAndTriggers) {
    GameObject* carrier = MakeBox("Carrier", {1, 0, 0}, {1, 1, 1}, Body::Kinematic);
    carrier->layer = Layers::kRideable;
    GameObject* floor = MakeBox("Floor", {0, -1, 0}, {10, 1, 10});
    floor->layer = Layers::kFloor;
    GameObject* zone = MakeBox("Zone", {-1, 0, 0}, {1, 1, 1});
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    zone->layer = Layers::kRideable;

    // Triggers are included by default. Carrier and Zone are both 1 m away, so they come in
    // creation order.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, Layers::GetMask("Rideable"))),
              (std::vector<std::string>{"Carrier", "Zone"}));
    // The last argument leaves triggers out, which drops Zone although its layer matches.
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, Layers::GetMask("Rideable"), false)),
              (std::vector<std::string>{"Carrier"}));
    EXPECT_EQ(Names(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, Layers::GetMask("Floor", "Water"))),
              (std::vector<std::string>{"Floor"}));
    // An empty mask matches no layer and does not mean "all".
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 0, 0}, 1.f, 0).empty());
}

TEST_F(PhysicsQueries, OverlapSphereSeesObjectsMovedSinceTheLastStepAndNamesChildColliders) {
    GameObject* carrier = GameObject::Create("Carrier");
    // The body is on the parent and the collider on the child, so the collider has to find its
    // body up the hierarchy.
    carrier->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    GameObject* seat = GameObject::Create("Seat", &carrier->transform());
    seat->transform().SetLocalPosition({0, 2, 0});
    seat->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // Lets the simulation settle on the old pose first, so that the move below leaves it out of
    // date.
    Step(3);
    // No step follows: the query has to pick up the parent's move by itself and carry it on to the
    // child, which is now at (10, 2, 0).
    carrier->transform().SetPosition({10, 0, 0});

    const auto found = engine::Physics::OverlapSphere({10, 2, 0}, 0.2f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().Name(), "Seat");
    EXPECT_EQ(found[0]->AttachedRigidbody(), carrier->GetComponent<engine::Rigidbody>());
    // The old place has to be empty too, so the collider was moved and not found twice.
    EXPECT_TRUE(engine::Physics::OverlapSphere({0, 2, 0}, 0.2f).empty());
}

TEST_F(PhysicsQueries, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
    GameObject* nearWall = MakeBox("Near", {0, 0, 5}, {4, 4, 1});
    nearWall->layer = Layers::kObstacle;
    MakeBox("Far", {0, 0, 10}, {4, 4, 1});
    GameObject* ignored = MakeBox("Ignored", {0, 0, 2}, {4, 4, 1});
    ignored->layer = Layers::kIgnoreRaycast;

    // The direction has length 2 on purpose: the distance below has to be 4.5 in world units, not
    // 2.25 lengths of the vector. Ignored stands in front at z = 1.5, but the default mask leaves
    // its layer out.
    auto hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "Near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
    // Near has only a collider, so there is no body to report.
    EXPECT_EQ(hit->rigidbody, nullptr);

    // A mask given explicitly can bring the Ignore Raycast layer back in: all layers but Obstacle
    // make Ignored the nearest hit.
    hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100,
                                   Layers::kAllLayers & ~Layers::GetMask("Obstacle"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "Ignored");
    // Far was never given a layer, so it is on Default and the only one this mask lets through.
    hit = engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::GetMask("Default"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "Far");

    // Half a metre short of the face at z = 4.5.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.f));
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    // A zero direction cannot be normalised; it has to give no hit.
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueries, RaycastSkipsTriggersWhenAsked) {
    GameObject* zone = MakeBox("Zone", {0, 0, 3}, {4, 4, 1});
    zone->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    MakeBox("Wall", {0, 0, 6}, {4, 4, 1});
    // The trigger's face at z = 2.5 is met first by default; with triggers left out, the ray goes
    // on to the wall.
    EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().Name(), "Zone");
    EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAllLayers, false)
                  ->collider->gameObject()
                  .Name(),
              "Wall");
}

TEST_F(PhysicsQueries, SphereCastMeetsWhatARayThroughAGapMisses) {
    // The two boxes end at x = -0.2 and x = 0.2, leaving a gap 0.4 wide: enough for the ray and
    // for a sphere of radius 0.1, but not for one of radius 0.5.
    MakeBox("Left", {-1, 0, 5}, {1.6f, 2, 1});
    MakeBox("Right", {1, 0, 5}, {1.6f, 2, 1});
    MakeBox("Back", {0, 0, 9}, {4, 2, 1});
    EXPECT_EQ(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().Name(), "Back");

    auto hit = engine::Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    // The sphere meets both edges at the same moment, so either box is a right answer.
    EXPECT_TRUE(hit->collider->gameObject().Name() == "Left" ||
                hit->collider->gameObject().Name() == "Right");
    // The sphere touches the near edge of the gap (x = +-0.2, z = 4.5) when its centre is at
    // z = 4.5 - sqrt(0.5^2 - 0.2^2); box edges are rounded by the collision margin.
    EXPECT_NEAR(hit->distance, 4.5f - std::sqrt(0.25f - 0.04f), 0.03f);
    // The point is where the surfaces touch, while the distance, about 4.04, is how far the
    // sphere's centre travelled.
    EXPECT_NEAR(hit->point.z, 4.5f, 0.03f);

    hit = engine::Physics::SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, 100, Layers::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), "Back");
    // Back's face is at z = 8.5 and the centre stops one radius before it: 8.5 - 0.1 = 8.4. That
    // is why a limit of 8 finds nothing below.
    EXPECT_NEAR(hit->distance, 8.4f, 0.01f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
    EXPECT_FALSE(engine::Physics::SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, 8.f));
}

// Each shape, scaled by its transform, is hit from above at its top.
struct ShapeCase {
    const char* name;
    // Puts the collider on an object that already has its scale.
    std::function<void(GameObject&)> add;
    glm::vec3 scale;
    float top; // world y of the top surface, object at the origin
};

class ColliderShapes : public PhysicsQueries, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ColliderShapes, RayFromAboveMeetsTheScaledTop) {
    const ShapeCase& c = GetParam();
    GameObject* go = GameObject::Create(c.name);
    // Set before the collider is added, so the shape has to take the scale in when it is made; a
    // later change of scale is covered by the resizing test.
    go->transform().SetLocalScale(c.scale);
    c.add(*go);
    // Slightly off the axis, so that the ray does not run exactly through a tip or an edge.
    auto hit = engine::Physics::Raycast({0.01f, 20, 0.01f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, c.top, 0.02f);
    // The bounds have to agree with the ray about the top, scale included.
    EXPECT_NEAR(go->GetComponent<engine::Collider>()->WorldBounds().Max().y, c.top, 0.02f);
}

// The object's scale and the expected top close each case. For the sphere, 0.5 * 2 = 1: its top
// rises with the x scale although y is not stretched, as it stays round.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapes,
    ::testing::Values(ShapeCase{"Box",
                                [](GameObject& go) {
                                    auto* box = go.AddComponent<engine::BoxCollider>();
                                    box->SetSize({1, 2, 1});
                                    // The centre is scaled along with the size: (1 + 0.5) * 3 =
                                    // 4.5.
                                    box->SetCenter({0, 0.5f, 0});
                                },
                                {1, 3, 1},
                                4.5f},
                      ShapeCase{
                          "Sphere",
                          [](GameObject& go) { go.AddComponent<engine::SphereCollider>()->SetRadius(0.5f); },
                          {2, 1, 1},
                          1.f},
                      ShapeCase{"CapsuleUp",
                                [](GameObject& go) {
                                    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
                                    capsule->SetRadius(0.25f);
                                    // The height includes the round caps: half of 2, times the y
                                    // scale of 2, puts the top at 2.
                                    capsule->SetHeight(2.f);
                                },
                                {1, 2, 1},
                                2.f},
                      ShapeCase{"CapsuleAlongZ",
                                [](GameObject& go) {
                                    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
                                    capsule->SetRadius(0.25f);
                                    capsule->SetHeight(3.f);
                                    // Lying along z, the capsule rises only by its radius, 0.25,
                                    // whatever its height.
                                    capsule->SetDirection(engine::CapsuleCollider::Axis::Z);
                                },
                                {1, 1, 1},
                                0.25f},
                      ShapeCase{"ConvexMesh",
                                [](GameObject& go) {
                                    // A pyramid with its tip at y = 1, which the y scale lifts to
                                    // 2.
                                    go.AddComponent<engine::MeshCollider>()->SetPoints(
                                        {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 0}});
                                },
                                {1, 2, 1},
                                2.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, ResizingAColliderRebuildsItsShape) {
    GameObject* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
    EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, 0.5f, 1e-3f);
    // With no step in between, the next ray has to meet the new shape: half of 4 is 2, and the y
    // scale of 0.5 set after it brings the top down to 1.
    box->GetComponent<engine::BoxCollider>()->SetSize({1, 4, 1});
    EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, 2.f, 1e-3f);
    box->transform().SetLocalScale({1, 0.5f, 1});
    EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, 1.f, 1e-3f);
    // A disabled collider drops out of the queries at once.
    box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(PhysicsQueries, RotatedColliderIsHitAndBoundedWhereItLies) {
    GameObject* beam = MakeBox("Beam", {0, 0, 0}, {1, 1, 4});
    // Angles are in degrees. A quarter turn about y lays the 4 m side along x, so the ray from +x
    // meets the end at x = 2.
    beam->transform().SetEulerAngles({0, 90, 0});
    auto hit = engine::Physics::Raycast({10, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.f, 1e-3f);
    const engine::Bounds bounds = beam->GetComponent<engine::Collider>()->WorldBounds();
    // Extents are half sizes, and the turn has swapped x and z.
    EXPECT_NEAR(bounds.extents.x, 2.f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-4f);
}

TEST_F(PhysicsQueries, TemplateBodiesJoinAtTheirPlacedPoseAfterTheBuild) {
    // The callback describes the crate around its own origin; the body may enter the world only at
    // the pose given to Instantiate.
    const auto tpl = engine::MakeTemplate("Crate", [](GameObject& root) {
        root.AddComponent<engine::Rigidbody>()->SetKinematic(true);
        GameObject* lid = GameObject::Create("Lid", &root.transform());
        lid->transform().SetLocalPosition({0, 1, 0});
        lid->AddComponent<engine::BoxCollider>();
    });
    // glm::quat takes w first, so this is no rotation.
    GameObject* crate = Engine().Instantiate(*tpl, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    auto hit = engine::Physics::Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The lid's centre is at y = 1 and its box, left at the default size, reaches half a metre
    // higher.
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, crate->GetComponent<engine::Rigidbody>());
    // The hit reports the transform of the object with the body, not that of the Lid which carries
    // the collider.
    EXPECT_EQ(hit->transform, &crate->transform());
    // Nothing may be left at the origin, where the template was laid out.
    EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

} // namespace
} // namespace physics_test
