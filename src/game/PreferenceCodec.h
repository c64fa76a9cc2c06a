#pragma once
// How the game writes values that the preference store has no type for. These encodings are part of
// the saved-data format: files written by earlier builds must keep reading the same.
//
// Boolean: the int 1 for true, 0 for false; only a stored 1 reads as true.
//
// Float array: standard Base64 (alphabet A-Z a-z 0-9 + /, '=' padding) of these bytes:
//   byte 0      array type code, 0 = float array
//   bytes 1...  each element as IEEE-754 single precision, 4 bytes little-endian whatever the host
// Decoding is strict. Any character outside the alphabet, whitespace and line breaks included, '='
// anywhere but the last one or two places, or a length that is not a multiple of 4 makes the value
// corrupt. The unused low bits of the last Base64 character are ignored.
//
// A colour is a float array of r, g, b, a (17 bytes).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PreferenceCodec {
public:
    PreferenceCodec() = delete;

    struct FloatArrayResult {
        bool ok = false;            // false: the value is corrupt (and an error line was written)
        std::vector<float> values;  // the elements when ok
    };

    static int EncodeBool(bool value);
    static bool DecodeBool(int stored);

    static std::string EncodeFloatArray(std::span<const float> values);
    // key names the preference in the log lines: "Corrupt preference file for <key>" when the text
    // is not Base64 or the byte count does not fit a type code and whole floats, "<key> is not a Float
    // array" when the type code is another one. Never throws.
    static FloatArrayResult DecodeFloatArray(std::string_view text, std::string_view key);

    static std::string EncodeColor(float r, float g, float b, float a);
    // The first four floats as r, g, b, a. A corrupt value, or one with fewer than four floats, gives
    // transparent black (0, 0, 0, 0); the short case writes no log line of its own.
    static std::array<float, 4> DecodeColor(std::string_view text, std::string_view key);
};
