// The examples a user opens: their input files match the member texts beside them, hold
// nothing their sheets would not let stand, run from start to the end of a (short)
// loading, and with the default settings show the figures their README gives.
#include "common/input_check.h"
#include "model/members.h"
#include "platform/archive.h"
#include "platform/flexgrid.h"
#include "platform/gridfile.h"
#include "run_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;

namespace {

QString examplePath(const QString& name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
}

// Runs the runner on a copy of the example; its standard output.
QString runExample(const QTemporaryDir& dir, const QString& example, const QString& settings,
                   const QStringList& options = {}) {
    const QString input = dir.filePath(example + "-run.inp");
    QFile::remove(input);
    if (!QFile::copy(examplePath(example + ".inp"), input)) return {};
    QProcess runner;
    runner.start(QStringLiteral(KOVA_RUNNER_PATH), options + QStringList{input, settings});
    if (!runner.waitForFinished(300000)) return {};
    return QString::fromUtf8(runner.readAllStandardOutput());
}

} // namespace

TEST(Examples, InputFilesMatchTheirTextsAndRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* example : {"rc-beam", "pretensioned-beam"}) {
        SCOPED_TRACE(example);
        const QString committed = examplePath(QString(example) + ".inp");
        const QString rebuilt = dir.filePath(QString(example) + ".inp");
        QString error;
        ASSERT_TRUE(buildInputFile(examplePath(example), rebuilt, &error)) << error.toStdString();
        for (int kind = 0; kind < 6; ++kind) {
            const auto a = platform::archiveReadMember(committed, model::memberName(kind));
            const auto b = platform::archiveReadMember(rebuilt, model::memberName(kind));
            ASSERT_TRUE(a && b) << "member " << kind;
            EXPECT_EQ(*a, *b) << "member " << kind
                              << " differs: run examples/build-inputs.sh after editing the texts";
        }

        const QString input = dir.filePath(QString(example) + "-run.inp");
        ASSERT_TRUE(QFile::copy(committed, input));
        QProcess runner;
        runner.start(QStringLiteral(KOVA_RUNNER_PATH), {input, fixturePath("short-run.ini")});
        ASSERT_TRUE(runner.waitForFinished(120000));
        const QString out = QString::fromUtf8(runner.readAllStandardOutput());
        EXPECT_TRUE(out.contains("log\tSolver start.")) << out.toStdString();
        EXPECT_TRUE(out.contains("log\tCurvature reached maximum (22 Micro)."))
            << out.toStdString();
        const std::optional<SolverText> text = readSolverText(input + ".txt");
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->rows.size(), 10u);
    }
}

