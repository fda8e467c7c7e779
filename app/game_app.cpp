#include "app/game_app.h"

#include "app/autoplay_bot.h"
#include "app/flow_event_printer.h"
#include "app/screenshot_at_time.h"
#include "content/game_assets.h"
#include "content/game_boot.h"
#include "core/save_writer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/effects_drawer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

#include <SDL.h>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace App {

namespace {

constexpr const char* kNoDisplayHint =
    "The game needs a display with OpenGL 3.3. Without one, run it without a window with --headless (or "
    "ask SDL for a virtual display with SDL_VIDEODRIVER=offscreen).";

// SDL falls back to its window-less drivers when it finds no display; a player would see nothing, so
// that only counts as a display when it was asked for.
bool OnlyAVirtualDisplay() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (asked && *asked) return false;
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

int Fail(const std::string& message) {
    engine::Log::Error(message);
    return 1;
}

} // namespace

int RunGame(const CommandLine& options) {
    engine::ConsoleLogSink console;
    engine::Log::AddSink(&console);
    struct SinkGuard {
        engine::LogSink* sink;
        ~SinkGuard() { engine::Log::RemoveSink(sink); }
    } guard{&console};
    if (options.verbose) engine::Log::SetMinLevel(engine::LogLevel::Debug);

    std::string error;
    std::string dataDir =
        options.dataDir.empty() ? engine::Paths::DefaultPersistentDataPath("ridehop") : options.dataDir;
    // The arena is a test ground: what happens there never touches the player's own progress.
    if (options.arena) dataDir = engine::Paths::Join(dataDir, "arena");
    if (!engine::Paths::SetPersistentDataPath(dataDir, &error)) return Fail(error);
    if (options.seed) engine::Random::InitState(*options.seed);

    Content::GameAssets assets;
    assets.startLevel = options.level;
    assets.videoMode = options.videoMode;
    assets.console = options.console || options.arena;
    assets.outfit = options.outfit;
    // Past the tutorial level, so the arena steers and shows its start screen.
    if (options.arena && !assets.startLevel) assets.startLevel = 1;
    // A person at a window sees the house ads; runs for scripts and the bot get every video at once.
    const bool personAtWindow = !options.headless && !options.autoplay && options.screenshot.empty();
    assets.ads = options.ads.value_or(personAtWindow ? Kernel::Advertising::AdBackend::House
                                                     : Kernel::Advertising::AdBackend::Instant);
    if (options.printEvents)
        assets.buildWithBootScene = [] {
            engine::GameObject::Create("FlowEventPrinter")->AddComponent<FlowEventPrinter>();
        };

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::InputBackend> input;
    std::unique_ptr<engine::Clock> clock;
    engine::ScriptedInput* botFinger = nullptr;
    if (options.headless) {
        input = std::make_unique<engine::ScriptedInput>();
        botFinger = static_cast<engine::ScriptedInput*>(input.get());
        clock = std::make_unique<engine::FixedStepClock>();
    } else {
        window = std::make_unique<engine::Window>();
        if (!window->Open("Ride Hop", options.width, options.height, &error))
            return Fail(error + "\n" + kNoDisplayHint);
        if (OnlyAVirtualDisplay()) return Fail("no display was found.\n" + std::string(kNoDisplayHint));
        if (options.autoplay) {
            input = std::make_unique<engine::ScriptedInput>();
            botFinger = static_cast<engine::ScriptedInput*>(input.get());
        } else {
            input = std::make_unique<engine::SdlInput>(window->Handle());
        }
        // A screenshot at a game time should not depend on how fast this machine draws.
        if (options.screenshot.empty())
            clock = std::make_unique<engine::SteadyClock>();
        else
            clock = std::make_unique<engine::FixedStepClock>();
    }

    // Saves asked for until the very end, the engine's teardown included, reach the disk before we exit.
    struct FlushSavesAtExit {
        ~FlushSavesAtExit() { Kernel::SaveWriter::Shared().Flush(); }
    } flushSaves;
    engine::Engine engine(std::move(clock), std::move(input));
    engine.SetScreenSize(options.width, options.height);
    engine::ui::UiSystem& ui = engine.Service<engine::ui::UiSystem>();
    if (options.safeArea) {
        const auto& [left, top, right, bottom] = *options.safeArea;
        ui.SetSafeAreaInsets(left, top, right, bottom);
    }
    std::unique_ptr<ScreenshotAtTime> screenshot;
    if (window) {
        engine.Service<engine::Renderer>();
        engine.Service<engine::EffectsDrawer>();
        engine.Service<engine::CanvasPainter>();
        if (options.screenshot.empty()) engine.Service<engine::AudioSystem>().OpenDevice();
        if (!options.screenshot.empty()) {
            screenshot = std::make_unique<ScreenshotAtTime>(engine, options.screenshot, options.screenshotAt,
                                                            options.screenshotDrawsEveryFrame);
            engine.AddSystem(screenshot.get());
        }
    }
    if (const std::string failure = Content::BootGame(engine, assets, options.arena); !failure.empty())
        return Fail(failure);

    std::unique_ptr<AutoplayBot> bot;
    if (options.autoplay && botFinger) {
        bot = std::make_unique<AutoplayBot>(engine, *botFinger);
        if (options.seed) bot->screens.Reseed(*options.seed);
        // The arena is one run; the game goes on from level to level.
        bot->runsBeforeQuit = options.runs > 0 ? options.runs : options.arena ? 1 : 0;
        engine.AddSystem(bot.get());
    }
    engine::ApplicationLoop loop(engine, window.get());
    loop.Run({options.headless, options.frames});
    if (bot) engine.RemoveSystem(bot.get());
    if (screenshot) {
        engine.RemoveSystem(screenshot.get());
        if (!screenshot->Requested()) return Fail("the run ended before the --at time of the screenshot");
        if (!std::filesystem::exists(options.screenshot))
            return Fail("the screenshot " + options.screenshot + " was not written");
    }
    return 0;
}

} // namespace App
