#include "charts/gui/legend_view.h"

#include <QHeaderView>
#include <QTableView>

namespace kova::charts::gui {

namespace {

// Column widths and row heights follow the grid's twips at the screen's resolution.
class LegendTable final : public QTableView {
public:
    LegendTable(platform::FlexGrid& grid, QWidget* parent) : QTableView(parent) {
        setModel(&grid);
        setFrameShape(QFrame::NoFrame);
        setShowGrid(false);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::ClickFocus);
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("QTableView { background: white; }"));
        connect(&grid, &QAbstractItemModel::modelReset, this, &LegendTable::fit);
        connect(&grid, &QAbstractItemModel::dataChanged, this, &LegendTable::fit);
        connect(&grid, &QAbstractItemModel::rowsInserted, this, &LegendTable::fit);
        connect(&grid, &QAbstractItemModel::columnsInserted, this, &LegendTable::fit);
        grid_ = &grid;
        fit();
    }
    void detach() {
        grid_ = nullptr;
        setModel(nullptr);
    }

private:
    int px(int twips) const { return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0)); }
    void fit() {
        if (!grid_) return;
        for (int c = 0; c < grid_->cols(); ++c)
            setColumnWidth(c, px(grid_->colWidth(c)));
        for (int r = 0; r < grid_->rows(); ++r)
            setRowHeight(r, px(grid_->rowHeight(r)));
    }
    platform::FlexGrid* grid_ = nullptr;
};

} // namespace

QWidget* makeLegendView(platform::FlexGrid& grid, QWidget* parent) {
    return new LegendTable(grid, parent);
}

QList<QWidget*> legendMouseTargets(QWidget* legend) {
    auto* table = static_cast<LegendTable*>(legend);
    return {table, table->viewport()};
}

QImage legendPicture(QWidget* legend) {
    return legend->grab().toImage();
}

void detachLegendView(QWidget* legend) {
    static_cast<LegendTable*>(legend)->detach();
}

} // namespace kova::charts::gui
