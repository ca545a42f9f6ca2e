// The lane forms of the material laws against the laws themselves: for every law with a
// lane form, the same stress bit for bit at the law's break points, just beside them, at
// 0 and -0, at infinities and NaN, wherever the strain stands among the four lanes; the
// choice of the laws that keep their own form; and the file look-up with its cursor.
#include "model/law_lanes.h"
#include "model/laws.h"
#include "platform/scripted.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <vector>

using namespace kova::model;

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi" // lanes passed within this file
#endif

// The lane helpers and lane forms, built for any x86-64 processor.
namespace lanes {
#include "model/law_lanes.inc"
} // namespace lanes
using namespace lanes;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Lanes stressOf(const LaneLawParams& p, const Lanes& x) {
    switch (p.law) {
    case LaneLaw::Zero:
        return laneStress<LaneLaw::Zero>(p, x);
    case LaneLaw::Elastic:
        return laneStress<LaneLaw::Elastic>(p, x);
    case LaneLaw::FRPBar:
        return laneStress<LaneLaw::FRPBar>(p, x);
    case LaneLaw::SolidJSCE:
        return laneStress<LaneLaw::SolidJSCE>(p, x);
    case LaneLaw::SolidKentPark:
        return laneStress<LaneLaw::SolidKentPark>(p, x);
    case LaneLaw::BarJSCE:
        return laneStress<LaneLaw::BarJSCE>(p, x);
    case LaneLaw::TendonJSCE:
        return laneStress<LaneLaw::TendonJSCE>(p, x);
    case LaneLaw::BarSteel:
        return laneStress<LaneLaw::BarSteel>(p, x);
    case LaneLaw::TendonSteel:
        return laneStress<LaneLaw::TendonSteel>(p, x);
    default:
        ADD_FAILURE() << "no lane form";
        return Lanes{};
    }
}

// Strains around every break point the laws use, and the special values.
std::vector<double> probeStrains(std::initializer_list<double> own) {
    std::vector<double> points = {0.03,   0.015, 0.0035,   0.0025, 0.002,  0.001, 0.0001,
                                  0.0029, 0.15,  0.002609, 0.01,   0.0015, 1,     0.5};
    points.insert(points.end(), own);
    std::vector<double> x = {0.0, -0.0, kInf, -kInf, kNaN, 1e-300, -1e-300, 10, -10};
    for (double p : points) {
        for (double v : {p, -p}) {
            x.push_back(v);
            x.push_back(std::nextafter(v, kInf));
            x.push_back(std::nextafter(v, -kInf));
        }
    }
    // And a sweep through the ranges between them.
    for (int i = -400; i <= 400; ++i)
        x.push_back(i * 1.3e-4);
    return x;
}

struct LawCase {
    const char* name;
    ObjectKind kind;
    const char* type;
    double E, fy, ey, fu, eu, ft, rho;
    LaneLaw expected;
};

