// Counts heap allocations made through operator new in the benchmark program.
#pragma once

namespace bench_support {

long AllocationCount();

} // namespace bench_support
