// The solver's log: rows of the Log table (columns, order, numbering, elapsed time),
// when the message box comes up, the advice and centroid notices byte for byte, and the
// keeping of the last step's strains.
#include "frame/document.h"
#include "model/records.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "solver/settings.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::solver;
using namespace kova::platform;
namespace app = kova::app;
namespace model = kova::model;

namespace {

// Each test gets a fresh temporary settings folder, default solver settings and run info, no input
// file, interactive mode, a clock it sets itself and a freshly loaded Log table. TearDown closes
// the table and puts every one of these globals back, so no test leaks a row, a setting or a clock
// into the next.
struct LogFixture : ::testing::Test {
    // Holds the message boxes the code under test asks for in messages.shown, so tests count and
    // inspect them.
    ScopedPorts ports;
    QTemporaryDir dir; // the settings folder, and so the log file's
    // Returned by the installed log clock; logAt sets it before each row, so the Date, Time and
    // Elapsed Time cells are fixed by the test.
    QDateTime clock;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The log file is named relative to the settings folder, so pointing that folder here
        // keeps every file the tests write inside the temporary directory.
        kova::util::setSettingsFolder(dir.path());
        SolverSettings = SolverSettingsRecord{};
        // StartTime lives in the run info; clearing it means no test starts with a start row left
        // by an earlier one.
        gSolverRunInfo = SolverRunInfo{};
        app::gFilePath.clear();
        app::gBatch = false;
        // The log reads the time only through this hook, and the lambda reads clock at each call,
        // so a later change to clock moves the next row's time.
        installLogClock([this] { return clock; });
        // The folder is empty at this point, so there is no file to load and the table has its
        // header rows only.
        loadLogTable(); // a fresh table
    }
    void TearDown() override {
        // Closed while the settings folder still points at the temporary directory, so anything
        // the close writes lands there.
        closeLogTable();
        kova::util::setSettingsFolder(QString());
        // An empty function takes the test clock out again.
        installLogClock({});
        SolverSettings = SolverSettingsRecord{};
        gSolverRunInfo = SolverRunInfo{};
        app::gFilePath.clear();
        app::gBatch = false;
    }
    // Sets the clock first, so the row written by fncSolverLog carries exactly time t.
    void logAt(const QDateTime& t, const QString& message, int32_t steps = 0,
               double curvature = 0) {
        clock = t;
        fncSolverLog(message, steps, curvature);
    }
    // Walks from the first data row down, so the list comes out newest first, in the order the
    // table shows.
    QStringList column(const char* key) {
        FlexGrid& g = logTable();
        QStringList out;
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            out << g.text(r, key);
        return out;
    }
};

// Built in UTC, so Elapsed Time differences are not shifted by the local zone or daylight saving.
QDateTime at(int d, int h, int m, int s) {
    return QDateTime(QDate(2024, 3, d), QTime(h, m, s), Qt::UTC);
}

TEST_F(LogFixture, TableHasThreeHeaderRowsWithGroupsShortCaptionsAndKeys) {
    FlexGrid& g = logTable();
    // Three fixed header rows (group caption, short caption, column key) and one fixed column
    // holding the row number.
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 13);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_EQ(g.fixedCols(), 1);
    const QStringList group = {"No",
                               "Date",
                               "Time",
                               "Time",
                               "Input Name",
                               "Message",
                               "Curvature",
                               "Curvature",
                               "Calculation Status",
                               "Calculation Status",
                               "Calculation Status",
                               "Calculation Status",
                               "Calculation Status"};
    const QStringList shortCaption = {"No",        "Date",  "Start", "Elapsed",     "Input Name",
                                      "Message",   "Steps", "Value", "Calculation", "Status",
                                      "Iteration", "Diff1", "Diff2"};
    const QStringList key = {"No",
                             "Date",
                             "Time",
                             "Elapsed Time",
                             "Input Name",
                             "Message",
                             "Curvature Steps",
                             "Curvature",
                             "Calculation",
                             "Status",
                             "Iteration",
                             "Diff1",
                             "Diff2"};
    // The data type of each column, in the same order as the keys above.
    const ColDataType type[] = {ColDataType::Long,   ColDataType::String, ColDataType::String,
                                ColDataType::String, ColDataType::String, ColDataType::String,
                                ColDataType::Long,   ColDataType::Double, ColDataType::String,
                                ColDataType::String, ColDataType::Short,  ColDataType::Double,
                                ColDataType::Double};
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.textMatrix(0, c), group[c]);
        EXPECT_EQ(g.textMatrix(1, c), shortCaption[c]);
        EXPECT_EQ(g.textMatrix(2, c), key[c]);
        EXPECT_EQ(g.colKey(c), key[c]);
        EXPECT_EQ(g.colDataType(c), type[c]);
    }
}

