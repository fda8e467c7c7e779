/*
 * Builds the carrier's and the rider's clips as formulas instead of stored keyframes: each clip
 * holds a lambda that takes a phase t from 0 to 1 and writes bone rotations and hip offsets into a
 * pose. Small helpers pose pairs of limbs or shape time. A write replaces what the bone held, so
 * the later of two calls for a bone wins, and bones a clip does not write keep what the pose
 * already had. Samplers capture copies, since they outlive the call that made them. Carrier and
 * Rider collect the clips by name.
 */
#include "engine/animation/humanoid_clips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

using B = HumanoidBone;
// One turn in radians. Looping clips feed sin and cos whole multiples of kTau * t, so the pose at
// t = 1 meets the one at t = 0 without a jump.
constexpr float kTau = 6.28318531f;

// Signs follow from the rest pose: limbs point down -y and the body faces +z, so a negative x
// swings a limb forward (-90 on a thigh makes it level ahead), while a positive x tips a torso
// bone forward. About z, negative moves a left limb outward and positive a right one.
void Rot(ClipPose& pose, B bone, float x, float y = 0.f, float z = 0.f) {
    pose.SetEuler(HumanoidRig::Index(bone), {x, y, z});
}

void Move(ClipPose& pose, B bone, const glm::vec3& offset) {
    pose.SetOffset(HumanoidRig::Index(bone), offset);
}

