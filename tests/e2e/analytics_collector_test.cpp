// The game, pointed at a local collector, reports its play: a tutorial and two levels played by the
// bot arrive in order, and events made while the collector is away arrive once it is back, each once.
#include "support/local_collector.h"
#include "tests/support/temp_data_dir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>

namespace {

using testing_support::LocalCollector;

// Runs the real program as a child process against a collector inside the test, then compares what
// the program printed with what arrived. Each case first writes a settings file into a temporary
// data directory and then starts the game there. Runs within one case share that directory, so
// events left undelivered by one run can be sent by a later one.
class AnalyticsCollectorTest : public ::testing::Test {
protected:
    void Configure(const std::string& url) {
        dir.Write("AnalyticsSettings.json", std::string("{\"GameKey\":\"") + LocalCollector::kGameKey +
                                                "\",\"SecretKey\":\"" + LocalCollector::kSecretKey +
                                                "\",\"Url\":\"" + url + "\"}");
    }
    // Blocks until the program has ended and returns its stdout and stderr as one text. A non-zero
    // exit status is recorded as a failure, but the text is still returned, so the caller's checks
    // go on.
    std::string Run(const std::string& arguments) {
        const std::string command = std::string(RIDEHOP_BINARY) + " --headless --data-dir " +
                                    dir.Path().string() + " " + arguments + " 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer;
        // The loop ends when the program closes its output. The pipe has to be drained before
        // pclose, or a program with much to print could block on a full pipe.
        while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
            out.append(buffer.data(), got);
        EXPECT_EQ(pclose(pipe), 0) << out;
        return out;
    }
    testing_support::TempDataDir dir;
};

TEST_F(AnalyticsCollectorTest, ATutorialAndTwoLevelsArriveInOrder) {
    LocalCollector collector;
    Configure(collector.Url());
    // Four endings: the bot may lose a level and play it again, so milestones are looked for in order.
    const std::string out = Run("--autoplay --runs 4 --print-events");
    EXPECT_EQ(out.find(LocalCollector::kSecretKey), std::string::npos) << "the secret was shown";
    // Each event the game printed is one the collector received.
    size_t printed = 0;
    // The leading newline limits the match to the start of a line, so log lines that merely
    // mention analytics are not counted.
    for (size_t at = out.find("\nanalytics "); at != std::string::npos; at = out.find("\nanalytics ", at + 1))
        ++printed;
    for (const char* line :
         {"\nanalytics design GameLaunched\n", "\nanalytics design Session:0:Started 0\n",
          "\nanalytics progression Start:Level 0\n", "\nanalytics progression Complete:Level 1\n",
          "\nanalytics design Session:0:Played "})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    const std::vector<std::string> milestones = {
        "user",
        "design GameLaunched",
        "design Session:0:Started",
        "progression Start:Level 0",
        "design Levels:0:Started",
        "progression Complete:Level 0",
        "design Levels:0:Completed",
        "progression Start:Level 1",
        "design Levels:1:Started",
        "progression Complete:Level 1",
        "design Levels:1:Completed",
        "design Session:0:Played",
        "session_end",
    };
    const std::vector<std::string> names = collector.Names();
    // The search resumes just past the last match, so each milestone must come after the one
    // before it. Other events may lie between them, such as those of a lost level played again.
    auto next = names.begin();
    for (const std::string& milestone : milestones) {
        next = std::find(next, names.end(), milestone);
        ASSERT_NE(next, names.end()) << milestone << " missing or out of order\n" << out;
        ++next;
    }
    EXPECT_EQ(names.front(), "user");
    EXPECT_EQ(names.back(), "session_end");
    // The user and session_end events are sent without being printed, so they are left out before
    // the two counts are compared.
    EXPECT_EQ(printed,
              static_cast<size_t>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
                  return n != "user" && n != "session_end";
              })));
    EXPECT_EQ(collector.BadSignatures(), 0);
    EXPECT_TRUE(collector.Rejections().empty());
    const auto events = collector.Events();
    for (const auto& e : events) {
        // The milestones above have already proved that at least one such event arrived, so this
        // loop cannot pass by finding nothing.
        if (e.value("event_id", "") != "Levels:1:Completed") continue;
        EXPECT_GT(e["value"].get<double>(), 5.0); // play time in seconds
        EXPECT_LT(e["value"].get<double>(), 120.0);
    }
    // All events come from a single run of the program and must share one session id.
    std::set<std::string> sessions;
    for (const auto& e : events)
        sessions.insert(e["session_id"].get<std::string>());
    EXPECT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(dir.Exists("AnalyticsQueue.db.corrupt"));
    EXPECT_EQ(dir.Read("AnalyticsSettings.json").find(LocalCollector::kSecretKey) != std::string::npos, true);
    EXPECT_EQ(dir.Read("GaUserModel.save").find(LocalCollector::kSecretKey), std::string::npos);
}

TEST_F(AnalyticsCollectorTest, EventsWaitForACollectorThatIsAwayAndArriveOnce) {
    int port;
    {
        // Leaving the scope closes the probe, so the first two runs find nobody at this port and
        // must keep their events. The later collector has to take the same port, because the
        // settings file names it.
        LocalCollector probe; // a free port, then nobody listens there
        port = probe.Port();
    }
    Configure("http://127.0.0.1:" + std::to_string(port));
    Run("--frames 120");
    Run("--frames 120");
    LocalCollector collector(port);
    ASSERT_EQ(collector.Port(), port);
    Run("--frames 120");
    const std::vector<std::string> names = collector.Names();
    // Each of the three runs contributes one user and one session_end event. GameLaunched is
    // expected once for the whole data directory, while the session number goes up with every run:
    // 0, 1, 2.
    EXPECT_EQ(std::count(names.begin(), names.end(), "user"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "session_end"), 3);
    EXPECT_EQ(std::count(names.begin(), names.end(), "design GameLaunched"), 1);
    for (const char* session :
         {"design Session:0:Played", "design Session:1:Played", "design Session:2:Played"})
        EXPECT_EQ(std::count(names.begin(), names.end(), session), 1) << session;
    // The set folds identical events into one, so a repeated delivery makes it smaller than the
    // list of names.
    std::set<std::string> distinct;
    for (const auto& e : collector.Events())
        distinct.insert(e.dump());
    EXPECT_EQ(distinct.size(), names.size()) << "an event arrived twice";
}

TEST_F(AnalyticsCollectorTest, ABadSettingsFileIsNamedAndTheDebugBackEndRuns) {
    // All three values are bad, one of them a number where text belongs, and each key must be
    // named in the output. Run also expects exit status 0, so bad settings must not stop the game.
    dir.Write("AnalyticsSettings.json", R"({"GameKey":"abc/../x","SecretKey":7,"Url":"http://example.com"})");
    const std::string out = Run("--frames 10");
    for (const char* key : {"\"GameKey\"", "\"SecretKey\"", "\"Url\""})
        EXPECT_NE(out.find(std::string("AnalyticsSettings.json: ") + key), std::string::npos) << key << "\n"
                                                                                              << out;
    EXPECT_NE(out.find("no collector keys are configured"), std::string::npos) << out;
}

} // namespace
