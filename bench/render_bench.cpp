// Frame time of the renderer on a scene the size of a busy level: 150 characters of 15 primitive
// parts, 30 obstacles, 1023 grass blades in one instanced draw, a lit ground with soft shadows, a
// gradient sky and water whose foam reads the camera's depth and the shores' normals. cpu_prepare_ms is the
// renderer's own CPU work in it (culling, gathering the instances, sorting and batching); the rest of the
// time is spent in the GL driver. BM_RenderBusyLevel draws each character as the game draws its carriers,
// one rig renderer whose parts follow their own transforms; BM_RenderBusyLevelPartByPart draws the same
// parts as a mesh renderer each.
#include "content/level_look.h"
#include "engine/core/engine.h"
#include "engine/physics/layers.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/rig_mesh.h"
#include "engine/render/rig_renderer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One primitive of a character. Position and scale are relative to the character's root, and
// material is an index into Scene::palette.
struct Part {
    std::shared_ptr<Mesh> mesh;
    int material; // 0 skin, 1 clothes, 2 dark, 3 accent
    glm::vec3 position, scale;
};

// What Build leaves for the frame loop: the characters to turn, and the grass mesh, material and
// matrices to submit by hand. The character pointers are plain references to objects created while
// the engine is alive.
struct Scene {
    std::vector<Part> rig;
    std::vector<std::shared_ptr<Material>> palette;
    std::shared_ptr<Mesh> grass;
    std::shared_ptr<Material> grassMaterial;
    std::vector<glm::mat4> blades;
    std::vector<GameObject*> characters;
};

std::shared_ptr<Material> Lit(const glm::vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    m->SetMainColor(color);
    return m;
}

