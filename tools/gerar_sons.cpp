// Makes the game's sounds: for each engine roar its idle, low, medium, high, limiter and reversing
// loops; the turbo's whistle loops and blow-offs; a silent clip; a short piece of music; the doors'
// and the boot's opening and shutting; the workshop's wheel-change and sound-system-change effects;
// the police siren, the horn and the air suspension's hiss. Every
// sound is synthesised from a fixed seed, so a build always makes the same files. Loops hold a whole
// number of periods of their fundamental, so they join without a click.
//
//   gerar_sons FOLDER
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kTau = 2 * std::numbers::pi;

struct Ruido {
    uint64_t s;
    double operator()() {  // -1..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s % 2000001) / 1000000.0 - 1.0;
    }
};

bool gravar(const std::filesystem::path& pasta, const std::string& nome, const std::vector<float>& amostras, int canais) {
    const std::filesystem::path final = pasta / (nome + ".wav");
    const std::filesystem::path temp = pasta / ("." + nome + ".tmp");
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = canais;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(temp.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "gerar_sons: cannot write %s: %s\n", temp.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_writef_float(f, amostras.data(), static_cast<sf_count_t>(amostras.size() / static_cast<size_t>(canais)));
    sf_close(f);
    std::error_code ec;
    std::filesystem::rename(temp, final, ec);  // whole files only: two builds may run this at once
    if (ec) {
        std::fprintf(stderr, "gerar_sons: cannot write %s: %s\n", final.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// A roar variant: firings per revolution and the weight of its harmonics.
struct Motor {
    double disparosPorVolta;  // 2: four cylinders, 3: six, 4: eight
    double brilho;            // how slowly the harmonics fall off
    double aspereza;          // noise riding on each firing
    uint64_t semente;
};

// An engine held at `rpm`: the firing pulse and its harmonics, with a little combustion noise shaped
// by each firing. About one second long, a whole number of firing periods.
std::vector<float> motorEm(const Motor& m, double rpm, double ganho, double corte = 0) {
    const double f = rpm / 60.0 * m.disparosPorVolta;
    const int periodos = std::max(1, static_cast<int>(std::round(f)));
    const int n = static_cast<int>(std::round(periodos * kRate / f));
    const double f0 = periodos * static_cast<double>(kRate) / n;  // exact, so the loop joins
    std::vector<float> out(static_cast<size_t>(n));
    Ruido ruido{m.semente + static_cast<uint64_t>(rpm)};
    // The limiter's cuts fit the loop whole too.
    if (corte > 0) corte = std::max(1.0, std::round(corte * n / kRate)) * kRate / n;
    double filtrado = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fase = f0 * t;
        double v = 0;
        for (int h = 1; h <= 12; ++h) v += std::sin(kTau * h * fase + h * 0.7) / std::pow(h, 1.6 - m.brilho);
        v += 0.35 * std::sin(kTau * 0.5 * f0 * t);  // the crank's half-order rumble
        const double pulso = std::pow(0.5 + 0.5 * std::cos(kTau * fase), 6);
        filtrado += 0.2 * (ruido() - filtrado);
        v += m.aspereza * pulso * filtrado * 4;
        if (corte > 0) v *= 0.5 + 0.5 * std::tanh(8 * std::sin(kTau * corte * t));  // the limiter cutting in and out
        out[static_cast<size_t>(i)] = static_cast<float>(ganho * std::tanh(v * 0.45));
    }
    return out;
}

// Reversing: the straight-cut gear's whine over a quiet engine.
std::vector<float> re(const Motor& m) {
    const int n = kRate;  // one second, 700 and 1400 Hz fit whole
    std::vector<float> base = motorEm(m, 1500, 0.25);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = 0.35 * std::sin(kTau * 700 * t) + 0.12 * std::sin(kTau * 1400 * t);
        out[static_cast<size_t>(i)] = static_cast<float>(w + base[static_cast<size_t>(i) % base.size()] * 0.5);
    }
    return out;
}

// The turbo's whistle: a high tone with a breathy rush; one second, whole periods.
std::vector<float> assobio(double hz, double tremido, uint64_t semente) {
    std::vector<float> out(kRate);
    Ruido ruido{semente};
    double a = 0, b = 0;
    for (int i = 0; i < kRate; ++i) {
        const double t = static_cast<double>(i) / kRate;
        a += 0.08 * (ruido() - a);
        b += 0.08 * (a - b);
        const double flutter = tremido > 0 ? 0.75 + 0.25 * std::sin(kTau * tremido * t) : 1.0;
        const double v = 0.3 * std::sin(kTau * hz * t) + 0.1 * std::sin(kTau * 2 * hz * t) + 0.6 * (a - b);
        out[static_cast<size_t>(i)] = static_cast<float>(0.6 * v * flutter);
    }
    return out;
}

// A blow-off: a burst of air that opens fast and fades, its hiss falling in pitch.
std::vector<float> blowOff(double segundos, uint64_t semente) {
    const int n = static_cast<int>(segundos * kRate);
    std::vector<float> out(static_cast<size_t>(n));
    Ruido ruido{semente};
    double lp = 0, bp = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-3.5 * t / segundos);
        const double corte = 0.25 * std::exp(-2.0 * t / segundos) + 0.03;
        lp += corte * (ruido() - lp);
        bp += corte * (lp - bp);
        const double chilro = 0.15 * std::sin(kTau * (3200 - 1800 * t / segundos) * t);
        out[static_cast<size_t>(i)] = static_cast<float>(env * (1.6 * (lp - bp) + chilro));
    }
    return out;
}

