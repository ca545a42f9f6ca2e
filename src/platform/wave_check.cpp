#include "platform/wave_check.h"

#include <QFile>
#include <QtEndian>

namespace kova::platform {

namespace {

const QString kEmpty = QStringLiteral("empty file");
const QString kNotWave = QStringLiteral("not a WAVE file");
const QString kCut = QStringLiteral("cut short");
const QString kFormat = QStringLiteral("unsupported format");
const QString kNoSound = QStringLiteral("no sound data");
const QString kUnreadable = QStringLiteral("not readable");

WaveCheck refuse(const QString& reason) {
    return {false, reason};
}

quint16 u16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The RIFF header's first bytes could still begin "RIFF....WAVE" (a file cut inside it).
bool beginsLikeWave(const QByteArray& head) {
    const QByteArray riff = QByteArrayLiteral("RIFF"), wave = QByteArrayLiteral("WAVE");
    for (int i = 0; i < head.size(); ++i) {
        if (i < 4 && head[i] != riff[i]) return false;
        if (i >= 8 && head[i] != wave[i - 8]) return false;
    }
    return true;
}

} // namespace

WaveCheck checkWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(kUnreadable);
    const qint64 size = file.size();
    if (size == 0) return refuse(kEmpty);
    const auto read = [&file](qint64 at, qint64 n) {
        return file.seek(at) ? file.read(n) : QByteArray();
    };

    const QByteArray head = read(0, 12);
    if (head.size() < 12) return refuse(beginsLikeWave(head) ? kCut : kNotWave);
    // "RIFX" is the big-endian form, which Qt's decoder does not load to its end.
    if (head.startsWith("RIFX") && head.mid(8, 4) == "WAVE") return refuse(kFormat);
    if (!head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return refuse(kNotWave);

    // The chunks in file order, each an id, a little-endian length and its body (padded to
    // an even length). Qt reads the format first, then looks for the data after it.
    bool haveFormat = false;
    for (qint64 at = 12;;) {
        const QByteArray chunk = read(at, 8);
        if (chunk.size() < 8) return refuse(kCut); // the file ends before the sound data
        const QByteArray id = chunk.left(4);
        const qint64 length = u32(chunk, 4);
        const qint64 body = at + 8;
        if (id == "data") {
            if (!haveFormat) return refuse(kNotWave);
            if (length == 0) return refuse(kNoSound);
            // Qt waits for every byte the chunk announces.
            return body + length <= size ? WaveCheck{true, {}} : refuse(kCut);
        }
        if (body + length > size) return refuse(kCut);
        // An odd chunk before the data is followed by a pad byte, which Qt 6.4's decoder
        // does not step over (later ones do): it would read the next chunk out of step.
        if (length % 2 != 0) return refuse(kFormat);
        if (id == "fmt " && !haveFormat) {
            if (length < 16) return refuse(kNotWave);
            const QByteArray fmt = read(body, 16);
            if (fmt.size() < 16) return refuse(kUnreadable);
            const quint16 tag = u16(fmt, 0), channels = u16(fmt, 2), bits = u16(fmt, 14);
            const quint32 rate = u32(fmt, 4);
            // Uncompressed PCM (tag 1) of 8 or 16 bits: what every Qt 6 decoder plays.
            if (tag != 1 || (bits != 8 && bits != 16) || channels == 0 || rate == 0)
                return refuse(kFormat);
            haveFormat = true;
        }
        at = body + length;
    }
}

} // namespace kova::platform
