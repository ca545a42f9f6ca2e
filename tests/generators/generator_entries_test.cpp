// The dialogs' entries: first-opening defaults, stored values read back, hand-edited
// values put right, the store's keys and order, the number test by box type, and the
// fibre-height and Finish checks with their messages (section heights worked by hand).
#include "generators/generator_entries.h"

#include "generators/generator_fixture.h"
#include "generators/wizard_pages.h"
#include "platform/internal_error.h"
#include "platform/scripted.h"
#include "util/settings.h"

#include <QFile>

using namespace kova;
using namespace kova::generators;

namespace {

// Fixture over the settings file. write replaces the whole file with hand-typed text, and contents
// reads it back as bytes (empty when it cannot be opened). ports records each message box shown,
// so a test can check the prompt and icon.
class Entries : public test::TempSettings {
protected:
    void write(const QByteArray& text) {
        QFile f(util::settingsFilePath());
        // ASSERT_TRUE in a void helper returns only from the helper, not from the test that called
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray contents() const {
        QFile f(util::settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList prompts() const { return ports.messages.prompts(); }
    platform::ScopedPorts ports;
};

} // namespace

// With nothing stored, every box reads "0" and the counts, fibre height, ratio and ticks take
// their defaults.
TEST_F(Entries, FirstOpeningDefaults) {
    const RectEntries r = loadRectEntries();
    EXPECT_EQ(r.wholeShape, WholeTrapezoid);
    EXPECT_EQ(r.hollowShape, HollowNone);
    for (const QString& box : r.boxes)
        EXPECT_EQ(box, "0");
    EXPECT_EQ(r.fiberMode, FibersByNumber);
    EXPECT_EQ(r.fiberCount, "100");
    EXPECT_EQ(r.fiberHeight, "10");
    EXPECT_EQ(r.extreme, 1);

    const PointEntries p = loadPointEntries(model::KindBar);
    EXPECT_EQ(p.shape, ArrangeTrapezoid);
    for (const QString& box : p.boxes)
        EXPECT_EQ(box, "0");
    EXPECT_EQ(p.countH, "2");
    EXPECT_EQ(p.countV, "2");
    EXPECT_EQ(p.setTop, 1);
    EXPECT_EQ(p.ratio, "0.8");
}

// Box i is stored as i+1 followed by ".50", so BoxA is "1.50" and the last box, Boxl, is "13.50".
// BoxT is then overwritten with a negative value.
TEST_F(Entries, StoredAsTypedAndReadBackAsNumbers) {
    RectEntries r;
    r.wholeShape = WholeIShape;
    r.hollowShape = HollowEllipse;
    for (int i = 0; i < kRectBoxes; ++i)
        r.boxes[i] = QString::number(i + 1) + ".50";
    r.boxes[BoxT] = "-2.50";
    r.fiberMode = FibersByHeight;
    r.fiberCount = "007";
    r.fiberHeight = "12.0";
    r.extreme = 0;
    ASSERT_TRUE(storeRectEntries(r));
    const QByteArray ini = contents();
    // Keys after the tag, in the store's order, texts as typed.
    const QList<QByteArray> keys{"1Whole_Arrangement=2", "1Hollow_Arrangement=1", "1Whole_A=1.50",
                                 "1Whole_T=-2.50",       "1Hollow_l=13.50",       "1Fibers=1",
                                 "1Fibers_in_Number=007", "1Fibers_in_Height=12.0", "1Extreme=0"};
    // Each key is searched from where the previous one was found, so the keys must appear in this
    // order, and not merely be present.
    qsizetype at = 0;
    for (const QByteArray& key : keys) {
        const qsizetype found = ini.indexOf(key, at);
        ASSERT_GE(found, 0) << key.constData();
        at = found;
    }
    // Reading back turns the typed texts into numbers: "1.50" becomes "1.5", "007" becomes "7" and
    // "12.0" becomes "12".
    const RectEntries back = loadRectEntries();
    EXPECT_EQ(back.wholeShape, WholeIShape);
    EXPECT_EQ(back.hollowShape, HollowEllipse);
    EXPECT_EQ(back.boxes[BoxA], "1.5");
    EXPECT_EQ(back.boxes[BoxT], "-2.5");
    EXPECT_EQ(back.fiberCount, "7");
    EXPECT_EQ(back.fiberHeight, "12");
    EXPECT_EQ(back.extreme, 0);
}

// Out-of-range values are replaced without a prompt. Whole 3 reads as 0 and hollow -1 as 2. Fibers
// 2 reads as 0, count 3 as the minimum 5, and Extreme 7 as 1. Arrangement 9 reads as 0, H 1 as 2,
// V 900 as 500, and SetTop -1 as 1.
TEST_F(Entries, HandEditedValuesReadAsTheDialogCanShowThem) {
    write("[frmAddRect]\n1Whole_Arrangement=3\n1Hollow_Arrangement=-1\n1Fibers=2\n"
          "1Fibers_in_Number=3\n1Extreme=7\n"
          "[frmAddPoint]\n2Arrangement=9\n2Number_H=1\n2Number_V=900\n2SetTop=-1\n"
          "3Number_H=70000\n");
    const RectEntries r = loadRectEntries();
    EXPECT_EQ(r.wholeShape, 0);
    EXPECT_EQ(r.hollowShape, 2);
    EXPECT_EQ(r.fiberMode, 0);
    EXPECT_EQ(r.fiberCount, "5");
    EXPECT_EQ(r.extreme, 1);
    const PointEntries p = loadPointEntries(model::KindBar);
    EXPECT_EQ(p.shape, 0);
    EXPECT_EQ(p.countH, "2");
    EXPECT_EQ(p.countV, "500");
    EXPECT_EQ(p.setTop, 1);
    EXPECT_EQ(loadPointEntries(model::KindPreTendon).countH, "2"); // beyond 16 bits: default
    EXPECT_TRUE(prompts().isEmpty());
}

// Bar entries use the "2" key prefix, and another point kind reads its own defaults. The ratio is
// written once and read by every kind. A Solid, or a kind number of 6, throws InternalError.
TEST_F(Entries, EachPointKindKeepsItsOwnEntriesAndTheRatioIsShared) {
    PointEntries bar;
    bar.boxes = {"100", "0", "50", "20", "-5"};
    bar.shape = ArrangeEllipse;
    bar.setTop = 0;
    bar.ratio = "1.25";
    ASSERT_TRUE(storePointEntries(model::KindBar, bar));
    const QByteArray ini = contents();
    EXPECT_TRUE(ini.contains("2A=100"));
    EXPECT_TRUE(ini.contains("2SetTop=0"));
    // Either form is accepted because the ratio only has to be stored as PointWidthRatio.
    EXPECT_TRUE(ini.contains("[Chart]\nPointWidthRatio=1.25") || ini.contains("PointWidthRatio=1.25"));
    const PointEntries pre = loadPointEntries(model::KindPreTendon);
    EXPECT_EQ(pre.boxes[PointA], "0");
    EXPECT_EQ(pre.shape, ArrangeTrapezoid);
    EXPECT_EQ(pre.ratio, "1.25");
    EXPECT_EQ(loadPointEntries(model::KindBar).boxes[PointL], "-5");
    EXPECT_THROW(loadPointEntries(model::KindSolid), platform::InternalError);
    EXPECT_THROW(storePointEntries(6, bar), platform::InternalError);
    EXPECT_EQ(pointCaption(model::KindPosTendon), "Add PosTendon");
}

TEST_F(Entries, NumberTestFollowsTheBoxType) {
    struct Case {
        const char* text;
        bool dbl, signedDbl, integer;
    };
    // "-3" and "-0" pass only the signed test. "1e3" passes all three tests, the integer one
    // included. "inf", "." and "" pass none.
    const Case cases[] = {
        {"12", true, true, true},      {"2.50", true, true, false},  {"-3", false, true, false},
        {"-0", false, true, false},    {"", false, false, false},    {".", false, false, false},
        {"1.2.3", false, false, false}, {"1e3", true, true, true},   {"inf", false, false, false},
        {"abc", false, false, false},  {"0", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxHoldsNumber(c.text, kTypeDouble), c.dbl) << c.text;
        EXPECT_EQ(boxHoldsNumber(c.text, kTypeSignedDouble), c.signedDbl) << c.text;
        EXPECT_EQ(boxHoldsNumber(c.text, kTypeInteger), c.integer) << c.text;
    }
    EXPECT_EQ(rectBoxType(BoxT), kTypeSignedDouble);
    EXPECT_EQ(rectBoxType(Boxl), kTypeSignedDouble);
    EXPECT_EQ(rectBoxType(BoxF), kTypeDouble);
    EXPECT_EQ(pointBoxType(PointC, ArrangeLine), kTypeSignedDouble);
    EXPECT_EQ(pointBoxType(PointC, ArrangeEllipse), kTypeDouble);
    EXPECT_EQ(pointBoxType(PointT, ArrangeTrapezoid), kTypeSignedDouble);
}

// Empty or non-numeric boxes become 0, so A and D are 0. Counts of "" and "99999" both give 0.
TEST_F(Entries, TextsBecomeTheGeneratorsInputs) {
    RectEntries r;
    r.boxes = {"", "2", "3", "x", "5", "6", "-7", "8", "9", "10", "11", "12", "13"};
    r.fiberCount = "1.5"; // halves to even
    const SolidInput in = solidInput(r);
    EXPECT_EQ(in.A, 0);
    EXPECT_EQ(in.D, 0);
    EXPECT_EQ(in.T, -7);
    EXPECT_EQ(in.l, 13);
    EXPECT_EQ(in.fiberCount, 2);
    PointEntries p;
    p.countH = "";
    p.countV = "99999";
    const PointInput pi = pointInput(p);
    EXPECT_EQ(pi.NH, 0);
    EXPECT_EQ(pi.NV, 0);
}

TEST_F(Entries, FibreHeightCheck) {
    struct Case {
        const char* height;
        double sectionHeight;
        const char* result;
        const char* message; // "" for none
    };
    // The height is checked against section height / 500 and / 5. For example, 1000 / 1 = 1000
    // fibres is more than 500, so the height becomes 1000 / 500 = 2. Also, 1000 / 250 = 4 is fewer
    // than 5, so it becomes 1000 / 5 = 200. Likewise 600 / 500 = 1.2 and 333 / 5 = 66.6. A zero
    // section height gives 0 / 5 = 0.
    const Case cases[] = {
        {"1", 1000, "2", "Height for Maximum Fibers Number (500) is set."},     // 1000 fibres
        {"250", 1000, "200", "Height for Minimum Fibers Number (5) is set."},   // 4 fibres
        {"200", 1000, "200", ""},                                               // exactly 5
        {"2", 1000, "2", ""},                                                   // exactly 500
        {"1", 600, "1.2", "Height for Maximum Fibers Number (500) is set."},   // I-shape
        {"0", 1000, "1", "Positive Fibers Height (1) is set."},
        {"0", 100000, "1", "Positive Fibers Height (1) is set."}, // no limit test follows
        {"5", 0, "0", "Height for Minimum Fibers Number (5) is set."},
        {"7", 333 * 7, "7", ""},
        {"100", 333, "66.6", "Height for Minimum Fibers Number (5) is set."},
        {"x", 1000, "x", ""},
    };
    for (const Case& c : cases) {
        ports.messages.shown.clear();
        EXPECT_EQ(fibreHeightCheckedText(c.height, c.sectionHeight), c.result) << c.height;
        // An empty message text means that no box may be shown at all.
        if (*c.message) {
            ASSERT_EQ(ports.messages.shown.size(), 1u) << c.height;
            EXPECT_EQ(ports.messages.shown[0].prompt, c.message);
            EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Information);
        } else {
            EXPECT_TRUE(ports.messages.shown.empty()) << c.height;
        }
    }
}

// Trapezoid and ellipse take C as the height. The I-shape takes D + E + F = 100 + 400 + 100 = 600.
TEST_F(Entries, SectionHeightOfTheTickedShape) {
    RectEntries r;
    r.boxes[BoxC] = "1000";
    r.boxes[BoxD] = "100";
    r.boxes[BoxE] = "400";
    r.boxes[BoxF] = "100";
    EXPECT_EQ(rectSectionHeight(r), 1000);
    r.wholeShape = WholeEllipse;
    EXPECT_EQ(rectSectionHeight(r), 1000);
    r.wholeShape = WholeIShape;
    EXPECT_EQ(rectSectionHeight(r), 600);
}

// finishCheckRect returns the first box that fails, or kNoBox. It also writes corrected counts
// back into the entries, so here a count of 3 is raised to the minimum 5 with an exclamation box.
TEST_F(Entries, FinishChecksTheBoxesTheGenerationReads) {
    RectEntries r;
    r.boxes = {"300", "500", "400", "x", "x", "x", "0", "0", "x", "x", "x", "x", "x"};
    r.fiberCount = "3";
    EXPECT_EQ(finishCheckRect(r), kNoBox); // D..F and the hollow are not read
    EXPECT_EQ(r.fiberCount, "5");
    ASSERT_EQ(prompts(), QStringList{"Minimum Number (5) is set."});
    EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Exclamation);

