// Every command a user can give, in every state a user can reach, on the real main window
// offscreen with the program's windows, dialogs and openers installed as at start-up.
// The states: no child window, each input sheet, each result table, a chart window with
// the focus on the window itself, on its chart, on its companion chart and on its
// legend, the two figure windows; with the job idle, running, paused and ended. In each
// state every enabled menu item, toolbar button and key is given; every box is answered
// with Cancel or its default button and every modal dialog is cancelled as it appears.
// No box may report an internal or unexpected error, and the program goes on. The
// shortcut of a greyed item reaches nothing.
#include "../run_fixture.h"
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/document_commands.h"
#include "frame/frame_layout.h"
#include "app/gui/main_entry.h"
#include "app/gui/mdi_main.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/gui/chart_view.h"
#include "charts/gui/frm_chart.h"
#include "charts/text_measure.h"
#include "common/hooked_pump.h"
#include "common/main_window_session.h"
#include "dialogs/clean.h"
#include "dialogs/gui/dialog_openers.h"
#include "generators/gui/generator_openers.h"
#include "platform/grid_print.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/printer.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "presentation/live_presentation.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/gui/frm_grid.h"
#include "sheets/gui/sheet_tools.h"
#include "solver/log.h"
#include "solver/presentation.h"
#include "solver/solver_table.h"
#include "sseditor/gui/frm_ss.h"
#include "tables/gui/frm_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace kova;
using namespace kova::app;
using kova::app::gui::MdiMain;
using platform::Answer;
using platform::gJobState;

namespace {

// Boxes answered as a user who declines: Cancel where the box has it, else its default
// button; a prompt given an answer once (by its beginning) takes that answer. Every box
// with the error icon is recorded with the command that was being given.
class DecliningBoxes final : public platform::MessagePort {
public:
    QString giving;
    QStringList errors;
    std::vector<std::pair<QString, Answer>> once;

    Answer message(const platform::MessageRequest& r) override {
        if (r.icon == platform::Icon::Critical) errors << giving + ": " + r.prompt;
        for (auto it = once.begin(); it != once.end(); ++it) {
            if (!r.prompt.startsWith(it->first)) continue;
            const Answer a = it->second;
            once.erase(it);
            return a;
        }
        if (r.buttons == platform::Buttons::OkCancel || r.buttons == platform::Buttons::YesNoCancel)
            return Answer::Cancel;
        return platform::defaultAnswer(r);
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
};

// Cancels each modal dialog as it appears, once the dialog's own event loop runs. The
// next dialog may be handed to a test's steps instead; it is cancelled after them.
class DialogCanceller final : public QObject {
public:
    std::function<void(QDialog&)> next;

