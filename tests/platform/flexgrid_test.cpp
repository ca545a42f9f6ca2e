// The grid model: size changes, keys, attributes, cursor and the redraw switch.
#include "platform/flexgrid.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace kova::platform;

namespace {
void layout(FlexGrid& g) {
    g.setRows(4);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColKey(0, "No");
    g.setColKey(1, "Use");
    g.setColKey(2, "Depth");
}
} // namespace

TEST(FlexGrid, KeysFindColumnsAndTextsByKey) {
    FlexGrid g;
    layout(g);
    EXPECT_EQ(g.colIndex("Depth"), 2);
    EXPECT_EQ(g.colIndex("depth"), -1); // keys are exact
    g.setText(2, "Depth", "30");
    EXPECT_EQ(g.textMatrix(2, 2), "30");
    EXPECT_EQ(g.text(2, "Depth"), "30");
    EXPECT_THROW(g.text(1, "Missing"), GridRangeError);
    EXPECT_THROW(g.textMatrix(4, 0), GridRangeError);
}

TEST(FlexGrid, InsertAndRemoveRowsMoveTheRowsBelow) {
    FlexGrid g;
    layout(g);
    for (int r = 1; r < 4; ++r)
        g.setTextMatrix(r, 2, QString::number(r * 10));
    g.insertRow(2);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(2, 2), "");
    EXPECT_EQ(g.textMatrix(3, 2), "20");
    g.removeRow(1);
    EXPECT_EQ(g.textMatrix(1, 2), "");
    EXPECT_EQ(g.textMatrix(2, 2), "20");
    EXPECT_EQ(g.rows(), 4);
}

TEST(FlexGrid, ZeroRowsOrColumnsDiscardEverything) {
    FlexGrid g;
    layout(g);
    g.setTextMatrix(1, 1, "True");
    g.setRows(0);
    EXPECT_EQ(g.fixedRows(), 0);
    g.setRows(2);
    EXPECT_EQ(g.textMatrix(1, 1), ""); // new rows are empty
    g.setCols(0);
    EXPECT_EQ(g.colIndex("Use"), -1);
    EXPECT_EQ(g.fixedCols(), 0);
}

TEST(FlexGrid, CellAttributesAreKeptPerCell) {
    FlexGrid g;
    layout(g);
    g.setCellChecked(1, 1, CheckUnchecked);
    g.setCellBold(2, 2, true);
    g.setCellBackColor(2, 2, QColor(184, 184, 184));
    g.setCellFlood(3, 2, Qt::red, 42.5);
    EXPECT_EQ(g.cellChecked(1, 1), CheckUnchecked);
    EXPECT_TRUE(g.cellBold(2, 2));
    EXPECT_FALSE(g.cellBold(2, 1));
    EXPECT_EQ(g.cellBackColor(2, 2), QColor(184, 184, 184));
    EXPECT_DOUBLE_EQ(g.cell(3, 2).floodPercent, 42.5);
    EXPECT_EQ(g.comboItems(2), QStringList());
    g.setColComboList(2, "|File...|Elastic|Design (JSCE)");
    EXPECT_EQ(g.comboItems(2), QStringList({"File...", "Elastic", "Design (JSCE)"}));
}

