// Logging shortcuts and null tests.
#include "core/debug_ex.h"
#include "core/null.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/support/engine_fixture.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Captures what the logging helpers write and compares the text, then tries the null tests on raw
// pointers, shared pointers and engine references. A CaptureLogSink has to exist before the call
// it observes; Lines keeps only the text of each record.
std::vector<std::string> Lines(const engine::CaptureLogSink& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines)
        out.push_back(line.second);
    return out;
}

TEST(DebugEx, TraceLogsEachValueOnItsOwnLine) {
    engine::CaptureLogSink log;
    Utils::DebugEx::Trace(42, "two", 1.5, true);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"42", "two", "1.5", "true"}));
}

TEST(DebugEx, PrintPutsTheMessageFirst) {
    engine::CaptureLogSink log;
    Utils::DebugEx::Print(7, "speed");
    // With an empty message the separator goes too, so the line is not ": alone".
    Utils::DebugEx::Print(std::string("alone"), "");
    Utils::DebugEx::Print(glm::vec3(1, 2, 3));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].second, "speed: 7");
    EXPECT_EQ(log.lines[1].second, "alone");
    // Only the first and last components are looked for, which leaves the vector's exact format
    // open.
    EXPECT_NE(log.lines[2].second.find('1'), std::string::npos);
    EXPECT_NE(log.lines[2].second.find('3'), std::string::npos);
}

class NullTest : public testing_support::EngineFixture {};

TEST_F(NullTest, PointersAndDestroyedReferences) {
    int value = 0;
    EXPECT_TRUE(Utils::Null::Is(static_cast<int*>(nullptr)));
    EXPECT_TRUE(Utils::Null::IsNot(&value));
    EXPECT_TRUE(Utils::Null::Is(std::shared_ptr<int>()));

    engine::Ref<engine::GameObject> object = engine::GameObject::Create();
    EXPECT_TRUE(Utils::Null::IsNot(object));
    engine::Destroy(object.Get());
    // A frame passes before the check, so destruction may be deferred; the reference reads as null
    // although it is still held.
    Step();
    EXPECT_TRUE(Utils::Null::Is(object));
}

} // namespace
