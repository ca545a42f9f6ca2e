// The chart view rebuilds at the shared refresh clock's frames: once for any number of
// changes between two frames, and not at all while it is hidden or its window minimized,
// until it shows again. The clock's interval is set so long that no frame comes by
// itself during the test.
#include "charts/gui/chart_view.h"
#include "platform/chartdata.h"
#include "platform/gui/refresh_clock.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kova;
using kova::platform::ChartData;
using kova::platform::RefreshClock;

TEST(ChartView, RebuildsAtFramesAndWaitsWhileNotShown) {
    RefreshClock& clock = RefreshClock::instance();
    const double interval = clock.intervalMs();
    clock.setIntervalMs(1e7);

    ChartData chart;
    chart.setColumnLabelCount(2);
    chart.setColumnCount(2);
    chart.setRowCount(1);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new charts::gui::ChartView(&window);
    layout->addWidget(view);
    window.resize(400, 300);
    view->setChart(&chart);
    window.show();
    QApplication::processEvents();
    clock.flush();
    const int start = view->rebuildCount();

    for (int i = 1; i <= 30; ++i) {
        chart.setRowCount(i);
        chart.setValue(i, 1, i);
        chart.setValue(i, 2, i * i);
        QApplication::processEvents();
    }
    EXPECT_EQ(view->rebuildCount(), start);
    clock.flush();
    EXPECT_EQ(view->rebuildCount(), start + 1);

    // Minimized: the changes wait; restored: one rebuild shows them.
    window.showMinimized();
    QApplication::processEvents();
    chart.setValue(1, 2, -5);
    clock.flush();
    EXPECT_EQ(view->rebuildCount(), start + 1);
    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(view->rebuildCount(), start + 2);

    // Hidden: likewise.
    view->hide();
    chart.setValue(2, 2, -7);
    clock.flush();
    EXPECT_EQ(view->rebuildCount(), start + 2);
    view->show();
    EXPECT_EQ(view->rebuildCount(), start + 3);
    clock.flush();
    EXPECT_EQ(view->rebuildCount(), start + 3); // nothing left pending

    clock.setIntervalMs(interval);
}