float Smooth(float t) {
    // The cubic turns back outside 0 to 1: t = 2 would give 4 * (3 - 4) = -4 instead of 1.
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// 0 to 1 over [start, end] of the phase, eased in and out.
float Ramp(float phase, float start, float end) {
    // Needs start below end; equal bounds would divide by zero.
    return Smooth((phase - start) / (end - start));
}

struct Key {
    float phase;
    float value;
};

// A value through keys at rising phases, eased between them and held beyond the ends.
float Keys(float phase, std::initializer_list<Key> keys) {
    // The list must hold at least one key, as the first is read unchecked.
    const Key* prev = keys.begin();
    if (phase <= prev->phase) return prev->value;
    // prev = k++ leaves prev on the key just passed, so phase is above prev->phase at each test.
    // Two keys at one phase therefore make a step and never reach Ramp's division. With Throw's
    // spine keys, phase 0.15 is halfway from 8 to -20: 8 - 28 * 0.5 = -6.
    for (const Key* k = prev + 1; k != keys.end(); prev = k++)
        if (phase <= k->phase)
            return prev->value + (k->value - prev->value) * Ramp(phase, prev->phase, k->phase);
    return prev->value;
}

// Legs of a gait: the thighs swing in antiphase by `stride` degrees; each knee folds most while its leg
// swings through. The left leg is furthest forward at a quarter of the cycle.
void Gait(ClipPose& pose, float phase, float stride, float kneeFold, float kneeBase) {
    // With Run's values (42, 65, 10), at phase 0 both thighs hang straight, the left knee is at 75
    // as that leg passes forward and the right at 10. At 0.25 the thighs are at -42 and 42 and
    // both knees at 10. The max holds a knee at its base angle for the other half of the cycle.
    const float a = kTau * phase;
    const float s = std::sin(a), c = std::cos(a);
    Rot(pose, B::LeftThigh, -stride * s);
    Rot(pose, B::RightThigh, stride * s);
    Rot(pose, B::LeftShin, kneeBase + kneeFold * std::max(0.f, c));
    Rot(pose, B::RightShin, kneeBase + kneeFold * std::max(0.f, -c));
    Rot(pose, B::LeftFoot, -0.3f * stride * s);
    Rot(pose, B::RightFoot, 0.3f * stride * s);
}

// Arms swinging against the legs: the left arm forward while the right leg is.
void ArmSwing(ClipPose& pose, float phase, float swing, float elbow, float spread) {
    // Must get the same phase as Gait, or arms and legs drift out of opposition.
    const float s = std::sin(kTau * phase);
    Rot(pose, B::LeftUpperArm, swing * s, 0.f, -spread);
    Rot(pose, B::RightUpperArm, -swing * s, 0.f, spread);
    Rot(pose, B::LeftForearm, -elbow);
    Rot(pose, B::RightForearm, -elbow);
}

void BothArms(ClipPose& pose, float upperX, float upperOut, float forearmX) {
    Rot(pose, B::LeftUpperArm, upperX, 0.f, -upperOut);
    Rot(pose, B::RightUpperArm, upperX, 0.f, upperOut);
    Rot(pose, B::LeftForearm, forearmX);
    Rot(pose, B::RightForearm, forearmX);
}

void BothLegs(ClipPose& pose, float thighX, float thighOut, float shinX, float footX = 0.f) {
    Rot(pose, B::LeftThigh, thighX, 0.f, -thighOut);
    Rot(pose, B::RightThigh, thighX, 0.f, thighOut);
    Rot(pose, B::LeftShin, shinX);
    Rot(pose, B::RightShin, shinX);
    Rot(pose, B::LeftFoot, footX);
    Rot(pose, B::RightFoot, footX);
}

using Clip = std::shared_ptr<const AnimationClip>;

Clip Make(std::string name, float seconds, bool loop, AnimationClip::Sampler sampler,
          AnimationClip::RootCurve root = {}) {
    return std::make_shared<AnimationClip>(std::move(name), seconds, loop, std::move(sampler),
                                           std::move(root));
}

Clip Idle() {
    return Make("Idle", 3.f, true, [](float t, ClipPose& pose) {
        const float s = std::sin(kTau * t);
        Move(pose, B::Hips, {0, 0.006f * s, 0});
        Rot(pose, B::Spine, 1.f + s);
        Rot(pose, B::Chest, 2.f * s);
        // Spine and chest together swing by 3 * s; tipping back half of that steadies the head.
        Rot(pose, B::Head, -1.5f * s);
        BothArms(pose, -3.f, 5.f + 1.5f * s, -10.f);
    });
}

// ---- carrier

Clip Run() {
    return Make("Run", 0.7f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        const float s = std::sin(a);
        Gait(pose, t, 42.f, 65.f, 10.f);
        // A cycle holds two steps, so the bob runs at twice the rate: highest (0.015) at phases 0
        // and 0.5 as the legs pass, lowest (-0.055) at 0.25 and 0.75 with the legs spread.
        Move(pose, B::Hips, {0, 0.035f * std::cos(2.f * a) - 0.02f, 0});
        // The hips turn with the forward leg; spine and chest turn back by 14 against these 8, so
        // the shoulders end about 6 degrees the other way, with the arms.
        Rot(pose, B::Hips, 0.f, 8.f * s);
        Rot(pose, B::Spine, 12.f, -6.f * s);
        Rot(pose, B::Chest, 4.f, -8.f * s);
        Rot(pose, B::Neck, -8.f);
        ArmSwing(pose, t, 40.f, 80.f, 8.f);
    });
}

Clip Carry() {
    return Make("Carry", 0.7f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        // One bob drives hips, chest and arms, so the held load keeps time with the steps.
        const float s = std::sin(a), bob = std::cos(2.f * a);
        Gait(pose, t, 32.f, 50.f, 14.f);
        Move(pose, B::Hips, {0, 0.025f * bob - 0.04f, 0});
        Rot(pose, B::Hips, 0.f, 5.f * s);
        Rot(pose, B::Spine, 12.f, -4.f * s);
        Rot(pose, B::Chest, 4.f + 2.f * bob);
        Rot(pose, B::Neck, -10.f);
        // Arms raised and folded back over the shoulders, holding the rider's legs.
        BothArms(pose, -170.f + 4.f * bob, 25.f, -95.f);
    });
}

