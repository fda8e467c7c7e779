// One event as the analytics back-ends hand it on: its category, its id and an optional value.
#pragma once

#include "kernel/analysis/progression_status.h"
#include "kernel/analysis/resource_flow_type.h"

#include <optional>
#include <string>

namespace Kernel::Analysis {

enum class AnalyticsCategory { Design, Progression, Resource };

struct AnalyticsEvent {
    AnalyticsCategory category = AnalyticsCategory::Design;
    // design: the event name; progression: "<status>:<progression>"; resource:
    // "<flow>:<currency>:<type>:<id>".
    std::string eventId;
    std::optional<float> value; // resource events carry the amount here

    static AnalyticsEvent Progression(ProgressionStatus status, const std::string& progression01);
    static AnalyticsEvent Design(const std::string& eventName, std::optional<float> value = std::nullopt);
    static AnalyticsEvent Resource(ResourceFlowType flow, int amount, const std::string& currency,
                                   const std::string& type, const std::string& id);

    bool operator==(const AnalyticsEvent&) const = default;
};

// "design", "progression", "resource": the collector's category names.
const char* CategoryName(AnalyticsCategory category);
// The shortest text that reads back as the same float ("0", "12.5", "3.25e+06").
std::string FormatValue(float value);

} // namespace Kernel::Analysis
