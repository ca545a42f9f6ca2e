// The print, default, log, figure and object commands over fake child windows and
// recording openers: what each command asks of the active child, in which order, and
// what it leaves in the settings, the log file and the working copy.
#include "frame/command_surface.h"
#include "app/object_commands.h"
#include "document_fixture.h"
#include "generators/row_templates.h"
#include "model/members.h"
#include "platform/internal_error.h"
#include "sheets/sheet_layout.h"
#include "solver/log.h"
#include "util/settings.h"

using namespace kova;
using namespace kova::app;
using platform::Answer;

namespace {

// A child window of any class, with a tag, a focused control and (for sheets and
// tables) a grid.
class Child final : public ChildWindow {
public:
    Child(QString cls, QString tag, QString focused = {})
        : cls_(std::move(cls)), tag_(std::move(tag)), focused_(std::move(focused)) {}
    QString className() const override { return cls_; }
    QString tag() const override { return tag_; }
    QString caption() const override { return cls_ + " " + tag_; }
    QString focusedControl() const override { return focused_; }
    int16_t windowState() const override { return util::kWindowNormal; }
    void setWindowState(int16_t) override {}
    bool close() override { return true; }
    bool isOpen() const override { return true; }
    platform::FlexGrid* grid() const override {
        return cls_ == "frmGrid" || cls_ == "frmTable" ? &grid_ : nullptr;
    }
    mutable platform::FlexGrid grid_;

private:
    QString cls_, tag_, focused_;
};

class ObjectCommands : public kova::testing::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        openers().gridPrint = [this](platform::FlexGrid&, const QString& name, bool keepRows,
                                     bool keepCols) {
            calls << QStringLiteral("grid print \"%1\" %2 %3")
                         .arg(name, keepRows ? "True" : "False", keepCols ? "True" : "False");
        };
        openers().chartPrint = [this](const ChildPtr&, const QString& chart) {
            calls << "chart print " + chart;
        };
        openers().figure = [this](int kind, bool current) {
            calls << QStringLiteral("figure %1 %2").arg(kind).arg(current ? "current" : "fresh");
        };
        openers().inputSheet = [this](int kind) { calls << QStringLiteral("sheet %1").arg(kind); };
        openers().logTable = [this] { calls << "log table"; };
    }
    std::shared_ptr<Child> activate(const QString& cls, const QString& tag,
                                    const QString& focused = {}) {
        auto c = std::make_shared<Child>(cls, tag, focused);
        frame.active = c;
        frame.kids = {c};
        return c;
    }
    // The keys and values of a settings section, in the file's order.
    QStringList section(const QString& name) const {
        QFile f(util::settingsFilePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList out;
        bool inside = false;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
            if (line.startsWith('['))
                inside = line == "[" + name + "]";
            else if (inside && !line.isEmpty())
                out << line;
        }
        return out;
    }
};

} // namespace

// The toolbar's Print (2) prints at once by the active child; Print... (1) shows the
// print dialog first and prints when it is confirmed, nothing after its Cancel; Printer
// Setup (0) only sets up.
TEST_F(ObjectCommands, PrintByTheActiveChild) {
    gFilePath = "/data/beam.inp";
    struct Case {
        const char* cls;
        const char* focused;
        int16_t index;
        bool confirmed; // the dialog's answer
        QStringList calls;
        const char* message;
    };
    const QString grid = "grid print \"Kova - /data/beam.inp\" False True";
    const Case cases[] = {
        {"frmGrid", "", 2, false, {grid}, nullptr},
        {"frmTable", "", 2, false, {grid}, nullptr},
        {"frmChart", "MSChart1", 2, false, {"chart print MSChart1"}, nullptr},
        {"frmChart", "MSChart2", 2, false, {"chart print MSChart2"}, nullptr},
        {"frmChart", "VSFlexGrid1", 2, false, {}, "Select a chart then print it."},
        {"frmGrid", "", 1, true, {"setup", grid}, nullptr},
        {"frmTable", "", 1, true, {"setup", grid}, nullptr},
        {"frmChart", "MSChart2", 1, true, {"setup", "chart print MSChart2"}, nullptr},
        {"frmChart", "VSFlexGrid1", 1, true, {"setup"}, "Select a chart then print it."},
        {"frmGrid", "", 1, false, {"setup"}, nullptr},
        {"frmTable", "", 1, false, {"setup"}, nullptr},
        {"frmChart", "MSChart1", 1, false, {"setup"}, nullptr},
        {"frmChart", "VSFlexGrid1", 1, false, {"setup"}, nullptr},
        {"frmTable", "", 0, true, {"setup"}, nullptr},
        {"frmTable", "", 0, false, {"setup"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.focused + " " + std::to_string(c.index) +
                     (c.confirmed ? " confirmed" : " cancelled"));
        activate(c.cls, "1", c.focused);
        printer.confirm = c.confirmed;
        calls.clear();
        ports.messages.shown.clear();
        fncMdiFilePrint(c.index);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ports.messages.prompts(), c.message ? QStringList{c.message} : QStringList{});
    }
    // A never-saved document prints under the title and " - " alone.
    gFilePath.clear();
    activate("frmGrid", "0");
    calls.clear();
    fncMdiFilePrint(2);
    EXPECT_EQ(calls, QStringList{"grid print \"Kova - \" False True"});
}

