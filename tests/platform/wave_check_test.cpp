// The check of a sound file before it reaches the sound library: complete PCM waves of 8
// and 16 bits pass whatever chunks surround them; a file cut anywhere, a foreign or empty
// file and a format outside 8/16-bit PCM are refused with a plain reason.
#include "common/wave_cases.h"
#include "platform/wave_check.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::platform;
using namespace kova::testing;

TEST(WaveCheck, PlaysCompletePcmAndNamesWhatIsWrongWithAnythingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const WaveCase& c : waveCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("sound%1.wav").arg(++n));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        const WaveCheck check = checkWaveFile(path);
        EXPECT_EQ(check.playable, QByteArray(c.reason).isEmpty());
        EXPECT_EQ(check.reason.toStdString(), c.reason);
    }
    const WaveCheck missing = checkWaveFile(dir.filePath("missing.wav"));
    EXPECT_FALSE(missing.playable);
    EXPECT_EQ(missing.reason.toStdString(), "not readable");
}
