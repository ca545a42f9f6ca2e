// Stress-strain file laws: reading a file of (stress, strain) points, the cursor lookup,
// and the refusal of unusable files when the model is read. Expected stresses are linear
// interpolations worked out by hand.
#include "model/laws.h"
#include "platform/scripted.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::model;

namespace {

class FileLaw : public ::testing::Test {
protected:
    QTemporaryDir dir;
    kova::platform::ScopedPorts ports; // records any box; none may appear

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        resetModel();
    }
    void TearDown() override {
        EXPECT_TRUE(ports.messages.shown.empty()) << "an evaluation showed a box";
        resetModel();
    }

    QString write(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    typSolid solidWith(const QString& path, int32_t row = 0) {
        typSolid s;
        s.Type = path;
        s.Row = row;
        return s;
    }
};

// The points (0, 0), (20, 0.001), (30, 0.002), written stress first, as the editor does.
const QByteArray kThreePoints = "0\t0\n20\t0.001\n30\t0.002\n";

} // namespace

TEST_F(FileLaw, InterpolatesBetweenPointsAndGivesZeroOutside) {
    const QString path = write("three.txt", kThreePoints);
    struct Row {
        double strain, stress;
    };
    const Row rows[] = {
        {0.0015, 25}, // halfway from 20 to 30
        {0.002, 30},  // the last point
        {0.0021, 0},  // above the last point
        {-0.0001, 0}, // below the first point
        {0, 0},       // the first point
        {0.0005, 10}, // halfway from 0 to 20
    };
    for (const Row& r : rows) {
        typSolid s = solidWith(path); // a fresh record each time: cursor at the first point
        EXPECT_NEAR(fncSSSolid(r.strain, s), r.stress, 1e-9) << r.strain;
        EXPECT_TRUE(s.FileLoaded);
    }
}

TEST_F(FileLaw, CursorStartsWhereTheLastLookupEnded) {
    const QString path = write("three.txt", kThreePoints);
    // Upwards from point 0 to the interval (1, 2); beyond the last point the cursor stays at
    // point 2; then downwards back to the interval (0, 1).
    struct Step {
        double strain, stress;
        int cursor;
    };
    const Step steps[] = {{0.0015, 25, 1}, {0.0021, 0, 2}, {0.0005, 10, 1}, {-0.001, 0, 0}};
    for (auto evaluate : {&fncSSBar, &fncSSPreTendon, &fncSSPosTendon}) {
        typBar b;
        b.Type = path;
        for (const Step& st : steps) {
            EXPECT_NEAR(evaluate(st.strain, b), st.stress, 1e-9) << st.strain;
            EXPECT_EQ(b.FileCursor, st.cursor) << st.strain;
        }
    }
}

TEST_F(FileLaw, SeparatorsSinglePairAndVerticalStep) {
    // Commas, blanks and line ends all separate numbers.
    typSolid mixed = solidWith(write("mixed.txt", "0, 0 20,0.001\r\n30   0.002"));
    EXPECT_NEAR(fncSSSolid(0.0015, mixed), 25, 1e-9);

    // A byte-order mark before the first number (as many editors write one) is skipped;
    // only at the very start: elsewhere it is no number.
    typSolid marked = solidWith(write("marked.ss", "\xEF\xBB\xBF" + kThreePoints));
    EXPECT_NEAR(fncSSSolid(0.0015, marked), 25, 1e-9);
    typSolid inside = solidWith(write("inside.ss", "0\t0\n\xEF\xBB\xBF"
                                                   "20\t0.001\n"));
    EXPECT_THROW(fncSSSolid(0.0005, inside), CalculationError);

    typSolid single = solidWith(write("single.txt", "20\t0.001\n"));
    for (double x : {0.0, 0.001, 0.002})
        EXPECT_EQ(fncSSSolid(x, single), 0) << x;

    // A vertical step at 0.001 (stresses 20 and 30): met from below it is the end of the
    // first interval (20); looked up downwards from the step's upper point it is the mean.
    const QString step = write("step.txt", "0 0\n20 0.001\n30 0.001\n40 0.002\n");
    typSolid s = solidWith(step);
    EXPECT_NEAR(fncSSSolid(0.0015, s), 35, 1e-9); // interval (2, 3), cursor 2
    EXPECT_EQ(s.FileCursor, 2);
    EXPECT_NEAR(fncSSSolid(0.001, s), 25, 1e-12); // (20 + 30) / 2, no division by 0
    typSolid fresh = solidWith(step);
    EXPECT_NEAR(fncSSSolid(0.001, fresh), 20, 1e-12);
}

