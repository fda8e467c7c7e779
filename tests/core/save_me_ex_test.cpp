// The save file format of the persistent models, and how loading copes with odd or damaged files.
#include "core/save_me_ex.h"

#include "engine/core/log.h"
#include "tests/support/temp_data_dir.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <regex>
#include <sys/resource.h>

namespace {

using Kernel::SaveMeEx::LoadMe;
using Kernel::SaveMeEx::SaveMe;
using Kernel::SaveMeEx::ToSaveText;

// A model with one member of every saved type; names chosen to exercise the case-insensitive order.
class RecordModel : public Kernel::HyperModel {
public:
    // The name decides the file: this model is saved as Record.save.
    RecordModel() : HyperModel("Record") {}

    bool alpha = false;
    int64_t Beta = 0;
    double gamma = 0;
    int32_t Delta = 0;
    // Empty optional and empty string are different states: the first is left out of the save, the
    // second is written as "".
    std::optional<std::string> epsilon;
    int resets = 0;

    void Reset() override {
        alpha = false;
        Beta = 0;
        gamma = 0;
        // Being neither 0 nor a value the files below use for Delta, 7 shows that the member was
        // reset and then left alone.
        Delta = 7; // a non-default launch value
        epsilon.reset();
        // Counts calls, so a test can check that one load resets exactly once.
        ++resets;
    }
    // Listed in reverse of the expected order, so sorted output cannot come from the listing
    // itself. The entries point into this object and are valid only while it lives. The two
    // numbers after Delta are the lowest and highest values a load accepts.
    std::vector<Kernel::SavedMember> SavedMembers() override {
        return {{"epsilon", &epsilon},
                {"Delta", &Delta, -1000, 1000},
                {"gamma", &gamma},
                {"Beta", &Beta},
                {"alpha", &alpha}};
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
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the model passed in.
        void (*set)(RecordModel&);
        const char* text;
    };
    // The mixed-case names matter: sorting by character code would put Beta and Delta before
    // alpha. For doubles, 0.1 + 0.2 printed with 15 digits is 0.3, which reads back as a different
    // number, so 17 digits are used; 1e15 is where the exponent form starts on the large side.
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
        // A new model that has not been reset, so Delta is 0 here rather than 7 and the first case
        // gives "{}".
        RecordModel m;
        c.set(m);
        EXPECT_EQ(ToSaveText(m), c.text) << c.what;
    }
}

TEST_F(SaveMeExTest, NonFiniteDoubleIsLeftOutWithAWarning) {
    // JSON has no way to write NaN, so writing it would make the whole file unreadable. Dropping
    // the one member keeps Delta in the text.
    model.gamma = std::numeric_limits<double>::quiet_NaN();
    model.Delta = 1;
    EXPECT_EQ(ToSaveText(model), R"({"Delta":1})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SaveMeExTest, RoundTripThroughTheFile) {
    model.alpha = true;
    // The lowest 64-bit value has no positive counterpart, so code that negates it in a signed
    // type on the way out or in would overflow.
    model.Beta = std::numeric_limits<int64_t>::min();
    // One third has no finite decimal form, so the exact comparison below passes only if enough
    // digits are written to restore the same double.
    model.gamma = 1.0 / 3.0;
    model.Delta = -1;
    model.epsilon = "tab\there \"quoted\"";
    SaveMe(model);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Record.save"}) << "no temporary file stays behind";

    // Loading into a second object makes sure that the values come from the file and not from the
    // model that was saved.
    RecordModel loaded;
    LoadMe(loaded);
    EXPECT_EQ(loaded.resets, 1);
    EXPECT_TRUE(loaded.alpha);
    EXPECT_EQ(loaded.Beta, model.Beta);
    EXPECT_EQ(loaded.gamma, model.gamma);
    EXPECT_EQ(loaded.Delta, -1);
    EXPECT_EQ(loaded.epsilon, model.epsilon);
}

// One member that does not fit costs that member only; the rest of the file loads and the file stays.
TEST_F(SaveMeExTest, LoadingOverlaysOnlyTheNamedMembersThatFit) {
    // The middle columns give the members expected after the load; one the file does not supply is
    // expected at its reset value: 7, 0 or no string.
    struct Case {
        const char* file;
        int32_t delta;
        int64_t beta;
        std::optional<std::string> epsilon;
        int warnings;
    };
    // For example, Delta 1001 is a whole number that fits 32 bits but lies above 1000, so Delta
    // stays 7, Beta still becomes 4 and one warning is logged. 9999999999 already fails the 32-bit
    // range. An explicit Delta of 0 counts as a value and replaces the reset 7.
    const Case cases[] = {
        {"{}", 7, 0, std::nullopt, 0},                            // reset values stay
        {R"({"Beta":2,"Foo":1})", 7, 2, std::nullopt, 0},         // unknown names ignored
        {R"({"beta":2})", 7, 0, std::nullopt, 0},                 // names match exactly
        {R"({"Delta":"three","Beta":4})", 7, 4, std::nullopt, 1}, // wrong type keeps the reset value
        {R"({"Delta":2.5})", 7, 0, std::nullopt, 1},              // not an integer
        {R"({"Delta":9999999999})", 7, 0, std::nullopt, 1},       // out of range for 32 bits
        {R"({"epsilon":null,"Delta":0})", 0, 0, std::nullopt, 0}, // null is no string
        {R"({"epsilon":"a\u0041"})", 7, 0, std::string("aA"), 0},
        // Numbers no double holds are that member's problem, not the file's.
        {R"({"Delta":1e400,"Beta":4})", 7, 4, std::nullopt, 1},
        {R"({"Beta":-1e400,"Delta":3})", 3, 0, std::nullopt, 1},
        {R"({"Delta":[1e400],"Beta":4,"epsilon":"x"})", 7, 4, std::string("x"), 1},
        {R"({"Beta":1e-400,"Delta":3})", 3, 0, std::nullopt, 0}, // underflows to 0, a whole number
        // The member's own range: Delta lies within -1000..1000.
        {R"({"Delta":1000,"Beta":4})", 1000, 4, std::nullopt, 0},
        {R"({"Delta":1001,"Beta":4})", 7, 4, std::nullopt, 1},
        {R"({"Delta":-1001,"Beta":4})", 7, 4, std::nullopt, 1},
        {R"({"Delta":{"x":[1]},"Beta":4})", 7, 4, std::nullopt, 1},
        {R"({"Delta":1,"Delta":2})", 2, 0, std::nullopt, 0}, // the last of equal names wins
        {" \n{ \"Delta\" : 5 ,\t\"Beta\":6 }\r\n", 5, 6, std::nullopt, 0},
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
        // Cases without warnings are not searched for names, since nothing should have been
        // logged.
        if (c.warnings > 0) {
            EXPECT_TRUE(log.Contains("Record.save")) << "the warning names the file: " << c.file;
            EXPECT_TRUE(log.Contains("member Delta") || log.Contains("member Beta"))
                << "and the member: " << c.file;
        }
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"Record.save"})
            << "a readable file is never moved: " << c.file;
    }
}

