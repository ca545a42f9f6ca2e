/*
 * Defines the global record arrays, each starting as two zero elements with a count of 0;
 * resetModel returns them to that state.
 */
#include "model/records.h"

namespace kova::model {

std::vector<typBeam> gBeam(2);
int32_t gBeamCount = 0;
std::vector<typSolid> gSolid(2);
int32_t gSolidCount = 0;
std::vector<typBar> gBar(2);
int32_t gBarCount = 0;
std::vector<typTendon> gPreTendon(2);
int32_t gPreTendonCount = 0;
std::vector<typTendon> gPosTendon(2);
int32_t gPosTendonCount = 0;
std::vector<typExternal> gExternal(2);
int32_t gExternalCount = 0;

// The counts are copied at the call, so a later change of a count is not seen through the result;
// the arrays themselves are held by reference.
std::array<BarKindArray, 3> barKindArrays() {
    return {{{gBar, gBarCount, KindBar},
             {gPreTendon, gPreTendonCount, KindPreTendon},
             {gPosTendon, gPosTendonCount, KindPosTendon}}};
}

void resetModel() {
    gBeam.assign(2, typBeam{});
    gBeamCount = 0;
    gSolid.assign(2, typSolid{});
    gSolidCount = 0;
    gBar.assign(2, typBar{});
    gBarCount = 0;
    gPreTendon.assign(2, typTendon{});
    gPreTendonCount = 0;
    gPosTendon.assign(2, typTendon{});
    gPosTendonCount = 0;
    gExternal.assign(2, typExternal{});
    gExternalCount = 0;
}

} // namespace kova::model
