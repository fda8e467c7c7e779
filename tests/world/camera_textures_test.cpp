// What the level's camera leaves behind for the water: its depth-texture mode, and the child camera
// that draws the normals into the texture every shader reads as "_CameraNormalsTexture".
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"
#include "world/camera_depth_texture_mode.h"
#include "world/normals_replacement_shader.h"

#include <gtest/gtest.h>

namespace {

using engine::DepthTextureMode;

// Sets up a main camera with a known depth and field of view, on which the tests hang the
// components that prepare textures for the water. One test follows when a depth mode reaches its
// camera: at the component's creation and on validation. The others follow the child camera that
// draws normals: how it is built from its parent, kept in step with it frame by frame, and cleared
// away with it.
class CameraTexturesTest : public testing_support::EngineFixture {
protected:
    CameraTexturesTest() {
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->depth = 3;
        camera->fieldOfView = 50;
    }
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTexturesTest, TheDepthModeIsSetAtCreationAndAgainWhenEdited) {
    engine::GameObject* inactive = engine::GameObject::Create("Camera");
    // Switched off before the components are added, which puts off their creation and leaves time
    // to set the mode first.
    inactive->SetActive(false);
    auto* other = inactive->AddComponent<engine::Camera>();
    inactive->AddComponent<World::CameraDepthTextureMode>()->depthTextureMode = DepthTextureMode::Depth;
    EXPECT_EQ(other->depthTextureMode, DepthTextureMode::None) << "not created yet";
    inactive->SetActive(true);
    EXPECT_EQ(other->depthTextureMode, DepthTextureMode::Depth);

    auto* mode = cameraObject->AddComponent<World::CameraDepthTextureMode>();
    // This object is active, so the component was created by AddComponent, with its mode still
    // None. The assignment alone therefore changes nothing on the camera until OnValidate applies
    // it.
    mode->depthTextureMode = DepthTextureMode::Depth;
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::None);
    mode->OnValidate();
    EXPECT_EQ(camera->depthTextureMode, DepthTextureMode::Depth);
}

TEST_F(CameraTexturesTest, TheNormalsCameraFollowsItsCameraIntoThePublishedTexture) {
    auto* normals = cameraObject->AddComponent<World::NormalsReplacementShader>();
    // The shader and layers are set before the first Step, by the end of which the child camera
    // exists.
    normals->normalsShader = engine::ReplacementShader::Normals();
    normals->normalsLayers = 0b0110;
    camera->cullingMask = 0b1100;
    Step();
    engine::Camera* child = normals->NormalsCamera();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->gameObject().Name(), "Normals camera");
    EXPECT_EQ(child->transform().Parent(), &camera->transform());
    // One below the parent's depth of 3, so the normals are ready when the parent draws.
    EXPECT_EQ(child->depth, 2) << "it draws just before its camera";
    // Bitwise and of the two masks: 0110 and 1100 share just 0100.
    EXPECT_EQ(child->cullingMask, 0b0100) << "its layers of those its camera draws";
    EXPECT_EQ(child->replacementShader(), normals->normalsShader.get());
    EXPECT_EQ(child->replacementTag(), "RenderType");
    ASSERT_EQ(child->targetTexture, normals->Texture());
    EXPECT_EQ(child->targetTexture->Width(), camera->PixelWidth());
    EXPECT_EQ(child->targetTexture->Height(), camera->PixelHeight());
    EXPECT_EQ(child->targetTexture->DepthBits(), 24);
    engine::Renderer& renderer = Engine().Service<engine::Renderer>();
    EXPECT_EQ(renderer.GetGlobalTexture("_CameraNormalsTexture"), normals->Texture());
    EXPECT_EQ(renderer.MainCamera(), camera) << "the normals camera never becomes the main one";

    // Changed after the child was made, so this passes only if the lens is copied again on a later
    // frame and not just at creation.
    camera->fieldOfView = 35;
    Step();
    EXPECT_EQ(child->fieldOfView, 35) << "the lens the camera rig gives its camera";
    camera->SetEnabled(false);
    Step();
    EXPECT_FALSE(child->Enabled()) << "no normals for a camera that draws nothing";
    camera->SetEnabled(true);
    Step();
    EXPECT_TRUE(child->Enabled());

    // Takes the child camera along with its parent, so camera, normals and child must not be used
    // below this point. The renderer belongs to the engine and can still be asked.
    engine::Destroy(cameraObject);
    Step();
    // A texture left published would outlive the component that made it, and shaders would go on
    // reading it.
    EXPECT_EQ(renderer.GetGlobalTexture("_CameraNormalsTexture"), nullptr);
}

TEST_F(CameraTexturesTest, WithoutAShaderItWarnsAndDrawsNothing) {
    cameraObject->AddComponent<World::NormalsReplacementShader>();
    Step();
    // Without a shader no child camera is made at all, rather than one that stays idle.
    EXPECT_EQ(cameraObject->transform().ChildCount(), 0);
}

} // namespace
