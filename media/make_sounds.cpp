// Synthesises the program's own short sounds: the default start, end, convergence and
// pause sounds ("chimes.wav", "start.wav", "ding.wav") and the About box's greeting
// ("tada.wav"). Each is a few decaying tones, written as 16-bit mono PCM wave files into
// the folder given as the only argument.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A struck tone: a few partials dying away, with a 5 ms attack so that it does not click.
void addTone(Samples& out, double startSec, double frequency, double lengthSec, double level,
             double decaySec, bool bell) {
    // Partial ratios and levels of a small bell, or of a plain tone with a soft overtone.
    const double bellRatios[] = {1.0, 2.0, 2.76, 5.4};
    const double bellLevels[] = {1.0, 0.45, 0.25, 0.1};
    const double plainRatios[] = {1.0, 2.0, 3.0, 4.0};
    const double plainLevels[] = {1.0, 0.3, 0.1, 0.05};
    const double* ratios = bell ? bellRatios : plainRatios;
    const double* levels = bell ? bellLevels : plainLevels;
    const auto first = static_cast<size_t>(startSec * kRate);
    const auto count = static_cast<size_t>(lengthSec * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (lengthSec - t) / 0.02); // fade at the end
        double v = 0;
        for (int p = 0; p < 4; ++p)
            v += levels[p] * std::exp(-t * ratios[p] / decaySec) *
                 std::sin(2 * kPi * frequency * ratios[p] * t);
        out[first + i] += level * attack * release * v;
    }
}

bool writeWave(const std::string& path, const Samples& samples) {
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    const double scale = peak > 0 ? 0.8 * 32767 / peak : 0;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(samples[i] * scale));

    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        f.write(b, 4);
    };
    auto u16 = [&f](uint16_t v) {
        const char b[2] = {char(v), char(v >> 8)};
        f.write(b, 2);
    };
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);        // format chunk size
    u16(1);         // PCM
    u16(1);         // mono
    u32(kRate);     // samples per second
    u32(kRate * 2); // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    f.write("data", 4);
    u32(dataBytes);
    for (int16_t s : pcm)
        u16(static_cast<uint16_t>(s));
    return bool(f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Sound {
        const char* name;
        Samples samples;
    };
    Sound sounds[4] = {{"chimes.wav", {}}, {"start.wav", {}}, {"ding.wav", {}}, {"tada.wav", {}}};
    // Three falling bell notes: E6, C6, G5.
    addTone(sounds[0].samples, 0.00, 1318.5, 0.9, 1.0, 0.5, true);
    addTone(sounds[0].samples, 0.22, 1046.5, 0.9, 1.0, 0.5, true);
    addTone(sounds[0].samples, 0.44, 784.0, 1.0, 1.0, 0.6, true);
    // Two rising notes: C5, G5.
    addTone(sounds[1].samples, 0.00, 523.25, 0.18, 1.0, 0.3, false);
    addTone(sounds[1].samples, 0.16, 784.0, 0.40, 1.0, 0.3, false);
    // One bell note: A5.
    addTone(sounds[2].samples, 0.00, 880.0, 0.8, 1.0, 0.4, true);
    // A short call (G4, G4) and a C major chord.
    addTone(sounds[3].samples, 0.00, 392.0, 0.12, 0.8, 0.2, false);
    addTone(sounds[3].samples, 0.13, 392.0, 0.12, 0.8, 0.2, false);
    for (double f : {523.25, 659.25, 784.0})
        addTone(sounds[3].samples, 0.27, f, 0.9, 0.7, 0.5, false);
    for (const Sound& s : sounds)
        if (!writeWave(folder + "/" + s.name, s.samples)) {
            std::fprintf(stderr, "make_sounds: can't write %s/%s\n", folder.c_str(), s.name);
            return 1;
        }
    return 0;
}
