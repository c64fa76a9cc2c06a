#include "game/PreferenceCodec.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

namespace {

using eng::log::Level;

std::vector<std::uint32_t> bits(const std::vector<float>& values) {
    std::vector<std::uint32_t> out;
    for (float f : values) out.push_back(std::bit_cast<std::uint32_t>(f));
    return out;
}

TEST(PreferenceCodec, BoolIsTrueOnlyForOne) {
    EXPECT_EQ(PreferenceCodec::EncodeBool(true), 1);
    EXPECT_EQ(PreferenceCodec::EncodeBool(false), 0);
    EXPECT_TRUE(PreferenceCodec::DecodeBool(1));
    for (int stored : {0, 2, -1, INT_MIN, INT_MAX}) EXPECT_FALSE(PreferenceCodec::DecodeBool(stored)) << stored;
}

// Arrays of 0..N elements cover all three Base64 tail forms (1 + 4n bytes is 1, 2 or 0 mod 3).
TEST(PreferenceCodec, FloatArraysRoundTripBitForBit) {
    const std::uint32_t patterns[] = {
        0x7fc00001u,  // quiet NaN with a payload
        0xffbadbadu,  // negative quiet NaN, other payload
        0x7f800001u,  // signalling NaN
        0x80000000u,  // -0.0
        0x00000001u,  // smallest denormal
        0x807fffffu,  // largest negative denormal
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x7f7fffffu,  // FLT_MAX
        0x3dcccccdu,  // 0.1f
    };
    std::vector<float> all;
    for (auto p : patterns) all.push_back(std::bit_cast<float>(p));

    eng::log::Capture capture;
    for (size_t n = 0; n <= all.size(); ++n) {
        const std::vector<float> values(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const std::string text = PreferenceCodec::EncodeFloatArray(values);
        EXPECT_EQ(text.size(), (1 + 4 * n + 2) / 3 * 4);
        const auto decoded = PreferenceCodec::DecodeFloatArray(text, "k");
        ASSERT_TRUE(decoded.ok) << text;
        EXPECT_EQ(bits(decoded.values), bits(values)) << text;
    }
    EXPECT_TRUE(capture.lines().empty());
}

// The stored text is a file format: these were worked out by hand from the byte layout.
TEST(PreferenceCodec, ColourTextIsFixed) {
    // Bytes: 00 | 00 00 80 3F | 00 00 00 00 | 00 00 00 00 | 00 00 80 3F (code 0, then 1, 0, 0, 1 little-endian).
    // In threes: [00 00 00] [80 3F 00] [00 00 00] [00 00 00] [00 00 00] [80 3F] -> AAAA gD8A AAAA AAAA AAAA gD8=
    EXPECT_EQ(PreferenceCodec::EncodeColor(1, 0, 0, 1), "AAAAgD8AAAAAAAAAAAAAgD8=");
    // 0.2f = 0x3E4CCCCD, 0.4f = 0x3ECCCCCD, 0.6f = 0x3F19999A, 0.8f = 0x3F4CCCCD: every byte differs, so a
    // byte-order mistake shows.
    EXPECT_EQ(PreferenceCodec::EncodeColor(0.2f, 0.4f, 0.6f, 0.8f), "AM3MTD7NzMw+mpkZP83MTD8=");

    const auto red = PreferenceCodec::DecodeColor("AAAAgD8AAAAAAAAAAAAAgD8=", "k");
    EXPECT_EQ(red, (std::array<float, 4>{1, 0, 0, 1}));
    const auto soft = PreferenceCodec::DecodeColor("AM3MTD7NzMw+mpkZP83MTD8=", "k");
    EXPECT_EQ(soft, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.8f}));
}

// Every way a stored value can be wrong, with the one line it must write (or none) and what it decodes to.
TEST(PreferenceCodec, DecodeOutcomes) {
    const std::string corrupt = "Corrupt preference file for Paint";
    const std::string notFloat = "Paint is not a Float array";
    struct Case {
        const char* what;
        std::string text;
        std::string line;  // the expected error line, empty for none
        std::vector<float> values;
    };
    const Case cases[] = {
        {"code only: an empty array", "AA==", "", {}},
        {"one float (5 bytes)", "AAAAgD4=", "", {0.25f}},
        {"unused tail bits are ignored", "AAAAgD5=", "", {0.25f}},
        {"five floats", "AAAAgD8AAAA/AACAPgAAgD8AABBB", "", {1, 0.5f, 0.25f, 1, 9}},
        {"empty text (zero bytes)", "", corrupt, {}},
        {"6 bytes: a float and a stray byte", "AAAAgD4A", corrupt, {}},
        {"type code 1", "AQAAgD8AAAAAAAAAAAAAgD8=", notFloat, {}},
        {"padding missing", "AAAAgD8AAAAAAAAAAAAAgD8", corrupt, {}},
        {"padding inside", "AA=AAAAA", corrupt, {}},
        {"three pad characters", "A===", corrupt, {}},
        {"only padding", "====", corrupt, {}},
        {"space", "AAAA gD4", corrupt, {}},
        {"trailing newline", "AAAAgD4=\n", corrupt, {}},
        {"character outside the alphabet", "AAAA*D4=", corrupt, {}},
        {"URL-safe alphabet", "AM3MTD7NzMw-mpkZP83MTD8=", corrupt, {}},
        {"non-ASCII bytes", "\xc3\xa7" "AA", corrupt, {}},
        {"NUL inside", std::string("AA\0=", 4), corrupt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::log::Capture capture;
        const auto decoded = PreferenceCodec::DecodeFloatArray(c.text, "Paint");
        EXPECT_EQ(decoded.ok, c.line.empty());
        if (decoded.ok) {
            EXPECT_EQ(bits(decoded.values), bits(c.values));
        }
        if (c.line.empty()) {
            EXPECT_TRUE(capture.lines().empty());
        } else {
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_EQ(capture.lines()[0].level, Level::Error);
            EXPECT_EQ(capture.lines()[0].text, c.line);
        }
    }
}

// The colour read on top: corrupt or short values are transparent black, a short one without a line of
// its own; longer arrays give their first four.
TEST(PreferenceCodec, ColourFallbacks) {
    const std::array<float, 4> black{0, 0, 0, 0};
    {
        eng::log::Capture capture;
        EXPECT_EQ(PreferenceCodec::DecodeColor("AAAAgD4=", "Paint"), black);  // type byte + one float
        EXPECT_EQ(PreferenceCodec::DecodeColor("AA==", "Paint"), black);
        EXPECT_TRUE(capture.lines().empty());
    }
    {
        eng::log::Capture capture;
        EXPECT_EQ(PreferenceCodec::DecodeColor("AAAAgD4A", "Paint"), black);
        EXPECT_EQ(PreferenceCodec::DecodeColor("not base64!", "Paint"), black);
        EXPECT_EQ(PreferenceCodec::DecodeColor("AQAAgD8AAAAAAAAAAAAAgD8=", "Paint"), black);
        EXPECT_EQ(capture.count("Corrupt preference file for Paint"), 2u);
        EXPECT_EQ(capture.count("Paint is not a Float array"), 1u);
    }
    EXPECT_EQ(PreferenceCodec::DecodeColor("AAAAgD8AAAA/AACAPgAAgD8AABBB", "Paint"),
              (std::array<float, 4>{1, 0.5f, 0.25f, 1}));
}

}  // namespace
