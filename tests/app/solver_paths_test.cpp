// Every example and every end-to-end fixture run by the headless runner twice, on the
// solver's fast path and on its direct one: the solver text files and everything the
// runner reports (boxes and log rows) are the same byte for byte, with the short loading
// and with the default settings (the whole loading, through cracking, yield and
// crushing), also with many half-span segments.
#include "run_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;

namespace {

struct RunnerRun {
    int exitCode = -1;
    QByteArray output; // the runner's report
    QByteArray text;   // the solver text file
};

RunnerRun runOn(const QString& path, const QString& input, const QString& settings) {
    QProcess p;
    p.start(QStringLiteral(KOVA_RUNNER_PATH), {QStringLiteral("--path"), path, input, settings});
    RunnerRun r;
    if (!p.waitForFinished(600000)) return r;
    r.exitCode = p.exitCode();
    r.output = p.readAllStandardOutput();
    QFile f(input + ".txt");
    if (f.open(QIODevice::ReadOnly)) r.text = f.readAll();
    return r;
}

} // namespace

TEST(SolverPaths, ExamplesAndFixturesGiveTheSameFilesAndLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString defaults = dir.filePath("defaults.ini");
    {
        QFile f(defaults);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; the default settings\n[Option]\n");
    }
    // name -> input file
    std::vector<std::pair<QString, QString>> inputs;
    for (const char* example : {"rc-beam", "pretensioned-beam"})
        inputs.emplace_back(
            QString("example ") + example,
            QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(QString(example) + ".inp"));
    for (const char* fixture : {"elastic-rect", "rc-beam", "pretensioned"}) {
        QString error;
        const QString input = buildFixtureInput(dir.path(), fixture, fixture, {}, &error);
        ASSERT_FALSE(input.isEmpty()) << error.toStdString();
        inputs.emplace_back(QString("fixture ") + fixture, input);
    }
    {
        // Many half-span segments: the beam step's per-segment work on each path.
        QString error;
        const QString input = buildFixtureInput(
            dir.path(), "rc-beam", "rc-beam-fine",
            {{model::KindBeam, "Use  | Total Span | Flexural Span | Shear Span | Half Span Fiber "
                               "Number | Half Span Fiber Length\n"
                               "True | 6000 | 2000 | 2000 | 1500 | 2\n"}},
            &error);
        ASSERT_FALSE(input.isEmpty()) << error.toStdString();
        inputs.emplace_back(QStringLiteral("fixture rc-beam with 1500 segments"), input);
    }
    int n = 0;
    for (const auto& [name, input] : inputs) {
        for (const QString& settings : {fixturePath("short-run.ini"), defaults}) {
            SCOPED_TRACE((name + " with " + QFileInfo(settings).fileName()).toStdString());
            RunnerRun runs[2];
            for (int i = 0; i < 2; ++i) {
                // Each run on its own copy: the text file goes beside the input.
                const QString copy = dir.filePath(QString("run%1.inp").arg(n++));
                ASSERT_TRUE(QFile::copy(input, copy));
                runs[i] = runOn(i == 0 ? "fast" : "direct", copy, settings);
            }
            EXPECT_EQ(runs[0].exitCode, 0);
            EXPECT_EQ(runs[1].exitCode, 0);
            EXPECT_TRUE(runs[1].output.contains("log\tSolver end.")) << runs[1].output.toStdString();
            EXPECT_GT(runs[1].text.count('\n'), 5); // the header and the steps
            EXPECT_EQ(runs[0].output, runs[1].output);
            EXPECT_TRUE(runs[0].text == runs[1].text) << "the solver text files differ";
        }
    }
}
