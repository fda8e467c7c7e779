/*
 * Builds carriers, riders and a coin from their looks and checks what comes out: bones, anchors,
 * physics, layers, the rigs that draw them and the animations they play. The build functions fill
 * an empty root object and hand back a struct of pointers into its hierarchy, which the tests then
 * follow. Structure is read straight after the build, while animation and spin are read after some
 * frames, since they need time to pass. Rigs and materials are compared by address, because bodies
 * of one look are meant to share them.
 */
#include "content/character_look.h"

#include "content/coin_look.h"
#include "content/coin_spin.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rig_renderer.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

using namespace engine;
using Content::CarrierLook;

namespace {

class CharacterLookTest : public testing_support::EngineFixture {};

// A preset as its name and the function that makes it. The look is made when the test body calls
// `make`, not while the cases are being registered, and the name becomes the ending of the test's
// name.
struct LookCase {
    const char* name;
    CarrierLook (*make)();
};

// The parameter is mixed in on a class of its own, so the tests on CharacterLookTest stay plain
// TEST_F tests and are not run once for each preset.
class CarrierLooks : public CharacterLookTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CarrierLooks, BodyHasItsPartsPhysicsAndAnchors) {
    GameObject* root = GameObject::Create("Carrier");
    // Off the origin, so that a world position mistaken for a local one shows: the seat's x is
    // about 1 in the world but has to be 0 in the root's space.
    root->transform().SetPosition({1.f, 0.f, 5.f});
    const CarrierLook look = GetParam().make();
    const Content::CarrierBody c = Content::BuildCarrierBody(*root, look);

    EXPECT_EQ(root->tag, "Rideable");
    // Covers the root, the bones and the anchors alike; an object left on another layer is
    // reported by its name.
    root->ForEachInHierarchy([](GameObject& o) { EXPECT_EQ(o.layer, Layers::kRideable) << o.Name(); });
    ASSERT_NE(c.body, nullptr);
    EXPECT_TRUE(c.body->IsKinematic());
    EXPECT_EQ(c.body->gameObject().Name(), "Carrier");
    ASSERT_NE(c.collider, nullptr);
    // The capsule's centre is at half the body's height, which puts the body's lower end at the
    // root's origin: a height of 1.8 needs a centre at 0.9.
    EXPECT_NEAR(c.collider->Center().y * 2.f, c.height, 1e-4f);
    EXPECT_GT(c.height, 1.5f);
    EXPECT_LT(c.height, 2.5f);

    EXPECT_EQ(c.model->Name(), "Model");
    // The animator sits on the model below the root, so the root can be moved by the game without
    // the animation having a say in it.
    EXPECT_EQ(c.animator, c.model->GetComponent<Animator>());
    for (int b = 0; b < static_cast<int>(HumanoidBone::Count); ++b)
        EXPECT_NE(c.animator->GetBoneTransform(b), nullptr) << b;

    // The seat rides on the chest, above the shoulders and behind the head.
    ASSERT_NE(c.rideAnchor, nullptr);
    // As a child of the chest bone the seat moves with the animated torso, and whatever is
    // parented to it follows through the hierarchy alone.
    EXPECT_EQ(c.rideAnchor->Parent(), c.animator->GetBoneTransform(static_cast<int>(HumanoidBone::Chest)));
    const glm::vec3 seat = root->transform().InverseTransformPoint(c.rideAnchor->Position());
    const glm::vec3 head = root->transform().InverseTransformPoint(
        c.animator->GetBoneTransform(static_cast<int>(HumanoidBone::Head))->Position());
    // Forward is +z in the root's space, so a smaller z than the head's lies behind it, and the
    // greater z of the look point below lies in front.
    EXPECT_GT(seat.y, c.proportions.ShoulderHeight());
    EXPECT_LT(seat.z, head.z);
    EXPECT_NEAR(seat.x, 0.f, 1e-4f);
    EXPECT_EQ(c.handAnchor->Parent(),
              c.animator->GetBoneTransform(static_cast<int>(HumanoidBone::RightHand)));
    const glm::vec3 look_ = root->transform().InverseTransformPoint(c.lookAtPoint->Position());
    EXPECT_GT(look_.z, head.z);
    EXPECT_NEAR(look_.y, head.y, c.proportions.headSize);

