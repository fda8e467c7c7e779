/*
 * Builds carriers and riders from primitive meshes hung on the bones of a humanoid rig. A look
 * supplies colours, switches and proportions; a builder scales the proportions, adds meshes bone
 * by bone in a callback, then adds the animator, the capsule and the layer, and returns pointers
 * to the pieces. Parts go either into a rig with one renderer or onto objects of their own. Order
 * matters: a rig gets its renderer after its last part, and a carrier is put in its carrying pose
 * before its hand goals are measured. Characters of equal proportions share a cached controller.
 */
#include "content/character_look.h"

#include "content/character_look_rig.h"
#include "content/part_library.h"
#include "content/scenery_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/humanoid_controllers.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "world/random_animator_param.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace Content {

namespace {

using engine::GameObject;
using engine::HumanoidProportions;
using engine::MeshRenderer;
using engine::Transform;

constexpr glm::vec4 kEyes{0.12f, 0.1f, 0.14f, 1.f};
constexpr glm::vec4 kMouth{0.72f, 0.2f, 0.26f, 1.f};
constexpr glm::vec4 kBlush{1.f, 0.55f, 0.6f, 1.f};

// Clips and controllers are built per proportions: characters of one look share them.
template <class Make>
std::shared_ptr<const engine::AnimatorController> SharedController(const char* kind,
                                                                   const HumanoidProportions& p, Make make) {
    // Lives as long as the program and holds a reference to each controller, so one stays built
    // after its last character is gone. Each type of `Make` has a map of its own.
    static std::map<std::string, std::shared_ptr<const engine::AnimatorController>> cache;
    char key[512];
    // The key is the kind plus the sixteen proportions to four decimals, so a pelvis width of 0.36
    // at scale 1.05 is written as 0.3780. A proportion that shapes the clips must be in this list,
    // or bodies that differ only in it would share one controller.
    std::snprintf(key, sizeof key,
                  "%s %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f", kind,
                  p.pelvisHeight, p.pelvisWidth, p.bodyDepth, p.spineLength, p.chestLength, p.shoulderWidth,
                  p.neckLength, p.headSize, p.upperArmLength, p.forearmLength, p.handLength, p.thighLength,
                  p.shinLength, p.footHeight, p.footLength, p.limbThickness);
    // Looks up and reserves the entry in one step: `make` runs only when the key is new, and later
    // calls return the stored controller.
    auto [it, added] = cache.try_emplace(key);
    if (added) it->second = make(p);
    return it->second;
}

// The engine's carrier controller, where the carriers that stand at the finish clap each at a tempo
// of their own rather than all in step.
std::shared_ptr<const engine::AnimatorController> CarrierController(const HumanoidProportions& p) {
    // Works on a copy, so the parameter and the behaviour below are added to this controller
    // object and not to the one the engine returned.
    auto controller = std::make_shared<engine::AnimatorController>(*engine::HumanoidControllers::Carrier(p));
    controller->AddFloat("ClapTempo", 1.f);
    // The name "ClapTempo" ties three things together and must be the same in each: the float
    // added above, the speed of the clap state, and the behaviour given the range 0.7 to 1.4. At
    // the default of 1 the clip keeps its own speed.
    controller->State(controller->FindState("Clap"))
        .SpeedParameter("ClapTempo")
        .AddBehaviour<World::RandomAnimatorParam>(std::string("ClapTempo"), 0.7f, 1.4f);
    return controller;
}

// Hangs a part on `bone`: an object with a renderer of its own under it, which is returned, or, for a
// character drawn as one rig, a part of `rig` that follows the bone (null is returned).
MeshRenderer* AddPart(CharacterLookRig* rig, Transform& bone, const std::string& name,
                      const std::shared_ptr<engine::Mesh>& mesh,
                      const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                      const glm::vec3& euler = glm::vec3(0.f)) {
    // With a rig no object is created, so nothing can later find, move or hide this part alone.
    // Callers that keep the result must expect null here.
    if (rig) {
        rig->AddPart(bone, name, mesh, material, position, euler);
        return nullptr;
    }
    GameObject* part = GameObject::Create(name, &bone);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalEulerAngles(euler);
    return part->AddComponent<MeshRenderer>(mesh, material);
}

// A part that is an object of its own in either case (the game switches it on and off, or moves it):
// with a renderer on it, or followed by a slot of `rig`.
Transform& AddPartObject(CharacterLookRig* rig, Transform& parent, const std::string& name,
                         const std::shared_ptr<engine::Mesh>& mesh,
                         const std::shared_ptr<engine::Material>& material, const glm::vec3& position) {
    // The object is made in both cases because callers keep its transform. With a rig the object
    // itself stands in for the bone, and the part's own offset is zero since the position is
    // already on the object.
    GameObject* part = GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    if (rig)
        rig->AddPart(part->transform(), name, mesh, material, glm::vec3(0.f));
    else
        part->AddComponent<MeshRenderer>(mesh, material);
    return part->transform();
}

// An empty object with no mesh, used as an anchor that moves with `parent`.
Transform& AddPoint(Transform& parent, const std::string& name, const glm::vec3& position) {
    GameObject* point = GameObject::Create(name, &parent);
    point->transform().SetLocalPosition(position);
    return point->transform();
}

// Short hair: a sphere a little larger than the head, pushed up and back, so the face shows in front
// and the hair covers the crown, the sides and the back.
void AddHead(CharacterLookRig* rig, Transform& bone, const glm::vec3& center, float radius,
             const glm::vec4& skin, const glm::vec4& hair) {
    // Positions are multiples of the radius, with +z towards the face. The hair reaches 0.75 radii
    // forward (1.05 - 0.3) while the face reaches 1, which leaves the face clear; at the crown the
    // hair reaches 1.21 radii and covers it.
    AddPart(rig, bone, "Face", PartLibrary::Sphere(radius), PartLibrary::Lit(skin), center);
    AddPart(rig, bone, "Hair", PartLibrary::Sphere(radius * 1.05f), PartLibrary::Lit(hair, 0.15f),
            center + glm::vec3(0.f, radius * 0.16f, -radius * 0.3f));
    // Side -1 is the left, at negative x. An eye's centre lies about 0.95 radii from the centre of
    // the head, so the eye is half sunk and stands out by about 0.08 radii.
    for (const float side : {-1.f, 1.f})
        AddPart(rig, bone, side < 0 ? "EyeL" : "EyeR", PartLibrary::Sphere(radius * 0.13f),
                PartLibrary::Lit(kEyes, 0.6f),
                center + glm::vec3(side * radius * 0.36f, radius * 0.02f, radius * 0.88f));
    AddPart(rig, bone, "Mouth",
            PartLibrary::RoundedBox({radius * 0.34f, radius * 0.08f, radius * 0.1f}, radius * 0.035f),
            PartLibrary::Lit(kMouth), center + glm::vec3(0.f, -radius * 0.4f, radius * 0.9f),
            {-24.f, 0.f, 0.f});
}

// Where a seated rider's shins are, in the frame of the seat (the rider's pelvis): the carrier's hands
// hold them there. Follows the legs of the rider's seated clips (thighs 75 degrees forward and 35 out,
// knees folded 85 degrees) for the rider's own proportions.
glm::vec3 SeatedShinGrip(const HumanoidProportions& rider, float side) {
    // The hip joint relative to the pelvis. For the default rider at scale 0.88 it is about 0.066
    // m to the side and 0.04 m down.
    const glm::vec3 hip(side * (rider.pelvisWidth * 0.5f - rider.limbThickness * 0.55f),
                        -rider.pelvisHeight * 0.3f, 0.f);
    // A negative turn about x swings the hanging leg forward, and the turn about z, signed by
    // side, spreads it outwards. These angles have to match the seated clips, or the carrier's
    // hands close beside the shins.
    const glm::quat thigh = engine::EulerToQuat({-75.f, 0.f, side * 35.f});
    // The knee's fold is applied on top of the thigh's turn. Without the outward spread the shin
    // would hang at 85 - 75 = 10 degrees behind the vertical.
    const glm::quat shin = thigh * engine::EulerToQuat({85.f, 0.f, 0.f});
    const glm::vec3 down(0.f, -1.f, 0.f);
    // Goes from the hip down the whole thigh to the knee, then 30% down the shin: about 0.11 m
    // below the knee for the default rider.
    return hip + thigh * down * rider.thighLength + shin * down * (rider.shinLength * 0.3f);
}

// The top of a character's head above its soles.
float HeadTop(const HumanoidProportions& p) {
    // Both the capsule's height and the carrier's look-at point come from this sum, so a change
    // here moves both. It expects proportions that are already scaled.
    return p.ShoulderHeight() + p.chestLength * 0.1f + p.neckLength + p.headSize * 1.1f;
}

// The kinematic body and the capsule `radius` wide around a character as tall as its head.
void AddCharacterPhysics(CharacterBody& out, float radius) {
    // Needs `out.root` and `out.proportions` to be set, and fills in the height, body and
    // collider.
    GameObject& root = *out.root;
    out.height = HeadTop(out.proportions);
    out.body = root.AddComponent<engine::Rigidbody>();
    // A kinematic body is moved by code and animation; gravity and collisions do not push it.
    out.body->SetKinematic(true);
    out.collider = root.AddComponent<engine::CapsuleCollider>();
    out.collider->SetRadius(radius);
    out.collider->SetHeight(out.height);
    // The centre is half the height up, so the capsule's lower end is at the root's origin, where
    // the soles are.
    out.collider->SetCenter({0.f, out.height * 0.5f, 0.f});
}

} // namespace

