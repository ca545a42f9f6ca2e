// The material laws in lane form: a record's law parameters taken once, and its stress for
// several strains at once, each lane bit for bit the double the law itself gives (the same
// operations in the same order, the law's tests turned into selections taken in reverse
// order). The solver's section kernel evaluates the section through them; the laws in
// laws_*.cpp remain the reference, and a record whose law has no lane form here is
// evaluated through its own law.
#pragma once

#include "model/lanes.h"
#include "model/records.h"

#include <cstdint>
#include <limits>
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

// The points as the look-up of a group of lanes (fileStresses) takes them: the n points
// between two more, one before the first at the lowest double and one after the last at
// the highest, each with a line of zeros, and the last point's line made zeros as well (no
// strain above the last point has a stress). The table starts at element 1.
std::vector<FilePoint> fileLanePoints(const std::vector<FilePoint>& points);

// The lane helpers, the file look-up and the lane forms that work on these are in
// model/law_lanes.inc, included by each user in a namespace of its own.

} // namespace kova::model