    // Hand goals grip left and right of the seat within the arms' reach; elbows go further out.
    const float reach = c.proportions.upperArmLength + c.proportions.forearmLength;
    // Goals and hints hang on the root and not on the arms. IK bends the arms towards them, and a
    // goal below an arm bone would move along with the arm it is meant to steer.
    for (Transform* t : {c.leftHandIKGoal, c.rightHandIKGoal, c.leftElbowIKHint, c.rightElbowIKHint}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Parent(), &root->transform());
    }
    // Their parent is the root, so these local positions are already in the root's space, where
    // left is negative x.
    const glm::vec3 leftGoal = c.leftHandIKGoal->LocalPosition();
    const glm::vec3 rightGoal = c.rightHandIKGoal->LocalPosition();
    EXPECT_LT(leftGoal.x, 0.f);
    EXPECT_GT(rightGoal.x, 0.f);
    EXPECT_NEAR(leftGoal.x, -rightGoal.x, 1e-3f);
    EXPECT_LT(c.leftElbowIKHint->LocalPosition().x, leftGoal.x);
    EXPECT_GT(c.rightElbowIKHint->LocalPosition().x, rightGoal.x);
    const glm::vec3 shoulder = root->transform().InverseTransformPoint(
        c.animator->GetBoneTransform(static_cast<int>(HumanoidBone::LeftUpperArm))->Position());
    // Upper arm plus forearm is the length of the stretched arm; a goal farther from the shoulder
    // joint than that could not be gripped. Only the left one is measured, as the right one's x
    // was found to mirror it.
    EXPECT_LT(glm::distance(shoulder, leftGoal), reach);

    // One renderer draws the body, every bone a slot; the highlight overlay covers the torso alone, in the
    // shirt's colour, and is off as built.
    EXPECT_TRUE(root->GetComponentsInChildren<MeshRenderer>(true).empty());
    ASSERT_NE(c.renderer, nullptr);
    EXPECT_EQ(&c.renderer->gameObject(), c.model);
    ASSERT_EQ(c.renderer->slots.size(), static_cast<size_t>(HumanoidBone::Count));
    // Slot b has to be bone b, since the rig's vertices name their slot by number. A list in
    // another order would hang the parts on the wrong bones.
    for (int b = 0; b < static_cast<int>(HumanoidBone::Count); ++b) {
        EXPECT_EQ(c.renderer->slots[static_cast<size_t>(b)], c.animator->GetBoneTransform(b)) << b;
        EXPECT_TRUE(c.renderer->rig->SlotHasParts(b)) << b;
    }
    // Alpha 0 is what keeps the overlay off; the torso's vertices carry their mark all the time.
    EXPECT_EQ(c.renderer->overlayColor.a, 0.f);
    const RigMesh& rig = *c.renderer->rig;
    const int torso = rig.FindPart("Torso");
    // The assertion ends the test on a negative index, before that index is cast to an unsigned
    // one and used on the parts.
    ASSERT_GE(torso, 0);
    EXPECT_EQ(rig.Parts()[static_cast<size_t>(torso)].slot, static_cast<int>(HumanoidBone::Spine));
    // Each part owns a run of vertexCount vertices that starts at firstVertex. In `surface`, z is
    // 1 on the torso and 0 elsewhere, which limits the overlay, and x is the part's slot as a
    // float. The asserts stop at the first wrong vertex, so one bad part does not print a failure
    // for each of its vertices.
    for (size_t p = 0; p < rig.Parts().size(); ++p) {
        const RigMesh::Part& part = rig.Parts()[p];
        for (uint32_t v = part.firstVertex; v < part.firstVertex + part.vertexCount; ++v) {
            const RigVertex& vertex = rig.Vertices()[v];
            ASSERT_EQ(vertex.surface.z, p == static_cast<size_t>(torso) ? 1.f : 0.f) << part.name;
            ASSERT_EQ(vertex.surface.x, static_cast<float>(part.slot)) << part.name;
        }
    }
    // The look's colours are stored in the vertices; the first one of the torso stands for the
    // shirt.
    EXPECT_EQ(rig.Vertices()[rig.Parts()[static_cast<size_t>(torso)].firstVertex].color, look.shirt);
    // The torso is where the spine bone carries it.
    const Bounds torsoBox = c.renderer->PartWorldBounds(torso);
    const glm::vec3 spine = c.animator->GetBoneTransform(static_cast<int>(HumanoidBone::Spine))->Position();
    // The root stands at {1, 0, 5}, so a box left behind at the origin would be about five units
    // from the spine, far beyond the two lengths added here.
    EXPECT_LT(glm::distance(torsoBox.center, spine), c.proportions.spineLength + c.proportions.chestLength);
    EXPECT_TRUE(c.renderer->WorldBounds().Contains(torsoBox.center));
}