// Every text a cell can hold reads back as written, whatever its length and characters,
// and whatever its neighbours hold; rewriting a cell in the middle of a row, emptying the
// last one, attributes and narrower columns leave the other cells as they were.
TEST(FlexGrid, CellTextsReadBackAsWrittenWhateverTheirNeighbours) {
    const QString long300(300, QLatin1Char('7'));
    const QString longWide = QString(70000, QChar(0x3b5)); // beyond 16 bits of length
    const QString cases[] = {
        "",          "0",       "-1.23456789012345E-05", long300, QString(254, QLatin1Char('x')),
        QString(255, QLatin1Char('y')),      "\u00e9t\u00e9 \u00b5m", // Latin-1 beyond ASCII
        "\u03b5 \u2264 0.002", // beyond Latin-1
        longWide,    QString("a\tb\nc\r\nd"), QString(QChar(0)) + "nul",
    };
    const int n = int(std::size(cases));
    FlexGrid g;
    g.setRows(3);
    g.setCols(n + 2);
    // Row 1: the texts in order from column 1 (column 0 and the last stay empty).
    for (int c = 0; c < n; ++c)
        g.setTextMatrix(1, c + 1, cases[c]);
    // Row 2: the same texts written backwards, each cell written twice (short, then final).
    for (int c = n - 1; c >= 0; --c) {
        g.setTextMatrix(2, c + 1, "tmp");
        g.setTextMatrix(2, c + 1, cases[c]);
    }
    for (int r : {1, 2})
        for (int c = 0; c < n + 2; ++c) {
            const QString want = c >= 1 && c <= n ? cases[c - 1] : QString();
            EXPECT_EQ(g.textMatrix(r, c), want) << r << "," << c;
            EXPECT_EQ(g.cell(r, c).text, want) << r << "," << c;
        }
    EXPECT_EQ(g.textMatrix(0, 3), "");

    // Rewriting in the middle, longer and shorter, and emptying the last text.
    g.setTextMatrix(1, 2, long300);
    g.setTextMatrix(1, 4, "");
    g.setTextMatrix(1, n, "");
    EXPECT_EQ(g.textMatrix(1, 1), cases[0]);
    EXPECT_EQ(g.textMatrix(1, 2), long300);
    EXPECT_EQ(g.textMatrix(1, 3), cases[2]);
    EXPECT_EQ(g.textMatrix(1, 4), "");
    EXPECT_EQ(g.textMatrix(1, 5), cases[4]);
    EXPECT_EQ(g.textMatrix(1, n - 1), cases[n - 2]);
    EXPECT_EQ(g.textMatrix(1, n), "");

    // Attributes keep the texts, the texts keep the attributes, and a record handed out
    // follows later writes to its cell.
    const GridCell& held = g.cell(1, 3);
    g.setCellBold(1, 3, true);
    g.setCellBackColor(1, 3, QColor(1, 2, 3));
    g.setTextMatrix(1, 3, "after");
    EXPECT_TRUE(held.bold);
    EXPECT_EQ(held.text, "after");
    EXPECT_EQ(g.cellBackColor(1, 3), QColor(1, 2, 3));
    g.updateCell(1, 3, [](GridCell& c) { c = GridCell(); });
    EXPECT_FALSE(g.cellBold(1, 3));
    EXPECT_FALSE(g.cellBackColor(1, 3).isValid());
    EXPECT_EQ(g.textMatrix(1, 3), "");

    // Fewer columns cut every row; the cut cells are empty when the columns come back.
    g.setCols(4);
    g.setCols(n + 2);
    EXPECT_EQ(g.textMatrix(2, 2), cases[1]);
    EXPECT_EQ(g.textMatrix(2, 3), cases[2]);
    EXPECT_EQ(g.textMatrix(2, 4), "");
    EXPECT_EQ(g.textMatrix(2, n), "");

    // A row record copied out and assigned back is the same row.
    const std::vector<GridRow> records = g.rowStore();
    FlexGrid copy;
    copy.assign(records, g.colStore(), 0, 0, MergeNever);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < n + 2; ++c)
            EXPECT_EQ(copy.textMatrix(r, c), g.textMatrix(r, c)) << r << "," << c;
}

