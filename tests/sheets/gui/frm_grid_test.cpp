// The input sheet windows in a real main window (offscreen): opened from Object > Solid,
// typed into with the keyboard, the grey cells, the Type list and its file choice, the
// key filter's beep, the right press's Edit pop-up, widths and header mode kept over a
// close, the member written at close, the close refused while a paste writes its cells,
// and what is typed in an open editor kept when the main window closes.
// With KOVA_SHEET_SHOTS=DIR the Solid and Bar sheets are saved there as PNG files in both
// header modes, and a ragged paste into a Solid sheet.
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "frame/openers.h"
#include "common/real_clipboard.h"
#include "frame/window_port.h"
#include "common/when_shown.h"
#include "model/members.h"
#include "model/records.h"
#include "platform/archive.h"
#include "platform/flexgrid.h"
#include "platform/gui/grid_widget.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "sheets/sheet_colours.h"
#include "util/recent_paths.h"
#include "util/settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include "platform/gui/grid_painter.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using namespace kova::platform;
using kova::app::gui::MdiMain;
using kova::sheets::gui::FrmGrid;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class SheetWindowGui : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedPorts ports;
    std::unique_ptr<MdiMain> w;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        gJobState = JobEdit;
        app::resetProgramEnding();
        util::gRecentPath.fill(QString());
        sheets::gui::installSheetTools();
        w = std::make_unique<MdiMain>();
        w->setEndProgram([] {});
        w->load();
        w->resize(1200, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), kova::testing::kWaitMs));
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override {
        app::endProgramWithoutClosingWork(); // sheets close whatever happens
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
            s->close();
        QApplication::processEvents();
        w.reset();
        app::openers() = app::Openers{};
        app::setCloseCheck(app::CloseCheck::UnsavedDocument, {});
        app::resetProgramEnding();
        util::setSettingsFolder(QString());
        app::gFilePath.clear();
        app::gSaved = true;
    }

    // Object > Solid .. as the user chooses it.
    FrmGrid* openSheet(int kind) {
        w->item("mnuObjectSetting", static_cast<int16_t>(kind))->trigger();
        QApplication::processEvents();
        FrmGrid* f = sheets::gui::sheetWindowWidget(kind);
        EXPECT_NE(f, nullptr);
        return f;
    }
    static FlexGrid& grid(FrmGrid* f) { return *f->grid(); }
    static void click(FrmGrid* f, int row, const char* key, Qt::MouseButton b = Qt::LeftButton) {
        GridWidget* v = f->view();
        const int col = grid(f).colIndex(QString::fromLatin1(key));
        v->showCell(row, col);
        QApplication::processEvents();
        QTest::mouseClick(v->cellViewport(row, col), b, {}, v->cellCenter(row, col));
    }
    static QString cursor(FrmGrid* f) {
        return QStringLiteral("%1,%2").arg(grid(f).row()).arg(grid(f).colKey(grid(f).col()));
    }
    bool undoOn() const {
        return w->item("mnuEditUndo", 0)->isEnabled() && w->button("Undo")->isEnabled();
    }
    // Every menu item's enabled state, in menu order.
    QString enabledStates() const {
        QString s;
        for (const char* m : {"mnuFile", "mnuEdit", "mnuObject", "mnuWindow"})
            for (QAction* a : w->menu(m)->actions())
                s += a->isEnabled() ? '1' : '0';
        return s;
    }
};

} // namespace

