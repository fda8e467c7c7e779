#include "bench/support/allocation_counter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <execinfo.h>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<long> gAllocations{0};
std::atomic<bool> gTracing{false};
thread_local bool tInTrace = false;

constexpr int kMaxFrames = 48;

// The trace file, opened at the first use. A record is a frame count (4 bytes and 4 of padding) and
// that many return addresses; the first record is -1 and the address of AllocationCount, from which
// the script finds where the program was loaded.
int TraceFile() {
    static const int fd = [] {
        const char* path = std::getenv("RIDEHOP_ALLOCATION_TRACE");
        if (!path || !*path) return -1;
        const int opened = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (opened < 0) return -1;
        void* warm[2];
        backtrace(warm, 2); // the first call loads the unwinder, through malloc
        const struct {
            int32_t marker = -1;
            int32_t padding = 0;
            const void* anchor = reinterpret_cast<const void*>(&bench_support::AllocationCount);
        } first;
        if (::write(opened, &first, sizeof first) < 0) {
            ::close(opened);
            return -1;
        }
        return opened;
    }();
    return fd;
}

// One write per record, so that threads allocating at once do not interleave their records.
void WriteStack() {
    tInTrace = true;
    struct {
        int32_t count;
        int32_t padding;
        void* frames[kMaxFrames];
    } record;
    record.count = backtrace(record.frames, kMaxFrames);
    const size_t size = sizeof(int64_t) + sizeof(void*) * static_cast<size_t>(record.count);
    const int fd = TraceFile();
    if (fd >= 0) (void)!::write(fd, &record, size);
    tInTrace = false;
}

} // namespace

// The counting replacements pair malloc with free on purpose; the compiler cannot tell.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTracing.load(std::memory_order_relaxed) && !tInTrace) WriteStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bench_support {

long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    gTracing.store(on && TraceFile() >= 0, std::memory_order_relaxed);
}

bool TracingAllocations() {
    return gTracing.load(std::memory_order_relaxed);
}

} // namespace bench_support