// ---- looks

CarrierLook CarrierLook::SteadyWalker() {
    // Sets only what differs from the defaults; lengths that are not named keep the rig's standard
    // values.
    CarrierLook look;
    look.name = "SteadyWalker";
    // A reference into `look`, so the lines below write the look itself. Lengths are given at
    // scale 1 and multiplied later: a pelvis width of 0.36 becomes 0.378 at scale 1.05.
    HumanoidProportions& p = look.proportions;
    p.pelvisWidth = 0.36f;
    p.bodyDepth = 0.26f;
    p.shoulderWidth = 0.52f;
    p.headSize = 0.28f;
    p.limbThickness = 0.16f;
    look.scale = 1.05f;
    look.skin = {0.99f, 0.79f, 0.63f, 1.f};
    look.hair = {0.42f, 0.26f, 0.15f, 1.f};
    look.shirt = {0.2f, 0.66f, 0.72f, 1.f};
    look.trousers = {0.24f, 0.33f, 0.56f, 1.f};
    look.shoes = {0.55f, 0.36f, 0.24f, 1.f};
    look.soles = {0.96f, 0.93f, 0.86f, 1.f};
    look.accent = {0.98f, 0.97f, 0.92f, 1.f};
    return look;
}

// The slimmest of the three carriers, with longer legs. Its shoulders are so narrow that the
// capsule falls back on the smallest radius allowed in BuildCarrierBody.
CarrierLook CarrierLook::QuickRunner() {
    CarrierLook look;
    look.name = "QuickRunner";
    HumanoidProportions& p = look.proportions;
    p.pelvisWidth = 0.27f;
    p.bodyDepth = 0.18f;
    p.shoulderWidth = 0.38f;
    p.headSize = 0.25f;
    p.thighLength = 0.48f;
    p.shinLength = 0.46f;
    p.limbThickness = 0.12f;
    look.scale = 1.f;
    look.skin = {0.9f, 0.64f, 0.46f, 1.f};
    look.hair = {0.16f, 0.1f, 0.09f, 1.f};
    look.shirt = {1.f, 0.5f, 0.08f, 1.f};
    look.trousers = {0.1f, 0.62f, 1.f, 1.f};
    look.shoes = {0.62f, 1.f, 0.16f, 1.f};
    look.soles = {1.f, 1.f, 1.f, 1.f};
    look.accent = {1.f, 1.f, 1.f, 1.f};
    // Without sleeves the shoulders and upper arms take the skin material. With shorts the whole
    // leg does, and a wider trouser-coloured capsule is laid over the upper thigh.
    look.sleeves = false;
    look.shorts = true;
    look.wristbands = true;
    return look;
}