    r.hollowShape = HollowEllipse; // now a, c, t, l are read; b is not
    // Boxa holds "x" and is now read, so it is the first box reported.
    EXPECT_EQ(finishCheckRect(r), Boxa);
    r.boxes[Boxa] = "10", r.boxes[Boxc] = "10", r.boxes[Boxt] = "-1", r.boxes[Boxl] = "0";
    EXPECT_EQ(finishCheckRect(r), kNoBox);
    r.boxes[BoxB] = "-500"; // a pasted negative width
    EXPECT_EQ(finishCheckRect(r), BoxB);
    r.boxes[BoxB] = "500";

    // By height: a height edited to cut C = 400 into 10000 layers becomes 400 / 500.
    ports.messages.shown.clear();
    r.fiberMode = FibersByHeight;
    r.fiberCount = "garbage"; // not read by height
    r.fiberHeight = "0.04";
    EXPECT_EQ(finishCheckRect(r), kNoBox);
    EXPECT_EQ(r.fiberHeight, "0.8");
    EXPECT_EQ(prompts(), QStringList{"Height for Maximum Fibers Number (500) is set."});
    // An empty height is reported by the height box, and by number the "garbage" count is reported
    // by the count box.
    r.fiberHeight = "";
    EXPECT_EQ(finishCheckRect(r), kRectHeightBox);
    r.fiberMode = FibersByNumber;
    EXPECT_EQ(finishCheckRect(r), kRectCountBox);
}

// For the line, a negative C passes and the V count is not read, while H 1 is raised to 2. For the
// ellipse, C -200 fails. For the trapezoid, B "x" fails, then V "x" fails. An empty ratio fails
// but "0" passes, and V 800 is then capped at 500.
TEST_F(Entries, FinishChecksThePointBoxesOfTheShape) {
    PointEntries p;
    p.boxes = {"300", "x", "-200", "50", "0"};
    p.shape = ArrangeLine; // C may be negative for the line; B is not read
    p.countH = "1";
    p.countV = "x";
    EXPECT_EQ(finishCheckPoint(p), kNoBox);
    EXPECT_EQ(p.countH, "2");
    EXPECT_EQ(prompts(), QStringList{"Minimum Number (2) is set."});
    p.shape = ArrangeEllipse;
    EXPECT_EQ(finishCheckPoint(p), PointC);
    p.boxes[PointC] = "200";
    p.shape = ArrangeTrapezoid;
    EXPECT_EQ(finishCheckPoint(p), PointB);
    p.boxes[PointB] = "100";
    EXPECT_EQ(finishCheckPoint(p), kPointCountVBox);
    p.countV = "800";
    p.ratio = "";
    EXPECT_EQ(finishCheckPoint(p), kPointRatioBox);
    p.ratio = "0";
    EXPECT_EQ(finishCheckPoint(p), kNoBox);
    EXPECT_EQ(p.countV, "500");
}
