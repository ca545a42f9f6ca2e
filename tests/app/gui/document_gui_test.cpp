// The document and print commands on the real main window, offscreen: the toolbar's
// Print and File > Print... over fake child windows and fake print routines, the printer
// set-up dialog, a printer that cannot print, the Log submenu, and files dropped on the
// window.
#include "app/close_chain.h"
#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "frame/gui/child_form.h"
#include "app/gui/mdi_main.h"
#include "app/gui/printer_setup.h"
#include "app/new_document.h"
#include "frame/openers.h"
#include "common/when_shown.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/printer.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_layout.h"
#include "solver/log.h"
#include "util/recent_paths.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using namespace kova::app;
using kova::app::gui::MdiMain;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A child window of a class with a grid (sheets and tables) or two named controls (a
// chart and its legend); while active it offers Print, as the real windows do.
class Form final : public gui::ChildForm {
public:
    Form(const QString& cls, const QString& tag) : ChildForm(cls, tag) {
        setWindowTitle(cls + " " + tag);
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"MSChart1", "VSFlexGrid1"}) {
            auto* w = new QLineEdit(this);
            w->setObjectName(name);
            layout->addWidget(w);
        }
        sheets::layOutDefaultSheet(grid_, model::KindSolid);
        resize(240, 160);
    }
    platform::FlexGrid* grid() const override {
        return objectName() == "frmChart" ? nullptr : &grid_;
    }
    void activated() override { setEnabledMirrored("mnuFilePrint", 1, true, "Print"); }
    void deactivated() override { setEnabledMirrored("mnuFilePrint", 1, false, "Print"); }
    void focusOn(const char* control) { findChild<QWidget*>(control)->setFocus(); }

private:
    mutable platform::FlexGrid grid_;
};

// Acts on each window as it is shown, once the window's own event loop runs.
class WhenShown final : public QObject {
public:
    explicit WhenShown(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow()) {
            QPointer<QWidget> shown = window;
            QMetaObject::invokeMethod(
                this,
                [this, shown] {
                    if (shown && shown->isVisible()) act_(shown);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QWidget*)> act_;
};

class DocumentWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    std::unique_ptr<MdiMain> w;
    QStringList calls; // the print routines, the set-up dialog and Start

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        platform::gJobState = platform::JobEdit;
        resetProgramEnding();
        util::gRecentPath.fill(QString());
        // The program's printer writes PDF files here: it can always print.
        QPrinter& p = platform::programPrinter();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath("print.pdf"));
        openers().gridPrint = [this](platform::FlexGrid&, const QString& name, bool rows,
                                     bool cols) {
            calls << QStringLiteral("grid \"%1\" %2 %3").arg(name).arg(rows).arg(cols);
        };
        openers().chartPrint = [this](const ChildPtr& c, const QString& chart) {
            calls << "chart " + c->className() + " " + chart;
        };
        w = std::make_unique<MdiMain>();
        w->setEndProgram([] {});
        w->load();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), kova::testing::kWaitMs));
        registerCommand("mnuFileJob", [this](const Command& c) {
            calls << QStringLiteral("start %1 %2").arg(c.index).arg(gBatch ? "batch" : "single");
        });
    }
    void TearDown() override {
        w.reset();
        unregisterCommand("mnuFileJob");
        openers() = Openers{};
        setCloseCheck(CloseCheck::UnsavedDocument, {});
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
        resetProgramEnding();
        util::gRecentPath.fill(QString());
        gFilePath.clear();
        gBatch = false;
        gSaved = true;
    }
    Form* addForm(const QString& cls, const QString& tag) {
        auto* f = new Form(cls, tag);
        w->mdiArea()->setActiveSubWindow(w->addChild(f));
        QApplication::processEvents();
        return f;
    }
    void clickPrint() { w->button("Print")->trigger(); }
};

} // namespace

// The toolbar's Print prints the active window at once: a sheet's or table's grid under
// "Kova - " + the path, keeping no empty rows and every column; the focused chart of a
// chart window; with the legend focused, its message and no print.
TEST_F(DocumentWindow, ToolbarPrintByTheActiveWindow) {
    gFilePath = dir.filePath("beam.inp");
    const QString name = "grid \"Kova - " + gFilePath + "\" 0 1";
    addForm("frmGrid", "1");
    clickPrint();
    addForm("frmTable", "6");
    clickPrint();
    Form* chart = addForm("frmChart", "2");
    chart->focusOn("MSChart1");
    clickPrint();
    EXPECT_EQ(calls, QStringList({name, name, "chart frmChart MSChart1"}));
    EXPECT_TRUE(ports.messages.shown.empty());
    chart->focusOn("VSFlexGrid1");
    calls.clear();
    clickPrint();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Select a chart then print it."});
}

