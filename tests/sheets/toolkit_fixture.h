// Test support of the grid toolkit's commands: a small sheet-like grid (one header row
// with the column keys, the row-number column, a Boolean column), an edit handler that
// records the edit events and refuses what a window would refuse, scripted ports, the
// settings in a temporary folder, and the undo files removed afterwards.
#pragma once

#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/scripted.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "util/settings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

// Records the edit events as "before r,c", "validate r,c text", "after r,c"; refuses to
// open a cell with the grey read-only colour and refuses the value "bad".
class RecordingHandler final : public platform::GridHandler {
public:
    explicit RecordingHandler(platform::FlexGrid& g) : grid(g) {}
    platform::FlexGrid& grid;
    QStringList events;

    void beforeEdit(int row, int col, bool& cancel) override {
        events << QStringLiteral("before %1,%2").arg(row).arg(col);
        cancel = grid.cellForeColor(row, col) == platform::kGrayTextColor;
    }
    void validateEdit(int row, int col, bool& cancel) override {
        const QString text = grid.edit().editText();
        events << QStringLiteral("validate %1,%2 %3").arg(row).arg(col).arg(text);
        cancel = text == QLatin1String("bad");
    }
    void afterEdit(int row, int col) override {
        events << QStringLiteral("after %1,%2").arg(row).arg(col);
    }
};

// Grid of `rows` x `cols` with one fixed row holding the keys "No", "A", "B", ... and the
// fixed column 0 with the row numbers; column `boolCol` (when > 0) is a Boolean column.
inline void buildGrid(platform::FlexGrid& g, int rows, int cols, int boolCol = -1) {
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < cols; ++c) {
        const QString key = c == 0 ? QStringLiteral("No") : QString(QChar('A' + c - 1));
        g.setColKey(c, key);
        g.setTextMatrix(0, c, key);
    }
    for (int r = 1; r < rows; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
    if (boolCol > 0) g.setColDataType(boolCol, platform::ColDataType::Boolean);
}

// Writes rows of blank-separated texts from data cell (1, 1) on ("-" leaves a cell empty).
inline void fill(platform::FlexGrid& g, const QStringList& rows) {
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char(' '));
        for (int j = 0; j < cells.size(); ++j)
            g.setTextMatrix(1 + i, 1 + j, cells[j] == QLatin1String("-") ? QString() : cells[j]);
    }
}

// The data cells, row by row, as blank-separated texts with "-" for an empty cell.
inline QStringList dataTexts(const platform::FlexGrid& g) {
    QStringList out;
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        QStringList cells;
        for (int c = g.fixedCols(); c < g.cols(); ++c) {
            const QString t = g.textMatrix(r, c);
            cells << (t.isEmpty() ? QStringLiteral("-") : t);
        }
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// "row,col-rowSel,colSel" of the grid's selection.
inline QString selectionOf(const platform::FlexGrid& g) {
    return QStringLiteral("%1,%2-%3,%4").arg(g.row()).arg(g.col()).arg(g.rowSel()).arg(g.colSel());
}

class ToolkitTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    platform::FlexGrid grid;
    RecordingHandler handler{grid};
    int16_t level = 0;
    int16_t redo = 0;
    static constexpr int16_t kIndex = 1;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        sheets::gFlexGridClipPending = false;
        sheets::gFlexGridUndoSuspended = false;
        grid.edit().setHandler(&handler);
        grid.edit().setEditable(platform::EditKeyboardMouse);
    }
    void TearDown() override {
        for (int16_t index = 0; index < sheets::kUndoIndexes; ++index)
            for (int l = 0; l < sheets::kUndoLevels; ++l)
                QFile::remove(sheets::undoFilePath(index, l));
        sheets::gFlexGridClipPending = false;
        util::setSettingsFolder(QString());
    }
    // The history started, as a window's load starts it.
    void startHistory() { sheets::fncFlexGridUndoInit(grid, level, redo, kIndex); }
};

} // namespace kova::testing
