// Counts heap allocations made through operator new in the benchmark program. With the environment
// variable RIDEHOP_ALLOCATION_TRACE naming a file, the allocations made while tracing is on also write
// their call stacks there, for scripts/allocation-breakdown to sort by where they come from.
#pragma once

namespace bench_support {

long AllocationCount();

// Whether the counted allocations write their call stacks now (when a trace file was named).
void TraceAllocations(bool on);
bool TracingAllocations();

} // namespace bench_support
