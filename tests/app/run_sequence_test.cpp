// The calculation run and Object > Section Parameter in process: the window calls and
// their order, the questions and early stops, the solver text file, the main window,
// sounds, status bar and arrangement. Inputs are built from the fixture texts.
#include "app/enable_commands.h"
#include "app/run_sequence.h"
#include "app/scripted_windows.h"
#include "charts/chart_registry.h"
#include "charts/convergence_chart.h"
#include "common/answer_book.h"
#include "frame/command_surface.h"
#include "frame/document.h"
#include "frame/openers.h"
#include "model/members.h"
#include "model/records.h"
#include "model/section_table.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "platform/window_index.h"
#include "run_fixture.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_window.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using namespace kova::testing;
using model::ObjectKind;
using platform::Answer;
using platform::Icon;

namespace {

const QString kStartQuestion =
    QStringLiteral("Curvature step for loading is Scheme.  Are you sure to start ?");

// The elastic rectangle's Beam with its Use cell switched off.
const QString kBeamNotInUse = QStringLiteral(
    "Use   | Total Span | Flexural Span | Shear Span | Half Span Fiber Number | Half Span Fiber "
    "Length\n"
    "False | 6000       | 2000          | 2000       | 30                     | 100\n");

// Two linear Solids 300 x 300 whose centres lie at `upper` and `upper` + 300.
QString twoSolids(int upper) {
    return QStringLiteral(
               "Use | Number | Width | Height | Area  | Depth | Left | Type    | "
               "Elastic Modulus | Ultimate Stress | Unit Volume Weight\n"
               "True | 1 | 300 | 300 | 90000 | %1 | 0 | Elastic | 30000 | 1000 | 2.35E-05\n"
               "True | 1 | 300 | 300 | 90000 | %2 | 0 | Elastic | 30000 | 1000 | 2.35E-05\n")
        .arg(upper)
        .arg(upper + 300);
}

class RunSequence : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    solver::ScriptedMainWindow mainWindow;
    app::ScriptedWindows windows;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(useShortRunSettings(dir.path()));
        ports.pump.onPump = [](int) { // the user resumes every pause at once
            if (platform::gJobState == platform::JobPaused)
                platform::gJobState = platform::JobRunning;
        };
        app::gBatch = false;
        app::gMediaPath = QStringLiteral("/media");
        platform::gJobState = platform::JobRunning;
    }
    void TearDown() override {
        solver::closeLogTable(); // into this test's folder, not the next one's
        charts::gChartForms.unloadAll();
        util::setSettingsFolder(QString());
        app::gFilePath.clear();
        app::gBatch = false;
        app::gMediaPath.clear();
        platform::gJobState = platform::JobEdit;
    }

    void option(const char* key, const QString& value) {
        util::fncUtilIniWrite("Option", QString::fromLatin1(key), value);
    }
    // Builds the input from a fixture folder (with member texts swapped) and opens it.
    QString open(const char* fixture, const std::map<ObjectKind, QString>& replaced = {},
                 const char* name = "input") {
        QString error;
        const QString input = buildFixtureInput(dir.path(), fixture, name, replaced, &error);
        EXPECT_FALSE(input.isEmpty()) << error.toStdString();
        EXPECT_TRUE(openInputDocument(input, &error)) << error.toStdString();
        return input;
    }
    QStringList logMessages() {
        QStringList out;
        platform::FlexGrid& g = solver::logTable();
        for (int r = g.rows() - 1; r >= g.fixedRows(); --r)
            out << g.text(r, "Message");
        return out;
    }
    bool solverStarted() { return logMessages().contains("Solver start."); }
    // Starts the log afresh for the next case of a test.
    void resetLog() {
        solver::closeLogTable();
        QFile::remove(solver::logFilePath());
    }
    // The windows shown by the run and left in the normal state.
    QStringList shownNotMinimized() const {
        QStringList out;
        for (const QString& call : windows.calls)
            if (call.startsWith("show "))
                if (!windows.calls.contains("minimize " + call.mid(5))) out << call.mid(5);
        return out;
    }
};

} // namespace

