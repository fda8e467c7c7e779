// Which way money flows in a resource event: gained (Source) or spent (Sink).
#pragma once

namespace Kernel::Analysis {

enum class ResourceFlowType : int { Source = 0, Sink = 1 };

// "Source" for Source, "Sink" for every other value.
const char* ResourceFlowTypeName(ResourceFlowType flow);

} // namespace Kernel::Analysis