TEST_F(LogFixture, RowsStandNewestFirstNumberedFromTheBottomWithEveryColumnFilled) {
    // Status texts set before a row is logged are copied into that row's five Calculation Status
    // columns.
    setStatusText("Calculation", "Loading (Dead + Live)");
    setStatusText("Status", "Start");
    setStatusText("Iteration", "20");
    setStatusText("Diff1", "1.25000E-03");
    setStatusText("Diff2", "-4.00000E+02");
    app::gFilePath = "/data/beam A.inp";
    logAt(at(5, 23, 59, 30), "Solver start.");
    logAt(at(6, 0, 0, 45), "Convergence failed.", 12, 1.5e-5);
    // With no input file path, the row's Input Name reads "(New File)".
    app::gFilePath.clear();
    logAt(at(6, 1, 2, 3), "Solver end.", 13, 2.0e-5);

    FlexGrid& g = logTable();
    // Three header rows plus one data row per logAt call.
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(column("No"), QStringList({"3", "2", "1"}));
    EXPECT_EQ(column("Message"),
              QStringList({"Solver end.", "Convergence failed.", "Solver start."}));
    // Date is written as two-digit year, month and day, Time as hours, minutes and seconds of the
    // clock.
    EXPECT_EQ(column("Date"), QStringList({"24/03/06", "24/03/06", "24/03/05"}));
    EXPECT_EQ(column("Time"), QStringList({"01:02:03", "00:00:45", "23:59:30"}));
    // Across midnight: 00:00:45 on the 6th is 75 s after 23:59:30 on the 5th; 01:02:03 is
    // 1 h 2 min 33 s after it.
    EXPECT_EQ(column("Elapsed Time"), QStringList({"01:02:33", "00:01:15", "00:00:00"}));
    EXPECT_EQ(column("Input Name"),
              QStringList({"(New File)", "/data/beam A.inp", "/data/beam A.inp"}));
    EXPECT_EQ(column("Curvature Steps"), QStringList({"13", "12", "0"}));
    // Curvature uses five decimals in scientific form: 2.0e-5 becomes "2.00000E-05", and the
    // default 0 becomes "0.00000E+00".
    EXPECT_EQ(column("Curvature"), QStringList({"2.00000E-05", "1.50000E-05", "0.00000E+00"}));
    // The newest row sits directly below the header rows, so its index equals fixedRows().
    const int newest = g.fixedRows();
    EXPECT_EQ(g.text(newest, "Calculation"), "Loading (Dead + Live)");
    EXPECT_EQ(g.text(newest, "Status"), "Start");
    EXPECT_EQ(g.text(newest, "Iteration"), "20");
    EXPECT_EQ(g.text(newest, "Diff1"), "1.25000E-03");
    EXPECT_EQ(g.text(newest, "Diff2"), "-4.00000E+02");
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        EXPECT_EQ(g.rowHeight(r), 255);
    // StartTime keeps the time of the "Solver start." row; every later Elapsed Time is measured
    // from it.
    EXPECT_EQ(gSolverRunInfo.StartTime, at(5, 23, 59, 30));
}

TEST_F(LogFixture, ElapsedTimeIsEmptyBeforeTheFirstStartRowAndBeyondADayKeepsCounting) {
    // Logged before any start row, so there is no StartTime to measure from and Elapsed Time stays
    // empty.
    logAt(at(7, 7, 8, 9), "Convergence failed."); // no start yet: no elapsed time
    logAt(at(7, 8, 0, 0), "Solver start.");
    logAt(at(8, 9, 0, 1), "Solver end."); // 25 h and 1 s later
    // Elapsed hours are not wrapped at 24: from 08:00:00 to 09:00:01 on the next day is 25 h 1 s,
    // shown as "25:00:01".
    EXPECT_EQ(column("Elapsed Time"), QStringList({"25:00:01", "00:00:00", ""}));
}

