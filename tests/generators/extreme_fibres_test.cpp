// The extreme fibres: where the two zero-height rows go, what they copy, and that they
// sit on the section's faces without adding area.
#include "solid_test_support.h"

#include "sheets/flexgrid_toolkit.h"

#include <gtest/gtest.h>

using namespace kova;
using namespace kova::generators;
using namespace kova::generators::test;

namespace {

// Height, Depth, Left, Width, Area, Output, Watch Strain of a row.
QStringList extremeCells(const platform::FlexGrid& g, int row) {
    QStringList out;
    for (const char* key : {"Height", "Depth", "Left", "Width", "Area", "Output", "Watch Strain"})
        out << at(g, row, key);
    return out;
}

std::vector<QStringList> block(const platform::FlexGrid& g, int first, int last) {
    std::vector<QStringList> out;
    for (int r = first; r <= last; ++r)
        out.push_back(extremeCells(g, r));
    return out;
}

SolidInput whole(int16_t shape, double A, double B, double C, double T, double L) {
    SolidInput in = wholeSection(shape, A, B, C, T, L);
    in.extreme = 1;
    return in;
}

const QString kUltimate = "0.0035";
const QString kFlexural = "-0.000144823407690844";

} // namespace

TEST(ExtremeFibres, WorkedExampleSixRows) {
    // Trapezoid 80/0/100 by height 25: fibres at 12.5 ... 87.5 of widths 70 ... 10.
    SolidRun run(byHeight(whole(WholeTrapezoid, 80, 0, 100, 0, 0), 25));
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.grid.rows(), 13 + 6);
    EXPECT_EQ(block(run.grid, 3, 8),
              std::vector<QStringList>({{"0", "0", "0", "70", "0", "True", kUltimate},
                                        {"25", "12.5", "0", "70", "1750", "False", ""},
                                        {"25", "37.5", "0", "50", "1250", "False", ""},
                                        {"25", "62.5", "0", "30", "750", "False", ""},
                                        {"25", "87.5", "0", "10", "250", "False", ""},
                                        {"0", "100", "0", "10", "0", "True", kFlexural}}));
    // Not ticked: the four fibre rows alone.
    SolidInput off = byHeight(whole(WholeTrapezoid, 80, 0, 100, 0, 0), 25);
    off.extreme = 0;
    SolidRun plain(off);
    EXPECT_EQ(plain.rows.size(), 4u);
}

TEST(ExtremeFibres, OneFibreBecomesThreeRows) {
    SolidRun run(byHeight(whole(WholeTrapezoid, 40, 40, 100, 10, 2), 100));
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(block(run.grid, 3, 5),
              std::vector<QStringList>({{"0", "10", "2", "40", "0", "True", kUltimate},
                                        {"100", "60", "2", "40", "4000", "False", ""},
                                        {"0", "110", "2", "40", "0", "True", kFlexural}}));
    EXPECT_EQ(run.grid.rows(), 13 + 3);
}

TEST(ExtremeFibres, OnTheFacesOfEveryShapeWithoutArea) {
    SolidInput ishape = whole(WholeIShape, 600, 200, 400, 35, -4);
    ishape.D = 100;
    ishape.E = 500;
    ishape.F = 150;
    SolidInput hollow = whole(WholeEllipse, 500, 0, 800, -100, 10);
    hollow.hollowShape = HollowTrapezoid;
    hollow.a = 100;
    hollow.b = 180;
    hollow.c = 300;
    hollow.t = 150;
    hollow.l = -20;
    const struct {
        const char* what;
        SolidInput in;
        double top, bottom, area; // faces and the area without the extreme fibres
    } cases[] = {
        {"I-shape", byNumber(ishape, 50), 35, 35 + 750, 220000},
        {"trapezoid", byNumber(whole(WholeTrapezoid, 300, 500, 600, -120, 15), 29), -120, 480,
         240000},
        {"ellipse", byNumber(whole(WholeEllipse, 300, 0, 600, 40, -8), 20), 40, 640, 0},
        {"hollow ellipse", byNumber(hollow, 40), -100, 700, 0},
    };
    for (const auto& c : cases) {
        SolidRun run(c.in);
        ASSERT_TRUE(run.ok) << c.what;
        const Fibre& top = run.rows.front();
        const Fibre& bottom = run.rows.back();
        EXPECT_NEAR(top.depth, c.top, 1e-9) << c.what;
        EXPECT_NEAR(bottom.depth, c.bottom, 1e-9) << c.what;
        EXPECT_EQ(top.texts[0], "0") << c.what;
        EXPECT_EQ(bottom.texts[0], "0") << c.what;
        EXPECT_EQ(top.texts[4], "0") << c.what;
        EXPECT_EQ(bottom.texts[4], "0") << c.what;
        // The extreme fibre takes the outermost layer's width (an ellipse's chord there,
        // not its zero width at the face).
        EXPECT_EQ(top.texts[3], run.rows[1].texts[3]) << c.what;
        EXPECT_EQ(bottom.texts[3], run.rows[run.rows.size() - 2].texts[3]) << c.what;
        EXPECT_GT(top.width, 0) << c.what;
        // The depths never decrease down the block.
        for (size_t r = 1; r < run.rows.size(); ++r)
            EXPECT_LE(run.rows[r - 1].depth, run.rows[r].depth) << c.what << " " << r;
        if (c.area > 0) {
            EXPECT_NEAR(sums(run.rows).area, c.area, c.area * 1e-12) << c.what;
        }
    }
}