// Hostile nesting: reading is bounded for any depth, and a file nested deeper than a save ever is
// counts as damaged.
TEST_F(SaveMeExTest, NestingBeyondTheLimitSetsTheFileAsideWithoutCrashing) {
    // Builds the deep texts by repetition, so that the nesting depth can be read off the count.
    const auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    // A reader that calls itself once per level could exhaust the stack at 70,000 levels. The
    // second text is never closed, yet it must be reported for its depth. The last mixes kinds:
    // object, array and object make 3 levels, and 63 arrays bring it to 66.
    const std::string cases[] = {
        R"({"Delta":)" + repeat("[", 70'000) + repeat("]", 70'000) + "}",
        R"({"Delta":)" + repeat("[", 70'000) + "}",
        R"({"Delta":)" + repeat(R"({"a":)", 70'000) + "1" + repeat("}", 70'000) + "}",
        R"({"Delta":)" + repeat("[", 64) + repeat("]", 64) + "}", // 65 deep, the object counted
        R"({"Beta":4,"Delta":[1,{"b":)" + repeat("[", 63) + repeat("]", 63) + "}]}",
    };
    for (const std::string& text : cases) {
        dir.Write("Record.save", text);
        // Clears the file set aside by the previous case, so that the count of one below belongs
        // to this case alone.
        for (const std::string& name : dir.Names("Record.save.corrupt"))
            std::filesystem::remove(dir.Path() / name);
        log.lines.clear();
        RecordModel m;
        LoadMe(m);
        // The texts run to hundreds of thousands of characters; the first 40 identify a case in a
        // failure message.
        const std::string what = text.substr(0, 40);
        EXPECT_EQ(m.Delta, 7) << what;
        EXPECT_EQ(m.Beta, 0) << "nothing of a damaged file loads: " << what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << what;
        EXPECT_TRUE(log.Contains("nests deeper than 64 levels")) << what;
        EXPECT_FALSE(dir.Exists("Record.save")) << what;
        ASSERT_EQ(dir.Names("Record.save.corrupt").size(), 1u) << what;
        // Moved, not rewritten: the content must match to the last byte.
        EXPECT_EQ(dir.Read(dir.Names("Record.save.corrupt")[0]), text) << what;
    }
}

TEST_F(SaveMeExTest, NestingWithinTheLimitCostsOnlyThatMemberAndIsNotPrinted) {
    // One level less than the shortest refused case: still a readable file, with a member of the
    // wrong kind.
    const std::string deep = std::string(63, '[') + std::string(63, ']'); // 64 deep with the object
    dir.Write("Record.save", R"({"Delta":)" + deep + R"(,"Beta":4,"epsilon":"[[[[{{{{"})");
    LoadMe(model);
    EXPECT_EQ(model.Delta, 7);
    EXPECT_EQ(model.Beta, 4);
    EXPECT_EQ(model.epsilon, "[[[[{{{{") << "brackets inside a string do not nest";
    // Has to be an assertion that stops the test, because lines[0] is read below.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("member Delta holds an array where a whole number belongs"));
    // The value alone is 126 brackets long, so quoting it on top of the path and the wording would
    // lengthen the message needlessly.
    EXPECT_LT(log.lines[0].second.size(), 200u) << "the message names the value's kind, not its text";
}

TEST_F(SaveMeExTest, MissingFileLeavesTheResetValuesSilently) {
    // Set beforehand to show that a load resets the model even when there is no file to read.
    model.Delta = 99;
    LoadMe(model);
    EXPECT_EQ(model.Delta, 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveMeExTest, DamagedFileIsSetAsideWithOneWarning) {
    // Some of these hold valid JSON that is no object, such as [1,2] and "text". Others contain a
    // usable Delta followed by a fault, such as a missing brace or a stray x, and must still load
    // nothing. The rest cover bad literals, commas, names, escapes, brackets and a byte that is
    // not valid UTF-8.
    for (const char* garbage : {"garbage{", "[1,2]", "", "\"text\"", "{\"Delta\":1", "{\"Delta\":1}x",
                                "{\"Delta\":tru}", "{\"Delta\":1,}", "{Delta:1}", "{\"De\\qlta\":1}",
                                "{\"Delta\":\"\xff\"}", "{\"Delta\":[1,,2]}", "{\"Delta\":[1}"}) {
        dir.Write("Record.save", garbage);
        for (const std::string& name : dir.Names("Record.save.corrupt"))
            std::filesystem::remove(dir.Path() / name);
        log.lines.clear();
        RecordModel m;
        LoadMe(m);
        EXPECT_EQ(m.Delta, 7) << garbage;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << garbage;
        EXPECT_TRUE(log.Contains("Record.save")) << "the warning names the file";
        EXPECT_FALSE(dir.Exists("Record.save")) << garbage;
        const std::vector<std::string> aside = dir.Names("Record.save.corrupt");
        // Stops the test before aside[0] is read from an empty list.
        ASSERT_EQ(aside.size(), 1u) << garbage;
        EXPECT_EQ(dir.Read(aside[0]), garbage) << "the damaged file is kept as it was";
    }
}

TEST_F(SaveMeExTest, EachDamagedFileIsKeptUnderItsOwnStampedName) {
    const char* damaged[] = {"first{", "second{", "third{"};
    for (const char* text : damaged) {
        dir.Write("Record.save", text);
        LoadMe(model);
    }
    const std::vector<std::string> aside = dir.Names("Record.save.corrupt");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> kept;
    for (const std::string& name : aside) {
        // The stamp is eight digits of date and six of time. Loads within the same second share
        // it, so an optional trailing number keeps the names apart.
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(Record\.save\.corrupt-\d{8}-\d{6}(-\d+)?)")))
            << name;
        kept.push_back(dir.Read(name));
    }
    // Names need not list the files in the order they were set aside, so the contents are sorted
    // before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first{", "second{", "third{"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

// The file size limit stands in for a full disk: the temporary file cannot take the new contents.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one, because an ordinary process may raise its
    // soft limit again only up to the hard limit.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error that the save code can handle.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Both settings apply to the whole process, so leaving them in place would break file writes
    // in later tests.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(SaveMeExTest, AFailedWriteKeepsThePreviousSaveAndTheNextChangeTriesAgain) {
    model.Delta = 1;
    SaveMe(model);
    EXPECT_EQ(dir.Read("Record.save"), R"({"Delta":1})");
    {
        // The new text, {"Delta":2}, takes 11 bytes, so the write fails partway, after 4. The
        // block ends the limit before the retry below.
        const FileSizeLimit full(4);
        model.Delta = 2;
        SaveMe(model);
        // The old content survives because the new text goes to a temporary file first and takes
        // the save's place only when complete.
        EXPECT_EQ(dir.Read("Record.save"), R"({"Delta":1})");
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Could not save " + (dir.Path() / "Record.save").string()));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Record.save"}) << "the cut-off temporary file is gone";

    model.Delta = 3;
    SaveMe(model);
    EXPECT_EQ(dir.Read("Record.save"), R"({"Delta":3})");
    // Still the one error from the failed attempt: the retry succeeded without adding another.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