// Records of each law with a lane form (strengths in N/mm2).
const LawCase kLaneCases[] = {
    {"Solid Elastic", KindSolid, "Elastic", 30000, 0, 0, 30, 0, 0, 0, LaneLaw::Elastic},
    {"Solid JSCE fc 30", KindSolid, "Design (JSCE)", 28000, 0, 0, 30, 0, -0.0001, 0,
     LaneLaw::SolidJSCE},
    {"Solid JSCE fc 70", KindSolid, "Design (JSCE)", 35000, 0, 0, 70, 0, -0.00008, 0,
     LaneLaw::SolidJSCE},
    {"Solid JSCE fc 20", KindSolid, "Design (JSCE)", 25000, 0, 0, 20, 0, 0, 0, LaneLaw::SolidJSCE},
    {"Solid JSCE fc 81", KindSolid, "Design (JSCE)", 40000, 0, 0, 81, 0, -0.0001, 0, LaneLaw::Zero},
    {"Solid JSCE huge E", KindSolid, "Design (JSCE)", 1e308, 0, 0, 30, 0, -100, 0,
     LaneLaw::SolidJSCE},
    {"Solid Kent Park", KindSolid, "Confined (Kent & Park)", 28000, 0, 0, 30, 0, -0.0001, 0.01,
     LaneLaw::SolidKentPark},
    {"Solid empty", KindSolid, "", 28000, 0, 0, 30, 0, 0, 0, LaneLaw::Zero},
    {"Bar Elastic", KindBar, "Elastic", 200000, 0, 0, 400, 0, 0, 0, LaneLaw::Elastic},
    {"Bar FRP", KindBar, "FRP Bar", 50000, 0, 0, 1000, 0, 0, 0, LaneLaw::FRPBar},
    {"Bar JSCE", KindBar, "Design (JSCE)", 200000, 300, 0.0015, 0, 0.01, 0, 0, LaneLaw::BarJSCE},
    {"Bar Steel", KindBar, "Steel Bar", 200000, 345, 0.001725, 490, 0.15, 0, 0, LaneLaw::BarSteel},
    {"Bar Steel short", KindBar, "Steel Bar", 200000, 345, 0.001725, 490, 0.01, 0, 0,
     LaneLaw::BarSteel},
    {"PreTendon JSCE", KindPreTendon, "Design (JSCE)", 200000, 0, 0, 1860, 0.035, 0, 0,
     LaneLaw::TendonJSCE},
    {"PreTendon JSCE short", KindPreTendon, "Design (JSCE)", 200000, 0, 0, 1860, 0.01, 0, 0,
     LaneLaw::TendonJSCE},
    {"PosTendon Steel", KindPosTendon, "Steel Bar", 200000, 1600, 0.008, 1860, 0.035, 0, 0,
     LaneLaw::TendonSteel},
    {"PosTendon Steel eu = ey", KindPosTendon, "Steel Bar", 200000, 1600, 0.008, 1860, 0.008, 0,
     0, LaneLaw::TendonSteel},
    {"PosTendon FRP", KindPosTendon, "FRP Bar", 150000, 0, 0, 2000, 0, 0, 0, LaneLaw::FRPBar},
};

typSolid solidOf(const LawCase& c) {
    typSolid s;
    s.Type = QString::fromUtf8(c.type);
    s.ElasticModulus = c.E;
    s.UltimateStress = c.fu;
    s.UltimateStrain = c.eu;
    s.FlexuralStrain = c.ft;
    s.VolumetricRatio = c.rho;
    return s;
}

typBar barOf(const LawCase& c) {
    typBar b;
    b.Type = QString::fromUtf8(c.type);
    b.ElasticModulus = c.E;
    b.YieldStress = c.fy;
    b.YieldStrain = c.ey;
    b.UltimateStress = c.fu;
    b.UltimateStrain = c.eu;
    return b;
}

// The law through its dispatch: the stress, or nothing where it raises an error.
std::optional<double> lawStress(const LawCase& c, typSolid& s, typBar& b, double x) {
    try {
        switch (c.kind) {
        case KindSolid:
            return fncSSSolid(x, s);
        case KindBar:
            return fncSSBar(x, b);
        case KindPreTendon:
            return fncSSPreTendon(x, b);
        default:
            return fncSSPosTendon(x, b);
        }
    } catch (const CalculationError&) {
        return std::nullopt;
    }
}

} // namespace

TEST(LawLanes, EveryLaneGivesTheLawsOwnStress) {
    for (const LawCase& c : kLaneCases) {
        SCOPED_TRACE(c.name);
        typSolid s = solidOf(c);
        typBar b = barOf(c);
        // Bound as the dispatch binds it.
        lawStress(c, s, b, 0);
        const LaneLawParams p = c.kind == KindSolid ? laneLawOf(s) : laneLawOf(b);
        ASSERT_EQ(int(p.law), int(c.expected));
        const std::vector<double> x = probeStrains({c.ey, c.eu, c.ft, p.d, p.e});
        // Each strain in every lane, beside three others.
        for (size_t i = 0; i < x.size(); ++i) {
            for (int lane = 0; lane < kLanes; ++lane) {
                Lanes in{};
                for (int l = 0; l < kLanes; ++l)
                    in[l] = x[(i + static_cast<size_t>(l - lane) + x.size()) % x.size()];
                const double got = stressOf(p, in)[lane];
                const std::optional<double> want = lawStress(c, s, b, x[i]);
                if (want)
                    EXPECT_TRUE(sameBits(got, *want))
                        << "strain " << x[i] << ": lane " << got << ", law " << *want;
                else
                    EXPECT_FALSE(std::isfinite(got)) << "strain " << x[i] << ": the law fails";
            }
        }
    }
}

