// The object records of a calculation: the Beam, Solids, Bars, PreTendons, PosTendons and
// Externals, the half-span segments of the beam, and the section-parameter record. They
// are plain structs of numbers read and written in place by the readers, the section
// model, the material laws and the solver.
//
// Units: N and mm (stresses in N/mm2, unit weights in N/mm3, moments in N mm). Strains
// are plain ratios. Solids and Externals take compression as positive; Bars and tendons
// tension. Depth is measured downward from a reference level of the user's choosing.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace kova::model {

enum ObjectKind : int {
    KindBeam = 0,
    KindSolid = 1,
    KindBar = 2,
    KindPreTendon = 3,
    KindPosTendon = 4,
    KindExternal = 5,
};

struct typSolid;
struct typBar;
using typTendon = typBar; // PreTendons and PosTendons share the Bar's fields and order

// A material law: stress at a strain, for one record (which the law may write to).
// Resolved once per model read from the record's Type (see model/laws.h); null means
// "not resolved yet", and the dispatch then resolves it.
using SolidLawFn = double (*)(double strain, typSolid& rec);
using BarLawFn = double (*)(double strain, typBar& rec);

// The six parts of a beam quantity.
struct typStep {
    double PreLoading = 0;
    double Dead = 0;
    double Live = 0;
    double Total = 0;
    double PreLoadingDead = 0;
    double Loading = 0;
};

// One row of the half-span segment list.
struct typFiber {
    double Width = 0;    // length along the span; 0 for the point rows
    double Position = 0; // centre, measured from mid-span towards the support
    typStep Moment;
    typStep Curvature;
    typStep Load;
    typStep Displacement;
    std::array<int32_t, 4> Cursor{}; // curvature look-up brackets (slots 1 and 3 used)
};

struct typBeam {
    int32_t Row = 0;
    bool Use = false;
    double TotalSpan = 0;
    double FlexuralSpan = 0;
    double ShearSpan = 0;
    int32_t HalfSpanFiberNumber = 0; // as read; replaced by the number of segment rows
    double HalfSpanFiberLength = 0;
    double Top = 0;
    double Bottom = 0;
    double XLeft = 0;
    double XRight = 0;
    double SelfWeight = 0;       // N/mm
    std::vector<typFiber> Fiber; // 0..M, element M a zero spare
    typStep Rotation;
    int32_t LoadPointIndex = 0;
};

struct typSolid {
    int32_t Row = 0;
    bool Use = false;
    bool Output = false;
    int16_t Number = 0;
    double Width = 0;
    double Height = 0;
    double Area = 0;
    double Depth = 0;
    double Left = 0;
    double IntroductionStrain = 0;
    QString WatchStrain;
    double UnitVolumeWeight = 0;
    QString Type;
    double ElasticModulus = 0;
    double FlexuralStress = 0;
    double FlexuralStrain = 0; // negative
    double UltimateStress = 0;
    double UltimateStrain = 0;
    double VolumetricRatio = 0;
    // derived
    double Eg = 0;
    double MeanUnitWeight = 0;
    // solver state
    double StrainTotal = 0;
    double StressTotal = 0;
    double ForceTotal = 0;
    double StrainPrevious = 0;
    double StressPreLoading = 0;
    double ForcePreLoading = 0;
    // stress-strain file
    std::vector<double> FileStrain;
    std::vector<double> FileStress;
    int32_t FileCursor = 0;
    bool FileLoaded = false;
    // resolved material law (see SolidLawFn) and the Type text it was resolved from, kept
    // as a shared copy so that a later change of Type is noticed (model/laws.h)
    SolidLawFn Law = nullptr;
    QString LawType;
};

struct typBar {
    int32_t Row = 0;
    bool Use = false;
    bool Output = false;
    int16_t Number = 0;
    std::variant<QString, double> Diameter; // the cell text, or a number once drawn
    double Area = 0;
    double Depth = 0;
    double Left = 0;
    double IntroductionStrain = 0;
    QString WatchStrain;
    double UnitVolumeWeight = 0;
    QString Type;
    double ElasticModulus = 0;
    double YieldStress = 0;
    double YieldStrain = 0;
    double UltimateStress = 0;
    double UltimateStrain = 0;
    // derived
    double ConcreteModulus = 0;
    double ConcreteUnitWeight = 0;
    // solver state
    double StrainTotal = 0;
    double StressTotal = 0;
    double ForceTotal = 0;
    double StrainPrevious = 0;
    double StressPreLoading = 0;
    double ForcePreLoading = 0;
    // stress-strain file
    std::vector<double> FileStrain;
    std::vector<double> FileStress;
    int32_t FileCursor = 0;
    bool FileLoaded = false;
    // resolved material law, the Type text and the object kind (Bar, PreTendon or
    // PosTendon: the record cannot tell) it was resolved for (model/laws.h)
    BarLawFn Law = nullptr;
    QString LawType;
    int8_t LawKind = -1;
};

struct typExternal {
    int32_t Row = 0;
    bool Use = false;
    int16_t Number = 0;
    double Depth = 0;
    double Left = 0;
    double AxialForce = 0;    // compression positive, one copy
    double BendingMoment = 0; // one copy
    double ShearForce = 0;
    // solver state
    double AxialTotal = 0;
    double MomentTotal = 0;
    double AxialPreLoading = 0;
    double MomentPreLoading = 0;
};

// Bits of typSectionParameter::NoValue, one per numeric field in the table's order.
enum SectionValueBit : uint16_t {
    BitA = 1 << 0,
    BitYg = 1 << 1,
    BitY = 1 << 2,
    BitI = 1 << 3,
    BitZPrime = 1 << 4,
    BitZ = 1 << 5,
    BitE = 1 << 6,
    BitEI = 1 << 7,
    BitEA = 1 << 8,
    BitEg = 1 << 9,
    BitW = 1 << 10,
    BitRmg = 1 << 11,
};

// One combination of objects as one elastic section.
struct typSectionParameter {
    double A = 0;
    double yg = 0; // centroid depth on the objects' depth axis
    double y = 0;  // Bottom - yg
    double I = 0;
    double ZPrime = 0;
    double Z = 0;
    double E = 0;
    double EI = 0;
    double EA = 0;
    double Eg = 0;
    double w = 0;
    double rmg = 0;
    QString Note;
    // Fields whose quantity has no value (a zero divisor): they hold 0, the table shows
    // "#DIV/0!" for them.
    uint16_t NoValue = 0;
};

// The global record arrays: each runs from 0 to count + 1 (element count is the readers'
// working slot, count + 1 is always zero). Rebuilt zeroed at every read.
extern std::vector<typBeam> gBeam;
extern int32_t gBeamCount;
extern std::vector<typSolid> gSolid;
extern int32_t gSolidCount;
extern std::vector<typBar> gBar;
extern int32_t gBarCount;
extern std::vector<typTendon> gPreTendon;
extern int32_t gPreTendonCount;
extern std::vector<typTendon> gPosTendon;
extern int32_t gPosTendonCount;
extern std::vector<typExternal> gExternal;
extern int32_t gExternalCount;

// Discards every array and leaves each with two zero elements and a count of 0.
void resetModel();

// The arrays of the kinds that share the Bar's record, in the order Bar, PreTendon,
// PosTendon, with their counts as they stand.
struct BarKindArray {
    std::vector<typBar>& records;
    int32_t count;
    ObjectKind kind;
};
std::array<BarKindArray, 3> barKindArrays();

} // namespace kova::model