TEST_F(SheetWindowGui, AFreshSolidSheetFromTheObjectMenu) {
    FrmGrid* f = openSheet(model::KindSolid);
    ASSERT_NE(f, nullptr);
    const FlexGrid& g = grid(f);
    EXPECT_EQ(f->parentWidget()->windowTitle(), "Object - Solid (Compression +)");
    EXPECT_EQ(app::frame().activeChild()->className(), "frmGrid");
    EXPECT_EQ(app::frame().activeChild()->tag(), "1");
    EXPECT_EQ(app::frame().activeChild()->focusedControl(), "VSFlexGrid1");
    EXPECT_EQ(app::frame().activeChild()->grid(), &g);
    EXPECT_EQ(g.rows(), 13);
    for (int r = 3; r < 13; ++r)
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(r - 2));
    EXPECT_TRUE(g.rowHidden(0) && g.rowHidden(1) && !g.rowHidden(2));
    // Never sized: the 800-twip default at least, and every caption drawn whole.
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_GE(g.colWidth(c), 800);
        const QRectF cell(0, 0, f->view()->widthPx(g.colWidth(c)), f->view()->heightPx(g.rowHeight(2)));
        EXPECT_FALSE(platform::cellTextShown(g, 2, c, cell, f->view()->paintStyle()).cut)
            << g.textMatrix(2, c).toStdString();
    }
    EXPECT_EQ(cursor(f), "3,Use");
    EXPECT_EQ(f->view()->toolTip(), "Right click to pop-up");
    EXPECT_EQ(w->item("mnuObjectSetting", 1)->text(), "Add Solid");
    EXPECT_FALSE(undoOn());
    // The view fills the window, which opens tall enough for the ten rows.
    EXPECT_EQ(f->view()->geometry(), f->rect());
    EXPECT_GE(f->height(), 10 * 17 + 34);
    // Asked again, the same window comes back.
    w->item("mnuObjectSetting", 0)->trigger();
    EXPECT_EQ(openSheet(model::KindSolid), f);
}

TEST_F(SheetWindowGui, TypingWithEnterFillsTheAreaAndMovesDown) {
    FrmGrid* f = openSheet(model::KindSolid);
    click(f, 3, "Width");
    QTest::keyClicks(f->view(), "200");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cursor(f), "4,Width");
    click(f, 3, "Height");
    QTest::keyClicks(f->view(), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cursor(f), "4,Height");
    EXPECT_EQ(grid(f).text(3, "Area"), "10000");
    EXPECT_TRUE(undoOn());
    EXPECT_FALSE(app::gSaved);
    // No editor on the grey "Area", by typing or by F2.
    click(f, 3, "Area");
    QTest::keyClicks(f->view(), "5");
    QTest::keyClick(f->view(), Qt::Key_F2);
    EXPECT_EQ(f->view()->editor(), nullptr);
    EXPECT_EQ(grid(f).text(3, "Area"), "10000");
}

TEST_F(SheetWindowGui, TheMinusSignBeepsInWidthAndIsTakenInDepth) {
    FrmGrid* f = openSheet(model::KindSolid);
    click(f, 3, "Width");
    QTest::keyClick(f->view(), Qt::Key_Minus);
    auto* line = qobject_cast<QLineEdit*>(f->view()->editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "");
    EXPECT_EQ(ports.sound.tested, QStringList({""})); // the beep
    QTest::keyClick(line, Qt::Key_Escape);
    click(f, 3, "Depth");
    QTest::keyClicks(f->view(), "-5");
    line = qobject_cast<QLineEdit*>(f->view()->editor());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "-5");
    EXPECT_EQ(ports.sound.tested.size(), 1);
}

TEST_F(SheetWindowGui, TheTypeListAndItsFileChoice) {
    FrmGrid* f = openSheet(model::KindSolid);
    const FlexGrid& g = grid(f);
    const auto chooseItem = [&](int index) {
        click(f, 3, "Type");
        QTest::keyClick(f->view(), Qt::Key_F4);
        QComboBox* combo = f->view()->comboEditor();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->view()->isVisible());
        const QModelIndex item = combo->view()->model()->index(index, 0);
        combo->view()->setCurrentIndex(item);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
    };
    chooseItem(1); // "Elastic"
    EXPECT_EQ(g.text(3, "Type"), "Elastic");
    EXPECT_EQ(g.cellForeColor(3, g.colIndex("Ultimate Stress")), sheets::kInputTextColor);
    EXPECT_EQ(g.cellForeColor(3, g.colIndex("Flexural Stress")), kGrayTextColor);

    const QString file = dir.filePath("concrete.ss");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    ports.files.choose({file});
    chooseItem(0); // "File..."
    EXPECT_EQ(g.text(3, "Type"), file);
    EXPECT_EQ(f->view()->editor(), nullptr);
    ports.files.cancel();
    chooseItem(0);
    EXPECT_EQ(g.text(3, "Type"), file);
    EXPECT_EQ(f->view()->editor(), nullptr);
    EXPECT_EQ(ports.files.opened.size(), 2u);
}

