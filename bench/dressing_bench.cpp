// What the world's dressing costs in the real game, drawn into an offscreen window:
// - BM_DressedLevelFrame/1 and /0: whole frames (rendering finished on the GPU) while the autoplay bot
//   plays the level with the most grass of levels 1..30, with its grass and gradient sky, and the same
//   play with the grass switched off and no sky (the camera's plain background): the median and the
//   99th percentile over the frames of play;
// - BM_SkyBake: one SkySetter bake of a world's sky (six faces into the reflection cube), the work
//   every level load does once;
// - BM_SkyBakePerLevel: that bake in each level 1..30 as loaded, with its own sky (level_N_ms).
#include "bench/support/percentile.h"
#include "bench/support/timed_game.h"
#include "content/level_tuning.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/cubemap.h"
#include "engine/render/effects_drawer.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "world/grass_renderer.h"
#include "world/sky_setter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_support::Percentile;
using bench_support::TimedGame;
using WallClock = std::chrono::steady_clock;

constexpr int kLastLevel = 30;
constexpr int kFramesOfPlay = 60 * 12;

bool OpenWindow(engine::Window& window, benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning); // every bake says how long it took
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    if (window.Open("dressing bench", 540, 960, &error)) return true;
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return false;
}

size_t Blades(engine::Engine& engine) {
    size_t blades = 0;
    for (World::GrassRenderer* grass : engine.FindObjectsOfType<World::GrassRenderer>())
        blades += grass->matrices.size();
    return blades;
}

// The level index among 1..30 with the most blades of grass; the lowest on a tie.
int GrassiestLevel() {
    static const int grassiest = [] {
        int best = 1;
        size_t most = 0;
        for (int level = 1; level <= kLastLevel; ++level) {
            TimedGame game(level);
            if (!game.RunUntilGenerated()) continue;
            game.Engine().Frame(); // the grass scatters at its first frame
            if (const size_t blades = Blades(game.Engine()); blades > most) {
                most = blades;
                best = level;
            }
        }
        return best;
    }();
    return grassiest;
}

void BM_DressedLevelFrame(benchmark::State& state) {
    const bool dressed = state.range(0) != 0;
    engine::Window window;
    if (!OpenWindow(window, state)) return;
    const int level = GrassiestLevel();
    std::vector<double> frames;
    size_t blades = 0;
    for (auto _ : state) {
        TimedGame game(level);
        engine::Engine& engine = game.Engine();
        engine.Service<engine::Renderer>();
        engine.Service<engine::EffectsDrawer>();
        if (!game.RunUntilGenerated()) {
            state.SkipWithError(game.Error().empty() ? "the level was not generated" : game.Error().c_str());
            break;
        }
        engine.Frame(); // the sky bakes and the grass scatters
        blades = Blades(engine);
        if (!dressed) {
            for (World::GrassRenderer* grass : engine.FindObjectsOfType<World::GrassRenderer>())
                grass->SetEnabled(false);
            engine::RenderSettings& settings = engine.Service<engine::RenderSettings>();
            settings.skybox = nullptr;
            settings.customReflection = nullptr;
        }
        game.AddBot();
        for (int i = 0; i < kFramesOfPlay && !game.Ended(); ++i) {
            const auto start = WallClock::now();
            engine.Frame();
            glFinish();
            frames.push_back(std::chrono::duration<double>(WallClock::now() - start).count() -
                             game.BotSeconds());
        }
        state.SetIterationTime(Percentile(frames, 0.5));
    }
    state.counters["level"] = level;
    state.counters["blades"] = static_cast<double>(blades);
    state.counters["median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void BM_SkyBake(benchmark::State& state) {
    engine::Window window;
    if (!OpenWindow(window, state)) return;
    engine::Engine engine(std::make_unique<engine::FixedStepClock>(), nullptr);
    engine.Service<engine::Renderer>();
    const Content::LevelTuning tuning = Content::ReadLevelTuning(Content::LevelTuningPath()).tuning;
    auto* sky = engine::GameObject::Create("Sky")->AddComponent<World::SkySetter>();
    sky->SkyCacheMat = std::make_shared<engine::Material>(engine::ShaderKind::Sky);
    sky->SkyCacheCube = std::make_shared<engine::Cubemap>(32);
    int world = 0;
    for (auto _ : state) {
        const Content::WorldSky colours = tuning.Sky(world++ % 3);
        sky->Top = colours.top;
        sky->Bottom = colours.bottom;
        const auto start = WallClock::now();
        sky->UpdateSkyBox();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(WallClock::now() - start).count());
    }
}

void BM_SkyBakePerLevel(benchmark::State& state) {
    engine::Window window;
    if (!OpenWindow(window, state)) return;
    std::vector<double> bakes;
    for (auto _ : state) {
        bakes.clear();
        for (int level = 1; level <= kLastLevel; ++level) {
            TimedGame game(level);
            if (!game.RunUntilGenerated()) continue;
            game.Engine().Frame();
            auto* sky = game.Engine().FindObjectOfType<World::SkySetter>();
            if (!sky) continue;
            const auto start = WallClock::now();
            sky->UpdateSkyBox();
            glFinish();
            const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
            bakes.push_back(seconds);
            state.counters["level_" + std::to_string(level) + "_ms"] = seconds * 1e3;
        }
        state.SetIterationTime(bakes.empty() ? 0 : Percentile(bakes, 0.5));
    }
    if (bakes.empty()) return;
    state.counters["median_ms"] = Percentile(bakes, 0.5) * 1e3;
    state.counters["max_ms"] = *std::max_element(bakes.begin(), bakes.end()) * 1e3;
    state.counters["min_ms"] = *std::min_element(bakes.begin(), bakes.end()) * 1e3;
}

BENCHMARK(BM_DressedLevelFrame)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyBake)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyBakePerLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
