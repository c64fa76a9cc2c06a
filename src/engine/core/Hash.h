#pragma once
// A quick 64-bit hash of bytes, a word at a time: it tells changed or damaged bytes apart from the
// ones seen before, and is not meant to stand up to anyone forging them.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

inline uint64_t hash64(std::string_view s, uint64_t h = 0x9e3779b97f4a7c15ull) {
    auto mix = [](uint64_t x) {
        x ^= x >> 32;
        x *= 0xd6e8feb86659fd93ull;
        x ^= x >> 32;
        return x;
    };
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ mix(w)) * 0x9fb21c651e98df25ull;
    }
    uint64_t tail = 0;
    if (s.size() > i) std::memcpy(&tail, s.data() + i, s.size() - i);
    h = (h ^ mix(tail ^ (static_cast<uint64_t>(s.size()) << 56))) * 0x9fb21c651e98df25ull;
    return mix(h);
}

}  // namespace eng
