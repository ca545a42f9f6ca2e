// The result tables' widget tests: a main window offscreen on a temporary settings
// folder with scripted boxes, the table openers installed, the program's printer writing
// PDF files, and a run of an example input whose result tables open through the table
// opener.
#pragma once

#include "app/gui/mdi_main.h"
#include "frame/dispatcher.h"
#include "frame/openers.h"
#include "app/run_sequence.h"
#include "frame/window_port.h"
#include "common/input_builder.h"
#include "model/records.h"
#include "platform/grid_print.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/grid_widget.h"
#include "platform/gui/printer.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_toolkit.h"
#include "solver/log.h"
#include "tables/gui/frm_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kova::testing {

class TableWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    std::unique_ptr<app::gui::MdiMain> main;
    std::unique_ptr<platform::QtGridPrint> print;
    bool shortRun = true; // false: the loading of the program's default settings

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        // A loading of ten steps, by the ranges of the settings (or the program's own).
        if (shortRun) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KOVA_FIXTURES_DIR "/short-run.ini"),
                                    dir.filePath("Kova.ini")));
            QFile::setPermissions(dir.filePath("Kova.ini"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
        platform::gJobState = platform::JobEdit;
        QPrinter& p = platform::programPrinter();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(dir.filePath("print.pdf"));
        print = std::make_unique<platform::QtGridPrint>();
        platform::installGridPrintPort(print.get());
        main = std::make_unique<app::gui::MdiMain>();
        main->setEndProgram([] {});
        main->load();
        main->resize(1200, 860);
        main->show();
        tables::gui::installTableWindows();
        app::openers().gridPrint = sheets::fncFlexGridPrint;
    }
    void TearDown() override {
        app::installWindows(main.get());
        main->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        tables::gTableForms.unloadAll();
        solver::closeLogTable();
        main.reset();
        platform::installGridPrintPort(nullptr);
        app::openers() = {};
        platform::gJobState = platform::JobEdit;
        util::setSettingsFolder(QString());
    }

    // Runs an example input (a loading of ten steps) through the job's Start; the result
    // tables the settings ask for open through the main window and the table opener.
    void runExample(const char* name) {
        for (const char* key :
             {"ChartConvergenceFunc", "ChartDisplacement", "ChartLoad", "ChartCurvature",
              "ChartMoment", "ChartForceLoading", "ChartForceTotal", "ChartStrainLoading",
              "ChartStrainTotal", "ChartStressLoading", "ChartStressTotal", "ChartLoadDisplacement",
              "ChartMomentCurvature", "FigureBeam", "FigureSection", "MessagesSoundStart",
              "MessagesSoundEnd"})
            util::fncUtilIniWrite("Option", key, "0");
        util::fncUtilIniWrite("Option", "WindowArrange", "3");
        ports.pump.onPump = [](int) {
            if (platform::gJobState == platform::JobPaused)
                platform::gJobState = platform::JobRunning;
        };
        ports.messages.answers.assign(50, platform::Answer::Ok);
        QString error;
        ASSERT_TRUE(openInputDocument(
            QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/") + name + ".inp", &error))
            << error.toStdString();
        app::dispatchCommand(QStringLiteral("mnuFileJob"), 0);
        ASSERT_EQ(platform::gJobState, platform::JobEnded);
        QApplication::processEvents();
    }

    // Opens the window of a kind through the opener and makes it the active child.
    tables::gui::FrmTable* open(int kind, int w = 900, int h = 420) {
        app::openers().table(kind);
        tables::gui::FrmTable* f = tables::gui::tableWindowWidget(kind);
        EXPECT_NE(f, nullptr);
        if (f) activate(f, w, h);
        return f;
    }
    void activate(tables::gui::FrmTable* f, int w = 900, int h = 420) {
        QMdiSubWindow* sub = frameOf(f);
        sub->showNormal();
        sub->resize(w, h);
        main->mdiArea()->setActiveSubWindow(sub);
        f->view()->setFocus();
        QApplication::processEvents();
    }
    static QMdiSubWindow* frameOf(QWidget* form) {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }
    bool enabled(const char* item, int16_t index) const {
        return main->item(QString::fromLatin1(item), index)->isEnabled();
    }
    QString ini(const char* key) const {
        return util::fncUtilIniGetString("frmTable", QString::fromLatin1(key), "(missing)");
    }
};

} // namespace kova::testing
