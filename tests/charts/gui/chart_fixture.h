// The chart windows' widget tests: a main window offscreen on a temporary settings
// folder with scripted boxes and clipboard, the chart openers installed, and helpers
// that send mouse events to a chart window's controls by hand.
#pragma once

#include "app/gui/mdi_main.h"
#include "app/run_sequence.h"
#include "frame/window_port.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "charts/gui/chart_view.h"
#include "charts/gui/frm_chart.h"
#include "charts/text_measure.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "util/settings.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kova::testing {

// The run's windows: the charts through the chart opener, the rest left out.
class ChartsOnlyWindows final : public app::WindowPort {
public:
    explicit ChartsOnlyWindows(app::gui::MdiMain& main) : main_(main) {}
    bool closeAllChildren() override { return main_.closeAllChildren(); }
    platform::ChartData* showWindow(app::WindowClass cls, int kind) override {
        return cls == app::WindowClass::Chart ? app::openers().chart(kind) : nullptr;
    }
    void arrangeChildren(int code) override { main_.arrangeChildren(code); }

private:
    app::gui::MdiMain& main_;
};

class ChartWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    std::unique_ptr<app::gui::MdiMain> main;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        platform::gJobState = platform::JobEdit;
        main = std::make_unique<app::gui::MdiMain>();
        main->setEndProgram([] {});
        main->load();
        main->resize(1100, 800);
        main->show();
        charts::gui::installChartWindows();
    }
    void TearDown() override {
        main->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        charts::gChartForms.unloadAll();
        main.reset();
        app::openers() = {};
        charts::setTextMeasure({});
        platform::gJobState = platform::JobEdit;
        util::setSettingsFolder(QString());
    }

    // Runs the open document to its end with the charts as the run's only windows.
    void runWithChartsOnly() {
        ChartsOnlyWindows windows(*main);
        app::installWindows(&windows);
        platform::gJobState = platform::JobRunning;
        app::fncMdiRunCalculation();
        platform::gJobState = platform::JobEnded;
        app::installWindows(main.get());
    }

    // Opens the window of a kind through the opener, its frame sized to w x h pixels.
    charts::gui::FrmChart* open(int kind, int w = 640, int h = 440) {
        app::openers().chart(kind);
        charts::gui::FrmChart* f = charts::gui::chartWindowWidget(kind);
        EXPECT_NE(f, nullptr);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) {
            sub->resize(w, h);
            main->mdiArea()->setActiveSubWindow(sub);
        }
        QApplication::processEvents();
        return f;
    }
    static QMdiSubWindow* frameOf(QWidget* form) {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }

    // A mouse event sent straight to a control.
    static void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    static void press(QWidget* w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      Qt::MouseButton b = Qt::LeftButton) {
        send(w, QEvent::MouseButtonPress, pos, b, b, mods);
    }
    static void drag(QWidget* w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, mods);
    }
    static void release(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
        send(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
    }

    // Puts points into a chart's first pair (two label levels, divisors 1).
    static void fill(platform::ChartData& c, const std::vector<std::pair<double, double>>& pts) {
        const platform::ChartData::RedrawSuspension quiet(c);
        if (c.columnCount() < 2) {
            c.setColumnLabelCount(2);
            c.setColumnCount(2);
            c.setColumnLabel(1, 1, QStringLiteral("Test"));
            c.setColumnLabel(2, 1, QStringLiteral("Test"));
            c.setSeriesLine(1, 1, 30, 255);
        }
        c.setRowCount(static_cast<int>(pts.size()));
        for (int r = 1; r <= c.rowCount(); ++r) {
            c.setValue(r, 1, pts[r - 1].first);
            c.setValue(r, 2, pts[r - 1].second);
        }
    }
    QString ini(const QString& key) const {
        return util::fncUtilProfileGetString("frmChart", key, "(missing)", util::settingsFilePath());
    }
};

} // namespace kova::testing