// With every show key at its default the windows open in the order of the window table,
// each object table only for a kind that has objects (here Solids and Bars), the beam
// charts get their marks, and what is left in the normal state is exactly the Solver
// table and the Displacement, Curvature, Moment, Total Strain, Total Stress,
// Load-Displacement and Moment-Curvature charts.
TEST_F(RunSequence, DefaultRunOpensTheResultWindowsInOrder) {
    open("rc-beam");
    app::fncMdiRunCalculation();
    const QStringList expected{
        "status bar shown",  "close all",        "show table 5",     "minimize table 5",
        "show table 7",      "minimize table 7", "show table 1",     "minimize table 1",
        "show table 0",      "minimize table 0", "show table 6",     "show chart 14",
        "minimize chart 14", "show chart 13",    "show chart 12",    "minimize chart 12",
        "show chart 11",     "show chart 10",    "show chart 9",     "minimize chart 9",
        "show chart 8",      "minimize chart 8", "show chart 7",     "minimize chart 7",
        "show chart 6",      "show chart 5",     "minimize chart 5", "show chart 4",
        "show chart 3",      "show chart 2",     "figure beam",      "minimize chart 0",
        "figure section",    "minimize chart 1", "arrange 2"};
    EXPECT_EQ(windows.calls, expected);
    QStringList open = shownNotMinimized();
    open.sort();
    EXPECT_EQ(open, QStringList({"chart 10", "chart 11", "chart 13", "chart 2", "chart 3",
                                 "chart 4", "chart 6", "table 6"}));
    // The core's own windows took data: the convergence chart is open, the Solver table
    // holds the ten steps of the short run and its empty next row.
    EXPECT_TRUE(charts::gChartForms.isOpen(charts::kChartKindConvergenceFunc));
    EXPECT_EQ(solver::solverTable().rows(), 3 + 10 + 1);
    EXPECT_EQ(logMessages().first(), "Solver start.");
    EXPECT_EQ(logMessages().last(), "Solver end.");
}

// With every show key off nothing but the status bar and Close All is touched, and the
// core's windows stay closed.
TEST_F(RunSequence, ShowKeysOffOpenNoWindow) {
    for (const char* key :
         {"TableSection",         "TableLog",           "TableExternal",    "TablePosTendon",
          "TablePreTendon",       "TableBar",           "TableSolid",       "TableSolver",
          "ChartConvergenceFunc", "ChartDisplacement",  "ChartLoad",        "ChartCurvature",
          "ChartMoment",          "ChartForceLoading",  "ChartForceTotal",  "ChartStrainLoading",
          "ChartStrainTotal",     "ChartStressLoading", "ChartStressTotal", "ChartLoadDisplacement",
          "ChartMomentCurvature", "FigureBeam",         "FigureSection"})
        option(key, "0");
    option("WindowArrange", "3");
    model::sectionTable().clear();
    open("elastic-rect");
    app::fncMdiRunCalculation();
    EXPECT_EQ(windows.calls, QStringList({"status bar shown", "close all"}));
    EXPECT_FALSE(charts::gChartForms.isOpen(charts::kChartKindConvergenceFunc));
    EXPECT_EQ(model::sectionTable().rows(), 0);     // no method rows anywhere
    EXPECT_TRUE(logMessages().isEmpty());           // "TableLog" 0: no rows
    EXPECT_EQ(mainWindow.stepFirstEntry, "Range3"); // the loading ran to range 3
}

// The four beam charts get, in row 1, the loading point (Lf / 2, 0) and the support
// (L / 2, 0), each divided by its column's divisor; other charts get nothing.
TEST_F(RunSequence, BeamChartsGetTheLoadingPointAndSupportMarks) {
    struct Case {
        const char* beam;
        double loadingPoint, support; // in the X columns' unit of 1000 mm
    };
    const Case cases[] = {
        {"True | 6000 | 2000 | 2000 | 30 | 100", 1.0, 3.0},
        {"True | 6000 | 0    | 3000 | 30 | 100", 0.0, 3.0}, // one load at mid-span
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        windows.calls.clear();
        std::map<int, std::unique_ptr<platform::ChartData>> charts;
        for (int kind : {2, 10, 11, 12, 13}) {
            auto chart = std::make_unique<platform::ChartData>();
            chart->setColumnCount(12);
            chart->setColumnLabelCount(2);
            chart->setRowCount(1);
            for (int col = 1; col <= 12; ++col)
                chart->setColumnLabel(col, 2, col % 2 ? "1000" : "-1");
            windows.firstCharts[kind] = chart.get();
            charts[kind] = std::move(chart);
        }
        open("elastic-rect",
             {{model::KindBeam, "Use | Total Span | Flexural Span | Shear Span | "
                                "Half Span Fiber Number | Half Span Fiber Length\n" +
                                    QString::fromLatin1(c.beam)}});
        app::fncMdiRunCalculation();
        for (int kind : {10, 11, 12, 13}) {
            const platform::ChartData& chart = *charts[kind];
            EXPECT_DOUBLE_EQ(chart.value(1, 9).value_or(-99), c.loadingPoint) << kind;
            EXPECT_DOUBLE_EQ(chart.value(1, 10).value_or(-99), 0) << kind;
            EXPECT_DOUBLE_EQ(chart.value(1, 11).value_or(-99), c.support) << kind;
            EXPECT_DOUBLE_EQ(chart.value(1, 12).value_or(-99), 0) << kind;
            EXPECT_TRUE(chart.redraw());
        }
        EXPECT_TRUE(charts[2]->isEmpty(1, 9));
        windows.firstCharts.clear();
    }
}

