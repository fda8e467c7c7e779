// The game played by the bot, with its collector down, killed with SIGKILL at random moments 50 times:
// every event it printed before a kill (a line is printed only once the event is in the queue) is in
// the queue afterwards, and a collector started later receives each queued event exactly once.
#include "kernel/analysis/ga_event_queue.h"
#include "support/local_collector.h"
#include "tests/support/temp_data_dir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Kernel::Analysis::GaEventQueue;
using testing_support::LocalCollector;
using SteadyClock = std::chrono::steady_clock;

constexpr int kKills = 50;
constexpr double kLatestKillSeconds = 1.8;

// One run of the program, its standard output read line by line; standard error goes to a file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& arguments, const std::string& errorFile) {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(error, STDERR_FILENO);
            close(ends[0]);
            std::vector<char*> argv{const_cast<char*>(RIDEHOP_BINARY)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(RIDEHOP_BINARY, argv.data());
            _exit(127);
        }
        close(ends[1]);
        out_ = ends[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !waited_) Kill();
        if (out_ >= 0) close(out_);
    }

    // Reads what the program prints until `seconds` have passed or it closes its output; false then.
    bool ReadFor(double seconds) {
        const auto until = SteadyClock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            const double left = std::chrono::duration<double>(until - SteadyClock::now()).count();
            if (left <= 0) return true;
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
            if (!ReadSome()) return false;
        }
    }
    // Reads until the program has printed `count` analytics lines; false if it ends before.
    bool ReadUntilAnalyticsLines(size_t count, double atMostSeconds) {
        const auto until = SteadyClock::now() + std::chrono::duration<double>(atMostSeconds);
        while (analytics_.size() < count && SteadyClock::now() < until)
            if (!ReadFor(0.005)) return false;
        return true;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        while (ReadSome()) {
        }
        Wait();
    }
    // The exit status once the program has ended by itself.
    int Finish() {
        while (ReadSome()) {
        }
        return Wait();
    }
    // "design Levels:0:Started 0.116666": the analytics lines, without their first word.
    const std::vector<std::string>& Analytics() const { return analytics_; }
    const std::string& Output() const { return output_; }

private:
    bool ReadSome() {
        char chunk[4096];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got <= 0) return false;
        output_.append(chunk, static_cast<size_t>(got));
        for (size_t end; (end = output_.find('\n', parsed_)) != std::string::npos; parsed_ = end + 1) {
            const std::string line = output_.substr(parsed_, end - parsed_);
            if (line.rfind("analytics ", 0) == 0) analytics_.push_back(line.substr(10));
        }
        return true;
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool waited_ = false;
    std::string output_;
    size_t parsed_ = 0;
    std::vector<std::string> analytics_;
};

// A queued event as --print-events shows it ("progression Start:Level 0"), or empty for the events the
// collector back-end adds itself (user, session_end).
std::string AsPrinted(const nlohmann::json& event) {
    const std::string category = event["category"];
    if (category == "user" || category == "session_end") return "";
    std::string line = category + " " + event["event_id"].get<std::string>();
    const char* value = category == "resource" ? "amount" : "value";
    if (event.contains(value)) line += " " + event[value].dump();
    return line;
}

// Printed values are the shortest text of a float; compare them as floats.
bool SameEvent(const std::string& printed, const std::string& queued) {
    const size_t p = printed.rfind(' '), q = queued.rfind(' ');
    if (printed == queued) return true;
    if (p == std::string::npos || q == std::string::npos || printed.substr(0, p) != queued.substr(0, q))
        return false;
    return std::stof(printed.substr(p + 1)) == static_cast<float>(std::stod(queued.substr(q + 1)));
}

nlohmann::json WithoutClientTs(nlohmann::json event) {
    event.erase("client_ts");
    return event;
}

