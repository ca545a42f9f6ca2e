// Test fixture: sections built directly in the record arrays (layers of "Elastic"
// Solids, tendons, bars), and the transformed-section properties worked out from the
// records by the textbook formulas, independently of the section model.
#pragma once

#include "beam_fixture.h"
#include "model/records.h"

#include <cmath>

namespace kova::testing {

// n layers of b x (h/n), "Elastic" with modulus E and strength fu, from depth top down.
inline void makeElasticRect(double b, double h, int n, double E, double fu, double top = 0) {
    using namespace kova::model;
    resetModel();
    gSolid.assign(static_cast<size_t>(n) + 2, typSolid{});
    gSolidCount = n;
    const double t = h / n;
    for (int i = 0; i < n; ++i) {
        typSolid& s = gSolid[i];
        s.Row = i;
        s.Use = true;
        s.Number = 1;
        s.Width = b;
        s.Height = t;
        s.Area = b * t;
        s.Depth = top + (i + 0.5) * t;
        s.Type = "Elastic";
        s.ElasticModulus = E;
        s.UltimateStress = fu;
    }
    gBeam.assign(2, typBeam{});
    gBeamCount = 1;
    gBeam[0].Top = top;
    gBeam[0].Bottom = top + h;
}

inline model::typBar& addTendon(std::vector<model::typBar>& array, int32_t& count, double depth,
                                double area, double E, double fu, double prestrain,
                                const char* type = "Elastic") {
    array.resize(static_cast<size_t>(count) + 2);
    model::typBar& t = array[count];
    t = model::typBar{};
    t.Row = count;
    t.Use = true;
    t.Number = 1;
    t.Area = area;
    t.Depth = depth;
    t.Type = type;
    t.ElasticModulus = E;
    t.UltimateStress = fu;
    t.IntroductionStrain = prestrain;
    ++count;
    return t;
}

// Elastic transformed section about its centroid, with the Solids' modulus Ec as the
// reference: A = sum (E/Ec) A, yg, I = sum (E/Ec) A d^2 (the fibre model's inertia), plus
// the layers' own inertia b t^3 / 12 when asked (the continuous rectangle).
struct Transformed {
    double A = 0, yg = 0, I = 0, EA = 0;
};

inline Transformed transformed(bool withPosTendons, bool layerInertia = false) {
    using namespace kova::model;
    const double Ec = gSolid[0].ElasticModulus;
    Transformed t;
    double Sy = 0;
    auto add = [&](double E, double area, double depth) {
        t.A += E / Ec * area;
        Sy += E / Ec * area * depth;
        t.EA += E * area;
    };
    for (int i = 0; i < gSolidCount; ++i)
        add(gSolid[i].ElasticModulus, gSolid[i].Area * gSolid[i].Number, gSolid[i].Depth);
    for (int i = 0; i < gBarCount; ++i)
        add(gBar[i].ElasticModulus, gBar[i].Area, gBar[i].Depth);
    for (int i = 0; i < gPreTendonCount; ++i)
        add(gPreTendon[i].ElasticModulus, gPreTendon[i].Area, gPreTendon[i].Depth);
    if (withPosTendons)
        for (int i = 0; i < gPosTendonCount; ++i)
            add(gPosTendon[i].ElasticModulus, gPosTendon[i].Area, gPosTendon[i].Depth);
    t.yg = Sy / t.A;
    auto inertia = [&](double E, double area, double depth, double own) {
        t.I += E / Ec * (area * (depth - t.yg) * (depth - t.yg) + own);
    };
    for (int i = 0; i < gSolidCount; ++i) {
        const typSolid& s = gSolid[i];
        inertia(s.ElasticModulus, s.Area, s.Depth,
                layerInertia ? s.Width * std::pow(s.Height, 3) / 12 : 0);
    }
    for (int i = 0; i < gBarCount; ++i)
        inertia(gBar[i].ElasticModulus, gBar[i].Area, gBar[i].Depth, 0);
    for (int i = 0; i < gPreTendonCount; ++i)
        inertia(gPreTendon[i].ElasticModulus, gPreTendon[i].Area, gPreTendon[i].Depth, 0);
    if (withPosTendons)
        for (int i = 0; i < gPosTendonCount; ++i)
            inertia(gPosTendon[i].ElasticModulus, gPosTendon[i].Area, gPosTendon[i].Depth, 0);
    return t;
}

// The section record the stages read: A, yg, Z' = I / (yg - Top), E = EA / A.
inline model::typSectionParameter sectionRecord(bool withPosTendons) {
    const Transformed t = transformed(withPosTendons);
    model::typSectionParameter p;
    p.A = t.A;
    p.yg = t.yg;
    p.I = t.I;
    p.ZPrime = t.I / (t.yg - model::gBeam[0].Top);
    p.E = t.EA / t.A;
    p.EA = t.EA;
    p.y = model::gBeam[0].Bottom - t.yg;
    p.Z = t.I / p.y;
    p.EI = t.I * p.E;
    return p;
}

} // namespace kova::testing
