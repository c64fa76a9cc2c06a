/*
 * Turns booleans, float arrays and colours into the ints and text that the preference store can
 * hold, and back again. A colour takes the float-array path: the floats are laid out as bytes
 * behind a type code, and those bytes become Base64 text. Decoding undoes the two steps in reverse
 * and checks each one. Bad text is reported by return value, as an empty optional from the Base64
 * step and as ok = false from the array step. The functions share nothing but constant tables.
 */
#include "game/PreferenceCodec.h"

#include "engine/core/Log.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace {

constexpr std::uint8_t kFloatArrayCode = 0;
constexpr std::string_view kFloatArrayTypeName = "Float";

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> 6-bit value, -1 for anything outside the alphabet.
constexpr std::array<std::int8_t, 256> kDecodeTable = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    // The index is cast to unsigned char because a plain char may be signed, and a negative value
    // would index before the table. Lookups cast in the same way.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: a colour's 17 bytes need (17 + 2) / 3 * 4 =
    // 24.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and "==", two give three characters and "=". An
        // empty float array is the single byte 0 and so becomes "AA==".
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16 | (rest == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Only the last two places can count as padding. An '=' further forward stays among the data
    // characters and fails the table lookup below.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataChars = text.size() - padding;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        for (size_t j = i; j < i + 4; ++j) {
            int digit = 0;
            if (j < dataChars) {
                digit = kDecodeTable[static_cast<unsigned char>(text[j])];
                if (digit < 0) return std::nullopt;  // '=' before the end lands here too
            }
            // Padding places shift in six zero bits, so the group is always 24 bits wide and its
            // bytes sit at the same shifts whether or not it is full.
            v = v << 6 | static_cast<std::uint32_t>(digit);
        }
        const size_t produced = i + 4 <= dataChars ? 3 : (dataChars - i) - 1;  // 2 data chars -> 1 byte, 3 -> 2
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (produced > 1) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        if (produced > 2) bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

void appendFloat(std::vector<std::uint8_t>& bytes, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    // The lowest byte goes first: 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
    // Shifting the value, not copying memory, keeps this order on any host.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

float readFloat(const std::uint8_t* p) {
    const std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                               std::uint32_t(p[3]) << 24;
    return std::bit_cast<float>(bits);
}

}  // namespace

int PreferenceCodec::EncodeBool(bool value) { return value ? 1 : 0; }

bool PreferenceCodec::DecodeBool(int stored) { return stored == 1; }

std::string PreferenceCodec::EncodeFloatArray(std::span<const float> values) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(kFloatArrayCode);
    for (float f : values) appendFloat(bytes, f);
    return base64Encode(bytes);
}

PreferenceCodec::FloatArrayResult PreferenceCodec::DecodeFloatArray(std::string_view text, std::string_view key) {
    const auto bytes = base64Decode(text);
    // Zero bytes has no type code; a remainder after the code is not a whole number of floats.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        eng::log::error("Corrupt preference file for {}", key);
        return {};
    }
    if ((*bytes)[0] != kFloatArrayCode) {
        eng::log::error("{} is not a {} array", key, kFloatArrayTypeName);
        return {};
    }
    FloatArrayResult result{true, {}};
    result.values.reserve((bytes->size() - 1) / 4);
    // Starts at 1 to step over the type code. The remainder check above guarantees four bytes for
    // each read.
    for (size_t i = 1; i < bytes->size(); i += 4) result.values.push_back(readFloat(bytes->data() + i));
    return result;
}

std::string PreferenceCodec::EncodeColor(float r, float g, float b, float a) {
    const std::array<float, 4> rgba{r, g, b, a};
    return EncodeFloatArray(rgba);
}

std::array<float, 4> PreferenceCodec::DecodeColor(std::string_view text, std::string_view key) {
    const FloatArrayResult decoded = DecodeFloatArray(text, key);
    if (!decoded.ok || decoded.values.size() < 4) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {decoded.values[0], decoded.values[1], decoded.values[2], decoded.values[3]};
}