// The widest and largest of the three: at scale 1.18 its shoulders are about 0.71 m across.
CarrierLook CarrierLook::Heavy() {
    CarrierLook look;
    look.name = "Heavy";
    HumanoidProportions& p = look.proportions;
    p.pelvisWidth = 0.42f;
    p.bodyDepth = 0.34f;
    p.spineLength = 0.23f;
    p.chestLength = 0.33f;
    p.shoulderWidth = 0.6f;
    p.headSize = 0.27f;
    p.thighLength = 0.42f;
    p.shinLength = 0.4f;
    p.limbThickness = 0.2f;
    look.scale = 1.18f;
    look.skin = {0.66f, 0.45f, 0.32f, 1.f};
    look.hair = {0.1f, 0.08f, 0.08f, 1.f};
    look.shirt = {0.24f, 0.2f, 0.32f, 1.f};
    look.trousers = {0.13f, 0.12f, 0.16f, 1.f};
    look.shoes = {0.13f, 0.12f, 0.16f, 1.f};
    look.soles = {1.f, 0.78f, 0.2f, 1.f};
    look.accent = {1.f, 0.78f, 0.2f, 1.f};
    // The gloss belongs to the one accent material, so the belt, the stripe, the pads and the
    // wristbands all take it.
    look.accentGloss = 1.f;
    look.shoulderPads = true;
    look.wristbands = true;
    return look;
}

