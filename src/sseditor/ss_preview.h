// The curve of the stress-strain editor's table: the stress at a strain by linear
// interpolation between neighbouring points, and the curve sampled over a strain range
// into the stress-strain chart's first pair of columns.
#pragma once

#include "charts/strain_range.h"
#include "platform/chartdata.h"

#include <optional>
#include <vector>

namespace kova::sseditor {

// One point of the table, in table order.
struct SSPair {
    double stress = 0;
    double strain = 0;
};
using SSTable = std::vector<SSPair>;

// The stress at strain x: the first pair of neighbouring points in table order whose
// strains enclose x (inclusive, either order) gives the straight line between them; no
// such pair (fewer than two points, x outside the strains) gives 0. Nothing when that
// first pair has two equal strains (the line has no slope to follow).
std::optional<double> fncSSEditInterpolate(double x, const SSTable& table);

// The same answers for a rising sequence of strains, each found without scanning the
// table from its start: the pairs whose strain interval has begun wait in a heap ordered
// by table position, and a pair is dropped once the samples have passed its interval.
class RisingInterpolator {
public:
    explicit RisingInterpolator(const SSTable& table);
    // x must not be below the x of the previous call.
    std::optional<double> at(double x);

private:
    struct Interval {
        double low;
        double high;
        int index; // the pair's first point
    };
    const SSTable& table_;
    std::vector<Interval> byLow_; // every pair, by the low end of its interval
    size_t next_ = 0;             // the first of byLow_ not yet begun
    std::vector<int> heap_;       // begun pairs, smallest index on top
    std::vector<double> high_;    // high end of each pair's interval, by index
};

// Samples of the curve drawn.
struct CurveSampling {
    int rows = 0;    // rows given to the chart
    int samples = 0; // samples written (rows 1..samples)
};

// Writes the curve of the table over the range into columns 1 (strain) and 2 (stress) of
// the chart, each through its column's divisor: the chart gets strainRangeRows(range)
// rows; x runs from From by repeated addition of Step while it has not passed To (a
// negative Step runs downward), sample k going to
// row round((x - From) / Step + 1); a sample whose enclosing pair has equal strains takes
// the previous sample's stress (0 for the first); rows after the last sample are emptied
// in columns 1 and 2. The other columns keep their values. The range must be proper
// (charts::improperStrainRangeText) and the chart must have at least two columns.
CurveSampling drawStressStrainCurve(platform::ChartData& chart, const SSTable& table,
                                    const charts::StrainRange& range);

// Columns 1 and 2 of every row emptied (no curve).
void clearStressStrainCurve(platform::ChartData& chart);

} // namespace kova::sseditor
