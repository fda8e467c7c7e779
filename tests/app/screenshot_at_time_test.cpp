// A screenshot at a moment of play simulates the frames on the way without drawing them: the picture is
// the one drawing every frame gives, pixel for pixel.
#include "app/game_app.h"
#include "core/hyper_loader.h"
#include "core/singleton.h"
#include "engine/platform/window.h"
#include "tests/support/temp_data_dir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#ifdef RIDEHOP_SANITIZE_SUPPORT
extern "C" int ridehop_skip_leak_scan;
#endif

namespace {

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotAtTime, SkippingTheFramesOnTheWayGivesTheSamePicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "0", 0);
#ifdef RIDEHOP_SANITIZE_SUPPORT
    ridehop_skip_leak_scan = 1;
#endif
    {
        engine::Window probe;
        std::string error;
        if (!probe.Open("probe", 64, 64, &error)) GTEST_SKIP() << "no OpenGL context: " << error;
    }
    testing_support::TempDataDir dir;
    // The bot plays into the level, so carriers walk, animate and throw shadows by the moment of the shot.
    const auto shoot = [&](const std::string& name, bool drawEveryFrame) {
        App::CommandLine options;
        options.dataDir = (dir.Path() / name).string();
        options.level = 3;
        options.seed = 7;
        options.autoplay = true;
        options.width = 135;
        options.height = 240;
        options.screenshot = (dir.Path() / (name + ".png")).string();
        options.screenshotAt = 1.5;
        options.screenshotDrawsEveryFrame = drawEveryFrame;
        Kernel::Singleton<Kernel::HyperLoader>::Init();
        const int exit = App::RunGame(options);
        Kernel::Singleton<Kernel::HyperLoader>::Init();
        return exit == 0 ? Bytes(options.screenshot) : std::vector<char>{};
    };
    const std::vector<char> skipped = shoot("skipped", false);
    const std::vector<char> drawn = shoot("drawn", true);
    ASSERT_FALSE(skipped.empty());
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(skipped == drawn) << "the PNGs differ";
}

} // namespace
