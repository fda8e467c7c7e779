/*
 * Turns a feedback kind into its enumerator's name, as text for the log.
 */
#include "engine/platform/haptics_backend.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection:
        return "Selection";
    case HapticKind::Success:
        return "Success";
    case HapticKind::Warning:
        return "Warning";
    case HapticKind::Failure:
        return "Failure";
    case HapticKind::LightImpact:
        return "LightImpact";
    case HapticKind::MediumImpact:
        return "MediumImpact";
    case HapticKind::HeavyImpact:
        return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as 7 cast from a stored number.
    return "Unknown";
}

} // namespace engine
