// Wave files built byte by byte for the sound tests: RIFF chunks, a "fmt " body of any
// format, and a whole short tone.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <optional>

namespace kova::testing {

inline QByteArray le16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}

inline QByteArray le32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// One chunk: its id, the body's length and the body, with a pad byte after an odd body.
inline QByteArray waveChunk(const char* id, const QByteArray& body,
                            std::optional<quint32> length = std::nullopt) {
    QByteArray c = QByteArray(id, 4) + le32(length.value_or(quint32(body.size()))) + body;
    if (body.size() % 2 != 0) c += '\0';
    return c;
}

struct WaveFormat {
    quint16 tag = 1; // 1 PCM
    quint16 channels = 1;
    quint32 rate = 8000;
    quint16 bits = 16;
};

// The 16 bytes of a "fmt " chunk's body.
inline QByteArray fmtBody(const WaveFormat& f) {
    const quint16 frame = quint16(f.channels * ((f.bits + 7) / 8));
    return le16(f.tag) + le16(f.channels) + le32(f.rate) + le32(f.rate * frame) + le16(frame) +
           le16(f.bits);
}

// "RIFF", the length of what follows (or the one given) and "WAVE", then the chunks.
inline QByteArray riffWave(const QByteArray& chunks, std::optional<quint32> length = std::nullopt) {
    return "RIFF" + le32(length.value_or(quint32(4 + chunks.size()))) + "WAVE" + chunks;
}

// `frames` frames of a quiet square tone in the format's sample size.
inline QByteArray toneData(int frames, const WaveFormat& f = {}) {
    QByteArray d;
    const int bytes = (f.bits + 7) / 8;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < f.channels; ++c) {
            const bool high = i % 16 < 8;
            if (bytes == 1)
                d += char(high ? 0x90 : 0x70); // 8-bit samples are unsigned around 128
            else
                d += le32(quint32(high ? 500 : -500)).left(bytes);
        }
    return d;
}

// A whole mono 16-bit PCM wave of `ms` milliseconds at 8 kHz.
inline QByteArray waveFile(int ms) {
    const WaveFormat f;
    return riffWave(waveChunk("fmt ", fmtBody(f)) + waveChunk("data", toneData(8 * ms, f)));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace kova::testing