TEST_F(FileLaw, ModelReadReportsEachUnusableFileOnce) {
    const QString good = write("good.txt", kThreePoints);
    const QString missing = dir.filePath("missing.txt");
    const QString empty = write("empty.txt", " \n\n");
    const QString odd = write("odd.txt", "0 0\n20 0.001\n30\n");
    const QString text = write("text.txt", "0 0\nabc 0.001\n");
    QByteArray big;
    for (int i = 0; i < 32768; ++i)
        big += QByteArray::number(i) + "\t" + QByteArray::number(i * 1e-6) + "\n";
    const QString tooMany = write("toomany.txt", big);
    big.chop(big.size() - big.lastIndexOf('\n', big.size() - 2) - 1); // 32767 points
    const QString most = write("most.txt", big);

    gSolidCount = 4;
    gSolid.assign(6, typSolid{});
    gSolid[0] = solidWith(good, 0);
    gSolid[1] = solidWith(missing, 1);
    gSolid[2] = solidWith(empty, 2);
    gSolid[3] = solidWith(dir.path(), 3); // a folder, not a file
    gBarCount = 2;
    gBar.assign(4, typBar{});
    gBar[0].Type = missing; // the same missing file: one message naming both objects
    gBar[0].Row = 4;
    gBar[1].Type = most;
    gBar[1].Row = 5;
    gPreTendonCount = 2;
    gPreTendon.assign(4, typBar{});
    gPreTendon[0].Type = odd;
    gPreTendon[1].Type = text;
    gPreTendon[1].Row = 1;
    gPosTendonCount = 2;
    gPosTendon.assign(4, typBar{});
    gPosTendon[0].Type = tooMany;
    gPosTendon[1].Type = kLawElastic; // no file

    const QStringList messages = loadStressStrainFiles();
    ASSERT_EQ(messages.size(), 6) << messages.join('\n').toStdString();
    const struct {
        const char* objects;
        QString path;
        const char* reason;
    } expected[] = {
        {"Solid 2, Bar 5: ", missing, "cannot be opened"},
        {"Solid 3: ", empty, "holds no point."},
        {"Solid 4: ", dir.path(), "cannot be"},
        {"PreTendon 1: ", odd, "ends in the middle of a point"},
        {"PreTendon 2: ", text, "\"abc\", which is not a number (value 3)"},
        {"PosTendon 1: ", tooMany, "holds more than 32767 points."},
    };
    for (int i = 0; i < 6; ++i) {
        const QString& m = messages[i];
        EXPECT_TRUE(m.startsWith(QLatin1String(expected[i].objects))) << m.toStdString();
        EXPECT_TRUE(m.contains('"' + expected[i].path + '"')) << m.toStdString();
        EXPECT_TRUE(m.contains(QLatin1String(expected[i].reason))) << m.toStdString();
    }
    EXPECT_TRUE(gSolid[0].FileLoaded);
    EXPECT_TRUE(gBar[1].FileLoaded); // 32767 points fit
    EXPECT_EQ(gBar[1].FileStrain.size(), 32768u);
    for (const typBar* b : {&gBar[0], &gPreTendon[0], &gPreTendon[1], &gPosTendon[0]})
        EXPECT_FALSE(b->FileLoaded);

    // Read once: the calculation no longer needs the file.
    QFile::remove(good);
    EXPECT_NEAR(fncSSSolid(0.0015, gSolid[0]), 25, 1e-9);
    EXPECT_NEAR(fncSSBar(0.0327655, gBar[1]), 32765.5, 1e-6); // halfway between the last two
}

TEST_F(FileLaw, NextModelReadTakesTheEditedFile) {
    const QString path = write("edit.txt", kThreePoints);
    gSolidCount = 1;
    gSolid[0] = solidWith(path);
    EXPECT_TRUE(loadStressStrainFiles().isEmpty());
    EXPECT_NEAR(fncSSSolid(0.0015, gSolid[0]), 25, 1e-9);
    write("edit.txt", "0 0\n40 0.001\n60 0.002\n");
    EXPECT_TRUE(loadStressStrainFiles().isEmpty());
    EXPECT_NEAR(fncSSSolid(0.0015, gSolid[0]), 50, 1e-9);
}

TEST_F(FileLaw, UnreadFileThatFailsIsACalculationErrorNotABox) {
    const QString missing = dir.filePath("gone.txt");
    typBar b;
    b.Type = missing;
    b.Row = 6;
    for (int call = 0; call < 2; ++call) {
        try {
            fncSSPosTendon(0.001, b);
            FAIL() << "no error";
        } catch (const CalculationError& e) {
            EXPECT_EQ(e.object(), QStringLiteral("PosTendon 7"));
            EXPECT_TRUE(e.reason().contains(missing));
        }
        EXPECT_FALSE(b.FileLoaded);
    }
    // A file whose last point lacks its strain is refused as a whole.
    typSolid s = solidWith(write("half.txt", "0 0\n20 0.001\n30"));
    EXPECT_THROW(fncSSSolid(0.0005, s), CalculationError);
    EXPECT_FALSE(s.FileLoaded);
}
