#include "sseditor/ss_preview.h"

#include "charts/chart_layouts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kova::sseditor {

namespace {

// The curve's pair of the stress-strain chart: strain in X, stress in Y.
constexpr int kX = charts::kSeriesCurve;
constexpr int kY = charts::kSeriesCurve + 1;

// The line through points i and i + 1 at x; nothing for a vertical pair.
std::optional<double> onPair(double x, const SSTable& t, size_t i) {
    const SSPair& a = t[i];
    const SSPair& b = t[i + 1];
    if (a.strain == b.strain) return std::nullopt;
    return a.stress + (b.stress - a.stress) / (b.strain - a.strain) * (x - a.strain);
}

bool encloses(double x, const SSPair& a, const SSPair& b) {
    return (a.strain <= x && x <= b.strain) || (b.strain <= x && x <= a.strain);
}

} // namespace

std::optional<double> fncSSEditInterpolate(double x, const SSTable& table) {
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (encloses(x, table[i], table[i + 1])) return onPair(x, table, i);
    return 0.0;
}

RisingInterpolator::RisingInterpolator(const SSTable& table) : table_(table) {
    const size_t pairs = table.size() > 1 ? table.size() - 1 : 0;
    byLow_.reserve(pairs);
    high_.resize(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        const double a = table[i].strain;
        const double b = table[i + 1].strain;
        byLow_.push_back({std::min(a, b), std::max(a, b), static_cast<int>(i)});
        high_[i] = std::max(a, b);
    }
    std::stable_sort(byLow_.begin(), byLow_.end(),
                     [](const Interval& l, const Interval& r) { return l.low < r.low; });
}

std::optional<double> RisingInterpolator::at(double x) {
    // Min-heap on the pair index (std::greater turns the max-heap around).
    const auto later = std::greater<int>();
    while (next_ < byLow_.size() && byLow_[next_].low <= x) {
        heap_.push_back(byLow_[next_++].index);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    // A pair whose interval ends below x never encloses a later sample either.
    while (!heap_.empty() && high_[static_cast<size_t>(heap_.front())] < x) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
    }
    if (heap_.empty()) return 0.0;
    return onPair(x, table_, static_cast<size_t>(heap_.front()));
}

CurveSampling drawStressStrainCurve(platform::ChartData& chart, const SSTable& table,
                                    const charts::StrainRange& range) {
    CurveSampling out;
    out.rows = charts::strainRangeRows(range);
    chart.setRowCount(out.rows);
    // The samples in their drawing order: From, then repeated additions of Step while the
    // range goes on (a negative Step runs downward).
    std::vector<double> xs;
    const bool up = range.step > 0;
    for (double x = range.from; up ? x <= range.to : x >= range.to; x += range.step) {
        const int row = static_cast<int>(std::nearbyint((x - range.from) / range.step + 1));
        if (row > out.rows) break;
        xs.push_back(x);
    }
    // The interpolator wants rising strains: a downward range is looked up from its end.
    std::vector<std::optional<double>> stress(xs.size());
    RisingInterpolator stressAt(table);
    for (size_t k = 0; k < xs.size(); ++k) {
        const size_t i = up ? k : xs.size() - 1 - k;
        stress[i] = stressAt.at(xs[i]);
    }
    double y = 0;
    int lastRow = 0;
    for (size_t k = 0; k < xs.size(); ++k) {
        const double x = xs[k];
        const int row = static_cast<int>(std::nearbyint((x - range.from) / range.step + 1));
        chart.setScaledValue(row, kX, x);
        // A vertical pair (or a slope too steep for a double) keeps the previous stress.
        if (stress[k] && std::isfinite(*stress[k])) y = *stress[k];
        chart.setScaledValue(row, kY, y);
        lastRow = row;
        ++out.samples;
    }
    for (int row = lastRow + 1; row <= out.rows; ++row) {
        chart.setEmpty(row, kX);
        chart.setEmpty(row, kY);
    }
    return out;
}

void clearStressStrainCurve(platform::ChartData& chart) {
    for (int row = 1; row <= chart.rowCount(); ++row) {
        chart.setEmpty(row, kX);
        chart.setEmpty(row, kY);
    }
}

} // namespace kova::sseditor