TEST(Examples, EveryExampleHoldsWhatItsSheetsWorkOutAndNothingTheyWarnAbout) {
    // Every input file in examples/: each derived cell as its sheet works it out from the
    // row's inputs, each value entered without a sheet's refusal or warning.
    const QStringList files =
        QDir(examplePath(".")).entryList({QStringLiteral("*.inp")}, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QStringList faults = inputFileFaults(examplePath(file));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
    // Two of the derived values by hand: -2.2 / 28000 = -7.857142857142857e-05, and the
    // strand circle 11.21 x 11.21 x 3.14159265358979 / 4 = 98.69635334499316.
    const auto cell = [](const QString& example, int kind, const QString& key) {
        platform::FlexGrid g;
        const auto member = platform::archiveReadMember(examplePath(example),
                                                        model::memberName(kind));
        if (!member || !platform::loadGridFileText(g, *member, platform::GridContentAll))
            return QString();
        return g.text(g.fixedRows(), key);
    };
    EXPECT_EQ(cell("rc-beam.inp", model::KindSolid, "Flexural Strain"), "-7.85714285714286E-05");
    EXPECT_EQ(cell("pretensioned-beam.inp", model::KindPreTendon, "Diameter"), "11.21");
    EXPECT_EQ(cell("pretensioned-beam.inp", model::KindPreTendon, "Area"), "98.6963533449932");
}

TEST(Examples, RunsWithTheDefaultSettingsShowTheFiguresOfTheirReadme) {
    // The figures of examples/README.md, each as the README rounds it. The runner reads
    // an empty settings file: every setting at its default.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString defaults = dir.filePath("defaults.ini");
    {
        QFile f(defaults);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile readmeFile(examplePath("README.md"));
    ASSERT_TRUE(readmeFile.open(QIODevice::ReadOnly));
    // The README's lines joined: a figure may be broken over two lines.
    const QString readme = QString::fromUtf8(readmeFile.readAll()).simplified();

    const auto peakRow = [](const SolverText& t) {
        const int m = t.column("Moment Total");
        return static_cast<size_t>(
            std::max_element(t.rows.begin(), t.rows.end(),
                             [m](const auto& a, const auto& b) { return a[m] < b[m]; }) -
            t.rows.begin());
    };
    const double kNm = 1e6, micro = 1e-6;

    {
        SCOPED_TRACE("rc-beam");
        const QString out = runExample(dir, "rc-beam", defaults);
        EXPECT_TRUE(out.contains("log\tCompression force = tension force = 0.")) << out.toStdString();
        const std::optional<SolverText> t = readSolverText(dir.filePath("rc-beam-run.inp.txt"));
        ASSERT_TRUE(t.has_value());
        // First yield: the first row whose watched tension bar has reached 0.001725.
        size_t yield = 0;
        while (yield < t->rows.size() && t->value(yield, "Bar Strain 0") < 0.001725)
            ++yield;
        ASSERT_LT(yield, t->rows.size());
        EXPECT_TRUE(readme.contains("at a moment of about 256 kN m"));
        EXPECT_NEAR(t->value(yield, "Moment Total") / kNm, 256, 0.5);
        const size_t peak = peakRow(*t);
        EXPECT_TRUE(readme.contains("the peak moment of about 295 kN m near a curvature of 47 micro"));
        EXPECT_NEAR(t->value(peak, "Moment Total") / kNm, 295, 0.5);
        EXPECT_NEAR(t->value(peak, "Curvature Total") / micro, 47, 0.5);
    }
    {
        SCOPED_TRACE("pretensioned-beam");
        const QString out = runExample(dir, "pretensioned-beam", defaults);
        EXPECT_TRUE(out.contains("log\tSolver end.")) << out.toStdString();
        const std::optional<SolverText> t =
            readSolverText(dir.filePath("pretensioned-beam-run.inp.txt"));
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(readme.contains("pre-loading curvature of about -0.68 micro"));
        EXPECT_NEAR(t->value(0, "Curvature PreLoading") / micro, -0.68, 0.005);
        EXPECT_TRUE(readme.contains("mid-span displacement of about -5.4 mm"));
        EXPECT_NEAR(t->value(0, "Displacement PreLoading"), -5.4, 0.05);
        EXPECT_TRUE(readme.contains("a peak moment of about 268 kN m"));
        EXPECT_NEAR(t->value(peakRow(*t), "Moment Total") / kNm, 268, 0.5);
    }
}

// The pre-tensioned beam with the default settings: once its strands have given out, the
// section carries nothing but round-off, and the run ends at that step with "Compression
// force = tension force = 0." at either curvature step, with no step that failed to
// converge. Every row written is a section in balance under a real compression force, far
// from negligible against the largest of the run; the end comes at the step after the
// last row (the log row's step count is the number of rows).
TEST(Examples, PretensionedBeamEndsWhenItsSectionCarriesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString defaults = dir.filePath("defaults.ini");
    {
        QFile f(defaults);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char* step : {"Scheme", "0.01"}) {
        SCOPED_TRACE(step);
        const QString out = runExample(dir, "pretensioned-beam", defaults, {"--step", step});
        QStringList messages;
        QString endSteps;
        for (const QString& line : out.split('\n')) {
            const QStringList f = line.split('\t');
            if (f.size() < 3 || f[0] != "log") continue;
            messages << f[1];
            endSteps = f[2];
        }
        EXPECT_EQ(messages, QStringList({"Solver start.", "Compression force = tension force = 0.",
                                         "Solver end."}))
            << out.toStdString();
        const std::optional<SolverText> t =
            readSolverText(dir.filePath("pretensioned-beam-run.inp.txt"));
        ASSERT_TRUE(t.has_value());
        ASSERT_FALSE(t->rows.empty());
        EXPECT_EQ(endSteps, QString::number(t->rows.size()));
        const int c = t->column("Compression Force");
        double largest = 0;
        for (const auto& row : t->rows)
            largest = std::max(largest, row[c]);
        size_t carryingNothing = 0;
        for (const auto& row : t->rows)
            if (row[c] < 1e-12 * largest) ++carryingNothing;
        EXPECT_EQ(carryingNothing, 0u);
    }
}