// Eight seconds of music at 120 beats a minute, stereo: a kick on every beat, a bass line, chords and
// a hi-hat, so the speaker cones have bass to move with.
std::vector<float> musica() {
    const int n = 8 * kRate;
    std::vector<float> out(static_cast<size_t>(n) * 2);
    const double batida = 0.5;
    const double baixo[] = {55.0, 55.0, 65.41, 49.0};  // A1, A1, C2, G1: one per bar
    const double acordes[][3] = {{220, 261.63, 329.63}, {220, 261.63, 329.63}, {261.63, 329.63, 392}, {196, 246.94, 293.66}};
    Ruido ruido{7};
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int compasso = static_cast<int>(t / (4 * batida)) % 4;
        const double tb = std::fmod(t, batida);
        const double kick = std::exp(-tb * 18) * std::sin(kTau * (50 + 90 * std::exp(-tb * 30)) * tb);
        const double tc = std::fmod(t, batida / 2);
        const double bass = 0.45 * std::sin(kTau * baixo[compasso] * t) * std::min(1.0, tc * 40) * std::exp(-tc * 3);
        double chord = 0;
        for (double f : acordes[compasso]) chord += std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t);
        chord *= 0.06 * (0.6 + 0.4 * std::sin(kTau * 0.25 * t));
        const double th = std::fmod(t + batida / 2, batida);
        const double hat = 0.08 * std::exp(-th * 60) * ruido();
        const double mono = 0.6 * kick + bass;
        out[2 * static_cast<size_t>(i)] = static_cast<float>(std::tanh(mono + chord * 1.1 + hat * 0.6));
        out[2 * static_cast<size_t>(i) + 1] = static_cast<float>(std::tanh(mono + chord * 0.9 + hat * 1.2));
    }
    return out;
}

// `segundos` of mono sound, sample by sample in order: `amostra` takes the time and gives the value.
template <class F>
std::vector<float> sintetizar(double segundos, F&& amostra) {
    const int n = static_cast<int>(segundos * kRate);
    std::vector<float> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)] = static_cast<float>(amostra(static_cast<double>(i) / kRate));
    return out;
}

