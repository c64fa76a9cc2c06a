#pragma once
// The 32-bit identifier of an animator parameter name. Animators key their parameters by it, so a
// parameter set by id and one set by name are the same parameter. FNV-1a over the name's bytes.
#include <cstdint>
#include <string_view>

namespace eng {

constexpr int32_t animatorParamId(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char ch : name) {
        h ^= static_cast<uint8_t>(ch);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace eng
