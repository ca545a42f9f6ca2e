// The examples a user opens: their input files match the member texts beside them, and
// each runs from start to the end of a (short) loading.
#include "model/members.h"
#include "platform/archive.h"
#include "run_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::testing;

namespace {

QString examplePath(const QString& name) {
    return QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath(name);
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
