// The program's main window for the benchmarks of whole runs, offscreen: a new document,
// shown at the size given, with the result windows' openers and the live presentation
// installed. When it goes, it closes the run's windows and puts back what a run leaves:
// the registries, the presentation, the job state and the settings folder.
#pragma once

#include "app/gui/mdi_main.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "platform/job.h"
#include "presentation/live_presentation.h"
#include "solver/log.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QApplication>
#include <QMdiArea>

class RunMainWindow {
public:
    RunMainWindow(int width, int height) {
        window.load(); // a new document
        window.resize(width, height);
        window.show();
        kova::charts::gui::installChartWindows();
        kova::tables::gui::installTableWindows();
        kova::presentation::installLivePresentation();
        QApplication::processEvents();
    }
    ~RunMainWindow() {
        using namespace kova;
        window.mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        solver::installPresentation(nullptr);
        charts::gChartForms.unloadAll();
        tables::gTableForms.unloadAll();
        solver::closeLogTable();
        platform::gJobState = platform::JobEdit;
        util::setSettingsFolder(QString());
    }
    RunMainWindow(const RunMainWindow&) = delete;
    RunMainWindow& operator=(const RunMainWindow&) = delete;

    kova::app::gui::MdiMain window;
};
