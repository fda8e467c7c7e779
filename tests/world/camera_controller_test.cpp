// Which camera the level shows, and the follow camera's shake on real time.
#include "world/camera_controller.h"

#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using Controllers::CameraController;

// Builds a controller with four cameras beneath it and one outside its hierarchy, then reads the
// choice of camera from their priorities: 100 for the one picked, 0 for those lowered. The shake
// tests add a noise stage to the follow camera, start a shake and step frames until its timer
// clears the gains. Frames are a sixtieth of a second, so the step counts are what place each
// check before or after the timer's end.
class CameraControllerTest : public testing_support::EngineFixture {
protected:
    CameraControllerTest() {
        engine::GameObject* rig = engine::GameObject::Create("Cameras");
        controller = rig->AddComponent<CameraController>();
        controller->followCam = AddCamera(rig, "Follow");
        controller->followFlyCam = AddCamera(rig, "FollowFly");
        controller->failCam = AddCamera(rig, "Fail");
        controller->winCam = AddCamera(rig, "Win");
        // Has no parent, so it is not among the cameras the controller lowers when it switches.
        outside = AddCamera(nullptr, "Kiss");
    }
    engine::VirtualCamera* AddCamera(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform().SetParent(&parent->transform(), false);
        return go->AddComponent<engine::VirtualCamera>();
    }
    // The order is follow, follow-fly, fail, win; the expected lists in the tests rely on it.
    std::vector<int> Priorities() const {
        return {controller->followCam->Priority(), controller->followFlyCam->Priority(),
                controller->failCam->Priority(), controller->winCam->Priority()};
    }

    CameraController* controller = nullptr;
    engine::VirtualCamera* outside = nullptr;
};

TEST_F(CameraControllerTest, TheFirstFrameShowsTheFollowCamera) {
    Step();
    EXPECT_EQ(Priorities(), (std::vector<int>{100, 0, 0, 0}));
}

TEST_F(CameraControllerTest, OneCameraUnderTheControllerStandsAtTheTop) {
    Step();
    controller->ActivateFailCam();
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 100, 0}));
    controller->SetCameraActive(outside);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(outside->Priority(), 100);
    controller->ActivateWinCam();
    EXPECT_EQ(outside->Priority(), 100) << "a camera from elsewhere is not lowered again";
}

TEST_F(CameraControllerTest, ShakeSetsTheGainsAndResetsThemOnRealTime) {
    engine::CameraNoise& noise = controller->followCam->AddNoise();
    // Game time stands still from here on, so a reset that counted scaled time would not come.
    Engine().Time().timeScale = 0;
    controller->Shake(1.5f, 0.15f, 0.15f);
    EXPECT_FLOAT_EQ(noise.AmplitudeGain, 1.5f);
    EXPECT_FLOAT_EQ(noise.FrequencyGain, 0.15f);
    Step(8); // 0.133 s
    EXPECT_FLOAT_EQ(noise.AmplitudeGain, 1.5f);
    // Ten frames in all, 0.167 s, which is past the 0.15 s asked for.
    Step(2);
    EXPECT_EQ(noise.AmplitudeGain, 0);
    EXPECT_EQ(noise.FrequencyGain, 0);
}

TEST_F(CameraControllerTest, AnEarlierShakeCutsOffALaterOne) {
    engine::CameraNoise& noise = controller->followCam->AddNoise();
    controller->Shake(1, 1, 0.2f);
    Step(6);
    controller->Shake(2, 2, 1.0f);
    // Thirteen frames after the first shake, 0.217 s, its 0.2 s timer has run out, while the
    // second shake is only seven frames into its full second.
    Step(7);
    EXPECT_EQ(noise.AmplitudeGain, 0) << "the first shake's timer ended the second";
}

TEST_F(CameraControllerTest, NoNoiseStageMeansNoShake) {
    controller->Shake(1, 1, 1);
    // Shaking must not add a noise stage where the camera has none.
    EXPECT_EQ(controller->followCam->Noise(), nullptr);
}

} // namespace