// The last argument names each case after its preset, so a failure reads ".../Heavy" instead of a
// number. gtest requires these names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Presets, CarrierLooks,
                         ::testing::Values(LookCase{"SteadyWalker", &CarrierLook::SteadyWalker},
                                           LookCase{"QuickRunner", &CarrierLook::QuickRunner},
                                           LookCase{"Heavy", &CarrierLook::Heavy}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterLookTest, CarriersOfOneLookShareOneRigAndLooksDiffer) {
    // The pair holds addresses, so equal pairs mean the very same rig and material and not two
    // with equal content.
    const auto drawn = [](const Content::CarrierBody& c) {
        return std::pair<const RigMesh*, const Material*>{c.renderer->rig.get(), c.renderer->material.get()};
    };
    const auto a = drawn(Content::BuildCarrierBody(*GameObject::Create("A"), CarrierLook::SteadyWalker()));
    const auto b = drawn(Content::BuildCarrierBody(*GameObject::Create("B"), CarrierLook::SteadyWalker()));
    const auto heavy = drawn(Content::BuildCarrierBody(*GameObject::Create("C"), CarrierLook::Heavy()));
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, heavy.first);
    EXPECT_EQ(a.second, heavy.second) << "the colours are the rig's: one material for every look";
    // A look that differs in one colour only is a rig of its own.
    CarrierLook teal = CarrierLook::SteadyWalker();
    // The shirt's colour lives in the rig's vertices, so sharing by body shape alone would draw
    // this carrier in the other one's shirt.
    teal.shirt = {0.f, 0.5f, 0.5f, 1.f};
    EXPECT_NE(drawn(Content::BuildCarrierBody(*GameObject::Create("D"), teal)).first, a.first);

    // The presets are compared after scaling, in the order QuickRunner, SteadyWalker, Heavy from
    // narrow to broad.
    const float steady = CarrierLook::SteadyWalker().ScaledProportions().shoulderWidth;
    EXPECT_LT(CarrierLook::QuickRunner().ScaledProportions().shoulderWidth, steady);
    EXPECT_GT(CarrierLook::Heavy().ScaledProportions().shoulderWidth, steady);
}

TEST_F(CharacterLookTest, AnimatorsPlayRunAndRideAndTheSeatFollowsTheCarrier) {
    GameObject* carrierRoot = GameObject::Create("Carrier");
    const Content::CarrierBody carrier = Content::BuildCarrierBody(*carrierRoot, CarrierLook::QuickRunner());
    GameObject* riderRoot = GameObject::Create("Rider");
    const Content::RiderBody rider = Content::BuildRiderBody(*riderRoot, Content::RiderLook::Default());
    // With false the rider keeps its local pose and so lands on the seat; keeping its world pose
    // would leave it standing at the origin.
    riderRoot->transform().SetParent(carrier.rideAnchor, false);

    // A trigger takes effect over the frames that follow, so each one gets 30 frames before the
    // state is read. The carrier goes through Run first and is sent to Carry from there, while the
    // rider goes straight to Ride.
    carrier.animator->SetTrigger("Run");
    Step(30);
    EXPECT_TRUE(carrier.animator->GetCurrentAnimatorStateInfo().IsName("Run"));
    carrier.animator->SetTrigger("Carry");
    rider.animator->SetTrigger("Ride");
    Step(30);
    EXPECT_TRUE(carrier.animator->GetCurrentAnimatorStateInfo().IsName("Carry"));
    EXPECT_TRUE(rider.animator->GetCurrentAnimatorStateInfo().IsName("Ride"));

    // Seated, the rider's pelvis is at the seat, its feet hang below it but above the carrier's hips.
    const glm::vec3 seat = carrier.rideAnchor->Position();
    const glm::vec3 pelvis =
        rider.animator->GetBoneTransform(static_cast<int>(HumanoidBone::Hips))->Position();
    // The distance is taken after the Ride animation has posed the rider, so it covers the clip's
    // own hip position as well as the parenting.
    EXPECT_LT(glm::distance(seat, pelvis), 0.05f);
    const float foot =
        rider.animator->GetBoneTransform(static_cast<int>(HumanoidBone::LeftFoot))->Position().y;
    EXPECT_LT(foot, seat.y);
    EXPECT_GT(foot, carrier.animator->GetBoneTransform(static_cast<int>(HumanoidBone::Hips))->Position().y);
    // The carrier's bones are still its own with a rider on the seat.
    EXPECT_EQ(carrier.animator->GetBoneTransform(static_cast<int>(HumanoidBone::RightFoot))
                  ->gameObject()
                  .GetComponentInParent<Animator>(),
              carrier.animator);
}

