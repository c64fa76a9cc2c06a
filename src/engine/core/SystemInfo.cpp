/*
 * Reports physical memory and logical processor count from the system, unless a positive override
 * held in this file's globals replaces them.
 */
#include "engine/core/SystemInfo.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace eng::SystemInfo {

namespace {
int memoryOverride = 0;
int processorOverride = 0;
}  // namespace

int systemMemorySize() {
    if (memoryOverride > 0) return memoryOverride;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot give, so callers must accept 0 as "size unknown".
    if (pages <= 0 || pageSize <= 0) return 0;
    const long long mb = static_cast<long long>(pages) * pageSize / (1024LL * 1024LL);
    // The cap of 2^30 keeps the narrowing to int in range.
    return static_cast<int>(std::min<long long>(mb, 1LL << 30));
}

int processorCount() {
    if (processorOverride > 0) return processorOverride;
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void overrideSystemMemorySize(int megabytes) { memoryOverride = std::max(0, megabytes); }
void overrideProcessorCount(int count) { processorOverride = std::max(0, count); }

}  // namespace eng::SystemInfo
