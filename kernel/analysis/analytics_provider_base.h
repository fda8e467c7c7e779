// The analytics back-end. Its own behaviour is the debug back-end: every event becomes one log line.
#pragma once

#include "engine/core/behaviour.h"
#include "kernel/analysis/progression_status.h"
#include "kernel/analysis/resource_flow_type.h"

#include <string>

namespace Kernel::Analysis {

class AnalyticsProviderBase : public engine::Behaviour {
public:
    virtual void Initialize() {}
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
    virtual void DesignEvent(const std::string& eventName);
    virtual void DesignEvent(const std::string& eventName, float eventValue);
    virtual void ResourceEvent(ResourceFlowType flowType, int amount, const std::string& currency,
                               const std::string& type, const std::string& id);
};

} // namespace Kernel::Analysis
