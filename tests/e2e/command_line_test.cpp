// The program as a player or a script starts it: flow events on stdout, saves, and bad input.
#include "tests/support/temp_data_dir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Starts the real program through a shell with various options and judges it by its exit code, its
// combined output and the files it leaves behind. Most cases run without a window for a fixed
// number of frames, while the screenshot cases use an offscreen video driver. Each test has its
// own temporary data directory, filled with a save first where the case needs one. The event lines
// on stdout serve as the record of the game's flow, so their exact wording matters here.
struct ProgramRun {
    int exitCode = -1;
    std::string out; // stdout and stderr together
};

// The environment text is put in front of the program's path in the shell command, so it can be an
// env call with variables or even a change of directory ending in &&. The exit code stays -1 if
// the shell could not be started or did not exit normally, which matches no expected code.
ProgramRun RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + RIDEHOP_BINARY + " " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CommandLineTest : public ::testing::Test {
protected:
    // The extra options go last, after the data directory and a space, so a test can add to the
    // common line without repeating it.
    std::string Headless(const std::string& more = "") const {
        return "--headless --frames 30 --print-events --data-dir " + dir.Path().string() + " " + more;
    }
    testing_support::TempDataDir dir;
};

TEST_F(CommandLineTest, FreshDataDirectoryReachesTheStartMenu) {
    const ProgramRun run = RunGame(Headless());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Stdout and stderr together: the debug analytics back-end logs each event after the printer's line.
    std::string flow;
    // Only lines that begin with one of these words are kept, so log messages mixed into the same
    // output do not disturb the comparison. The kept lines are compared as one text, which checks
    // their order, that none is extra, and the play time to its last digit. Game time must
    // therefore not depend on the speed of the machine.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("analytics ", 0) == 0 || line.rfind("state", 0) == 0 || line.rfind("level-", 0) == 0)
            flow += line + "\n";
    EXPECT_EQ(flow, "analytics design GameLaunched\nstate Loading\nanalytics design Session:0:Started 0\n"
                    "level-loaded 0 1\nlevel-generated 0 11 20\nstate StartMenu\nanalytics design "
                    "Session:0:Played 0.483333\n")
        << run.out;
    EXPECT_NE(run.out.find("Bake time: "), std::string::npos) << "the level's sky was baked";
}

TEST_F(CommandLineTest, TheSavedLevelIsLoaded) {
    dir.Write("GameModel.save", R"({"Level":3,"Money":250})");
    const ProgramRun run = RunGame(Headless());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The space after the number keeps level 3 from matching level 30.
    EXPECT_NE(run.out.find("level-loaded 3 "), std::string::npos) << run.out;
}

TEST_F(CommandLineTest, LevelOptionOverridesTheSave) {
    dir.Write("GameModel.save", R"({"Level":3})");
    const ProgramRun run = RunGame(Headless("--level 1"));
    EXPECT_NE(run.out.find("level-loaded 1 "), std::string::npos) << run.out;
}

