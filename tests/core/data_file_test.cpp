// Reading a shipped data file: only a regular file of bounded size, parsed to a bounded depth.
#include "core/data_file.h"

#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Kernel::DataFile::Parse;
using Kernel::DataFile::ReadText;

// Runs ReadText over real directory entries and Parse over literal text. ReadText returns false
// and fills the error for an entry it refuses; Parse carries its error in the result, next to the
// root value.
TEST(DataFileTest, OnlyARegularFileOfBoundedSizeIsRead) {
    testing_support::TempDataDir dir;
    dir.Write("good.json", "{}");
    dir.Write("limit.json", std::string(Kernel::DataFile::kMaxBytes, ' '));
    dir.Write("large.json", std::string(Kernel::DataFile::kMaxBytes + 1, ' '));
    std::filesystem::create_directory(dir.Path() / "folder.json");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it carelessly would hang here.
    ASSERT_EQ(mkfifo((dir.Path() / "fifo.json").c_str(), 0600), 0);
    struct Case {
        const char* file;
        bool read;
        const char* error;
    };
    const Case cases[] = {
        {"good.json", true, ""},
        {"limit.json", true, ""},
        {"large.json", false, "is larger than 1024 KiB"},
        {"folder.json", false, "is not a regular file"},
        {"fifo.json", false, "is not a regular file"}, // and does not wait for a writer
        {"missing.json", false, "cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_EQ(ReadText((dir.Path() / c.file).string(), text, error), c.read) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
    }
}

TEST(DataFileTest, NestingDeeperThanTheLimitIsRefusedWithoutRecursion) {
    // The limit is inclusive and counts open arrays and objects together: [[1]] is two levels, and
    // so is an object within an object.
    EXPECT_EQ(Parse("[[1]]", 2).error, "");
    EXPECT_EQ(Parse(R"({"a":{"b":1}})", 2).error, "");
    EXPECT_EQ(Parse("[[[1]]]", 2).error, "nests arrays or objects deeper than 2 levels");
    EXPECT_EQ(Parse(R"({"a":[{}]})", 2).error, "nests arrays or objects deeper than 2 levels");
    // 524288 brackets each way make 1048576 bytes, exactly 1024 KiB, so even a file within the
    // size limit could nest this deep and exhaust a recursive parser's stack.
    const std::string deep = std::string(1 << 19, '[') + std::string(1 << 19, ']');
    EXPECT_EQ(Parse(deep).error, "nests arrays or objects deeper than 16 levels");
    EXPECT_TRUE(Parse(deep).root.is_null());
    EXPECT_NE(Parse("[1,]").error.find("is not valid JSON"), std::string::npos);
}

} // namespace
