// The level tuning file: the game's own file makes a ramp a new player can climb, and a broken file
// is reported with its name and what is wrong.
#include "content/level_tuning.h"

#include "tests/support/temp_data_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Content::ReadLevelTuning;

// Feeds ReadLevelTuning the shipped tuning file, a small one written here and a range of damaged
// ones, and looks at both halves of the result: the error, which is empty when the file was
// accepted, and the tuning. The tests of good files assert the empty error before they read a
// value. Altered files go to a temporary directory, so the shipped one is only ever read, and
// errors are searched for fragments instead of being compared whole.
TEST(LevelTuningTest, TheGamesFileRampsUpGently) {
    const Content::LevelTuningResult read = ReadLevelTuning(Content::LevelTuningPath());
    ASSERT_EQ(read.error, "");
    const Content::LevelTuning& t = read.tuning;
    // These seeds let level 0 pass its comparisons with no level before it. The comparisons allow
    // equality, so a ramp that has levelled off passes too.
    float lastLength = 0, lastDensity = 1e9f, lastChance = -1;
    for (int level = 0; level <= 40; ++level) {
        const float length = t.LengthOverLevel.GetValue(static_cast<float>(level));
        const float density = t.DensityOverLevel.GetValue(static_cast<float>(level));
        const float chance = t.ObstacleChanceOverLevel.GetValue(static_cast<float>(level));
        EXPECT_GE(length, lastLength) << level;
        EXPECT_LE(density, lastDensity) << level;
        EXPECT_GE(chance, lastChance) << level;
        EXPECT_GE(length, 50.f);
        EXPECT_GT(density, 0.05f) << "always enough carriers to hop on";
        EXPECT_LE(chance, 0.5f) << "never a wall of obstacles";
        lastLength = length, lastDensity = density, lastChance = chance;
    }
    EXPECT_LT(t.ObstacleChanceOverLevel.GetValue(3), 0.1f) << "the first levels are nearly clear";
    EXPECT_GE(t.worlds.size(), 3u);
}

TEST(LevelTuningTest, CurveKeysShapeTheRampAndMissingTangentsFollowTheLine) {
    testing_support::TempDataDir dir;
    // The length curve lists its keys out of time order, and the density ramp has no curve and a
    // min above its max: min and max are the values at the two ends of the level range, not a
    // lower and an upper bound.
    nlohmann::json file = nlohmann::json::parse(R"({
        "LengthOverLevel": {"min": 100, "max": 200, "minValue": 0, "maxValue": 10,
                            "curve": [{"time": 1, "value": 1}, {"time": 0, "value": 0}, {"time": 0.5, "value": 0.1}]},
        "DensityOverLevel": {"min": 0.2, "max": 0.1, "minValue": 0, "maxValue": 10},
        "ObstacleChanceOverLevel": {"min": 0, "max": 0.4, "minValue": 0, "maxValue": 10,
                                    "curve": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0}]},
        "rate": {"min": 0.5, "max": 1}, "runtimeOffset": 25, "riderChance": 0.2, "startOffset": 6,
        "tutorial": {"length": 40, "density": 0.3},
        "worlds": [{"_Color1": [1, 0, 0], "_Color2": [0, 0, 1, 0.5]}]
    })");
    dir.Write("t.json", file.dump());
    const Content::LevelTuningResult read = ReadLevelTuning((dir.Path() / "t.json").string());
    ASSERT_EQ(read.error, "");
    const Content::LevelTuning& t = read.tuning;
    // Level 5 of 0 to 10 is time 0.5, where the key gives 0.1: 100 + 0.1 * (200 - 100) = 110. A
    // straight ramp would give 150.
    EXPECT_NEAR(t.LengthOverLevel.GetValue(5), 110.f, 1e-3f);
    EXPECT_NEAR(t.LengthOverLevel.GetValue(10), 200.f, 1e-3f);
    // Without a curve the ramp is a straight line, so halfway from 0.2 to 0.1 is 0.15.
    EXPECT_NEAR(t.DensityOverLevel.GetValue(5), 0.15f, 1e-5f);
    EXPECT_NEAR(t.ObstacleChanceOverLevel.GetValue(5), 0.2f, 1e-4f) << "an ease with flat ends";
    // At time 0.2 the ease gives 3 * 0.04 - 2 * 0.008 = 0.104, a chance of about 0.042, against
    // 0.08 on a straight line. At level 5 the two agree, so that check alone could not tell them
    // apart.
    EXPECT_LT(t.ObstacleChanceOverLevel.GetValue(2), 0.4f * 0.2f);
    EXPECT_FLOAT_EQ(t.rate.max, 1.f);
    EXPECT_FLOAT_EQ(t.tutorial.length, 40.f);
    // _Color2 is the top of the sky and brings its own alpha here; _Color1, the bottom, has three
    // entries and gets an alpha of 1.
    EXPECT_EQ(t.Sky(0).top, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(t.Sky(7).bottom, glm::vec4(1, 0, 0, 1)) << "worlds past the list take the last sky";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The text is a std::string because two of the cases build theirs at run time.
struct BrokenCase {
    const char* name;
    std::string text;
    const char* mentions;
};

class BrokenTuningTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTuningTest, IsReportedWithTheFileAndTheFault) {
    testing_support::TempDataDir dir;
    dir.Write("level_tuning.json", GetParam().text);
    const std::string path = (dir.Path() / "level_tuning.json").string();
    const Content::LevelTuningResult read = ReadLevelTuning(path);
    EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(GetParam().mentions), std::string::npos) << read.error;
}

