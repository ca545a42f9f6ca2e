/*
 * Builds the shared table of series looks. A marker size is derived from the measured width of a
 * bullet glyph and a settings ratio, and 23 records of style, width or size, and packed colour are
 * then filled from it. fncChartStyleFill joins the two steps and overwrites gChartStyle on each
 * call.
 */
#include "charts/chart_style.h"

#include "charts/text_measure.h"
#include "util/settings.h"

#include <cmath>

namespace kova::charts {

ChartStyleTable gChartStyle{};

int16_t chartMarkerSize(double bulletWidthTwips, double ratio) {
    // For example, a glyph 150 twips wide with ratio 0.8 gives 120; a product of 2.5 gives 2 and
    // one of 3.5 gives 4.
    const double m = std::nearbyint(bulletWidthTwips * ratio); // halves to even
    // The negated test also catches NaN, since every comparison with NaN is false.
    if (!(m > 0)) return 0; // negative ratios and not-a-number alike
    if (m > 32767) return 32767;
    return static_cast<int16_t>(m);
}

ChartStyleTable chartStyleTable(int16_t m) {
    constexpr int16_t kLine = 1;   // solid pen
    constexpr int16_t kWidth = 30; // twips
    constexpr int16_t kNone = 15, kCircle = 9, kTriangleDown = 13, kTriangleUp = 12;
    ChartStyleTable t{};
    t[0] = {kLine, kWidth, packRgb(0, 0, 255)};
    t[1] = {kLine, kWidth, packRgb(0, 0, 255)};
    t[2] = {kLine, kWidth, packRgb(0, 128, 128)};
    t[3] = {kLine, kWidth, packRgb(255, 0, 255)};
    t[4] = {kLine, kWidth, packRgb(192, 192, 0)};
    t[5] = {kLine, kWidth, packRgb(0, 192, 192)};
    t[6] = {kNone, m, packRgb(0, 0, 0)};
    // The point objects: Bar, PreTendon, PosTendon, External axial force and moment.
    t[7] = {kCircle, m, packRgb(255, 0, 0)};
    t[8] = {kCircle, m, packRgb(0, 96, 96)};
    t[9] = {kCircle, m, packRgb(0, 192, 192)};
    t[10] = {kCircle, m, packRgb(96, 96, 0)};
    t[11] = {kCircle, m, packRgb(192, 192, 0)};
    t[12] = {kTriangleDown, m, packRgb(255, 0, 0)};
    t[13] = {kTriangleUp, m, packRgb(0, 128, 128)};
    t[14] = {kCircle, m, packRgb(0, 0, 128)};
    t[15] = {kCircle, m, packRgb(0, 0, 128)};
    t[16] = {kCircle, m, packRgb(255, 0, 0)};
    // Record 17 copies record 4's colour rather than naming its own.
    t[17] = {kCircle, m, t[4].Color};
    // The point objects' lines, as wide as their markers.
    for (int i = 0; i < 5; ++i)
        t[18 + i] = {kLine, t[7 + i].Size, t[7 + i].Color};
    return t;
}

void fncChartStyleFill() {
    const double ratio =
        util::fncUtilIniGetDouble(QStringLiteral("Chart"), QStringLiteral("PointWidthRatio"), 0.8);
    gChartStyle = chartStyleTable(chartMarkerSize(textWidthTwips(QStringLiteral("●"), TextFont::Window), ratio));
}

} // namespace kova::charts