// Cells that look alike share their look, but each keeps its own: many cells changing
// their looks over and over (flood bars of ever new widths among them, so that looks no
// cell uses any more pile up and are let go) read back as last set, through row and
// column changes and a copy to another grid.
TEST(FlexGrid, CellLooksFollowTheirCellsThroughManyChanges) {
    constexpr int kRows = 300, kCols = 6;
    FlexGrid g;
    g.setRows(kRows);
    g.setCols(kCols);
    std::vector<std::vector<GridCell>> want(kRows, std::vector<GridCell>(kCols));
    const QColor palette[] = {QColor(184, 184, 184), QColor(0, 255, 0),
                              QColor::fromHsv(120, 255, 255), QColor(1, 2, 3, 4)};
    const auto same = [&](const char* when) {
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                const GridCell& w = want[size_t(r)][size_t(c)];
                const GridCell& got = g.cell(r, c);
                const bool ok = got.bold == w.bold && got.checked == w.checked &&
                                got.backColor == w.backColor &&
                                got.backColor.spec() == w.backColor.spec() &&
                                got.foreColor == w.foreColor && got.floodColor == w.floodColor &&
                                got.floodPercent == w.floodPercent &&
                                got.alignment == w.alignment && got.picture == w.picture &&
                                got.text == w.text;
                if (!ok) {
                    ADD_FAILURE() << when << ": cell " << r << "," << c;
                    return;
                }
            }
    };
    quint32 seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int pass = 0; pass < 12; ++pass) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                GridCell& w = want[size_t(r)][size_t(c)];
                switch (next() % 8) {
                case 0: // a new flood width: a look no cell had
                    w.floodColor = palette[next() % 4];
                    w.floodPercent = (pass * kRows * kCols + r * kCols + c) / 7.0;
                    g.setCellFlood(r, c, w.floodColor, w.floodPercent);
                    break;
                case 1:
                    w.bold = !w.bold;
                    g.setCellBold(r, c, w.bold);
                    break;
                case 2:
                    w.backColor = palette[next() % 4];
                    g.setCellBackColor(r, c, w.backColor);
                    break;
                case 3:
                    w.foreColor = next() % 2 ? palette[next() % 4] : QColor();
                    g.setCellForeColor(r, c, w.foreColor);
                    break;
                case 4:
                    w.alignment = GridAlign(next() % 10);
                    g.setCellAlignment(r, c, w.alignment);
                    break;
                case 5:
                    w.picture = next() % 2 ? QStringLiteral("pic%1").arg(next() % 3) : QString();
                    g.setCellPicture(r, c, w.picture);
                    break;
                case 6:
                    w.text = QString::number(next() % 1000);
                    g.setTextMatrix(r, c, w.text);
                    break;
                default: // back to the plain look, the text kept
                    w = GridCell{w.text};
                    g.updateCell(r, c, [](GridCell& cell) { cell = GridCell{cell.text}; });
                }
            }
        same("after a pass");
    }
    // Two cells made alike, then one changed: the other keeps the look.
    g.updateCell(1, 1, [](GridCell& c) { c = GridCell{c.text, CheckNone, true, Qt::red}; });
    g.updateCell(2, 2, [](GridCell& c) { c = GridCell{c.text, CheckNone, true, Qt::red}; });
    g.setCellBold(1, 1, false);
    want[1][1] = GridCell{want[1][1].text, CheckNone, false, Qt::red};
    want[2][2] = GridCell{want[2][2].text, CheckNone, true, Qt::red};
    same("after two alike cells parted");

    g.removeRow(7);
    want.erase(want.begin() + 7);
    g.insertRow(3);
    want.insert(want.begin() + 3, std::vector<GridCell>(kCols));
    same("after a row removed and one inserted");
    g.setCols(4);
    g.setCols(kCols);
    for (auto& row : want)
        for (int c = 4; c < kCols; ++c)
            row[size_t(c)] = GridCell();
    same("after columns cut and restored");
    FlexGrid copy;
    copy.assign(g.rowStore(), g.colStore(), 0, 0, MergeNever);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            ASSERT_TRUE(copy.cell(r, c).bold == g.cell(r, c).bold &&
                        copy.cell(r, c).backColor == g.cell(r, c).backColor &&
                        copy.cell(r, c).floodPercent == g.cell(r, c).floodPercent &&
                        copy.cell(r, c).picture == g.cell(r, c).picture)
                << r << "," << c;
}

// Redraw off holds back cell and size notices and gathers them into one notice each
// when it is switched on again; structural changes are announced at once either way.
TEST(FlexGrid, RedrawOffGathersCellNoticesIntoOne) {
    FlexGrid g;
    layout(g);
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    std::vector<std::tuple<int, int, int>> headers; // orientation, first, last
    int inserted = 0;
    QObject::connect(&g, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) { changed.push_back({a, b}); });
    QObject::connect(&g, &QAbstractItemModel::headerDataChanged,
                     [&](Qt::Orientation o, int a, int b) { headers.push_back({int(o), a, b}); });
    QObject::connect(&g, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    g.setTextMatrix(1, 1, "a");
    ASSERT_EQ(changed.size(), 1u);
    g.setRedraw(false);
    g.setTextMatrix(2, 2, "x");
    g.setCellBold(1, 1, true);
    g.setRowHeight(3, 510);
    g.setColWidth(1, 1000);
    g.setRows(6);
    EXPECT_EQ(inserted, 1); // announced although redraw is off
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(headers.empty());
    g.setRedraw(true);
    ASSERT_EQ(changed.size(), 2u);
    // The cells written: (2,2) and (1,1) give the block rows 1..2, columns 1..2.
    EXPECT_EQ(changed[1].first, g.index(1, 1));
    EXPECT_EQ(changed[1].second, g.index(2, 2));
    EXPECT_EQ(headers, (std::vector<std::tuple<int, int, int>>{{int(Qt::Vertical), 3, 3},
                                                                {int(Qt::Horizontal), 1, 1}}));
    g.setRedraw(true); // already on: nothing more
    EXPECT_EQ(changed.size(), 2u);
}

