/*
 * Writes each event to the log as one coloured info line, so events can be followed without a real
 * back-end. The four event methods only word their text and leave the common prefix and markup to
 * Line. A derived back-end that overrides them replaces this logging.
 */
#include "kernel/analysis/analytics_provider_base.h"

#include "engine/core/log.h"
#include "kernel/analysis/analytics_event.h"

namespace Kernel::Analysis {

namespace {

// Kind "Design" with text "GameLaunched" shows as "[Analytics Design]: GameLaunched" once the tags
// are rendered.
void Line(const std::string& kind, const std::string& text) {
    engine::Log::Info("<color=#3399ff><b>[Analytics " + kind + "]: </b>" + text + "</color>");
}

} // namespace

void AnalyticsProviderBase::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Line("Progression", std::string(ProgressionStatusName(status)) + ", Progression: " + progression01);
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName) {
    Line("Design", eventName);
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName, float eventValue) {
    Line("Design", eventName + ", Value: " + FormatValue(eventValue));
}

void AnalyticsProviderBase::ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                                          const std::string& type, const std::string& id) {
    Line("Resource", std::string("Type ") + ResourceFlowTypeName(flowType) + ", Currency: " + currency +
                         ", Amount: " + std::to_string(amount) + ", Type: " + type + ", Id: " + id);
}

} // namespace Kernel::Analysis