// Fills the current engine with the level, so an Engine must exist before the call. Both modes
// create the same hierarchy of part objects; `rigs` decides whether one RigRenderer on the root or
// a MeshRenderer on each part draws them.
void Build(Scene& scene, bool rigs) {
    auto sphere = MeshFactory::Sphere(0.5f, 12, 8);
    auto capsule = MeshFactory::Capsule(0.5f, 2.f, 12, 3);
    auto rounded = MeshFactory::RoundedBox(glm::vec3(1.f), 0.15f, 2);
    auto cone = MeshFactory::Cone(0.5f, 1.f, 16);
    auto cylinder = MeshFactory::Cylinder(0.5f, 1.f, 16);
    // Fifteen parts share five meshes and get their size from the scale. The sphere has radius
    // 0.5, so its scale is its diameter: the head at y = 1.75 is 0.45 across.
    scene.rig = {
        {capsule, 1, {0.f, 1.1f, 0.f}, {0.5f, 0.35f, 0.4f}},
        {sphere, 0, {0.f, 1.75f, 0.f}, glm::vec3(0.45f)},
        {sphere, 2, {-0.09f, 1.8f, 0.2f}, glm::vec3(0.07f)},
        {sphere, 2, {0.09f, 1.8f, 0.2f}, glm::vec3(0.07f)},
        {sphere, 0, {0.f, 1.72f, 0.23f}, glm::vec3(0.08f)},
        {cone, 3, {0.f, 2.1f, 0.f}, {0.4f, 0.35f, 0.4f}},
        {capsule, 1, {-0.33f, 1.15f, 0.f}, {0.14f, 0.25f, 0.14f}},
        {capsule, 1, {0.33f, 1.15f, 0.f}, {0.14f, 0.25f, 0.14f}},
        {sphere, 0, {-0.35f, 0.85f, 0.f}, glm::vec3(0.13f)},
        {sphere, 0, {0.35f, 0.85f, 0.f}, glm::vec3(0.13f)},
        {capsule, 2, {-0.12f, 0.4f, 0.f}, {0.16f, 0.22f, 0.16f}},
        {capsule, 2, {0.12f, 0.4f, 0.f}, {0.16f, 0.22f, 0.16f}},
        {rounded, 3, {-0.12f, 0.06f, 0.05f}, {0.18f, 0.1f, 0.28f}},
        {rounded, 3, {0.12f, 0.06f, 0.05f}, {0.18f, 0.1f, 0.28f}},
        {cylinder, 3, {0.f, 0.85f, 0.f}, {0.52f, 0.08f, 0.52f}},
    };
    // The order must match the indices in Part::material.
    scene.palette = {Lit({1.f, 0.8f, 0.65f, 1.f}), Lit({0.2f, 0.6f, 1.f, 1.f}),
                     Lit({0.25f, 0.22f, 0.3f, 1.f}), Lit({1.f, 0.45f, 0.2f, 1.f})};

    auto rig = std::make_shared<RigMesh>();
    // The part's index p goes in as its slot number, and each character's slots are filled in the
    // same order below, so the two loops must stay in step. The matrix is the identity because the
    // slot transforms already carry position and scale. Colour and reflection are handed over per
    // part, which lets one material serve the whole rig.
    for (size_t p = 0; p < scene.rig.size(); ++p) {
        const Part& part = scene.rig[p];
        const Material& material = *scene.palette[static_cast<size_t>(part.material)];
        rig->AddPart("Part", *part.mesh, static_cast<int>(p), glm::mat4(1.f), material.color(),
                     material.GetFloat("_Reflection"));
    }
    auto rigMaterial = Lit(glm::vec4(1.f));
    for (int i = 0; i < 150; ++i) {
        GameObject* root = GameObject::Create("Character");
        // Ten characters to a row, 1.6 m apart and centred on x = 0, in 15 rows 2 m apart.
        // Character 23 stands at x = 3 * 1.6 - 7.2 = -2.4 and z = 4.
        root->transform().SetPosition(
            {static_cast<float>(i % 10) * 1.6f - 7.2f, 0.f, static_cast<float>(i / 10) * 2.f});
        root->layer = Layers::kRideable;
        std::vector<Transform*> slots;
        for (const Part& part : scene.rig) {
            GameObject* go = GameObject::Create("Part", &root->transform());
            go->transform().SetLocalPosition(part.position);
            go->transform().SetLocalScale(part.scale);
            go->layer = Layers::kRideable;
            slots.push_back(&go->transform());
            // In this mode the crowd is 150 * 15 = 2250 separate renderers, against 150 in the
            // other.
            if (!rigs)
                go->AddComponent<MeshRenderer>(part.mesh, scene.palette[static_cast<size_t>(part.material)]);
        }
        if (rigs) {
            auto* renderer = root->AddComponent<RigRenderer>();
            renderer->rig = rig;
            renderer->material = rigMaterial;
            // The vector belongs to this pass of the loop and is not read again, so it can be
            // moved.
            renderer->slots = std::move(slots);
        }
        scene.characters.push_back(root);
    }
    auto obstacle = MeshFactory::RoundedBox({1.5f, 1.f, 1.f}, 0.1f, 2);
    auto obstacleMaterial = Lit({0.95f, 0.3f, 0.35f, 1.f});
    for (int i = 0; i < 30; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        // Even obstacles go left and odd ones right, pushed 0 to 2 m towards +x: number 5 lands at
        // x = 5 + 2 = 7, z = 5. At y = 0.5 a box 1 m high rests on the ground.
        go->transform().SetPosition(
            {(i % 2 ? 5.f : -5.f) + static_cast<float>(i % 3), 0.5f, static_cast<float>(i)});
        go->AddComponent<MeshRenderer>(obstacle, obstacleMaterial);
        go->layer = Layers::kObstacle;
    }
    GameObject* ground = GameObject::Create("Ground");
    // The ground is 40 m deep around z = 14 and so covers -6 to 34. The water, 12 m deep around z
    // = 40, begins where it ends, which gives the foam a shore.
    ground->transform().SetPosition({0.f, 0.f, 14.f});
    ground->AddComponent<MeshRenderer>(MeshFactory::Plane(30.f, 40.f, 4, 4), Lit({0.55f, 0.85f, 0.4f, 1.f}));
    auto water = std::make_shared<Material>(ShaderKind::Water);
    GameObject* lake = GameObject::Create("Water");
    lake->transform().SetPosition({0.f, 0.05f, 40.f});
    lake->AddComponent<MeshRenderer>(MeshFactory::Plane(30.f, 12.f, 8, 4), water);

    scene.grass = MeshFactory::GrassBlade();
    scene.grassMaterial = Lit({0.45f, 0.8f, 0.3f, 1.f});
    scene.grassMaterial->SetOverrideTag("RenderType", "Grass");
    // Spreads the blades over the ground in 0.1 m steps without randomness: blade 1 is at x = 3.7
    // - 15 = -11.3, z = 5.3 - 6 = -0.7. The x pattern repeats after 300 blades and z after 400, so
    // a pair would first recur after 1200, and no two of the 1023 blades share a spot.
    for (int i = 0; i < 1023; ++i) {
        const float x = static_cast<float>((i * 37) % 300) * 0.1f - 15.f,
                    z = static_cast<float>((i * 53) % 400) * 0.1f - 6.f;
        // The rotation is applied before the translation, so each blade turns about its own base
        // and stays at its x and z. The angle is i radians, which makes neighbours face different
        // ways.
        scene.blades.push_back(glm::rotate(glm::translate(glm::mat4(1.f), {x, 0.f, z}), static_cast<float>(i),
                                           glm::vec3(0.f, 1.f, 0.f)));
    }

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>();
    auto sky = std::make_shared<Material>(ShaderKind::Sky);
    RenderSettings& settings = Engine::Current().Service<RenderSettings>();
    settings.skybox = sky;
    settings.ambientMode = AmbientMode::Sky;
    settings.fog = true;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.f, 9.f, -12.f});
    cameraObject->transform().LookAt({0.f, 0.f, 8.f});
    // As in the levels: the water's foam reads the camera's depth and the shores' normals.
    Content::AddWaterReading(*cameraObject->AddComponent<Camera>());
}

