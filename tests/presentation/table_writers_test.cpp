// The object tables written during a run, on the tables' real layouts (loaded through the
// registry as a run loads them): the eight result cells of a Solid, Bar or tendon, the
// four of an External, the pre-loading cells, the ratios with their flood percentages,
// the rows by sheet row, and the tables that are skipped. Every expected text is the
// number worked out by hand and written in "0.00000E+00".
#include "presentation/table_writers.h"
#include "solver/settings.h"
#include "tables/object_tables.h"
#include "tables/table_fixture.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace kova;
using kova::platform::FlexGrid;

namespace {

class TableWriters : public kova::testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        solver::SolverSettings = {};
    }
    void TearDown() override {
        solver::SolverSettings = {};
        TableTest::TearDown();
    }
    static FlexGrid& open(int kind) { return tables::gTableForms[kind].grid(); }
    static double flood(const FlexGrid& g, int row, const char* key) {
        return g.cell(row, g.colIndex(QString::fromLatin1(key))).floodPercent;
    }
    static void setFlood(FlexGrid& g, int row, const char* key, double percent) {
        g.updateCell(row, g.colIndex(QString::fromLatin1(key)),
                     [&](platform::GridCell& c) { c.floodPercent = percent; });
    }
    template <class Record>
    static void records(std::vector<Record>& array, int32_t& count, std::vector<Record> items) {
        count = static_cast<int32_t>(items.size());
        items.resize(items.size() + 2);
        array = std::move(items);
    }
    struct Text {
        int row;
        const char* key;
        const char* text;
    };
    static void expectTexts(const FlexGrid& g, const std::vector<Text>& texts) {
        for (const Text& t : texts)
            EXPECT_EQ(g.text(t.row, QString::fromLatin1(t.key)), t.text) << t.row << " " << t.key;
    }
};

} // namespace

// The two ratios of a strain against its watch strain (a text) and its ultimate strain.
// A ratio cell that shows "#N/A" or "#DIV/0!" keeps the flood it had (77 here); a number
// sets the flood to ratio x 100, neither rounded nor limited.
TEST_F(TableWriters, RatiosAndTheirFloods) {
    const struct {
        double strain;
        const char* watch;
        double ultimate;
        const char *watchText, *ultimateText;
        double watchFlood, ultimateFlood;
    } cases[] = {
        // 0.001 / 0.002 = 0.5; 0.001 / 0.004 = 0.25
        {0.001, "0.002", 0.004, "5.00000E-01", "2.50000E-01", 50, 25},
        // 0.0045 / 0.003 = 1.5: beyond the limit
        {0.0045, "", 0.003, "#N/A", "1.50000E+00", 77, 150},
        // the opposite sign: -0.001 / 0.002; -0.001 / 0.0035 = -0.2857142857...
        {-0.001, "0.002", 0.0035, "-5.00000E-01", "-2.85714E-01", -50, -100.0 / 3.5},
        {0.001, "0", 0, "#DIV/0!", "#DIV/0!", 77, 77},
        // a watch strain that is no number watches nothing
        {0.001, "abc", 0.002, "#N/A", "5.00000E-01", 77, 50},
    };
    std::vector<model::typSolid> solids;
    for (size_t i = 0; i < std::size(cases); ++i) {
        model::typSolid s;
        s.Row = static_cast<int32_t>(i);
        s.StrainTotal = cases[i].strain;
        s.WatchStrain = QString::fromLatin1(cases[i].watch);
        s.UltimateStrain = cases[i].ultimate;
        solids.push_back(s);
    }
    records(model::gSolid, model::gSolidCount, solids);
    FlexGrid& g = open(tables::kTableSolid);
    for (int i = 0; i < model::gSolidCount; ++i) {
        setFlood(g, 3 + i, "Strain Total / Watch", 77);
        setFlood(g, 3 + i, "Strain Total / Ultimate", 77);
    }
    presentation::fncSolverShowObjectTables();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const int row = 3 + static_cast<int>(i);
        EXPECT_EQ(g.text(row, "Strain Total / Watch"), cases[i].watchText);
        EXPECT_EQ(g.text(row, "Strain Total / Ultimate"), cases[i].ultimateText);
        EXPECT_NEAR(flood(g, row, "Strain Total / Watch"), cases[i].watchFlood, 1e-9);
        EXPECT_NEAR(flood(g, row, "Strain Total / Ultimate"), cases[i].ultimateFlood, 1e-9);
        // the bar keeps the table's colour
        EXPECT_EQ(g.cell(row, g.colIndex("Strain Total / Ultimate")).floodColor,
                  tables::kFloodColor);
    }
}

