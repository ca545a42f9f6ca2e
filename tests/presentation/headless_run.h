// What a headless run with the live writers has around it: settings in a temporary
// folder, scripted ports and main window, the result windows loaded in the registries
// (never shown), the writers as the solver's presentation. Put back after each test.
#pragma once

#include "frame/document.h"
#include "app/scripted_windows.h"
#include "charts/chart_registry.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "solver/presentation.h"
#include "solver/scripted_mainwindow.h"
#include "tables/table_window.h"
#include "util/settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class HeadlessRunTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    kova::platform::ScopedPorts ports;
    kova::solver::ScriptedMainWindow mainWindow;
    kova::app::ScriptedWindows windows;

    // The settings folder `dir` (its Kova.ini, when there is one), a run under way, and
    // `writers` as the presentation.
    void begin(kova::solver::PresentationPort& writers) {
        using namespace kova;
        util::setSettingsFolder(dir.path());
        app::gBatch = false;
        platform::gJobState = platform::JobRunning;
        solver::installPresentation(&writers);
    }
    void TearDown() override {
        using namespace kova;
        solver::installPresentation(nullptr);
        solver::closeLogTable();
        charts::gChartForms.unloadAll();
        tables::gTableForms.unloadAll();
        util::setSettingsFolder(QString());
        app::gFilePath.clear();
        platform::gJobState = platform::JobEdit;
    }
};