    DialogCanceller() { qApp->installEventFilter(this); }
    ~DialogCanceller() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* d = qobject_cast<QDialog*>(watched);
        if (d && event->type() == QEvent::Show && d->isModal()) {
            QPointer<QDialog> dialog(d);
            std::function<void(QDialog&)> steps = std::exchange(next, nullptr);
            QMetaObject::invokeMethod(
                d,
                [dialog, steps] {
                    if (!dialog || !dialog->isVisible()) return;
                    if (steps) steps(*dialog);
                    if (!dialog || !dialog->isVisible()) return;
                    dialog->reject();
                    // A dialog that asks before it closes was answered to stay: it goes.
                    if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// The dialog's OK button clicked.
void clickOk(QDialog& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QLatin1String("OK")) return b->click();
}

enum class Phase { Idle, Running, SingleStep, Paused, Ended };

const char* phaseName(Phase p) {
    static const char* const names[] = {"idle", "running", "single step", "paused", "ended"};
    return names[int(p)];
}

int16_t phaseState(Phase p) {
    static const int16_t states[] = {platform::JobEdit, platform::JobRunning,
                                     platform::JobSingleStep, platform::JobPaused,
                                     platform::JobEnded};
    return states[int(p)];
}

bool runUnderWay(Phase p) {
    return p != Phase::Idle && p != Phase::Ended;
}

// Where the focus is in a chart window.
enum class ChartFocus { Window, Chart, Companion, Legend };

// What the user did in a grid before: a left press on a header cell switches the row
// and column commands on; two clears and an undo leave a sheet with Undo and Redo on.
enum class Press { Nothing, RowHeader, ColumnHeader, History };

// What the user has in front: no child window, every child window minimized, a sheet, a
// table or a chart window.
struct View {
    enum class Kind { Nothing, Minimized, Sheet, Table, Chart } kind = Kind::Nothing;
    int index = 0; // the object, table or chart kind
    ChartFocus focus = ChartFocus::Chart;
    Press press = Press::Nothing;
    QString typed; // a sheet: typed into the first row's Depth, the cell's editor left open

    QString name() const {
        static const char* const presses[] = {"", ", row header pressed",
                                              ", column header pressed", ", undo history"};
        const QString pressed = QString::fromLatin1(presses[int(press)]);
        switch (kind) {
        case Kind::Nothing:
            return QStringLiteral("no child window");
        case Kind::Minimized:
            return QStringLiteral("every child window minimized");
        case Kind::Sheet:
            return QStringLiteral("sheet %1").arg(index) + pressed +
                   (typed.isEmpty() ? QString() : QStringLiteral(", \"%1\" typed").arg(typed));
        case Kind::Table:
            return QStringLiteral("table %1").arg(index) + pressed;
        case Kind::Chart:
            break;
        }
        static const char* const foci[] = {"window", "chart", "companion", "legend"};
        return QStringLiteral("chart %1 (%2)").arg(index).arg(foci[int(focus)]);
    }
};

View nothing() {
    return {};
}
View minimized() {
    return {View::Kind::Minimized};
}
View sheet(int kind, Press press = Press::Nothing, const QString& typed = {}) {
    return {View::Kind::Sheet, kind, ChartFocus::Chart, press, typed};
}
View table(int kind, Press press = Press::Nothing) {
    return {View::Kind::Table, kind, ChartFocus::Chart, press, {}};
}
View chart(int kind, ChartFocus focus) {
    return {View::Kind::Chart, kind, focus, Press::Nothing, {}};
}

// When the sweep gives a command.
struct Reach {
    // It closes every child window first (Close All, Figure, a generator, Save, a run):
    // given after the commands that leave the windows open.
    bool closes = false;
    // It looks at no child window but the ones it closes (the document, the job from the
    // edit and ended states, the dialogs of the program, Help): given once in each job
    // state and class of the active window.
    bool once = false;
    // It acts on the window whatever has the focus in it (a double click on a chart):
    // given once in each job state and window.
    bool perWindow = false;
};

// One way to give a command: a menu item, a toolbar button or a key.
struct Give {
    QString what;
    std::function<void()> act;
    Reach reach = {};
};

// A small section with an object of every kind, so that a run opens every result table:
// four Solid layers (one following the stress-strain file beside the texts), the bars,
// a pre-tensioned and a post-tensioned tendon and an external force.
std::map<model::ObjectKind, QString> sweepMembers() {
    return {
        {model::KindSolid,
         QStringLiteral("Use | Output | Number | Width | Height | Area | Depth | Left | Type | "
                        "Elastic Modulus | Ultimate Stress\n"
                        "True | True | 1 | 300 | 150 | 45000 | 75 | 0 | Elastic | 30000 | 1000\n"
                        "True | False | 1 | 300 | 150 | 45000 | 225 | 0 | Elastic | 30000 | 1000\n"
                        "True | False | 1 | 300 | 150 | 45000 | 375 | 0 | "
                        "{here}/concrete-no-tension.ss | 30000 |\n"
                        "True | True | 1 | 300 | 150 | 45000 | 525 | 0 | Elastic | 30000 | 1000\n")},
        {model::KindPreTendon,
         QStringLiteral("Use | Output | Number | Area | Depth | Left | Introduction Strain | Type "
                        "| Elastic Modulus | Ultimate Stress\n"
                        "True | True | 1 | 100 | 500 | 0 | 0.005 | Elastic | 200000 | 1000000\n")},
        {model::KindPosTendon,
         QStringLiteral("Use | Output | Number | Area | Depth | Left | Introduction Strain | Type "
                        "| Elastic Modulus | Ultimate Stress\n"
                        "True | True | 1 | 100 | 450 | 0 | 0.004 | Elastic | 200000 | 1000000\n")},
        {model::KindExternal,
         QStringLiteral("Use | Number | Depth | Left | Axial Force | Bending Moment | Shear Force\n"
                        "True | 1 | 300 | 0 | 10000 | 0 | 0\n")},
    };
}

class CommandSweep : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    DecliningBoxes boxes;
    kova::testing::HookedPump pump;
    std::unique_ptr<DialogCanceller> dialogs;
    std::unique_ptr<platform::QtGridPrint> print;
    std::unique_ptr<MdiMain> w;
    QString input;
    int ends = 0;
    QHash<QString, int> given;                // handler calls by item ("mnuEditEdit(1)")
    QHash<QString, CommandHandler> originals; // the program's handlers, given back at the end
    QStringList failures;                     // what went wrong, by state and command
    Phase phase = Phase::Idle;
    QString pristine;            // the input as built; `input` is the document edited
    bool documentEdited = false; // a sheet's sweep changed cells: the next view opens it anew
    QSet<QString> givenOnce;     // the commands given once in this job state, by class
    QSet<QString> closedWindows; // the windows the closing commands were given in
    const View* current = nullptr; // the view of the command being given
    int exports = 0;               // the files chosen for Edit > Save As so far

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(kova::testing::useShortRunSettings(dir.path()));
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
        platform::Ports p = platform::ports();
        p.messages = &boxes;
        p.pump = &pump;
        platform::installPorts(p);
        gJobState = platform::JobEdit;
        resetProgramEnding();
        solver::layoutSolverTable();
        QPrinter& printer = platform::programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("print.pdf"));
        print = std::make_unique<platform::QtGridPrint>();
        platform::installGridPrintPort(print.get());

        w = std::make_unique<MdiMain>();
        w->setEndProgram([this] { ++ends; });
        ASSERT_TRUE(kova::testing::showMainWindow(*w));

        app::gui::installProgramWindows([this] { ++ends; });
        countCommands();
        dialogs = std::make_unique<DialogCanceller>();

        QString error;
        pristine = kova::testing::buildFixtureInput(dir.path(), QStringLiteral("rc-beam"),
                                                    QStringLiteral("sweep"), sweepMembers(), &error);
        ASSERT_FALSE(pristine.isEmpty()) << error.toStdString();
        input = dir.filePath(QStringLiteral("document.inp"));
        ASSERT_TRUE(QFile::copy(pristine, input));
        ASSERT_TRUE(fncMdiOpenFile(input));
        // A log file, so that Tool > Log offers its items.
        solver::logTable();
        ASSERT_TRUE(solver::closeLogTable());
    }