TEST(ExtremeFibres, BesideAFlushHollowTheyTakeTheOuterSideFibres) {
    // Flush top: the first two rows are the side fibres of the top layer; the first of
    // them (the left one) gives the top extreme fibre its Left and Width.
    SolidInput top = whole(WholeTrapezoid, 400, 400, 300, 50, 0);
    top.hollowShape = HollowTrapezoid;
    top.a = top.b = 200;
    top.c = 200;
    top.t = 50;
    top.l = 20;
    SolidRun a(byHeight(top, 100));
    ASSERT_TRUE(a.ok);
    // Side fibres beside the hollow -80..120 in the outline -200..200: Left -140 Width 120,
    // Left 160 Width 80.
    EXPECT_EQ(block(a.grid, 3, 5),
              std::vector<QStringList>({{"0", "50", "-140", "120", "0", "True", kUltimate},
                                        {"100", "100", "-140", "120", "12000", "False", ""},
                                        {"100", "100", "160", "80", "8000", "False", ""}}));
    // Flush bottom: the last of the deepest rows is the second side fibre; the new row
    // goes between the two side fibres of the last layer and takes its geometry.
    SolidInput bottom = top;
    bottom.t = 150;
    SolidRun b(byHeight(bottom, 100));
    ASSERT_TRUE(b.ok);
    const int last = b.grid.rows() - 10 - 1;
    EXPECT_EQ(block(b.grid, last - 2, last),
              std::vector<QStringList>({{"100", "300", "-140", "120", "12000", "False", ""},
                                        {"100", "300", "160", "80", "8000", "False", ""},
                                        {"0", "350", "160", "80", "0", "True", kFlexural}}));
    EXPECT_EQ(extremeCells(b.grid, 3),
              QStringList({"0", "50", "0", "400", "0", "True", kUltimate}));
}

TEST(ExtremeFibres, RowsBeforeTheRunAreNeitherReadNorMoved) {
    platform::FlexGrid g;
    sheets::layOutSheetGrid(g, model::KindSolid);
    // Objects shallower and deeper than any fibre: the scans start at the run's first row.
    put(g, 3, "Depth", "-1000");
    put(g, 4, "Depth", "1000000");
    const RowTemplate mSolid = factoryRowTemplate(model::KindSolid);
    ASSERT_TRUE(fncAddRectSolids(g, byHeight(whole(WholeTrapezoid, 80, 0, 100, 0, 0), 25), mSolid));
    EXPECT_EQ(at(g, 3, "Depth"), "-1000");
    EXPECT_EQ(at(g, 4, "Depth"), "1000000");
    EXPECT_EQ(extremeCells(g, 5), QStringList({"0", "0", "0", "70", "0", "True", kUltimate}));
    EXPECT_EQ(extremeCells(g, 10), QStringList({"0", "100", "0", "10", "0", "True", kFlexural}));
    EXPECT_EQ(sheets::fncFlexGridUsedRows(g), 11);
}

TEST(ExtremeFibres, WatchStrainsAreTheTemplatesTexts) {
    RowTemplate mSolid = factoryRowTemplate(model::KindSolid);
    const auto set = [&](const char* key, TemplateValue v) {
        const auto& fields = rowTemplateFields(model::KindSolid);
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].key == key) mSolid.values[i] = v;
    };
    set("Ultimate Strain", 0.0);
    set("Flexural Strain", -1.5e-4);
    set("Watch Strain", QString("0.002"));
    set("Output", true);
    platform::FlexGrid g;
    sheets::layOutSheetGrid(g, model::KindSolid);
    ASSERT_TRUE(fncAddRectSolids(g, byHeight(whole(WholeTrapezoid, 80, 0, 100, 0, 0), 50), mSolid));
    EXPECT_EQ(block(g, 3, 6),
              std::vector<QStringList>({{"0", "0", "0", "60", "0", "True", "0"},
                                        {"50", "25", "0", "60", "3000", "True", "0.002"},
                                        {"50", "75", "0", "20", "1000", "True", "0.002"},
                                        {"0", "100", "0", "20", "0", "True", "-0.00015"}}));
}