TEST_F(ObjectCommands, PrintRefusals) {
    // A printer that cannot print: its message and nothing else, for grids and charts.
    printer.notReady = "no printer is set up";
    printer.confirm = true;
    for (const char* cls : {"frmGrid", "frmChart"}) {
        activate(cls, "2", "MSChart1");
        calls.clear();
        ports.messages.shown.clear();
        fncMdiFilePrint(1);
        EXPECT_EQ(calls, QStringList{"setup"}) << cls;
        EXPECT_EQ(ports.messages.prompts(), QStringList{"Can't print (no printer is set up)."});
    }
    printer.notReady.clear();
    // Any other class or control, no active child, any other index: 51.
    activate("frmChart", "2", "Label1");
    EXPECT_THROW(fncMdiFilePrint(2), platform::InternalError);
    activate("frmOther", "2");
    EXPECT_THROW(fncMdiFilePrint(2), platform::InternalError);
    frame.active = nullptr;
    EXPECT_THROW(fncMdiFilePrint(2), platform::InternalError);
    EXPECT_THROW(fncMdiFilePrint(3), platform::InternalError);
}

// With no printer to print on, the toolbar's Print goes the way of File > Print...: the
// print dialog first, where a PDF file can be chosen; the print follows when the dialog
// is confirmed, nothing after its Cancel, and a dialog confirmed without a printer to
// print on still says so. With a printer the toolbar prints at once (PrintByTheActiveChild).
TEST_F(ObjectCommands, ToolbarPrintWithoutAPrinterShowsThePrintDialog) {
    gFilePath = "/data/beam.inp";
    const QString grid = "grid print \"Kova - /data/beam.inp\" False True";
    const QString chosen = dir.filePath("chosen.pdf");
    struct Case {
        const char* cls;
        const char* focused;
        bool confirmed;
        bool choosesFile; // the confirmed dialog set up a file to print to
        QStringList calls;
        const char* message;
    };
    const Case cases[] = {
        {"frmGrid", "", true, true, {"setup", grid}, nullptr},
        {"frmTable", "", true, true, {"setup", grid}, nullptr},
        {"frmChart", "MSChart1", true, true, {"setup", "chart print MSChart1"}, nullptr},
        {"frmChart", "MSChart2", true, true, {"setup", "chart print MSChart2"}, nullptr},
        {"frmChart", "VSFlexGrid1", true, true, {"setup"}, "Select a chart then print it."},
        {"frmGrid", "", false, false, {"setup"}, nullptr},
        {"frmChart", "MSChart1", false, false, {"setup"}, nullptr},
        {"frmTable", "", true, false, {"setup"}, "Can't print (no printer is set up)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.focused +
                     (c.confirmed ? " confirmed" : " cancelled"));
        activate(c.cls, "1", c.focused);
        printer.notReady = "no printer is set up";
        printer.file.clear();
        printer.confirm = c.confirmed;
        printer.chosenFile = c.choosesFile ? chosen : QString();
        calls.clear();
        ports.messages.shown.clear();
        fncMdiFilePrint(2);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ports.messages.prompts(), c.message ? QStringList{c.message} : QStringList{});
    }
    // Once the dialog has set up a file, the toolbar prints at once again.
    activate("frmGrid", "1");
    printer.chosenFile = chosen;
    printer.confirm = true;
    calls.clear();
    fncMdiFilePrint(2);
    fncMdiFilePrint(2);
    EXPECT_EQ(calls, QStringList({"setup", grid, grid}));
}

