/*
 * Keeps a segment tree of the step moments: leaves at capacity_ + i in a 1-based heap, each inner
 * node holding the min and max of its children. Alongside it sit the curvatures, the slopes of
 * consecutive pairs, prefix ranges and two monotone lists of suffix extremes. append updates all
 * of these in step order. firstReach and lastReach reject a moment outside those quick bounds,
 * then descend the tree, widening a running [rmin, rmax] outward from step h until it holds m.
 */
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
    suffixLows_.clear();
    suffixHighs_.clear();
}

void StepMomentIndex::grow() {
    // Node indices depend on capacity_, so the whole tree is rebuilt from leaf_. Unused leaves
    // hold +inf / -inf so they never widen a range; e.g. 64 steps give capacity 128, leaves
    // 128..191.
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
        // slope_[i] belongs to the pair (i, i + 1); equal moments store 0.
        slope_.push_back(dm != 0 ? (curvature - curvature_[size_ - 1]) / dm : 0);
    }
    int node = capacity_ + size_;
    min_[node] = max_[node] = moment;
    // Each ancestor of the new leaf is refreshed on the way to the root.
    for (node /= 2; node >= 1; node /= 2) {
        min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
        max_[node] = std::max(max_[2 * node], max_[2 * node + 1]);
    }
    ++size_;
    // prefixMin_[h] is the min of M(0..h), h inclusive.
    prefixMin_.push_back(size_ > 1 ? std::min(prefixMin_.back(), moment) : moment);
    prefixMax_.push_back(size_ > 1 ? std::max(prefixMax_.back(), moment) : moment);
    // The steps no later step undercuts (overtops) keep their place; the new step ends
    // both lists. Each step enters and leaves a list once: a falling branch of many
    // steps costs no more per step than a rising one.
    const int step = size_ - 1;
    while (!suffixLows_.empty() && leaf_[suffixLows_.back()] >= moment)
        suffixLows_.pop_back();
    suffixLows_.push_back(step);
    while (!suffixHighs_.empty() && leaf_[suffixHighs_.back()] <= moment)
        suffixHighs_.pop_back();
    suffixHighs_.push_back(step);
}

double StepMomentIndex::suffixExtreme(const std::vector<int>& steps, int h) const {
    // The first step of the list at or after h holds the extreme of M(h..n).
    return leaf_[*std::lower_bound(steps.begin(), steps.end(), h)];
}

// Leftmost index in [a, b] at which the running interval, widened by the values from a
// on, first holds m.
int StepMomentIndex::findForward(int node, int lo, int hi, int a, int b, double m, double& rmin,
                                 double& rmax) const {
    if (hi < a || lo > b) return -1;
    if (a <= lo && hi <= b) {
        const double nmin = std::min(rmin, min_[node]);
        const double nmax = std::max(rmax, max_[node]);
        // A covered node that still leaves m outside is folded into the running range and skipped
        // whole; a leaf that brings m in is the answer.
        if (!(nmin <= m && m <= nmax)) {
            rmin = nmin;
            rmax = nmax;
            return -1;
        }
        if (lo == hi) return lo;
    }
    const int mid = (lo + hi) / 2;
    // Left child first, so the smallest index wins.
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
    // Right child first, so the largest index wins.
    const int r = findBackward(2 * node + 1, mid + 1, hi, a, b, m, rmin, rmax);
    if (r >= 0) return r;
    return findBackward(2 * node, lo, mid, a, b, m, rmin, rmax);
}

int StepMomentIndex::firstReach(int h, double m, int last) const {
    if (h < 0 || h >= size_ || h + 1 > last) return -1;
    // When the search runs to the final step, the suffix lists give the range of M(h..n) at once,
    // and an unreachable m is rejected without descending.
    if (last >= size_ - 1 &&
        !(suffixExtreme(suffixLows_, h) <= m && m <= suffixExtreme(suffixHighs_, h)))
        return -1;
    // The range starts at step h. E.g. moments 5, 3, 8 with h = 0 and m = 7: [5,5], then [3,5],
    // then [3,8], so 2 is returned.
    double rmin = leaf_[h], rmax = leaf_[h];
    return findForward(1, 0, capacity_ - 1, h + 1, std::min(last, size_ - 1), m, rmin, rmax);
}

int StepMomentIndex::lastReach(int h, double m) const {
    if (h < 1 || h >= size_) return -1;
    // M(0..h) is the widest range any p can give.
    if (!(prefixMin_[h] <= m && m <= prefixMax_[h])) return -1;
    double rmin = leaf_[h], rmax = leaf_[h];
    return findBackward(1, 0, capacity_ - 1, 0, h - 1, m, rmin, rmax);
}

} // namespace kova::solver