// Runs one benchmark in either drawing mode. The window is declared before the engine and the
// scene, so on return they are destroyed while the window still exists.
void RenderBusyLevel(benchmark::State& state, bool rigs) {
    // With no display, asks SDL for its offscreen driver. This has to happen before the window
    // opens, and the final 0 leaves a driver already set in the environment as it is.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    std::string error;
    if (!window.Open("render bench", 540, 960, &error)) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    Engine engine(std::make_unique<FixedStepClock>(), nullptr);
    int w = 0, h = 0;
    // The drawable can have more pixels than the 540 x 960 asked for on a high-density display, so
    // the engine gets the measured size.
    window.DrawableSize(w, h);
    engine.SetScreenSize(w, h);
    Scene scene;
    Build(scene, rigs);
    Renderer& renderer = engine.Service<Renderer>();

    // Seconds summed over all iterations and reported below as a mean in milliseconds: 0.5 s over
    // 200 frames gives 2.5. The divisor is at least 1, so a run without iterations does not divide
    // by zero.
    double prepare = 0;
    for (auto _ : state) {
        // Neighbours turn in opposite directions, so the transforms of all characters and their
        // parts change in each frame.
        for (size_t i = 0; i < scene.characters.size(); ++i)
            scene.characters[i]->transform().Rotate({0.f, (i % 2 ? 1.f : -1.f), 0.f});
        // The blades have no GameObject, so they are submitted here in each iteration, ahead of
        // the frame that draws them.
        renderer.DrawMeshInstanced(*scene.grass, *scene.grassMaterial, scene.blades);
        engine.Frame();
        glFinish(); // count the GPU's work, not just the submission
        prepare += renderer.Stats().prepareSeconds;
    }
    // The CPU's own part of the frame: culling, instances, sorting, batching; the rest is the GL driver.
    state.counters["cpu_prepare_ms"] =
        1000.0 * prepare / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // These counters describe the last frame drawn, unlike the mean above.
    const FrameStats& stats = renderer.Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowDrawCalls"] = stats.shadowDrawCalls;
    state.counters["prepassDrawCalls"] = stats.prepassDrawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["renderers"] = stats.visibleRenderers + stats.culledRenderers;
    const std::string gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Names of Mesa's software rasterisers. The label marks such runs because there the CPU does
    // the drawing, and their times do not compare with a graphics card's.
    const bool software = gl.find("llvmpipe") != std::string::npos ||
                          gl.find("softpipe") != std::string::npos || gl.find("swrast") != std::string::npos;
    state.SetLabel((software ? "software GL: " : "GL: ") + gl + ", 540x960");
}

void BM_RenderBusyLevel(benchmark::State& state) {
    RenderBusyLevel(state, true);
}

void BM_RenderBusyLevelPartByPart(benchmark::State& state) {
    RenderBusyLevel(state, false);
}

// At least two seconds of measuring, so that slow frames still give a fair number of iterations.
BENCHMARK(BM_RenderBusyLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RenderBusyLevelPartByPart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