    void TearDown() override {
        pump.hook = nullptr;
        dialogs.reset();
        for (auto it = originals.begin(); it != originals.end(); ++it)
            registerCommand(it.key(), it.value());
        cancelTyping();
        kova::testing::closeMainWindow(w);
        solver::installPresentation(nullptr);
        platform::installGridPrintPort(nullptr);
        sheets::gFlexGridClipPending = false;
    }

    // Every handler of the menu tree counts its calls, whichever way it was reached.
    void countCommands() {
        for (const MenuEntry& m : menuTree()) {
            if (originals.contains(m.name) || !hasCommand(m.name)) continue;
            const CommandHandler h = commandHandler(m.name);
            originals.insert(m.name, h);
            registerCommand(m.name, [this, h](const Command& c) {
                ++given[itemLabel(c.name, c.index)];
                h(c);
            });
        }
    }

    // ---- The states.

    QMdiSubWindow* windowOf(const QString& cls, int kind) const {
        for (QMdiSubWindow* s : w->mdiArea()->subWindowList())
            if (!s->isHidden() && s->widget() && s->widget()->objectName() == cls &&
                s->widget()->property("tag").toString() == QString::number(kind))
                return s;
        return nullptr;
    }

    void click(const char* key) { w->button(QString::fromLatin1(key))->trigger(); }

    // The job state of the phase, made again when a command changed it.
    bool restorePhase() {
        const int16_t want = phaseState(phase);
        for (int tries = 0; gJobState != want && tries < 4; ++tries) {
            switch (phase) {
            case Phase::Idle:
                // Only New leaves the ended state for the edit state; the file comes back.
                util::gSaved = true;
                dispatchCommand(QStringLiteral("mnuFileManage"), 0);
                if (!fncMdiOpenFile(input)) return false;
                break;
            case Phase::Running:
                click(w->button(QStringLiteral("Start"))->isVisible() ? "Start" : "Pause");
                break;
            case Phase::SingleStep:
                click("Next");
                break;
            case Phase::Paused:
                click("Pause");
                break;
            case Phase::Ended:
                return false; // nothing a command does may leave the ended state
            }
        }
        return gJobState == want;
    }

    // Makes the view: opens its window when it is not open, the way a user would where
    // there is one, else through its opener; activates it and puts the focus and the
    // last mouse press where the view says.
    bool enter(const View& v) {
        if (!restorePhase()) return false;
        if (documentEdited && !runUnderWay(phase)) {
            // The document as built, so that the commands read a whole model.
            documentEdited = false;
            if (!fncMdiWindowCloseAll()) return false;
            QFile::remove(input);
            if (!QFile::copy(pristine, input) || !fncMdiOpenFile(input)) return false;
        }
        if (!activeMain()) return false;
        util::gSaved = false; // New, Open and Exit ask first, and are declined
        switch (v.kind) {
        case View::Kind::Nothing:
            if (!w->mdiArea()->subWindowList().isEmpty()) fncMdiWindowCloseAll();
            w->setFocus();
            return w->mdiArea()->subWindowList().isEmpty();
        case View::Kind::Minimized:
            return enterMinimized();
        case View::Kind::Sheet:
            return enterSheet(v.index) && pressIn(v) && type(v);
        case View::Kind::Table:
            return enterTable(v.index) && pressIn(v);
        case View::Kind::Chart:
            return enterChart(v);
        }
        return false;
    }

    // The main window active again, as it is after a dialog closed.
    bool activeMain() {
        if (w->isActiveWindow()) return true;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get(), kova::testing::kWaitMs);
    }

    bool activate(QMdiSubWindow* s) {
        if (!s || !activeMain()) return false;
        if (s->isMinimized()) s->showNormal();
        w->mdiArea()->setActiveSubWindow(s);
        QApplication::processEvents();
        return w->mdiArea()->activeSubWindow() == s;
    }

    // Window > Minimize All over the windows the phase has open.
    bool enterMinimized() {
        const auto allMinimized = [this] {
            const QList<QMdiSubWindow*> subs = w->mdiArea()->subWindowList();
            return std::all_of(subs.begin(), subs.end(), [](QMdiSubWindow* s) {
                return s->isHidden() || s->isMinimized();
            });
        };
        // Closed by a command given before: the Solver table and a chart again.
        if (w->mdiArea()->subWindowList().isEmpty() && !(enterTable(6) && enterChart(chart(2, ChartFocus::Chart))))
            return false;
        if (!allMinimized()) dispatchCommand(QStringLiteral("mnuWindowAll"), 0);
        return allMinimized();
    }

    bool enterSheet(int kind) {
        QMdiSubWindow* s = windowOf(QStringLiteral("frmGrid"), kind);
        if (!s) {
            dispatchCommand(QStringLiteral("mnuObjectSetting"), int16_t(kind));
            s = windowOf(QStringLiteral("frmGrid"), kind);
        }
        if (!activate(s)) return false;
        auto* f = qobject_cast<sheets::gui::FrmGrid*>(s->widget());
        f->view()->setFocus();
        return QApplication::focusWidget() == f->view();
    }

