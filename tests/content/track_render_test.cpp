// The level's track under its sky with three carriers and a seated rider, drawn offscreen from behind
// and above as the game shows it. RIDEHOP_LOOK_DUMP=<prefix> writes each picture to
// <prefix><test name>.png.
#include "content/character_look.h"
#include "content/level_look.h"
#include "content/level_tuning.h"
#include "content/track_templates.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_ik_behaviour.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/render_texture.h"
#include "engine/render/rig_renderer.h"
#include "engine/render/screenshot.h"
#include "tests/engine/render/gl_fixture.h"
#include "world/level_generator.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;
using render_testing::Rgb;

namespace {

// What the carrier's arm IK does while it carries: the hands on the goal objects, the elbows at the hints.
class HoldRider : public AnimatorIkBehaviour {
public:
    // Assigned straight after AddComponent; the hook dereferences its four goal and hint pointers,
    // so it must be filled in before the first animated frame.
    Content::CarrierBody body;
    // The positions are read again on each call, so the hands follow the goal objects as the
    // carrier moves.
    void OnAnimatorIK(Animator& animator, int) override {
        const std::pair<IkGoal, Transform*> goals[] = {{IkGoal::LeftHand, body.leftHandIKGoal},
                                                       {IkGoal::RightHand, body.rightHandIKGoal}};
        for (const auto& [goal, object] : goals) {
            animator.SetIKPositionWeight(goal, 1.f);
            animator.SetIKPosition(goal, object->Position());
        }
        const std::pair<IkHint, Transform*> hints[] = {{IkHint::LeftElbow, body.leftElbowIKHint},
                                                       {IkHint::RightElbow, body.rightElbowIKHint}};
        for (const auto& [hint, object] : hints) {
            animator.SetIKHintPositionWeight(hint, 1.f);
            animator.SetIKHintPosition(hint, object->Position());
        }
    }
};

// Builds one scene for both tests: the level look and generator on a single object, three
// carriers, and a rider on the middle one. Render fills picture_ and the colour readers look only
// there, so a check needs a Render before it and sees the latest one.
class TrackRenderTest : public render_testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself before it builds anything to draw.
        if (IsSkipped()) return;
        // The level's own look and track, laid out as the generator lays it, with no obstacles.
        GameObject* track = GameObject::Create("Track");
        // This camera both draws the picture and maps world points to pixels in AtWorld, so the
        // two agree.
        camera_ = Content::BuildLevelLook(track->transform(), Content::WorldSky{});
        auto* generator = track->AddComponent<World::LevelGenerator>();
        generator->surface = track->AddComponent<NavMeshSurface>();
        const Content::TrackTemplates pieces = Content::TrackTemplates::Make();
        generator->levelTilePrefab = pieces.tile;
        generator->levelFinishPrefab = pieces.finish;
        generator->levelEndPrefab = pieces.end;
        generator->overrideLevelLength = true;
        generator->levelLength = 60;
        // Portrait, 360 wide and 640 high. The fixture keeps its own reference to read the pixels
        // back after the frames.
        target_ = std::make_shared<RenderTexture>(360, 640);
        camera_->targetTexture = target_;