TEST_F(SheetWindowGui, ARightPressAsksForTheEditPopUpAndChangesNoState) {
    FrmGrid* f = openSheet(model::KindBar);
    const QString before = enabledStates();
    click(f, 4, "Depth", Qt::RightButton);
    QMenu* edit = w->menu("mnuEdit");
    EXPECT_TRUE(edit->isVisible());
    edit->hide();
    EXPECT_EQ(enabledStates(), before);
    // A left press on a row's number offers the row commands instead of Delete.
    click(f, 4, "No");
    EXPECT_FALSE(w->item("mnuEditEdit", 3)->isEnabled());
    EXPECT_TRUE(w->item("mnuEditGridRow", 0)->isEnabled());
    EXPECT_TRUE(w->item("mnuEditGridRow", 1)->isEnabled());
    EXPECT_FALSE(w->item("mnuEditGridColumn", 0)->isEnabled());
    click(f, 4, "Depth");
    EXPECT_TRUE(w->item("mnuEditEdit", 3)->isEnabled());
    EXPECT_FALSE(w->item("mnuEditGridRow", 0)->isEnabled());
}

TEST_F(SheetWindowGui, WidthsAndHeaderModeAreKeptOverACloseAndTheMemberReadsBack) {
    FrmGrid* f = openSheet(model::KindSolid);
    grid(f).setColWidth(4, 1500);
    w->item("mnuEditGridRow", 2)->trigger(); // Merge Rows
    EXPECT_EQ(grid(f).mergeCells(), 1);
    click(f, 3, "Width");
    QTest::keyClicks(f->view(), "300");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    f->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(sheets::gui::sheetWindowWidget(model::KindSolid), nullptr);
    EXPECT_EQ(w->item("mnuObjectSetting", 1)->text(), "Solid");

    FlexGrid stored;
    ASSERT_TRUE(model::fncMainLoadObjectGrid(stored, model::KindSolid, model::ContentAll));
    EXPECT_EQ(stored.text(3, "Width"), "300");
    EXPECT_EQ(stored.colWidth(4), 1500);

    f = openSheet(model::KindSolid);
    EXPECT_EQ(grid(f).colWidth(4), 1500);
    EXPECT_EQ(grid(f).mergeCells(), 1);
    EXPECT_TRUE(!grid(f).rowHidden(0) && !grid(f).rowHidden(1) && grid(f).rowHidden(2));
    EXPECT_TRUE(w->item("mnuEditGridRow", 2)->isChecked());
    EXPECT_EQ(grid(f).text(3, "Width"), "300");
}

TEST_F(SheetWindowGui, TheSheetRefusesToCloseWhileAPasteWritesItsCells) {
    FrmGrid* f = openSheet(model::KindExternal);
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ports.clipboard.setText("1\t100\r2\t200");
    int tries = 0;
    bool closedMeanwhile = true;
    ports.pump.onPump = [&](int) {
        if (tries++ == 0) closedMeanwhile = sub->close();
    };
    click(f, 3, "Number");
    w->item("mnuEditEdit", 2)->trigger(); // Paste
    ports.pump.onPump = nullptr;
    EXPECT_GT(tries, 0);
    EXPECT_FALSE(closedMeanwhile);
    EXPECT_EQ(grid(f).text(4, "Depth"), "200");
    EXPECT_TRUE(sub->close());
}

