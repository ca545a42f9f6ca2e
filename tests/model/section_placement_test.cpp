// The concrete around the bars and tendons: which Solids hold an object's centre, the
// modulus and unit weight of that concrete (weighted by Number x Area), the warnings, and
// the areas taken out of the Solids with the overlap flag. Expected values by hand.
#include "model/section.h"
#include "section_fixture.h"

#include <cmath>

using namespace kova::model;
using kova::test::SectionModel;

namespace {

using Placement = SectionModel;

TEST_F(Placement, MeansOfTheSolidsWeightedByNumberTimesArea) {
    addSolid(100, 100, 50, 0, 20000, 2e-5);     // n A = 10000
    addSolid(100, 100, 150, 0, 30000, 3e-5, 3); // n A = 30000
    double Em = -1, gamma = -1;
    fncSectionCheckPlacement(Em, gamma, 0);
    // Em = (1e4 x 2e4 + 3e4 x 3e4) / 4e4 = 27500; gamma = (1e4 x 2e-5 + 3e4 x 3e-5) / 4e4
    // = 2.75e-5.
    EXPECT_DOUBLE_EQ(Em, 27500);
    EXPECT_DOUBLE_EQ(gamma, 2.75e-5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(gSolid[size_t(i)].Eg, 27500);
        EXPECT_DOUBLE_EQ(gSolid[size_t(i)].MeanUnitWeight, 2.75e-5);
    }
}

TEST_F(Placement, ConcreteAroundEachBarAndTheAreasTakenOut) {
    struct Case {
        const char* what;
        double depth, left;
        double modulus, unitWeight; // expected concrete of the bar
        double area0, area1;        // expected Solid areas (per copy) with the flag set
    };
    // Solid 0: 300 x 200 centred at depth 100 (0..200), left -150..150, E 20000, gamma
    // 2e-5, Number 1, area 60000. Solid 1: the same at depth 300 (200..400), E 30000, gamma
    // 3e-5, Number 2. A bar of area 600, Number 1.
    const Case cases[] = {
        {"inside Solid 0", 50, 0, 20000, 2e-5, 59400, 60000},
        {"inside Solid 1: its two copies each lose 300", 350, 0, 30000, 3e-5, 60000, 59700},
        {"on the bottom edge of Solid 1", 400, 0, 30000, 3e-5, 60000, 59700},
        {"on the left edge of Solid 0", 100, -150, 20000, 2e-5, 59400, 60000},
        // Both: (6e4 x 2e4 + 1.2e5 x 3e4) / 1.8e5 = 26666.67; each Solid takes half of
        // 600, Solid 1 per copy 300 / 2.
        // gamma (6e4 x 2e-5 + 1.2e5 x 3e-5) / 1.8e5 = 4.8 / 1.8e5.
        {"on the common edge", 200, 0, 4.8e9 / 1.8e5, 4.8 / 1.8e5, 59700, 59850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kova::model::resetModel();
        addSolid(300, 200, 100, 0, 20000, 2e-5);
        addSolid(300, 200, 300, 0, 30000, 3e-5, 2);
        addBar(600, c.depth, c.left, 200000, 7.85e-5);
        double Em, gamma;
        fncSectionCheckPlacement(Em, gamma, 0);
        EXPECT_NEAR(gBar[0].ConcreteModulus, c.modulus, 1e-9 * c.modulus);
        EXPECT_NEAR(gBar[0].ConcreteUnitWeight, c.unitWeight, 1e-9 * c.unitWeight);
        EXPECT_EQ(gSolid[0].Area, 60000); // the flag is off: nothing taken out
        EXPECT_EQ(gSolid[1].Area, 60000);
        fncSectionCheckPlacement(Em, gamma, 1);
        EXPECT_NEAR(gBar[0].ConcreteModulus, c.modulus, 1e-9 * c.modulus);
        EXPECT_DOUBLE_EQ(gSolid[0].Area, c.area0);
        EXPECT_DOUBLE_EQ(gSolid[1].Area, c.area1);
        EXPECT_TRUE(ports.messages.shown.empty());
    }
}

TEST_F(Placement, ObjectsOutsideEverySolidAreNamedAndKeepNoConcrete) {
    addSolid(300, 200, 100, 0, 20000, 2e-5);
    addSolid(0, 200, 300, 0, 30000, 3e-5); // width 0: holds nothing, even on its centre
    addBar(100, 50, 0, 200000, 0);         // inside, row 0
    addBar(100, 300, 0, 200000, 0);        // on the zero-width Solid only, row 1
    addBar(100, 50, 151, 200000, 0);       // just right of Solid 0, row 2
    addPreTendon(100, -1, 0, 200000, 0);   // above it, row 0
    addPosTendon(100, 201, 0, 200000, 0);  // below it, row 0
    gPosTendon[0].Row = 4;
    double Em, gamma;
    fncSectionCheckPlacement(Em, gamma, 1);
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Warning: Bar 2 is placed outside of Solids.",
                           "Warning: Bar 3 is placed outside of Solids.",
                           "Warning: PreTendon 1 is placed outside of Solids.",
                           "Warning: PosTendon 5 is placed outside of Solids."}));
    for (const auto& box : ports.messages.shown) {
        EXPECT_EQ(box.icon, kova::platform::Icon::Information);
        EXPECT_EQ(box.buttons, kova::platform::Buttons::Ok);
        EXPECT_TRUE(box.title.isEmpty()); // the application title
    }
    EXPECT_EQ(gBar[1].ConcreteModulus, 0);
    EXPECT_EQ(gBar[2].ConcreteModulus, 0);
    EXPECT_EQ(gPreTendon[0].ConcreteUnitWeight, 0);
    // Only the bar inside took its area out of Solid 0.
    EXPECT_EQ(gSolid[0].Area, 60000 - 100);
    EXPECT_EQ(gSolid[1].Area, 0);
}