// "Elastic" and "FRP Bar" store UltimateStrain = fu / E at every evaluation: the lane
// form carries that value.
TEST(LawLanes, ElasticLanesCarryTheStoredUltimateStrain) {
    typBar b;
    b.Type = kLawFRPBar;
    b.ElasticModulus = 50000;
    b.UltimateStress = 1000;
    b.UltimateStrain = 0.5; // as typed; the law replaces it
    fncSSBar(0.001, b);
    EXPECT_EQ(laneLawOf(b).b, b.UltimateStrain);
    EXPECT_EQ(b.UltimateStrain, 1000.0 / 50000);
}

// Laws without a lane form keep their own; a law that would ask or read first is left to
// the dispatch.
TEST(LawLanes, LawsThatKeepTheirOwnForm) {
    kova::platform::ScopedPorts ports;
    struct Row {
        const char* name;
        ObjectKind kind;
        const char* type;
        double E, fy, ey, fu, eu, ft, rho;
        LaneLaw expected;
    } rows[] = {
        {"exponential concrete", KindSolid, "Plane (e-Function)", 28000, 0, 0, 30, 0, -1e-4, 0,
         LaneLaw::Own},
        {"Elastic, E 0", KindSolid, "Elastic", 0, 0, 0, 30, 0, 0, 0, LaneLaw::Own},
        {"Elastic, fu / E overflows", KindBar, "Elastic", 1e-300, 0, 0, 1e300, 0, 0, 0,
         LaneLaw::Own},
        {"Kent & Park, fc 6.89", KindSolid, "Confined (Kent & Park)", 28000, 0, 0, 6.89, 0, 0,
         0.01, LaneLaw::Own},
        {"Steel Bar, fy 0", KindBar, "Steel Bar", 200000, 0, 0.001, 490, 0.15, 0, 0, LaneLaw::Own},
        {"Steel Bar, eu 0.015", KindBar, "Steel Bar", 200000, 345, 0.001725, 490, 0.015, 0, 0,
         LaneLaw::Own},
        {"tendon JSCE, E 0", KindPreTendon, "Design (JSCE)", 0, 0, 0, 1860, 0.035, 0, 0,
         LaneLaw::Own},
        {"Confined, not answered", KindSolid, "Confined", 28000, 0, 0, 30, 0, 0, 0.01,
         LaneLaw::Direct},
    };
    gSSConfined = {};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const LawCase c{r.name, r.kind, r.type, r.E, r.fy, r.ey, r.fu, r.eu, r.ft, r.rho, r.expected};
        typSolid s = solidOf(c);
        typBar b = barOf(c);
        if (r.kind == KindSolid)
            detail::bindSolidLaw(s);
        else
            detail::bindBarLaw(b, r.kind);
        EXPECT_EQ(int(r.kind == KindSolid ? laneLawOf(s).law : laneLawOf(b).law), int(r.expected));
    }
    // Once answered, "Confined" asks nothing more: its own law serves.
    gSSConfined = {0.2, 0.4, 300 / 9.8 * 100};
    typSolid s;
    s.Type = kLawConfined;
    detail::bindSolidLaw(s);
    EXPECT_EQ(int(laneLawOf(s).law), int(LaneLaw::Own));
    gSSConfined = {};
    EXPECT_TRUE(ports.messages.shown.empty());
}

namespace {

// The stress-strain tables the file look-ups are checked on (without the spare element
// the records carry). The first stress is not 0 (the cursor at 0 gives 0 there), and the
// interior points lie where the two lines meeting there give different roundings.
struct FileTable {
    const char* name;
    std::vector<double> stress, strain;
};

std::vector<FileTable> fileTables() {
    std::vector<FileTable> tables = {
        {"seven points", {-1.7, -0.3, 0, 11.1, 19.7, 25.3, 25.3},
         {-0.00013, -0.00007, 0, 0.0007, 0.0013, 0.0021, 0.0035}},
        {"one point", {5}, {0.001}},
        {"two points", {0, 30}, {0, 0.002}},
    };
    FileTable many{"hundred points", {}, {}};
    for (int i = 0; i < 100; ++i) {
        many.strain.push_back(-0.001 + i * 3.1e-5);
        many.stress.push_back(std::sin(i * 0.37) * 17.3);
    }
    tables.push_back(many);
    return tables;
}

} // namespace

