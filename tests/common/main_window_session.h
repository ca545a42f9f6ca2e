// The program's real main window in a test: shown offscreen and active, as a user finds
// it; after the test, closed with its child windows and the program's state given back as
// the next test expects it.
#pragma once

#include "app/close_chain.h"
#include "app/gui/mdi_main.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/text_measure.h"
#include "common/waits.h"
#include "platform/job.h"
#include "solver/log.h"
#include "tables/table_window.h"
#include "util/document.h"
#include "util/settings.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kova::testing {

inline ::testing::AssertionResult showMainWindow(app::gui::MdiMain& w) {
    w.load();
    w.resize(1200, 900);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w, kWaitMs))
        return ::testing::AssertionFailure() << "the main window was not shown";
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w, kWaitMs))
        return ::testing::AssertionFailure() << "the main window did not become active";
    return ::testing::AssertionSuccess();
}

inline void closeMainWindow(std::unique_ptr<app::gui::MdiMain>& w) {
    w->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    charts::gChartForms.unloadAll();
    tables::gTableForms.unloadAll();
    solver::closeLogTable();
    w.reset();
    app::openers() = app::Openers{};
    charts::setTextMeasure({});
    app::setCloseCheck(app::CloseCheck::RunningJob, {});
    app::setCloseCheck(app::CloseCheck::UnsavedDocument, {});
    util::setSettingsFolder(QString());
    platform::gJobState = platform::JobEdit;
    util::gFilePath.clear();
    util::gBatch = false;
    app::resetProgramEnding();
}

} // namespace kova::testing