        // The carriers stand apart in x, so the backs that are sampled for colour each have their
        // own place in the picture.
        steady_ = Carrier("Steady", Content::CarrierLook::SteadyWalker(), {-2.6f, 0.f, 5.f}, "Run");
        quick_ = Carrier("Quick", Content::CarrierLook::QuickRunner(), {0.f, 0.f, 7.5f}, "Carry");
        heavy_ = Carrier("Heavy", Content::CarrierLook::Heavy(), {2.6f, 0.f, 4.f}, "Run");
        // Only the carrier that was sent the Carry trigger holds its arms up; the other two run
        // with free arms.
        quick_.model->AddComponent<HoldRider>()->body = quick_;
        GameObject* rider = GameObject::Create("Rider");
        rider_ = Content::BuildRiderBody(*rider, Content::RiderLook::Default());
        // As a child of the ride anchor the rider moves with the runner, so no test has to place
        // her.
        rider->transform().SetParent(quick_.rideAnchor, false);
        rider_.shoeL->gameObject().SetActive(false);
        rider_.shoeR->gameObject().SetActive(false);
        rider_.animator->SetTrigger("Ride");
    }

    // The returned body is a set of handles into the scene, so copying it into the fixture's
    // members or into HoldRider still refers to the same carrier.
    Content::CarrierBody Carrier(const char* name, const Content::CarrierLook& look, const glm::vec3& at,
                                 const char* trigger) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetPosition(at);
        Content::CarrierBody body = Content::BuildCarrierBody(*root, look);
        body.animator->SetTrigger(trigger);
        return body;
    }

    // Steps the scene first and then copies the pixels, so later checks work on a still picture.
    // Without the environment variable getenv returns null and no file is written. The file name
    // depends on the test alone, so two Renders in one test share it.
    void Render(int frames) {
        Step(frames);
        picture_ = target_->ReadPixels();
        if (const char* dump = std::getenv("RIDEHOP_LOOK_DUMP"))
            Screenshot::WritePng(
                picture_,
                std::string(dump) + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }
    // Origin at the bottom left, as screen points are.
    Rgb At(int x, int y) const {
        // Image rows count down from the top, so y is flipped: in a picture 640 high, y 4 reads
        // row 635 and y 637 reads row 2.
        const uint8_t* p = picture_.Pixel(x, picture_.height - 1 - y);
        return {p[0], p[1], p[2]};
    }
    // The point must project inside the picture. What is read is the surface drawn at that pixel,
    // which is why the centre of a torso gives the colour of the back that faces the camera.
    Rgb AtWorld(const glm::vec3& world) const {
        const glm::vec3 s = camera_->WorldToScreenPoint(world);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The middle of a part's box, or a point a fraction of its half height below it.
    static glm::vec3 Centre(const Bounds& b, float below = 0.f) {
        // Extents are half sizes: with a centre at y 1.2, a half height of 0.3 and below at 0.4,
        // the point lies at 1.2 - 0.12 = 1.08, still inside the box.
        return b.center - glm::vec3(0.f, b.extents.y * below, 0.f);
    }
    static glm::vec3 Centre(const MeshRenderer& r, float below = 0.f) {
        return Centre(r.WorldBounds(), below);
    }
    // The result of FindPart goes straight into the bounds lookup, so the part name must be one
    // the rig has.
    static glm::vec3 Centre(const Content::CarrierBody& carrier, const char* part, float below = 0.f) {
        return Centre(carrier.renderer->PartWorldBounds(carrier.renderer->rig->FindPart(part)), below);
    }

    Camera* camera_ = nullptr;
    std::shared_ptr<RenderTexture> target_;
    Content::CarrierBody steady_, quick_, heavy_;
    Content::RiderBody rider_;
    Image picture_;
};

TEST_F(TrackRenderTest, SkyAboveFloorBelowAndEachCarrierInItsColours) {
    Render(20);
    const int w = picture_.width, h = picture_.height;
    // Sampled a few pixels in from the top and bottom edges, in the middle column.
    const Rgb sky = At(w / 2, h - 3), floor = At(w / 2, 4);
    EXPECT_GT(sky.b, 200);
    EXPECT_GT(sky.b, sky.r + 30) << "the sky is blue at the top";
    EXPECT_GT(floor.r, 200);
    EXPECT_GT(floor.r, floor.b + 30) << "the track is warm and light";

    // The backs of the carriers show their shirts: teal, dark purple.
    const Rgb teal = AtWorld(Centre(steady_, "Torso", 0.4f));
    EXPECT_GT(teal.g, teal.r + 40);
    EXPECT_GT(teal.b, teal.r + 30);
    const Rgb dark = AtWorld(Centre(heavy_, "Torso", 0.4f));
    // Measured against the floor of the same picture, not a fixed level: if the floor sums to 700,
    // the shirt must stay under 400.
    EXPECT_LT(dark.Sum(), floor.Sum() - 300);
    EXPECT_GE(dark.b, dark.g);
    // The rider's pink dress sits above the runner's back.
    const Rgb dress = AtWorld(Centre(*rider_.dressRenderer));
    EXPECT_GT(dress.r, 200);
    EXPECT_GT(dress.r, dress.g + 80);
}

TEST_F(TrackRenderTest, HighlightOverlayLightensTheLitCarriersShirtOnly) {
    Render(20);
    // The world points are taken once and reused for the second picture, one frame later. The
    // carriers hardly move in that time, and the tolerance of 30 below absorbs the small change.
    const glm::vec3 steady = Centre(steady_, "Torso"), heavy = Centre(heavy_, "Torso");
    const glm::vec3 pelvis = Centre(steady_, "Pelvis");
    // These colours are copied out now because the next Render replaces picture_.
    const Rgb before = AtWorld(steady), other = AtWorld(heavy), trousers = AtWorld(pelvis);
    steady_.renderer->overlayColor = {1.f, 1.f, 1.f, 0.4f};
    Render(1);
    const Rgb lit = AtWorld(steady);
    EXPECT_GT(lit.Sum(), before.Sum() + 60);
    EXPECT_NEAR(AtWorld(heavy).Sum(), other.Sum(), 30) << "another carrier";
    EXPECT_NEAR(AtWorld(pelvis).Sum(), trousers.Sum(), 30) << "the same carrier's trousers";
}

} // namespace
