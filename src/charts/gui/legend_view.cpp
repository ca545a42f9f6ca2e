#include "charts/gui/legend_view.h"

#include "platform/gui/grid_widget.h"

#include <QFrame>
#include <QScrollBar>

namespace kova::charts::gui {

using platform::GridWidget;

QWidget* makeLegendView(platform::FlexGrid& grid, QWidget* parent) {
    // A passive list: nothing to edit, select or scroll, no lines between its cells.
    grid.setGridLines(false);
    grid.setHighLight(0);
    grid.setBackColor(grid.backColor().isValid() ? grid.backColor() : QColor(Qt::white));
    auto* view = new GridWidget(grid, parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFocusPolicy(Qt::ClickFocus);
    return view;
}

int setLegendScrolls(QWidget* legend, bool scrolls) {
    auto* view = static_cast<GridWidget*>(legend);
    view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return scrolls ? view->verticalScrollBar()->sizeHint().width() : 0;
}

QList<QWidget*> legendMouseTargets(QWidget* legend) {
    QList<QWidget*> out{legend};
    out += legend->findChildren<QWidget*>();
    return out;
}

QImage legendPicture(QWidget* legend) {
    return static_cast<GridWidget*>(legend)->picture();
}

void detachLegendView(QWidget* legend) {
    // The grid dies with its window's model, and the view reaches its grid until it is
    // gone: it goes first.
    delete legend;
}

} // namespace kova::charts::gui