// A body panel shutting: a low thud whose pitch drops as it settles, the latch's click on top.
// `peso` deepens and lengthens it (a boot lid is heavier than a door).
std::vector<float> batida(double segundos, double peso, uint64_t semente) {
    Ruido ruido{semente};
    double lp = 0, fase = 0;
    return sintetizar(segundos, [&](double t) {
        fase += (70 - 15 * peso) * (1 + 1.5 * std::exp(-t * 30)) / kRate;
        const double thud = std::exp(-t * (14 - 4 * peso)) * std::sin(kTau * fase);
        lp += 0.12 * (ruido() - lp);
        const double corpo = std::exp(-t * 25) * lp * 1.5;
        const double tc = t - 0.012;
        const double clique = tc > 0 ? std::exp(-tc * 400) * std::sin(kTau * 2300 * tc) * 0.5 : 0;
        return std::min(1.0, t / 0.002) * std::tanh(1.4 * thud + corpo + clique);
    });
}

// A panel opening: the latch releasing, then a soft swing (a door's creak, a boot lid's gas struts).
std::vector<float> abertura(double segundos, double sopro, uint64_t semente) {
    Ruido ruido{semente};
    double lp = 0, bp = 0;
    return sintetizar(segundos, [&](double t) {
        const double clique = std::exp(-t * 300) * std::sin(kTau * 1800 * t) * 0.6 + std::exp(-t * 60) * std::sin(kTau * 160 * t) * 0.3;
        lp += 0.05 * (ruido() - lp);
        bp += 0.05 * (lp - bp);
        const double env = std::min(1.0, t / 0.15) * std::exp(-3 * t / segundos);
        const double rangido = (1 - sopro) * 0.12 * std::sin(kTau * (300 + 60 * std::sin(kTau * 7 * t)) * t) * env;
        const double chiado = sopro * 2.5 * (lp - bp) * env;
        return std::tanh(clique + rangido + chiado);
    });
}

// The workshop's wheel change: an impact wrench rattling the nuts on, `golpes` blows a second.
std::vector<float> chaveImpacto(double golpes, uint64_t semente) {
    Ruido ruido{semente};
    double lp = 0;
    return sintetizar(1.2, [&](double t) {
        const double tg = std::fmod(t, 1.0 / golpes);
        const double env = std::min(1.0, t / 0.02) * (t < 0.9 ? 1.0 : std::exp(-(t - 0.9) * 20));
        lp += 0.35 * (ruido() - lp);
        const double golpe = std::exp(-tg * 180) * (lp * 1.4 + 0.5 * std::sin(kTau * 900 * tg));
        const double motor = 0.12 * std::sin(kTau * 420 * t) * (0.6 + 0.4 * std::sin(kTau * golpes * t));
        return env * std::tanh(golpe + motor);
    });
}

// The workshop's sound-system change: a bass sweep from `de` to `ate` Hz, `pulsos` hits over it, as a
// new box tried out.
std::vector<float> graveVarrido(double de, double ate, double pulsos) {
    double fase = 0;
    return sintetizar(1.2, [&](double t) {
        fase += (de + (ate - de) * t / 1.2) / kRate;
        const double tp = std::fmod(t, 1.2 / pulsos);
        const double env = std::min(1.0, t / 0.01) * std::exp(-t * 1.5) * (0.5 + 0.5 * std::exp(-tp * 6));
        return 0.8 * env * std::tanh(1.5 * (std::sin(kTau * fase) + 0.3 * std::sin(kTau * 2 * fase)));
    });
}

// The police siren: a wail rising and falling twice in three seconds. Its mean pitch fits a whole
// number of periods, so the loop joins.
std::vector<float> sirene() {
    const double media = 950, desvio = 350, ciclo = 1.5;
    return sintetizar(3.0, [&](double t) {
        // Phase of a tone whose frequency is media + desvio * sin(2 pi t / ciclo).
        const double fase = media * t + desvio * ciclo / kTau * (1 - std::cos(kTau * t / ciclo));
        const double v = std::sin(kTau * fase) + 0.25 * std::sin(kTau * 2 * fase) + 0.1 * std::sin(kTau * 3 * fase);
        return 0.5 * std::tanh(1.2 * v);
    });
}

