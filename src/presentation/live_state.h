// The solver's state as the live windows show it: the numbers the writers read of every
// object and of the beam's half-span segments, copied when the solver reports them. The
// windows can then be written later, at the screen's next frame, with the state of that
// report, whatever the solver has gone on to since. A copy costs as much as the objects
// and segments, never more as a run goes on. The fields that stay put during a run (rows,
// depths, watch and ultimate strains, input forces) are read from the records themselves.
#pragma once

#include "model/records.h"

#include <vector>

namespace kova::presentation {

// A Solid, Bar or tendon. The committed strain is the Introduction Strain.
struct ObjectState {
    double StrainTotal = 0;
    double IntroductionStrain = 0;
    double StressTotal = 0;
    double StressPreLoading = 0;
    double ForceTotal = 0;
    double ForcePreLoading = 0;
};

struct ExternalState {
    double AxialTotal = 0;
    double MomentTotal = 0;
    double AxialPreLoading = 0;
    double MomentPreLoading = 0;
};

// Every object of the run, kind by kind in the records' order.
struct ObjectsState {
    std::vector<ObjectState> solid, bar, preTendon, posTendon;
    std::vector<ExternalState> external;

    // The records' state now (gSolid ... gExternal, up to their counts).
    void capture();
    static ObjectsState current();
};

// The charted segments 0 to N - 1 of the beam (gBeam element 0).
struct SegmentsState {
    std::vector<model::typFiber> segments;

    void capture();
    static SegmentsState current();
};

} // namespace kova::presentation
