// The section parameters of the g, c, d and e sections by the three methods. Every
// expected number is worked out by hand from the section's definition (sums of n x A,
// n x A x d and the parallel-axis rule about the combination's own centroid); the
// comments give the arithmetic.
#include "model/section.h"
#include "model/section_table.h"
#include "section_fixture.h"

#include <cmath>

using namespace kova::model;
using kova::test::SectionModel;

namespace {

constexpr double kTol = 1e-12; // relative

void expectClose(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, kTol * std::max(1.0, std::fabs(expected))) << what;
}

class Methods : public SectionModel {
protected:
    // Extents (and nothing else: N = 0 skips the segments) before the methods.
    void geometry() { fncSectionGeometry(); }

    // The one-bar model: a 300 x 500 rectangle from depth 0 to 500 (E 25000, unit weight
    // 2.5e-5) with a bar of area 1000 at depth 450 (E 200000, unit weight 7.85e-5).
    void oneBarModel() {
        addSolid(300, 500, 250, 0, 25000, 2.5e-5);
        addBar(1000, 450, 0, 200000, 7.85e-5);
        geometry();
    }

    // A 200 x 400 rectangle (depth 0 to 400, E 25000, unit weight 2.5e-5) with a bar of
    // 2500 at depth 350 and a PosTendon of 1250 at depth 340 (both E 200000, unit weight
    // 7.85e-5): modular ratio 200000 / 25000 = 8.
    void transformedModel() {
        addSolid(200, 400, 200, 0, 25000, 2.5e-5);
        addBar(2500, 350, 0, 200000, 7.85e-5);
        addPosTendon(1250, 340, 0, 200000, 7.85e-5);
        geometry();
    }
};

TEST_F(Methods, ARectangleGivesTheSameSectionByEveryMethod) {
    // b 300, h 500, depth 250 (top 0), E 30000, unit weight 2.4e-5: A = 1.5e5,
    // I = 300 x 500^3 / 12 = 3.125e9, Z' = Z = I / 250 = 1.25e7, EA = 4.5e9,
    // EI = 9.375e13, w = 1.5e5 x 2.4e-5 = 3.6.
    addSolid(300, 500, 250, 0, 30000, 2.4e-5);
    geometry();
    const char* const notes[4] = {"Solid + Bar + PreTendon + PosTendon", "Eq.Solid",
                                  "Eq.Solid + Eq.Bar + Eq.PreTendon",
                                  "Eq.Solid + Eq.Bar + Eq.PreTendon + Eq.PosTendon"};
    for (SectionMethod m : {SectionMethod::Skimp, SectionMethod::After, SectionMethod::Before}) {
        const auto rec = sectionParameters(m);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "method " << int(m) << " section " << c);
            const typSectionParameter& r = rec[size_t(c)];
            expectClose(r.A, 1.5e5, "A");
            expectClose(r.yg, 250, "yg");
            expectClose(r.y, 250, "y");
            expectClose(r.I, 3.125e9, "I");
            expectClose(r.ZPrime, 1.25e7, "Z'");
            expectClose(r.Z, 1.25e7, "Z");
            expectClose(r.E, 30000, "E");
            expectClose(r.EI, 9.375e13, "EI");
            expectClose(r.EA, 4.5e9, "EA");
            expectClose(r.Eg, 30000, "Eg");
            expectClose(r.w, 3.6, "w");
            expectClose(r.rmg, 2.4e-5, "rmg");
            EXPECT_EQ(r.Note, notes[c]);
            EXPECT_EQ(r.NoValue, 0);
        }
    }
}