TEST_F(CommandLineTest, GarbageSaveStartsFreshWithOneWarningAndIsKeptAside) {
    // The hex escape ends at the g, which is not a hex digit, so the file starts with a single
    // control byte followed by readable text.
    dir.Write("GameModel.save", "\x01garbage{");
    const ProgramRun run = RunGame(Headless());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("level-loaded 0 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("state StartMenu"), std::string::npos) << run.out;
    size_t warnings = 0;
    // This counts the word anywhere in the output, so a warning about something unrelated would
    // fail the test as well.
    for (size_t at = run.out.find("warning"); at != std::string::npos; at = run.out.find("warning", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << run.out;
    // The name after the prefix varies, so the file is looked up by prefix. Its content must be
    // byte for byte what was written, since the player's damaged save is set aside and not
    // rewritten.
    const std::vector<std::string> aside = dir.Names("GameModel.save.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0]), "\x01garbage{");
}

// A bad option or value exits 2 before anything starts; a start that fails later exits 1.
TEST_F(CommandLineTest, BadInputGetsAMessageAndItsExitCode) {
    // Unsetting both variables makes the run behave as on a machine without a display, whatever
    // the test machine has.
    const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
        // The default lets the rows that need no special environment leave this out.
        std::string environment = "";
    };
    // The message is only a part of the output that must appear. Some rows pass one check to reach
    // the next: 8192x8192 has both sides in range but comes to 67108864 pixels, above the limit of
    // 16777216, and insets of 300 and 300 are each in range but together exceed the width of 540.
    const Case cases[] = {
        {"--no-such-option", 2, "--no-such-option"},
        {"--frames lots", 2, "--frames"},
        {"--level -2", 2, "--level"},
        {"--seed", 2, "--seed"},
        {"--seed -1", 2, "--seed"},
        {"--size 540by960", 2, "--size"},
        {"--size 10x10", 2, "--size: Value 10 not in range 64 to 8192"},
        {"--size 100x100x100", 2, "--size: At Most 2 required but received 3"},
        {"--size 540", 2, "--size: At least 2 required but received 1"},
        {"--size 16384x16384", 2, "--size: Value 16384 not in range 64 to 8192"},
        {"--size 8192x8192", 2, "--size: at most 16777216 pixels in all, not 8192x8192"},
        {"--safe-area 1,2,3", 2, "--safe-area: At least 4 required but received 3"},
        {"--outfit Nobody", 2, "Ocean"}, // the message lists the outfits there are
        {"--safe-area 1,2,3,4,5", 2, "--safe-area: At Most 4 required but received 5"},
        {"--safe-area 0,-1,0,0", 2, "--safe-area: Value -1 not in range 0 to 8192"},
        {"--safe-area 300,0,300,0", 2,
         "--safe-area: must leave at least 64 pixels each way of the 540x960 window"},
        {"--screenshot x.png --at nan", 2, "--at: must be a number, not \"nan\""},
        {"--screenshot x.png --at -1", 2, "--at: Value -1 not in range"},
        {"--at 2", 2, "--at requires --screenshot"},
        {"--runs 2", 2, "--runs requires --autoplay"},
        {"--data-dir --headless", 2, "--data-dir: is \"--headless\", which looks like an option"},
        {"--data-dir ''", 2, "--data-dir: must not be empty"},
        {"--screenshot --headless", 2, "--screenshot: is \"--headless\", which looks like an option"},
        {"--headless --screenshot x.png", 2, "--screenshot"},
        {"--data-dir /proc/no/such/place --headless --frames 1", 1, "/proc/no/such/place"},
        {"--frames 1", 1, "--headless", kNoDisplay + " -u SDL_VIDEODRIVER"},
        {"--frames 1", 1, "--headless", kNoDisplay + " SDL_VIDEODRIVER=x11"},
    };
    for (const Case& c : cases) {
        // A line that were wrongly accepted would start the game: let it end soon.
        const std::string frames = c.arguments.find("--frames") == std::string::npos ? "--frames 3 " : "";
        const ProgramRun run = RunGame(frames + c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << "\n" << run.out;
        // A sanitizer report fails the row even when the exit code and message are as expected.
        EXPECT_EQ(run.out.find("Sanitizer"), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

TEST_F(CommandLineTest, BoundsOfTheWindowAndTheNotchAreAccepted) {
    // These sit exactly on the limits. 4096 times 4096 is 16777216 pixels, the most allowed, and
    // the insets take 4032 from each direction, leaving the least allowed, 64.
    for (const std::string arguments : {"--size 64x8192", "--size 4096x4096 --safe-area 2016,0,2016,4032"}) {
        const ProgramRun run = RunGame(Headless(arguments));
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.out;
    }
    // The change of directory makes the relative path resolve inside the temporary directory, and
    // it needs the program's own path to be absolute. The leading ./ is what tells this folder
    // name from an option, which is refused as a bare value.
    const ProgramRun dashed =
        RunGame("--headless --frames 3 --data-dir ./--headless", "cd " + dir.Path().string() + " &&");
    EXPECT_EQ(dashed.exitCode, 0) << dashed.out;
    EXPECT_TRUE(dir.Exists("--headless")) << "a folder whose name starts with a dash, written as a path";
}

// The PNG header holds the picture's size right after the signature and the IHDR tag.
std::pair<int, int> PngSize(const std::string& bytes) {
    // The signature takes 8 bytes, the chunk length 4 and the tag 4, so the width starts at byte
    // 16 and the height at 20, and 24 bytes are needed. The letters PNG start at byte 1. Anything
    // else gives 0 by 0, which equals no real picture size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the highest byte first. The casts matter where char is signed:
        // 480 is stored as 00 00 01 E0, and E0 would otherwise become -32 and spoil the upper
        // bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

TEST_F(CommandLineTest, ScreenshotAtAGameTimeWritesThePictureAndExits) {
    const std::string shot = (dir.Path() / "shot.png").string();
    // The run cannot be headless, as that option is refused together with a screenshot, so SDL is
    // given drivers that need no display or sound device. No frame count is given either: the
    // program has to end by itself once the picture is written.
    const ProgramRun run =
        RunGame("--data-dir " + dir.Path().string() + " --size 270x480 --safe-area 0,40,0,0 " +
                    "--print-events --screenshot " + shot + " --at 0.5",
                "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("state StartMenu"), std::string::npos)
        << "0.5 s is past the first load: " << run.out;
    EXPECT_EQ(PngSize(dir.Read("shot.png")), std::make_pair(270, 480));
}

TEST_F(CommandLineTest, AScreenshotTheRunNeverReachesIsAnError) {
    // Three frames end long before 60 seconds of game time, so the picture is never due. The run
    // must report that and not exit as if it had worked.
    const ProgramRun run = RunGame("--data-dir " + dir.Path().string() + " --frames 3 --screenshot " +
                                       (dir.Path() / "late.png").string() + " --at 60",
                                   "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.out.find("--at"), std::string::npos) << run.out;
}

TEST_F(CommandLineTest, TheArenaPlaysItselfToAnEndingUnderTheBot) {
    // The frame count is an upper limit that gives the bot time to finish, and the seed is fixed.
    const ProgramRun run =
        RunGame("--headless --print-events --arena --autoplay --seed 3 --frames 6000 --data-dir " +
                dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("state Game\n"), std::string::npos)
        << "the bot tapped the start panel: " << run.out;
    // The bot may win or lose, and either ending shows that the arena was played through.
    const bool ended = run.out.find("state LevelCompleted") != std::string::npos ||
                       run.out.find("state LevelFailed") != std::string::npos;
    EXPECT_TRUE(ended) << run.out;
    EXPECT_NE(run.out.find("\nmoney 0 "), std::string::npos)
        << "coins reached the level's counter: " << run.out;
    // The run used the player's data directory, so a save at its top level would mean that the
    // arena had written over the player's progress.
    EXPECT_FALSE(dir.Exists("GameModel.save")) << "the arena keeps its saves apart from the player's";
    EXPECT_TRUE(dir.Exists("arena"));
}

TEST_F(CommandLineTest, AGeneratedLevelIsAnnouncedAndTheBotStartsIt) {
    const ProgramRun run =
        RunGame("--headless --autoplay --print-events --seed 5 --frames 400 --level 2 --data-dir " +
                dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Level 2: 89 m of track is 8 tiles, with the lead-in and five run-out tiles; 2 by 20 carriers.
    EXPECT_NE(run.out.find("level-generated 2 14 40\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("state Game\n"), std::string::npos)
        << "the bot tapped the start panel: " << run.out;
}

TEST_F(CommandLineTest, RunsStopsTheBotAfterThatManyEndings) {
    // The frame count is far above what one level should need, so that the limit on runs is what
    // ends the program.
    const ProgramRun run = RunGame(
        "--headless --autoplay --print-events --runs 1 --seed 2 --level 1 --frames 20000 --data-dir " +
        dir.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Wins and losses are added up, since either one uses up the single run allowed.
    size_t endings = 0;
    for (const char* ending : {"state LevelCompleted\n", "state LevelFailed\n"})
        for (size_t at = run.out.find(ending); at != std::string::npos; at = run.out.find(ending, at + 1))
            ++endings;
    EXPECT_EQ(endings, 1u) << run.out;
    // The inner search finds the first ending, and the outer one looks for a load only from there
    // on, so the load at the start of the program does not count. With no ending at all this would
    // pass, but the count above would already have failed.
    EXPECT_EQ(run.out.find("state Loading", run.out.find("state Level")), std::string::npos)
        << "no next level was started: " << run.out;
}

} // namespace