class AnalyticsKillTest : public ::testing::Test {
protected:
    AnalyticsKillTest() {
        LocalCollector probe; // a free port, then nobody listens there
        port = probe.Port();
    }
    void Configure() const {
        dir.Write("AnalyticsSettings.json", std::string("{\"GameKey\":\"") + LocalCollector::kGameKey +
                                                "\",\"SecretKey\":\"" + LocalCollector::kSecretKey +
                                                "\",\"Url\":\"http://127.0.0.1:" + std::to_string(port) +
                                                "\"}");
    }
    std::vector<std::string> Arguments(std::vector<std::string> more) const {
        std::vector<std::string> arguments{"--headless", "--print-events", "--data-dir", dir.Path().string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    std::string ErrorFile() const { return (dir.Path() / "stderr.txt").string(); }
    std::string QueuePath() const { return (dir.Path() / "AnalyticsQueue.db").string(); }

    testing_support::TempDataDir dir;
    int port = 0;
};

TEST_F(AnalyticsKillTest, NoPrintedEventIsLostToFiftyKillsAndEachArrivesOnce) {
    Configure();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<nlohmann::json> queuedByKilledRuns;
    int64_t lastId = 0;
    size_t printedTotal = 0;
    std::string everything;
    for (int kill = 0; kill < kKills; ++kill) {
        GameProcess game(Arguments({"--autoplay"}), ErrorFile());
        // Half the kills at any moment of the first seconds, half just after an event was printed.
        if (kill % 2 == 0) {
            game.ReadFor(std::uniform_real_distribution<double>(0, kLatestKillSeconds)(random));
        } else {
            const size_t lines = std::uniform_int_distribution<size_t>(1, 2)(random);
            ASSERT_TRUE(game.ReadUntilAnalyticsLines(lines, 5)) << "run " << kill << " ended by itself";
            game.ReadFor(std::uniform_real_distribution<double>(0, 0.02)(random));
        }
        game.Kill();
        everything += game.Output();

        GaEventQueue queue;
        ASSERT_TRUE(queue.Open(QueuePath(), false)) << "run " << kill;
        std::vector<std::string> queued;
        for (const GaEventQueue::Row& row : queue.Oldest(1 << 30)) {
            if (row.id <= lastId) continue;
            lastId = row.id;
            const nlohmann::json event = nlohmann::json::parse(row.body);
            queuedByKilledRuns.push_back(event);
            if (const std::string printed = AsPrinted(event); !printed.empty()) queued.push_back(printed);
        }
        // What was printed was queued, in order; at most the one event whose line the kill cut off more.
        const std::vector<std::string>& printed = game.Analytics();
        ASSERT_GE(queued.size(), printed.size()) << "run " << kill << " lost an event\n" << game.Output();
        EXPECT_LE(queued.size(), printed.size() + 1) << "run " << kill;
        for (size_t i = 0; i < printed.size(); ++i)
            ASSERT_TRUE(SameEvent(printed[i], queued[i]))
                << "run " << kill << " printed " << printed[i] << " but queued " << queued[i];
        printedTotal += printed.size();
    }
    EXPECT_GT(printedTotal, static_cast<size_t>(kKills))
        << "the kills came before the game reported anything";

    LocalCollector collector(port);
    ASSERT_EQ(collector.Port(), port);
    for (int run = 0; run < 3; ++run) {
        GameProcess game(Arguments({"--frames", "120"}), ErrorFile());
        ASSERT_EQ(game.Finish(), 0) << game.Output();
        everything += game.Output();
        GaEventQueue queue;
        ASSERT_TRUE(queue.Open(QueuePath(), false));
        if (queue.Count() == 0) break;
    }
    std::map<std::string, int> arrived;
    for (const nlohmann::json& event : collector.Events())
        ++arrived[WithoutClientTs(event).dump()];
    for (const auto& [event, times] : arrived)
        EXPECT_EQ(times, 1) << "arrived " << times << " times: " << event;
    for (const nlohmann::json& event : queuedByKilledRuns)
        EXPECT_EQ(arrived.count(event.dump()), 1u) << "never arrived: " << event.dump();
    EXPECT_EQ(collector.BadSignatures(), 0);
    EXPECT_TRUE(collector.Rejections().empty());
    everything += dir.Read("stderr.txt");
    EXPECT_EQ(everything.find(LocalCollector::kSecretKey), std::string::npos) << "the secret was shown";
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == "AnalyticsSettings.json" || name == "stderr.txt") continue;
        EXPECT_EQ(dir.Read(name).find(LocalCollector::kSecretKey), std::string::npos) << name;
    }
}

} // namespace
