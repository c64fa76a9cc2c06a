// The audio-file importer over a folder of files written here: PCM WAV of each width, compressed and
// damaged WAV, WAV content under another name, MP3 and OGG made with libsndfile, and a FIFO.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "packages/file_browser/AudioImporter.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <numbers>
#include <string>
#include <vector>

using pkg::AudioImporter;

namespace {

using Bytes = std::vector<uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// Writes exactly four bytes without a terminator, so the text must have at least four characters;
// hence the space in "fmt ".
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The tests fill this by position: {1, 2, 22050, 16} is format, channels, rate and bits. A new
// field has to go at the end, or those lists change meaning.
struct Fmt {
    uint16_t format = 1, channels = 1;
    uint32_t rate = 48000;
    uint16_t bits = 16;
    int blockAlign = -1;  // -1: the right one
};

// Builds one RIFF chunk. A declared size of 0 or more replaces the true one in the header, to make
// files that claim more data than they hold.
Bytes chunk(const char* id, const Bytes& body, int64_t declared = -1) {
    Bytes b;
    tag(b, id);
    put32(b, static_cast<uint32_t>(declared < 0 ? body.size() : static_cast<size_t>(declared)));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The padding byte is not counted in the declared size: a
    // body of 3 bytes declares 3 and takes 8 + 4 = 12 bytes.
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes fmtChunk(const Fmt& f) {
    Bytes body;
    // One frame over all channels in bytes: 2 channels of 16 bits give 4, and a byte rate of
    // 192000 at 48 kHz. The body comes to 16 bytes, so the chunk takes 24.
    const uint16_t align = f.blockAlign < 0 ? static_cast<uint16_t>(f.channels * f.bits / 8) : static_cast<uint16_t>(f.blockAlign);
    put16(body, f.format);
    put16(body, f.channels);
    put32(body, f.rate);
    put32(body, f.rate * align);
    put16(body, align);
    put16(body, f.bits);
    return chunk("fmt ", body);
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes b;
    tag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field but includes the four bytes of "WAVE",
    // so it is the file length minus 8.
    size_t size = 4;
    for (auto& c : chunks) size += c.size();
    put32(b, static_cast<uint32_t>(size));
    tag(b, "WAVE");
    for (auto& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

Bytes samples16(std::initializer_list<int16_t> v) {
    Bytes b;
    for (int16_t s : v) put16(b, static_cast<uint16_t>(s));
    return b;
}

struct AudioImporterTest : ::testing::Test {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder, which the destructor removes.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("garagem-import-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    eng::Engine engine;
    eng::log::Capture log;
    AudioImporterTest() {
        eng::log::setEcho(false);
        std::filesystem::create_directories(dir);
    }
    ~AudioImporterTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const Bytes& b) {
        auto p = dir / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a caller decodes it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return p;
    }
    // Encodes a 440 Hz stereo tone through libsndfile, with the container and codec chosen by
    // format.
    std::filesystem::path encode(const std::string& name, int format, double seconds) {
        auto p = dir / name;
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = format;
        SNDFILE* f = sf_open(p.string().c_str(), SFM_WRITE, &info);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves by hand.
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        if (!f) return p;
        std::vector<float> s(static_cast<size_t>(seconds * 44100) * 2);
        // i / 2 is the frame number, which gives the left and right samples of a frame the same
        // value.
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i / 2) / 44100));
        sf_writef_float(f, s.data(), static_cast<sf_count_t>(s.size() / 2));
        sf_close(f);
        return p;
    }
};

TEST_F(AudioImporterTest, PcmWavOfEachWidthIsReadToFullScale) {
    Bytes b24, b32;
    // Only the three low bytes are written. Read as signed 24-bit numbers over 2^23, 0x400000 is
    // 0.5, 0x800000 is -1 and 0x7fffff is just under 1.
    for (uint32_t v : {0x400000u, 0x800000u, 0x000000u, 0x7fffffu}) b24.insert(b24.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
    for (uint32_t v : {0x40000000u, 0x80000000u}) put32(b32, v);
    // The 16-bit rows scale by 32768, so 8192 gives 0.25. "odd-chunk" needs the reader to skip the
    // padding byte after the 3-byte chunk, or it would look for the next chunk one byte early.
    // "data-past-end" declares 1000 bytes but holds 6, and must give the 3 frames that are there.
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        int frames;
        // The expected samples, interleaved. It may be shorter than the decoded data, and when
        // empty only the channel and frame counts are checked.
        std::vector<float> first;
    } cases[] = {
        {"m16.wav", riff({fmtChunk({}), chunk("data", samples16({0, 16384, -32768}))}), 1, 3, {0, 0.5f, -1}},
        {"s16.wav", riff({fmtChunk({1, 2, 22050, 16}), chunk("data", samples16({16384, -16384, 0, 0}))}), 2, 2, {0.5f, -0.5f}},
        {"s24.wav", riff({fmtChunk({1, 2, 48000, 24}), chunk("data", b24)}), 2, 2, {0.5f, -1, 0}},
        {"m32.wav", riff({fmtChunk({1, 1, 48000, 32}), chunk("data", b32)}), 1, 2, {0.5f, -1}},
        {"list-first.wav", riff({chunk("LIST", Bytes(10, 'x')), fmtChunk({}), chunk("data", samples16({8192}))}), 1, 1, {0.25f}},
        {"odd-chunk.wav", riff({chunk("junk", Bytes(3, 7)), fmtChunk({}), chunk("data", samples16({8192, 0}))}), 1, 2, {0.25f}},
        {"data-past-end.wav", riff({fmtChunk({}), chunk("data", samples16({1, 2, 3}), 1000)}), 1, 3, {}},
        {"wav-named.mp3", riff({fmtChunk({}), chunk("data", samples16({16384}))}), 1, 1, {0.5f}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto s = AudioImporter::Decode(write(c.name, c.file), why);
        ASSERT_TRUE(s) << c.name << ": " << why;
        EXPECT_EQ(s->channels, c.channels) << c.name;
        EXPECT_EQ(s->frames, c.frames) << c.name;
        for (size_t i = 0; i < c.first.size(); ++i) EXPECT_FLOAT_EQ(s->data[i], c.first[i]) << c.name << " sample " << i;
    }
}

TEST_F(AudioImporterTest, WavThatIsNotPlainPcmOrIsDamagedGivesNoClip) {
    Bytes extensible = fmtChunk({0xFFFE, 2, 48000, 16});
    Bytes fmtCut = riff({fmtChunk({})});
    // The whole file is 12 + 24 = 36 bytes. Cut at 24, it keeps the chunk's header but only 4 of
    // the 16 bytes that it declares.
    fmtCut.resize(24);
    // Most rows spoil a single thing. "no-channels" passes a block size of 2 because the computed
    // one would be 0 as well, and "bad-align" claims 3 bytes a frame where two 16-bit channels
    // take 4.
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"adpcm.wav", riff({fmtChunk({2, 1, 48000, 16}), chunk("data", samples16({1}))})},
        {"float.wav", riff({fmtChunk({3, 1, 48000, 32}), chunk("data", samples16({1, 1}))})},
        {"extensible.wav", riff({extensible, chunk("data", samples16({1, 1}))})},
        {"no-channels.wav", riff({fmtChunk({1, 0, 48000, 16, 2}), chunk("data", samples16({1}))})},
        {"no-rate.wav", riff({fmtChunk({1, 1, 0, 16}), chunk("data", samples16({1}))})},
        {"8-bit.wav", riff({fmtChunk({1, 1, 48000, 8}), chunk("data", samples16({1}))})},
        {"bad-align.wav", riff({fmtChunk({1, 2, 48000, 16, 3}), chunk("data", samples16({1, 2, 3}))})},
        {"no-fmt.wav", riff({chunk("data", samples16({1}))})},
        {"no-data.wav", riff({fmtChunk({})})},
        {"short-fmt.wav", riff({chunk("fmt ", Bytes(8, 1)), chunk("data", samples16({1}))})},
        {"fmt-past-end.wav", fmtCut},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(AudioImporter::Decode(write(c.name, c.file), why)) << c.name;
        // A refusal must also give its reason.
        EXPECT_FALSE(why.empty()) << c.name;
    }
    // Every RIFF WAVE header of 13 to 43 bytes: too short for both chunks.
    const Bytes full = riff({fmtChunk({}), chunk("data", samples16({1, 2, 3, 4}))});
    for (size_t n = 13; n <= 43; ++n) {
        std::string why;
        EXPECT_FALSE(AudioImporter::Decode(write("short" + std::to_string(n) + ".wav", Bytes(full.begin(), full.begin() + static_cast<long>(n))), why))
            << n << " bytes";
    }
}

