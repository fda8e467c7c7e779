// The save file format of the persistent models, and how loading copes with odd or damaged files.
#include "core/save_me_ex.h"

#include "engine/core/log.h"
#include "tests/support/temp_data_dir.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Kernel::SaveMeEx::LoadMe;
using Kernel::SaveMeEx::SaveMe;
using Kernel::SaveMeEx::ToSaveText;

// A model with one member of every saved type; names chosen to exercise the case-insensitive order.
class RecordModel : public Kernel::HyperModel {
public:
    RecordModel() : HyperModel("Record") {}

    bool alpha = false;
    int64_t Beta = 0;
    double gamma = 0;
    int32_t Delta = 0;
    std::optional<std::string> epsilon;
    int resets = 0;

    void Reset() override {
        alpha = false;
        Beta = 0;
        gamma = 0;
        Delta = 7; // a non-default launch value
        epsilon.reset();
        ++resets;
    }
    std::vector<Kernel::SavedMember> SavedMembers() override {
        return {
            {"epsilon", &epsilon}, {"Delta", &Delta}, {"gamma", &gamma}, {"Beta", &Beta}, {"alpha", &alpha}};
    }
};

class SaveMeExTest : public ::testing::Test {
protected:
    testing_support::TempDataDir dir;
    engine::CaptureLogSink log;
    RecordModel model;
};

TEST_F(SaveMeExTest, WritesMembersByNameIgnoringCaseAndLeavesDefaultsOut) {
    struct Case {
        const char* what;
        void (*set)(RecordModel&);
        const char* text;
    };
    const Case cases[] = {
        {"all defaults", [](RecordModel&) {}, "{}"},
        {"empty string is kept", [](RecordModel& m) { m.epsilon = ""; }, R"({"epsilon":""})"},
        {"order alpha Beta Delta epsilon gamma",
         [](RecordModel& m) {
             m.alpha = true;
             m.Beta = -9000000000LL;
             m.gamma = 0.5;
             m.Delta = 3;
             m.epsilon = "x";
         },
         R"({"alpha":true,"Beta":-9000000000,"Delta":3,"epsilon":"x","gamma":0.5})"},
        {"escapes", [](RecordModel& m) { m.epsilon = "a\"b\\c\td\n\x01\x1f"; },
         R"({"epsilon":"a\"b\\c\td\n\u0001\u001F"})"},
        {"other characters unchanged", [](RecordModel& m) { m.epsilon = "caf\xc3\xa9 /<>"; },
         "{\"epsilon\":\"caf\xc3\xa9 /<>\"}"},
        {"tiny double in exponent form", [](RecordModel& m) { m.gamma = 0.00001; }, R"({"gamma":1E-05})"},
        {"big double in exponent form", [](RecordModel& m) { m.gamma = 1e15; }, R"({"gamma":1E+15})"},
        {"just below the exponent form", [](RecordModel& m) { m.gamma = 123456789012345.0; },
         R"({"gamma":123456789012345})"},
        {"17 digits when 15 do not read back", [](RecordModel& m) { m.gamma = 0.1 + 0.2; },
         R"({"gamma":0.30000000000000004})"},
        {"negative fraction", [](RecordModel& m) { m.gamma = -2.25; }, R"({"gamma":-2.25})"},
    };
    for (const Case& c : cases) {
        RecordModel m;
        c.set(m);
        EXPECT_EQ(ToSaveText(m), c.text) << c.what;
    }
}

TEST_F(SaveMeExTest, NonFiniteDoubleIsLeftOutWithAWarning) {
    model.gamma = std::numeric_limits<double>::quiet_NaN();
    model.Delta = 1;
    EXPECT_EQ(ToSaveText(model), R"({"Delta":1})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SaveMeExTest, RoundTripThroughTheFile) {
    model.alpha = true;
    model.Beta = std::numeric_limits<int64_t>::min();
    model.gamma = 1.0 / 3.0;
    model.Delta = -1;
    model.epsilon = "tab\there \"quoted\"";
    SaveMe(model);
    EXPECT_FALSE(dir.Exists("Record.save.tmp")) << "no temporary file stays behind";

    RecordModel loaded;
    LoadMe(loaded);
    EXPECT_EQ(loaded.resets, 1);
    EXPECT_TRUE(loaded.alpha);
    EXPECT_EQ(loaded.Beta, model.Beta);
    EXPECT_EQ(loaded.gamma, model.gamma);
    EXPECT_EQ(loaded.Delta, -1);
    EXPECT_EQ(loaded.epsilon, model.epsilon);
}

TEST_F(SaveMeExTest, LoadingOverlaysOnlyTheNamedMembers) {
    struct Case {
        const char* file;
        int32_t delta;
        int64_t beta;
        std::optional<std::string> epsilon;
        int warnings;
    };
    const Case cases[] = {
        {"{}", 7, 0, std::nullopt, 0},                            // reset values stay
        {R"({"Beta":2,"Foo":1})", 7, 2, std::nullopt, 0},         // unknown names ignored
        {R"({"beta":2})", 7, 0, std::nullopt, 0},                 // names match exactly
        {R"({"Delta":"three","Beta":4})", 7, 4, std::nullopt, 1}, // wrong type keeps the reset value
        {R"({"Delta":2.5})", 7, 0, std::nullopt, 1},              // not an integer
        {R"({"Delta":9999999999})", 7, 0, std::nullopt, 1},       // out of range for 32 bits
        {R"({"epsilon":null,"Delta":0})", 0, 0, std::nullopt, 0}, // null is no string
        {R"({"epsilon":"a\u0041"})", 7, 0, std::string("aA"), 0},
    };
    for (const Case& c : cases) {
        dir.Write("Record.save", c.file);
        log.lines.clear();
        RecordModel m;
        LoadMe(m);
        EXPECT_EQ(m.Delta, c.delta) << c.file;
        EXPECT_EQ(m.Beta, c.beta) << c.file;
        EXPECT_EQ(m.epsilon, c.epsilon) << c.file;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.file;
        EXPECT_TRUE(dir.Exists("Record.save")) << "a readable file is never moved: " << c.file;
    }
}

TEST_F(SaveMeExTest, MissingFileLeavesTheResetValuesSilently) {
    model.Delta = 99;
    LoadMe(model);
    EXPECT_EQ(model.Delta, 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveMeExTest, DamagedFileIsSetAsideWithOneWarning) {
    for (const char* garbage : {"garbage{", "[1,2]", "", "\"text\"", "{\"Delta\":1"}) {
        dir.Write("Record.save", garbage);
        std::filesystem::remove(dir.Path() / "Record.save.corrupt");
        log.lines.clear();
        RecordModel m;
        LoadMe(m);
        EXPECT_EQ(m.Delta, 7) << garbage;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << garbage;
        EXPECT_TRUE(log.Contains("Record.save")) << "the warning names the file";
        EXPECT_FALSE(dir.Exists("Record.save")) << garbage;
        EXPECT_EQ(dir.Read("Record.save.corrupt"), garbage) << "the damaged file is kept as it was";
    }
}

TEST_F(SaveMeExTest, AFailedWriteLeavesThePreviousSaveWhole) {
    model.Delta = 1;
    SaveMe(model);
    // A directory where the temporary file would go makes the write fail before anything is replaced.
    std::filesystem::create_directory(dir.Path() / "Record.save.tmp");
    model.Delta = 2;
    SaveMe(model);
    EXPECT_EQ(dir.Read("Record.save"), R"({"Delta":1})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