// With TableLog off, even a start message adds no row and leaves StartTime alone, yet a failure
// message still raises its box.
TEST_F(LogFixture, TableLogOffWritesNoRowAndKeepsTheStartTimeButStillShowsTheBox) {
    logAt(at(5, 10, 0, 0), "Solver start.");
    SolverSettings.TableLog = 0;
    logAt(at(5, 11, 0, 0), "Solver start.");
    logAt(at(5, 11, 0, 5), "Convergence failed.");
    EXPECT_EQ(column("Message"), QStringList({"Solver start."}));
    // The 11:00 start was logged with the table off, so StartTime is still the 10:00 row's time.
    EXPECT_EQ(gSolverRunInfo.StartTime, at(5, 10, 0, 0));
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt, "Convergence failed.");
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(ports.messages.shown[0].buttons, Buttons::Ok);
}

// The box is held back when ConvergenceContinueOnFailure is exactly 1, in a batch run, or for the
// exact texts "Solver start." and "Solver end."; TableLog decides only whether a row is written.
TEST_F(LogFixture, MessageBoxComesUpUnlessIgnoringFailuresInABatchOrForStartAndEnd) {
    struct Case {
        const char* message;
        int16_t continueOnFailure;
        bool batch;
        int16_t tableLog;
        bool box;
    };
    const Case cases[] = {
        {"Convergence failed.", 0, false, 1, true},
        {"Can't reach convergence (MN).", 0, false, 0, true},
        {"Curvature reached maximum (2000 Micro).", 2, false, 1, true}, // only 1 is on
        {"Compression force = tension force = 0.", -1, false, 1, true},
        {"Convergence failed.", 1, false, 1, false},
        {"Can't reach convergence.", 0, true, 1, false},
        {"Solver start.", 0, false, 1, false},
        {"Solver end.", 0, false, 0, false},
        {"Solver end", 0, false, 1, true}, // not exactly "Solver end."
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ports.messages.shown.clear();
        SolverSettings.ConvergenceContinueOnFailure = c.continueOnFailure;
        SolverSettings.TableLog = c.tableLog;
        app::gBatch = c.batch;
        // Only TableLog equal to 1 adds a row; the cases with 0 add none, whether or not a box
        // appears.
        const int rowsBefore = logTable().rows();
        logAt(at(5, 12, 0, 0), c.message);
        // Measured as a difference because rows from earlier cases stay in the table.
        EXPECT_EQ(logTable().rows() - rowsBefore, c.tableLog == 1 ? 1 : 0);
        ASSERT_EQ(ports.messages.shown.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(ports.messages.shown[0].prompt, QString(c.message));
            EXPECT_EQ(ports.messages.shown[0].icon, Icon::Exclamation);
        }
    }
}

// Neither batch mode nor ConvergenceContinueOnFailure = 1 holds back the advice box.
TEST_F(LogFixture, AdviceIsShownWithItsExactTextEvenInABatch) {
    app::gBatch = true;
    SolverSettings.ConvergenceContinueOnFailure = 1;
    fncSolverAdviseSettings();
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    const MessageRequest& box = ports.messages.shown[0];
    EXPECT_EQ(box.prompt, QString("Consider modifications of settings as follows:\r\r"
                                  "    decreasing curvature step in the toolbar.\r"
                                  "    increasing (decreading) convergence precision in the "
                                  "option.\r\r"
                                  "etc. and retry."));
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    // Either title is accepted: an empty one or the application title.
    EXPECT_TRUE(box.title.isEmpty() || box.title == kAppTitle);
}

