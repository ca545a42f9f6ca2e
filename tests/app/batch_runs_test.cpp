// Lists of files: the command line with its options, files dropped on the main window,
// each file opened and calculated by a recording Start; gBatch during and after a list.
#include "app/batch_runs.h"
#include "app/document_commands.h"
#include "app/run_sequence.h"
#include "document_fixture.h"

#include <functional>
#include <utility>

using namespace kova;
using namespace kova::app;
using platform::Answer;

namespace {

class BatchRuns : public kova::testing::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        openers().about = [this](const QString& tab) { calls << "about " + tab; };
        // Files named without a folder are taken from the folder the program started in.
        setStartFolder(dir.path());
        input(dir.filePath("a.inp"));
        input(dir.filePath("b.inp"));
        input(dir.filePath("c.inp"));
        input(dir.filePath("x/a.inp"));
        input(dir.filePath("with space/b c.inp"));
        newDocument();
    }
    void TearDown() override {
        setStartFolder(QString());
        DocumentTest::TearDown();
    }
};

} // namespace

TEST_F(BatchRuns, CommandLine) {
    const QString abs = dir.filePath("c.inp");
    const auto at = [this](const char* name) { return dir.filePath(name); };
    struct Case {
        const char* what;
        QStringList args;
        QStringList messages;
        QStringList calls; // the About box and the main window's close
        QStringList starts;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}, {}},
        {"a lone -", {"-"}, {"Option (null) ignored."}, {}, {}},
        {"-xh",
         {"-xh", "b.inp"},
         {"Option \"x\" ignored."},
         {"about Version", "close main window"},
         {}},
        {"/?", {"/?"}, {}, {"about Version", "close main window"}, {}},
        {"-H is no h", {"-H"}, {"Option \"H\" ignored."}, {}, {}},
        {"/ alone, then a file", {"/", "a.inp"}, {"Option (null) ignored."}, {}, {at("a.inp")}},
        {"after a file, -h is a file",
         {"a.inp", "-h"},
         {"Can't open " + at("-h")},
         {},
         {at("a.inp") + " batch"}},
        {"a path with a folder", {"x/a.inp"}, {}, {}, {at("x/a.inp")}},
        {"an absolute path", {abs}, {}, {}, {abs}},
        {"the second of three missing",
         {"a.inp", "missing.inp", "c.inp"},
         {"Can't open " + at("missing.inp")},
         {},
         {at("a.inp") + " batch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        starts.clear();
        calls.clear();
        frame.calls.clear();
        ports.messages.shown.clear();
        processCommandLine(c.args);
        EXPECT_EQ(ports.messages.prompts(), c.messages);
        for (const auto& box : ports.messages.shown)
            EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(calls + frame.calls, c.calls);
        EXPECT_EQ(starts, c.starts);
        EXPECT_FALSE(gBatch);
    }
}

// A drop of a folder and a file: the folder is skipped but counted, so the one file runs
// as a batch; the drop list ends at the first file that cannot be opened; nothing
// happens during a run, nor after the unsaved-edits question is answered No.
TEST_F(BatchRuns, Drops) {
    fncMdiDropFiles({dir.filePath("x"), dir.filePath("b.inp")});
    EXPECT_EQ(starts, QStringList{dir.filePath("b.inp") + " batch"});
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_FALSE(gBatch);

    starts.clear();
    fncMdiDropFiles({dir.filePath("a.inp"), dir.filePath("gone.inp"), dir.filePath("c.inp")});
    EXPECT_EQ(starts, QStringList{dir.filePath("a.inp") + " batch"});
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Can't open " + dir.filePath("gone.inp")});

    // One file: no batch.
    starts.clear();
    fncMdiDropFiles({dir.filePath("c.inp")});
    EXPECT_EQ(starts, QStringList{dir.filePath("c.inp")});

    for (int state : {platform::JobRunning, platform::JobSingleStep, platform::JobPaused}) {
        platform::gJobState = static_cast<int16_t>(state);
        starts.clear();
        windows.calls.clear();
        fncMdiDropFiles({dir.filePath("a.inp")});
        EXPECT_TRUE(starts.isEmpty()) << state;
        EXPECT_TRUE(windows.calls.isEmpty()) << state;
    }
    platform::gJobState = platform::JobEnded;
    gSaved = false;
    ports.messages.shown.clear();
    ports.messages.answers = {Answer::No, Answer::Yes};
    fncMdiDropFiles({dir.filePath("a.inp")});
    EXPECT_TRUE(starts.isEmpty());
    fncMdiDropFiles({dir.filePath("a.inp")});
    EXPECT_EQ(starts, QStringList{dir.filePath("a.inp")});
    EXPECT_EQ(ports.messages.prompts(),
              QStringList(2, "Object(s) have not been saved.  Open a file ?"));
}

// Every form of path on the command line and in a drop becomes the absolute path of the
// file, taken against the folder the program started in (not the current folder), before
// any use: the document path, the recent list, the caption and the solver text file all
// hold it, so the recent entry still opens from anywhere. A missing file is reported and
// taken off the recent list by its absolute path.
TEST_F(BatchRuns, PathFormsBecomeAbsolute) {
    const QString start = dir.filePath("x");
    setStartFolder(start);
    const QString elsewhere = QDir::currentPath(); // the current folder plays no part
    ASSERT_NE(elsewhere, start);
    struct Case {
        const char* what;
        QString arg;
        QString file; // the absolute path
    };
    const Case cases[] = {
        {"a bare name", "a.inp", dir.filePath("x/a.inp")},
        {"./", "./a.inp", dir.filePath("x/a.inp")},
        {"../", "../b.inp", dir.filePath("b.inp")},
        {"steps inside", "./../x/./a.inp", dir.filePath("x/a.inp")},
        {"absolute", dir.filePath("c.inp"), dir.filePath("c.inp")},
        {"with spaces", "../with space/b c.inp", dir.filePath("with space/b c.inp")},
    };
    using Road = std::function<void(const QString&)>;
    const std::pair<const char*, Road> roads[] = {
        {"command line", [](const QString& a) { processCommandLine({a}); }},
        {"drop", [](const QString& a) { fncMdiDropFiles({a}); }},
    };
    for (const auto& [road, run] : roads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road) + ": " + c.what);
            starts.clear();
            run(c.arg);
            EXPECT_EQ(starts, QStringList{c.file});
            EXPECT_EQ(gFilePath, c.file);
            EXPECT_EQ(recent().value(0), c.file);
            EXPECT_EQ(frame.caption(), "Kova - " + c.file);
            EXPECT_EQ(solverTextFilePath(), c.file + ".txt");
        }
        // The newest recent entry opens although the program now starts elsewhere.
        setStartFolder(dir.filePath("with space"));
        ports.messages.shown.clear();
        fncMdiRecentPath(recent().value(0));
        EXPECT_TRUE(ports.messages.shown.empty()) << road;
        EXPECT_EQ(gFilePath, dir.filePath("with space/b c.inp")) << road;
        setStartFolder(start);

        ports.messages.shown.clear();
        run("../gone.inp");
        EXPECT_EQ(ports.messages.prompts(), QStringList{"Can't open " + dir.filePath("gone.inp")})
            << road;
        EXPECT_EQ(gFilePath, dir.filePath("with space/b c.inp")) << road;
    }
}