// DeeplyNested is 140,000 bytes, well under the 1024 KiB limit, so it is the depth that gets
// refused; Huge is just over 2 MiB but only one level deep. RampValueNotANumber and ShortCurve
// leave out the other sections, yet the fault inside LengthOverLevel must still be named.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTuningTest,
    ::testing::Values(BrokenCase{"NotJson", "{", "not valid JSON"},
                      BrokenCase{"NotAnObject", "[1]", "the top level must be an object"},
                      BrokenCase{"MissingRamp", "{}", "LengthOverLevel is missing"},
                      BrokenCase{
                          "RampValueNotANumber",
                          R"({"LengthOverLevel": {"min": "a", "max": 1, "minValue": 0, "maxValue": 1}})",
                          "LengthOverLevel.min must be a number from 10 to 1000, not \"a\""},
                      BrokenCase{"ShortCurve",
                                 R"({"LengthOverLevel": {"min": 10, "max": 10, "minValue": 0, "maxValue": 1,
                                     "curve": [{"time": 0, "value": 0}]}})",
                                 "LengthOverLevel.curve must be an array of 2 to 32 entries"},
                      BrokenCase{"DeeplyNested", std::string(70000, '[') + std::string(70000, ']'),
                                 "deeper than 16 levels"},
                      BrokenCase{"Huge", "[" + std::string(1 << 21, ' ') + "]", "larger than 1024 KiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped file with one value replaced: every value outside its range is refused, and the message
// names the key as a path into the file and the valid range.
struct OutOfRangeCase {
    const char* pointer; // where in the shipped file
    const char* value;   // what goes there, as JSON
    // The same place as the pointer, in the notation of the message: /worlds/1/_Color2/0 becomes
    // worlds[1]._Color2[0].
    const char* key;
    const char* range;
};

class OutOfRangeTuningTest : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRangeTuningTest, IsRefusedNamingTheKeyAndTheRange) {
    const OutOfRangeCase& c = GetParam();
    std::ifstream shipped(Content::LevelTuningPath());
    nlohmann::json file = nlohmann::json::parse(shipped);
    // Indexing by pointer creates what is absent instead of failing, so a pointer that no longer
    // matches the shipped file would add an entry, not replace one. The value is parsed as JSON,
    // which lets a case put in a whole array.
    file[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
    testing_support::TempDataDir dir;
    dir.Write("level_tuning.json", file.dump());
    const std::string path = (dir.Path() / "level_tuning.json").string();
    const Content::LevelTuningResult read = ReadLevelTuning(path);
    // The space after the key ends it, so that LengthOverLevel.max is not satisfied by a message
    // about LengthOverLevel.maxValue.
    EXPECT_NE(read.error.find(path + ": " + c.key + " "), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.range), std::string::npos) << read.error;
}