// Carriers are fitted to this look as well: BuildCarrierBody takes the seat and the hand goals
// from its proportions. Changing a length here moves them on every carrier.
RiderLook RiderLook::Default() {
    RiderLook look;
    look.name = "Rider";
    HumanoidProportions& p = look.proportions;
    p.pelvisHeight = 0.15f;
    p.pelvisWidth = 0.27f;
    p.bodyDepth = 0.17f;
    p.spineLength = 0.18f;
    p.chestLength = 0.27f;
    p.shoulderWidth = 0.33f;
    p.headSize = 0.3f;
    p.upperArmLength = 0.27f;
    p.forearmLength = 0.24f;
    p.thighLength = 0.43f;
    p.shinLength = 0.41f;
    p.limbThickness = 0.11f;
    look.scale = 0.88f;
    return look;
}

// ---- carrier

CarrierBody BuildCarrierBody(GameObject& root, const CarrierLook& look) {
    CarrierBody out;
    out.root = &root;
    // Scaled once here. Sizes taken from `p` are already at full size, while plain lengths in
    // metres, such as the corner radii, still have to be multiplied by `s`.
    const HumanoidProportions p = look.ScaledProportions();
    out.proportions = p;
    const float s = look.scale;
    const float limb = p.limbThickness;
    const float torsoLength = p.spineLength + p.chestLength;

    const auto skin = PartLibrary::Lit(look.skin);
    const auto shirt = PartLibrary::Lit(look.shirt);
    const auto trousers = PartLibrary::Lit(look.trousers);
    const auto shoes = PartLibrary::Lit(look.shoes, 0.2f);
    const auto soles = PartLibrary::Lit(look.soles);
    const auto accent = PartLibrary::Lit(look.accent, look.accentGloss);
    // Filled in by the callback and dereferenced after the build, so the rig has to report a
    // "Chest" and a "RightHand".
    Transform* chest = nullptr;
    Transform* rightHand = nullptr;

    // Every part is drawn by one rig renderer on the model, its torso under the highlight overlay.
    CharacterLookRig rig;
    out.model = GameObject::Create("Model", &root.transform());
    // Build calls back with a part's name, its bone, and the size and centre of the part in that
    // bone's frame. A name with no branch below gets no mesh.
    engine::HumanoidRig::Build(
        out.model->transform(), p,
        [&](std::string_view part, Transform& bone, const glm::vec3& size, const glm::vec3& center) {
            const std::string name(part);
            if (part == "Hips") {
                AddPart(&rig, bone, "Pelvis",
                        PartLibrary::RoundedBox({size.x * 1.06f, size.y * 1.5f, size.z * 1.08f}, 0.05f * s),
                        trousers, center + glm::vec3(0.f, -size.y * 0.1f, 0.f));
                // Wider and deeper than the pelvis (1.10 against 1.06, 1.14 against 1.08), so the
                // belt stands out from it instead of sinking in.
                AddPart(&rig, bone, "Belt",
                        PartLibrary::RoundedBox({size.x * 1.1f, 0.05f * s, size.z * 1.14f}, 0.02f * s),
                        accent, center + glm::vec3(0.f, size.y * 0.5f, 0.f));
            } else if (part == "Spine") {
                // One box covers spine and chest together and hangs on the spine bone, so it does
                // not follow the chest bone's own bending.
                const glm::vec3 torso(p.shoulderWidth * 0.92f, torsoLength * 1.04f, p.bodyDepth * 1.15f);
                // Calls the rig directly, because the last argument, which puts this part under
                // the highlight overlay, cannot be passed through AddPart.
                rig.AddPart(bone, "Torso", PartLibrary::RoundedBox(torso, 0.07f * s), shirt,
                            {0.f, torsoLength * 0.5f, 0.f}, glm::vec3(0.f), true);
                // Two to three percent larger than the torso, so that it shows on the surface as a
                // stripe.
                AddPart(&rig, bone, "Band",
                        PartLibrary::RoundedBox({torso.x * 1.02f, 0.07f * s, torso.z * 1.03f}, 0.02f * s),
                        accent, {0.f, torsoLength * 0.62f, 0.f});
            } else if (part == "Chest") {
                chest = &bone;
                for (const float side : {-1.f, 1.f}) {
                    const glm::vec3 joint(side * p.shoulderWidth * 0.5f, p.chestLength * 0.88f, 0.f);
                    // The sphere is thicker than the arm's capsule (0.62 against 0.5 of a limb)
                    // and fills the joint between torso and arm when the arm swings.
                    AddPart(&rig, bone, side < 0 ? "ShoulderL" : "ShoulderR",
                            PartLibrary::Sphere(limb * 0.62f), look.sleeves ? shirt : skin, joint);
                    // The tilt is signed by side so that the outer edge of each pad slopes down.
                    if (look.shoulderPads)
                        AddPart(
                            &rig, bone, side < 0 ? "PadL" : "PadR",
                            PartLibrary::RoundedBox({limb * 1.5f, limb * 0.45f, limb * 1.5f}, limb * 0.2f),
                            accent, joint + glm::vec3(side * limb * 0.1f, limb * 0.5f, 0.f),
                            {0.f, 0.f, -side * 15.f});
                }
            } else if (part == "Neck") {
                // Twice the neck's length, so both ends are buried, in the torso and in the head,
                // and no gap shows when the head turns.
                AddPart(&rig, bone, name, PartLibrary::Cylinder(limb * 0.42f, p.neckLength * 2.f, 12), skin,
                        center);
            } else if (part == "Head") {
                AddHead(&rig, bone, center, p.headSize * 0.53f, look.skin, look.hair);
            } else if (part == "LeftUpperArm" || part == "RightUpperArm") {
                // Limb capsules are made longer than their bones, so neighbouring ones overlap and
                // the elbow or knee stays closed when it bends.
                AddPart(&rig, bone, name, PartLibrary::Capsule(limb * 0.5f, p.upperArmLength + limb * 0.6f),
                        look.sleeves ? shirt : skin, center);
            } else if (part == "LeftForearm" || part == "RightForearm") {
                AddPart(&rig, bone, name, PartLibrary::Capsule(limb * 0.44f, p.forearmLength + limb * 0.5f),
                        skin, center);
                // A little wider than the forearm (0.5 against 0.44 of a limb) and 82% of the way
                // down to the wrist.
                if (look.wristbands)
                    AddPart(&rig, bone, name + "Band", PartLibrary::Cylinder(limb * 0.5f, limb * 0.5f, 12),
                            accent, {0.f, -p.forearmLength * 0.82f, 0.f});
            } else if (part == "LeftHand" || part == "RightHand") {
                if (part == "RightHand") rightHand = &bone;
                AddPart(&rig, bone, name, PartLibrary::Sphere(limb * 0.56f), skin, center);
            } else if (part == "LeftThigh" || part == "RightThigh") {
                AddPart(&rig, bone, name, PartLibrary::Capsule(limb * 0.6f, p.thighLength + limb * 0.7f),
                        look.shorts ? skin : trousers, center);
                // Shorts end half way down the thigh.
                if (look.shorts)
                    AddPart(&rig, bone, name + "Shorts",
                            PartLibrary::Capsule(limb * 0.68f, p.thighLength * 0.55f + limb), trousers,
                            {0.f, -p.thighLength * 0.22f, 0.f});
            } else if (part == "LeftShin" || part == "RightShin") {
                AddPart(&rig, bone, name, PartLibrary::Capsule(limb * 0.5f, p.shinLength + limb * 0.6f),
                        look.shorts ? skin : trousers, center);
            } else if (part == "LeftFoot" || part == "RightFoot") {
                const float h = p.footHeight;
                AddPart(&rig, bone, name,
                        PartLibrary::RoundedBox({limb * 1.15f, h * 1.2f, p.footLength * 1.1f}, h * 0.5f),
                        shoes, center + glm::vec3(0.f, h * 0.15f, 0.f));
                // The sole's underside is 0.55 foot heights below the centre (0.35 + 0.2) and the
                // shoe's only 0.45, so the sole shows beneath it. It is also wider and longer,
                // which leaves a visible rim.
                AddPart(&rig, bone, name + "Sole",
                        PartLibrary::RoundedBox({limb * 1.22f, h * 0.4f, p.footLength * 1.16f}, h * 0.18f),
                        soles, center + glm::vec3(0.f, -h * 0.35f, 0.f));
            }
        });
    // Comes after Build, when the callback has added every part to the rig.
    out.renderer = rig.AddRenderer(*out.model);

    // Added once the bones exist under the model, and before any rider sits on the seat, so that
    // only the carrier's own bones are found.
    out.animator = out.model->AddComponent<engine::Animator>();
    out.animator->SetController(SharedController("carrier", p, CarrierController));

    const float headTop = HeadTop(p);
    // The seat and the grips are fitted to the default rider, whoever sits down later. On a
    // SteadyWalker the seat is about 0.07 m above the top of the chest and 0.18 m behind its
    // middle.
    const RiderLook rider = RiderLook::Default();
    const HumanoidProportions riderBody = rider.ScaledProportions();
    // The seat: on the top of the chest, far enough behind the head that the rider's thighs pass beside it.
    out.rideAnchor = &AddPoint(*chest, "RideAnchor",
                               {0.f, p.chestLength + riderBody.pelvisHeight * 0.55f,
                                -(p.headSize * 0.45f + riderBody.bodyDepth * 0.35f)});
    // Hangs on the root and not on the head bone, so it stays steady while the head moves with the
    // animation.
    out.lookAtPoint =
        &AddPoint(root.transform(), "LookAtPoint", {0.f, headTop - p.headSize * 0.5f, 0.6f * s});
    out.handAnchor = &AddPoint(*rightHand, "HandAnchor", {0.f, -p.handLength * 0.6f, 0.f});

    // The hands' goals are placed on the rider's shins as the carrying pose holds them, and the elbows
    // bend outwards and down from there.
    out.animator->Play("Carry");
    // An update of zero seconds puts the bones into the carrying pose without advancing the clip.
    // The seat hangs on the chest bone, so without this the goals would be measured from the wrong
    // pose.
    out.animator->Update(0.f);
    const Transform& seat = *out.rideAnchor;
    // Turns world rotations into the root's frame, so the goals come out the same whichever way
    // the root faces.
    const glm::quat inverseRoot = glm::inverse(root.transform().Rotation());
    // Creates a child of the root at a point given in the seat's frame, going from seat to world
    // to root. The result keeps its place relative to the root when the chest and seat move
    // afterwards.
    auto place = [&](const std::string& name, const glm::vec3& seatLocal, const glm::vec3& euler) {
        Transform& t = GameObject::Create(name, &root.transform())->transform();
        t.SetLocalPosition(root.transform().InverseTransformPoint(seat.TransformPoint(seatLocal)));
        t.SetLocalRotation(inverseRoot * seat.Rotation() * engine::EulerToQuat(euler));
        return &t;
    };
    for (const float side : {-1.f, 1.f}) {
        const bool left = side < 0;
        // The palm faces the shin from outside, fingers forward.
        Transform* goal = place(left ? "LeftHandIKGoal" : "RightHandIKGoal",
                                SeatedShinGrip(riderBody, side) + glm::vec3(side * limb * 0.5f, 0.f, 0.f),
                                {-90.f, 0.f, side * 10.f});
        // The hint is also given in the seat's frame: out to the side by half the shoulders plus
        // an upper arm, and below the seat by most of the chest's length.
        Transform* hint =
            place(left ? "LeftElbowIKHint" : "RightElbowIKHint",
                  {side * (p.shoulderWidth * 0.5f + p.upperArmLength), -p.chestLength * 0.9f, -0.05f * s},
                  {0.f, 0.f, 0.f});
        (left ? out.leftHandIKGoal : out.rightHandIKGoal) = goal;
        (left ? out.leftElbowIKHint : out.rightElbowIKHint) = hint;
    }
    // Leaves the carrier standing idle. The goals keep their measured places, as they are children
    // of the root and not of a bone.
    out.animator->Play("Idle");
    out.animator->Update(0.f);

    // Half the shoulders plus part of an arm, but at least 0.25 m. SteadyWalker gets 0.273 + 0.050
    // = 0.323; QuickRunner's 0.19 + 0.036 = 0.226 is raised to 0.25.
    AddCharacterPhysics(out, std::max(p.shoulderWidth * 0.5f + limb * 0.3f, 0.25f));
    root.tag = "Rideable";
    // Done last, so that the model, the anchors and the goals are all there to receive the layer.
    SetLayer(root, engine::Layers::kRideable);
    return out;
}