TEST_F(Methods, OneBarBeforeAndAfterShareAreaAndStiffnessNotCentroid) {
    oneBarModel();
    const auto before = sectionParameters(SectionMethod::Before);
    EXPECT_EQ(gSolid[0].Area, 149000); // the hole sits in the Solid's record
    gSolid[0].Area = 150000;           // back to the area as read
    const auto after = sectionParameters(SectionMethod::After);
    const auto skimp = sectionParameters(SectionMethod::Skimp);

    // g, "1: Before": Solid 149000 at 250 plus bar 1000 at 450. A = 150000,
    // yg = (149000 x 250 + 1000 x 450) / 150000 = 251.3333; I = 149000 x 500^2 / 12
    // + 149000 (4/3)^2 + 1000^2 / (4 pi) + 1000 (596/3)^2 = 3104166666.67 + 264888.89
    // + 79577.47 + 39468444.44 = 3143979577.47; EA = 149000 x 25000 + 1000 x 200000.
    expectClose(before[0].A, 150000, "Before A");
    expectClose(before[0].yg, 37.7e6 / 150000, "Before yg");
    expectClose(before[0].I, 3143979577.471546, "Before I");
    expectClose(before[0].EA, 3.925e9, "Before EA");
    // w = 149000 x 2.5e-5 + 1000 x 7.85e-5 = 3.725 + 0.0785.
    expectClose(before[0].w, 3.8035, "Before w");

    // g, "2: After": full Solid, less the hole at the bar's depth (area 1000, modulus
    // and weight of the concrete), plus the bar: A = 150000, yg = 250, and the hole's
    // and the bar's second moments cancel: I = 3.125e9. EA = 3.75e9 - 2.5e7 + 2e8.
    expectClose(after[0].A, 150000, "After A");
    expectClose(after[0].yg, 250, "After yg");
    expectClose(after[0].I, 3.125e9, "After I");
    expectClose(after[0].EA, 3.925e9, "After EA");
    // w = 3.75 - 1000 x 2.5e-5 + 1000 x 7.85e-5.
    expectClose(after[0].w, 3.8035, "After w");

    // g, "3: Skimp" (no overlap, no own inertia of the bar): the bar's area on top.
    // A = 151000, yg = (37.5e6 + 450000) / 151000 = 251.3245; I = 3.125e9
    // + 150000 (250 - yg)^2 + 1000 (450 - yg)^2 = 3164735099.34.
    expectClose(skimp[0].A, 151000, "Skimp A");
    expectClose(skimp[0].A - before[0].A, 1000, "Skimp adds the bar");
    expectClose(skimp[0].yg, 37.95e6 / 151000, "Skimp yg");
    expectClose(skimp[0].I, 3164735099.337748, "Skimp I");

    // c, "1: Before": the lowered Solid alone, transformed with Em = 25000: A = 149000,
    // yg = 250, I = 149000 x 500^2 / 12 = 3104166666.67. c, "2: After": 150000 less the
    // hole's 1000 x 25000 / 25000: A = 149000, yg = (37.5e6 - 450000) / 149000
    // = 248.6577, I = 3.125e9 + 150000 (250 - yg)^2 - (1000^2 / (4 pi)
    // + 1000 (450 - yg)^2) = 3084651966.15.
    expectClose(before[1].A, 149000, "Before c A");
    expectClose(before[1].yg, 250, "Before c yg");
    expectClose(before[1].I, 3104166666.6666665, "Before c I");
    expectClose(after[1].A, 149000, "After c A");
    expectClose(after[1].yg, 37.05e6 / 149000, "After c yg");
    expectClose(after[1].I, 3084651966.152615, "After c I");

    // d, "1: Before": modular ratio 8, bar 8000 at 450. A = 157000,
    // yg = (37.25e6 + 3.6e6) / 157000 = 260.1911, y = 500 - yg; I = 3104166666.67
    // + 149000 (250 - yg)^2 + 8 (1000^2 / (4 pi) + 1000 (450 - yg)^2) = 3408497553.95;
    // E = EA / A = 3.925e9 / 157000 = 25000; Eg = EA / Ag = 3.925e9 / 150000.
    const typSectionParameter& d = before[2];
    expectClose(d.A, 157000, "d A");
    expectClose(d.yg, 40.85e6 / 157000, "d yg");
    expectClose(d.y, 500 - 40.85e6 / 157000, "d y");
    expectClose(d.I, 3408497553.9549575, "d I");
    expectClose(d.ZPrime, 3408497553.9549575 / (40.85e6 / 157000), "d Z'");
    expectClose(d.Z, 3408497553.9549575 / (500 - 40.85e6 / 157000), "d Z");
    expectClose(d.E, 25000, "d E");
    expectClose(d.EI, 3408497553.9549575 * 25000, "d EI");
    expectClose(d.Eg, 3.925e9 / 150000, "d Eg");
    expectClose(d.rmg, 3.8035 / 150000, "d rmg");
    // Without tendons the e section is the d section.
    expectClose(before[3].I, d.I, "e I");
    // "2: After" d: 149000 + 8000 = 157000, yg = (37.05e6 + 3.6e6) / 157000.
    expectClose(after[2].A, 157000, "After d A");
    expectClose(after[2].yg, 40.65e6 / 157000, "After d yg");
}