TEST_F(AudioImporterTest, Mp3AndOggAreDecodedByTheirExtensionInAnyCase) {
    const auto mp3 = encode("musica.MP3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1.0);
    const auto ogg = encode("musica.Ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0);
    for (const auto& file : {mp3, ogg}) {
        std::string why;
        auto s = AudioImporter::Decode(file, why);
        ASSERT_TRUE(s) << file << ": " << why;
        EXPECT_EQ(s->channels, 2);
        EXPECT_EQ(s->rate, 44100);
        // The codecs work in blocks and may add or drop samples at the ends, so the length is
        // allowed to be off by 3000 frames, about 68 ms.
        EXPECT_NEAR(static_cast<double>(s->frames), 44100, 3000) << file;
    }
    // An OGG named .mp3 is not what its name says.
    std::filesystem::copy_file(ogg, dir / "ogg-named.mp3");
    std::string why;
    EXPECT_FALSE(AudioImporter::Decode(dir / "ogg-named.mp3", why));
    // Truncated MP3s: the head of a file gives at most what is there, a stub nothing; neither crashes.
    std::ifstream in(mp3, std::ios::binary);
    Bytes all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Either outcome is accepted for half a file: a refusal, or a clip shorter than the original
    // second.
    auto half = AudioImporter::Decode(write("half.mp3", Bytes(all.begin(), all.begin() + static_cast<long>(all.size() / 2))), why);
    if (half) {
        EXPECT_LT(half->frames, 44100);
    }
    EXPECT_FALSE(AudioImporter::Decode(write("stub.mp3", Bytes(all.begin(), all.begin() + 40)), why));
    EXPECT_FALSE(AudioImporter::Decode(write("text.ogg", Bytes(200, 'a')), why));
    EXPECT_FALSE(AudioImporter::Decode(write("song.flac", Bytes(200, 'a')), why));
}

// Only bytes that start as their name says reach the general decoder, which loops for ever on some
// crafted headers of other formats: this big-endian WAV with an oversized list chunk froze it. An MP3
// behind an ID3 tag still decodes.
TEST_F(AudioImporterTest, AFileOfAnotherFormatUnderAKnownNameIsRefusedWithoutDecodingIt) {
    const Bytes rifx = {0x52, 0x49, 0x46, 0x58, 0x70, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x4c, 0x49,
                                   0x53, 0x54, 0x13, 0x00, 0x66, 0x6d, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                   0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xef, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                   0xff, 0xff, 0xff, 0xff, 0xff, 0xfb, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                   0xff, 0xff, 0xff, 0xff, 0xff, 0x80, 0xe4, 0xbb, 0x07, 0x00, 0x3c, 0x3d, 0x52};
    for (const char* name : {"rifx.mp3", "rifx.ogg", "rifx.wav"}) {
        // Decoding on another thread lets the test put a limit on the wait and report a hang as a
        // failure. The future must be ready before get(), which would otherwise wait without a
        // limit.
        auto result = std::async(std::launch::async, [&] {
            std::string why;
            return AudioImporter::Decode(write(name, rifx), why).has_value();
        });
        ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready) << name << " must not hang";
        EXPECT_FALSE(result.get()) << name;
    }

    std::ifstream in(encode("tagged.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.5), std::ios::binary);
    Bytes mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(mp3.size(), 2u);
    // The 20 leaves out the tag's own 10-byte header, so the first MP3 frame starts at byte 30 and
    // a reader has to skip the tag to find it.
    Bytes tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};  // an ID3v2.4 tag of 20 bytes, its size in 7-bit bytes
    tagged.insert(tagged.end(), 20, 0);
    tagged.insert(tagged.end(), mp3.begin(), mp3.end());
    std::string why;
    auto s = AudioImporter::Decode(write("with-tag.mp3", tagged), why);
    ASSERT_TRUE(s) << why;
    // Half a second at 44100 Hz is 22050 frames; the silent tag must not add to the length.
    EXPECT_NEAR(static_cast<double>(s->frames), 22050, 3000);
}

TEST_F(AudioImporterTest, OnlyRegularFilesUnderTheLimitsAreOpened) {
    const auto fifo = dir / "x.wav";
    // Nothing ever writes to this FIFO, and an ordinary blocking open for reading would wait for a
    // writer. The .wav name makes sure that it is not the extension that gets it refused.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto result = std::async(std::launch::async, [&] {
        std::string why;
        return AudioImporter::Decode(fifo, why).has_value();
    });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "a FIFO must not be waited on";
    EXPECT_FALSE(result.get());
    std::string why;
    EXPECT_FALSE(AudioImporter::Decode(dir, why)) << "a folder";
    EXPECT_FALSE(AudioImporter::Decode(dir / "missing.wav", why));

    // 4000 bytes of 16-bit mono are 2000 samples in a file of 4044 bytes. That breaks the file
    // limit of 1000 bytes and the limit of 100 samples, each tried alone with the other left at
    // its default.
    const auto big = write("big.wav", riff({fmtChunk({}), chunk("data", Bytes(4000, 1))}));
    pkg::AudioImportLimits small;
    small.maxFileBytes = 1000;
    EXPECT_FALSE(AudioImporter::Decode(big, why, small));
    pkg::AudioImportLimits few;
    few.maxSamples = 100;
    EXPECT_FALSE(AudioImporter::Decode(big, why, few)) << "decoded size";
    // The same file decodes under the default limits, which shows that the two refusals came from
    // the limits and not from its content.
    EXPECT_TRUE(AudioImporter::Decode(big, why));
}

TEST_F(AudioImporterTest, ImportNamesTheClipAfterTheFileAndLogsARefusal) {
    const auto file = write("Minha Musica.wav", riff({fmtChunk({}), chunk("data", samples16({1, 2, 3, 4}))}));
    const eng::AudioClip* clip = AudioImporter::Import(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Minha Musica");
    EXPECT_EQ(clip->data()->frames, 4);
    // Import has no reason parameter, so a refusal reaches the caller as a null pointer and the
    // log is where the file is named.
    EXPECT_EQ(AudioImporter::Import(write("ruim.wav", riff({fmtChunk({2, 1, 48000, 16})}))), nullptr);
    EXPECT_TRUE(log.contains("ruim.wav"));
}

}  // namespace
