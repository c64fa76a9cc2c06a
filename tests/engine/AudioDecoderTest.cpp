// Decoding a sound file into a clip's samples: every frame in order, and the decoded-size limit
// applied to the exact sample.
#include "engine/audio/AudioDecoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

using namespace eng;

// A 16-bit WAV of `frames` frames whose every sample tells its frame and channel apart.
std::filesystem::path writeWav(const std::string& name, int frames, int channels) {
    // The process id in the name keeps two test runs at the same time from overwriting each
    // other's files.
    const auto file = std::filesystem::temp_directory_path() / ("garagem-decode-" + std::to_string(::getpid()) + "-" + name);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr);
    std::vector<short> pcm(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Samples are interleaved, so in stereo frame 1's right sample is i = 3 and holds 21. The
    // modulus keeps values within a short, and as 7 and 30000 share no factor, no value returns
    // for 30000 samples.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>((i * 7) % 30000);
    sf_writef_short(f, pcm.data(), frames);
    sf_close(f);
    return file;
}

TEST(AudioDecoder, DecodesEveryFrameInOrder) {
    // The longest case has 80000 stereo samples, enough for the pattern to wrap; a single frame is
    // the smallest file tried.
    for (int frames : {1, 100, 40000}) {
        const auto file = writeWav("order.wav", frames, 2);
        std::string why;
        auto s = decodeAudioFile(file, why);
        ASSERT_TRUE(s) << why;
        EXPECT_EQ(s->frames, frames);
        EXPECT_EQ(s->channels, 2);
        EXPECT_EQ(s->rate, 44100);
        ASSERT_EQ(s->data.size(), static_cast<size_t>(frames) * 2);
        // 16-bit values come back divided by 32768, so sample 3 must read 21 / 32768. A dropped,
        // repeated or swapped sample breaks the match from there on.
        for (size_t i = 0; i < s->data.size(); ++i)
            ASSERT_FLOAT_EQ(s->data[i], static_cast<float>((i * 7) % 30000) / 32768.0f) << "sample " << i;
        std::filesystem::remove(file);
    }
}

TEST(AudioDecoder, TheSampleLimitHoldsToTheLastSample) {
    const auto file = writeWav("limit.wav", 50, 2);  // 100 samples
    struct Case {
        int64_t maxSamples;
        bool decodes;
    };
    // The limit counts samples over all channels, not frames, and is inclusive: 100 passes and 99
    // fails outright instead of giving a shortened clip. Zero is a real limit too, not a way to
    // switch the check off.
    for (const Case c : {Case{100, true}, Case{101, true}, Case{99, false}, Case{98, false}, Case{0, false}}) {
        AudioDecodeLimits limits;
        limits.maxSamples = c.maxSamples;
        std::string why;
        auto s = decodeAudioFile(file, why, limits);
        EXPECT_EQ(s.has_value(), c.decodes) << "limit " << c.maxSamples;
        if (s) EXPECT_EQ(s->frames, 50);
        else EXPECT_FALSE(why.empty());
    }
    std::filesystem::remove(file);
}

}  // namespace