TEST_F(Methods, TransformedSectionsWithTheModularRatio) {
    transformedModel();
    typSectionParameter d, e;
    fncSectionMethodSkimp(d, e);
    // "3: Skimp" with its defaults: no overlap, no own inertia of bars. Bar 2500 x 8
    // = 20000 at 350; PosTendon 1250 x 8 = 10000 at 340; concrete 80000 at 200.
    // d: A = 100000, yg = (16e6 + 7e6) / 1e5 = 230, y = 170,
    //    I = 200 x 400^3 / 12 + 80000 x 30^2 + 20000 x 120^2 = 1426666666.67,
    //    EA = 2e9 + 5e8, E = 25000, Ag = 80000 + 2500 + 1250 = 83750,
    //    w = 2 + 2500 x 7.85e-5 = 2.19625.
    expectClose(d.A, 100000, "d A");
    expectClose(d.yg, 230, "d yg");
    expectClose(d.y, 170, "d y");
    expectClose(d.I, 1426666666.6666667, "d I");
    expectClose(d.ZPrime, 1426666666.6666667 / 230, "d Z'");
    expectClose(d.Z, 1426666666.6666667 / 170, "d Z");
    expectClose(d.E, 25000, "d E");
    expectClose(d.EI, 1426666666.6666667 * 25000, "d EI");
    expectClose(d.EA, 2.5e9, "d EA");
    expectClose(d.Eg, 2.5e9 / 83750, "d Eg");
    expectClose(d.w, 2.19625, "d w");
    expectClose(d.rmg, 2.19625 / 83750, "d rmg");
    EXPECT_EQ(d.Note, "Eq.Solid + Eq.Bar + Eq.PreTendon");
    // e: A = 110000, yg = (23e6 + 3.4e6) / 110000 = 240, y = 160,
    //    I = 1066666666.67 + 80000 x 40^2 + 20000 x 110^2 + 10000 x 100^2 = 1536666666.67,
    //    EA = 2.75e9, w = 2.19625 + 1250 x 7.85e-5 = 2.294375.
    expectClose(e.A, 110000, "e A");
    expectClose(e.yg, 240, "e yg");
    expectClose(e.y, 160, "e y");
    expectClose(e.I, 1536666666.6666667, "e I");
    expectClose(e.EA, 2.75e9, "e EA");
    expectClose(e.w, 2.294375, "e w");
    EXPECT_EQ(e.Note, "Eq.Solid + Eq.Bar + Eq.PreTendon + Eq.PosTendon");
    // g: A = 83750, yg = (16e6 + 875000 + 425000) / 83750 = 206.5672, E = 2.75e9 / 83750.
    const auto skimp = sectionParameters(SectionMethod::Skimp);
    expectClose(skimp[0].yg, 17.3e6 / 83750, "g yg");
    expectClose(skimp[0].E, 2.75e9 / 83750, "g E");
    expectClose(skimp[0].I, 1143804726.368159, "g I");

    // "2: After": the PosTendon's hole is taken out of the c and d sections too, though
    // neither holds the PosTendon. c: A = 80000 - 2500 - 1250 = 76250,
    // yg = (16e6 - 875000 - 425000) / 76250; d: A = 76250 + 20000.
    fncSectionMethodAfter(d, e);
    const auto after = sectionParameters(SectionMethod::After);
    expectClose(after[1].A, 76250, "After c A");
    expectClose(after[1].yg, 14.7e6 / 76250, "After c yg");
    expectClose(d.A, 96250, "After d A");
    expectClose(d.yg, 21.7e6 / 96250, "After d yg");
    expectClose(e.A, 106250, "After e A");
}

TEST_F(Methods, InertiaOptionOffDropsOnlyTheBarsOwnInertia) {
    oneBarModel();
    setOption("SectionParameter1BeforeConsideresInertia", "0");
    const auto before = sectionParameters(SectionMethod::Before);
    // 3143979577.47 less the bar's 1000^2 / (4 pi) = 79577.47: 3104166666.67 + 264888.89
    // + 39468444.44 = 3143900000 (the Solid's own 3104166666.67 stays).
    expectClose(before[0].I, 3143900000, "I");

    // Values other than 1 count as off.
    for (const char* value : {"-1", "2", "x"}) {
        gSolid[0].Area = 150000;
        setOption("SectionParameter1BeforeConsideresInertia", value);
        expectClose(sectionParameters(SectionMethod::Before)[0].I, 3143900000, value);
    }
}

TEST_F(Methods, ABarOutsideTheSolidsIsFreeAndWarnedAtEveryCall) {
    addSolid(300, 500, 250, 0, 25000, 2.5e-5);
    addBar(1000, 600, 0, 200000, 7.85e-5); // below the Solid
    geometry();
    typSectionParameter d, e;
    fncSectionMethodSkimp(d, e);
    fncSectionMethodAfter(d, e);
    const auto after = sectionParameters(SectionMethod::After);
    fncSectionMethodBefore(d, e);
    // Nothing is taken out for it: g A = 151000 in "2: After"; d holds 8 x 1000 at 600:
    // A = 158000, yg = (37.5e6 + 4.8e6) / 158000; the Solid keeps its area.
    expectClose(after[0].A, 151000, "After g A");
    expectClose(d.A, 158000, "Before d A");
    expectClose(d.yg, 42.3e6 / 158000, "Before d yg");
    EXPECT_EQ(gSolid[0].Area, 150000);
    EXPECT_EQ(ports.messages.prompts(),
              QStringList(4, "Warning: Bar 1 is placed outside of Solids."));
}