TEST_F(SheetWindowGui, TextLeftInAnOpenEditorIsKeptWhenTheMainWindowCloses) {
    FrmGrid* f = openSheet(model::KindSolid);
    ASSERT_TRUE(app::gSaved);
    click(f, 5, "Depth");
    QTest::keyClicks(f->view(), "123");
    ASSERT_NE(f->view()->editor(), nullptr);
    ports.messages.answers.push_back(Answer::Cancel); // "Save changes of objects in ..."
    w->close();
    EXPECT_EQ(ports.messages.prompts(), QStringList({"Save changes of objects in a new file ?"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(grid(f).text(5, "Depth"), "123");
    // A refused text stops the close before any question.
    click(f, 6, "Depth");
    QTest::keyClicks(f->view(), "1");
    qobject_cast<QLineEdit*>(f->view()->editor())->setText("1..2");
    grid(f).edit().userText("1..2");
    w->close();
    EXPECT_EQ(ports.messages.prompts().last().toStdString(), "Numeric expression is required (4, Depth).");
    EXPECT_TRUE(w->isVisible());
}

// A beam and a small section typed with the keyboard only, a mistake refused and mended,
// the sheets closed and reopened: nothing typed is lost.
TEST_F(SheetWindowGui, ABeamAndASectionTypedWithTheKeyboardOnly) {
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto type = [&](const char* text, Qt::Key then) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        key(then);
    };
    FrmGrid* f = openSheet(model::KindBeam);
    ASSERT_EQ(cursor(f), "3,Use");
    key(Qt::Key_Space); // Use
    key(Qt::Key_Right);
    type("6000", Qt::Key_Tab);
    // A flexural span longer than the span is refused; the editor keeps the text.
    type("7000", Qt::Key_Tab);
    ASSERT_FALSE(ports.messages.prompts().isEmpty());
    EXPECT_EQ(ports.messages.prompts().last().toStdString(),
              "Flexural span should be 0 to less than span (1, Flexural Span).");
    ASSERT_NE(f->view()->editor(), nullptr);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    type("2000", Qt::Key_Tab);
    EXPECT_EQ(cursor(f), "3,Shear Span");
    key(Qt::Key_Right);
    type("100", Qt::Key_Return);
    const FlexGrid& beam = grid(f);
    EXPECT_EQ(beam.text(3, "Use"), "True");
    EXPECT_EQ(beam.text(3, "Shear Span"), "2000");          // (6000 - 2000) / 2
    EXPECT_EQ(beam.text(3, "Half Span Fiber Length"), "30"); // 6000 / 2 / 100

    f = openSheet(model::KindSolid);
    key(Qt::Key_Space); // Use
    for (int i = 0; i < 2; ++i)
        key(Qt::Key_Right);
    type("1", Qt::Key_Tab);   // Number
    type("300", Qt::Key_Tab); // Width
    type("500", Qt::Key_Tab); // Height
    key(Qt::Key_Right);       // over the grey Area
    type("250", Qt::Key_Return); // Depth
    EXPECT_EQ(grid(f).text(3, "Area"), "150000");
    EXPECT_EQ(ports.messages.shown.size(), 1u);

    for (int kind : {model::KindBeam, model::KindSolid}) {
        sheets::gui::sheetWindowWidget(kind)->parentWidget()->close();
        QApplication::processEvents();
    }
    f = openSheet(model::KindBeam);
    EXPECT_EQ(grid(f).text(3, "Total Span"), "6000");
    EXPECT_EQ(grid(f).text(3, "Flexural Span"), "2000");
    EXPECT_EQ(grid(f).text(3, "Half Span Fiber Length"), "30");
    f = openSheet(model::KindSolid);
    EXPECT_EQ(grid(f).text(3, "Use"), "True");
    EXPECT_EQ(grid(f).text(3, "Depth"), "250");
    EXPECT_EQ(grid(f).text(3, "Area"), "150000");
}

// Screenshots of the Solid and Bar sheets with a few rows in both header modes.
TEST_F(SheetWindowGui, SheetWindowShots) {
    const QString folder = qEnvironmentVariable("KOVA_SHEET_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KOVA_SHEET_SHOTS not set";
    const auto fillRows = [](FlexGrid& g, int kind) {
        const QStringList solid[] = {
            {"True", "True", "1", "300", "50", "", "25", "0", "0", "-0.0035", "2.35E-05",
             "Design (JSCE)", "25000", "-30", "", "30"},
            {"True", "False", "1", "300", "50", "", "75", "0", "0", "", "2.35E-05", "Elastic",
             "25000", "", "", "30"},
            {"False", "False", "2", "200", "100", "", "150", "0", "0", "", "7.72E-05", "", "205000"}};
        const QStringList bar[] = {
            {"True", "True", "2", "D13", "", "450", "-100", "0", "-0.01", "7.72E-05", "Steel Bar",
             "200000", "345", "", "490", "0.1"},
            {"True", "False", "2", "D19", "", "450", "100", "0", "", "7.72E-05", "Design (JSCE)",
             "200000", "345"},
            {"True", "False", "3", "12.7", "", "50", "0", "0", "", "7.72E-05", "FRP Bar", "50000"}};
        const QStringList* rows = kind == model::KindSolid ? solid : bar;
        for (int i = 0; i < 3; ++i) {
            const int r = 3 + i;
            const QStringList& cells = rows[i];
            for (int c = 0; c < cells.size(); ++c)
                g.setTextMatrix(r, c + 1, cells[c]);
            if (kind == model::KindSolid)
                g.setText(r, "Area", QString::number(cells[3].toDouble() * cells[4].toDouble()));
        }
        g.setText(3, "Area", kind == model::KindBar ? "126.7" : g.text(3, "Area"));
        g.setText(4, "Area", kind == model::KindBar ? "286.5" : g.text(4, "Area"));
        g.setText(5, "Area", kind == model::KindBar ? "126.676869774" : g.text(5, "Area"));
        sheets::fncMainSetTypeCellColors(g, static_cast<int16_t>(kind));
    };
    w->move(0, 0);
    w->resize(1250, 560);
    for (int kind : {model::KindSolid, model::KindBar}) {
        FrmGrid* f = openSheet(kind);
        fillRows(grid(f), kind);
        f->parentWidget()->showMaximized();
        for (int mode : {0, 1}) {
            if (grid(f).mergeCells() != mode) w->item("mnuEditGridRow", 2)->trigger();
            // The Type list, then a two-column list (values with their descriptions).
            const char* listed = mode == 0                  ? "Type"
                                 : kind == model::KindSolid ? "Unit Volume Weight"
                                                            : "Diameter";
            click(f, 4, listed);
            QTest::keyClick(f->view(), Qt::Key_F4);
            if (!f->view()->comboEditor()) grid(f).edit().open(GridEdit::Origin::User);
            if (QPointer<QComboBox> combo = f->view()->comboEditor()) {
                combo->showPopup();
                (void)QTest::qWaitFor([&] { return !combo || combo->view()->isVisible(); },
                                      kova::testing::kWaitMs);
                if (combo) combo->view()->window()->repaint(); // the open list, on the screen
            }
            kova::testing::settleForPicture();
            const QString name = QStringLiteral("%1/sheet-%2-mode%3.png")
                                     .arg(folder, kind == model::KindSolid ? "solid" : "bar")
                                     .arg(mode);
            // The whole screen, so that the open drop-down shows too.
            QApplication::primaryScreen()->grabWindow(0).save(name);
            if (QComboBox* combo = f->view()->comboEditor()) combo->hidePopup();
            grid(f).edit().cancel();
        }
        f->parentWidget()->close();
        QApplication::processEvents();
    }
}

TEST_F(SheetWindowGui, APasteThatGrowsALoadedSheetCompletesAndItsRowsRefuseTheirGreyCells) {
    // examples/rc-beam.inp: its Solid sheet holds 30 rows. Five spreadsheet rows of
    // "Number, Width, Height, Area, Depth" pasted with Ctrl+V on Number of row 29 add
    // three rows; the grey Area of every row is refused and comes from Width x Height.
    const QString input = dir.filePath("rc-beam.inp");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), input));
    ASSERT_TRUE(app::fncMdiOpenFile(input));
    FrmGrid* f = openSheet(model::KindSolid);
    FlexGrid& g = grid(f);
    ASSERT_EQ(g.rows(), 3 + 30);
    click(f, 3 + 28, "Number");
    ports.clipboard.setText(QStringLiteral("1\t250\t20\t0\t600\r\n").repeated(5));
    QTest::keyClick(f->view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(g.rows(), 3 + 33);
    for (int r = 3 + 28; r < g.rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.textMatrix(r, 0), QString::number(r - 2));
        EXPECT_EQ(g.text(r, "Number"), "1");
        EXPECT_EQ(g.text(r, "Width"), "250");
        EXPECT_EQ(g.text(r, "Height"), "20");
        EXPECT_EQ(g.text(r, "Area"), "5000"); // 250 x 20, not the pasted 0
        EXPECT_EQ(g.text(r, "Depth"), "600");
        EXPECT_EQ(g.cellForeColor(r, g.colIndex("Area")), kGrayTextColor);
    }
    // The added rows have no Type yet: the colours of an empty row.
    EXPECT_EQ(g.cellForeColor(g.rows() - 1, g.colIndex("Elastic Modulus")), sheets::kInputTextColor);
    EXPECT_EQ(g.cellForeColor(g.rows() - 1, g.colIndex("Flexural Stress")), kGrayTextColor);
    EXPECT_EQ(sheets::gUndoLevel[model::KindSolid], 1); // the paste is one step
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_FALSE(app::gSaved);

    // A digit typed on an added row's Area is refused as on any row; the program goes on.
    click(f, g.rows() - 1, "Area");
    QTest::keyClicks(f->view(), "7");
    EXPECT_EQ(f->view()->editor(), nullptr);
    EXPECT_EQ(g.text(g.rows() - 1, "Area"), "5000");
    EXPECT_TRUE(ports.messages.shown.empty());
    // One Undo takes the whole paste back.
    w->item("mnuEditUndo", 0)->trigger();
    EXPECT_EQ(g.rows(), 3 + 30);
}

