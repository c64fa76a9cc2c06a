#pragma once
// A picture in memory, 8-bit RGBA, rows from the top, and PNG files of it (libpng).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, the top row first

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    // x from the left, y from the top; out of range gives a clear pixel.
    Pixel at(int x, int y) const;

    // Writes a PNG file. Returns false with `error` set when the file cannot be written.
    bool writePng(const std::filesystem::path& file, std::string& error) const;
    // Reads a PNG file (any colour type, as RGBA). Returns false with `error` set on failure.
    static bool readPng(const std::filesystem::path& file, Picture& out, std::string& error);
};

}  // namespace app
