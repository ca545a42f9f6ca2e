// The force and moment sums of one evaluation of the section, shared by the neutral-axis
// scan and the prestressing stages: compressive and tensile force magnitudes C and T,
// and sagging and hogging moment magnitudes Mp and Mn. Each contribution's sign is
// decided about the trial depth x, its size taken about the reference depth r. The
// order of the additions is part of the result.
#pragma once

namespace kova::solver {

struct SectionSums {
    double C = 0, T = 0, Mp = 0, Mn = 0;

    // A compression-positive force (a Solid's).
    void addSolid(double F, double depth, double x, double r) {
        if (F > 0)
            C += F;
        else
            T += -F;
        if ((depth - x) * F < 0)
            Mp -= (depth - r) * F;
        else
            Mn += (depth - r) * F;
    }
    // A tension-positive force (a bar's or tendon's, an External's axial force).
    void addTension(double F, double depth, double x, double r) {
        if (F < 0)
            C += -F;
        else
            T += F;
        if ((depth - x) * F > 0)
            Mp += (depth - r) * F;
        else
            Mn -= (depth - r) * F;
    }
    // Forces only (the uniform-strain phase).
    void addSolidForce(double F) {
        if (F > 0)
            C += F;
        else
            T += -F;
    }
    void addTensionForce(double F) {
        if (F < 0)
            C += -F;
        else
            T += F;
    }
    // An External's bending moment, positive when it compresses the top.
    void addMoment(double B) {
        if (B < 0)
            Mp -= B;
        else
            Mn += B;
    }
};

} // namespace kova::solver
