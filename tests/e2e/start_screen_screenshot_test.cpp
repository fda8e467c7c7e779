// The windowed game on a virtual display: a screenshot one second in shows the start screen, with the
// rider seated on her starting carrier and the way into the shop.
#include "tests/support/temp_data_dir.h"

#include <array>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* rgba = nullptr;
    ~Picture() { stbi_image_free(rgba); }
    // Pixels matching `is` in a rectangle, rows counted from the top.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
                n += is(p[0], p[1], p[2]);
            }
        return n;
    }
};

TEST(StartScreenScreenshot, ShowsTheLevelPanelAndTheSeatedRider) {
    testing_support::TempDataDir dir;
    const std::string shot = (dir.Path() / "start.png").string();
    const std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(RIDEHOP_BINARY) + " --data-dir " + dir.Path().string() +
                                " --level 1 --screenshot " + shot + " --at 1 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer;
    while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), got);
    const int status = pclose(pipe);
    if (out.find("OpenGL 3.3") != std::string::npos) GTEST_SKIP() << out;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    Picture picture;
    int channels = 0;
    picture.rgba = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 4);
    ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // Half a canvas unit a pixel. The level panel: 460 x 140 units, 80 % up; its left end.
    const auto violet = [](int r, int g, int b) { return b > 200 && r > 80 && r < 170 && g < 130; };
    EXPECT_GT(picture.Count(160, 180, 185, 205, violet), 300);
    // The rider's pink top, above the carrier's shoulders low in the middle of the picture.
    const auto pink = [](int r, int g, int b) { return r > 200 && g < 130 && b > 100; };
    EXPECT_GT(picture.Count(230, 670, 310, 730, pink), 400) << "the rider is on the start screen";
    // The shop button, 40 units in from the lower left; its left strip.
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 90 && g < 170 && b < 90; };
    EXPECT_GT(picture.Count(25, 850, 40, 890, orange), 300);
}

} // namespace
