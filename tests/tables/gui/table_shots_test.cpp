// Screenshots for the developer's eyes, not assertions: with KOVA_TABLE_SHOTS=DIR set
// (under Xvfb), each result table after runs of examples/rc-beam.inp and
// examples/pretensioned-beam.inp, an External table of a small set of records with forces
// written by hand, and flood bars from ratios written as the results' writer writes them.
// Otherwise the cases are skipped.
#include "table_gui_fixture.h"

#include "model/section_table.h"
#include "tables/object_tables.h"
#include "util/numtext.h"

#include <QDir>

using namespace kova;
using namespace kova::tables;
using kova::tables::gui::FrmTable;
using kova::tables::gui::tableWindowWidget;

namespace {

QString shotsDir() {
    return QString::fromLocal8Bit(qgetenv("KOVA_TABLE_SHOTS"));
}

class TableShots : public kova::testing::TableWindowTest {
protected:
    void SetUp() override {
        if (shotsDir().isEmpty()) GTEST_SKIP() << "KOVA_TABLE_SHOTS not set";
        TableWindowTest::SetUp();
        QDir().mkpath(shotsDir());
    }
    void TearDown() override {
        if (main) TableWindowTest::TearDown(); // a skipped case set nothing up
    }
    void shoot(int kind, const QString& name, int w = 1150, int h = 520) {
        FrmTable* f = tableWindowWidget(kind);
        ASSERT_NE(f, nullptr) << kind;
        activate(f, w, h);
        frameOf(f)->move(0, 0);
        QApplication::processEvents();
        f->window()->grab(); // lays everything out once
        frameOf(f)->grab().save(QDir(shotsDir()).filePath(name));
    }
};

} // namespace

TEST_F(TableShots, RcBeam) {
    runExample("rc-beam");
    shoot(6, "i22-solver-rc-beam.png");
    shoot(5, "i22-section-parameter.png", 1150, 760);
    shoot(7, "i22-log.png");
    shoot(1, "i22-bar.png");
    // The Solver table with its merge setting off: the key row alone.
    platform::FlexGrid& g = tableWindowWidget(6)->view()->grid();
    g.setMergeCells(platform::MergeNever);
    g.setRowHidden(0, true);
    g.setRowHidden(1, true);
    g.setRowHidden(2, false);
    shoot(6, "i22-solver-merge-off.png");
}

TEST_F(TableShots, PretensionedBeamWithRatios) {
    runExample("pretensioned-beam");
    shoot(6, "i22-solver-pretensioned.png");
    shoot(2, "i22-pretendon.png");
    // Ratios as the results' writer writes them: text and flood percentage 100 x ratio,
    // unclipped (a negative one and one beyond the watch strain among them).
    platform::FlexGrid& g = tableWindowWidget(0)->view()->grid();
    const double ratios[] = {0.25, 0.5, 0.75, 1.0, 1.3, -0.4};
    const int watch = g.colIndex("Strain Total / Watch");
    const int ultimate = g.colIndex("Strain Total / Ultimate");
    for (int i = 0; i < g.rows() - g.fixedRows(); ++i) {
        const double r = ratios[i % 6];
        g.setTextMatrix(g.fixedRows() + i, watch, util::formatE5(r));
        g.setCellFlood(g.fixedRows() + i, watch, kFloodColor, 100 * r);
        g.setTextMatrix(g.fixedRows() + i, ultimate, util::formatE5(r / 2));
        g.setCellFlood(g.fixedRows() + i, ultimate, kFloodColor, 50 * r);
    }
    shoot(0, "i22-solid-flood.png");
}

TEST_F(TableShots, ExternalFromRecords) {
    model::typExternal a, b;
    a.Row = 0, a.Number = 2, a.Depth = 350;
    b.Row = 2, b.Number = 1, b.Depth = -120;
    model::gExternal = {a, b};
    model::gExternalCount = 2;
    FrmTable* f = open(kTableExternal);
    platform::FlexGrid& g = f->view()->grid();
    const double values[6] = {-150000, -150000, 0, 52500000, 52500000, 0};
    for (int i = 0; i < 6; ++i)
        g.setText(3, kExternalResultKeys[size_t(i)], util::formatE5(values[i]));
    shoot(kTableExternal, "i22-external.png", 900, 300);
    model::gExternal.clear();
    model::gExternalCount = 0;
}