Clip Throw() {
    return Make("Throw", 1.f, false, [](float t, ClipPose& pose) {
        // The spine, arm and hip tracks share keys at 0.3 (wound up, hips low) and 0.45 (whipped
        // forward); move such a key in all of them or the body comes apart from the arms. The
        // first arm keys, -150 and -90, lie near Carry's -170 and -95, which keeps a crossfade
        // from Carry small.
        const float spine = Keys(t, {{0.f, 8.f}, {0.3f, -20.f}, {0.45f, 25.f}, {0.7f, 15.f}, {1.f, 6.f}});
        const float upper =
            Keys(t, {{0.f, -150.f}, {0.3f, -175.f}, {0.45f, -100.f}, {0.6f, -70.f}, {1.f, -35.f}});
        const float forearm = Keys(t, {{0.f, -90.f}, {0.3f, -45.f}, {0.45f, -10.f}, {1.f, -20.f}});
        const float dip = Keys(t, {{0.f, -0.02f}, {0.3f, -0.07f}, {0.45f, 0.02f}, {1.f, -0.02f}});
        Move(pose, B::Hips, {0, dip, 0});
        Rot(pose, B::Spine, spine);
        Rot(pose, B::Chest, spine * 0.4f);
        Rot(pose, B::Neck, Keys(t, {{0.f, 0.f}, {0.3f, -15.f}, {0.5f, 10.f}, {1.f, 0.f}}));
        BothArms(pose, upper, 12.f, forearm);
        Rot(pose, B::LeftThigh, -22.f);
        Rot(pose, B::RightThigh, 16.f);
        // The front knee takes up the hip dip: 18 degrees at dip 0, 28 at the lowest point, -0.07.
        Rot(pose, B::LeftShin, 18.f - 10.f * dip / 0.07f);
        Rot(pose, B::RightShin, 12.f);
    });
}

Clip Tired() {
    return Make("Tired", 1.6f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        const float s = std::sin(a);
        Gait(pose, t, 18.f, 25.f, 18.f);
        Move(pose, B::Hips, {0.015f * s, 0.015f * std::cos(2.f * a) - 0.07f, 0});
        Rot(pose, B::Hips, 0.f, 3.f * s, 4.f * s);
        // Bends add up along the chain: 25 + 12 + 15 + 25 tips the head about 77 degrees forward.
        Rot(pose, B::Spine, 25.f);
        Rot(pose, B::Chest, 12.f);
        Rot(pose, B::Neck, 15.f);
        Rot(pose, B::Head, 25.f + 4.f * std::cos(2.f * a));
        // Limp arms hanging ahead of the slumped body, barely swinging.
        Rot(pose, B::LeftUpperArm, -10.f + 8.f * s, 0.f, -4.f);
        Rot(pose, B::RightUpperArm, -10.f - 8.f * s, 0.f, 4.f);
        Rot(pose, B::LeftForearm, -15.f);
        Rot(pose, B::RightForearm, -15.f);
    });
}

Clip Fall(const HumanoidProportions& p) {
    // Lying flat, the middle of the pelvis is half a body depth above the ground; the default
    // proportions give 0.978 - 0.1 = 0.878 m to fall.
    const float drop = p.HipHeight() - p.bodyDepth * 0.5f;
    return Make(
        "Fall", 1.2f, false,
        [drop](float t, ClipPose& pose) {
            // The body is down at phase 0.45, which is 0.54 s into the clip. At half that time f
            // is 0.5 and only a quarter of the fall is done.
            const float f = std::min(1.f, t / 0.45f);
            const float fall = f * f; // gathers speed as it goes down
            // Half a sine wave lifts the hips by up to 5 cm between 0.45 and 0.6; after that the
            // min holds the angle at pi, so the bounce stays at about zero.
            const float bounce =
                t > 0.45f ? 0.05f * std::sin(std::min(1.f, (t - 0.45f) / 0.15f) * 3.14159265f) : 0.f;
            Move(pose, B::Hips, {0, -drop * fall + bounce, -0.2f * fall});
            Rot(pose, B::Hips, -88.f * fall);
            Rot(pose, B::Spine, 10.f * std::sin(3.14159265f * f));
            Rot(pose, B::Neck, 15.f * fall);
            BothArms(pose, -40.f * fall, 30.f + 60.f * fall, -30.f);
            const float kick = std::sin(3.14159265f * f);
            BothLegs(pose, -35.f * kick - 12.f * fall, 8.f, 20.f + 25.f * kick);
        },
        [](float t) { return glm::vec3(0, 0, -0.6f * Smooth(t / 0.5f)); });
}

