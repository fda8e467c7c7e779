// The analytics path to the collector:
// - BM_AnalyticsEvent: the main thread's cost of one event, from the facade's call (a rewarded video's
//   report: one design event) through the collector back-end's id check and event text to the commit
//   in the durable queue, with the sender waking every 5 s as in the game (/5000) or every 0.1 s so
//   that it delivers to a local collector beside every call (/100); the mean, and the median and 99th
//   percentile over every call;
// - BM_AnalyticsLevelCompleted: a level's completion, the facade's busiest call: two events and the
//   counters' save file, written atomically and synced;
// - BM_SenderDelivery: the events per second the sender takes from the queue to a local collector in
//   signed, gzipped batches, from its start (the init request included) until the queue is empty.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "kernel/analysis/analytics.h"
#include "kernel/analysis/ga_analytics_provider.h"
#include "kernel/analysis/ga_event_builder.h"
#include "kernel/analysis/ga_event_queue.h"
#include "kernel/analysis/ga_sender.h"
#include "support/local_collector.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace Kernel::Analysis;
using testing_support::LocalCollector;
using WallClock = std::chrono::steady_clock;

constexpr int kDeliveredEvents = 5000;
constexpr double kGiveUpSeconds = 60;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const auto k = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

double Seconds(WallClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A fresh data directory for the saves and the queue, removed afterwards.
struct DataDirectory {
    DataDirectory()
        : path(std::filesystem::temp_directory_path() /
               ("ridehop-analytics-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        engine::Paths::SetPersistentDataPath(path.string());
    }
    ~DataDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string QueuePath() const { return (path / "AnalyticsQueue.db").string(); }
    std::filesystem::path path;
};

// The boot scene's analytics as the game builds it when keys are configured, pointed at a local
// collector; the sender wakes every `senderInterval` seconds (the game's 5, or 0.1 to keep it working
// beside every call).
struct AnalyticsScene {
    explicit AnalyticsScene(double senderInterval = 5)
        : engine(std::make_unique<engine::FixedStepClock>(), nullptr) {
        engine.BeginConstruction();
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        auto* debugBackEnd = object->AddComponent<AnalyticsProviderBase>();
        backEnd = object->AddComponent<GaAnalyticsProvider>();
        backEnd->settings = {LocalCollector::kGameKey, LocalCollector::kSecretKey, collector.Url()};
        backEnd->queuePath = directory.QueuePath();
        backEnd->sending.intervalSeconds = senderInterval;
        analytics = object->AddComponent<Analytics>();
        analytics->Model = &model;
        analytics->DebugProviderBase = debugBackEnd;
        analytics->ProviderBase = backEnd;
        engine.EndConstruction();
    }

    // Declared first: they outlive the engine, whose teardown ends the session with a last send.
    DataDirectory directory;
    LocalCollector collector;
    AnalyticsModel model;
    engine::Engine engine;
    GaAnalyticsProvider* backEnd = nullptr;
    Analytics* analytics = nullptr;
};

void ReportCalls(benchmark::State& state, const std::vector<double>& micros, const AnalyticsScene& scene) {
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["delivered"] = static_cast<double>(scene.backEnd->Sender()->Delivered());
}

// Argument: the sender's interval in milliseconds.
void BM_AnalyticsEvent(benchmark::State& state) {
    AnalyticsScene scene(static_cast<double>(state.range(0)) / 1000);
    std::vector<double> micros;
    int level = 0;
    for (auto _ : state) {
        const auto start = WallClock::now();
        scene.analytics->RewardedTriggered("ExtraCoins", level);
        micros.push_back(Seconds(WallClock::now() - start) * 1e6);
        level = (level + 1) % 100;
    }
    ReportCalls(state, micros, scene);
}
BENCHMARK(BM_AnalyticsEvent)->Arg(5000)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AnalyticsLevelCompleted(benchmark::State& state) {
    AnalyticsScene scene;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = WallClock::now();
        scene.analytics->LevelCompleted(3);
        micros.push_back(Seconds(WallClock::now() - start) * 1e6);
    }
    ReportCalls(state, micros, scene);
}
BENCHMARK(BM_AnalyticsLevelCompleted)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SenderDelivery(benchmark::State& state) {
    DataDirectory directory;
    LocalCollector collector;
    const GaSettings settings{LocalCollector::kGameKey, LocalCollector::kSecretKey, collector.Url()};
    GaEventBuilder builder("bench-user", GaDevice::This());
    builder.StartSession(GaEventBuilder::NewUuid(), 1);
    GaEventQueue queue;
    if (!queue.Open(directory.QueuePath(), true)) {
        state.SkipWithError("the queue cannot be opened");
        return;
    }
    const int64_t clientTs = std::time(nullptr);
    double seconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDeliveredEvents; ++i)
            queue.Push(clientTs, builder.Design("Bench:Delivery", static_cast<float>(i)));
        GaSender sender(settings, directory.QueuePath(), builder.InitBody());
        const auto start = WallClock::now();
        sender.Start();
        sender.SendSoon();
        while (sender.Delivered() < kDeliveredEvents && Seconds(WallClock::now() - start) < kGiveUpSeconds)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (sender.Delivered() < kDeliveredEvents) {
            state.SkipWithError("the sender stopped delivering");
            break;
        }
        const double took = Seconds(WallClock::now() - start);
        state.SetIterationTime(took);
        seconds += took;
        sender.Stop(0);
    }
    state.SetItemsProcessed(state.iterations() * kDeliveredEvents);
    state.counters["events_per_s"] =
        static_cast<double>(state.iterations() * kDeliveredEvents) / std::max(seconds, 1e-9);
    state.counters["requests"] = collector.Requests("events");
}
BENCHMARK(BM_SenderDelivery)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