// ---- rider

namespace {

// Makes each shoe a child of its foot bone and each heel a child of its shoe, so moving or hiding
// a shoe takes its heel along. A null `rig` gives every piece a renderer of its own.
RiderShoes AddRiderShoes(CharacterLookRig* rig, Transform& leftFoot, Transform& rightFoot,
                         const HumanoidProportions& p, const glm::vec4& color, const std::string& suffix) {
    // The shoes fit over the flats; each heel is a thin post at the back of its shoe.
    const float limb = p.limbThickness;
    const auto heels = PartLibrary::Lit(color, 0.6f);
    const glm::vec3 shoeSize(limb * 1.3f, p.footHeight * 1.45f, p.footLength * 1.12f);
    const glm::vec3 shoeCenter(0.f, -p.footHeight * 0.5f, p.footLength * 0.5f - limb * 0.5f);
    const auto heelMesh = PartLibrary::Cylinder(limb * 0.14f, p.footHeight * 1.3f, 8);
    // Measured from the foot bone, like the shoe's centre.
    const glm::vec3 heelAt(0.f, -p.footHeight * 0.55f, -limb * 0.6f);
    RiderShoes out;
    Transform* feet[2] = {&leftFoot, &rightFoot};
    for (int i = 0; i < 2; ++i) {
        Transform& shoe =
            AddPartObject(rig, *feet[i], (i == 0 ? "ShoeL" : "ShoeR") + suffix,
                          PartLibrary::RoundedBox(shoeSize, p.footHeight * 0.5f), heels, shoeCenter);
        // The heel's parent is the shoe, so the shoe's own offset is subtracted to keep the heel
        // at `heelAt` from the foot.
        Transform& heel = AddPartObject(rig, shoe, (i == 0 ? "HeelL" : "Heel") + suffix, heelMesh, heels,
                                        heelAt - shoeCenter);
        // Copied from the foot because shoes may be put on a finished rider, after the layer was
        // set on the whole body.
        shoe.gameObject().layer = heel.gameObject().layer = feet[i]->gameObject().layer;
        (i == 0 ? out.shoeL : out.shoeR) = &shoe;
        // Only the right heel is handed out; the left one is reached through the left shoe.
        if (i == 1) out.heel = &heel;
    }
    return out;
}

} // namespace

