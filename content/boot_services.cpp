/*
 * Puts the facades for analytics and rewarded ads on scene objects and picks the back-end that
 * each one gets. The two builders don't depend on each other. Both attach a debug back-end that
 * stays assigned whatever is chosen, then select the working one: analytics by the collector
 * settings it reads, advertising by the value in the assets.
 */
#include "content/boot_services.h"

#include "content/house_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "kernel/advertising/house_ad_provider.h"
#include "kernel/advertising/hyper_rewarded.h"
#include "kernel/advertising/no_ads_provider.h"
#include "kernel/advertising/rewarded.h"
#include "kernel/analysis/analytics.h"
#include "kernel/analysis/ga_analytics_provider.h"
#include "kernel/analysis/ga_settings.h"
#include "kernel/analysis/hyper_analytics.h"

namespace Content {

using engine::GameObject;

void BuildAnalytics(GameAssets& assets) {
    using namespace Kernel::Analysis;
    GameObject* object = GameObject::Create("Analytics");
    auto* debugBackEnd = object->AddComponent<AnalyticsProviderBase>();
    auto* analytics = object->AddComponent<Analytics>();
    analytics->Model = &assets.analyticsModel;
    analytics->DebugProviderBase = debugBackEnd;

    const GaSettingsResult settings = ReadGaSettings(engine::Paths::PersistentDataPath());
    // A read error is logged but doesn't end the build: the branches below still decide by the
    // settings that came back.
    if (!settings.error.empty()) engine::Log::Error(settings.error);
    if (settings.settings.Configured()) {
        auto* collector = object->AddComponent<GaAnalyticsProvider>();
        collector->settings = settings.settings;
        collector->queuePath = engine::Paths::Join(engine::Paths::PersistentDataPath(), "AnalyticsQueue.db");
        analytics->ProviderBase = collector;
    } else if (settings.settings.gameKey.empty() && settings.settings.secretKey.empty()) {
        engine::Log::Info("Analytics: no collector keys are configured (" + GaSettingsHelp() +
                          "); events go to the log only");
        analytics->Debug = true;
    } else {
        // Reached when at least one key is set but the settings are still not usable, for example
        // a game key without its secret key. A half-done setup earns a warning, while having no
        // keys at all gets only the info line above.
        engine::Log::Warning("Analytics: no usable " + settings.settings.Missing() + " for the collector (" +
                             GaSettingsHelp() + "); events go to the log only");
        analytics->Debug = true;
    }
    GameObject::Create("HyperAnalytics")->AddComponent<HyperAnalytics>()->analytics = analytics;
}

void BuildAdvertising(GameAssets& assets) {
    using namespace Kernel::Advertising;
    GameObject* object = GameObject::Create("Rewarded");
    auto* debugBackEnd = object->AddComponent<AdProviderBase>();
    auto* rewarded = object->AddComponent<Rewarded>();
    rewarded->DebugProvider = debugBackEnd;
    switch (assets.ads) {
    case AdBackend::Instant:
        rewarded->Provider = debugBackEnd;
        break;
    case AdBackend::None:
        rewarded->Provider = object->AddComponent<NoAdsProvider>();
        break;
    case AdBackend::House:
        // This provider comes from its own builder, while the other two are components of the
        // Rewarded object itself.
        rewarded->Provider = BuildHouseAds();
        break;
    }
    object->AddComponent<HyperRewarded>();
}

} // namespace Content