Clip Clap() {
    return Make("Clap", 0.5f, true, [](float t, ClipPose& pose) {
        const float s = std::sin(kTau * t);
        // abs gives two small rises per cycle, one as the hands meet and one at their widest.
        Move(pose, B::Hips, {0, 0.012f * std::abs(s), 0});
        Rot(pose, B::Spine, -3.f);
        Rot(pose, B::Head, -6.f);
        // The arms close inward and meet once a cycle.
        Rot(pose, B::LeftUpperArm, -55.f, 0.f, 26.f + 14.f * s);
        Rot(pose, B::RightUpperArm, -55.f, 0.f, -26.f - 14.f * s);
        Rot(pose, B::LeftForearm, -55.f);
        Rot(pose, B::RightForearm, -55.f);
    });
}

Clip CarrierKiss() {
    return Make(
        "Kiss", 2.f, false,
        [](float t, ClipPose& pose) {
            // Every angle scales with f, so the clip starts from the rest pose and holds the lean
            // from phase 0.4 on. The root curve uses the same ramp so that step and lean end
            // together.
            const float f = Ramp(t, 0.f, 0.4f);
            Rot(pose, B::Spine, 18.f * f);
            Rot(pose, B::Neck, 10.f * f);
            Rot(pose, B::Head, 10.f * f, 0.f, 8.f * f);
            Rot(pose, B::LeftUpperArm, -55.f * f, 0.f, 25.f * f);
            Rot(pose, B::RightUpperArm, -55.f * f, 0.f, -25.f * f);
            Rot(pose, B::LeftForearm, -70.f * f);
            Rot(pose, B::RightForearm, -70.f * f);
        },
        [](float t) { return glm::vec3(0, 0, 0.15f * Ramp(t, 0.f, 0.4f)); });
}

// ---- rider

// Astride the carrier: pelvis on the seat (the rider's origin), thighs forward and apart around the
// carrier, shins hanging back.
void Seated(ClipPose& pose, const HumanoidProportions& p, float bob) {
    // Cancels the height at which the rig places the hips, so the proportions must be those the
    // rig was built with.
    Move(pose, B::Hips, {0, -p.HipHeight() + 0.02f * bob, 0});
    BothLegs(pose, -75.f, 35.f, 85.f, 20.f);
}

Clip Ride(const HumanoidProportions& p) {
    return Make("Ride", 0.7f, true, [p](float t, ClipPose& pose) {
        // Same 0.7 s and two beats per cycle as Run and the carrier's Carry, so the bobs match
        // when both start together at equal speed.
        const float bob = std::cos(2.f * kTau * t);
        Seated(pose, p, bob);
        Rot(pose, B::Spine, 8.f + 3.f * bob);
        Rot(pose, B::Neck, -6.f);
        Rot(pose, B::Head, 2.f * bob);
        BothArms(pose, -55.f + 4.f * bob, -10.f, -35.f);
    });
}

Clip RiderCarry(const HumanoidProportions& p) {
    return Make("Carry", 3.f, true, [p](float t, ClipPose& pose) {
        const float s = std::sin(kTau * t);
        // A bob of 0 holds the pelvis still; only the torso sways.
        Seated(pose, p, 0.f);
        Rot(pose, B::Spine, 4.f + s);
        Rot(pose, B::Chest, 1.5f * s);
        BothArms(pose, -35.f, -8.f, -45.f);
    });
}