TEST_F(Methods, EveryMethodStartsFromTheAreasAsRead) {
    oneBarModel();
    setOption("SectionParameter3SkimpConsideresOverlap", "1");
    typSectionParameter d3, e3, d2, e2, d1, e1;
    fncSectionMethodSkimp(d3, e3);
    EXPECT_EQ(gSolid[0].Area, 150000); // Skimp puts its lowering back
    fncSectionMethodAfter(d2, e2);
    fncSectionMethodBefore(d1, e1);
    // Lowered once, by "1: Before": the solver sees 150000 - 1000.
    EXPECT_EQ(gSolid[0].Area, 149000);
    // The d sections as in the one-bar test: "1: Before" yg = 40.85e6 / 157000 (a second
    // lowering would give (148000 x 250 + 8000 x 450) / 156000), "2: After" 40.65e6 / 157000.
    expectClose(d1.yg, 40.85e6 / 157000, "Before d yg");
    expectClose(d2.yg, 40.65e6 / 157000, "After d yg");
    // "3: Skimp" with Overlap on: the bar's area replaces concrete as in "1: Before", but
    // the bar has no own inertia: d I = 3408497553.95 - 8 x 79577.47.
    expectClose(d3.A, 157000, "Skimp d A");
    expectClose(d3.I, 3408497553.9549575 - 8 * 1e6 / kSectionPi / 4, "Skimp d I");
}

TEST_F(Methods, QuantitiesWithoutValueHoldZeroAndAreMarked) {
    constexpr uint16_t kTransformed = BitA | BitYg | BitY | BitI | BitZPrime | BitZ | BitE | BitEI;
    struct Case {
        const char* what;
        void (*build)(Methods&);
        uint16_t g, c; // expected no-value bits of the g and c sections ("1: Before")
    };
    const Case cases[] = {
        // Em = 0: nothing can be transformed; the g section is whole. The bar finds
        // concrete of modulus 0 and is free.
        {"Solid modulus 0",
         [](Methods& t) {
             t.addSolid(300, 500, 250, 0, 0, 2.5e-5);
             t.addBar(1000, 450, 0, 200000, 7.85e-5);
         },
         0, kTransformed},
        // No area at all: the g section's area is a plain sum, 0, but it has no
        // centroid and no ratio to Ag; Em has no value, so nothing can be transformed.
        {"no area",
         [](Methods& t) {
             t.addSolid(300, 500, 250, 0, 25000, 2.5e-5);
             gSolid[0].Area = 0;
         },
         uint16_t(kTransformed & ~BitA) | BitEg | BitRmg, kTransformed | BitEg | BitRmg},
        // The only area lies on the top edge (a Solid of height 0 at depth 0; a Solid
        // without area reaches down to 100): no section modulus towards the top.
        {"centroid at the top",
         [](Methods& t) {
             t.addSolid(100, 0, 0, 0, 25000, 2.5e-5);
             gSolid[0].Area = 100;
             t.addSolid(10, 100, 50, 0, 25000, 2.5e-5);
             gSolid[1].Area = 0;
         },
         BitZPrime, BitZPrime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetModel();
        c.build(*this);
        geometry();
        typSectionParameter d, e;
        fncSectionMethodSkimp(d, e);
        fncSectionMethodAfter(d, e);
        const auto rec = sectionParameters(SectionMethod::Before);
        EXPECT_EQ(rec[0].NoValue, c.g);
        EXPECT_EQ(rec[1].NoValue, c.c);
        for (const auto& r : rec) {
            // Every field is a finite number; one without value holds 0 for the solver.
            const double fields[12] = {r.A, r.yg, r.y,  r.I,  r.ZPrime, r.Z,
                                       r.E, r.EI, r.EA, r.Eg, r.w,      r.rmg};
            for (int i = 0; i < 12; ++i) {
                EXPECT_TRUE(std::isfinite(fields[i])) << "field " << i;
                const bool noValue = r.NoValue & (1u << i);
                EXPECT_TRUE(!noValue || fields[i] == 0) << "field " << i;
            }
        }
    }
}

} // namespace