    bool enterTable(int kind) {
        QMdiSubWindow* s = windowOf(QStringLiteral("frmTable"), kind);
        if (!s) {
            if (kind == 5 && !runUnderWay(phase))
                dispatchCommand(QStringLiteral("mnuObjectSectionParameter"));
            else if (kind == 7 && !runUnderWay(phase))
                dispatchCommand(QStringLiteral("mnuToolLogManage"), 0);
            else
                openers().table(kind);
            s = windowOf(QStringLiteral("frmTable"), kind);
        }
        if (!activate(s)) return false;
        auto* f = qobject_cast<tables::gui::FrmTable*>(s->widget());
        f->view()->setFocus();
        return QApplication::focusWidget() == f->view();
    }

    // A click on the first data row's number or on the first shown header row's cell of
    // the second column.
    bool pressIn(const View& v) {
        if (v.press == Press::Nothing) return true;
        if (v.press == Press::History) return history(v.index);
        QMdiSubWindow* s = w->mdiArea()->activeSubWindow();
        auto* form = s ? qobject_cast<app::gui::ChildForm*>(s->widget()) : nullptr;
        platform::GridWidget* view = form ? form->findChild<platform::GridWidget*>() : nullptr;
        if (!view) return false;
        const platform::FlexGrid& g = *form->grid();
        int row = g.fixedRows();
        int col = 0;
        if (v.press == Press::ColumnHeader) {
            col = g.fixedCols();
            for (row = 0; row < g.fixedRows() && view->cellRect(row, col).isEmpty(); ++row) {
            }
        }
        if (view->cellRect(row, col).isEmpty()) return false;
        QTest::mouseClick(view->cellViewport(row, col), Qt::LeftButton, {},
                          view->cellCenter(row, col));
        return true;
    }

    // Two clears of the first row's Depth with the Delete key and one undo by its key.
    bool history(int kind) {
        const auto both = [kind] {
            return sheets::gUndoLevel.at(kind) >= 1 && sheets::gRedoCount.at(kind) >= 1;
        };
        if (both()) return true;
        auto* f = sheets::gui::sheetWindowWidget(kind);
        platform::FlexGrid& g = *f->grid();
        g.setRow(g.fixedRows());
        g.setCol(g.colIndex(QStringLiteral("Depth")));
        QTest::keyClick(f->view(), Qt::Key_Delete);
        QTest::keyClick(f->view(), Qt::Key_Delete);
        QTest::keyClick(f->view(), Qt::Key_Z, Qt::ControlModifier);
        return both();
    }

    // The user typing into a cell: its editor open with the text, not committed.
    bool type(const View& v) {
        if (v.typed.isEmpty()) return true;
        auto* f = sheets::gui::sheetWindowWidget(v.index);
        platform::FlexGrid& g = *f->grid();
        if (g.edit().isOpen() && g.edit().editText() == v.typed) return true;
        cancelTyping(); // typed over by a command: typed again
        g.setRow(g.fixedRows());
        g.setCol(g.colIndex(QStringLiteral("Depth")));
        QTest::keyClicks(f->view(), v.typed);
        return g.edit().isOpen() && g.edit().editText() == v.typed;
    }

    // Escape in an open cell editor, as the user leaves what was typed.
    void cancelTyping() {
        for (int kind = 0; kind < 6; ++kind) {
            auto* f = sheets::gui::sheetWindowWidget(kind);
            if (!f || !f->grid()->edit().isOpen()) continue;
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClick(editor ? editor : f->view(), Qt::Key_Escape);
            if (f->grid()->edit().isOpen()) f->grid()->edit().cancel();
        }
    }

    // The chart windows a user opens without a run: the figures from a sheet (Object >
    // Figure), the stress-strain chart from the Solid sheet (Object > Chart), the
    // two-column chart from the Solver table (Object > Chart, the columns proposed).
    void openChart(int kind) {
        if (!runUnderWay(phase) && kind == 16) {
            enterTable(6);
            dialogs->next = clickOk;
            dispatchCommand(QStringLiteral("mnuObjectChart"));
            dialogs->next = nullptr;
            return;
        }
        if (!runUnderWay(phase) && (kind == 0 || kind == 1 || kind == 15)) {
            enterSheet(kind == 0 ? 0 : 1);
            dispatchCommand(kind == 15 ? QStringLiteral("mnuObjectChart")
                                       : QStringLiteral("mnuObjectFigure"));
            return;
        }
        openers().chart(kind);
    }

    bool enterChart(const View& v) {
        QMdiSubWindow* s = windowOf(QStringLiteral("frmChart"), v.index);
        if (!s) {
            openChart(v.index);
            s = windowOf(QStringLiteral("frmChart"), v.index);
        }
        if (!activate(s)) return false;
        s->resize(640, 440); // as it opened, whatever an arrangement made of it
        auto* f = qobject_cast<charts::gui::FrmChart*>(s->widget());
        QWidget* target = nullptr;
        switch (v.focus) {
        case ChartFocus::Window:
            target = s; // a click on the window's frame or its empty area
            break;
        case ChartFocus::Chart:
            target = f->mainChart();
            break;
        case ChartFocus::Companion:
            target = f->companionChart();
            break;
        case ChartFocus::Legend:
            target = f->legendView();
            break;
        }
        if (!target->isVisible()) return false;
        target->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        return focus == target || target->isAncestorOf(focus);
    }

    // ---- The commands.

    QAction* actionOf(const MenuEntry& m) const { return w->item(m.name, m.index); }

