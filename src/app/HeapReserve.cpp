#include "app/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace app {

void HeapReserve::prepare(size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = 2u << 20;
    // Each growth of the heap takes `bytes` more than it needs, and freeing keeps twice that.
    if (mallopt(M_TOP_PAD, static_cast<int>(bytes)) != 1) return;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // Allocations that use up what the heap holds now make it grow once, by the pad; freed again,
    // they leave the whole of it free at the heap's top, where the next allocations come from.
    auto start = reinterpret_cast<uintptr_t>(sbrk(0));
    std::vector<void*> taken;
    taken.reserve(64);
    for (int i = 0; i < 64 && reinterpret_cast<uintptr_t>(sbrk(0)) == start; ++i) taken.push_back(std::malloc(16 << 10));
    for (void* p : taken) std::free(p);
    auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    uintptr_t from = (start + kHuge - 1) & ~(kHuge - 1), to = end & ~(kHuge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)bytes;
#endif
}

}  // namespace app
