#pragma once
// The process's heap made ready for a start: it grows in one large step, backed by huge pages where
// the system offers them on request. Building a scene touches some ten megabytes of fresh memory in
// small allocations; taken a 4 KiB page at a time, the page faults cost about as much as the
// building itself.
#include <cstddef>

namespace app {

class HeapReserve {
public:
    // Grows the heap by `bytes` (kept, not handed back while the program runs) and asks for huge
    // pages over it. Does nothing where the C library or the kernel do not offer this.
    static void prepare(size_t bytes);
};

}  // namespace app
