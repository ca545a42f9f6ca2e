// Range minimum and maximum over the step moments M(0..n).Total, grown one step at a time,
// so that the curvature look-up finds its pair without walking the whole table.
//
// The moments of consecutive steps form a chain of pairs (i, i + 1); the union of the
// pairs from a to b - 1 is the interval [min, max] of M(a..b). So the first pair from the
// cursor on that brackets a moment is found where that running interval first reaches
// it, and likewise going down. Same pair, same result as the step-by-step search.
#pragma once

#include <vector>

namespace kova::solver {

class StepMomentIndex {
public:
    void clear();
    int size() const { return size_; }
    // Appends step size(): its total moment and total curvature.
    void append(double moment, double curvature);
    // (K(i + 1) - K(i)) / (M(i + 1) - M(i)) of the pair (i, i + 1), computed once; only
    // defined where the two moments differ.
    double slope(int i) const { return slope_[i]; }
    // The moment and the curvature appended as step i.
    double moment(int i) const { return leaf_[i]; }
    double curvature(int i) const { return curvature_[i]; }
    // The same as arrays: moments and curvatures 0 .. size() - 1, slopes 0 .. size() - 2.
    const double* moments() const { return leaf_.data(); }
    const double* curvatures() const { return curvature_.data(); }
    const double* slopes() const { return slope_.data(); }

    // Whether m lies within [min, max] of all the steps: outside, no pair brackets it.
    bool reaches(double m) const { return size_ > 0 && min_[1] <= m && m <= max_[1]; }
    // Smallest k in [h + 1, last] with m in [min, max] of M(h..k); -1 when none.
    int firstReach(int h, double m, int last) const;
    // Largest p in [0, h - 1] with m in [min, max] of M(p..h); -1 when none.
    int lastReach(int h, double m) const;

private:
    int findForward(int node, int lo, int hi, int a, int b, double m, double& rmin,
                    double& rmax) const;
    int findBackward(int node, int lo, int hi, int a, int b, double m, double& rmin,
                     double& rmax) const;
    void grow();
    // The smallest (largest) moment of M(h..n) from the list of lows (highs).
    double suffixExtreme(const std::vector<int>& steps, int h) const;

    int size_ = 0;
    int capacity_ = 0;        // leaves, a power of two
    std::vector<double> min_; // node values, 1-based heap layout
    std::vector<double> max_;
    std::vector<double> leaf_;
    std::vector<double> curvature_;
    std::vector<double> slope_;
    // Prefix ranges, and the steps whose moment is below (above) every later one, whose
    // values rise (fall) along the list: a search that cannot succeed is answered at once.
    std::vector<double> prefixMin_, prefixMax_;
    std::vector<int> suffixLows_, suffixHighs_;
};

} // namespace kova::solver
