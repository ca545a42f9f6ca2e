#include "tables/gui/table_openers.h"

#include "frame/gui/child_form.h"
#include "frame/gui/child_host.h"
#include "frame/openers.h"
#include "platform/grid_metrics.h"
#include "platform/gui/grid_painter.h"
#include "platform/window_index.h"
#include "tables/gui/frm_table.h"
#include "util/gui/window_control.h"

#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <algorithm>

namespace kova::tables::gui {

namespace {

// A small cross-section for each combination of the Section Parameter table: the
// concrete outline, then the objects it counts: bars (black), pretensioned tendons (red),
// post-tensioned ducts (blue). The gross section shows them as drawn; the transformed
// ones fill the concrete with the mean modulus' grey.
QImage sectionPicture(bool transformed, bool bars, bool preTendons, bool posTendons) {
    QImage img(44, 52, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF beam(8, 3, 28, 46);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(transformed ? QColor(200, 200, 200) : QColor(245, 245, 245));
    p.drawRect(beam);
    p.setPen(Qt::NoPen);
    if (posTendons) {
        p.setPen(QPen(QColor(30, 80, 200), 1.5));
        p.setBrush(QColor(160, 190, 255));
        p.drawEllipse(QPointF(22, 34), 4, 4);
        p.setPen(Qt::NoPen);
    }
    if (preTendons) {
        p.setBrush(QColor(210, 40, 40));
        for (double x : {15.0, 22.0, 29.0})
            p.drawEllipse(QPointF(x, 40), 1.8, 1.8);
    }
    if (bars) {
        p.setBrush(Qt::black);
        for (double x : {13.0, 31.0}) {
            p.drawEllipse(QPointF(x, 44), 2.6, 2.6);
            p.drawEllipse(QPointF(x, 8), 2.0, 2.0);
        }
    }
    return img;
}

void registerSectionPictures() {
    platform::registerGridPicture(QStringLiteral("g Section"),
                                  sectionPicture(false, true, true, true));
    platform::registerGridPicture(QStringLiteral("c Section"),
                                  sectionPicture(true, false, false, false));
    platform::registerGridPicture(QStringLiteral("d Section"),
                                  sectionPicture(true, true, true, false));
    platform::registerGridPicture(QStringLiteral("e Section"),
                                  sectionPicture(true, true, true, true));
}

// The width of a table's grid in a window that fills the main window's area for child
// windows (twips): the area less the grid's frame and vertical scroll bar.
int tableAreaWidth() {
    // Looked for once per main window: a live table asks at every step.
    static QPointer<QWidget> host;
    static QPointer<QMdiArea> area;
    if (QWidget* now = app::gui::hostWidget(); now != host) {
        host = now;
        area = now ? now->findChild<QMdiArea*>() : nullptr;
    }
    if (!area) return 0;
    const QWidget* viewport = area->viewport();
    const QStyle* style = viewport->style();
    const int px = viewport->width() - style->pixelMetric(QStyle::PM_ScrollBarExtent) -
                   2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return px <= 0 ? 0 : px * platform::kTwipsPerInch / std::max(1, viewport->logicalDpiX());
}

} // namespace

void showTableWindow(int kind) {
    platform::gIdx = static_cast<int16_t>(kind);
    TableWindow& model = gTableForms[kind];
    FrmTable* form = tableWindowWidget(kind);
    const bool isNew = !form;
    if (isNew) form = new FrmTable(model);
    app::gui::showChildForm(form, isNew, model.closeGreyed,
                            model.windowState == util::kWindowMaximized);
}

void installTableWindows() {
    registerSectionPictures();
    installTableAreaWidth(tableAreaWidth);
    app::Openers& o = app::openers();
    o.table = showTableWindow;
    o.logTable = [] { showTableWindow(kTableLog); };
}

} // namespace kova::tables::gui
