// What views hear from the grid: the item-model contract holds through every
// structural change, and a listener of cell changes always reads the new text.
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/gridfile.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace kova::platform;

namespace {

// Collects the model tester's complaints (it reports through qWarning).
QStringList gComplaints;
// Records warning, critical and fatal messages, which is how QAbstractItemModelTester in Warning
// mode reports a broken contract; debug and info output is ignored.
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type != QtDebugMsg && type != QtInfoMsg) gComplaints << msg;
}

void sheet(FlexGrid& g) {
    g.setRows(6);
    g.setCols(4);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (int c = 0; c < 4; ++c) {
        g.setColKey(c, QStringLiteral("key%1").arg(c));
        g.setTextMatrix(1, c, QStringLiteral("key%1").arg(c));
    }
}

} // namespace

TEST(GridModelSignals, ModelTesterStaysSilentThroughStructuralChanges) {
    gComplaints.clear();
    // The handler is global, so the previous one is restored only after the block below. Closing
    // the block first destroys the tester and both grids while complaints are still being
    // collected.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        FlexGrid g;
        // The tester is attached before sheet() runs, so even the first resize is watched.
        QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Warning);
        sheet(g);
        g.insertRow(3);
        g.addItem("a\tb\tc\td\te", 2);
        g.removeRow(4);
        g.setRows(12);
        g.setRows(4); // fewer
        g.setCols(6);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(0);
        for (int r = 1; r < g.rows(); ++r)
            g.setTextMatrix(r, 1, QString::number(10 - r));
        // Column 1 holds 10 - r (9, 8, 7 for rows 1..3), which gives the numeric sort over rows 1
        // to the last distinct keys to order.
        g.sortRows(1, g.rows() - 1, {{1, false, SortCompare::Numeric}});
        // The grid is saved as it stands, then replaced by another sheet's whole layout, then
        // given its saved texts back by a data-only load. Both kinds of load therefore run under
        // the tester.
        const QByteArray file = gridFileText(g, GridContentAll);
        FlexGrid other;
        sheet(other);
        ASSERT_TRUE(loadGridFileText(g, gridFileText(other, GridContentAll), GridContentAll));
        ASSERT_TRUE(loadGridFileText(g, file, GridContentData));
        // Changes made with redraw off reach listeners only once redraw is switched back on, and
        // the tester watches that deferred notice too.
        g.setRedraw(false);
        g.setTextMatrix(2, 2, "off");
        g.setRows(g.rows() + 1);
        g.setColWidth(1, 100);
        g.setRedraw(true);
        g.clear();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(gComplaints.isEmpty()) << gComplaints.join("\n").toStdString();
}

// Every way of writing a cell tells its listeners after the text is stored, also when
// the notice comes only when redraw is switched back on.
TEST(GridModelSignals, CellListenersReadTheNewText) {
    FlexGrid g;
    sheet(g);
    // Column 2 is Boolean, so checking a box there stores "True". Column 3's list "|x|y" holds the
    // "y" that the edit commit writes.
    g.setColDataType(2, ColDataType::Boolean);
    g.setColComboList(3, "|x|y");
    QStringList heard;
    // The listener reads the cell through textMatrix when the signal arrives, so a notice sent
    // before the text is stored would record the old text.
    QObject::connect(&g, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex&) {
                         heard << g.textMatrix(a.row(), a.column());
                     });
    struct Path {
        const char* name;
        std::function<void()> write;
        const char* expected;
    };
    const Path paths[] = {
        {"textMatrix", [&] { g.setTextMatrix(2, 1, "t1"); }, "t1"},
        {"by key", [&] { g.setText(3, "key1", "t2"); }, "t2"},
        {"setData", [&] { g.setData(g.index(4, 1), "t3"); }, "t3"},
        {"check box of a Boolean column", [&] { g.setCellChecked(2, 2, CheckChecked); }, "True"},
        {"attribute change", [&] { g.updateCell(2, 1, [](GridCell& c) { c.text = "t4"; }); }, "t4"},
        {"edit commit",
         [&] {
             g.select(5, 3, 5, 3);
             g.edit().open();
             g.edit().setEditText("y");
             g.edit().commit();
         },
         "y"},
        {"check toggle", [&] { g.edit().toggle(3, 2); }, "True"},
        {"redraw off, then on",
         [&] {
             g.setRedraw(false);
             g.setTextMatrix(4, 1, "t5");
             g.setRedraw(true);
         },
         "t5"},
    };
    // Expecting a list of exactly one text also requires that each write sends exactly one notice.
    for (const Path& p : paths) {
        heard.clear();
        p.write();
        EXPECT_EQ(heard, QStringList{p.expected}) << p.name;
    }
}
