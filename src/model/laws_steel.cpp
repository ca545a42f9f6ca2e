// The laws of reinforcing bars, tendons and FRP bars, and the "Elastic" law every kind
// accepts. Tension is positive for bars and tendons ("Elastic" on a Solid follows the
// Solid's sign). The record's values are used as they stand: YieldStrain is not
// recomputed from YieldStress / E.
#include "model/laws_internal.h"

namespace kova::model::detail {

namespace {

const QString kReasonE0 = QStringLiteral("Elastic Modulus is 0.");
const QString kReasonFy0 = QStringLiteral("Yield Stress is 0.");
const QString kReasonHardening0 = QStringLiteral("Ultimate Strain is 0.015.");
const QString kReasonJSCEEp = QStringLiteral("0.84 x Ultimate Stress / Elastic Modulus is 0.015.");
const QString kReasonEuEy = QStringLiteral("Ultimate Strain equals Yield Strain.");

// Stores eu = fu / E into UltimateStrain (at every evaluation, before the strain is
// tested) and returns it.
template <class Record> double storeElasticUltimateStrain(Record& r) {
    const double eu = checkedQuotient(r.UltimateStress, r.ElasticModulus, kReasonE0);
    r.UltimateStrain = eu;
    return eu;
}

template <class Record> double elastic(double x, Record& r) {
    const double eu = storeElasticUltimateStrain(r);
    if (-eu <= x && x <= eu) return r.ElasticModulus * x;
    return 0;
}

} // namespace

double fncSSSolidElastic(double x, typSolid& s) {
    return elastic(x, s);
}

double fncSSElastic(double x, typBar& b) {
    return elastic(x, b);
}

double fncSSFRPBar(double x, typBar& b) {
    const double eu = storeElasticUltimateStrain(b);
    if (0 <= x && x <= eu) return b.ElasticModulus * x; // no compression
    return 0;
}

double fncSSBarJSCE(double x, typBar& b) {
    const double fy = b.YieldStress;
    const double ey = b.YieldStrain;
    if (x == -0.03) return 0; // the compression end itself carries nothing
    if (-0.03 <= x && x <= -ey) return -fy;
    if (-ey <= x && x <= ey) return b.ElasticModulus * x;
    if (ey <= x && x <= b.UltimateStrain) return fy;
    return 0;
}

namespace {

// Slope of the line from (ep, 0.84 fpu) to (0.015, 0.93 fpu).
double tendonJSCESlope(double fpu, double ep) {
    return checkedQuotient((0.93 - 0.84) * fpu, 0.015 - ep, kReasonJSCEEp);
}

} // namespace

double fncSSPreTendonJSCE(double x, typBar& t) {
    const double fpu = t.UltimateStress;
    const double E = t.ElasticModulus;
    if (x == -0.03) return 0;
    if (-0.03 <= x && x <= -0.015) return -0.93 * fpu;
    const double ep = checkedQuotient(0.84 * fpu, E, kReasonE0);
    if (-0.015 <= x && x <= -ep) return -(0.84 * fpu + tendonJSCESlope(fpu, ep) * (-x - ep));
    if (-ep <= x && x <= ep) return E * x;
    // The line runs to 0.015 even when eu is smaller.
    if (ep <= x && x <= 0.015) return 0.84 * fpu + tendonJSCESlope(fpu, ep) * (x - ep);
    if (0.015 <= x && x <= t.UltimateStrain) return 0.93 * fpu;
    return 0;
}

double fncSSBarSteel(double x, typBar& b) {
    const double fy = b.YieldStress;
    const double ey = b.YieldStrain;
    // Strain hardening from the end of the yield plateau (0.015) to (eu, fu): H(d) is the
    // stress over fy at d past the plateau, 1 at d = 0 and fu / fy at d = t.
    const double t = b.UltimateStrain - 0.015;
    const double a2 = (30 * t + 1) * (30 * t + 1);
    const double m =
        checkedQuotient(checkedQuotient(b.UltimateStress, fy, kReasonFy0) * a2 - 60 * t - 1,
                        15 * (t * t), kReasonHardening0);
    const auto H = [&](double d) { return (m * d + 2) / (60 * d + 2) + d * (60 - m) / (2 * a2); };

    if (x < -0.03) return 0;
    if (-0.03 <= x && x <= -0.015) return -fy * H(-x - 0.015); // mirrored, cut at -0.03
    if (-0.015 <= x && x <= -ey) return -fy;
    if (-ey <= x && x <= ey) return b.ElasticModulus * x;
    if (ey <= x && x <= 0.015) return fy;
    if (0.015 <= x && x <= b.UltimateStrain) return fy * H(x - 0.015);
    return 0;
}

double fncSSPreTendonSteel(double x, typBar& t) {
    const double fy = t.YieldStress;
    const double ey = t.YieldStrain;
    const double fu = t.UltimateStress;
    const double eu = t.UltimateStrain;
    if (x == -eu) return 0;
    if (-eu <= x && x <= -ey)
        return -(fy + checkedQuotient((fu - fy) * (-x - ey), eu - ey, kReasonEuEy));
    if (-ey <= x && x <= ey) return t.ElasticModulus * x;
    if (ey <= x && x <= eu) return fy + checkedQuotient((fu - fy) * (x - ey), eu - ey, kReasonEuEy);
    return 0;
}

} // namespace kova::model::detail