// A cell shown while redraw is off is shown by the sizes set so far: the view hears of
// the row heights and column widths held back before it is asked to show the cell; the
// cells' notices stay held back until redraw comes on.
TEST(FlexGrid, ACellShownWithRedrawOffIsMeasuredWithTheSizesSetSoFar) {
    struct View : GridViewLink {
        std::function<void()> onShow;
        int lastTopRow() const override { return 0; }
        int lastLeftCol() const override { return 0; }
        void showCell(int, int) override { onShow(); }
        int textWidthTwips(const QString&, bool) const override { return 0; }
    } view;
    FlexGrid g;
    layout(g);
    std::vector<std::tuple<int, int, int>> headers; // orientation, first, last
    int changed = 0;
    QObject::connect(&g, &QAbstractItemModel::headerDataChanged,
                     [&](Qt::Orientation o, int a, int b) {
                         headers.push_back({int(o), a, b});
                     });
    QObject::connect(&g, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    std::vector<std::tuple<int, int, int>> atShow;
    view.onShow = [&] { atShow = headers; };
    g.setViewLink(&view);
    g.setRedraw(false);
    g.setTextMatrix(2, 2, "x");
    g.setRowHeight(2, 510);
    g.setRowHidden(3, true);
    g.setColWidth(1, 1000);
    g.showCell(3, 1);
    const std::vector<std::tuple<int, int, int>> sizes = {{int(Qt::Vertical), 2, 3},
                                                          {int(Qt::Horizontal), 1, 1}};
    EXPECT_EQ(atShow, sizes);
    EXPECT_EQ(changed, 0);
    g.setRedraw(true);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(headers, sizes); // told once
    g.setViewLink(nullptr);
}

// In a Boolean column the check box is the cell's value, below the header rows only.
TEST(FlexGrid, BooleanColumnCheckBoxFollowsTheText) {
    FlexGrid g;
    layout(g);
    g.setColDataType(1, ColDataType::Boolean);
    struct {
        const char* text;
        int state;
    } const cases[] = {
        {"True", CheckChecked}, {"true", CheckChecked},    {"-1", CheckChecked},
        {"2.5", CheckChecked},  {"False", CheckUnchecked}, {"0", CheckUnchecked},
        {"", CheckUnchecked},   {"yes", CheckUnchecked}, // not a Boolean: not ticked
    };
    for (const auto& k : cases) {
        g.setTextMatrix(2, 1, k.text);
        EXPECT_EQ(g.cellChecked(2, 1), k.state) << k.text;
    }
    g.setTextMatrix(0, 1, "Use"); // the header cell is text, not a check box
    EXPECT_EQ(g.cellChecked(0, 1), CheckNone);

    g.setCellChecked(3, 1, CheckChecked);
    EXPECT_EQ(g.textMatrix(3, 1), "True");
    g.setCellChecked(3, 1, CheckUnchecked);
    EXPECT_EQ(g.textMatrix(3, 1), "False");
    EXPECT_EQ(g.data(g.index(3, 1), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    g.setCellChecked(3, 2, CheckTSGrayed); // other columns keep the state they are given
    EXPECT_EQ(g.cellChecked(3, 2), CheckTSGrayed);
    EXPECT_EQ(g.textMatrix(3, 2), "");
}

// A cursor set by code selects the cursor cell alone (a print or a width command then acts
// on the used area or the one column); a range is what select and the far-corner setters
// make.
TEST(FlexGrid, ACursorSetByCodeIsTheWholeSelectionUnlessARangeIsSet) {
    struct Step {
        const char* what;
        std::function<void(FlexGrid&)> act;
        std::array<int, 4> expected; // row, col, rowSel, colSel
    } const steps[] = {
        {"a range", [](FlexGrid& g) { g.select(2, 1, 5, 3); }, {2, 1, 5, 3}},
        {"the row set", [](FlexGrid& g) { g.setRow(4); }, {4, 1, 4, 1}},
        {"a range again", [](FlexGrid& g) { g.select(5, 3, 2, 1); }, {5, 3, 2, 1}},
        {"the column set", [](FlexGrid& g) { g.setCol(2); }, {5, 2, 5, 2}},
        {"the far row then", [](FlexGrid& g) { g.setRowSel(3); }, {5, 2, 3, 2}},
        {"and the far column", [](FlexGrid& g) { g.setColSel(1); }, {5, 2, 3, 1}},
    };
    FlexGrid g;
    g.setRows(8);
    g.setCols(4);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (const Step& s : steps) {
        s.act(g);
        EXPECT_EQ((std::array<int, 4>{g.row(), g.col(), g.rowSel(), g.colSel()}), s.expected)
            << s.what;
    }
}