// The eight cells of the kinds with ratios (Bar, PreTendon and PosTendon here), records on
// sheet rows 3 and 0 with rows 1 and 2 not in use: those rows, the pre-loading columns and
// the properties stay as the layout left them.
TEST_F(TableWriters, ResultCellsGoToTheRecordsSheetRows) {
    model::typBar a, b;
    a.Row = 3;
    a.StrainTotal = 0.00123;
    a.IntroductionStrain = 0.0002; // loading 0.00103
    a.StressTotal = 12.5;
    a.StressPreLoading = 2.5;
    a.ForceTotal = 37500;
    a.ForcePreLoading = 7500;
    a.UltimateStrain = 0.01;
    a.Area = 3000;
    b.Row = 0;
    b.StrainTotal = -2e-4;
    b.StressTotal = -40;
    b.ForceTotal = -4000;
    b.UltimateStrain = 0.01;
    records(model::gBar, model::gBarCount, {a, b});
    records(model::gPreTendon, model::gPreTendonCount, {a, b});
    records(model::gPosTendon, model::gPosTendonCount, {a, b});
    const std::vector<Text> texts = {
        {6, "Strain Total", "1.23000E-03"},   {6, "Strain Loading", "1.03000E-03"},
        {6, "Strain Total / Watch", "#N/A"},  {6, "Strain Total / Ultimate", "1.23000E-01"},
        {6, "Stress Total", "1.25000E+01"},   {6, "Stress Loading", "1.00000E+01"},
        {6, "Force Total", "3.75000E+04"},    {6, "Force Loading", "3.00000E+04"},
        {6, "Strain PreLoading", ""},         {6, "Stress PreLoading", ""},
        {6, "Force PreLoading", ""},          {6, "Area", "3.00000E+03"},
        {3, "Strain Total", "-2.00000E-04"},  {3, "Strain Loading", "-2.00000E-04"},
        {3, "Stress Loading", "-4.00000E+01"}, {3, "Force Total", "-4.00000E+03"},
        {3, "Strain Total / Ultimate", "-2.00000E-02"},
        {4, "Strain Total", ""},              {4, "Strain Total / Ultimate", ""},
        {5, "Force Loading", ""},
    };
    for (int kind : {tables::kTableBar, tables::kTablePreTendon, tables::kTablePosTendon})
        open(kind);
    presentation::fncSolverShowObjectTables();
    for (int kind : {tables::kTableBar, tables::kTablePreTendon, tables::kTablePosTendon}) {
        SCOPED_TRACE(kind);
        const FlexGrid& g = open(kind);
        expectTexts(g, texts);
        EXPECT_EQ(flood(g, 4, "Strain Total / Ultimate"), 0); // a row not in use
    }
}

// An External row receives four cells and nothing in its pre-loading columns.
TEST_F(TableWriters, ExternalRowsTakeFourCells) {
    model::typExternal e;
    e.Row = 1;
    e.AxialTotal = 150000;
    e.AxialPreLoading = 100000;
    e.MomentTotal = -2.5e7;
    e.MomentPreLoading = -1e7;
    records(model::gExternal, model::gExternalCount, {e});
    const FlexGrid& g = open(tables::kTableExternal);
    presentation::fncSolverShowObjectTables();
    expectTexts(g, {{4, "Force Total", "1.50000E+05"},
                    {4, "Force Loading", "5.00000E+04"},
                    {4, "Moment Total", "-2.50000E+07"},
                    {4, "Moment Loading", "-1.50000E+07"},
                    {4, "Force PreLoading", ""},
                    {4, "Moment PreLoading", ""},
                    {3, "Force Total", ""}});
}

// At the start of a run the pre-loading columns show each object's Introduction Strain
// and zero stress and force (the records are read afresh), an External zeros; the other
// result columns are not touched.
TEST_F(TableWriters, PreLoadingColumnsAtTheStart) {
    model::typSolid s;
    s.Row = 0;
    s.IntroductionStrain = 0.0005;
    s.StrainTotal = 0.0009; // not shown by this writer
    records(model::gSolid, model::gSolidCount, {s});
    model::typExternal e;
    e.Row = 0;
    records(model::gExternal, model::gExternalCount, {e});
    const FlexGrid& solids = open(tables::kTableSolid);
    const FlexGrid& externals = open(tables::kTableExternal);
    presentation::fncSolverShowPreLoadingTables();
    expectTexts(solids, {{3, "Strain PreLoading", "5.00000E-04"},
                         {3, "Stress PreLoading", "0.00000E+00"},
                         {3, "Force PreLoading", "0.00000E+00"},
                         {3, "Strain Total", ""},
                         {3, "Strain Total / Watch", ""}});
    expectTexts(externals, {{3, "Force PreLoading", "0.00000E+00"},
                            {3, "Moment PreLoading", "0.00000E+00"},
                            {3, "Force Total", ""}});

    // After a commit: the committed state, while the Loading cells keep their texts.
    model::gSolid[0].StressPreLoading = -3.25;
    model::gSolid[0].ForcePreLoading = -9750;
    presentation::fncSolverShowPreLoadingTables();
    expectTexts(solids, {{3, "Stress PreLoading", "-3.25000E+00"},
                         {3, "Force PreLoading", "-9.75000E+03"}});
}

// A table whose flag is not 1 is left as laid out, a closed table is neither written nor
// loaded again, and the other kinds are still written.
TEST_F(TableWriters, FlagOffOrClosedTableWritesNothing) {
    model::typSolid s;
    s.StrainTotal = 0.001;
    s.UltimateStrain = 0.002;
    records(model::gSolid, model::gSolidCount, {s});
    model::typBar b;
    b.StrainTotal = 0.001;
    b.IntroductionStrain = 0.004;
    records(model::gBar, model::gBarCount, {b});
    records(model::gPreTendon, model::gPreTendonCount, {b});
    solver::SolverSettings.TableSolid = 0;
    solver::SolverSettings.TableBar = 2;
    const FlexGrid& solids = open(tables::kTableSolid);
    const FlexGrid& bars = open(tables::kTableBar);
    presentation::fncSolverShowObjectTables();
    presentation::fncSolverShowPreLoadingTables();
    for (const char* key : {"Strain Total", "Strain Total / Ultimate", "Strain PreLoading"}) {
        EXPECT_EQ(solids.text(3, key), "") << key;
        EXPECT_EQ(bars.text(3, key), "") << key;
    }
    EXPECT_EQ(flood(solids, 3, "Strain Total / Ultimate"), 0);
    EXPECT_FALSE(tables::gTableForms.isOpen(tables::kTablePreTendon));
}