// The case that replaces the whole curve keeps each number within its own range: values of 0 and
// 1, tangents of 100. It is the cubic between the keys that leaves 0 to 1, reaching about 9.5 a
// quarter of the way along, so the check has to look at the resulting levels and not just at the
// keys.
INSTANTIATE_TEST_SUITE_P(
    Values, OutOfRangeTuningTest,
    ::testing::Values(
        // A generator that never ends, memory growing by gigabytes.
        OutOfRangeCase{"/LengthOverLevel/max", "1e9", "LengthOverLevel.max", "10 to 1000"},
        OutOfRangeCase{"/DensityOverLevel/max", "1e4", "DensityOverLevel.max", "0.02 to 0.3"},
        OutOfRangeCase{"/tutorial/length", "1e9", "tutorial.length", "10 to 1000"},
        OutOfRangeCase{"/tutorial/density", "1e4", "tutorial.density", "0.02 to 0.3"},
        // Beyond float or int: undefined conversions.
        OutOfRangeCase{"/LengthOverLevel/min", "1e39", "LengthOverLevel.min", "10 to 1000"},
        OutOfRangeCase{"/LengthOverLevel/maxValue", "3000000000", "LengthOverLevel.maxValue", "0 to 1000"},
        OutOfRangeCase{"/DensityOverLevel/minValue", "-1e39", "DensityOverLevel.minValue", "0 to 1000"},
        OutOfRangeCase{"/ObstacleChanceOverLevel/curve/0/outTangent", "1e39",
                       "ObstacleChanceOverLevel.curve[0].outTangent", "-100 to 100"},
        // Negative lengths and densities.
        OutOfRangeCase{"/LengthOverLevel/min", "-50", "LengthOverLevel.min", "10 to 1000"},
        OutOfRangeCase{"/DensityOverLevel/min", "-0.2", "DensityOverLevel.min", "0.02 to 0.3"},
        // The rest of the file.
        OutOfRangeCase{"/LengthOverLevel/minValue", "1.5", "LengthOverLevel.minValue", "a whole number"},
        OutOfRangeCase{"/LengthOverLevel/maxValue", "-1", "LengthOverLevel.maxValue", "0 to 1000"},
        OutOfRangeCase{"/ObstacleChanceOverLevel/max", "1.5", "ObstacleChanceOverLevel.max", "0 to 1"},
        OutOfRangeCase{"/ObstacleChanceOverLevel/curve/1/value", "5",
                       "ObstacleChanceOverLevel.curve[1].value", "0 to 1"},
        OutOfRangeCase{"/ObstacleChanceOverLevel/curve/2/time", "-1", "ObstacleChanceOverLevel.curve[2].time",
                       "0 to 1"},
        OutOfRangeCase{"/ObstacleChanceOverLevel/curve", R"([{"time": 0, "value": 0, "outTangent": 100},
                                                             {"time": 1, "value": 1, "inTangent": 100}])",
                       "ObstacleChanceOverLevel.curve", "at every level"},
        OutOfRangeCase{"/rate/min", "0", "rate.min", "0.05 to 10"},
        OutOfRangeCase{"/rate/max", "0.1", "rate.max", "0.6 to 10"},
        OutOfRangeCase{"/runtimeOffset", "-1", "runtimeOffset", "0 to 100"},
        OutOfRangeCase{"/riderChance", "2", "riderChance", "0 to 1"},
        OutOfRangeCase{"/startOffset", "1e6", "startOffset", "-50 to 50"},
        OutOfRangeCase{"/worlds", "[]", "worlds", "1 to 100 entries"},
        OutOfRangeCase{"/worlds/1/_Color2/0", "2", "worlds[1]._Color2[0]", "0 to 1"},
        OutOfRangeCase{"/worlds/2/_Color1", "[1, 1]", "worlds[2]._Color1", "3 to 4 entries"}));

TEST(LevelTuningTest, AMissingFileIsNamed) {
    const Content::LevelTuningResult read = ReadLevelTuning("/nonexistent/level_tuning.json");
    EXPECT_NE(read.error.find("/nonexistent/level_tuning.json"), std::string::npos);
}

} // namespace