// File > Print... shows the print dialog on the program's printer first ("Kova - Print",
// its buttons Print and Cancel): Print prints, Cancel prints nothing. Printer Setup...
// shows it as a set-up ("Kova - Printer Setup", OK and Cancel) and prints nothing.
TEST_F(DocumentWindow, PrintShowsItsDialogAndCancelPrintsNothing) {
    addForm("frmGrid", "1");
    bool accept = false;
    QString title, button;
    kova::testing::WhenShown<QPrintDialog> answer([&](QPrintDialog* d) {
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        EXPECT_EQ(d->printer(), &platform::programPrinter());
        title = d->windowTitle();
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        button = ok->text().remove('&');
        calls << "dialog";
        if (accept)
            ok->click();
        else
            d->reject();
    });
    w->item("mnuFilePrint", 1)->trigger();
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(calls, QStringList{"dialog"});
    EXPECT_EQ(title, "Kova - Print");
    EXPECT_EQ(button, "Print");

    calls.clear();
    accept = true;
    QFile::remove(platform::programPrinter().outputFileName()); // no question about it
    w->item("mnuFilePrint", 1)->trigger();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], "dialog");
    EXPECT_TRUE(calls[1].startsWith("grid \"Kova - \"")) << calls[1].toStdString();

    calls.clear();
    w->item("mnuFilePrint", 0)->trigger();
    EXPECT_EQ(calls, QStringList{"dialog"});
    EXPECT_EQ(title, "Kova - Printer Setup");
    EXPECT_EQ(button, "OK");
}