// The file look-up against the law on the same points: every stress bit for bit and the
// cursor after every call, along a path that rises and falls, stops on points from both
// sides (where the interval found depends on the cursor), leaves the table at both ends,
// meets NaN and infinities, and jumps far enough to be bisected.
TEST(LawLanes, FileLookUpFollowsTheLawAndItsCursor) {
    for (const FileTable& t : fileTables()) {
        SCOPED_TRACE(t.name);
        typSolid s;
        s.Type = QStringLiteral("table.ss");
        s.FileStrain = t.strain;
        s.FileStress = t.stress;
        s.FileStrain.push_back(0);
        s.FileStress.push_back(0);
        s.FileLoaded = true;
        detail::bindSolidLaw(s);
        std::vector<FilePoint> points;
        ASSERT_TRUE(filePointsOf(s.FileStrain, s.FileStress, points));
        ASSERT_EQ(int(laneLawOf(s).law), int(LaneLaw::File));

        std::vector<double> path;
        for (double e : t.strain)
            path.push_back(e); // every point, rising
        for (auto it = t.strain.rbegin(); it != t.strain.rend(); ++it)
            path.push_back(*it); // and falling
        for (size_t i = 0; i + 1 < t.strain.size(); ++i)
            path.push_back((t.strain[i] + t.strain[i + 1]) / 2);
        const double lo = t.strain.front(), hi = t.strain.back();
        for (double x : {hi + 1, lo, hi, lo - 1, kNaN, lo, kInf, hi, -kInf, hi, lo,
                         std::nextafter(lo, kInf), std::nextafter(hi, -kInf), 0.0, -0.0})
            path.push_back(x);
        int32_t cursor = 0;
        for (double x : path) {
            const double law = fncSSSolid(x, s);
            const int i = fileInterval(points.data(), int(points.size()), cursor, x);
            const double lane = i >= 0 ? points[i].s + points[i].slope * (x - points[i].e) : 0.0;
            EXPECT_TRUE(sameBits(lane, law)) << "strain " << x << ": " << lane << " / " << law;
            EXPECT_EQ(cursor, s.FileCursor) << "strain " << x;
        }
    }
}

namespace {

// Groups of K vectors of V from the strains of a list, lanes from `lanes` on repeating
// the last one, looked up together and lane by lane from every cursor.
template <class V, int K>
void expectGroupsFollowTheLaw(const std::vector<FilePoint>& points,
                              const std::vector<std::vector<double>>& groups, int& checked) {
    constexpr int W = kLanesOf<V>;
    const int n = static_cast<int>(points.size());
    const std::vector<FilePoint> lanePoints = fileLanePoints(points);
    const FilePoint* p = lanePoints.data() + 1;
    for (const std::vector<double>& strains : groups) {
        for (int lanes : {K * W, K * W - 3, 1}) {
            if (lanes < 1) continue;
            V x[K], s[K];
            for (int l = 0; l < K * W; ++l)
                x[l / W][l % W] = strains[static_cast<size_t>(std::min(l, lanes - 1))];
            for (int cursor = 0; cursor < n; cursor += n > 20 ? 7 : 1) {
                int32_t law = cursor, group = cursor;
                fileStresses<V, K>(p, n, group, x, s, lanes);
                for (int l = 0; l < lanes; ++l) {
                    const double e = x[l / W][l % W];
                    const int i = fileInterval(points.data(), n, law, e);
                    const double stress = i >= 0 ? points[i].s + points[i].slope * (e - points[i].e) : 0.0;
                    ASSERT_TRUE(sameBits(s[l / W][l % W], stress))
                        << W * K << " lanes (" << lanes << " in use), cursor " << cursor
                        << ", lane " << l << ", strain " << e;
                }
                ASSERT_EQ(group, law) << W * K << " lanes (" << lanes << " in use), cursor "
                                      << cursor << ", first strain " << strains[0];
                ++checked;
            }
        }
    }
}

} // namespace