    // An item the user can reach: enabled and shown, in a menu that is enabled too.
    bool reachable(const MenuEntry& m) const {
        const QAction* a = actionOf(m);
        if (!a || !a->isEnabled() || !a->isVisible()) return false;
        const MenuEntry* parent = findMenuItem(m.parent, kNoIndex);
        return !parent || parent->parent.isEmpty() || reachable(*parent);
    }

    Reach reachOf(const QString& name, int16_t index) const {
        const bool runStarts = !runUnderWay(phase);
        const auto is = [&name](const char* n) { return name == QLatin1String(n); };
        if ((is("mnuFileManage") && index == 2) ||
            (is("mnuFileJob") && runStarts && (index == 0 || index == 2)) ||
            is("mnuObjectSectionParameter"))
            return {true, true};
        const bool generator = is("mnuObjectSetting") &&
                               commands().itemCaption(name, index).startsWith(QLatin1String("Add "));
        if ((is("mnuWindowAll") && index == 2) || is("mnuObjectFigure") || generator)
            return {true, false};
        // New and Open (declined at their question), Save As (its dialog cancelled), the
        // recent files, Exit (declined), Printer Setup, a sheet shown, the stress-strain
        // editor, Tool > Tool Bar and Status Bar, Option (cancelled), the Log, the
        // arrangements of all the windows, Resize (cancelled), Help and About.
        if ((is("mnuFileManage") && index != 2) || is("mnuFileRecentPath") ||
            is("mnuObjectSetting") ||
            is("mnuFileExit") || (is("mnuFilePrint") && index == 0) ||
            is("mnuObjectStressStrainFile") || is("mnuToolBar") || is("mnuToolOption") ||
            is("mnuToolLog") || is("mnuToolLogManage") || is("mnuWindowArrange") ||
            is("mnuWindowResize") || (is("mnuWindowAll") && index != 2) || is("mnuHelpHelp") ||
            is("mnuHelpAbout"))
            return {false, true};
        return {};
    }

    charts::gui::FrmChart* activeChart() const {
        QMdiSubWindow* sub = w->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<charts::gui::FrmChart*>(sub->widget()) : nullptr;
    }

    // The Close item of the active window's frame, when it is enabled.
    QAction* closeBox() const {
        QMdiSubWindow* sub = w->mdiArea()->activeSubWindow();
        if (!sub || !sub->systemMenu()) return nullptr;
        for (QAction* a : sub->systemMenu()->actions())
            if (a->text().remove('&') == QLatin1String("Close") && a->isEnabled()) return a;
        return nullptr;
    }

    // A press on the menu bar, as opening a menu begins; false when it opens nothing
    // because a cell's editor stayed open (its text refused).
    bool openMenuBar() {
        QMenuBar* bar = w->menuBar();
        const QPoint empty(bar->width() - 4, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, empty);
        return !editorOpen();
    }

    static bool editorOpen() {
        for (int kind = 0; kind < 6; ++kind)
            if (auto* f = sheets::gui::sheetWindowWidget(kind); f && f->grid()->edit().isOpen())
                return true;
        return false;
    }

    bool typing() const { return current && !current->typed.isEmpty(); }

    void press(const QKeySequence& keys) {
        QWidget* to = QApplication::focusWidget();
        QTest::keySequence(to ? to : w.get(), keys);
    }

