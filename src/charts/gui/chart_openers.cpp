/*
 * Joins the chart windows to the rest of the program. showChartWindow finds or creates the
 * FrmChart for a kind, shows it as a child form and hands back its main chart's data. The print
 * and copy functions act on one named control of a window that already exists. installChartWindows
 * puts these into the openers table, along with a text measure that gives font widths in twips,
 * and then installs the option hooks and the producers.
 */
#include "charts/gui/chart_openers.h"

#include "frame/openers.h"
#include "charts/chart_options.h"
#include "charts/object_chart.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_print_qt.h"
#include "charts/gui/chart_view.h"
#include "charts/gui/frm_chart.h"
#include "charts/text_measure.h"
#include "platform/gui/grid_painter.h"
#include "platform/gui/printer.h"
#include "platform/ports.h"
#include "platform/window_index.h"
#include "util/gui/window_control.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>

namespace kova::charts::gui {

namespace {

// Falls back to 96 dots per inch when there is no primary screen, so the twip conversion below
// never divides by zero.
double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

QPrinter& chartPrinter() {
    return platform::programPrinter();
}

platform::ChartData* showChartWindow(int kind) {
    // The window index is set before the form is looked up or created.
    platform::gIdx = static_cast<int16_t>(kind);
    ChartWindow& model = gChartForms[kind];
    FrmChart* form = chartWindowWidget(kind);
    const bool isNew = !form;
    // A kind whose slot holds no widget gets a new form; isNew tells showChildForm that it was
    // just made.
    if (isNew) form = new FrmChart(model);
    app::gui::showChildForm(form, isNew, model.closeGreyed,
                            model.windowState == util::kWindowMaximized);
    // A chart with no columns yet counts as not laid out, so callers get null.
    return model.MSChart1.columnCount() > 0 ? &model.MSChart1 : nullptr;
}

void printChartWindow(int kind, const QString& control, QPrinter& printer) {
    FrmChart* form = chartWindowWidget(kind);
    if (!form) return;
    ChartView* view = form->chartNamed(control);
    // Only a control that is a chart can be printed; anything else brings up an information box
    // instead.
    if (!view) {
        platform::messageBox(QStringLiteral("Select a chart then print it."), platform::Buttons::Ok,
                             platform::Icon::Information);
        return;
    }
    fncChartPrint(*view, printer);
}

void copyChartWindow(int kind, const QString& control) {
    FrmChart* form = chartWindowWidget(kind);
    if (!form) return;
    const QImage image = form->picture(control);
    // A control that yields no picture leaves the clipboard as it was.
    if (!image.isNull()) platform::ports().clipboard->setImage(image);
}

void installChartWindows() {
    setTextMeasure([](const QString& text, TextFont font) {
        // The legends show their texts in the grid font, the window in the program's.
        const QFont f = font == TextFont::Legend ? platform::gridFont() : QApplication::font();
        // Converts pixels to twips at 1440 per inch: a 96-pixel text on a 96-dpi screen measures
        // 1440 twips.
        return QFontMetricsF(f).horizontalAdvance(text) * 1440.0 / screenDpi();
    });
    app::Openers& o = app::openers();
    o.chart = showChartWindow;
    o.chartPrint = [](const app::ChildPtr& window, const QString& control) {
        bool ok = false;
        // A window whose tag is not an integer, or no window at all, makes ok false, and nothing
        // is printed.
        const int kind = window ? window->tag().toInt(&ok) : -1;
        if (ok) printChartWindow(kind, control, chartPrinter());
    };
    o.chartCopy = copyChartWindow;
    installChartOptionHooks();
    installChartProducers();
}

} // namespace kova::charts::gui