// With no printer to print on (a printer this system does not have, or the PDF printer
// without a file, which is what a machine without a printer gives), the toolbar's Print
// shows the print dialog of File > Print... ("Kova - Print", Print and Cancel) in place
// of a message: its Cancel prints nothing and says nothing, and a PDF file chosen there
// is printed at once; the toolbar then prints to that file without the dialog.
TEST_F(DocumentWindow, ToolbarPrintWithoutAPrinterShowsThePrintDialog) {
    struct Case {
        const char* what;
        bool native; // a printer this system does not have; else PDF without a file
        const char* cls;
        bool confirm;
        QStringList calls;
    };
    const QString table = "grid \"Kova - \" 0 1";
    const QString chart = "chart frmChart MSChart1";
    const Case cases[] = {
        {"no such printer, table, Cancel", true, "frmTable", false, {"dialog", "dialog"}},
        {"no file, chart, Cancel", false, "frmChart", false, {"dialog", "dialog"}},
        {"no such printer, table, a file chosen", true, "frmTable", true, {"dialog", table, table}},
        {"no file, chart, a file chosen", false, "frmChart", true, {"dialog", chart, chart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPrinter none;
        if (c.native) {
            none.setOutputFormat(QPrinter::NativeFormat);
            none.setPrinterName("no such printer");
        } else {
            none.setOutputFormat(QPrinter::PdfFormat);
            none.setOutputFileName(QString());
        }
        gui::QtPrinterSetup setup(w.get(), &none);
        installPrinter(&setup);
        const QString chosen = dir.filePath(QStringLiteral("chosen %1.pdf").arg(c.what));
        QString title, button;
        kova::testing::WhenShown<QPrintDialog> answer([&](QPrintDialog* d) {
            EXPECT_EQ(d->printer(), &none);
            title = d->windowTitle();
            QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            button = ok->text().remove('&');
            calls << "dialog";
            if (!c.confirm) {
                d->reject();
                return;
            }
            auto* file = d->findChild<QLineEdit*>("filename");
            if (!file) {
                ADD_FAILURE() << "the dialog has no file name box";
                d->reject();
                return;
            }
            file->setText(chosen);
            ok->click();
        });
        Form* form = addForm(c.cls, "6");
        if (form->objectName() == "frmChart") form->focusOn("MSChart1");
        calls.clear();
        ports.messages.shown.clear();
        clickPrint();
        clickPrint(); // after a Cancel the dialog again; after a file chosen, the print at once
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(title, "Kova - Print");
        EXPECT_EQ(button, "Print");
        EXPECT_TRUE(ports.messages.shown.empty());
        if (c.confirm) {
            EXPECT_EQ(none.outputFormat(), QPrinter::PdfFormat);
            EXPECT_EQ(none.outputFileName(), chosen);
        }
        installPrinter(nullptr);
    }
}

// Printing to the PDF printer: a file that exists is replaced only after Yes at the
// question, and No leaves it as it was; a file not there yet is written without a
// question. File > Print... asks nothing more when its dialog, confirmed on the existing
// file, asked itself.
TEST_F(DocumentWindow, PrintToAnExistingFileAsksBeforeReplacingIt) {
    platform::QtGridPrint gridPrint;
    platform::installGridPrintPort(&gridPrint);
    openers().gridPrint = sheets::fncFlexGridPrint; // the grid on the printer, as the program
    const QString pdf = platform::programPrinter().outputFileName();
    const QString question = pdf + " already exists.\rDo you want to replace it?";
    const auto put = [&](const QByteArray& bytes) {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const auto contents = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    addForm("frmGrid", "1");

    put("old");
    ports.messages.answers = {platform::Answer::No};
    clickPrint();
    EXPECT_EQ(ports.messages.prompts(), QStringList{question});
    EXPECT_EQ(contents(), "old");

    ports.messages.shown.clear();
    ports.messages.answers = {platform::Answer::Yes};
    clickPrint();
    EXPECT_EQ(ports.messages.prompts(), QStringList{question});
    EXPECT_TRUE(contents().startsWith("%PDF"));

    ports.messages.shown.clear();
    QFile::remove(pdf);
    clickPrint();
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_TRUE(contents().startsWith("%PDF"));

    // File > Print...: the dialog's own question on confirming, answered Yes, is the only one.
    put("old");
    QStringList dialogBoxes;
    bool cancelDialog = false;
    int dialogs = 0;
    WhenShown hook([&](QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            dialogBoxes << box->text();
            box->button(QMessageBox::Yes)->click();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(window)) {
            ++dialogs;
            if (cancelDialog)
                dialog->reject();
            else
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        }
    });
    w->item("mnuFilePrint", 1)->trigger(); // returns once the dialog and the print are done
    ASSERT_EQ(dialogBoxes.size(), 1);
    EXPECT_TRUE(dialogBoxes[0].startsWith(pdf + " already exists."))
        << dialogBoxes[0].toStdString();
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_TRUE(contents().startsWith("%PDF"));

    // After that first print to the file, File > Print... cancelled: the file printed last
    // time is not touched and nothing is asked about it; a chart window the same.
    put("old");
    dialogBoxes.clear();
    dialogs = 0;
    calls.clear();
    cancelDialog = true;
    w->item("mnuFilePrint", 1)->trigger();
    Form* chart = addForm("frmChart", "2");
    chart->focusOn("MSChart1");
    w->item("mnuFilePrint", 1)->trigger();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(calls.isEmpty()); // no chart printed either
    EXPECT_TRUE(dialogBoxes.isEmpty());
    EXPECT_TRUE(ports.messages.shown.empty());
    EXPECT_EQ(contents(), "old");
    platform::installGridPrintPort(nullptr);
}

// Tool > Log: greyed without a log file; Initialize... with the Log table open deletes
// the file that its closing saved.
TEST_F(DocumentWindow, LogSubmenu) {
    QMenu* log = w->menu("mnuToolLog");
    QAction* view = w->item("mnuToolLogManage", 0);
    QAction* init = w->item("mnuToolLogManage", 1);
    emit log->aboutToShow();
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(init->isEnabled());

    solver::fncSolverLog("Solver start.", 0, 0); // the core's Log table, open, with a row
    ASSERT_TRUE(solver::saveLogTable());
    emit log->aboutToShow();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(init->isEnabled());

    QFile::remove(solver::logFilePath()); // only the table's closing can write it now
    ports.messages.answers = {platform::Answer::Yes};
    init->trigger();
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Initialize Log ?"});
    EXPECT_FALSE(QFile::exists(solver::logFilePath()));
    emit log->aboutToShow();
    EXPECT_FALSE(init->isEnabled());
}

// A drop of a folder and a file opens the file and starts it once as a batch; a drop
// during a run changes nothing.
TEST_F(DocumentWindow, DropOfAFolderAndAFile) {
    const QString file = dir.filePath("beam.inp");
    QString error;
    ASSERT_TRUE(writeBlankDocument(file, &error)) << error.toStdString();
    QDir(dir.path()).mkdir("folder");
    const auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath("folder")), QUrl::fromLocalFile(file),
                      QUrl("https://example.org/x.inp")});
        // As a file manager's drag does: it enters the window, then drops.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &event);
        QApplication::processEvents();
        return event.isAccepted();
    };
    platform::gJobState = platform::JobRunning;
    EXPECT_FALSE(drop());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(gFilePath, "");

    platform::gJobState = platform::JobEnded;
    EXPECT_TRUE(drop());
    EXPECT_EQ(calls, QStringList{"start 0 batch"});
    EXPECT_EQ(gFilePath, file);
    EXPECT_EQ(w->windowTitle(), "Kova - " + file);
    EXPECT_FALSE(gBatch);
    EXPECT_TRUE(w->item("mnuFileRecentPath", 4)->isVisible());
}