    // The menu items, sub-menus with a handler, toolbar buttons and keys enabled now.
    std::vector<Give> enabledCommands() {
        std::vector<Give> out;
        for (const MenuEntry& m : menuTree()) {
            if (m.parent.isEmpty() || m.isSeparator() || !reachable(m)) continue;
            const QString label = itemLabel(m.name, m.index);
            const Reach reach = reachOf(m.name, m.index);
            if (m.submenu) {
                if (!hasCommand(m.name)) continue;
                QMenu* menu = w->menu(m.name);
                out.push_back({"open " + label, [menu] { emit menu->aboutToShow(); }});
                continue;
            }
            QAction* a = actionOf(m);
            out.push_back({"menu " + label,
                           [this, a] {
                               if (openMenuBar()) a->trigger();
                           },
                           reach});
            if (!m.shortcut.isEmpty()) {
                const QKeySequence keys(m.shortcut, QKeySequence::PortableText);
                out.push_back({"key " + m.shortcut,
                               [this, keys, label] {
                                   const int before = given.value(label);
                                   press(keys);
                                   // A key typed into a cell's editor is the editor's.
                                   if (given.value(label) == before && !typing())
                                       failures << boxes.giving + ": the key did not give " + label;
                               },
                               reach});
            }
        }
        for (const ToolEntry& t : toolbarItems()) {
            if (t.kind != ToolItemKind::Button) continue;
            QAction* b = w->button(t.key);
            if (!b->isEnabled() || !b->isVisible()) continue;
            const Command c = toolbarCommand(t.key);
            QWidget* button = w->toolBar()->widgetForAction(b);
            out.push_back({"button " + t.key,
                           [button] { QTest::mouseClick(button, Qt::LeftButton); },
                           reachOf(c.name, c.index)});
        }
        // The dialogs of the sort, the window size and the options answered OK, the export
        // given a file (by the view, comma text, tab text or a workbook).
        const auto answered = [this](const char* name, int16_t index, const QString& what,
                                     std::function<void()> answer, Reach reach) -> Give {
            const MenuEntry* m = findMenuItem(QString::fromLatin1(name), index);
            if (!reachable(*m)) return {};
            QAction* a = actionOf(*m);
            return Give{
                "menu " + itemLabel(m->name, m->index) + ", " + what,
                [this, a, answer] {
                    answer();
                    if (openMenuBar()) a->trigger();
                    dialogs->next = nullptr;
                    ports.files.answers.clear();
                },
                reach};
        };
        const auto ok = [this] { dialogs->next = clickOk; };
        const auto file = [this] {
            const int type = exports++ % 3 + 1;
            static const char* const suffixes[] = {"csv", "txt", "xlsx"};
            ports.files.choose(
                {dir.filePath(QStringLiteral("export.%1").arg(QLatin1String(suffixes[type - 1])))},
                type);
        };
        for (const Give& g : {answered("mnuEditGridRow", 3, "OK", ok, {}),
                              answered("mnuWindowResize", kNoIndex, "OK", ok, {false, true}),
                              answered("mnuToolOption", kNoIndex, "OK", ok, {false, true}),
                              answered("mnuEditSaveAs", kNoIndex, "a file chosen", file, {})})
            if (g.act) out.push_back(g);
        // The window is looked up when the command is given: it may have been opened anew.
        if (charts::gui::FrmChart* f = activeChart()) {
            for (const QWidget* c : {static_cast<QWidget*>(f->mainChart()),
                                     static_cast<QWidget*>(f->companionChart())}) {
                if (!c->isVisible()) continue;
                const QString name = c->objectName();
                const auto doubleClick = [this, name] {
                    if (charts::gui::FrmChart* chart = activeChart())
                        if (auto* target = chart->chartNamed(name))
                            QTest::mouseDClick(target, Qt::LeftButton);
                };
                out.push_back({"double click " + name, doubleClick, {false, false, true}});
                out.push_back({"double click " + name + ", OK",
                               [this, doubleClick] {
                                   dialogs->next = clickOk;
                                   doubleClick();
                                   dialogs->next = nullptr;
                               },
                               {false, false, true}});
            }
        }
        if (closeBox())
            out.push_back({QStringLiteral("close box"),
                           [this] {
                               if (QAction* a = closeBox()) a->trigger();
                           },
                           {true, false}});
        // A click on the step box, which is Next while the run goes on.
        out.push_back({QStringLiteral("click Combo1"),
                       [this] { QTest::mouseClick(w->stepBox()->lineEdit(), Qt::LeftButton); },
                       {false, !runUnderWay(phase)}});
        // The keys of the grids and the chart windows: copy, paste, cut, clear, Enter.
        for (const char* k : {"Ctrl+Ins", "Shift+Ins", "Shift+Del", "Del", "Backspace", "Return"}) {
            const QKeySequence keys(QString::fromLatin1(k), QKeySequence::PortableText);
            out.push_back({QStringLiteral("key ") + k, [this, keys] { press(keys); }});
        }
        return out;
    }

    // The boxes of errors the command brought, the program's end, a closed main window.
    void check(const View& v, const QString& what) {
        failures << boxes.errors;
        boxes.errors.clear();
        if (ends) failures << in(v, what) + ": the program ended";
        ends = 0;
        if (!w->isVisible()) failures << in(v, what) + ": the main window closed";
    }

    QString in(const View& v, const QString& what) const {
        return QStringLiteral("%1, %2: %3").arg(phaseName(phase), v.name(), what);
    }

    // Makes the view again and gives the command one way; false when the view could not
    // be made.
    bool give(const View& v, const Give& g) {
        current = &v;
        boxes.giving = in(v, "making the state before " + g.what);
        const bool made = enter(v);
        check(v, boxes.giving);
        if (!made) {
            failures << in(v, "the state could not be made again before " + g.what);
            return false;
        }
        boxes.giving = in(v, g.what);
        // What another program left on the clipboard: two cells of one row.
        ports.clipboard.contents = QStringLiteral("1\t2");
        g.act();
        QApplication::processEvents();
        check(v, g.what);
        return true;
    }

    // Gives every command of the view that leaves the windows open, every way it has
    // (menu item, key, toolbar button), each from the view made again; then presses the
    // shortcut of every greyed item and expects it to reach nothing.
    void sweepStaying(const View& v) {
        if (!enter(v)) {
            failures << in(v, QStringLiteral("the state could not be made (job state %1, focus %2)")
                                  .arg(gJobState)
                                  .arg(QApplication::focusWidget()
                                           ? QApplication::focusWidget()->objectName()
                                           : QStringLiteral("none")));
            return;
        }
        for (const Give& g : enabledCommands())
            if (!g.reach.closes && firstTime(v, g) && !give(v, g)) return;
        for (const MenuEntry& m : menuTree()) {
            if (m.shortcut.isEmpty() || reachable(m)) continue;
            const QString label = itemLabel(m.name, m.index);
            const QKeySequence keys(m.shortcut, QKeySequence::PortableText);
            const auto pressGreyed = [this, &m, label, keys] {
                if (reachable(m)) return; // the commands given before switched it on
                const int before = given.value(label);
                press(keys);
                if (given.value(label) != before)
                    failures << boxes.giving + ": the key gave the greyed " + label;
            };
            if (!give(v, {"greyed key " + m.shortcut, pressGreyed})) return;
        }
        if (v.kind == View::Kind::Sheet) documentEdited = true;
        cancelTyping();
    }