TEST_F(CharacterLookTest, CarriersClapEachAtATempoOfTheirOwn) {
    // Equal tempos fall together in a set, so a size above 1 means at least two of the four
    // carriers differ. All four have the same look, so the look cannot be what sets them apart.
    std::set<float> tempos;
    for (int i = 0; i < 4; ++i) {
        const Content::CarrierBody carrier =
            Content::BuildCarrierBody(*GameObject::Create("Carrier"), CarrierLook::SteadyWalker());
        // The tempo is 1 until a clap begins and is read again once the Clap state is reached, so
        // the value collected below is the one this carrier claps at.
        EXPECT_EQ(carrier.animator->GetFloat("ClapTempo"), 1.f) << "as built, before any clap";
        carrier.animator->SetTrigger("Clap");
        Step(30);
        ASSERT_TRUE(carrier.animator->GetCurrentAnimatorStateInfo().IsName("Clap"));
        const float tempo = carrier.animator->GetFloat("ClapTempo");
        EXPECT_GE(tempo, 0.7f);
        EXPECT_LE(tempo, 1.4f);
        tempos.insert(tempo);
    }
    EXPECT_GT(tempos.size(), 1u) << "not all in step";
}

TEST_F(CharacterLookTest, TemplateCopiesPlacedAnywhereKeepTheirGoalsOnTheSeat) {
    const TemplateRef carrier = MakeTemplate(
        "Carrier", [](GameObject& root) { Content::BuildCarrierBody(root, CarrierLook::Heavy()); });
    GameObject* here = Instantiate(*carrier);
    // Turned as well as moved: goals worked out in world space would get other local positions
    // here than on the copy at the origin, and the comparison below would show it.
    GameObject* there = Instantiate(*carrier, {4.f, 0.f, 20.f}, EulerToQuat({0.f, 90.f, 0.f}));
    Step();
    for (const char* name : {"LeftHandIKGoal", "RightElbowIKHint", "LookAtPoint"}) {
        const Transform* a = here->transform().Find(name);
        const Transform* b = there->transform().Find(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_LT(glm::distance(a->LocalPosition(), b->LocalPosition()), 1e-4f) << name;
    }
    // The goals sit by the seat, within a seated rider's legs, wherever the copy stands.
    const Transform* seat = there->transform().Find("Model/Hips/Spine/Chest/RideAnchor");
    // The path above names every object from the model down to the seat, so a bone that is renamed
    // or put in between turns up here as null.
    ASSERT_NE(seat, nullptr);
    const engine::HumanoidProportions rider = Content::RiderLook::Default().ScaledProportions();
    EXPECT_LT(glm::distance(seat->Position(), there->transform().Find("LeftHandIKGoal")->Position()),
              rider.thighLength + rider.shinLength);
    // This copy was sent no trigger, so after the one frame its animator has to be in its resting
    // state.
    EXPECT_TRUE(there->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(CharacterLookTest, RiderHasShoesAHeelAndPhysicsOnThePlayerLayer) {
    GameObject* root = GameObject::Create("Rider");
    const Content::RiderBody r = Content::BuildRiderBody(*root, Content::RiderLook::Default());
    // The whole rider, shoes and heel included, is on the player's layer, where the carriers are
    // on the rideable one.
    root->ForEachInHierarchy([](GameObject& o) { EXPECT_EQ(o.layer, Layers::kPlayer) << o.Name(); });
    ASSERT_NE(r.body, nullptr);
    EXPECT_TRUE(r.body->IsKinematic());
    EXPECT_EQ(&r.collider->gameObject(), root);
    EXPECT_NE(r.animator->Controller(), nullptr);

    // Each shoe and the heel carry their own mesh, so each can be knocked away alone.
    for (Transform* t : {r.shoeL, r.shoeR, r.heel}) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->gameObject().GetComponent<MeshRenderer>(), nullptr);
    }
    EXPECT_EQ(r.shoeL->Parent(), r.animator->GetBoneTransform(static_cast<int>(HumanoidBone::LeftFoot)));
    EXPECT_EQ(r.shoeR->Parent(), r.animator->GetBoneTransform(static_cast<int>(HumanoidBone::RightFoot)));
    // The heel hangs on the right shoe and not on the foot. Switching that shoe off therefore
    // takes the heel out of the scene too, though the heel's own switch is never touched.
    EXPECT_EQ(r.heel->Parent(), r.shoeR);
    r.shoeR->gameObject().SetActive(false);
    EXPECT_FALSE(r.heel->gameObject().ActiveInHierarchy());

    // Standing, the rider is shorter than every carrier.
    for (auto make : {&CarrierLook::SteadyWalker, &CarrierLook::QuickRunner, &CarrierLook::Heavy})
        EXPECT_LT(r.height, Content::BuildCarrierBody(*GameObject::Create("C"), make()).height);
}

TEST_F(CharacterLookTest, RiderAsOneRigHidesTheShoesThatAreSwitchedOff) {
    GameObject* root = GameObject::Create("Rider");
    const Content::RiderBody r =
        Content::BuildRiderBody(*root, Content::RiderLook::Default(), Content::RiderDrawing::OneRig);
    // Built without OneRig, as in the test before, the shoes have mesh renderers of their own.
    // Here one rig renderer draws everything, so there must be none, not even on inactive objects,
    // and no separate dress renderer.
    EXPECT_TRUE(root->GetComponentsInChildren<MeshRenderer>(true).empty());
    ASSERT_NE(r.renderer, nullptr);
    EXPECT_EQ(r.dressRenderer, nullptr);
    EXPECT_EQ(r.renderer->rig,
              Content::BuildRiderBody(*GameObject::Create("Other"), Content::RiderLook::Default(),
                                      Content::RiderDrawing::OneRig)
                  .renderer->rig)
        << "riders share one rig";
    root->ForEachInHierarchy([](GameObject& o) { EXPECT_EQ(o.layer, Layers::kPlayer) << o.Name(); });

    // The shoes and the heel are objects the rig follows, each a slot of its own.
    const auto slotOf = [&](const Transform* t) {
        // For an object that is no slot the search ends at the list's end and gives its size; the
        // checks against SlotCount catch that before the number is used.
        const auto& slots = r.renderer->slots;
        return static_cast<int>(std::find(slots.begin(), slots.end(), t) - slots.begin());
    };
    const int shoe = slotOf(r.shoeR), heel = slotOf(r.heel);
    ASSERT_LT(shoe, r.renderer->rig->SlotCount());
    ASSERT_LT(heel, r.renderer->rig->SlotCount());
    EXPECT_EQ(r.heel->Parent(), r.shoeR);
    ASSERT_NE(r.renderer->ShownSlot(heel), nullptr);
    // The lowest point while the shoes are still on, kept to compare with after both are off.
    const float soles = r.renderer->WorldBounds().Min().y;
    r.shoeL->gameObject().SetActive(false);
    r.shoeR->gameObject().SetActive(false);
    // The rig is shared between riders and is not changed by this. It is the renderer that reports
    // null for a slot whose object is inactive, and that leaves the slot out of its bounds.
    EXPECT_EQ(r.renderer->ShownSlot(shoe), nullptr);
    EXPECT_EQ(r.renderer->ShownSlot(heel), nullptr) << "the heel goes with its shoe";
    EXPECT_GT(r.renderer->WorldBounds().Min().y, soles) << "the flats are higher than the heels";
}

TEST_F(CharacterLookTest, CoinSpinsOnRealTime) {
    GameObject* root = GameObject::Create("Coin");
    const Content::CoinBody coin = Content::BuildCoin(*root);
    ASSERT_NE(coin.face, nullptr);
    ASSERT_NE(coin.rim, nullptr);
    // Stops scaled time: a coin that turned by it would stand still, with its forward z staying at
    // 1.
    Engine().Time().timeScale = 0.0;
    Step(15);
    const glm::vec3 forward = root->transform().Forward();
    // A turn about the vertical axis keeps forward level, so y stays 0 and z is the cosine of the
    // angle. At 60 degrees that is 0.5, and it falls further as the coin turns on.
    EXPECT_NEAR(forward.y, 0.f, 1e-5f);
    EXPECT_LT(forward.z, 0.5f) << "a quarter second at 240 degrees a second turns it past 60 degrees";
}

} // namespace
