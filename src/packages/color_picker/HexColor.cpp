/*
 * Translates colours to and from hex digits, two per channel, through bytes 0..255. Parse either
 * reads the whole text or returns nothing, never a partly read colour.
 */
#include "packages/color_picker/HexColor.h"

#include <algorithm>
#include <cmath>

namespace pkg {
namespace {

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128 and
// is written as "80".
int byteOf(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<eng::Color> HexColor::Parse(std::string_view text, float alpha) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // One '#' is dropped after the outer blanks are trimmed; a second one, or a blank following
    // it, counts as a character and makes the text fail.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts as the fallback and is overwritten only by a fourth pair. "FF8000" gives 1,
    // 128/255 and 0, with alpha as passed in.
    float channels[4] = {0, 0, 0, alpha};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return eng::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexColor::Format(const eng::Color& c, bool withAlpha) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float ch : {c.r, c.g, c.b, c.a}) {
        if (out.size() == 6 && !withAlpha) break;
        const int b = byteOf(ch);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace pkg
