// The examples a user opens: their input files match the member texts beside them, hold
// nothing their sheets would not let stand, run from start to the end of a (short)
// loading, and with the default settings show the figures their README gives.
#include "common/input_check.h"
#include "model/members.h"
#include "platform/archive.h"
#include "platform/flexgrid.h"
#include "platform/gridfile.h"
#include "run_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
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
        EXPECT_TRUE(out.contains("log\tCurvature reached maximum (2000 Micro).")) << out.toStdString();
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
        EXPECT_TRUE(readme.contains("to about 1 kN m past 150 micro"));
        EXPECT_TRUE(readme.contains("At 394 micro the last concrete layer beside the tension "
                                    "bars has crushed; from there to the end of the loading at "
                                    "2000 micro the section holds under 1 kN m"));
        size_t late = 0;
        for (size_t n = 0; n < t->rows.size(); ++n) {
            const double k = t->value(n, "Curvature Total") / micro;
            const double M = t->value(n, "Moment Total") / kNm;
            if (k > 150) EXPECT_NEAR(M, 1, 0.4) << k;
            if (k >= 394) {
                EXPECT_LT(M, 1) << k;
                ++late;
            }
        }
        EXPECT_GT(late, 0u);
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
        EXPECT_TRUE(out.contains("log\tCurvature reached maximum (2000 Micro).")) << out.toStdString();
        EXPECT_TRUE(readme.contains("to the end of the loading at 2000 micro with a moment of a "
                                    "few kN m or less"));
        EXPECT_LT(std::abs(t->value(t->rows.size() - 1, "Moment Total")) / kNm, 5);
    }
}

// The examples with their own laws and the default settings keep every row their runs
// wrote before a step whose Newton iteration gave up, or ended on vanished forces, looked
// for the balance next to the previous depth (the bytes of fixtures/example-runs-kept.txt):
// those rows are converged steps that the search never touches. Where the old runs ended
// with "Compression force = tension force = 0." a balance remains, and the runs go on to
// the maximum curvature without a failure (at the fine steps, to a maximum just past the
// old end: 400 micro for rc-beam, 700 micro for pretensioned-beam).
TEST(Examples, RunsKeepEveryRowTheyWroteBeforeAndGoOnWithoutAFailure) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile kept(fixturePath("example-runs-kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Run {
        QString example, step;
        qint64 bytes = 0;
        QByteArray sha256;
        QString input;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> runs;
    for (const QByteArray& line : kept.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> f = line.split('\t');
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        Run r;
        r.example = QString::fromUtf8(f[0]);
        r.step = QString::fromUtf8(f[1]);
        r.bytes = f[2].toLongLong();
        r.sha256 = f[3];
        runs.push_back(std::move(r));
    }
    ASSERT_EQ(runs.size(), 6u);
    // All six at once, each on its own copy and settings.
    for (Run& r : runs) {
        const QString name = r.example + "-" + r.step;
        const QString settings = dir.filePath(name + ".ini");
        {
            QFile f(settings);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            if (r.step != "Scheme")
                f.write(r.example == "rc-beam" ? "[Option]\nCurvatureRange3To=0.0004\n"
                                               : "[Option]\nCurvatureRange3To=0.0007\n");
        }
        r.input = dir.filePath(name + ".inp");
        ASSERT_TRUE(QFile::copy(examplePath(r.example + ".inp"), r.input));
        r.process = std::make_unique<QProcess>();
        r.process->start(QStringLiteral(KOVA_RUNNER_PATH),
                         {"--step", r.step, r.input, settings});
    }
    for (Run& r : runs) {
        SCOPED_TRACE((r.example + " at " + r.step).toStdString());
        ASSERT_TRUE(r.process->waitForFinished(600000));
        const QString out = QString::fromUtf8(r.process->readAllStandardOutput());
        QStringList messages;
        for (const QString& line : out.split('\n')) {
            const QStringList f = line.split('\t');
            if (f.size() >= 2 && f[0] == "log") messages << f[1];
        }
        const QString maximum = r.step == "Scheme" ? "2000" : (r.example == "rc-beam" ? "400" : "700");
        EXPECT_EQ(messages, QStringList({"Solver start.",
                                         "Curvature reached maximum (" + maximum + " Micro).",
                                         "Solver end."}))
            << out.toStdString();
        QFile text(r.input + ".txt");
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        const QByteArray bytes = text.readAll();
        ASSERT_GT(bytes.size(), r.bytes); // the run goes on past the old end
        EXPECT_EQ(QCryptographicHash::hash(bytes.left(r.bytes), QCryptographicHash::Sha256).toHex(),
                  r.sha256);
    }
}
