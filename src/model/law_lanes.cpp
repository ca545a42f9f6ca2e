// The parameters of the lane forms, computed once per record with the law's own
// expressions, and the conditions under which a law takes its lane form.
#include "model/law_lanes.h"

#include "model/laws.h"
#include "model/laws_internal.h"

#include <cmath>

namespace kova::model {

using namespace detail;

namespace {

// a / b as the law's checked quotient computes it, or nothing where the law would fail.
bool quotient(double a, double b, double& q) {
    q = a / b;
    return std::isfinite(q);
}

LaneLawParams own() {
    return {LaneLaw::Own};
}

// "Elastic" and "FRP Bar": the ultimate strain fu / E they store at every evaluation.
template <class Record> LaneLawParams elasticOf(LaneLaw law, const Record& r) {
    double eu = 0;
    if (!quotient(r.UltimateStress, r.ElasticModulus, eu)) return own();
    return {law, r.ElasticModulus, eu};
}

bool fileTableTakesLanes(const std::vector<double>& strain, const std::vector<double>& stress) {
    std::vector<FilePoint> unused;
    return filePointsOf(strain, stress, unused);
}

template <class Record> LaneLawParams fileOf(const Record& r) {
    const std::size_t size = r.FileStrain.size();
    // Not read yet, or not as the law keeps it: the law reads the file at its next call.
    if (!r.FileLoaded || size < 2 || r.FileStress.size() != size) return {LaneLaw::Direct};
    if (!fileTableTakesLanes(r.FileStrain, r.FileStress)) return own();
    return {LaneLaw::File};
}

} // namespace

LaneLawParams laneLawOf(const typSolid& s) {
    const SolidLawFn law = s.Law;
    if (law == &fncSSSolidNone) return {LaneLaw::Zero};
    if (law == &fncSSSolidElastic) return elasticOf(LaneLaw::Elastic, s);
    if (law == &fncSSSolidJSCE) {
        const double fc = s.UltimateStress;
        if (fc > 80) return {LaneLaw::Zero};
        double k1 = 1 - 0.003 * fc;
        if (k1 > 0.85) k1 = 0.85;
        double ecu = (155 - fc) / 30000;
        if (ecu < 0.0025)
            ecu = 0.0025;
        else if (ecu > 0.0035)
            ecu = 0.0035;
        return {LaneLaw::SolidJSCE, s.FlexuralStrain, s.ElasticModulus, k1 * fc, ecu};
    }
    if (law == &fncSSSolidKentPark) {
        const double fc = s.UltimateStress;
        const double e50h = 0.75 * s.VolumetricRatio * std::sqrt(60.0 / 60.0);
        double e50u = 0, Z = 0, e20 = 0;
        if (!quotient(0.021 + 0.002 * fc, fc - 6.89, e50u)) return own();
        e50u += 0.0015;
        if (!quotient(0.5, e50h + e50u - 0.0035, Z)) return own();
        if (!quotient(0.8, Z, e20)) return own();
        e20 += 0.0035;
        return {LaneLaw::SolidKentPark, s.FlexuralStrain, s.ElasticModulus, fc, Z, e20};
    }
    if (law == &fncSSSolidConfined) {
        // Until both questions are answered, an evaluation asks them.
        const bool answered = !(gSSConfined.Alpha == 0 && gSSConfined.Beta == 0) &&
                              gSSConfined.TieYieldStress != 0;
        return answered ? own() : LaneLawParams{LaneLaw::Direct};
    }
    if (law == &fncSSSolidFile) return fileOf(s);
    return own(); // "Plane (e-Function)" and any other law
}

LaneLawParams laneLawOf(const typBar& b) {
    const BarLawFn law = b.Law;
    if (law == &fncSSBarNone) return {LaneLaw::Zero};
    if (law == &fncSSElastic) return elasticOf(LaneLaw::Elastic, b);
    if (law == &fncSSFRPBar) return elasticOf(LaneLaw::FRPBar, b);
    if (law == &fncSSBarJSCE)
        return {LaneLaw::BarJSCE, b.YieldStress, b.YieldStrain, b.ElasticModulus, b.UltimateStrain};
    if (law == &fncSSPreTendonJSCE) {
        const double fpu = b.UltimateStress;
        double ep = 0, slope = 0;
        if (!quotient(0.84 * fpu, b.ElasticModulus, ep)) return own();
        if (!quotient((0.93 - 0.84) * fpu, 0.015 - ep, slope)) return own();
        return {LaneLaw::TendonJSCE, fpu, b.ElasticModulus, b.UltimateStrain, ep, slope};
    }
    if (law == &fncSSBarSteel) {
        const double fy = b.YieldStress;
        const double t = b.UltimateStrain - 0.015;
        const double a2 = (30 * t + 1) * (30 * t + 1);
        double ratio = 0, m = 0;
        if (!quotient(b.UltimateStress, fy, ratio)) return own();
        if (!quotient(ratio * a2 - 60 * t - 1, 15 * (t * t), m)) return own();
        return {LaneLaw::BarSteel, fy, b.YieldStrain, b.ElasticModulus, b.UltimateStrain, m, a2};
    }
    if (law == &fncSSPreTendonSteel)
        return {LaneLaw::TendonSteel, b.YieldStress,    b.YieldStrain,
                b.UltimateStress,     b.UltimateStrain, b.ElasticModulus};
    if (law == &fncSSBarFile) return fileOf(b);
    return own();
}

bool filePointsOf(const std::vector<double>& strain, const std::vector<double>& stress,
                  std::vector<FilePoint>& points) {
    // The arrays hold the n points and a spare last element.
    if (strain.size() < 2 || stress.size() != strain.size()) return false;
    const std::size_t n = strain.size() - 1;
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (!(strain[i] < strain[i + 1])) return false;
    points.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        points[i].e = strain[i];
        points[i].s = stress[i];
        // The law's slope: (stress(i + 1) - stress(i)) / (strain(i + 1) - strain(i)).
        points[i].slope =
            i + 1 < n ? (stress[i + 1] - stress[i]) / (strain[i + 1] - strain[i]) : 0.0;
    }
    return true;
}

std::vector<FilePoint> fileLanePoints(const std::vector<FilePoint>& points) {
    constexpr double most = std::numeric_limits<double>::max();
    std::vector<FilePoint> out;
    out.reserve(points.size() + 2);
    out.push_back({-most, 0, 0});
    out.insert(out.end(), points.begin(), points.end());
    if (!points.empty()) out.back().s = out.back().slope = 0;
    out.push_back({most, 0, 0});
    return out;
}

} // namespace kova::model
