// Whole sessions with their sound written to a file (`garagem run SCRIPT --audio FILE.wav`), and what a
// player would hear measured from the file: the roar's pitch rising with the revolutions, the music,
// and a picked song.
#include "app/Program.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <kiss_fftr.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
// One game frame of sound is 48000 / 60 = 800 samples, which lets the tests state times as frame
// numbers.
constexpr int kFrame = kRate / 60;

const std::filesystem::path kProject = std::filesystem::path(GARAGEM_CONTENT_DIR).parent_path();

struct Session {
    // Starts at -1 so that a session that did not run cannot pass for exit code 0.
    int code = -1;
    std::string out, err;
    std::vector<float> left;  // the left channel of the mix
};

// Runs the whole program in this process and returns its exit code, its output and the rendered
// sound. The folder carries the process id, so test processes running side by side do not share
// files.
Session play(const std::string& script) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("garagem-mix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string wav = (dir / (script + ".wav")).string(), db = (dir / (script + ".db")).string();
    // A preferences file left by an earlier run would carry its settings into this one.
    std::filesystem::remove(db);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(kProject);  // scripts name the files they pick from the project's folder
    const std::string file = (kProject / "tests/e2e" / script).string();
    // argv holds bare pointers into file, wav and db, so those strings must outlive the call to
    // runProgram.
    std::vector<const char*> argv{"garagem", "run", file.c_str(), "--audio", wav.c_str(), "--prefs", db.c_str(), "--scene", "Cidade"};
    std::ostringstream out, err;
    std::istringstream in;
    Session r;
    r.code = app::runProgram(static_cast<int>(argv.size()), argv.data(), in, out, err);
    std::filesystem::current_path(before);
    r.out = out.str();
    r.err = err.str();
    SF_INFO info{};
    // If the program wrote no readable file, left stays empty, and level() and centroid() then
    // return 0.
    if (SNDFILE* f = sf_open(wav.c_str(), SFM_READ, &info)) {
        std::vector<float> all(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        sf_readf_float(f, all.data(), info.frames);
        sf_close(f);
        // Samples are interleaved, so stepping by the channel count keeps the first of each group:
        // 0, 2, 4 and so on for stereo.
        for (size_t i = 0; i < all.size(); i += static_cast<size_t>(info.channels)) r.left.push_back(all[i]);
        EXPECT_EQ(info.samplerate, kRate);
    }
    std::filesystem::remove_all(dir);
    return r;
}

// Mean absolute level over [from, to) frames of the game.
float level(const std::vector<float>& s, int fromFrame, int toFrame) {
    // For frames 30 to 62 this is samples 24000 to 49600. The end is cut to the length of the
    // sound, and a range that starts past it gives 0, not a division by zero.
    const size_t a = static_cast<size_t>(fromFrame) * kFrame, b = std::min(s.size(), static_cast<size_t>(toFrame) * kFrame);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += std::fabs(s[i]);
    return b > a ? static_cast<float>(sum / static_cast<double>(b - a)) : 0.0f;
}

// Spectral centroid (Hz) between 20 Hz and 2 kHz of the 4096 samples that end with game frame `frame`.
double centroid(const std::vector<float>& s, int frame) {
    // 4096 samples last about 85 ms, a little over five game frames, and give bins 48000 / 4096 =
    // 11.72 Hz apart.
    constexpr int n = 4096;
    const size_t end = std::min(s.size(), static_cast<size_t>(frame) * kFrame);
    // Unsigned arithmetic: with fewer than n samples, end - n would wrap round to a huge index.
    if (end < n) return 0;
    std::vector<float> in(n);
    // A Hann window fades both ends of the block to zero, so that the cut edges do not smear
    // energy over the other bins and pull the centroid.
    for (int i = 0; i < n; ++i)
        in[static_cast<size_t>(i)] = s[end - n + static_cast<size_t>(i)] * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
    std::vector<kiss_fft_cpx> out(n / 2 + 1);
    kiss_fftr_cfg cfg = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    kiss_fftr(cfg, in.data(), out.data());
    kiss_fftr_free(cfg);
    double num = 0, den = 0;
    for (int k = 0; k <= n / 2; ++k) {
        const double hz = static_cast<double>(k) * kRate / n;
        // Keeps bins 2 (23.4 Hz) to 170 (1992 Hz), which leaves out the constant offset in bin 0.
        if (hz < 20 || hz > 2000) continue;
        const double m = std::hypot(out[static_cast<size_t>(k)].r, out[static_cast<size_t>(k)].i);
        num += hz * m;
        den += m;
    }
    return den > 0 ? num / den : 0;
}

// Gives each value its place in ascending order, from 0: {30, 10, 20} becomes {2, 0, 1}. Equal
// values still get different ranks.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<size_t> idx(v.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < idx.size(); ++i) r[idx[i]] = static_cast<double>(i);
    return r;
}

