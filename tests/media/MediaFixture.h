#pragma once
// A scratch folder of sound files for the music player's tests, written with libsndfile.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace mediatest {

struct ScratchFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("garagem-media-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ScratchFolder() { std::filesystem::create_directories(dir); }
    ~ScratchFolder() { std::filesystem::remove_all(dir); }

    // A 16-bit PCM WAV of a sine (mono, 48 kHz).
    std::filesystem::path wav(const std::string& name, double hz = 220, double seconds = 2.0) const {
        auto p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(p.string().c_str(), SFM_WRITE, &info);
        std::vector<float> s(static_cast<size_t>(seconds * 48000));
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 48000));
        sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size()));
        sf_close(f);
        return p;
    }
    // Any bytes.
    std::filesystem::path file(const std::string& name, const std::string& bytes) const {
        auto p = dir / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

// A RIFF WAVE file whose format code is 2 (ADPCM): a compressed WAV the player cannot read.
inline std::string compressedWav() {
    std::string s = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) s.push_back(static_cast<char>(v >> (8 * i))); };
    u32(36 + 4);
    s += "WAVEfmt ";
    u32(16);
    u16(2), u16(1), u32(48000), u32(96000), u16(2), u16(16);
    s += "data";
    u32(4);
    u32(0);
    return s;
}

// Sets an environment variable for the life of the object.
struct EnvVar {
    std::string name;
    std::string old;
    bool had;
    EnvVar(const char* n, const std::string& value) : name(n) {
        const char* v = std::getenv(n);
        had = v != nullptr;
        if (v) old = v;
        ::setenv(n, value.c_str(), 1);
    }
    ~EnvVar() {
        if (had) ::setenv(name.c_str(), old.c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

}  // namespace mediatest