    // Gives the commands that close the child windows first. They close the window
    // whatever has the focus in it or was pressed before: given once for each window, its
    // text typed and its undo history.
    void sweepClosing(const View& v) {
        const QString window = QStringLiteral("%1 %2 %3 %4")
                                   .arg(int(v.kind))
                                   .arg(v.index)
                                   .arg(v.typed)
                                   .arg(v.press == Press::History);
        if (closedWindows.contains(window)) return;
        closedWindows << window;
        if (!enter(v)) {
            failures << in(v, QStringLiteral("the state could not be made"));
            return;
        }
        for (const Give& g : enabledCommands())
            if (g.reach.closes && firstTime(v, g) && !give(v, g)) return;
        cancelTyping();
    }

    // False for a command given once per job state and window class (or window) that was
    // given.
    bool firstTime(const View& v, const Give& g) {
        if (!g.reach.once && !g.reach.perWindow) return true;
        static const char* const classes[] = {"", "", "frmGrid", "frmTable", "frmChart"};
        QString key = QString::fromLatin1(classes[int(v.kind)]) + ' ' + g.what;
        if (g.reach.perWindow) key += ' ' + QString::number(v.index);
        if (givenOnce.contains(key)) return false;
        givenOnce << key;
        return true;
    }

    void sweepAll(Phase p, const std::vector<View>& views) {
        phase = p;
        givenOnce.clear();
        closedWindows.clear();
        for (const View& v : views)
            sweepStaying(v);
        for (const View& v : views)
            sweepClosing(v);
    }

    // The views of a run's windows: every result table of the run, a chart with the
    // focus on each of its parts, the convergence chart's companion, both figures.
    static std::vector<View> runViews() {
        return {table(0),
                table(1),
                table(2),
                table(3),
                table(4),
                table(5),
                table(6),
                table(7),
                chart(2, ChartFocus::Window),
                chart(2, ChartFocus::Chart),
                chart(2, ChartFocus::Legend),
                chart(14, ChartFocus::Companion),
                chart(0, ChartFocus::Chart),
                chart(1, ChartFocus::Window),
                chart(1, ChartFocus::Companion),
                chart(1, ChartFocus::Legend)};
    }

    // The menu items the sweep never gave, in menu order.
    QStringList neverGiven() const {
        QStringList never;
        for (const MenuEntry& m : menuTree()) {
            if (m.parent.isEmpty() || m.isSeparator() || m.submenu) continue;
            const QString label = itemLabel(m.name, m.index);
            if (!given.contains(label)) never << label;
        }
        return never;
    }

    // Outside a run every item is given but Pause, End, "(Do nothing)" (hidden) and the
    // recent items that hold no path (one file was opened: the last item shows it).
    void expectEveryItemGivenOutsideARun() {
        EXPECT_EQ(neverGiven(),
                  QStringList({"mnuFileJob(1)", "mnuFileJob(3)", "mnuFileRecentPath(0)",
                               "mnuFileRecentPath(1)", "mnuFileRecentPath(2)",
                               "mnuFileRecentPath(3)", "mnuWindowArrange(3)"}));
    }

    void expectNoFailures() {
        EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failures:\n"
                                        << failures.join('\n').toStdString();
    }
};

} // namespace

// The job idle: no child window, each input sheet (also with a header pressed and with a
// value typed that the sheet takes or refuses), the Section Parameter and Log tables,
// the stress-strain chart and both figures opened from the sheets.
TEST_F(CommandSweep, IdleJob) {
    std::vector<View> views = {nothing()};
    for (int k = 0; k <= 5; ++k)
        views.push_back(sheet(k));
    for (const View& v :
         {sheet(0, Press::RowHeader), sheet(1, Press::RowHeader), sheet(1, Press::ColumnHeader),
          sheet(1, Press::History),
          sheet(1, Press::Nothing, QStringLiteral("7")), sheet(1, Press::Nothing, QStringLiteral("-")),
          table(5), table(7, Press::ColumnHeader), chart(15, ChartFocus::Window),
          chart(15, ChartFocus::Chart), chart(0, ChartFocus::Chart), chart(1, ChartFocus::Window),
          chart(1, ChartFocus::Companion), chart(1, ChartFocus::Legend)})
        views.push_back(v);
    sweepAll(Phase::Idle, views);
    expectNoFailures();
    expectEveryItemGivenOutsideARun();
}

// A run under way, by single steps, then paused: the run's windows, while the solver
// pumps events. The running states differ from the paused one in the job commands alone,
// so a table, a chart and a figure stand for the windows there.
TEST_F(CommandSweep, RunningJob) {
    const std::vector<View> few = {table(6), chart(2, ChartFocus::Window),
                                   chart(2, ChartFocus::Legend), chart(1, ChartFocus::Companion)};
    std::vector<View> paused = runViews();
    paused.push_back(table(0, Press::ColumnHeader));
    paused.push_back(minimized());
    std::vector<Phase> swept;
    bool inside = false;
    pump.hook = [&] {
        if (inside || solver::solverTable().rows() - 4 < 1) return;
        inside = true;
        if (swept.empty()) {
            sweepAll(Phase::Running, few);
            swept.push_back(Phase::Running);
            click("Next");
        } else if (swept.size() == 1) {
            sweepAll(Phase::SingleStep, few);
            swept.push_back(Phase::SingleStep);
        } else if (swept.size() == 2) {
            if (gJobState != platform::JobPaused) click("Pause");
            sweepAll(Phase::Paused, paused);
            swept.push_back(Phase::Paused);
        }
        if (swept.size() == 3 && gJobState != platform::JobEnded) {
            boxes.once.push_back({QStringLiteral("End calculation ?"), Answer::Yes});
            click("End");
        }
        inside = false;
    };
    boxes.once.push_back({QStringLiteral("Curvature step for loading is "), Answer::Ok});
    click("Start");
    pump.hook = nullptr;
    EXPECT_EQ(swept.size(), 3u);
    EXPECT_EQ(gJobState, platform::JobEnded);
    expectNoFailures();
}