// The stops before the solver: each shows its message (or only the question), runs no
// solver and leaves no solver text file, even in a batch run.
TEST_F(RunSequence, EarlyStopsRunNoSolver) {
    struct Case {
        const char* name;
        const char* fixture;
        std::map<ObjectKind, QString> replaced;
        Answer startAnswer;
        QString message;
        Icon icon;
    };
    const Case cases[] = {
        {"no Beam",
         "elastic-rect",
         {{model::KindBeam, kBeamNotInUse}},
         Answer::Ok,
         "Insufficient Beam object.",
         Icon::Exclamation},
        {"no Solids",
         "elastic-rect",
         {{model::KindSolid, "Use | Depth\n"}},
         Answer::Ok,
         "Insufficient Solid objects.",
         Icon::Exclamation},
        {"Cancel", "elastic-rect", {}, Answer::Cancel, kStartQuestion, Icon::Question},
    };
    app::gBatch = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ports.messages.shown.clear();
        ports.messages.answers = {c.startAnswer};
        const QString input = open(c.fixture, c.replaced, c.name);
        app::fncMdiRunCalculation();
        ASSERT_EQ(ports.messages.shown.size(), 1u);
        EXPECT_EQ(ports.messages.shown[0].prompt, c.message);
        EXPECT_EQ(ports.messages.shown[0].icon, c.icon);
        EXPECT_FALSE(solverStarted());
        EXPECT_FALSE(QFile::exists(input + ".txt"));
        EXPECT_FALSE(ports.status.panels.contains("Calculation")); // no closing steps
    }
}