// The horn: two reedy tones a third apart, with a quick swell and release.
std::vector<float> buzina() {
    return sintetizar(0.6, [](double t) {
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (0.6 - t) / 0.05);
        double v = 0;
        for (double f : {420.0, 525.0})
            for (int h = 1; h <= 5; ++h) v += std::sin(kTau * h * f * t) / h;
        return 0.45 * env * std::tanh(0.8 * v);
    });
}

// The air suspension's hiss: a valve's click, then air rushing out through it, bright at first and
// darker and softer as the pressure falls.
std::vector<float> chiadoAr(uint64_t semente) {
    Ruido ruido{semente};
    double lp = 0, lento = 0;
    const double duracao = 0.7;
    return sintetizar(duracao, [&](double t) {
        const double clique = std::exp(-t * 500) * std::sin(kTau * 1400 * t) * 0.5;
        const double pressao = std::exp(-t * 4.5);
        lp += (0.25 + 0.5 * pressao) * (ruido() - lp);  // the hiss darkens as it empties
        lento += 0.02 * (lp - lento);
        const double ar = (lp - lento) * 1.8 * pressao;
        const double env = std::min(1.0, t / 0.015) * std::min(1.0, (duracao - t) / 0.05);
        return env * std::tanh(clique + ar);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gerar_sons FOLDER\n");
        return 2;
    }
    const std::filesystem::path pasta = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    bool ok = true;
    const Motor motores[] = {{2, 0.2, 0.15, 11}, {3, 0.35, 0.2, 23}, {4, 0.5, 0.3, 37}, {2, 0.55, 0.4, 41}};
    for (int v = 0; v < 4; ++v) {
        const Motor& m = motores[v];
        const std::string p = "ronco" + std::to_string(v) + "_";
        ok &= gravar(pasta, p + "idle", motorEm(m, 900, 0.7), 1);
        ok &= gravar(pasta, p + "low", motorEm(m, 2500, 0.8), 1);
        ok &= gravar(pasta, p + "med", motorEm(m, 4500, 0.85), 1);
        ok &= gravar(pasta, p + "high", motorEm(m, 6500, 0.9), 1);
        ok &= gravar(pasta, p + "limiter", motorEm(m, 7000, 0.9, 4), 1);
        ok &= gravar(pasta, p + "re", re(m), 1);
    }
    ok &= gravar(pasta, "turbo_loop", assobio(2400, 0, 5), 1);
    ok &= gravar(pasta, "turbo_limite", assobio(3000, 12, 6), 1);
    ok &= gravar(pasta, "turbo_blowoff_longo", blowOff(0.9, 8), 1);
    ok &= gravar(pasta, "turbo_blowoff_curto", blowOff(0.35, 9), 1);
    ok &= gravar(pasta, "silencio", std::vector<float>(kRate / 10, 0.0f), 1);
    ok &= gravar(pasta, "musica", musica(), 2);
    ok &= gravar(pasta, "porta_abrir", abertura(0.8, 0.0, 51), 1);
    ok &= gravar(pasta, "porta_fechar", batida(0.6, 0.0, 52), 1);
    ok &= gravar(pasta, "portamala_abrir", abertura(1.0, 1.0, 53), 1);
    ok &= gravar(pasta, "portamala_fechar", batida(0.8, 1.0, 54), 1);
    const double golpes[] = {18, 24, 30};
    for (int i = 0; i < 3; ++i) ok &= gravar(pasta, "efeito_roda_" + std::to_string(i), chaveImpacto(golpes[i], 60 + i), 1);
    const double varridos[][3] = {{90, 35, 1}, {60, 60, 4}, {45, 110, 2}, {120, 40, 6}};
    for (int i = 0; i < 4; ++i)
        ok &= gravar(pasta, "efeito_som_" + std::to_string(i), graveVarrido(varridos[i][0], varridos[i][1], varridos[i][2]), 1);
    ok &= gravar(pasta, "sirene", sirene(), 1);
    ok &= gravar(pasta, "buzina", buzina(), 1);
    ok &= gravar(pasta, "suspensao_ar", chiadoAr(71), 1);
    return ok ? 0 : 1;
}