// The job ended: the run's windows (also minimized, and a table with a header pressed),
// no child window, each input sheet, the stress-strain chart and the two-column chart.
TEST_F(CommandSweep, EndedJob) {
    pump.hook = [&] {
        if (gJobState == platform::JobPaused) click("Start"); // the solver's own pauses
    };
    boxes.once.push_back({QStringLiteral("Curvature step for loading is "), Answer::Ok});
    click("Start");
    pump.hook = nullptr;
    ASSERT_EQ(gJobState, platform::JobEnded);
    std::vector<View> views = runViews();
    for (const View& v :
         {table(6, Press::ColumnHeader), minimized(), nothing(), sheet(0), sheet(1), sheet(2),
          sheet(3), sheet(4), sheet(5), sheet(5, Press::RowHeader), sheet(3, Press::History),
          sheet(2, Press::Nothing, QStringLiteral("7")), chart(15, ChartFocus::Chart),
          chart(16, ChartFocus::Window), chart(16, ChartFocus::Chart)})
        views.push_back(v);
    sweepAll(Phase::Ended, views);
    expectNoFailures();
    expectEveryItemGivenOutsideARun();
    for (const char* file : {"export.csv", "export.txt", "export.xlsx"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(file)))) << file;
}

// Right after a chart window opens from a sheet, with nothing in it clicked, toolbar Print
// prints its main chart and Ctrl+C copies that chart's picture: the window's commands
// take the main chart when no chart has the focus.
TEST_F(CommandSweep, PrintAndCopyRightAfterAChartWindowOpens) {
    struct Case {
        const char* what;
        int sheet;
        const char* command;
        int chart;
    };
    const Case cases[] = {{"Object > Figure from the Beam sheet", 0, "mnuObjectFigure", 0},
                          {"Object > Figure from the Solid sheet", 1, "mnuObjectFigure", 1},
                          {"Object > Chart from the Solid sheet", 1, "mnuObjectChart", 15}};
    const QString printed = dir.filePath(QStringLiteral("print.pdf"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fncMdiWindowCloseAll());
        ASSERT_TRUE(enterSheet(c.sheet));
        dispatchCommand(QString::fromLatin1(c.command));
        QMdiSubWindow* s = windowOf(QStringLiteral("frmChart"), c.chart);
        ASSERT_NE(s, nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(w->mdiArea()->activeSubWindow(), s, 10000);
        auto* f = qobject_cast<charts::gui::FrmChart*>(s->widget());
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_FALSE(focus && (f->mainChart()->isAncestorOf(focus) || focus == f->mainChart()));

        QFile::remove(printed);
        boxes.once.push_back({QStringLiteral("Stretch to page ?"), Answer::No}); // screen size
        boxes.giving = QString::fromLatin1(c.what) + ": button Print";
        QAction* print = w->button(QStringLiteral("Print"));
        ASSERT_TRUE(print->isEnabled());
        QTest::mouseClick(w->toolBar()->widgetForAction(print), Qt::LeftButton);
        EXPECT_TRUE(QFileInfo(printed).size() > 0);

        ports.clipboard.setText(QStringLiteral("1\t2"));
        boxes.giving = QString::fromLatin1(c.what) + ": key Ctrl+C";
        press(QKeySequence(QKeySequence::Copy));
        EXPECT_EQ(ports.clipboard.image.size(), f->picture(QStringLiteral("MSChart1")).size());
        EXPECT_FALSE(ports.clipboard.image.isNull());
        EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join('\n').toStdString();
        boxes.errors.clear();
        EXPECT_EQ(ends, 0);
    }
}

// The stress-strain editor, a modal window with menus and a toolbar of its own: every
// enabled item and button it has, and the key of each item, on the table it opens with.
TEST_F(CommandSweep, StressStrainEditor) {
    int given = 0;
    dialogs->next = [&](QDialog& d) {
        for (QAction* a : d.findChildren<QAction*>()) {
            if (a->isSeparator() || a->menu() || a->text().isEmpty()) continue;
            if (!a->isEnabled() || !a->isVisible() || !d.isVisible()) continue;
            ports.clipboard.contents = QStringLiteral("1\t2");
            boxes.giving = QStringLiteral("frmSS: ") + a->objectName() + ' ' + a->text();
            a->trigger();
            QApplication::processEvents();
            ++given;
            if (a->shortcut().isEmpty() || !a->isEnabled()) continue;
            boxes.giving = QStringLiteral("frmSS: key ") + a->shortcut().toString();
            QTest::keySequence(d.focusWidget() ? d.focusWidget() : &d, a->shortcut());
            QApplication::processEvents();
        }
    };
    dispatchCommand(QStringLiteral("mnuObjectStressStrainFile"));
    EXPECT_GT(given, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join('\n').toStdString();
}
