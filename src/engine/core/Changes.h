#pragma once
// A process-wide count of the changes that a system keeping its own copy of scene state must notice:
// writes to the transforms such a system watches, fields written through reflection (content, scripts,
// animation) and layer changes. The system remembers the count it last saw; while the count stands,
// nothing it reads has changed and it may skip looking.
#include <cstdint>

namespace eng::changes {

inline uint64_t& counter() {
    static uint64_t count = 0;
    return count;
}
inline void note() { ++counter(); }
inline uint64_t now() { return counter(); }

}  // namespace eng::changes
