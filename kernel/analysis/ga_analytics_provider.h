// The production analytics back-end: speaks the collector's REST protocol itself. Every event is
// written to the durable queue at once, before the call returns (the frame never waits for the
// network), and a worker thread sends the queue in signed, gzipped batches. The collector's session is the
// run: it starts with the back-end and ends when the back-end goes at quit, with a last send of at most about
// a second; what is not sent then goes out at the next start.
#pragma once

#include "kernel/analysis/analytics_provider_base.h"
#include "kernel/analysis/ga_event_builder.h"
#include "kernel/analysis/ga_event_queue.h"
#include "kernel/analysis/ga_sender.h"
#include "kernel/analysis/ga_settings.h"
#include "kernel/analysis/ga_user_model.h"

#include <deque>
#include <map>
#include <memory>
#include <set>

namespace Kernel::Analysis {

class GaAnalyticsProvider : public AnalyticsProviderBase {
public:
    GaSettings settings;   // set in the scene
    std::string queuePath; // set in the scene
    GaSenderOptions sending;
    double lastSendSeconds = 1; // how long quit waits for the last send

    void Initialize() override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01) override;
    void DesignEvent(const std::string& eventName) override;
    void DesignEvent(const std::string& eventName, float eventValue) override;
    void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                       const std::string& type, const std::string& id) override;

    void Update() override;
    void OnDestroy() override;

    const GaSender* Sender() const { return sender_.get(); }

private:
    void StartSession();
    void EndSession();
    void Queue(const std::string& body);
    void WriteUnwritten();
    // False, with one warning per id, when the collector would reject the id.
    bool Checked(bool valid, const std::string& category, const std::string& id);
    void Relay();

    GaUserModel user_;
    std::unique_ptr<GaEventBuilder> builder_;
    GaEventQueue queue_;
    std::unique_ptr<GaSender> sender_;
    bool sessionActive_ = false;
    int64_t sessionStartMicros_ = 0;
    std::map<std::string, int> attempts_; // progression starts this run, by level name
    std::set<std::string> warnedIds_;
    // Events the queue could not take yet (busy, or the disk full), oldest first: tried again before the
    // next event and at most once a second, so a passing fault loses nothing and the order holds.
    static constexpr size_t kMaxUnwritten = 1000;
    static constexpr int64_t kWriteRetryMicros = 1'000'000;
    std::deque<std::pair<int64_t, std::string>> unwritten_;
    int64_t lastWriteTry_ = 0;
    bool writeFailing_ = false;
};

} // namespace Kernel::Analysis