// The centroid notice is built from beam 0's height (Bottom - Top) and each section's centroid
// divided by that height, and it is shown even in a batch.
TEST_F(LogFixture, CentroidWarningShowsBothSectionsWithTheirRatiosEvenInABatch) {
    struct Case {
        double top, bottom, yd, ye;
        const char* h;
        const char* dLine;
        const char* eLine;
    };
    // H = Bottom - Top; ratio = y / H, worked out by hand: 1e-11 / 500 = 2e-14,
    // -2e-10 / 500 = -4e-13, 30 / 500 = 0.06.
    const Case cases[] = {
        {-100, 400, 1e-11, -2e-10, "5.00000E+02",
         "d Section: centroid = 1.00000E-11, ratio = 2.00000E-14",
         "e Section: centroid = -2.00000E-10, ratio = -4.00000E-13"},
        {-100, 400, 0, 30, "5.00000E+02", "d Section: centroid = 0.00000E+00, ratio = 0.00000E+00",
         "e Section: centroid = 3.00000E+01, ratio = 6.00000E-02"},
        // A beam of no height: the ratio has a zero divisor.
        {50, 50, 0, 0, "0.00000E+00", "d Section: centroid = 0.00000E+00, ratio = #DIV/0!",
         "e Section: centroid = 0.00000E+00, ratio = #DIV/0!"},
    };
    // Batch mode is on for every case, to show it does not hold the notice back.
    app::gBatch = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dLine);
        // Reset before each case, so beam 0 holds only the Top and Bottom set here.
        model::resetModel();
        model::gBeam[0].Top = c.top;
        model::gBeam[0].Bottom = c.bottom;
        ports.messages.shown.clear();
        fncSolverWarnCentroidNearZero(c.yd, c.ye);
        ASSERT_EQ(ports.messages.shown.size(), 1u);
        // Lines are separated by "\r" and each section line is indented by four spaces; the whole
        // text is compared byte for byte.
        const QString expected =
            QString("Warning: The depth of centroid (y' + Beam top) is close to 0 in d/e "
                    "Sections\rcompared to the Beam height of ") +
            c.h + " as follows:\r\r    " + c.dLine + "\r    " + c.eLine +
            "\r\rCancellation of significant digits may occur which causes convergence "
            "failure.\rConsider parallel translation of objects to upper or lower positions.";
        EXPECT_EQ(ports.messages.shown[0].prompt, expected);
        EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);
        EXPECT_EQ(ports.messages.shown[0].buttons, Buttons::Ok);
    }
    // Reset again so later tests do not see this beam.
    model::resetModel();
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row written leaves the table as a full renumbering would: numbers from the bottom,
// the row height 255 and each data cell in its column's header text colour; the rows below
// a new row are not visited again unless their numbers were changed from outside the log
// (or the table was laid out or loaded afresh), in which case the whole table is renumbered.
TEST_F(LogFixture, EveryRowLeavesTheTableFullyNumberedAndColoured) {
    // Row 0's colours are the reference: each data cell must take its column's header colour.
    const auto colourHeaders = [] {
        FlexGrid& g = logTable();
        g.setCellForeColor(0, g.colIndex("Message"), Qt::red);
        g.setCellForeColor(0, g.colIndex("Date"), Qt::blue);
    };
    // Expects numbers dataRows down to 1 from the top row, every data row 255 high, and every data
    // cell coloured like row 0 of its column.
    const auto expectNumberedAndColoured = [this](int dataRows) {
        FlexGrid& g = logTable();
        ASSERT_EQ(g.rows() - g.fixedRows(), dataRows);
        QStringList numbers;
        for (int n = dataRows; n >= 1; --n)
            numbers << QString::number(n);
        EXPECT_EQ(column("No"), numbers);
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            EXPECT_EQ(g.rowHeight(r), 255) << r;
            for (int c = g.fixedCols(); c < g.cols(); ++c)
                EXPECT_EQ(g.cellForeColor(r, c), g.cellForeColor(0, c)) << r << "," << c;
        }
    };
    // Coloured before any row is written, so each new row must pick the colours up.
    colourHeaders();
    for (int i = 0; i < 3; ++i)
        logAt(at(5, 9, 0, i), "Solver end.");
    expectNumberedAndColoured(3);

    // Changed from outside: the oldest row renumbered, a row made taller.
    FlexGrid& g = logTable();
    // The oldest row's number becomes 9 instead of 1, and the second data row is made taller,
    // neither through the log.
    g.setTextMatrix(g.rows() - 1, 0, "9");
    g.setRowHeight(g.fixedRows() + 1, 500);
    // This row must notice the outside change and renumber the whole table; only renumbering the
    // new row would leave "9" at the bottom.
    logAt(at(5, 9, 1, 0), "Solver end.");
    expectNumberedAndColoured(4);

    // Saved and loaded again: the first new row renumbers and colours the loaded ones.
    EXPECT_TRUE(closeLogTable());
    // Reopened: laid out afresh and then loaded from the file.
    logTable();
    // The fresh layout needs its header colours set again before the check.
    colourHeaders();
    logAt(at(5, 9, 2, 0), "Solver end.");
    expectNumberedAndColoured(5);
}

