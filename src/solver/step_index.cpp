#include "solver/step_index.h"

#include <algorithm>
#include <limits>

namespace kova::solver {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

void StepMomentIndex::clear() {
    size_ = 0;
    capacity_ = 0;
    min_.clear();
    max_.clear();
    leaf_.clear();
    curvature_.clear();
    slope_.clear();
    prefixMin_.clear();
    prefixMax_.clear();
    suffixMin_.clear();
    suffixMax_.clear();
}

void StepMomentIndex::grow() {
    capacity_ = capacity_ ? capacity_ * 2 : 64;
    min_.assign(2 * static_cast<size_t>(capacity_), kInf);
    max_.assign(2 * static_cast<size_t>(capacity_), -kInf);
    for (int i = 0; i < size_; ++i) {
        min_[capacity_ + i] = max_[capacity_ + i] = leaf_[i];
    }
    for (int node = capacity_ - 1; node >= 1; --node) {
        min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
        max_[node] = std::max(max_[2 * node], max_[2 * node + 1]);
    }
}

void StepMomentIndex::append(double moment, double curvature) {
    if (size_ == capacity_) grow();
    leaf_.push_back(moment);
    curvature_.push_back(curvature);
    if (size_ > 0) {
        const double dm = moment - leaf_[size_ - 1];
        slope_.push_back(dm != 0 ? (curvature - curvature_[size_ - 1]) / dm : 0);
    }
    int node = capacity_ + size_;
    min_[node] = max_[node] = moment;
    for (node /= 2; node >= 1; node /= 2) {
        min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
        max_[node] = std::max(max_[2 * node], max_[2 * node + 1]);
    }
    ++size_;
    prefixMin_.push_back(size_ > 1 ? std::min(prefixMin_.back(), moment) : moment);
    prefixMax_.push_back(size_ > 1 ? std::max(prefixMax_.back(), moment) : moment);
    // Suffix ranges do not decrease (minimum) or increase (maximum) towards the end, so
    // the new value changes a run of them ending at the last.
    suffixMin_.push_back(moment);
    suffixMax_.push_back(moment);
    for (int i = size_ - 2; i >= 0 && moment < suffixMin_[i]; --i)
        suffixMin_[i] = moment;
    for (int i = size_ - 2; i >= 0 && moment > suffixMax_[i]; --i)
        suffixMax_[i] = moment;
}

// Leftmost index in [a, b] at which the running interval, widened by the values from a
// on, first holds m.
int StepMomentIndex::findForward(int node, int lo, int hi, int a, int b, double m, double& rmin,
                                 double& rmax) const {
    if (hi < a || lo > b) return -1;
    if (a <= lo && hi <= b) {
        const double nmin = std::min(rmin, min_[node]);
        const double nmax = std::max(rmax, max_[node]);
        if (!(nmin <= m && m <= nmax)) {
            rmin = nmin;
            rmax = nmax;
            return -1;
        }
        if (lo == hi) return lo;
    }
    const int mid = (lo + hi) / 2;
    const int r = findForward(2 * node, lo, mid, a, b, m, rmin, rmax);
    if (r >= 0) return r;
    return findForward(2 * node + 1, mid + 1, hi, a, b, m, rmin, rmax);
}

int StepMomentIndex::findBackward(int node, int lo, int hi, int a, int b, double m, double& rmin,
                                  double& rmax) const {
    if (hi < a || lo > b) return -1;
    if (a <= lo && hi <= b) {
        const double nmin = std::min(rmin, min_[node]);
        const double nmax = std::max(rmax, max_[node]);
        if (!(nmin <= m && m <= nmax)) {
            rmin = nmin;
            rmax = nmax;
            return -1;
        }
        if (lo == hi) return lo;
    }
    const int mid = (lo + hi) / 2;
    const int r = findBackward(2 * node + 1, mid + 1, hi, a, b, m, rmin, rmax);
    if (r >= 0) return r;
    return findBackward(2 * node, lo, mid, a, b, m, rmin, rmax);
}

int StepMomentIndex::firstReach(int h, double m, int last) const {
    if (h < 0 || h >= size_ || h + 1 > last) return -1;
    if (last >= size_ - 1 && !(suffixMin_[h] <= m && m <= suffixMax_[h])) return -1;
    double rmin = leaf_[h], rmax = leaf_[h];
    return findForward(1, 0, capacity_ - 1, h + 1, std::min(last, size_ - 1), m, rmin, rmax);
}

int StepMomentIndex::lastReach(int h, double m) const {
    if (h < 1 || h >= size_) return -1;
    if (!(prefixMin_[h] <= m && m <= prefixMax_[h])) return -1;
    double rmin = leaf_[h], rmax = leaf_[h];
    return findBackward(1, 0, capacity_ - 1, 0, h - 1, m, rmin, rmax);
}

} // namespace kova::solver
