// The worker thread that takes queued events to the collector: the init request first (which may turn
// sending off and gives the collector's clock), then signed, gzipped batches every few seconds and
// whenever asked. An event leaves the queue only once the collector has taken it: unreachable or 5xx
// keeps it and retries with a growing pause; 401 keeps it (with one warning); the events a 400 names
// are dropped, each logged once with the collector's reason. The thread never logs itself: its
// messages wait for the main thread to take them.
#pragma once

#include "engine/core/log.h"
#include "kernel/analysis/ga_event_queue.h"
#include "kernel/analysis/ga_settings.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Kernel::Analysis {

struct GaSenderOptions {
    double intervalSeconds = 5;   // between sends while events come in
    double firstRetrySeconds = 2; // after a failure; doubles up to maxRetrySeconds
    double maxRetrySeconds = 30;
    double requestTimeoutSeconds = 5;
    int batchSize = 100;
    int64_t queueCap = 10'000; // the oldest events beyond this are dropped
};

class GaSender {
public:
    GaSender(GaSettings settings, std::string queuePath, std::string initBody, GaSenderOptions options = {});
    ~GaSender();

    void Start();
    // Sends what is queued now instead of at the next interval.
    void SendSoon();
    // A last send of what is queued, waiting at most `seconds`; then the thread ends. What is not sent
    // stays queued for the next start.
    void Stop(double seconds);

    std::vector<std::pair<engine::LogLevel, std::string>> TakeMessages();
    int64_t Delivered() const { return delivered_; }
    bool Enabled() const { return enabled_; }
    int64_t ClockOffsetSeconds() const { return clockOffset_; }

private:
    enum class Outcome { Sent, Idle, Failed, Disabled };
    void Run();
    Outcome Cycle();
    bool Init();
    Outcome SendBatch();
    // Posts `body` gzipped and signed; returns the status (0 when no answer) and the answer.
    std::pair<int, std::string> Post(const std::string& path, const std::string& body);
    void Note(engine::LogLevel level, std::string message);
    void DropRejected(const std::string& answer, const std::vector<GaEventQueue::Row>& rows);
    double StopDeadlineLeft() const;

    GaSettings settings_;
    std::string queuePath_, initBody_;
    GaSenderOptions options_;
    GaEventQueue queue_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool sendSoon_ = false, stopping_ = false;
    double stopBy_ = 0; // steady seconds
    std::vector<std::pair<engine::LogLevel, std::string>> messages_;

    bool initialised_ = false;
    bool warnedUnauthorised_ = false;
    std::atomic<bool> enabled_{true};
    std::atomic<int64_t> clockOffset_{0};
    std::atomic<int64_t> delivered_{0};
    int batchSize_;
};

} // namespace Kernel::Analysis
