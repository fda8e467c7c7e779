// An engine with a real (offscreen) window and GL context, a camera, and pixel readback. Tests that
// need a context skip themselves when none can be made.
#pragma once

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace render_testing {

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// A lit primary colour, with room for shading and the sky's reflection.
inline bool IsShadedRed(const Rgb& c) {
    return c.r > 150 && c.g < 70 && c.b < 70;
}
inline bool IsShadedGreen(const Rgb& c) {
    return c.g > 150 && c.r < 70 && c.b < 70;
}
inline bool IsShadedBlue(const Rgb& c) {
    return c.b > 150 && c.r < 70 && c.g < 70;
}

class GlFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The software rasteriser's worker threads buy nothing on test-sized frames and trouble the leak
        // checker at exit.
        setenv("LP_NUM_THREADS", "0", 0);
        window_ = SharedWindow(WindowWidth(), WindowHeight());
        if (!window_) GTEST_SKIP() << "no OpenGL context: " << WindowError();
        window_->MakeCurrent();
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        Engine().SetScreenSize(w, h);
    }

    // The renderer, the UI system and the painter of its canvases, as the windowed game has them.
    void PaintCanvases() {
        Engine().Service<engine::Renderer>();
        Engine().Service<engine::ui::UiSystem>();
        Engine().Service<engine::CanvasPainter>();
    }

    // The window's size: a small square unless a fixture needs a phone's whole picture.
    virtual int WindowWidth() const { return kSize; }
    virtual int WindowHeight() const { return kSize; }

    // One window of each size for the whole run: the GL driver is loaded once and stays, as in the game.
    static engine::Window* SharedWindow(int width, int height) {
        static std::map<std::pair<int, int>, engine::Window*> windows;
        auto [it, made] = windows.try_emplace({width, height}, nullptr);
        if (made) {
            auto* w = new engine::Window();
            if (w->Open("render test", width, height, &WindowError()))
                it->second = w;
            else
                delete w;
        }
        return it->second;
    }
    static std::string& WindowError() {
        static std::string error;
        return error;
    }

    // A camera at `position` looking at `target`, tagged as the main one, on a plain background.
    engine::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& target,
                               const glm::vec4& background = glm::vec4(0.f, 0.f, 0.f, 1.f)) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition(position);
        go->transform().LookAt(target);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->backgroundColor = background;
        return camera;
    }

    engine::MeshRenderer* MakeObject(std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material, const glm::vec3& position,
                                     const glm::vec3& scale = glm::vec3(1.f)) {
        engine::GameObject* go = engine::GameObject::Create(mesh->Name());
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        return go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    static std::shared_ptr<engine::Material> Colored(engine::ShaderKind kind, const glm::vec4& color) {
        auto material = std::make_shared<engine::Material>(kind);
        material->SetColor("_Color", color);
        return material;
    }

    // The drawn frame at window pixel (x, y), origin at the bottom left.
    Rgb Pixel(int x, int y) {
        if (frame_.width == 0) frame_ = engine::Screenshot::ReadFrame();
        const uint8_t* p = frame_.Pixel(x, frame_.height - 1 - y);
        return {p[0], p[1], p[2]};
    }
    // Pixels matching `is` inside a rectangle of the window, origin at the bottom left.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& is) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += is(Pixel(x, y));
        return n;
    }
    Rgb PixelAt(const engine::Camera& camera, const glm::vec3& world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Draws one frame and forgets the last readback.
    void Draw() {
        Step();
        frame_ = {};
        if (const char* dump = std::getenv("RENDER_TEST_DUMP"))
            engine::Screenshot::WritePng(
                engine::Screenshot::ReadFrame(),
                std::string(dump) + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    }

    engine::Window* window_ = nullptr;
    engine::Image frame_;
};

} // namespace render_testing
