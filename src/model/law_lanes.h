// The material laws in lane form: a record's law parameters taken once, and its stress for
// four strains at once, each lane bit for bit the double the law itself gives (the same
// operations in the same order, the law's tests turned into selections taken in reverse
// order). The solver's section kernel evaluates the section through them; the laws in
// laws_*.cpp remain the reference, and a record whose law has no lane form here is
// evaluated through its own law.
#pragma once

#include "model/lanes.h"
#include "model/records.h"

#include <cstdint>
#include <vector>

namespace kova::model {

enum class LaneLaw : uint8_t {
    Zero,          // stress 0 at every strain
    Elastic,       // a = E, b = eu
    FRPBar,        // a = E, b = eu
    SolidJSCE,     // a = ft, b = E, c = k1 fc, d = ecu
    SolidKentPark, // a = ft, b = E, c = fc, d = Z, e = e20
    BarJSCE,       // a = fy, b = ey, c = E, d = eu
    TendonJSCE,    // a = fpu, b = E, c = eu, d = ep, e = the slope above ep
    BarSteel,      // a = fy, b = ey, c = E, d = eu, e = m, f = (30 t + 1)^2
    TendonSteel,   // a = fy, b = ey, c = fu, d = eu, e = E
    File,          // a stress-strain file with strictly rising strains (FileTable)
    Own,           // no lane form: the record's own law, called for each strain
    Direct,        // not now: the law would ask a question or read its file first
};

struct LaneLawParams {
    LaneLaw law = LaneLaw::Direct;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// The lane form of a record's bound law (the record's Law must be current: see
// model/laws.h). "Elastic" and "FRP Bar" store UltimateStrain at every evaluation; their
// lane form carries the value stored (b), which never changes.
LaneLawParams laneLawOf(const typSolid& solid);
LaneLawParams laneLawOf(const typBar& bar);

// One point of a stress-strain file in lane form: its strain and stress and the slope of
// the line to the next point, computed with the law's own division.
struct FilePoint {
    double e = 0, s = 0, slope = 0;
};

// The points of a read record whose strains rise strictly (n >= 1 points); false for any
// other table (equal or falling strains), which keeps the law itself.
bool filePointsOf(const std::vector<double>& strain, const std::vector<double>& stress,
                  std::vector<FilePoint>& points);

// The look-up of the stress-strain file law for strictly rising strains: from the cursor,
// the interval the law interpolates on (or -1 for stress 0), leaving the cursor where the
// law leaves it. Long walks are cut short by a bisection that ends on the same interval.
KOVA_LANES_INLINE int fileInterval(const FilePoint* p, int n, int32_t& cursor, double x) {
    int c = cursor;
    if (x > p[c].e) {
        // Upwards: the first interval k >= c whose upper point is not below x.
        int k = c;
        int steps = 0;
        while (k <= n - 2 && !(x <= p[k + 1].e)) {
            if (++steps == 4) {
                // x > p[k + 1].e: bisect for the first k' > k with x <= p[k' + 1].e.
                int lo = k + 1, hi = n - 1; // hi: "none" (no point at or above x)
                while (lo < hi) {
                    const int mid = lo + (hi - lo) / 2;
                    if (x <= p[mid + 1].e)
                        hi = mid;
                    else
                        lo = mid + 1;
                }
                k = lo;
                break;
            }
            ++k;
        }
        if (k <= n - 2) {
            cursor = k;
            return k;
        }
        cursor = n - 1;
        return -1;
    }
    // Downwards (also for a NaN strain, which no interval holds): the first interval
    // k <= c - 1 whose lower point is not above x.
    int k = c - 1;
    int steps = 0;
    while (k >= 0 && !(p[k].e <= x)) {
        if (++steps == 4) {
            // !(p[k].e <= x): bisect for the last k' < k with p[k'].e <= x (-1: none).
            int lo = -1, hi = k - 1;
            while (lo < hi) {
                const int mid = hi - (hi - lo) / 2;
                if (p[mid].e <= x)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            k = lo;
            break;
        }
        --k;
    }
    if (k >= 0) {
        cursor = k + 1;
        return k;
    }
    cursor = 0;
    return -1;
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// The stress of the laws with a lane form (not File, Own or Direct) at four strains.
template <LaneLaw L>
KOVA_LANES_INLINE Lanes laneStress(const LaneLawParams& p, const Lanes& x) {
    const Lanes zero{};
    if constexpr (L == LaneLaw::Zero) {
        return zero;
    } else if constexpr (L == LaneLaw::Elastic) {
        return select((-p.b <= x) & (x <= p.b), p.a * x, zero);
    } else if constexpr (L == LaneLaw::FRPBar) {
        return select((0 <= x) & (x <= p.b), p.a * x, zero);
    } else if constexpr (L == LaneLaw::SolidJSCE) {
        Lanes r = select(x <= p.d, broadcast(p.c), zero);
        r = select(x <= 0.002, (p.c * x / 0.002) * (2 - x / 0.002), r);
        r = select(x <= 0, p.b * x, r);
        return select(x < p.a, zero, r);
    } else if constexpr (L == LaneLaw::SolidKentPark) {
        const double fc = p.c;
        const Lanes q = x / 0.002;
        Lanes r = select(x <= p.e, fc * (1 - p.d * (x - 0.0035)), broadcast(0.2 * fc));
        r = select(x <= 0.0035, broadcast(fc), r);
        r = select(x <= 0.002, fc * (2 * x / 0.002 - q * q), r);
        r = select(x <= 0, p.b * x, r);
        return select(x < p.a, zero, r);
    } else if constexpr (L == LaneLaw::BarJSCE) {
        const double fy = p.a, ey = p.b;
        Lanes r = select((ey <= x) & (x <= p.d), broadcast(fy), zero);
        r = select((-ey <= x) & (x <= ey), p.c * x, r);
        r = select((-0.03 <= x) & (x <= -ey), broadcast(-fy), r);
        return select(x == -0.03, zero, r);
    } else if constexpr (L == LaneLaw::TendonJSCE) {
        const double fpu = p.a, ep = p.d, s = p.e;
        Lanes r = select((0.015 <= x) & (x <= p.c), broadcast(0.93 * fpu), zero);
        r = select((ep <= x) & (x <= 0.015), 0.84 * fpu + s * (x - ep), r);
        r = select((-ep <= x) & (x <= ep), p.b * x, r);
        r = select((-0.015 <= x) & (x <= -ep), -(0.84 * fpu + s * (-x - ep)), r);
        r = select((-0.03 <= x) & (x <= -0.015), broadcast(-0.93 * fpu), r);
        return select(x == -0.03, zero, r);
    } else if constexpr (L == LaneLaw::BarSteel) {
        const double fy = p.a, ey = p.b, m = p.e, a2 = p.f;
        // H at the distance past the plateau of the curve the strain lies on.
        const Lanes dist = select(x <= -0.015, -x - 0.015, x - 0.015);
        const Lanes h = (m * dist + 2) / (60 * dist + 2) + dist * (60 - m) / (2 * a2);
        Lanes r = select((0.015 <= x) & (x <= p.d), fy * h, zero);
        r = select((ey <= x) & (x <= 0.015), broadcast(fy), r);
        r = select((-ey <= x) & (x <= ey), p.c * x, r);
        r = select((-0.015 <= x) & (x <= -ey), broadcast(-fy), r);
        r = select((-0.03 <= x) & (x <= -0.015), -fy * h, r);
        return select(x < -0.03, zero, r);
    } else if constexpr (L == LaneLaw::TendonSteel) {
        const double fy = p.a, ey = p.b, fu = p.c, eu = p.d;
        Lanes r = select((ey <= x) & (x <= eu), fy + (fu - fy) * (x - ey) / (eu - ey), zero);
        r = select((-ey <= x) & (x <= ey), p.e * x, r);
        r = select((-eu <= x) & (x <= -ey), -(fy + (fu - fy) * (-x - ey) / (eu - ey)), r);
        return select(x == -eu, zero, r);
    } else {
        static_assert(L == LaneLaw::Zero, "no lane form");
        return zero;
    }
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

} // namespace kova::model
