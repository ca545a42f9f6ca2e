// Whether a sound file can be handed to the sound library. Qt's sample loader waits for
// more data when a file ends before the header or the sound data it announces, and such a
// load never ends: it keeps the loader's thread running, and releasing any loaded sound
// then waits for that thread for ever (the program cannot end). So a file is played only
// when it is a complete RIFF/WAVE file in a format every Qt 6 decoder plays: uncompressed
// PCM of 8 or 16 bits a sample, at least one channel, a sample rate above 0, its "fmt "
// chunk before its "data" chunk, and the data chunk as long as it says.
#pragma once

#include <QString>

namespace kova::platform {

struct WaveCheck {
    bool playable = false;
    // Why not, short and plain ("cut short"); empty when playable.
    QString reason;
};

// Reads the file's chunk headers and its format, not its sound data: a few bytes whatever
// the file's length. A file that cannot be opened is not playable ("not readable").
WaveCheck checkWaveFile(const QString& path);

} // namespace kova::platform