// The look-up of a group of lanes (as the section kernel takes them) against the law's
// look-up lane by lane: the same stress bit for bit in every lane in use and the same
// cursor after the last, for groups of 4, 8 and 16 lanes with all or fewer lanes in use,
// from every cursor: strains rising and falling through one to every interval of the
// table, lying on points or beside them, beyond the first or the last point, and
// strains that are no numbers or infinite.
TEST(LawLanes, GroupLookUpFollowsTheLawLaneByLane) {
    for (const FileTable& t : fileTables()) {
        SCOPED_TRACE(t.name);
        std::vector<double> strain = t.strain, stress = t.stress;
        strain.push_back(0); // the spare element the records carry
        stress.push_back(0);
        std::vector<FilePoint> points;
        ASSERT_TRUE(filePointsOf(strain, stress, points));
        const double lo = t.strain.front(), hi = t.strain.back();
        const double width = hi > lo ? hi - lo : 0.001;
        // Strains of interest: the points, beside them, between them and beyond.
        std::vector<double> special;
        for (size_t i = 0; i < t.strain.size(); ++i) {
            special.push_back(t.strain[i]);
            special.push_back(std::nextafter(t.strain[i], kInf));
            special.push_back(std::nextafter(t.strain[i], -kInf));
            if (i + 1 < t.strain.size()) special.push_back((t.strain[i] + t.strain[i + 1]) / 2);
        }
        std::vector<std::vector<double>> groups;
        // Sweeps of 16 strains rising or falling, each step a fraction of the table, from
        // below the first point to above the last; some start on a point.
        for (double start = lo - width / 4; start < hi + width / 4; start += width / 23)
            for (double step : {width / 330, width / 200, width / 40, width / 9, width / 2})
                for (int sign : {1, -1}) {
                    std::vector<double> g;
                    for (int l = 0; l < 16; ++l)
                        g.push_back(start + sign * l * step);
                    groups.push_back(g);
                }
        for (double point : t.strain)
            for (double step : {width / 40, width / 7}) {
                std::vector<double> g;
                for (int l = 0; l < 16; ++l)
                    g.push_back(point + (l - 5) * step);
                g[5] = point; // on the point itself
                groups.push_back(g);
            }
        // Strains picked from the special ones in no order, some with a NaN or an infinity.
        uint32_t seed = 12345;
        auto pick = [&] {
            seed = seed * 1664525u + 1013904223u;
            return special[(seed >> 8) % special.size()];
        };
        for (int k = 0; k < 60; ++k) {
            std::vector<double> g;
            for (int l = 0; l < 16; ++l)
                g.push_back(pick());
            if (k % 5 == 0) g[(k / 5) % 16] = kNaN;
            if (k % 7 == 0) g[(k / 7) % 16] = k % 2 ? kInf : -kInf;
            groups.push_back(g);
        }
        int checked = 0;
        expectGroupsFollowTheLaw<Lanes, 1>(points, groups, checked);
        expectGroupsFollowTheLaw<Lanes, 2>(points, groups, checked);
        expectGroupsFollowTheLaw<Lanes8, 2>(points, groups, checked);
        EXPECT_GT(checked, 1000);
    }
}

// Equal or falling strains keep the law's own look-up.
TEST(LawLanes, OnlyStrictlyRisingTablesTakeLanes) {
    std::vector<FilePoint> points;
    EXPECT_TRUE(filePointsOf({0, 0.001, 0.002, 0}, {0, 10, 20, 0}, points));
    EXPECT_FALSE(filePointsOf({0, 0.001, 0.001, 0.002, 0}, {0, 10, 15, 20, 0}, points)); // a step
    EXPECT_FALSE(filePointsOf({0.002, 0.001, 0, 0}, {20, 10, 0, 0}, points));           // falling
    typSolid unread;
    unread.Type = QStringLiteral("missing.ss");
    detail::bindSolidLaw(unread);
    EXPECT_EQ(int(laneLawOf(unread).law), int(LaneLaw::Direct)); // the law reads it first
}

// The lanes of the compiler's vector type and of the plain form agree operation by
// operation.
TEST(LawLanes, PlainLanesMatchTheVectorLanes) {
    const double a[kLanes] = {1.5, -0.0, kNaN, 3e300};
    const double b[kLanes] = {0.1, 0.0, 2, 1e10};
    Lanes va{}, vb{};
    PlainLanes pa{}, pb{};
    for (int l = 0; l < kLanes; ++l) {
        va[l] = pa[l] = a[l];
        vb[l] = pb[l] = b[l];
    }
    const Lanes v = select(va < vb, va * vb - 2.0, (va + 1.0) / vb - va);
    const PlainLanes p = select(pa < pb, pa * pb - 2.0, (pa + 1.0) / pb - pa);
    const Lanes vn = -va;
    const PlainLanes pn = -pa;
    for (int l = 0; l < kLanes; ++l) {
        EXPECT_TRUE(sameBits(v[l], p[l])) << l;
        EXPECT_TRUE(sameBits(vn[l], pn[l])) << l;
    }
    EXPECT_FALSE(allFinite(va));
    EXPECT_TRUE(allFinite(vb));
    EXPECT_TRUE(allLanes(vb == vb));
    EXPECT_FALSE(allLanes(va == va)); // NaN is not equal to itself
}
