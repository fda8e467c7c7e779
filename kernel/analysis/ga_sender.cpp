/*
 * Moves events from the durable queue to the collector on a worker thread of its own. Run waits
 * for the interval, a SendSoon or a Stop, then lets Cycle trim the queue, do the init request once
 * and post batches until the queue is empty or a request fails. Rows leave the queue only after an
 * answer that settles them, so a failed send keeps them for later. The mutex guards the wake and
 * stop flags, the deadline and the messages that other threads collect through TakeMessages. Stop
 * sets one deadline that limits waiting, requests and the batch loop.
 */
#include "kernel/analysis/ga_sender.h"

#include "engine/net/gzip.h"
#include "engine/net/hmac.h"
#include "engine/net/http_client.h"
#include "kernel/analysis/analytics_clock.h"
#include "kernel/analysis/ga_event_builder.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

namespace Kernel::Analysis {

namespace {

// Deadlines use the steady clock, which a change of the system time cannot move; the wall clock
// below serves only for event times.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t WallSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string Text(const nlohmann::json& object, const char* key, const char* fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace

GaSender::GaSender(GaSettings settings, std::string queuePath, std::string initBody, GaSenderOptions options)
    : settings_(std::move(settings)), queuePath_(std::move(queuePath)), initBody_(std::move(initBody)),
      options_(options), batchSize_(options.batchSize) {}

// A joinable std::thread must not be destroyed, so the worker is joined here. After an earlier
// Stop this changes nothing, because the first deadline stands.
GaSender::~GaSender() {
    Stop(0);
}

void GaSender::Start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { Run(); });
}

// The flag stays set until Run clears it, so a call made during a cycle is not lost: the next wait
// ends at once. It also cuts a retry pause short.
void GaSender::SendSoon() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sendSoon_ = true;
    }
    wake_.notify_one();
}

void GaSender::Stop(double seconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first call sets the deadline, so a later Stop can neither extend nor shorten
        // it.
        if (!stopping_) stopBy_ = SteadySeconds() + seconds;
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// Call with mutex_ held, since Stop writes the deadline under it. The result is negative once the
// time has passed.
double GaSender::StopDeadlineLeft() const {
    return stopBy_ - SteadySeconds();
}

// Takes mutex_, which is not recursive, so a caller must not hold it already.
void GaSender::Note(engine::LogLevel level, std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.emplace_back(level, std::move(message));
}

std::vector<std::pair<engine::LogLevel, std::string>> GaSender::TakeMessages() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is swapped for an empty one under the lock, so each message is handed out once.
    return std::exchange(messages_, {});
}

void GaSender::Run() {
    bool warnedClosed = false;
    double pause = options_.intervalSeconds;
    double retry = options_.firstRetrySeconds;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // A stop requested during the last cycle or before the thread got here must not wait
            // out the pause.
            if (!stopping_)
                wake_.wait_for(lock, std::chrono::duration<double>(pause),
                               [this] { return sendSoon_ || stopping_; });
            sendSoon_ = false;
            // With no time left, as after Stop(0), the thread ends without a last send.
            if (stopping_ && StopDeadlineLeft() <= 0) return;
        }
        // A queue busy for a moment is opened at a later round.
        Outcome outcome = Outcome::Failed;
        if (queue_.IsOpen() || queue_.Open(queuePath_, false)) {
            outcome = Cycle();
            queue_.Checkpoint(); // the game's connection leaves that to this thread
        } else if (!warnedClosed) {
            Note(engine::LogLevel::Warning,
                 "Analytics: the queue " + queuePath_ + " cannot be opened now; sending waits");
            warnedClosed = true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return; // the last send is done, or failed: the rest waits for the next start
        }
        // Pauses double up to the maximum: with a first retry of 5 and a maximum of 30 they are 5,
        // 10, 20, 30, 30. Any other outcome resets them.
        if (outcome == Outcome::Failed) {
            pause = retry;
            retry = std::min(retry * 2, options_.maxRetrySeconds);
        } else {
            pause = options_.intervalSeconds;
            retry = options_.firstRetrySeconds;
        }
    }
}

GaSender::Outcome GaSender::Cycle() {
    // Trimming comes before the enabled check, so the queue stays bounded even when sending is
    // off.
    if (const int64_t dropped = queue_.TrimTo(options_.queueCap); dropped > 0)
        Note(engine::LogLevel::Warning, "Analytics: the queue holds more than " +
                                            std::to_string(options_.queueCap) + " events; the oldest " +
                                            std::to_string(dropped) + " were dropped");
    if (!enabled_) return Outcome::Disabled;
    // Init returns false both for a failure and for a collector that wants no events; `enabled_`
    // tells the two apart, and only the failure leads to the retry pauses.
    if (!initialised_ && !Init()) return enabled_ ? Outcome::Failed : Outcome::Disabled;
    Outcome last = Outcome::Idle;
    for (;;) {
        const Outcome outcome = SendBatch();
        // An empty queue after at least one batch reports Sent rather than Idle. A failure ends
        // the loop at once, so the next batch does not run into the same fault without a pause.
        if (outcome != Outcome::Sent) return outcome == Outcome::Idle ? last : outcome;
        last = Outcome::Sent;
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ && StopDeadlineLeft() <= 0) return last;
    }
}

