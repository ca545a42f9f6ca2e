/*
 * Copies the solver's per-object values and the beam's half-span segments into plain vectors, so
 * the live writers can draw a report later without reading the records. capture resizes the
 * vectors to the current counts and overwrites them; current builds a fresh copy.
 */
#include "presentation/live_state.h"

#include <algorithm>

namespace kova::presentation {

namespace {

template <class Record>
void copyObjects(std::vector<ObjectState>& to, const std::vector<Record>& records, int32_t count) {
    // A negative count is clamped to 0, so a count of -1 copies nothing.
    to.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < to.size(); ++i) {
        const Record& r = records[i];
        to[i] = {r.StrainTotal,      r.IntroductionStrain, r.StressTotal,
                 r.StressPreLoading, r.ForceTotal,         r.ForcePreLoading};
    }
}

} // namespace

void ObjectsState::capture() {
    using namespace model;
    copyObjects(solid, gSolid, gSolidCount);
    copyObjects(bar, gBar, gBarCount);
    copyObjects(preTendon, gPreTendon, gPreTendonCount);
    copyObjects(posTendon, gPosTendon, gPosTendonCount);
    // Externals keep axial force and moment, total and pre-loading, not the object fields above.
    external.resize(static_cast<size_t>(std::max(gExternalCount, 0)));
    for (size_t i = 0; i < external.size(); ++i) {
        const typExternal& e = gExternal[i];
        external[i] = {e.AxialTotal, e.MomentTotal, e.AxialPreLoading, e.MomentPreLoading};
    }
}

ObjectsState ObjectsState::current() {
    ObjectsState s;
    s.capture();
    return s;
}

void SegmentsState::capture() {
    const model::typBeam& beam = model::gBeam[0];
    // Element N of the segment list is a spare, never charted.
    const size_t n = std::min(static_cast<size_t>(std::max(beam.HalfSpanFiberNumber, 0)),
                              beam.Fiber.size());
    segments.assign(beam.Fiber.begin(), beam.Fiber.begin() + static_cast<std::ptrdiff_t>(n));
}

SegmentsState SegmentsState::current() {
    SegmentsState s;
    s.capture();
    return s;
}

} // namespace kova::presentation