TEST_F(LogFixture, LogFileSitsBesideTheSettingsFile) {
    // The log file has a fixed name in the settings folder.
    EXPECT_EQ(logFilePath(), QDir(dir.path()).filePath("Kova.log"));
}

TEST_F(LogFixture, RowsSurviveCloseAndReopenAndNewRowsGoOnTopOfThem) {
    // No log file yet: no data rows, the cursor stays where it was.
    EXPECT_TRUE(loadLogTable());
    EXPECT_EQ(logTable().rows(), 3);
    // With no data rows, the current row stays at 0.
    EXPECT_EQ(logTable().row(), 0);

    // The tab inside the path checks that the file keeps a cell's text intact through save and
    // load.
    app::gFilePath = "/data/a\tb.inp"; // texts come back byte for byte
    logAt(at(5, 9, 0, 0), "Solver start.");
    logAt(at(5, 9, 1, 0), "Curvature reached maximum (2000 Micro).", 431, 2.0e-3);
    // Same clock as the row before, so both rows get the same Time.
    logAt(at(5, 9, 1, 0), "Solver end.", 431, 2.0e-3);
    const int rows = logTable().rows();
    // Every cell, header rows included, is kept to compare with the reloaded table.
    std::vector<QStringList> texts;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < logTable().cols(); ++c)
            row << logTable().textMatrix(r, c);
        texts.push_back(row);
    }

    EXPECT_TRUE(closeLogTable());
    EXPECT_TRUE(QFile::exists(logFilePath()));
    // The same reference is used after the reopen, as AClosedTableHoldsNoRows also does.
    FlexGrid& g = logTable(); // opens again: laid out, then loaded from the file
    ASSERT_EQ(g.rows(), rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_EQ(g.textMatrix(r, c), texts[size_t(r)][c]) << r << "," << c;
    EXPECT_EQ(g.colKey(5), "Message");
    // After a load the current cell is the first data cell: row 3 (below the headers), column 1
    // (after the number column).
    EXPECT_EQ(g.row(), 3); // the first data cell is current
    EXPECT_EQ(g.col(), 1);

    // The new row goes on top of the loaded ones and takes number 4.
    logAt(at(6, 8, 0, 0), "Solver start.");
    EXPECT_EQ(column("No"), QStringList({"4", "3", "2", "1"}));
    // The oldest row, at the bottom, is the first session's start.
    EXPECT_EQ(column("Message").last(), "Solver start.");
    // Index 1 is the row that was newest before the reload.
    EXPECT_EQ(column("Message")[1], "Solver end.");

    // Deleting the file while the table is closed: the next open is empty.
    EXPECT_TRUE(closeLogTable());
    // With the file gone, the next open has nothing to load.
    ASSERT_TRUE(QFile::remove(logFilePath()));
    EXPECT_EQ(logTable().rows(), 3);
}

// However long the log has grown, a closed table holds none of its rows: they are in the
// file, and the next use reads them again.
TEST_F(LogFixture, AClosedTableHoldsNoRows) {
    FlexGrid& g = logTable();
    for (int i = 0; i < 50; ++i)
        logAt(at(5, 9, 0, i), "Solver end.");
    ASSERT_EQ(g.rows(), 3 + 50);
    EXPECT_TRUE(closeLogTable());
    // Close empties the grid itself, columns included, so g refers to an empty grid until the
    // table is used again.
    EXPECT_EQ(g.rows(), 0);
    EXPECT_EQ(g.cols(), 0);
    // Using the table again reads all fifty rows back from the file.
    EXPECT_EQ(logTable().rows(), 3 + 50);
    // The reloaded rows are numbered again from the bottom, so the top row carries 50.
    EXPECT_EQ(column("No").first(), "50"); // numbered again, the newest on top
}

