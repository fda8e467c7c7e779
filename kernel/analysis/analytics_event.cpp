/*
 * Builds the event ids and the fixed words they are made of, shared by the facade and the
 * back-ends. The parts are joined with colons and are neither checked nor escaped, so a colon
 * inside a part reads as a further level of the id.
 */
#include "kernel/analysis/analytics_event.h"

#include <charconv>

namespace Kernel::Analysis {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    // Reached by any status other than the three above.
    return "Undefined";
}

const char* ResourceFlowTypeName(ResourceFlowType flow) {
    return flow == ResourceFlowType::Source ? "Source" : "Sink";
}

const char* CategoryName(AnalyticsCategory category) {
    switch (category) {
    case AnalyticsCategory::Design:
        return "design";
    case AnalyticsCategory::Progression:
        return "progression";
    case AnalyticsCategory::Resource:
        return "resource";
    }
    return "design";
}

std::string FormatValue(float value) {
    char text[32];
    // Called without a precision, to_chars picks the shortest text that restores the float, which
    // fits well within 32 characters. It writes no closing zero, so the string has to end at
    // result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

AnalyticsEvent AnalyticsEvent::Progression(ProgressionStatus status, const std::string& progression01) {
    return {AnalyticsCategory::Progression, std::string(ProgressionStatusName(status)) + ":" + progression01,
            std::nullopt};
}

AnalyticsEvent AnalyticsEvent::Design(const std::string& eventName, std::optional<float> value) {
    return {AnalyticsCategory::Design, eventName, value};
}

AnalyticsEvent AnalyticsEvent::Resource(ResourceFlowType flow, int amount, const std::string& currency,
                                        const std::string& type, const std::string& id) {
    // A Source of 50 with "Coins", "Shop" and "Pack" becomes "Source:Coins:Shop:Pack" with value
    // 50.
    return {AnalyticsCategory::Resource,
            std::string(ResourceFlowTypeName(flow)) + ":" + currency + ":" + type + ":" + id,
            static_cast<float>(amount)};
}

} // namespace Kernel::Analysis
