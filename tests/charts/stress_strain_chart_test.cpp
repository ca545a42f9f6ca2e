// The stress-strain chart of a sheet row: the curve's points and rows over the strain
// ranges, the watch point, the captions, the window replaced at every call, the
// improper ranges, and the laws that cannot give a stress. Point and row counts are
// worked out by repeating the addition of Step in double precision by hand (the counts
// the range's own arithmetic gives), stresses from the "Elastic" law (E x strain).
#include "charts/stress_strain_chart.h"

#include "charts/chart_layouts.h"
#include "charts/producer_fixture.h"
#include "common/input_builder.h"
#include "platform/internal_error.h"

#include <QDir>
#include <sys/stat.h>

using namespace kova::charts;
using namespace kova::testing;
using kova::model::ObjectKind;
using kova::platform::ChartAxis;
using kova::platform::ChartData;
using kova::platform::FlexGrid;

namespace {

class StressStrain : public ProducerTest {
protected:
    FlexGrid sheet;
    // A sheet of the kind with one data row (keys | cells), its row current.
    void row(ObjectKind kind, const QString& keys, const QString& cells) {
        QString error;
        ASSERT_TRUE(memberGridFromText(keys + "\n" + cells + "\n", kind, QString(), sheet, &error))
            << error.toStdString();
        sheet.setRow(sheet.fixedRows());
    }
    ChartData& chart() { return gChartForms[kChartKindStressStrain].MSChart1; }
    // The rows of the curve pair that hold a point.
    int points() {
        int n = 0;
        for (int r = 1; r <= chart().rowCount(); ++r)
            if (pointAt(chart(), r, kSeriesCurve)) ++n;
        return n;
    }
};

TEST_F(StressStrain, DefaultRangesGiveTheirPointsAndRows) {
    // Solid: -0.001 to 0.01 by 0.00001, 1101 points in 1103 rows (percent: -0.1 to 1).
    // Bar: -0.1 to 0.1 by 0.0001; the sums pass 0.1 just before reaching it: 2000 points
    // in 2003 rows, the last at about 0.0999 (9.99 %).
    struct Case {
        ObjectKind kind;
        int points, rows;
        double first, last;
    } cases[] = {{ObjectKind::KindSolid, 1101, 1103, -0.1, 1},
                 {ObjectKind::KindBar, 2000, 2003, -10, 9.99},
                 {ObjectKind::KindPreTendon, 2000, 2003, -10, 9.99},
                 {ObjectKind::KindPosTendon, 2000, 2003, -10, 9.99}};
    for (const Case& c : cases) {
        row(c.kind, "Use | Number | Area | Type", "True | 1 | 100 |");
        fncChartStressStrain(sheet, c.kind);
        EXPECT_EQ(chart().rowCount(), c.rows) << c.kind;
        EXPECT_EQ(points(), c.points) << c.kind;
        EXPECT_NEAR(*chart().value(1, 1), c.first, 1e-9) << c.kind;
        EXPECT_NEAR(*chart().value(c.points, 1), c.last, 1e-9) << c.kind;
        for (int r = c.points + 1; r <= c.rows; ++r)
            EXPECT_TRUE(emptyAt(chart(), r, kSeriesCurve)) << c.kind << " row " << r;
        // An empty Type: every stress 0.
        EXPECT_DOUBLE_EQ(*chart().value(c.points / 2, 2), 0) << c.kind;
    }
}

TEST_F(StressStrain, RangesFromTheOptionsRunEitherWay) {
    // From = To: one point in row 1 of 3 rows. A negative Step runs from From down to To
    // with the rows still counting up. "Elastic", E 200000, Ultimate Stress 1000: the
    // stress is 200000 x strain within 0.005.
    struct Case {
        const char* settings;
        int points, rows;
        double firstStrain, lastStrain; // in percent, as stored
    } cases[] = {
        {"StrainBarFrom=0.002\nStrainBarTo=0.002\nStrainBarStep=0.001\n", 1, 3, 0.2, 0.2},
        {"StrainBarFrom=0.004\nStrainBarTo=-0.004\nStrainBarStep=-0.001\n", 9, 11, 0.4, -0.4},
    };
    for (const Case& c : cases) {
        put(QByteArray("[Option]\n") + c.settings);
        row(ObjectKind::KindBar, "Use | Number | Area | Type | Elastic Modulus | Ultimate Stress",
            "True | 1 | 100 | Elastic | 200000 | 1000");
        fncChartStressStrain(sheet, ObjectKind::KindBar);
        EXPECT_EQ(chart().rowCount(), c.rows) << c.settings;
        EXPECT_EQ(points(), c.points) << c.settings;
        EXPECT_NEAR(*chart().value(1, 1), c.firstStrain, 1e-9) << c.settings;
        EXPECT_NEAR(*chart().value(c.points, 1), c.lastStrain, 1e-9) << c.settings;
        EXPECT_NEAR(*chart().value(1, 2), c.firstStrain / 100 * 200000, 1e-6) << c.settings;
    }
}

TEST_F(StressStrain, TheWatchPointOnlyForANumber) {
    struct Case {
        const char* watch;
        bool drawn;
    } cases[] = {{"0.002", true}, {"", false}, {"abc", false}};
    for (const Case& c : cases) {
        row(ObjectKind::KindBar,
            "Use | Number | Area | Type | Elastic Modulus | Ultimate Stress | Watch Strain",
            QStringLiteral("True | 1 | 100 | Elastic | 200000 | 1000 | ") + c.watch);
        fncChartStressStrain(sheet, ObjectKind::KindBar);
        if (c.drawn) {
            // 0.002 in percent; 200000 x 0.002 = 400.
            const auto p = pointAt(chart(), 1, kSeriesWatch);
            ASSERT_TRUE(p) << c.watch;
            EXPECT_DOUBLE_EQ(p->x, 0.2);
            EXPECT_DOUBLE_EQ(p->y, 400);
        } else {
            EXPECT_TRUE(emptyAt(chart(), 1, kSeriesWatch)) << c.watch;
        }
        EXPECT_TRUE(prompts().isEmpty()) << c.watch;
    }
}

TEST_F(StressStrain, CaptionsAndTitlesNameTheKindAndType) {
    struct Case {
        ObjectKind kind;
        const char* type;
        QString caption;
        const char* xTitle;
    } cases[] = {
        {ObjectKind::KindSolid, "Design (JSCE)", "Chart - Stress-Strain - Solid - Design (JSCE)",
         "Compression Strain (%)"},
        {ObjectKind::KindBar, "", "Chart - Stress-Strain - Bar - (No type)", "Tension Strain (%)"},
        // 58 characters: the head "/", "...", the first tail from a "/" of at most 37.
        {ObjectKind::KindPreTendon, "/home/user/materials/very/long/folder/name/tendon-curve.ss",
         "Chart - Stress-Strain - PreTendon - /.../long/folder/name/tendon-curve.ss",
         "Tension Strain (%)"},
    };
    for (const Case& c : cases) {
        row(c.kind, "Use | Number | Area | Type", QStringLiteral("True | 1 | 100 | ") + c.type);
        fncChartStressStrain(sheet, c.kind);
        const ChartWindow& w = gChartForms[kChartKindStressStrain];
        EXPECT_EQ(w.caption, c.caption);
        EXPECT_EQ(w.MSChart1.axisTitle(ChartAxis::X), c.xTitle);
        EXPECT_EQ(w.MSChart1.axisTitle(ChartAxis::Y),
                  c.kind == ObjectKind::KindSolid ? "Compression Stress" : "Tension Stress");
    }
}

TEST_F(StressStrain, ASecondCallReplacesTheWindow) {
    row(ObjectKind::KindBar, "Use | Number | Area | Type", "True | 1 | 100 |");
    fncChartStressStrain(sheet, ObjectKind::KindBar);
    put("[Option]\nStrainSolidFrom=0.001\nStrainSolidTo=0.001\nStrainSolidStep=0.001\n");
    row(ObjectKind::KindSolid, "Use | Number | Width | Height | Type", "True | 1 | 10 | 10 | Elastic");
    fncChartStressStrain(sheet, ObjectKind::KindSolid);
    const ChartWindow& w = gChartForms[kChartKindStressStrain];
    EXPECT_EQ(w.caption, "Chart - Stress-Strain - Solid - Elastic");
    EXPECT_EQ(w.MSChart1.rowCount(), 3);
    EXPECT_EQ(points(), 1);
    EXPECT_EQ(log, (QStringList{"show 15", "show 15"}));
}

TEST_F(StressStrain, AnOpenWindowClosesAsTheMainWindowsChild) {
    row(ObjectKind::KindBar, "Use | Number | Area | Type", "True | 1 | 100 |");
    fncChartStressStrain(sheet, ObjectKind::KindBar);
    frame.kids.push_back(std::make_shared<ProducerChild>("frmChart", "15", &log));
    fncChartStressStrain(sheet, ObjectKind::KindBar);
    EXPECT_EQ(log, (QStringList{"show 15", "close frmChart15", "show 15"}));
}

TEST_F(StressStrain, ImproperRangesDrawNothing) {
    struct Case {
        StrainRange range;
        bool proper;
    } cases[] = {
        {{-0.001, 0.01, 0.00001}, true},
        {{0.01, -0.001, -0.00001}, true},
        {{0.002, 0.002, 0.001}, true},
        {{0.002, 0.002, -0.001}, true},
        {{0, 3.2, 0.0001}, true},      // 32000 steps: the dialog's limit
        {{0, 5.5, 5.5 / 32000}, true}, // the dialog's own Step: a quotient of 32000.000000000004
        {{0, 3.2001, 0.0001}, false},  // 32001 steps
        {{-0.001, 0.01, 0}, false},    // never reaches To
        {{0, 0.01, -0.0001}, false},   // runs away from To
        {{0.01, 0, 0.0001}, false},
        {{0, 0.01, std::nan("")}, false},
        {{0, HUGE_VAL, 0.0001}, false},
        {{-1e308, 1e308, 1e-300}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(improperStrainRangeText(c.range).isEmpty(), c.proper)
            << c.range.from << " " << c.range.to << " " << c.range.step;
    EXPECT_EQ(improperStrainRangeText({-0.001, 0.01, 0}),
              "Improper strain range: From -0.001, To 0.01, Step 0 (Tool > Option).");
    EXPECT_EQ(strainRangeRows({-0.001, 0.01, 0.00001}), 1103);

    // Through Object > Chart: the message with the information icon, no window.
    put("[Option]\nStrainBarStep=0\n");
    row(ObjectKind::KindBar, "Use | Number | Area | Type", "True | 1 | 100 |");
    fncChartStressStrain(sheet, ObjectKind::KindBar);
    EXPECT_EQ(prompts(), QStringList{"Improper strain range: From -0.1, To 0.1, Step 0 (Tool > Option)."});
    EXPECT_EQ(ports.messages.shown[0].icon, kova::platform::Icon::Information);
    EXPECT_FALSE(gChartForms.isOpen(kChartKindStressStrain));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(StressStrain, ALawThatGivesNoStressIsToldOnce) {
    // A zero Elastic Modulus, and a Type that is a pipe: one box each, every stress 0,
    // the curve drawn all the same.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("curve.ss");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString type;
        QString message;
    } cases[] = {{"Elastic", "Bar 1: Elastic Modulus is 0."},
                 {fifo, "Type file \"" + fifo + "\" not found."}};
    for (const Case& c : cases) {
        ports.messages.shown.clear();
        row(ObjectKind::KindBar, "Use | Number | Area | Type", "True | 1 | 100 | " + c.type);
        fncChartStressStrain(sheet, ObjectKind::KindBar);
        EXPECT_EQ(prompts(), QStringList{c.message});
        EXPECT_EQ(points(), 2000);
        for (int r = 1; r <= 2000; r += 250)
            EXPECT_DOUBLE_EQ(*chart().value(r, 2), 0) << r;
    }
}

TEST_F(StressStrain, ACancelledLawQuestionEndsQuietly) {
    // The "Confined" law shows the volumetric ratio and asks for the section shape; Cancel
    // ends the command with the window shown and nothing more said.
    row(ObjectKind::KindSolid, "Use | Number | Width | Height | Type", "True | 1 | 10 | 10 | Confined");
    ports.messages.inputs.push_back(std::nullopt);
    fncChartStressStrain(sheet, ObjectKind::KindSolid);
    EXPECT_EQ(ports.messages.asked.size(), 1u);
    ASSERT_EQ(prompts().size(), 1); // the law's own notice
    EXPECT_TRUE(prompts()[0].startsWith("Volumetric ratio")) << prompts()[0].toStdString();
    EXPECT_EQ(gChartForms[kChartKindStressStrain].caption, "Chart - Stress-Strain - Solid - Confined");
    EXPECT_EQ(points(), 0);
}

TEST_F(StressStrain, OnlyTheFourObjectKindsHaveCurves) {
    row(ObjectKind::KindBar, "Use | Number | Area | Type", "True | 1 | 100 |");
    for (int kind : {0, 5, 6})
        EXPECT_THROW(fncChartStressStrain(sheet, kind), kova::platform::InternalError) << kind;
}

} // namespace