TEST_F(Placement, LoweringStopsAtZeroAndNeverDividesByZero) {
    // Solid 0: 10 x 10 (area 100), E 25000. Three bars of 80 inside it, flag set: the
    // first leaves 20; the second does not fit (cut at 0, named); the third finds no
    // concrete left (modulus 0, free) and is named again.
    addSolid(10, 10, 5, 0, 25000, 2.5e-5);
    addBar(80, 5, 0, 200000, 0);
    addBar(80, 5, 0, 200000, 0);
    addBar(80, 5, 0, 200000, 0);
    double Em, gamma;
    fncSectionCheckPlacement(Em, gamma, 1);
    EXPECT_EQ(gSolid[0].Area, 0);
    EXPECT_EQ(gBar[0].ConcreteModulus, 25000);
    EXPECT_EQ(gBar[1].ConcreteModulus, 25000); // formed from the 20 left, before lowering
    EXPECT_EQ(gBar[2].ConcreteModulus, 0);
    EXPECT_EQ(gBar[2].ConcreteUnitWeight, 0);
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Warning: Bar 2 is larger than the Solids around it.",
                           "Warning: Bar 3 is larger than the Solids around it."}));
}

TEST_F(Placement, BarsThatFillASolidExactlyLeaveZeroWithoutWarning) {
    // 0.1 + 0.2 of area 0.3: the rounding residue of 0.3 - 0.1 - 0.2 is not a shortfall.
    addSolid(0.3, 1, 0.5, 0, 25000, 0);
    addBar(0.1, 0.5, 0, 200000, 0);
    addBar(0.2, 0.5, 0, 200000, 0);
    double Em, gamma;
    fncSectionCheckPlacement(Em, gamma, 1);
    EXPECT_EQ(gSolid[0].Area, 0);
    EXPECT_TRUE(ports.messages.shown.empty());
}

TEST_F(Placement, SolidsWithoutCopiesOrAreaGiveNoConcrete) {
    // A Solid of Number 0 shares an edge with one of Number 1 (E 20000): the bar on the
    // edge takes its concrete from the Solid that has some, and only that Solid gives up
    // area: the whole 50, without a warning. The copyless Solid keeps its area.
    addSolid(100, 100, 50, 0, 30000, 3e-5, 0);
    addSolid(100, 100, 150, 0, 20000, 2e-5);
    addBar(50, 100, 0, 200000, 0);
    double Em, gamma;
    fncSectionCheckPlacement(Em, gamma, 1);
    EXPECT_EQ(Em, 20000); // (0 x 1e4 x 3e4 + 1e4 x 2e4) / 1e4
    EXPECT_EQ(gBar[0].ConcreteModulus, 20000);
    EXPECT_EQ(gSolid[0].Area, 10000);
    EXPECT_EQ(gSolid[1].Area, 10000 - 50);
    EXPECT_TRUE(ports.messages.shown.empty());

    // A bar whose only Solid has no copies finds no concrete to displace: it is named.
    kova::model::resetModel();
    addSolid(100, 100, 50, 0, 30000, 3e-5, 0);
    addBar(50, 50, 0, 200000, 0);
    fncSectionCheckPlacement(Em, gamma, 1);
    EXPECT_EQ(gSolid[0].Area, 10000);
    EXPECT_EQ(ports.messages.prompts(),
              QStringList({"Warning: Bar 1 is larger than the Solids around it."}));

    // All Solids without area: the means and the concrete are 0, not a quotient of zeros.
    kova::model::resetModel();
    ports.messages.shown.clear();
    addSolid(100, 100, 50, 0, 30000, 3e-5);
    gSolid[0].Area = 0;
    addBar(50, 50, 0, 200000, 0);
    fncSectionCheckPlacement(Em, gamma, 0);
    EXPECT_EQ(Em, 0);
    EXPECT_EQ(gamma, 0);
    EXPECT_EQ(gSolid[0].Eg, 0);
    EXPECT_EQ(gBar[0].ConcreteModulus, 0);
    EXPECT_EQ(gBar[0].ConcreteUnitWeight, 0);
}

// The same through the method "1: Before" (Overlap 1 by default): a 300 x 500 Solid, a
// Solid of Number 0 covering the same place (an empty Number cell) and a bar of 100 mm2
// inside both. The bar's area comes out of the 300 x 500 Solid alone, so the gross
// g section is 150 000 - 100 + 100 = 150 000, and nothing is reported.
TEST_F(Placement, ACopylessSolidTakesNoShareInTheSectionParameters) {
    addSolid(300, 500, 250, 0, 30000, 2.4e-5);
    addSolid(300, 500, 250, 0, 30000, 2.4e-5, 0);
    addBar(100, 450, 0, 200000, 7.85e-5);
    fncSectionGeometry();
    const auto rec = sectionParameters(SectionMethod::Before);
    EXPECT_DOUBLE_EQ(rec[0].A, 150000);
    EXPECT_DOUBLE_EQ(gSolid[0].Area, 150000 - 100);
    EXPECT_DOUBLE_EQ(gSolid[1].Area, 150000);
    EXPECT_TRUE(ports.messages.shown.empty());
}

} // namespace
