/*
 * Checks each event's id, builds its body and puts it in the queue at queuePath, which the sender
 * is also given. Initialize has to run first: until it has made the builder, events are dropped.
 * Each body passes through unwritten_, so when a write fails the events wait there in order and
 * Update tries again. Update also moves the sender's messages to the log, and OnDestroy ends the
 * session before it stops the sender.
 */
#include "kernel/analysis/ga_analytics_provider.h"

#include "core/save_me_ex.h"
#include "engine/core/log.h"
#include "kernel/analysis/analytics_clock.h"
#include "kernel/analysis/analytics_event.h"
#include "kernel/analysis/ga_event_rules.h"

#include <algorithm>
#include <limits>

namespace Kernel::Analysis {

namespace {

// "Start:Level 3" -> "Level 3".
std::string LevelOf(const std::string& progressionId) {
    const size_t colon = progressionId.find(':');
    return colon == std::string::npos ? progressionId : progressionId.substr(colon + 1);
}

} // namespace

void GaAnalyticsProvider::Initialize() {
    std::string notice;
    // If this fails, builder_ and sender_ stay null, and the other methods test for that and do
    // nothing.
    if (!queue_.Open(queuePath, true, &notice)) {
        engine::Log::Error("Analytics: the queue " + queuePath +
                           " cannot be opened or made; events are not kept");
        return;
    }
    if (!notice.empty()) engine::Log::Warning(notice);
    SaveMeEx::LoadMe(user_);
    // An id that is absent, empty or longer than 64 characters is replaced and saved at once, so
    // that later runs report the same user.
    if (!user_.UserId || user_.UserId->empty() || user_.UserId->size() > 64) {
        user_.UserId = GaEventBuilder::NewUuid();
        SaveMeEx::SaveMe(user_);
    }
    builder_ = std::make_unique<GaEventBuilder>(*user_.UserId, GaDevice::This());
    engine::Log::Info("Analytics: events go to the collector at " + settings.url);
    // Needs the builder made above, and queues the session's first event before the sender starts.
    StartSession();
    sender_ = std::make_unique<GaSender>(settings, queuePath, builder_->InitBody(), sending);
    sender_->Start();
}

void GaAnalyticsProvider::StartSession() {
    // A second call during a running session changes nothing, so the session number goes up once
    // per session.
    if (!builder_ || sessionActive_) return;
    // The collector takes session numbers from 1; a save holding another number goes on from the
    // nearest one it takes.
    user_.SessionNum = std::clamp(user_.SessionNum, 0, std::numeric_limits<int32_t>::max() - 1) + 1;
    // A saved 4 gives session 5 and a saved -3 gives 1. The upper bound is one below the largest
    // int32, so adding 1 cannot overflow. Saving before the number is used keeps a run that ends
    // abruptly from leaving it to be used again.
    SaveMeEx::SaveMe(user_);
    builder_->StartSession(GaEventBuilder::NewUuid(), user_.SessionNum);
    sessionActive_ = true;
    sessionStartMicros_ = AnalyticsClock::UnixMicros();
    Queue(builder_->User());
}

void GaAnalyticsProvider::EndSession() {
    if (!builder_ || !sessionActive_) return;
    // Whole seconds, cut and not rounded: 90.7 s is reported as 90.
    Queue(builder_->SessionEnd((AnalyticsClock::UnixMicros() - sessionStartMicros_) / 1'000'000));
    sessionActive_ = false;
}

void GaAnalyticsProvider::Queue(const std::string& body) {
    if (!queue_.IsOpen()) return;
    // The event is stamped with the time it happened, and keeps that stamp however late it is
    // written.
    unwritten_.emplace_back(AnalyticsClock::UnixMicros() / 1'000'000, body);
    WriteUnwritten();
}

void GaAnalyticsProvider::WriteUnwritten() {
    // An event leaves memory only after its push succeeded, and the first failure ends the loop,
    // so the order is kept and nothing is skipped.
    while (!unwritten_.empty() && queue_.Push(unwritten_.front().first, unwritten_.front().second))
        unwritten_.pop_front();
    lastWriteTry_ = AnalyticsClock::UnixMicros();
    if (unwritten_.empty()) {
        writeFailing_ = false;
        return;
    }
    // Warns once per outage; the flag is cleared when the waiting list has been emptied.
    if (!writeFailing_)
        engine::Log::Warning("Analytics: the queue " + queuePath +
                             " cannot be written now; its events wait in memory and are tried again");
    writeFailing_ = true;
    if (unwritten_.size() > kMaxUnwritten) {
        const size_t dropped = unwritten_.size() - kMaxUnwritten;
        unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(dropped));
        engine::Log::Warning("Analytics: " + std::to_string(dropped) +
                             " events waiting for the queue were dropped, the oldest first");
    }
}

