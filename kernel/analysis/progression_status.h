// How far a level attempt has come, as reported to analytics.
#pragma once

namespace Kernel::Analysis {

enum class ProgressionStatus : int { Start = 0, Complete = 1, Fail = 2 };

// "Start", "Complete", "Fail"; "Undefined" for any other value.
const char* ProgressionStatusName(ProgressionStatus status);

} // namespace Kernel::Analysis