// A cell that the run cannot take as its sheet shows it stops the run with the sheet's
// message naming its row and key after the sheet's name, and that box alone: a whole
// number out of its range or with a fraction, text that is no number, a needed cell left
// empty. The file holding it opens all the same. Where the read fails otherwise (a Type
// that names no law or file, an improper Beam) the second box follows as before. Rows and
// keys come from the rc-beam fixture: one Beam row, one Bar row.
TEST_F(RunSequence, ARefusedCellIsTheOnlyMessageOfTheRun) {
    const auto beam = [](const char* number) {
        return QStringLiteral("Use | Total Span | Flexural Span | Shear Span | Half Span Fiber "
                              "Number | Half Span Fiber Length\n"
                              "True | 6000 | 2000 | 2000 | %1 | 100\n")
            .arg(QString::fromLatin1(number));
    };
    const auto bar = [](const char* number, const char* depth, const char* type = "Steel Bar",
                        const char* area = "286.5") {
        return QStringLiteral("Use | Number | Diameter | Area | Depth | Left | Type | Elastic "
                              "Modulus | Yield Stress | Yield Strain | Ultimate Stress | "
                              "Ultimate Strain\n"
                              "True | %1 | D19 | %4 | %2 | 0 | %3 | 200000 | 345 | 0.001725 | "
                              "490 | 0.15\n")
            .arg(QString::fromLatin1(number), QString::fromLatin1(depth),
                 QString::fromLatin1(type), QString::fromLatin1(area));
    };
    struct Case {
        const char* name;
        std::map<ObjectKind, QString> replaced;
        QStringList boxes; // every box of the run, the start question answered Cancel
    };
    const QString copies = "Bar sheet: Number should be between 0 and 32767 (1, Number).";
    const QString fibers = "Beam sheet: Half span fiber number should be between 1 and 5000 "
                           "(1, Half Span Fiber Number).";
    const Case cases[] = {
        {"Number 40000", {{model::KindBar, bar("40000", "540")}}, {copies}},
        {"Number 32768", {{model::KindBar, bar("32768", "540")}}, {copies}},
        {"Number -1", {{model::KindBar, bar("-1", "540")}}, {copies}},
        {"Number 4.5",
         {{model::KindBar, bar("4.5", "540")}},
         {"Bar sheet: Whole number is required (1, Number)."}},
        {"fibers 2.5",
         {{model::KindBeam, beam("2.5")}},
         {"Beam sheet: Whole number is required (1, Half Span Fiber Number)."}},
        {"fibers 40000", {{model::KindBeam, beam("40000")}}, {fibers}},
        {"fibers 32768", {{model::KindBeam, beam("32768")}}, {fibers}},
        {"Depth empty",
         {{model::KindBar, bar("3", "")}},
         {"Bar sheet: Numeric expression is required (1, Depth)."}},
        {"Depth no number",
         {{model::KindBar, bar("3", "abc")}},
         {"Bar sheet: Numeric expression is required (1, Depth)."}},
        {"Number empty",
         {{model::KindBar, bar("", "540")}},
         {"Bar sheet: Numeric expression is required (1, Number)."}},
        // Whole numbers in range are taken: the run reaches its question.
        // 1000 bars of a thousandth of the area: the steel of one D19.
        {"Number 1e3",
         {{model::KindBar, bar("1e3", "540", "Steel Bar", "0.2865")}},
         {kStartQuestion}},
        {"fibers 1e3", {{model::KindBeam, beam("1e3")}}, {kStartQuestion}},
        {"Number 0", {{model::KindBar, bar("0", "540")}}, {kStartQuestion}},
        // Failures of the objects as a whole keep their second box.
        {"Type unknown",
         {{model::KindBar, bar("3", "540", "Steel")}},
         {"Type file \"Steel\" not found.", "Insufficient Solid objects."}},
        {"improper Beam",
         {{model::KindBeam,
           beam("30").replace("| 2000 | 2000 |", "| 2000 | 1000 |")}}, // shear span not 2000
         {"Improper Beam dimension.", "Insufficient Beam object."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerBook book;
        book.add(kStartQuestion, {Answer::Cancel});
        const QString input = open("rc-beam", c.replaced, c.name);
        EXPECT_TRUE(model::isInputDocument(input)); // the file opens
        app::fncMdiRunCalculation();
        EXPECT_EQ(book.prompts, c.boxes);
        for (const platform::MessageRequest& box : book.shown)
            if (box.prompt != kStartQuestion) {
                EXPECT_EQ(box.icon, Icon::Exclamation) << box.prompt.toStdString();
            }
        EXPECT_FALSE(solverStarted());
    }
}

// The same Number out of range in the first row of each object sheet: the sheets' own
// message is alike, the refusal names its sheet. The run refuses the first kind it
// reads, so each kind is tried alone in the rc-beam document.
TEST_F(RunSequence, ARefusalAtStartNamesItsSheet) {
    const QString copies = "Number should be between 0 and 32767 (1, Number).";
    const struct {
        ObjectKind kind;
        const char* name;
    } cases[] = {
        {model::KindSolid, "Solid"},         {model::KindBar, "Bar"},
        {model::KindPreTendon, "PreTendon"}, {model::KindPosTendon, "PosTendon"},
        {model::KindExternal, "External"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerBook book;
        open("rc-beam", {{c.kind, "Use | Number\nTrue | 40000\n"}}, c.name);
        app::fncMdiRunCalculation();
        EXPECT_EQ(book.prompts, QStringList{QString::fromLatin1(c.name) + " sheet: " + copies});
        EXPECT_FALSE(solverStarted());
    }
}

// The refused cell is shown in its sheet, once: Object > Section Parameter opens the
// sheet with the cell current at once; a run keeps it for the job, which shows it after
// it has closed; a list of documents opens no sheet.
TEST_F(RunSequence, ARefusedCellIsShownInItsSheetOutsideAListOfDocuments) {
    // The sheets' windows headless: they load into the registry and set the commands of
    // a memory command surface, in the edit state of Section Parameter and of a job that
    // has closed.
    platform::gJobState = platform::JobEdit;
    app::MemoryCommandSurface surface;
    app::installCommands(&surface);
    app::fncMdiEnableCommands();
    QList<int> opened;
    app::openers().inputSheet = [&opened](int kind) {
        opened << kind;
        platform::gIdx = int16_t(kind);
        sheets::gGridForms[kind].load();
    };
    const auto closeSheet = [] {
        if (sheets::gGridForms.loaded(model::KindBar)) sheets::gGridForms[model::KindBar].unload(0);
    };
    struct Restore {
        std::function<void()> closeSheet;
        ~Restore() {
            closeSheet();
            app::openers().inputSheet = nullptr;
            app::installCommands(nullptr);
        }
    } restore{closeSheet};
    // The second bar's Depth holds no number.
    open("rc-beam", {{model::KindBar, "Use | Number | Area | Depth | Type | Elastic Modulus | "
                                      "Ultimate Stress\n"
                                      "True | 3 | 286.5 | 540 | Elastic | 200000 | 490\n"
                                      "True | 2 | 286.5 | abc | Elastic | 200000 | 490\n"}});
    const QString refusal = "Bar sheet: Numeric expression is required (2, Depth).";

    app::fncMdiSectionParameter();
    EXPECT_EQ(ports.messages.prompts(), QStringList{refusal});
    ASSERT_EQ(opened, QList<int>{model::KindBar});
    ASSERT_NE(sheets::gGridForms.loaded(model::KindBar), nullptr);
    const platform::FlexGrid& g = sheets::gGridForms[model::KindBar].VSFlexGrid1;
    // Data row 2 under three header rows; the selection is the cell alone.
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), g.colIndex("Depth"));
    EXPECT_EQ(g.rowSel(), g.row());
    EXPECT_EQ(g.colSel(), g.col());
    EXPECT_EQ(g.textMatrix(g.row(), g.col()), "abc");
    app::showRefusedCell(); // shown once
    EXPECT_EQ(opened.size(), 1);
    closeSheet();

    opened.clear();
    app::fncMdiRunCalculation();
    EXPECT_TRUE(opened.isEmpty()); // not while the job runs
    app::showRefusedCell();
    EXPECT_EQ(opened, QList<int>{model::KindBar});
    closeSheet();

    opened.clear();
    app::gBatch = true;
    app::fncMdiRunCalculation();
    app::showRefusedCell();
    EXPECT_TRUE(opened.isEmpty());
}

// A refused cell that the sheet works out, which takes no typing, is shown by the cell it
// is worked out from: a bar's or tendon's Area by its Diameter, a Solid's Area by the
// first of Width and Height that gives no value (by Width when both give one).
TEST_F(RunSequence, ARefusedDerivedCellIsShownByTheCellItIsWorkedOutFrom) {
    platform::gJobState = platform::JobEdit;
    app::MemoryCommandSurface surface;
    app::installCommands(&surface);
    app::fncMdiEnableCommands();
    app::openers().inputSheet = [](int kind) {
        platform::gIdx = int16_t(kind);
        sheets::gGridForms[kind].load();
    };
    struct Restore {
        ~Restore() {
            for (int kind = 0; kind < 6; ++kind)
                if (sheets::gGridForms.loaded(kind)) sheets::gGridForms[kind].unload(0);
            app::openers().inputSheet = nullptr;
            app::installCommands(nullptr);
        }
    } restore;
    const QString tendon =
        "Use | Number | Diameter | Area | Depth | Type | Elastic Modulus | Ultimate Stress\n"
        "True | 1 | 12.7 | 98.7 | 500 | Elastic | 195000 | 1860\n"
        "True | 1 |  |  | 520 | Elastic | 195000 | 1860\n";
    const struct {
        ObjectKind kind;
        QString rows;
        const char* refusal;
        const char* current;
    } cases[] = {
        {model::KindBar,
         "Use | Number | Diameter | Area | Depth | Type | Elastic Modulus | Ultimate Stress\n"
         "True | 3 | D19 | 286.5 | 540 | Elastic | 200000 | 490\n"
         "True | 2 |  |  | 60 | Elastic | 200000 | 490\n",
         "Bar sheet: Numeric expression is required (2, Area).", "Diameter"},
        {model::KindPreTendon, tendon, "PreTendon sheet: Numeric expression is required (2, Area).",
         "Diameter"},
        {model::KindPosTendon, tendon, "PosTendon sheet: Numeric expression is required (2, Area).",
         "Diameter"},
        {model::KindSolid,
         "Use | Number | Width | Height | Area | Depth | Type | Elastic Modulus\n"
         "True | 1 | 300 | 600 |  | 300 | Elastic | 25000\n",
         "Solid sheet: Numeric expression is required (1, Area).", "Width"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        ports.messages.shown.clear();
        open("rc-beam", {{c.kind, c.rows}}, QByteArray::number(int(c.kind)).constData());
        app::fncMdiSectionParameter();
        EXPECT_EQ(ports.messages.prompts(), QStringList{QString::fromLatin1(c.refusal)});
        ASSERT_NE(sheets::gGridForms.loaded(c.kind), nullptr);
        const platform::FlexGrid& g = sheets::gGridForms[c.kind].VSFlexGrid1;
        const int row = g.fixedRows() + (c.kind == model::KindSolid ? 0 : 1);
        EXPECT_EQ(g.row(), row);
        EXPECT_EQ(g.colKey(g.col()), QString::fromLatin1(c.current));
        EXPECT_EQ(g.rowSel(), g.row());
        EXPECT_EQ(g.colSel(), g.col());
        EXPECT_FALSE(sheets::isGreyCell(g, g.row(), g.col()));
        sheets::gGridForms[c.kind].unload(0);
    }
}

// A stress-strain file that cannot serve stops the run before the question, naming the
// file and why.
TEST_F(RunSequence, UnusableStressStrainFileStopsTheRun) {
    open("rc-beam");
    const QString ss = dir.filePath("input/concrete-no-tension.ss");
    QFile f(ss);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("0 -0.01\n0\n"); // the last stress has no strain
    f.close();
    app::fncMdiRunCalculation();
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(ports.messages.shown[0].prompt.contains(ss));
    EXPECT_TRUE(ports.messages.shown[0].prompt.contains("ends in the middle of a point"));
    EXPECT_FALSE(solverStarted());
}

// An existing solver text file is replaced only after Yes, and never when it is
// read-only; its content is kept on every refusal.
TEST_F(RunSequence, ExistingSolverTextFileIsAskedForAndReadOnlyRefused) {
    struct Case {
        bool readOnly;
        Answer overwrite;
        bool replaced;
        bool readOnlyMessage;
    };
    const Case cases[] = {
        {false, Answer::Yes, true, false},
        {false, Answer::No, false, false},
        {true, Answer::Yes, false, true},
        {true, Answer::No, false, false},
    };
    app::gBatch = true; // no boxes from the solver's log
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("read-only %1, %2").arg(c.readOnly).arg(int(c.overwrite)).toStdString());
        const QString input = open("elastic-rect");
        const QString txt = input + ".txt";
        QFile::setPermissions(txt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("earlier run\r\n");
        f.close();
        if (c.readOnly)
            QFile::setPermissions(txt, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
        ports.messages.shown.clear();
        ports.messages.answers = {Answer::Ok, c.overwrite};
        resetLog();
        app::fncMdiRunCalculation();

        const QString quoted = "\"" + txt + "\"";
        QStringList prompts{kStartQuestion, quoted + " for Solver already exists.\rOverwrite ?"};
        if (c.readOnlyMessage) prompts << quoted + " for Solver is read only.";
        EXPECT_EQ(ports.messages.prompts(), prompts);
        ASSERT_GE(ports.messages.shown.size(), 2u);
        EXPECT_EQ(ports.messages.shown[1].icon, Icon::Question);
        EXPECT_EQ(ports.messages.shown[1].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(ports.messages.shown[1].defaultButton, 1); // No
        if (c.readOnlyMessage) EXPECT_EQ(ports.messages.shown[2].icon, Icon::Information);
        const std::optional<SolverText> text = readSolverText(txt);
        EXPECT_EQ(c.replaced, text.has_value() && text->rows.size() == 10);
        EXPECT_EQ(c.replaced, solverStarted());
        EXPECT_FALSE(solver::solverTextFile().isOpen());
    }
}

// A solver text file that cannot be opened (missing folder) or written (full disk) is
// reported with its name, and the solver does not start.
TEST_F(RunSequence, SolverTextFileFailuresStopBeforeTheSolver) {
    struct Case {
        const char* name;
        const char* reason; // part of the system's reason
    };
    const Case cases[] = {{"missing folder", "No such file"}, {"full disk", "No space"}};
    app::gBatch = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = open("elastic-rect", {}, "doc");
        QString txt;
        if (QString(c.name) == "missing folder") {
            app::gFilePath = dir.filePath("missing/doc.inp"); // same working copy name
            txt = app::gFilePath + ".txt";
        } else {
            if (!QFile::exists("/dev/full")) continue; // no such device here
            txt = input + ".txt";                      // a link to the device that is always full
            QFile::remove(txt);
            ASSERT_TRUE(QFile::link("/dev/full", txt));
        }
        ports.messages.shown.clear();
        ports.messages.answers = {Answer::Ok, Answer::Yes}; // start; overwrite the link
        resetLog();
        app::fncMdiRunCalculation();
        const QStringList prompts = ports.messages.prompts();
        ASSERT_FALSE(prompts.isEmpty());
        EXPECT_TRUE(prompts.last().contains(txt)) << prompts.last().toStdString();
        EXPECT_TRUE(prompts.last().contains(c.reason)) << prompts.last().toStdString();
        EXPECT_EQ(ports.messages.shown.back().icon, Icon::Information);
        EXPECT_FALSE(solverStarted());
        EXPECT_FALSE(solver::solverTextFile().isOpen());
        QFile::remove(txt);
    }
}

// The header names the 18 columns and then the watched objects by their data row counted
// from 0, the Solids in depth order: rows No 1 and No 3 with No 3 higher give "Solid
// Strain 2" before "Solid Strain 0". One line per loading step follows (ten here).
TEST_F(RunSequence, SolverTextFileHeaderAndLines) {
    const QString solids = QStringLiteral(
        "Use  | Output | Number | Width | Height | Area  | Depth | Left | Type    | "
        "Elastic Modulus | Ultimate Stress | Unit Volume Weight\n"
        "True | True   | 1 | 300 | 200 | 60000 | 500 | 0 | Elastic | 30000 | 1000 | 2.35E-05\n"
        "True | False  | 1 | 300 | 200 | 60000 | 300 | 0 | Elastic | 30000 | 1000 | 2.35E-05\n"
        "True | True   | 1 | 300 | 200 | 60000 | 100 | 0 | Elastic | 30000 | 1000 | 2.35E-05\n");
    const QString bars = QStringLiteral(
        "Use  | Output | Number | Area | Depth | Type    | Elastic Modulus | Ultimate Stress\n"
        "True | False  | 2      | 200  | 550   | Elastic | 200000          | 1000\n"
        "True | True   | 2      | 200  | 550   | Elastic | 200000          | 1000\n");
    const QString input =
        open("elastic-rect", {{model::KindSolid, solids}, {model::KindBar, bars}});
    app::gBatch = true; // "FileSolver" stays 0
    app::fncMdiRunCalculation();
    const std::optional<SolverText> text = readSolverText(input + ".txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->bytes.startsWith(solverTextLeadingHeader() +
                                       "Solid Strain 2\tSolid Strain 0\tBar Strain 1\t\r\n"));
    ASSERT_EQ(text->rows.size(), 10u);
    for (const auto& row : text->rows)
        EXPECT_EQ(row.size(), 21u);
    EXPECT_FALSE(solver::solverTextFile().isOpen());
}

// The file is written when "FileSolver" is 1 or the run is a batch, and only then.
TEST_F(RunSequence, SolverTextFileOnlyWhenAskedOrInBatch) {
    struct Case {
        bool batch;
        const char* fileSolver;
        bool written;
    };
    const Case cases[] = {{false, "0", false}, {false, "1", true}, {true, "0", true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        option("FileSolver", c.fileSolver);
        app::gBatch = c.batch;
        const QString input = open("elastic-rect", {}, QString("doc%1").arg(n++).toLatin1());
        app::fncMdiRunCalculation();
        const std::optional<SolverText> text = readSolverText(input + ".txt");
        EXPECT_EQ(text.has_value(), c.written);
        if (text) EXPECT_EQ(text->rows.size(), 10u);
    }
}

// A document never saved writes ".txt" in the current folder; the overwrite question of
// a second run names the file by its absolute path, so that the user can find it.
TEST_F(RunSequence, NeverSavedDocumentWritesDotTxtHere) {
    const QString input = open("elastic-rect");
    app::gFilePath.clear(); // its working copy is "$"
    QFile::remove(model::workingCopyPath());
    ASSERT_TRUE(QFile::copy(input, model::workingCopyPath()));
    option("FileSolver", "1");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    app::fncMdiRunCalculation();
    ports.messages.shown.clear();
    ports.messages.answers = {Answer::Ok, Answer::No}; // start; do not overwrite
    app::fncMdiRunCalculation();
    QDir::setCurrent(before);
    const std::optional<SolverText> text = readSolverText(dir.filePath(".txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->rows.size(), 10u);
    const QString absolute = QFileInfo(dir.filePath(".txt")).canonicalFilePath();
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({kStartQuestion,
                           "\"" + absolute + "\" for Solver already exists.\rOverwrite ?"}));
}

// The busy pointer covers the reading and the section before the start question, and is
// back to normal on every way out.
TEST_F(RunSequence, BusyPointerUntilTheStartQuestion) {
    struct Case {
        const char* name;
        std::map<ObjectKind, QString> replaced;
        Answer start;
        QString box;   // the box of the case
        int busyAtBox; // the pointer's depth while it shows
    };
    const Case cases[] = {
        {"no Beam", {{model::KindBeam, kBeamNotInUse}}, Answer::Ok, "Insufficient Beam object.", 1},
        {"Cancel", {}, Answer::Cancel, kStartQuestion, 0},
        {"run", {}, Answer::Ok, kStartQuestion, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerBook book;
        book.add(kStartQuestion, {c.start});
        int depth = -1;
        book.onBox = [&](const platform::MessageRequest& r) {
            if (r.prompt == c.box) depth = ports.busy.depth;
        };
        open("elastic-rect", c.replaced, c.name);
        ports.busy.begins = 0;
        app::fncMdiRunCalculation();
        EXPECT_EQ(depth, c.busyAtBox);
        EXPECT_GE(ports.busy.begins, 1);
        EXPECT_EQ(ports.busy.depth, 0);
    }
}

// Object > Section Parameter: the table is laid out and left open, nothing is asked, no
// other window, file or panel of the job is touched.
TEST_F(RunSequence, SectionParameterCommand) {
    option("FileSolver", "1");
    const QString input = open("elastic-rect");
    platform::gJobState = platform::JobEdit;
    app::fncMdiSectionParameter();
    EXPECT_EQ(windows.calls, QStringList({"status bar shown", "close all", "show table 5"}));
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(platform::gJobState, platform::JobEdit);
    EXPECT_FALSE(ports.status.panels.contains("Calculation"));
    EXPECT_FALSE(ports.status.panels.contains("Status"));
    EXPECT_FALSE(QFile::exists(input + ".txt"));
    // The g section of method "1: Before": the whole 300 x 600 rectangle.
    const platform::FlexGrid& table = model::sectionTable();
    EXPECT_EQ(table.text(table.fixedRows(), "A"), "1.80000E+05");
}

// A centroid depth negligible against the beam height brings the warning, and the run
// goes on to the start question.
TEST_F(RunSequence, CentroidNearTheReferenceLevelIsWarned) {
    struct Case {
        int upper; // centre of the upper Solid; the section's centroid is 150 below it
        bool warned;
    };
    const Case cases[] = {{-150, true}, {150, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upper);
        ports.messages.shown.clear();
        ports.messages.answers = {Answer::Cancel}; // the start question
        if (c.warned) ports.messages.answers.push_front(Answer::Ok);
        open("elastic-rect", {{model::KindSolid, twoSolids(c.upper)}});
        app::fncMdiRunCalculation();
        const QStringList prompts = ports.messages.prompts();
        ASSERT_EQ(prompts.size(), c.warned ? 2 : 1) << prompts.join(" / ").toStdString();
        if (c.warned) EXPECT_TRUE(prompts[0].startsWith("Warning: The depth of centroid"));
        EXPECT_EQ(prompts.last(), kStartQuestion);
    }
}

// "WindowStateMinimizeStart" minimizes the main window before the solver; a minimized
// main window (by the option or by the user during the run) is restored afterwards.
TEST_F(RunSequence, MainWindowMinimizedForTheSolverAndRestored) {
    struct Case {
        const char* minimizeStart;
        bool userMinimizes;
        int minimizeCalls, restoreCalls;
    };
    const Case cases[] = {{"1", false, 1, 1}, {"0", true, 1, 1}, {"0", false, 0, 0}};
    option("MessagesPauseLiveLoad", "0");
    option("WindowStateRestorePause", "0"); // no restore at the live-load mark
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minimizeStart) + (c.userMinimizes ? " user" : ""));
        mainWindow.minimizeCalls = mainWindow.restoreCalls = 0;
        option("WindowStateMinimizeStart", c.minimizeStart);
        bool minimizedInSolver = false;
        ports.pump.onPump = [&](int call) {
            if (call == 5 && c.userMinimizes) mainWindow.minimize(); // inside the solver
            minimizedInSolver = minimizedInSolver || mainWindow.isMinimized();
        };
        open("elastic-rect");
        ports.pump.pumps = ports.pump.waits = 0;
        app::fncMdiRunCalculation();
        EXPECT_EQ(mainWindow.minimizeCalls, c.minimizeCalls);
        EXPECT_EQ(mainWindow.restoreCalls, c.restoreCalls);
        EXPECT_EQ(minimizedInSolver, c.minimizeCalls > 0);
        EXPECT_FALSE(mainWindow.isMinimized());
    }
}

// The start sound opens the run and the end sound closes it, each when its switch is 1;
// the default file is "chimes.wav" in the media folder.
TEST_F(RunSequence, StartAndEndSounds) {
    struct Case {
        const char* start;
        const char* end;
        const char* startPath; // nullptr: the default
        bool startPlayed, endPlayed;
    };
    const Case cases[] = {
        {"1", "1", nullptr, true, true},
        {"1", "1", "/s/start.wav", true, true},
        {"0", "1", "/s/start.wav", false, true},
        {"1", "0", "/s/start.wav", true, false},
    };
    option("MessagesSoundConvergence", "0");
    for (const Case& c : cases) {
        const QString start = c.startPath ? c.startPath : "/media/chimes.wav";
        SCOPED_TRACE(start.toStdString() + c.start + c.end);
        option("MessagesSoundStart", c.start);
        option("MessagesSoundEnd", c.end);
        if (c.startPath) {
            option("MessagesSoundStartSound", c.startPath);
            option("MessagesSoundEndSound", "/s/end.wav");
        }
        const QString end = c.startPath ? "/s/end.wav" : "/media/chimes.wav";
        ports.sound.played.clear();
        open("elastic-rect");
        app::fncMdiRunCalculation();
        const QStringList& played = ports.sound.played;
        ASSERT_FALSE(played.isEmpty());
        EXPECT_EQ(played.first() == start, c.startPlayed);
        EXPECT_EQ(played.last() == end, c.endPlayed);
    }
}

// The status bar is reset first (its visibility from Tool > Status Bar, the panels
// showing their keys and the iteration limit) and shows "Edit" and "Idle" at the end.
TEST_F(RunSequence, StatusBarResetAndIdleAtTheEnd) {
    for (bool checked : {true, false}) {
        SCOPED_TRACE(checked);
        windows.calls.clear();
        windows.statusBarCheck = checked;
        ports.status.writes.clear();
        option("ConvergenceIterationMax", "35");
        open("elastic-rect");
        app::fncMdiRunCalculation();
        EXPECT_EQ(windows.calls.first(), checked ? "status bar shown" : "status bar hidden");
        const std::vector<std::pair<QString, QString>> reset{
            {"Beam Top", "Beam Top"},
            {"Beam Bottom", "Beam Bottom"},
            {"Iteration", "Iteration"},
            {"Diff1", "Diff1"},
            {"Diff2", "Diff2"},
            {"Moment-Total Max.", "Moment-Total Max."},
            {"Beam Height", "<- Beam Height ->"},
            {"Iteration Max.", "35"}};
        ASSERT_GE(ports.status.writes.size(), reset.size());
        EXPECT_EQ(std::vector(ports.status.writes.begin(),
                              ports.status.writes.begin() + long(reset.size())),
                  reset);
        EXPECT_EQ(ports.status.panels.value("Calculation"), "Edit");
        EXPECT_EQ(ports.status.panels.value("Status"), "Idle");
    }
}

// "WindowArrange": 0 to 2 arrange as they say, 3 leaves the windows, 4 arranges the
// icons; a hand-edited value outside 0 to 4 leaves the windows as well.
TEST_F(RunSequence, ArrangementFromTheSettings) {
    struct Case {
        const char* value;
        const char* call; // nullptr: no arrangement
    };
    const Case cases[] = {{"0", "arrange 0"}, {"1", "arrange 1"}, {"2", "arrange 2"},
                          {"3", nullptr},     {"4", "arrange 3"}, {"9", nullptr},
                          {"-1", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        option("WindowArrange", c.value);
        windows.calls.clear();
        resetLog();
        open("elastic-rect");
        app::fncMdiRunCalculation();
        const QStringList arranged = windows.calls.filter("arrange");
        EXPECT_EQ(arranged, c.call ? QStringList{c.call} : QStringList{});
        EXPECT_TRUE(solverStarted());
    }
}
