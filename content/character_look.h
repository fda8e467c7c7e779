// The look of the game's characters: a carrier (the big walker a rider sits on) and a rider (the girl
// who hops from carrier to carrier), built from primitive meshes hung on a humanoid rig. The builders
// make the visual and physical parts; the gameplay components are wired to the returned pointers. A
// carrier's parts are merged into one rig per look, drawn by one renderer on its model (see RiderDrawing
// for the riders').
//
// Both builders work on an empty root object, at run time or inside a template build. The rig sits
// under a child "Model" that carries the Animator (the object the gameplay hides and shows as "the
// model"); the root carries the kinematic Rigidbody and the CapsuleCollider.
#pragma once

#include "engine/animation/humanoid_rig.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Animator;
class CapsuleCollider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class RigRenderer;
class Transform;
} // namespace engine

namespace Content {

// Colours are sRGB as they should look on screen.
struct CarrierLook {
    std::string name = "Carrier";
    engine::HumanoidProportions proportions; // at scale 1
    float scale = 1.f;                       // multiplies every length of the proportions

    glm::vec4 skin{0.98f, 0.78f, 0.62f, 1.f};
    glm::vec4 hair{0.36f, 0.22f, 0.12f, 1.f};
    glm::vec4 shirt{0.2f, 0.6f, 0.8f, 1.f};
    glm::vec4 trousers{0.2f, 0.27f, 0.45f, 1.f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.f};
    glm::vec4 soles{1.f, 1.f, 1.f, 1.f};
    glm::vec4 accent{1.f, 1.f, 1.f, 1.f}; // belt, the stripe across the back, pads and bands
    float accentGloss = 0.f;              // how much the accent parts mirror the sky (1 for metal)
    bool sleeves = true;                  // shirt over the upper arms, else bare arms
    bool shorts = false;                  // bare knees and shins
    bool shoulderPads = false;            // accent pads on the shoulders
    bool wristbands = false;              // accent bands at the wrists

    // Broad and calm: teal shirt, denim trousers.
    static CarrierLook SteadyWalker();
    // Slim and bright: orange vest, blue shorts, lime shoes, wristbands.
    static CarrierLook QuickRunner();
    // Big and dark with gold belt, pads and bands.
    static CarrierLook Heavy();

    engine::HumanoidProportions ScaledProportions() const { return proportions.Scaled(scale); }
};

struct RiderLook {
    std::string name = "Rider";
    engine::HumanoidProportions proportions; // at scale 1
    float scale = 1.f;

    glm::vec4 skin{1.f, 0.83f, 0.71f, 1.f};
    glm::vec4 hair{0.98f, 0.76f, 0.3f, 1.f};
    glm::vec4 dress{1.f, 0.3f, 0.58f, 1.f};
    glm::vec4 trim{1.f, 1.f, 1.f, 1.f};       // the dress's waist band
    glm::vec4 bow{0.96f, 0.14f, 0.42f, 1.f};  // in the hair
    glm::vec4 flats{1.f, 0.92f, 0.95f, 1.f};  // what the feet wear in play
    glm::vec4 heels{0.92f, 0.08f, 0.2f, 1.f}; // the shoes of the opening scene

    // A young woman in a bright pink dress with a blond ponytail.
    static RiderLook Default();

    engine::HumanoidProportions ScaledProportions() const { return proportions.Scaled(scale); }
};

// What every character is built with: the rig and its animator under "Model", a kinematic body and
// an upright capsule around it.
struct CharacterBody {
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr; // the rig and the Animator
    engine::Animator* animator = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* collider = nullptr;
    engine::HumanoidProportions proportions; // as built, scale applied
    float height = 0.f;                      // soles to the top of the head, metres
};

struct CarrierBody : CharacterBody {
    // The seat on top of the shoulders, a child of the chest bone so it follows the carrier's moves; a
    // rider parented to it with the "Ride" or "Carry" clip sits with its pelvis at the anchor.
    engine::Transform* rideAnchor = nullptr;
    engine::Transform* lookAtPoint = nullptr; // in front of the face, at head height
    engine::Transform* handAnchor = nullptr;  // in the palm of the right hand
    // Children of the root where the hands go while carrying, as placed in the "Carry" pose: gripping the
    // shins of a seated RiderLook::Default() rider from outside, elbows out to the sides and down.
    engine::Transform* leftHandIKGoal = nullptr;
    engine::Transform* rightHandIKGoal = nullptr;
    engine::Transform* leftElbowIKHint = nullptr;
    engine::Transform* rightElbowIKHint = nullptr;
    // Every part of the body, drawn as one rig that carriers of the same look share. Its overlay colour
    // (white at alpha 0 when built) covers the shirt over the whole torso, the part named "Torso": the
    // aim highlight writes it.
    engine::RigRenderer* renderer = nullptr;
};

struct RiderBody : CharacterBody {
    // High-heeled shoes over the feet, each one object with its own mesh; the heel is a child of the
    // right shoe, so hiding the shoes hides it too.
    engine::Transform* shoeL = nullptr;
    engine::Transform* shoeR = nullptr;
    engine::Transform* heel = nullptr;
    engine::MeshRenderer* dressRenderer = nullptr; // the bodice; null when drawn as one rig
    engine::Transform* rightHand = nullptr;        // the bone
    engine::RigRenderer* renderer = nullptr;       // the whole body when drawn as one rig, else null
};

// How a rider's parts are drawn: each an object with a renderer of its own under its bone (the user's
// rider: her outfits swap the dress's material, the shop's pictures are taken of her, her shoes fly off in
// the video mode's opening), or all as one rig that every rider built so shares (the computer riders). The
// shoes and heels are objects of their own either way, so switching them off hides them.
enum class RiderDrawing { PartByPart, OneRig };

struct RiderShoes {
    engine::Transform* shoeL = nullptr;
    engine::Transform* shoeR = nullptr;
    engine::Transform* heel = nullptr; // under the right shoe
};

// A pair of high-heeled shoes in `color` over a rider's feet, named "ShoeL", "ShoeR", "HeelL" and "Heel"
// followed by `suffix`, on the layer of the feet.
RiderShoes BuildRiderShoes(engine::Transform& leftFoot, engine::Transform& rightFoot,
                           const engine::HumanoidProportions& proportions, const glm::vec4& color,
                           const std::string& suffix = {});

// Layer "Rideable" on the root and every part, tag "Rideable" on the root. The animator binds its bones here,
// before any rider sits on the seat: it must not be given a new controller or rebound while a rider is on it,
// or it could take the rider's bones for its own.
CarrierBody BuildCarrierBody(engine::GameObject& root, const CarrierLook& look);
// Layer "Player" on the root and every part.
RiderBody BuildRiderBody(engine::GameObject& root, const RiderLook& look,
                         RiderDrawing drawing = RiderDrawing::PartByPart);

} // namespace Content