// A print to a file that exists asks before replacing it: Yes prints, No prints nothing.
// A file not there yet, or a real printer, prints without a question. Print... after a
// confirmed dialog does not ask again (the dialog asked when it was confirmed); after
// its Cancel nothing is printed and nothing asked: the file printed last time, which
// the user did not name this time, stays. Sheets, tables and charts alike.
TEST_F(ObjectCommands, PrintToAnExistingFileAsksBeforeReplacingIt) {
    const QString existing = dir.filePath("old.pdf");
    write(existing, "old");
    const QString question = existing + " already exists.\rDo you want to replace it?";
    struct Case {
        const char* what;
        QString file;
        int16_t index;
        bool setUpConfirmed;
        std::deque<Answer> answers;
        bool asked;
        bool printed;
    };
    const Case cases[] = {
        {"exists, Yes", existing, 2, false, {Answer::Yes}, true, true},
        {"exists, No", existing, 2, false, {Answer::No}, true, false},
        {"does not exist", dir.filePath("new.pdf"), 2, false, {}, false, true},
        {"a printer", "", 2, false, {}, false, true},
        {"Print..., set-up confirmed", existing, 1, true, {}, false, true},
        {"Print..., cancelled", existing, 1, false, {Answer::Yes}, false, false},
        {"Print..., cancelled, a new file", dir.filePath("new.pdf"), 1, false, {}, false, false},
        {"Print..., cancelled, a printer", "", 1, false, {}, false, false},
    };
    for (const char* cls : {"frmGrid", "frmTable", "frmChart"}) {
        activate(cls, "1", "MSChart1");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(cls) + ": " + c.what);
            printer.file = c.file;
            printer.confirm = c.setUpConfirmed;
            calls.clear();
            ports.messages.shown.clear();
            ports.messages.answers = c.answers;
            fncMdiFilePrint(c.index);
            EXPECT_EQ(ports.messages.prompts(), c.asked ? QStringList{question} : QStringList{});
            if (c.asked) {
                EXPECT_EQ(ports.messages.shown[0].buttons, platform::Buttons::YesNo);
                EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Question);
                EXPECT_EQ(ports.messages.shown[0].defaultButton, 1); // No
            }
            EXPECT_EQ(calls.filter("print").size(), c.printed ? 1 : 0);
            EXPECT_EQ(bytes(existing), "old");
        }
    }
}

// Save Default stores the selection's top row under the columns' keys, left to right,
// however the selection was made; grey columns too. Select All stores the first data
// row of every column.
TEST_F(ObjectCommands, SaveDefaultTakesTheTopRowOfTheSelection) {
    auto sheet = activate("frmGrid", "2");
    platform::FlexGrid& g = sheet->grid_;
    sheets::layOutDefaultSheet(g, model::KindBar);
    const int first = sheets::kSheetFixedRows;
    g.setText(first, "Diameter", "D16");
    g.setText(first, "Area", "198.6"); // a grey (derived) column
    g.setText(first, "Depth", "450");
    g.setText(first + 1, "Diameter", "D22");
    const int diameter = g.colIndex("Diameter");
    const int depth = g.colIndex("Depth");
    ASSERT_EQ(depth, diameter + 2);
    // Made from the bottom right to the top left.
    g.select(first + 1, depth, first, diameter);
    ports.messages.answers = {Answer::No, Answer::Yes};
    fncMdiObjectDefault(0);
    EXPECT_TRUE(section("Add Bar").isEmpty());
    fncMdiObjectDefault(0);
    EXPECT_EQ(ports.messages.prompts(),
              QStringList(2, "Save the top row of the selected cell(s) as default for Bar ?"));
    EXPECT_EQ(ports.messages.shown[0].defaultButton, 1);
    EXPECT_EQ(section("Add Bar"), QStringList({"Diameter=D16", "Area=198.6", "Depth=450"}));

    // Select All (every data cell); the empty cells write empty values.
    g.select(first, 1, g.rows() - 1, g.cols() - 1);
    ports.messages.answers = {Answer::Yes};
    fncMdiObjectDefault(0);
    const QStringList stored = section("Add Bar");
    EXPECT_EQ(stored.size(), 16);
    EXPECT_EQ(stored.front(), "Diameter=D16"); // written before, kept in its place
    EXPECT_TRUE(stored.contains("Use=")) << stored.join(",").toStdString();
    EXPECT_TRUE(stored.contains("Ultimate Strain="));

    // The Beam has no template; a tag that is no kind is no sheet at all.
    activate("frmGrid", "0");
    EXPECT_THROW(fncMdiObjectDefault(0), platform::InternalError);
    activate("frmGrid", "7");
    EXPECT_THROW(fncMdiObjectDefault(0), platform::InternalError);
    EXPECT_THROW(fncMdiObjectDefault(2), platform::InternalError);
}