Clip JumpOff() {
    return Make("JumpOff", 0.8f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        const float s = std::sin(a), c = std::cos(a);
        // Arms windmill out at the sides, legs pedal.
        Rot(pose, B::LeftUpperArm, -360.f * t, 0.f, -40.f);
        // A whole turn per cycle brings the arm back to its starting angle when the clip loops.
        // The 180 keeps the arms half a turn apart.
        Rot(pose, B::RightUpperArm, -360.f * t - 180.f, 0.f, 40.f);
        Rot(pose, B::LeftForearm, -25.f);
        Rot(pose, B::RightForearm, -25.f);
        Rot(pose, B::LeftThigh, -45.f + 35.f * s);
        Rot(pose, B::RightThigh, -45.f - 35.f * s);
        // Cosine puts the knees a quarter cycle off the thighs, which makes a swing into
        // pedalling.
        Rot(pose, B::LeftShin, 50.f + 30.f * c);
        Rot(pose, B::RightShin, 50.f - 30.f * c);
        Rot(pose, B::Spine, -10.f + 4.f * s);
        Rot(pose, B::Neck, -10.f);
    });
}

Clip FallOff() {
    return Make("FallOff", 0.6f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        const float s = std::sin(a), c = std::cos(a);
        // Arms flapping high, legs kicking, body tipped sideways.
        Rot(pose, B::Hips, 0.f, 0.f, 10.f);
        Rot(pose, B::LeftUpperArm, -20.f, 0.f, -120.f - 40.f * s);
        Rot(pose, B::RightUpperArm, -20.f, 0.f, 120.f + 40.f * s);
        Rot(pose, B::LeftForearm, -30.f + 20.f * c);
        Rot(pose, B::RightForearm, -30.f - 20.f * c);
        Rot(pose, B::LeftThigh, -30.f + 30.f * s);
        Rot(pose, B::RightThigh, -30.f - 30.f * s);
        Rot(pose, B::LeftShin, 40.f);
        Rot(pose, B::RightShin, 40.f);
        Rot(pose, B::Spine, -15.f + 5.f * s);
        Rot(pose, B::Neck, -15.f);
    });
}

Clip FallImpact(const HumanoidProportions& p) {
    const float drop = p.HipHeight() - p.bodyDepth * 0.5f;
    return Make(
        "FallImpact", 0.8f, false,
        [drop](float t, ClipPose& pose) {
            // The body is down at 0.35, but the root curve runs on to 0.6, so it slides forward
            // after landing.
            const float f = std::min(1.f, t / 0.35f);
            const float fall = f * f;
            Move(pose, B::Hips, {0, -drop * fall, 0.2f * fall});
            Rot(pose, B::Hips, 85.f * fall);
            Rot(pose, B::Neck, -25.f * fall);
            Rot(pose, B::Head, 0.f, 30.f * fall);
            BothArms(pose, -160.f * fall, 20.f, -10.f);
            BothLegs(pose, 5.f, 10.f, 10.f * fall);
        },
        [](float t) { return glm::vec3(0, 0, 0.5f * Smooth(t / 0.6f)); });
}

Clip Finish() {
    return Make("Finish", 1.f, false, [](float t, ClipPose& pose) {
        // The star is complete at 0.3 and held, as Ramp stays at 1.
        const float f = Ramp(t, 0.f, 0.3f);
        // A star: arms up in a V, legs apart, looking up.
        Rot(pose, B::LeftUpperArm, -10.f * f, 0.f, -150.f * f);
        Rot(pose, B::RightUpperArm, -10.f * f, 0.f, 150.f * f);
        BothLegs(pose, -10.f * f, 20.f * f, 20.f * f);
        Rot(pose, B::Spine, -8.f * f);
        Rot(pose, B::Neck, -10.f * f);
    });
}

