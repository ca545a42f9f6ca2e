// Test fixture: a Beam with its half-span segment rows laid out as the section geometry
// makes them (mid-span point, flexural segments, loading point, shear-span segments,
// support point), without going through the work grid.
#pragma once

#include "model/records.h"

#include <cmath>

namespace kova::testing {

inline void makeBeam(double L, double Lf, int N) {
    using namespace kova::model;
    gBeam.assign(2, typBeam{});
    gBeamCount = 1;
    typBeam& b = gBeam[0];
    b.Use = true;
    b.TotalSpan = L;
    b.FlexuralSpan = Lf;
    b.ShearSpan = (L - Lf) / 2;
    const double l0 = (L / 2) / N;
    const int nF = static_cast<int>(std::ceil((Lf / 2) / l0));
    const int nS = static_cast<int>(std::ceil((L / 2 - Lf / 2) / l0));
    const double lF = nF ? (Lf / 2) / nF : 0;
    const double lS = nS ? (L / 2 - Lf / 2) / nS : 0;
    std::vector<typFiber>& f = b.Fiber;
    f.clear();
    f.push_back({}); // mid-span point
    for (int i = 0; i < nF; ++i)
        f.push_back({lF, (i + 0.5) * lF});
    if (nF > 0) f.push_back({0, Lf / 2});
    for (int j = 0; j < nS; ++j)
        f.push_back({lS, nF * lF + (j + 0.5) * lS});
    f.push_back({0, L / 2}); // support point
    b.LoadPointIndex = nF > 0 ? nF + 1 : 0;
    b.HalfSpanFiberNumber = static_cast<int32_t>(f.size());
    f.push_back({}); // spare
}

} // namespace kova::testing