TEST_F(SheetWindowGui, DeleteOnAGreyAreaLeavesItAsWidthAndHeightGiveIt) {
    FrmGrid* f = openSheet(model::KindSolid);
    FlexGrid& g = grid(f);
    click(f, 3, "Width");
    QTest::keyClicks(f->view(), "200");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    click(f, 3, "Height");
    QTest::keyClicks(f->view(), "50");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(g.text(3, "Area"), "10000");
    click(f, 3, "Area");
    QTest::keyClick(f->view(), Qt::Key_Delete);
    EXPECT_EQ(g.text(3, "Area"), "10000");
    QTest::keyClick(f->view(), Qt::Key_Backspace);
    EXPECT_EQ(g.text(3, "Area"), "10000");
    click(f, 3, "Width");
    QTest::keyClick(f->view(), Qt::Key_Backspace);
    EXPECT_EQ(g.text(3, "Width"), "");
    EXPECT_EQ(g.text(3, "Area"), "");
    // Undo brings the width and its area back together.
    w->item("mnuEditUndo", 0)->trigger();
    EXPECT_EQ(g.text(3, "Width"), "200");
    EXPECT_EQ(g.text(3, "Area"), "10000");
}

// A sheet whose member cannot be read (the working copy damaged after the document was
// opened) does not open: its message, no window, the menus as they were, and nothing
// written over the member by Close All; the document is not saved over a file with it.
TEST_F(SheetWindowGui, ASheetWhoseMemberCannotBeReadDoesNotOpen) {
    const QString copy = model::workingCopyPath();
    ASSERT_TRUE(platform::archiveWriteMember(copy, model::memberName(1), "damaged\n"));
    const QString before = enabledStates();
    w->item("mnuObjectSetting", 1)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(sheets::gui::sheetWindowWidget(1), nullptr);
    EXPECT_TRUE(w->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Can't read the Solid sheet.\nMember \"$1.Kova\": not a grid file"});
    EXPECT_EQ(enabledStates(), before);
    EXPECT_TRUE(app::fncMdiWindowCloseAll());
    EXPECT_EQ(platform::archiveReadMember(copy, model::memberName(1)), QByteArray("damaged\n"));
    ports.messages.shown.clear();
    const QString saved = dir.filePath("saved.inp");
    EXPECT_FALSE(app::fncMdiSaveFile(saved));
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Can't write " + saved + " (Member \"$1.Kova\": not a grid file)."});
    // The other sheets open.
    EXPECT_NE(openSheet(2), nullptr);
}

// A screenshot of a ragged paste: "1 300 20" over "2 250" as another program puts it on
// the system clipboard, pasted with Ctrl+V on Number of the first row of a new Solid
// sheet whose second row already has a Height of 40. The block is three columns wide;
// the second row's Height stays 40.
TEST_F(SheetWindowGui, RaggedPasteShot) {
    const QString folder = qEnvironmentVariable("KOVA_SHEET_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KOVA_SHEET_SHOTS not set";
    const kova::testing::RealClipboard clipboard;
    w->move(0, 0);
    w->resize(1250, 560);
    FrmGrid* f = openSheet(model::KindSolid);
    f->parentWidget()->showMaximized();
    FlexGrid& g = grid(f);
    g.setText(4, "Height", "40");
    click(f, 3, "Number");
    QApplication::clipboard()->setText(QStringLiteral("1\t300\t20\n2\t250\n"));
    QTest::keyClick(f->view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.text(3, "Height"), "20");
    EXPECT_EQ(g.text(3, "Area"), "6000");
    EXPECT_EQ(g.text(4, "Height"), "40");
    EXPECT_EQ(g.text(4, "Area"), "10000");
    kova::testing::settleForPicture();
    QApplication::primaryScreen()->grabWindow(0).save(folder + "/ragged-paste.png");
}