std::pair<int, std::string> GaSender::Post(const std::string& path, const std::string& body) {
    static thread_local engine::HttpClient client;
    // The signature covers the compressed bytes, so the very same buffer must be signed and
    // posted.
    const std::string gzipped = engine::Gzip::Compress(body);
    double timeout = options_.requestTimeoutSeconds;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // While stopping, a request gets only the time left: with 0.6 seconds to go and a normal
        // limit of 10 it gets 0.6, and never less than 0.05.
        if (stopping_) timeout = std::clamp(StopDeadlineLeft(), 0.05, timeout);
    }
    const engine::HttpResponse response =
        client.Post(settings_.url + "/v2/" + settings_.gameKey + "/" + path, gzipped,
                    {{"Content-Type", "application/json"},
                     {"Content-Encoding", "gzip"},
                     {"Authorization", engine::Hmac::Sha256Base64(settings_.secretKey, gzipped)}},
                    timeout, [this] {
                        // Covers a Stop that comes after the timeout was chosen. This takes
                        // mutex_, so the post must run without the lock held.
                        std::lock_guard<std::mutex> lock(mutex_);
                        return stopping_ && StopDeadlineLeft() <= 0;
                    });
    return {response.status, response.body};
}

bool GaSender::Init() {
    const auto [status, answer] = Post("init", initBody_);
    if (status == 401) {
        if (!warnedUnauthorised_)
            Note(engine::LogLevel::Warning,
                 "Analytics: the collector refused the game key or the signature (401); events are kept");
        warnedUnauthorised_ = true;
        return false;
    }
    if (status != 200) return false;
    // With exceptions turned off, bad JSON gives a discarded value that fails the object test
    // below instead of throwing out of the worker thread.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object() || !json.contains("enabled") || !json["enabled"].is_boolean()) {
        Note(engine::LogLevel::Warning,
             "Analytics: the collector's init answer is not understood; retrying later");
        return false;
    }
    if (!json["enabled"].get<bool>()) {
        enabled_ = false;
        Note(engine::LogLevel::Info,
             "Analytics: the collector asks for no events; sending is off for this run");
        return false;
    }
    // The offset is the collector's time minus ours. If the collector says 1,700,000,100 when this
    // clock says 1,700,000,000, it is 100, and SendBatch adds that to every event's time. Without
    // server_ts the offset stays as it was.
    if (json.contains("server_ts") && json["server_ts"].is_number_integer())
        clockOffset_ = json["server_ts"].get<int64_t>() - WallSeconds();
    initialised_ = true;
    return true;
}

// Sent here means that the loop in Cycle should go on, not that events were delivered: it also
// covers a halved batch and dropped events.
GaSender::Outcome GaSender::SendBatch() {
    const std::vector<GaEventQueue::Row> rows = queue_.Oldest(batchSize_);
    if (rows.empty()) return Outcome::Idle;
    std::string body = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i) body += ',';
        body += GaEventBuilder::WithClientTs(rows[i].body, rows[i].clientTs + clockOffset_);
    }
    body += ']';
    const auto [status, answer] = Post("events", body);
    std::vector<int64_t> ids;
    for (const auto& row : rows)
        ids.push_back(row.id);
    if (status == 200) {
        // Rows are removed only after the answer, so a crash between the two leaves them queued
        // and they are sent again.
        queue_.Remove(ids);
        delivered_ += static_cast<int64_t>(ids.size());
        batchSize_ = options_.batchSize;
        return Outcome::Sent;
    }
    if (status == 400) {
        // The collector took the events that passed and names the ones it rejected.
        DropRejected(answer, rows);
        // The whole batch goes, accepted and rejected alike; DropRejected only writes the
        // warnings. Keeping the rows would send the accepted events twice and the bad ones without
        // end.
        queue_.Remove(ids);
        return Outcome::Sent;
    }
    // Nothing is removed here: a batch of 100 is tried again as 50, 25, 12 and so on down to 1,
    // until one fits. A 200 restores the full size.
    if (status == 413 && batchSize_ > 1) {
        batchSize_ = std::max(1, batchSize_ / 2);
        return Outcome::Sent;
    }
    // A single event that is still too large can never go out and, being the oldest, would block
    // all those behind it.
    if (status == 413) {
        Note(engine::LogLevel::Warning,
             "Analytics: the collector refuses an event as too large; it is dropped");
        queue_.Remove(ids);
        return Outcome::Sent;
    }
    if (status == 401) {
        if (!warnedUnauthorised_)
            Note(engine::LogLevel::Warning,
                 "Analytics: the collector refused the game key or the signature (401); events are kept");
        warnedUnauthorised_ = true;
    }
    // Any status not handled above leaves the rows queued for a later round.
    return Outcome::Failed;
}

void GaSender::DropRejected(const std::string& answer, const std::vector<GaEventQueue::Row>& rows) {
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_array()) {
        Note(engine::LogLevel::Warning, "Analytics: the collector rejected a batch of " +
                                            std::to_string(rows.size()) +
                                            " events without saying why; they are dropped");
        return;
    }
    for (const nlohmann::json& entry : json) {
        // The answer's shape is not assumed: entries of another type are skipped, and missing
        // texts get a fallback.
        if (!entry.is_object()) continue;
        std::string what = "an event";
        if (entry.contains("event") && entry["event"].is_object()) {
            const nlohmann::json& event = entry["event"];
            what = Text(event, "category", "?");
            if (event.contains("event_id")) what += " " + Text(event, "event_id", "?");
        }
        std::string reasons;
        if (entry.contains("errors") && entry["errors"].is_array())
            for (const nlohmann::json& error : entry["errors"]) {
                if (!error.is_object()) continue;
                if (!reasons.empty()) reasons += ", ";
                reasons += Text(error, "error_type", "invalid") + " at " + Text(error, "path", "?");
            }
        // These texts come from the answer, so their length is capped to keep one warning from
        // flooding the log.
        if (what.size() > 200) what.resize(200);
        if (reasons.size() > 300) reasons.resize(300);
        Note(engine::LogLevel::Warning, "Analytics: the collector rejected " + what + " (" +
                                            (reasons.empty() ? "no reason given" : reasons) +
                                            "); it is dropped");
    }
}

} // namespace Kernel::Analysis