TEST_F(LogFixture, LogFileThatCannotBeReadIsReportedOnceAndNeverOverwritten) {
    // A damaged file, and a folder in the file's place.
    const QString path = logFilePath();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Contents the loader cannot read as a table.
    f.write("not a grid\n");
    f.close();

    QString error;
    // The load fails and fills error with a reason.
    EXPECT_FALSE(loadLogTable(&error));
    EXPECT_FALSE(error.isEmpty());
    // The table is still laid out with its header rows, only without data.
    EXPECT_EQ(logTable().rows(), 3); // no rows
    // The failure is reported by one information box that names the file.
    ASSERT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_EQ(ports.messages.shown[0].prompt,
              "Can't read the log file " + path +
                  ".\rIt is kept as it is, and the log of this session is not saved to it.");
    EXPECT_EQ(ports.messages.shown[0].icon, Icon::Information);

    // Rows are still written into the table, but the file is not written on close.
    logAt(at(5, 9, 0, 0), "Solver start."); // rows are still written into the table
    EXPECT_EQ(logTable().rows(), 4);
    // The close reports failure with the path in error and leaves the damaged contents unchanged.
    EXPECT_FALSE(closeLogTable(&error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_EQ(readAll(path), QByteArray("not a grid\n"));

    ASSERT_TRUE(QFile::remove(path));
    // A folder now stands where the file should be: load and close both fail.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(loadLogTable());
    EXPECT_FALSE(closeLogTable());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // No further box: the count is still the one from the damaged file.
    EXPECT_EQ(ports.messages.shown.size(), 1u); // reported once only

    // Once the file is gone, the log is written again.
    ASSERT_TRUE(QDir().rmdir(path));
    // With the folder removed, loading succeeds again and the next close creates the file.
    EXPECT_TRUE(loadLogTable());
    logAt(at(5, 9, 0, 0), "Solver start.");
    EXPECT_TRUE(closeLogTable());
    EXPECT_TRUE(QFile::exists(path));
}

// fncSolverSaveStepStrains copies StrainTotal into StrainPrevious for the first Count entries of
// the solids, bars, pre-tendons and post-tendons; entries past each count are left alone.
TEST(SaveStepStrains, CopiesEveryStrainTotalOfSolidsBarsAndTendonsOnly) {
    model::resetModel();
    // Four entries but a count of 2: indices 0 and 1 are objects, index 2 is the slot the count
    // points at.
    model::gSolid.assign(4, {});
    model::gSolidCount = 2;
    model::gBar.assign(3, {});
    model::gBarCount = 1;
    model::gPreTendon.assign(3, {});
    model::gPreTendonCount = 1;
    model::gPosTendon.assign(4, {});
    model::gPosTendonCount = 2;
    model::gSolid[0].StrainTotal = 1e-3;
    model::gSolid[1].StrainTotal = -2e-3;
    model::gSolid[2].StrainTotal = 9; // the readers' working slot: not an object
    model::gBar[0].StrainTotal = 3e-3;
    model::gPreTendon[0].StrainTotal = 4e-3;
    model::gPosTendon[0].StrainTotal = 5e-3;
    model::gPosTendon[1].StrainTotal = 6e-3;
    // Set to show that the copy replaces an old value rather than adding to it.
    model::gSolid[1].StrainPrevious = 7; // overwritten

    fncSolverSaveStepStrains();

    EXPECT_EQ(model::gSolid[0].StrainPrevious, 1e-3);
    EXPECT_EQ(model::gSolid[1].StrainPrevious, -2e-3);
    // Index 2 equals gSolidCount, so it is outside the copied range: its StrainTotal of 9 is
    // ignored and StrainPrevious stays 0.
    EXPECT_EQ(model::gSolid[2].StrainPrevious, 0);
    EXPECT_EQ(model::gBar[0].StrainPrevious, 3e-3);
    EXPECT_EQ(model::gPreTendon[0].StrainPrevious, 4e-3);
    EXPECT_EQ(model::gPosTendon[0].StrainPrevious, 5e-3);
    EXPECT_EQ(model::gPosTendon[1].StrainPrevious, 6e-3);
    // Reset so the resized arrays and counts do not reach later tests.
    model::resetModel();
}

} // namespace
