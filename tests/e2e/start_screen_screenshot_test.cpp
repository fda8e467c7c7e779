// The windowed game on a virtual display: a screenshot one second in shows the start screen, with the
// rider seated on her starting carrier and the way into the shop, and past the tutorial the world
// progress bar.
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
    // The same in a square of `half` pixels either side of a point.
    int CountAround(int x, int y, int half, const std::function<bool(int, int, int)>& is) const {
        return Count(x - half, y - half, x + half, y + half, is);
    }
};

// The start screen of `level` on a fresh save, shot offscreen at 540x960 (half a canvas unit a pixel).
class StartScreenScreenshot : public ::testing::Test {
protected:
    // Runs the game; false when it could not run here (no OpenGL 3.3: the test skips).
    bool Shoot(int level) {
        const std::string shot = (dir.Path() / "start.png").string();
        const std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    std::string(RIDEHOP_BINARY) + " --data-dir " + dir.Path().string() +
                                    " --level " + std::to_string(level) + " --screenshot " + shot +
                                    " --at 1 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe) return false;
        std::array<char, 4096> buffer;
        while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), got);
        const int status = pclose(pipe);
        if (output.find("OpenGL 3.3") != std::string::npos) return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        int channels = 0;
        picture.rgba = stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 4);
        EXPECT_NE(picture.rgba, nullptr) << stbi_failure_reason();
        EXPECT_EQ(picture.width, 540);
        EXPECT_EQ(picture.height, 960);
        return true;
    }
    bool Shot() const { return picture.rgba && picture.width == 540 && picture.height == 960; }

    static bool Violet(int r, int g, int b) { return b > 200 && r > 80 && r < 170 && g < 130; }
    static bool Orange(int r, int g, int b) { return r > 200 && g > 90 && g < 170 && b < 90; }
    static bool White(int r, int g, int b) { return r > 235 && g > 235 && b > 235; }

    testing_support::TempDataDir dir;
    std::string output;
    Picture picture;
};

TEST_F(StartScreenScreenshot, ShowsTheLevelTitleAndTheSeatedRider) {
    if (!Shoot(1)) GTEST_SKIP() << output;
    ASSERT_TRUE(Shot());
    // The level title: 480 x 130 units, 70 under the top; its left end.
    EXPECT_GT(picture.Count(160, 50, 185, 75, Violet), 300);
    // The rider's pink top, above the carrier's shoulders low in the middle of the picture.
    const auto pink = [](int r, int g, int b) { return r > 200 && g < 130 && b > 100; };
    EXPECT_GT(picture.Count(230, 670, 310, 730, pink), 400) << "the rider is on the start screen";
    // The shop button, 40 units in from the lower left; its left strip.
    EXPECT_GT(picture.Count(25, 850, 40, 890, Orange), 300);
}

TEST_F(StartScreenScreenshot, PastTheTutorialShowsTheWorldProgressBar) {
    // Level index 3 is the fourth of the first world's six levels (the tutorial is the first of them).
    if (!Shoot(3)) GTEST_SKIP() << output;
    ASSERT_TRUE(Shot());
    // The title in its pill, in the same place as the start screen's own: the pill's end and the text.
    EXPECT_GT(picture.Count(160, 50, 185, 75, Violet), 300);
    EXPECT_GT(picture.Count(200, 45, 340, 90, White), 300) << "LEVEL 4";

    // The markers, 76 units wide and 16 apart, centred on the track 302 units under the top.
    const auto mint = [](int r, int g, int b) { return g > 190 && r < 140 && b < 170 && g > r + 60; };
    constexpr int kRowY = 151;
    auto markerX = [](int i) { return 155 + 46 * i; };
    for (int done = 0; done < 3; ++done)
        EXPECT_GT(picture.CountAround(markerX(done), kRowY, 15, mint), 250) << "done: marker " << done;
    EXPECT_GT(picture.CountAround(markerX(3), kRowY, 20, Orange), 500) << "the current level's marker";
    for (int toCome = 4; toCome < 6; ++toCome) {
        EXPECT_EQ(picture.CountAround(markerX(toCome), kRowY, 12, mint), 0) << "to come: marker " << toCome;
        EXPECT_EQ(picture.CountAround(markerX(toCome), kRowY, 12, Orange), 0) << "to come: marker " << toCome;
        EXPECT_GT(picture.CountAround(markerX(toCome), kRowY, 20, White), 60) << "its rim: marker " << toCome;
    }
    EXPECT_EQ(picture.CountAround(markerX(6), kRowY, 12, mint), 0) << "six markers, no seventh";

    // The first world's badge on the left (190 units) in its blue sky with a white rim and sun; the
    // second world's on the right (160 units) in its coral sky.
    const auto skyBlue = [](int r, int g, int b) { return b > 235 && r < 100 && g > 130 && g < 180; };
    EXPECT_GT(picture.CountAround(70, kRowY, 45, skyBlue), 300) << "the current world's icon";
    EXPECT_GT(picture.CountAround(70, kRowY, 45, White), 1200) << "its rim and emblem";
    const auto coral = [](int r, int g, int b) { return r > 230 && g > 100 && g < 170 && b > 80 && b < 150; };
    EXPECT_GT(picture.CountAround(470, kRowY, 38, coral), 300) << "the next world's icon";
    EXPECT_EQ(picture.CountAround(70, kRowY, 45, coral), 0);
    EXPECT_EQ(picture.CountAround(470, kRowY, 38, skyBlue), 0);
}

} // namespace