RiderShoes BuildRiderShoes(Transform& leftFoot, Transform& rightFoot, const HumanoidProportions& p,
                           const glm::vec4& color, const std::string& suffix) {
    // No rig is passed, so these shoes are separate objects with renderers, even on a rider whose
    // body is drawn as one rig.
    return AddRiderShoes(nullptr, leftFoot, rightFoot, p, color, suffix);
}

RiderBody BuildRiderBody(GameObject& root, const RiderLook& look, RiderDrawing drawing) {
    RiderBody out;
    out.root = &root;
    const HumanoidProportions p = look.ScaledProportions();
    out.proportions = p;
    const float s = look.scale;
    const float limb = p.limbThickness;
    const float torsoLength = p.spineLength + p.chestLength;

    const auto skin = PartLibrary::Lit(look.skin);
    const auto dress = PartLibrary::Lit(look.dress, 0.1f);
    const auto trim = PartLibrary::Lit(look.trim);
    const auto flats = PartLibrary::Lit(look.flats);
    // Set by the callback at the two foot parts and dereferenced for the shoes after the build, so
    // the rig must report both.
    Transform* feet[2] = {nullptr, nullptr};
    CharacterLookRig oneRig;
    // This pointer makes the choice for the whole body: null sends each part to an object of its
    // own, otherwise the parts collect in `oneRig`.
    CharacterLookRig* rig = drawing == RiderDrawing::OneRig ? &oneRig : nullptr;

    out.model = GameObject::Create("Model", &root.transform());
    engine::HumanoidRig::Build(
        out.model->transform(), p,
        [&](std::string_view part, Transform& bone, const glm::vec3& size, const glm::vec3& center) {
            const std::string name(part);
            if (part == "Hips") {
                // A flared skirt: a cone whose narrow top disappears inside the bodice.
                const float skirt = p.pelvisHeight * 3.4f;
                // The first term sets the hem 1.25 pelvis heights below the bone, and half the
                // skirt's height lifts the centre from there. For the default rider the cone is
                // 0.45 m tall, from about 0.17 m below to 0.28 m above.
                AddPart(rig, bone, "Skirt", PartLibrary::Cone(size.x * 0.9f, skirt, 20), dress,
                        {0.f, -p.pelvisHeight * 1.25f + skirt * 0.5f, 0.f});
                AddPart(rig, bone, "Pelvis",
                        PartLibrary::RoundedBox({size.x, size.y * 1.3f, size.z}, 0.04f * s), dress, center);
            } else if (part == "Spine") {
                // The one renderer that is kept, as outfits change its material. It becomes null
                // when the rider is drawn as one rig.
                out.dressRenderer =
                    AddPart(rig, bone, "Bodice",
                            PartLibrary::RoundedBox(
                                {p.shoulderWidth * 0.82f, torsoLength, p.bodyDepth * 1.1f}, 0.06f * s),
                            dress, {0.f, torsoLength * 0.5f, 0.f});
                AddPart(rig, bone, "Sash",
                        PartLibrary::RoundedBox({p.shoulderWidth * 0.85f, 0.045f * s, p.bodyDepth * 1.16f},
                                                0.02f * s),
                        trim, {0.f, p.spineLength * 0.35f, 0.f});
            } else if (part == "Chest") {
                for (const float side : {-1.f, 1.f})
                    AddPart(rig, bone, side < 0 ? "ShoulderL" : "ShoulderR", PartLibrary::Sphere(limb * 0.6f),
                            skin, {side * p.shoulderWidth * 0.5f, p.chestLength * 0.9f, 0.f});
            } else if (part == "Neck") {
                AddPart(rig, bone, name, PartLibrary::Cylinder(limb * 0.45f, p.neckLength * 2.f, 12), skin,
                        center);
            } else if (part == "Head") {
                const float r = p.headSize * 0.53f;
                AddHead(rig, bone, center, r, look.skin, look.hair);
                for (const float side : {-1.f, 1.f})
                    AddPart(rig, bone, side < 0 ? "CheekL" : "CheekR", PartLibrary::Sphere(r * 0.16f),
                            PartLibrary::Lit(kBlush),
                            center + glm::vec3(side * r * 0.55f, -r * 0.25f, r * 0.76f));
                // A ponytail from the back of the crown with a bow where it starts.
                const glm::vec3 tie = center + glm::vec3(0.f, r * 0.45f, -r * 1.25f);
                // The tie lies just under the surface of the hair: about 0.99 radii from the
                // centre of the hair sphere, whose radius is 1.05.
                const float tail = r * 2.2f, tilt = glm::radians(22.f);
                // The offset and the turn use the same tilt, so the tail hangs along its own axis.
                // Its centre is 42% of its length from the tie, less than half, so the upper end
                // runs into the hair.
                AddPart(rig, bone, "Ponytail", PartLibrary::Capsule(r * 0.36f, tail),
                        PartLibrary::Lit(look.hair, 0.15f),
                        tie + glm::vec3(0.f, -std::cos(tilt), -std::sin(tilt)) * (tail * 0.42f),
                        {glm::degrees(tilt), 0.f, 0.f});
                // The bow: two wings leaning out from a knot.
                const auto bow = PartLibrary::Lit(look.bow, 0.2f);
                // Both wings share this mesh and are told apart by position and a tilt signed by
                // side, which raises their outer ends.
                const auto wing = PartLibrary::RoundedBox({r * 0.5f, r * 0.36f, r * 0.16f}, r * 0.08f);
                for (const float side : {-1.f, 1.f})
                    AddPart(rig, bone, side < 0 ? "BowL" : "BowR", wing, bow,
                            tie + glm::vec3(side * r * 0.27f, r * 0.04f, -r * 0.06f),
                            {0.f, 0.f, side * 18.f});
                AddPart(rig, bone, "Knot", PartLibrary::Sphere(r * 0.13f), bow,
                        tie + glm::vec3(0.f, r * 0.02f, -r * 0.12f));
            } else if (part == "LeftUpperArm" || part == "RightUpperArm") {
                AddPart(rig, bone, name, PartLibrary::Capsule(limb * 0.56f, p.upperArmLength + limb * 0.6f),
                        skin, center);
            } else if (part == "LeftForearm" || part == "RightForearm") {
                AddPart(rig, bone, name, PartLibrary::Capsule(limb * 0.5f, p.forearmLength + limb * 0.5f),
                        skin, center);
            } else if (part == "LeftHand" || part == "RightHand") {
                if (part == "RightHand") out.rightHand = &bone;
                AddPart(rig, bone, name, PartLibrary::Sphere(limb * 0.58f), skin, center);
            } else if (part == "LeftThigh" || part == "RightThigh") {
                AddPart(rig, bone, name, PartLibrary::Capsule(limb * 0.7f, p.thighLength + limb * 0.6f), skin,
                        center);
            } else if (part == "LeftShin" || part == "RightShin") {
                AddPart(rig, bone, name, PartLibrary::Capsule(limb * 0.58f, p.shinLength + limb * 0.5f), skin,
                        center);
            } else if (part == "LeftFoot" || part == "RightFoot") {
                // Index 0 is the left foot and 1 the right, the order in which the shoes are
                // attached below.
                feet[part == "LeftFoot" ? 0 : 1] = &bone;
                AddPart(rig, bone, name,
                        PartLibrary::RoundedBox({limb * 1.1f, p.footHeight * 1.2f, p.footLength},
                                                p.footHeight * 0.45f),
                        flats, center);
            }
        });

    // Has to come before AddRenderer: with one rig the shoes and heels are parts of it too. The
    // flats stay on the feet underneath and show once the shoes are hidden.
    const RiderShoes shoes = AddRiderShoes(rig, *feet[0], *feet[1], p, look.heels, {});
    if (rig) out.renderer = rig->AddRenderer(*out.model);
    out.shoeL = shoes.shoeL;
    out.shoeR = shoes.shoeR;
    out.heel = shoes.heel;

    out.animator = out.model->AddComponent<engine::Animator>();
    // The key starts with "rider", and riders of equal scaled proportions get the same controller
    // whatever their colours.
    out.animator->SetController(SharedController(
        "rider", p, [](const HumanoidProportions& q) { return engine::HumanoidControllers::Rider(q); }));
    // Puts the bones into the controller's starting pose at once, so the rider does not stay in
    // the bare rig pose until the first frame.
    out.animator->Update(0.f);

    // At least 0.18 m: the default rider's half shoulders are only 0.145 m, so she gets the
    // minimum.
    AddCharacterPhysics(out, std::max(p.shoulderWidth * 0.5f, 0.18f));
    // After the shoes are attached, so that they get the player layer with the rest of the body.
    SetLayer(root, engine::Layers::kPlayer);
    return out;
}

} // namespace Content
