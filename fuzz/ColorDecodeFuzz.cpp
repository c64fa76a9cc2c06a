// Stored colour text comes from the player's file, which anything may have written: decoding must never
// crash, whatever the bytes. Besides that it checks that a value that decodes encodes back to the same
// bits, and that the colour agrees with the array.
#include "game/PreferenceCodec.h"

#include "engine/core/Log.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::log::setEcho(false);
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = PreferenceCodec::DecodeFloatArray(text, "fuzz");
    const auto colour = PreferenceCodec::DecodeColor(text, "fuzz");

    if (decoded.ok) {
        const auto again = PreferenceCodec::DecodeFloatArray(PreferenceCodec::EncodeFloatArray(decoded.values), "fuzz");
        if (!again.ok || again.values.size() != decoded.values.size()) __builtin_trap();
        for (std::size_t i = 0; i < again.values.size(); ++i)
            if (std::bit_cast<std::uint32_t>(again.values[i]) != std::bit_cast<std::uint32_t>(decoded.values[i]))
                __builtin_trap();
    }
    // The colour is the first four floats, or transparent black for anything corrupt or short.
    const bool full = decoded.ok && decoded.values.size() >= 4;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::bit_cast<std::uint32_t>(colour[i]) != std::bit_cast<std::uint32_t>(full ? decoded.values[i] : 0.0f))
            __builtin_trap();
    return 0;
}
