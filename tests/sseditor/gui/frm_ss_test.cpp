// The stress-strain editor window offscreen beside a real main window and chart window
// 15: opened through Object > Stress-Strain File, typed into with real keys, its Edit menu
// popped up by the right button, its shortcuts, toolbar buttons and Tool menu, the close
// question, Save As, Maximize Figure and Tool > Option... With KOVA_SS_SHOTS set to a
// folder, screenshots of the editor beside the chart window are written there.
#include "frame/dispatcher.h"
#include "charts/gui/chart_fixture.h"
#include "frame/frame.h"
#include "app/gui/mdi_main.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/gui/frm_chart.h"
#include "common/when_shown.h"
#include "platform/gui/grid_widget.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "sseditor/gui/frm_ss.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using kova::sseditor::SSItem;
using kova::sseditor::gui::frmSS;

namespace {

class SSEditorGui : public kova::testing::ChartWindowTest {
protected:
    void SetUp() override {
        ChartWindowTest::SetUp();
        sheets::gFlexGridClipPending = false;
        sseditor::gui::installStressStrainEditor();
    }
    void TearDown() override {
        ChartWindowTest::TearDown();
        for (int l = 0; l < sheets::kUndoLevels; ++l)
            QFile::remove(sheets::undoFilePath(sheets::kSSEditUndoIndex, l));
    }
    static platform::ChartData& chart() { return charts::gChartForms[15].MSChart1; }
    static QMdiSubWindow* chartFrame() {
        auto* f = charts::gui::chartWindowWidget(15);
        return f ? qobject_cast<QMdiSubWindow*>(f->parentWidget()) : nullptr;
    }
    // The editor loaded with the open dialog cancelled (or on a file), then shown.
    void openEditor(frmSS& f, const QString& file = QString()) {
        if (file.isEmpty())
            ports.files.cancel();
        else
            ports.files.choose({file});
        f.load();
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
    static void clickCell(frmSS& f, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
        platform::GridWidget* g = f.grid();
        QTest::mouseClick(g->cellViewport(row, col), b, Qt::NoModifier, g->cellCenter(row, col));
        QApplication::processEvents();
    }
    static QString cell(frmSS& f, int row, int col) { return f.model().VSFlexGrid1.textMatrix(row, col); }
    // The stress drawn at the sample nearest to a strain in percent.
    static double stressAt(double percent) {
        const platform::ChartData& c = chart();
        int best = 1;
        for (int r = 1; r <= c.rowCount(); ++r)
            if (c.value(r, 1) && std::abs(*c.value(r, 1) - percent) <
                                     std::abs(c.value(best, 1).value_or(1e9) - percent))
                best = r;
        return c.value(best, 2).value_or(NAN);
    }
    static void clickButton(frmSS& f, const QString& key) {
        QWidget* w = f.toolBar()->widgetForAction(f.button(key));
        ASSERT_NE(w, nullptr) << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(SSEditorGui, ObjectStressStrainFileOpensTheEditorOnANewTable) {
    ports.files.cancel();
    bool checked = false;
    // Checks the editor as it comes up, modal, then closes it.
    kova::testing::WhenShown<frmSS> onEditor([&](frmSS* f) {
        EXPECT_EQ(QApplication::activeModalWidget(), f);
        checked = true;
        EXPECT_EQ(f->windowTitle(), "Stress-Strain File - (New File)");
        EXPECT_EQ(ports.messages.prompts(), QStringList({"Create a Stress-Strain file."}));
        for (int r = 3; r <= 12; ++r)
            EXPECT_EQ(cell(*f, r, 1) + " " + cell(*f, r, 2), "0 0") << r;
        EXPECT_EQ(f->model().VSFlexGrid1.rows(), 13);
        EXPECT_NE(charts::gui::chartWindowWidget(15), nullptr);
        EXPECT_EQ(chart().rowCount(), 1103);
        f->close(); // nothing changed: no question
    });
    app::dispatchCommand("mnuObjectStressStrainFile");
    EXPECT_TRUE(checked);
    EXPECT_EQ(ports.messages.prompts().size(), 1);
    EXPECT_NE(chartFrame(), nullptr); // the chart window stays open
}

TEST_F(SSEditorGui, TypedPointsDrawTheCurveAndALetterIsDropped) {
    frmSS f;
    openEditor(f);
    f.model().setSortByStrain(false);
    clickCell(f, 4, 1);
    QTest::keyClicks(f.grid(), "20");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cell(f, 4, 1), "20");
    clickCell(f, 4, 2);
    QTest::keyClicks(f.grid(), "0.002");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cell(f, 4, 2), "0.002");
    EXPECT_EQ(f.model().VSFlexGrid1.row(), 5); // Enter moved down
    // Points (0, 0), (20, 0.002), (0, 0)...: 10 at 0.1 %.
    EXPECT_NEAR(stressAt(0.1), 10, 1e-6);
    EXPECT_FALSE(f.model().m_Saved);
    EXPECT_TRUE(f.action(SSItem::Undo)->isEnabled());

    // A letter beeps and is dropped.
    const qsizetype beeps = ports.sound.tested.size();
    clickCell(f, 5, 1);
    QTest::keyClicks(f.grid(), "7a");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ports.sound.tested.size(), beeps + 1);
    EXPECT_EQ(cell(f, 5, 1), "7");
    // Ctrl+Z takes the 7 back, Ctrl+Y brings it again.
    QTest::keyClick(f.grid(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(cell(f, 5, 1), "0");
    QTest::keyClick(f.grid(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(cell(f, 5, 1), "7");
    ports.messages.answers = {platform::Answer::No};
    f.close();
}

TEST_F(SSEditorGui, TheRightButtonPopsUpTheEditorsEditMenu) {
    frmSS f;
    openEditor(f);
    clickCell(f, 5, 1, Qt::RightButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.editMenu()->isVisible(); }, kova::testing::kWaitMs));
    EXPECT_FALSE(f.action(SSItem::InsertRows)->isEnabled());
    f.editMenu()->close();
    // A left click on a row number offers the row commands.
    clickCell(f, 5, 0);
    EXPECT_TRUE(f.action(SSItem::InsertRows)->isEnabled());
    EXPECT_FALSE(f.action(SSItem::Delete)->isEnabled());
    f.action(SSItem::InsertRows)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(f.model().VSFlexGrid1.rows(), 14);
    ports.messages.answers = {platform::Answer::No};
    f.close();
}

TEST_F(SSEditorGui, ToolbarButtonsAndTheToolMenu) {
    frmSS f;
    openEditor(f);
    f.model().setSortByStrain(false);
    int options = 0;
    app::openers().options = [&](bool) { ++options; };
    f.model().VSFlexGrid1.select(3, 1, 3, 2);
    ports.clipboard.contents = "5\t0.001";
    clickButton(f, "Paste");
    EXPECT_EQ(cell(f, 3, 1) + " " + cell(f, 3, 2), "5 0.001");
    clickButton(f, "Copy");
    EXPECT_EQ(ports.clipboard.contents, "5\t0.001");
    clickButton(f, "Cut");
    EXPECT_EQ(cell(f, 3, 1), "0");
    clickButton(f, "Undo");
    EXPECT_EQ(cell(f, 3, 1), "5");
    clickButton(f, "Redo");
    EXPECT_EQ(cell(f, 3, 1), "0");
    // Option..., cancelled by the fake: the curve is drawn again all the same.
    chart().setValue(1, 2, 12345);
    clickButton(f, "Option");
    EXPECT_EQ(options, 1);
    EXPECT_EQ(chart().value(1, 2), 0.0);
    chart().setValue(1, 2, 12345);
    f.action(SSItem::Option)->trigger();
    EXPECT_EQ(options, 2);
    EXPECT_EQ(chart().value(1, 2), 0.0);

    // Tool Bar hides the toolbar and the table moves to the top, and back.
    const int below = f.grid()->y();
    EXPECT_GT(below, 0);
    f.action(SSItem::ToolBar)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(f.toolBar()->isVisible());
    EXPECT_EQ(f.grid()->y(), 0);
    EXPECT_FALSE(f.action(SSItem::StatusBar)->isVisible());
    f.action(SSItem::ToolBar)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(f.grid()->y(), below);
    ports.messages.answers = {platform::Answer::No};
    f.close();
}

TEST_F(SSEditorGui, ClosingWithChangesAsksAndSaveAsNamesTheWindow) {
    frmSS f;
    openEditor(f);
    clickCell(f, 3, 1);
    QTest::keyClicks(f.grid(), "9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Yes on a new table: Save As, cancelled: the editor stays.
    ports.messages.answers = {platform::Answer::Yes};
    ports.files.cancel();
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ports.messages.prompts().last(), "Save changes of Stress-Strain model in a new file ?");
    // Save As to a temporary path: the caption shows the shortened path.
    const QString target = dir.filePath("a-longer-name-for-the-curve.ss");
    ports.files.choose({target});
    ports.messages.answers = {platform::Answer::Yes}; // create the new file
    f.model().Command1_Click(-1);
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(f.windowTitle(), "Stress-Strain File - " + util::fncUtilShortenPath(target, 30));
    EXPECT_TRUE(f.windowTitle().contains("..."));
    // Saved: Cancel closes without a question.
    const qsizetype asked = ports.messages.shown.size();
    QTest::mouseClick(f.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ports.messages.shown.size(), asked);
}

TEST_F(SSEditorGui, MaximizeFigureFollowsChartWindow15) {
    frmSS f;
    openEditor(f);
    ASSERT_NE(chartFrame(), nullptr);
    EXPECT_FALSE(f.maximizeFigureBox()->isChecked());
    QTest::mouseClick(f.maximizeFigureBox(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(chartFrame()->isMaximized());
    QTest::mouseClick(f.maximizeFigureBox(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(chartFrame()->isMaximized());
    f.close();
    // Opened again over a maximized chart window, the box is ticked.
    chartFrame()->showMaximized();
    frmSS again;
    openEditor(again);
    EXPECT_TRUE(again.maximizeFigureBox()->isChecked());
    again.close();
}

TEST_F(SSEditorGui, NoCaptionIsClipped) {
    frmSS f;
    openEditor(f);
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.objectOption(1), f.objectOption(2), f.objectOption(3), f.objectOption(4),
             f.maximizeFigureBox(), f.sortByStrainBox(), f.saveButton(), f.cancelButton()}) {
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << w->objectName().toStdString();
    }
    f.close();
}

TEST_F(SSEditorGui, Screenshots) {
    const QString folder = qEnvironmentVariable("KOVA_SS_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KOVA_SS_SHOTS not set";
    auto shoot = [&](frmSS& f, const QString& name) {
        kova::testing::settleForPicture();
        // The main window with chart window 15 and the editor beside it, in one picture.
        const QPixmap left = main->grab(), right = f.grab();
        QPixmap both(left.width() + right.width() + 10, std::max(left.height(), right.height()));
        both.fill(Qt::darkGray);
        QPainter p(&both);
        p.drawPixmap(0, 0, left);
        p.drawPixmap(left.width() + 10, 80, right);
        p.end();
        both.save(folder + "/i29-" + name + ".png");
    };
    {
        // A concrete curve of six points typed in a new table, header mode 0, toolbar
        // shown, then saved beside the pictures.
        frmSS f;
        openEditor(f);
        const char* points[6][2] = {{"0", "0"},       {"12", "0.0005"}, {"20", "0.001"},
                                    {"24", "0.0015"}, {"25", "0.002"},  {"21", "0.0035"}};
        f.model().setSortByStrain(false);
        for (int i = 0; i < 6; ++i)
            for (int c = 0; c < 2; ++c) {
                clickCell(f, 3 + i, 1 + c);
                QTest::keyClicks(f.grid(), points[i][c]);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
            }
        // The four rows left over go.
        f.model().VSFlexGrid1.select(9, 0, 12, 2);
        f.model().mnuEditGridRow_Click(1);
        f.model().setSortByStrain(true);
        f.model().VSFlexGrid1.select(3, 1, 3, 1);
        const QString saved = folder + "/i29-concrete.ss";
        QFile::remove(saved);
        ports.files.choose({saved});
        ports.messages.answers = {platform::Answer::Yes}; // create it
        f.model().Command1_Click(0);
        EXPECT_TRUE(QFile::exists(saved));
        if (QMdiSubWindow* s = chartFrame()) s->setGeometry(0, 0, 700, 560);
        f.move(main->geometry().right() - f.width(), main->y() + 80);
        shoot(f, "six-points");
        f.model().mnuEditGridRow_Click(2);
        f.action(SSItem::ToolBar)->trigger();
        shoot(f, "merged-no-toolbar");
        ports.messages.answers = {platform::Answer::No};
        f.close();
    }
}