// A whole "Number" in another form than digits ("2e1", which the sheet and the model take
// as 20) is stored as that number in digits, since the template's read of the key takes
// the whole number at the start of the text: the generators then copy 20, not 2.
// Other cells are stored as they stand.
TEST_F(ObjectCommands, SaveDefaultStoresAWholeNumberAsTheNumberTheSheetHolds) {
    auto sheet = activate("frmGrid", "2");
    platform::FlexGrid& g = sheet->grid_;
    sheets::layOutDefaultSheet(g, model::KindBar);
    const int first = sheets::kSheetFixedRows;
    const struct {
        const char* number;
        const char* stored;
    } cases[] = {{"2e1", "20"}, {"1.2E2", "120"}, {"07", "07"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        g.setText(first, "Number", c.number);
        g.setText(first, "Depth", "4.5e2");
        g.select(first, g.colIndex("Number"), first, g.colIndex("Depth"));
        ports.messages.answers = {Answer::Yes};
        fncMdiObjectDefault(0);
        const QStringList stored = section("Add Bar");
        EXPECT_TRUE(stored.contains(QStringLiteral("Number=") + c.stored))
            << stored.join(",").toStdString();
        EXPECT_TRUE(stored.contains("Depth=4.5e2")) << stored.join(",").toStdString();
        const generators::RowTemplate t = generators::readRowTemplate(model::KindBar);
        EXPECT_EQ(std::get<int16_t>(t.value("Number")), QString(c.stored).toShort());
        EXPECT_EQ(std::get<double>(t.value("Depth")), 450.0);
    }
}

// Load Default writes the factory template key by key in the table's order; every value
// reads back as the Part's constant (unit weights 2.3 and 7.85 t/m3 times g / 10^6; the
// Solid's flexural stress -0.42 x 30^(2/3) and that over 28000).
TEST_F(ObjectCommands, LoadDefaultWritesTheFactoryTemplate) {
    activate("frmGrid", "1");
    ports.messages.answers = {Answer::No};
    fncMdiObjectDefault(1);
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Load default for Solid ?"});
    EXPECT_TRUE(section("Add Solid").isEmpty());

    struct Kind {
        const char* tag;
        const char* section;
        std::vector<std::pair<const char*, double>> numbers; // some numeric keys
        QStringList keys;
    };
    const Kind kinds[] = {
        {"1",
         "Add Solid",
         {{"Unit Volume Weight", 2.2555295E-05},
          {"Flexural Stress", -4.055055415343644},
          {"Flexural Strain", -1.4482340769084444E-04},
          {"Elastic Modulus", 28000},
          {"Ultimate Strain", 0.0035}},
         {"Use", "Output", "Number", "Width", "Height", "Area", "Depth", "Left",
          "Introduction Strain", "Watch Strain", "Unit Volume Weight", "Type", "Elastic Modulus",
          "Flexural Stress", "Flexural Strain", "Ultimate Stress", "Ultimate Strain",
          "Volumetric Ratio"}},
        {"2",
         "Add Bar",
         {{"Area", 126.7}, {"Unit Volume Weight", 7.69822025E-05}, {"Yield Strain", 0.001475}},
         {"Use", "Output", "Number", "Diameter", "Area", "Depth", "Left", "Introduction Strain",
          "Watch Strain", "Unit Volume Weight", "Type", "Elastic Modulus", "Yield Stress",
          "Yield Strain", "Ultimate Stress", "Ultimate Strain"}},
        {"4",
         "Add PosTendon",
         {{"Area", 132.7}, {"Introduction Strain", 0.00378}, {"Ultimate Stress", 1080}},
         {"Use", "Output", "Number", "Diameter", "Area", "Depth", "Left", "Introduction Strain",
          "Watch Strain", "Unit Volume Weight", "Type", "Elastic Modulus", "Yield Stress",
          "Yield Strain", "Ultimate Stress", "Ultimate Strain"}},
        {"5",
         "Add External",
         {{"Axial Force", 0}},
         {"Use", "Number", "Depth", "Left", "Axial Force", "Bending Moment", "Shear Force"}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.section);
        activate("frmGrid", k.tag);
        ports.messages.answers = {Answer::Yes};
        fncMdiObjectDefault(1);
        QStringList keys;
        for (const QString& line : section(k.section))
            keys << line.section('=', 0, 0);
        EXPECT_EQ(keys, k.keys);
        for (const auto& [key, value] : k.numbers)
            EXPECT_EQ(util::fncUtilIniGetDouble(k.section, key, -1), value) << key;
    }
    EXPECT_EQ(util::fncUtilIniGetString("Add Bar", "Diameter", ""), "D13");
    EXPECT_EQ(util::fncUtilIniGetString("Add Bar", "Watch Strain", ""), "0.001475");
    EXPECT_EQ(util::fncUtilIniGetString("Add PosTendon", "Diameter", ""), "13");
    EXPECT_EQ(util::fncUtilIniGetString("Add Solid", "Type", ""), "Design (JSCE)");

    // The Beam: the question names it, and Yes is the internal error.
    activate("frmGrid", "0");
    ports.messages.shown.clear();
    ports.messages.answers = {Answer::Yes};
    EXPECT_THROW(fncMdiObjectDefault(1), platform::InternalError);
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Load default for Beam ?"});
}

// The Log submenu: View and Initialize... only with a log file. Initialize... asks,
// closes every window (the open Log table saves itself) and deletes the file it saved.
TEST_F(ObjectCommands, LogSubmenu) {
    const QString log = solver::logFilePath();
    ASSERT_FALSE(QFile::exists(log));
    fncMdiToolLog();
    EXPECT_FALSE(surface.itemEnabled("mnuToolLogManage", 0));
    EXPECT_FALSE(surface.itemEnabled("mnuToolLogManage", 1));

    solver::fncSolverLog("Solver start.", 0, 0); // opens the Log table with a row
    ASSERT_TRUE(solver::closeLogTable());
    ASSERT_TRUE(QFile::exists(log));
    fncMdiToolLog();
    EXPECT_TRUE(surface.itemEnabled("mnuToolLogManage", 0));
    EXPECT_TRUE(surface.itemEnabled("mnuToolLogManage", 1));
    fncMdiToolLogManage(0);
    EXPECT_EQ(calls, QStringList{"log table"});

    solver::logTable(); // open again, as its window would be
    ports.messages.answers = {Answer::No};
    fncMdiToolLogManage(1);
    EXPECT_TRUE(QFile::exists(log));
    EXPECT_TRUE(windows.calls.isEmpty());
    QFile::remove(log); // the table, open, writes it again when it closes
    ports.messages.answers = {Answer::Yes};
    fncMdiToolLogManage(1);
    EXPECT_EQ(ports.messages.prompts(), QStringList(2, "Initialize Log ?"));
    EXPECT_EQ(ports.messages.shown[0].defaultButton, 1);
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_FALSE(QFile::exists(log));
    fncMdiToolLog();
    EXPECT_FALSE(surface.itemEnabled("mnuToolLogManage", 1));
    EXPECT_THROW(fncMdiToolLogManage(2), platform::InternalError);
}

// Object > Figure: the beam figure for the Beam sheet, the section figure for the
// others, both on fresh data.
TEST_F(ObjectCommands, FigureByTheSheetsKind) {
    for (int kind = 0; kind <= 5; ++kind) {
        activate("frmGrid", QString::number(kind));
        fncMdiObjectFigure();
    }
    EXPECT_EQ(calls, QStringList({"figure 0 fresh", "figure 1 fresh", "figure 1 fresh",
                                  "figure 1 fresh", "figure 1 fresh", "figure 1 fresh"}));
    for (const char* tag : {"6", "", "x"}) {
        activate("frmGrid", tag);
        EXPECT_THROW(fncMdiObjectFigure(), platform::InternalError) << tag;
    }
}

// Object > Beam .. External: a plain caption shows the sheet; "Add " runs the generator
// on the document and then shows the sheet again; Cancel ends after the figure.
TEST_F(ObjectCommands, ObjectItemsShowTheSheetOrRunTheGenerator) {
    newDocument();
    fncMdiObjectSetting(0);
    fncMdiObjectSetting(3);
    EXPECT_EQ(calls, QStringList({"sheet 0", "sheet 3"}));
    EXPECT_THROW(fncMdiObjectSetting(6), platform::InternalError);
    EXPECT_THROW(fncMdiObjectSetting(-1), platform::InternalError);

    // The Bar sheet is active: its item reads "Add Bar".
    surface.setItemCaption("mnuObjectSetting", 2, "Add Bar");
    int rowsSeen = 0;
    openers().generator = [&](int kind) {
        calls << QStringLiteral("generator %1").arg(kind);
        platform::FlexGrid& g = model::workGrid();
        rowsSeen = g.rows();
        g.setRows(g.rows() + 1);
        g.setText(g.rows() - 1, "Diameter", "D13");
        return 0;
    };
    calls.clear();
    fncMdiObjectSetting(2);
    EXPECT_EQ(calls, QStringList({"figure 1 fresh", "generator 2", "figure 1 fresh", "sheet 2"}));
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_FALSE(gSaved);
    platform::FlexGrid member;
    ASSERT_TRUE(model::fncMainLoadObjectGrid(member, 2, model::ContentAll));
    EXPECT_EQ(rowsSeen, sheets::kSheetFixedRows + sheets::kSheetNewRows);
    EXPECT_EQ(member.rows(), rowsSeen + 1);
    EXPECT_EQ(member.text(member.rows() - 1, "Diameter"), "D13");

    // Cancel: the figure shows, nothing reaches the document, no sheet.
    gSaved = true;
    openers().generator = [&](int kind) { return int(util::kDialogCancelled); };
    calls.clear();
    fncMdiObjectSetting(2);
    EXPECT_EQ(calls, QStringList{"figure 1 fresh"});
    EXPECT_TRUE(gSaved);
    ASSERT_TRUE(model::fncMainLoadObjectGrid(member, 2, model::ContentAll));
    EXPECT_EQ(member.rows(), rowsSeen + 1);

    // A sheet that stays open keeps its rows to itself: no generator on stale rows.
    windows.childRefuses = true;
    calls.clear();
    fncMdiObjectSetting(2);
    EXPECT_TRUE(calls.isEmpty());
    windows.childRefuses = false;

    // The Beam never has a generator.
    surface.setItemCaption("mnuObjectSetting", 0, "Add Beam");
    EXPECT_THROW(fncMdiObjectSetting(0), platform::InternalError);
}

// A working copy that cannot be read stops the generator with its message.
TEST_F(ObjectCommands, GeneratorStopsWhenTheWorkingCopyCannotBeRead) {
    newDocument();
    write(model::workingCopyPath(), "no archive");
    surface.setItemCaption("mnuObjectSetting", 1, "Add Solid");
    openers().generator = [&](int) {
        calls << "generator";
        return 0;
    };
    fncMdiObjectSetting(1);
    EXPECT_EQ(calls, QStringList{"figure 1 fresh"});
    EXPECT_EQ(ports.messages.shown.size(), 1u);
    EXPECT_TRUE(gSaved);
}
