// Sound files of every kind the sound check meets, each with the verdict it must give:
// complete 8- and 16-bit PCM waves in several layouts (playable), and files cut anywhere,
// foreign or empty files and formats outside 8/16-bit PCM, each with its reason.
#pragma once

#include "common/wave_builder.h"

#include <vector>

namespace kova::testing {

struct WaveCase {
    const char* name;
    QByteArray bytes;
    const char* reason; // "" when playable
};

inline std::vector<WaveCase> waveCases() {
    const QByteArray fmt = waveChunk("fmt ", fmtBody({}));
    const QByteArray data = waveChunk("data", toneData(800));
    const QByteArray whole = riffWave(fmt + data); // 12 + 24 + 8 + 1600 bytes
    const auto withFormat = [](const WaveFormat& f) {
        return riffWave(waveChunk("fmt ", fmtBody(f)) + waveChunk("data", toneData(100, f)));
    };
    WaveFormat stereo8, bits24, bits32, floats, adpcm, extensible, noChannels, noRate, tagZero;
    stereo8.channels = 2;
    stereo8.bits = 8;
    bits24.bits = 24;
    bits32.bits = 32;
    floats.tag = 3; // IEEE float
    floats.bits = 32;
    adpcm.tag = 2; // Microsoft ADPCM
    adpcm.bits = 4;
    extensible.tag = 0xFFFE;
    noChannels.channels = 0;
    noRate.rate = 0;
    tagZero.tag = 0;
    QByteArray riffx = whole;
    riffx.replace(0, 4, "RIFX");
    QByteArray avi = whole;
    avi.replace(8, 4, "AVI ");

    return {
        {"mono 16-bit", whole, ""},
        {"stereo 8-bit", withFormat(stereo8), ""},
        // An 18-byte format (a zero extra size), as many programs write it.
        {"format with an extra size", riffWave(waveChunk("fmt ", fmtBody({}) + le16(0)) + data),
         ""},
        {"chunks around the sound",
         riffWave(waveChunk("LIST", "INFO") + fmt + waveChunk("fact", le32(800)) + data +
                  waveChunk("LIST", "abc")),
         ""},
        // The chunks are read by their own lengths, not by the RIFF length.
        {"RIFF length too large", riffWave(fmt + data, 999999), ""},
        {"RIFF length too small", riffWave(fmt + data, 20), ""},

        {"zero bytes", "", "empty file"},
        {"a text file", "This is not a sound, only a few words of text.\n", "not a WAVE file"},
        {"a short text", "hi\n", "not a WAVE file"},
        {"another RIFF file", avi, "not a WAVE file"},
        {"no format chunk", riffWave(data), "not a WAVE file"},
        {"data before format", riffWave(data + fmt), "not a WAVE file"},
        {"format of 14 bytes", riffWave(waveChunk("fmt ", fmtBody({}).left(14)) + data),
         "not a WAVE file"},

        {"cut inside the RIFF header", whole.left(6), "cut short"},
        {"first 30 bytes", whole.left(30), "cut short"},
        {"header only", whole.left(44), "cut short"},
        {"cut inside the data", whole.left(whole.size() - 1), "cut short"},
        {"ends after the format", riffWave(fmt), "cut short"},
        {"chunk longer than the file", riffWave(fmt + waveChunk("LIST", "INFO", 100000)),
         "cut short"},
        {"data longer than it is", riffWave(fmt + waveChunk("data", toneData(800), 100000)),
         "cut short"},
        {"no sound data", riffWave(fmt + waveChunk("data", "")), "no sound data"},

        {"24-bit", withFormat(bits24), "unsupported format"},
        {"32-bit", withFormat(bits32), "unsupported format"},
        {"float", withFormat(floats), "unsupported format"},
        {"ADPCM", withFormat(adpcm), "unsupported format"},
        {"extensible format tag", withFormat(extensible), "unsupported format"},
        {"format tag 0", withFormat(tagZero), "unsupported format"},
        {"no channels", withFormat(noChannels), "unsupported format"},
        {"sample rate 0", withFormat(noRate), "unsupported format"},
        {"big-endian RIFX", riffx, "unsupported format"},
        {"odd chunk before the format", riffWave(waveChunk("LIST", "abc") + fmt + data),
         "unsupported format"},
    };
}

} // namespace kova::testing