// Spearman's formula: 1 for the same order, -1 for the reverse. It needs two lists of equal length
// with at least two values, since n = 1 would divide by zero. With 16 readings the divisor is 16 x
// 255 = 4080, so a result above 0.6 needs d2 under 272.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const auto ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    double d2 = 0;
    for (size_t i = 0; i < a.size(); ++i) d2 += (ra[i] - rb[i]) * (ra[i] - rb[i]);
    return 1 - 6 * d2 / (n * (n * n - 1));
}

TEST(RenderedMix, TheRoarRisesWithTheRevolutionsAndTheMusicIsHeard) {
    eng::log::setEcho(false);
    const Session r = play("som_cidade.garagem");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The revolutions printed every quarter second from frame 92 (start, scene, a second and a half).
    std::vector<double> rpm, pitch;
    const std::regex printed(R"(print CarController\.engineRPM -> ([0-9.]+))");
    int frame = 92;
    // Each printed value is paired with the sound that ends at its own frame: 92, 107, 122 and up
    // to 92 + 15 x 15 = 317 for the sixteenth. A change to the script's timing has to be matched
    // here, or pitches are measured at the wrong moments.
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), printed); it != std::sregex_iterator(); ++it, frame += 15) {
        rpm.push_back(std::stod((*it)[1]));
        pitch.push_back(centroid(r.left, frame));
    }
    ASSERT_EQ(rpm.size(), 16u);
    const auto lowest = std::min_element(rpm.begin(), rpm.end()) - rpm.begin();
    const auto highest = std::max_element(rpm.begin(), rpm.end()) - rpm.begin();
    // Checked first because the pitch comparison means little unless the script really makes the
    // revolutions vary widely.
    ASSERT_GT(rpm[static_cast<size_t>(highest)], 2 * rpm[static_cast<size_t>(lowest)]) << "the drive revs the engine";
    EXPECT_GT(pitch[static_cast<size_t>(highest)], 1.5 * pitch[static_cast<size_t>(lowest)]);
    EXPECT_GT(rankCorrelation(rpm, pitch), 0.6) << ::testing::PrintToString(rpm) << ::testing::PrintToString(pitch) << "the roar's pitch follows the revolutions";
    EXPECT_GT(level(r.left, 92, 317), 0.02f) << "the roar is heard";

    // Frames 377 and 497. The silence is measured over the last 20 frames before 377, once the
    // roar has had time to end, and the music from ten frames after it.
    const int engineOff = 317 + 60, musicOn = engineOff + 120;
    EXPECT_LT(level(r.left, engineOff - 20, engineOff), 0.002f) << "engine off and music muted: silence";
    EXPECT_GT(level(r.left, engineOff + 10, musicOn), 0.05f) << "the music";
}

TEST(RenderedMix, APickedSongIsHeardAndAHostileFileLeavesItPlaying) {
    eng::log::setEcho(false);
    const Session r = play("musica_escolhida.garagem");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // Frames: start, scene (2); player 1 stopped; one second (62); the pick, one second (122); the
    // hostile pick, one second (182); play, pause, half a second (212).
    EXPECT_LT(level(r.left, 30, 62), 0.002f) << "nothing plays before the pick";
    // The ranges start a little after each event, here two frames after the pick, to keep the
    // change itself out of the measurement. The pause gets the longest margin, from frame 182 to
    // 198.
    EXPECT_GT(level(r.left, 64, 122), 0.05f) << "the picked song";
    EXPECT_GT(level(r.left, 124, 182), 0.05f) << "it plays on after the hostile file";
    EXPECT_LT(level(r.left, 198, 212), 0.002f) << "paused";
}

}  // namespace