bool GaAnalyticsProvider::Checked(bool valid, const std::string& category, const std::string& id) {
    // The insert succeeds only the first time an id is seen, so a bad id that is sent again and
    // again gives one warning.
    if (!valid && warnedIds_.insert(category + id).second)
        engine::Log::Warning("Analytics: the " + category + " event \"" + id +
                             "\" breaks the collector's rules for ids; it is not sent");
    // Also false while there is no builder, so callers may use builder_ once this returns true.
    return valid && builder_;
}

void GaAnalyticsProvider::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    const std::string id = AnalyticsEvent::Progression(status, progression01).eventId;
    if (!Checked(GaEventRules::ValidProgressionId(id), "progression", id)) return;
    // The first use of a level creates its count at 0. Counts are kept by level name and in memory
    // only, so they begin again with each run.
    int& attempts = attempts_[LevelOf(id)];
    if (status == ProgressionStatus::Start) ++attempts;
    // A start carries no attempt number. Start, fail, start, complete sends 1 with the fail and 2
    // with the complete; an ending with no start in this run counts as attempt 1.
    const std::optional<int> attempt =
        status == ProgressionStatus::Start ? std::nullopt : std::optional<int>(std::max(attempts, 1));
    Queue(builder_->Progression(id, attempt));
}

void GaAnalyticsProvider::DesignEvent(const std::string& eventName) {
    if (Checked(GaEventRules::ValidDesignId(eventName), "design", eventName))
        Queue(builder_->Design(eventName, std::nullopt));
}

void GaAnalyticsProvider::DesignEvent(const std::string& eventName, float eventValue) {
    if (Checked(GaEventRules::ValidDesignId(eventName), "design", eventName))
        Queue(builder_->Design(eventName, eventValue));
}

void GaAnalyticsProvider::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                                        const std::string& type, const std::string& id) {
    const std::string eventId = AnalyticsEvent::Resource(flowType, amount, currency, type, id).eventId;
    if (!Checked(GaEventRules::ValidResourceId(eventId), "resource", eventId)) return;
    // The collector counts money spent as a negative amount.
    const float signedAmount =
        flowType == ResourceFlowType::Source ? static_cast<float>(amount) : -static_cast<float>(amount);
    Queue(builder_->Resource(eventId, signedAmount));
}

void GaAnalyticsProvider::Update() {
    // Waits a while after the last try, so a queue that cannot be written is not tried every
    // frame. A new event still tries at once through Queue.
    if (!unwritten_.empty() && AnalyticsClock::UnixMicros() - lastWriteTry_ > kWriteRetryMicros)
        WriteUnwritten();
    Relay();
}

void GaAnalyticsProvider::Relay() {
    if (!sender_) return;
    for (const auto& [level, message] : sender_->TakeMessages())
        engine::Log::Write(level, message);
}

void GaAnalyticsProvider::OnDestroy() {
    // Ends the session first, so its closing event is queued while the sender is still there to
    // take it.
    EndSession();
    if (!unwritten_.empty())
        engine::Log::Error("Analytics: " + std::to_string(unwritten_.size()) +
                           " events could not be written to the queue " + queuePath + " and are lost");
    if (!sender_) return;
    sender_->Stop(lastSendSeconds);
    // Picks up the messages the sender left while stopping, before it is destroyed.
    Relay();
    sender_.reset();
}

} // namespace Kernel::Analysis