Clip RiderKiss() {
    return Make(
        "Kiss", 2.f, false,
        [](float t, ClipPose& pose) {
            // Same ramp as CarrierKiss, so the two lean in step when started together; face to
            // face, their root curves close 0.15 + 0.12 = 0.27 m.
            const float f = Ramp(t, 0.f, 0.4f);
            // On tiptoe, hands on the carrier's shoulders, leaning in.
            Move(pose, B::Hips, {0, 0.04f * f, 0});
            Rot(pose, B::LeftFoot, 35.f * f);
            Rot(pose, B::RightFoot, 35.f * f);
            Rot(pose, B::Spine, 12.f * f);
            Rot(pose, B::Neck, 8.f * f);
            Rot(pose, B::Head, -10.f * f, 0.f, -8.f * f);
            Rot(pose, B::LeftUpperArm, -75.f * f, 0.f, 15.f * f);
            Rot(pose, B::RightUpperArm, -75.f * f, 0.f, -15.f * f);
            Rot(pose, B::LeftForearm, -40.f * f);
            Rot(pose, B::RightForearm, -40.f * f);
        },
        [](float t) { return glm::vec3(0, 0, 0.12f * Ramp(t, 0.f, 0.4f)); });
}

Clip Catwalk() {
    return Make("Catwalk", 1.f, true, [](float t, ClipPose& pose) {
        const float a = kTau * t;
        const float s = std::sin(a);
        // The thigh angles set here are replaced just below, where the same 25 degree swing gains
        // an inward tilt of 6. Keep this order, and change the stride in both places.
        Gait(pose, t, 25.f, 35.f, 8.f);
        // Each foot crosses in front of the other; the hips sway over the standing leg.
        Rot(pose, B::LeftThigh, -25.f * s, 0.f, 6.f);
        Rot(pose, B::RightThigh, 25.f * s, 0.f, -6.f);
        Move(pose, B::Hips, {-0.03f * s, 0.015f * std::cos(2.f * a), 0});
        Rot(pose, B::Hips, 0.f, 4.f * s, 7.f * s);
        // Spine and chest roll back 4 + 3 against the hips' 7, which keeps the shoulders about
        // level.
        Rot(pose, B::Spine, -4.f, 0.f, -4.f * s);
        Rot(pose, B::Chest, 0.f, -3.f * s, -3.f * s);
        Rot(pose, B::Head, -4.f);
        ArmSwing(pose, t, 15.f, 15.f, 10.f);
    });
}

Clip FallHeels(const HumanoidProportions& p) {
    // The torso stays upright here, so the hips stop half a pelvis height above the ground: 0.978
    // - 0.08 = 0.898 m by default.
    const float drop = p.HipHeight() - p.pelvisHeight * 0.5f;
    return Make("FallHeels", 0.5f, false, [drop](float t, ClipPose& pose) {
        const float f = Ramp(t, 0.f, 0.8f);
        // Drops onto its bottom, legs out ahead, arms flung up and then back for support.
        Move(pose, B::Hips, {0, -drop * f, 0});
        BothLegs(pose, -85.f * f, 10.f, 20.f * f, -10.f * f);
        Rot(pose, B::Spine, -15.f * f);
        Rot(pose, B::Chest, -5.f * f);
        Rot(pose, B::Neck, 10.f * f);
        BothArms(pose, Keys(t, {{0.f, -120.f}, {0.3f, -60.f}, {1.f, 40.f}}), 25.f, -10.f);
    });
}

void Put(HumanoidClips::ClipSet& set, Clip clip) {
    // std::move is only a cast, so clip->Name() reads a live pointer in whichever order the
    // arguments are evaluated. For a repeated name, emplace keeps the first clip.
    set.emplace(clip->Name(), std::move(clip));
}

} // namespace

HumanoidClips::ClipSet HumanoidClips::Carrier(const HumanoidProportions& proportions) {
    ClipSet set;
    for (Clip clip : {Idle(), Run(), Carry(), Throw(), Tired(), Fall(proportions), Clap(), CarrierKiss()})
        Put(set, std::move(clip));
    return set;
}

HumanoidClips::ClipSet HumanoidClips::Rider(const HumanoidProportions& proportions) {
    ClipSet set;
    for (Clip clip : {Idle(), RiderCarry(proportions), Ride(proportions), JumpOff(), FallOff(),
                      FallImpact(proportions), Finish(), RiderKiss(), Catwalk(), FallHeels(proportions)})
        Put(set, std::move(clip));
    return set;
}

} // namespace engine
