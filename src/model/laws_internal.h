// Shared pieces of the material-law files: the laws themselves (resolved by laws.cpp,
// never called directly from outside the section model) and the failure a law raises
// before the dispatch adds the object's name to it.
#pragma once

#include "model/records.h"

#include <QString>
#include <cmath>

namespace kova::model::detail {

// A law could not compute a stress. The dispatch turns it into a CalculationError (or a
// CalculationCancelled) that names the object.
struct LawFailure {
    QString reason;
    bool cancelled = false;
};

[[noreturn]] inline void lawFails(const QString& reason, bool cancelled = false) {
    throw LawFailure{reason, cancelled};
}

inline const QString kReasonOverflow =
    QStringLiteral("a value of the law is too large to compute (overflow).");

// a / b, raising the failure when the quotient is no finite number: `zeroReason` when b is
// 0, the overflow reason otherwise.
inline double checkedQuotient(double a, double b, const QString& zeroReason) {
    const double q = a / b;
    if (!std::isfinite(q)) [[unlikely]]
        lawFails(b == 0 ? zeroReason : kReasonOverflow);
    return q;
}

// True when b <= x <= c or c <= x <= b.
inline bool isBetween(double x, double b, double c) {
    return (b <= x && x <= c) || (c <= x && x <= b);
}

// Stress 0 whatever the strain: an empty Type.
double fncSSSolidNone(double strain, typSolid& solid);
double fncSSBarNone(double strain, typBar& bar);

// Concrete laws (laws_concrete.cpp).
double fncSSSolidJSCE(double strain, typSolid& solid);
double fncSSSolidPlane(double strain, typSolid& solid);
double fncSSSolidConfined(double strain, typSolid& solid);
double fncSSSolidKentPark(double strain, typSolid& solid);

// Steel, tendon and FRP laws (laws_steel.cpp); "Elastic" serves every kind.
double fncSSSolidElastic(double strain, typSolid& solid);
double fncSSElastic(double strain, typBar& bar);
double fncSSFRPBar(double strain, typBar& bar);
double fncSSBarJSCE(double strain, typBar& bar);
double fncSSPreTendonJSCE(double strain, typBar& tendon);
double fncSSBarSteel(double strain, typBar& bar);
double fncSSPreTendonSteel(double strain, typBar& tendon);

// Stress-strain file laws (laws_file.cpp). PreTendons and PosTendons use the Bar's, as
// the law does not depend on the kind.
double fncSSSolidFile(double strain, typSolid& solid);
double fncSSBarFile(double strain, typBar& bar);

// The points of a stress-strain file, or the reason it cannot be used.
struct StressStrainPoints {
    std::vector<double> strain; // index 0 to n, index n a spare 0
    std::vector<double> stress;
    QString error; // empty when the file was read
};
StressStrainPoints readStressStrainFile(const QString& path);

// Stores read points into a record: the cursor at the first point, marked as read.
template <class Record> void storeStressStrainPoints(Record& rec, const StressStrainPoints& p) {
    rec.FileStrain = p.strain;
    rec.FileStress = p.stress;
    rec.FileCursor = 0;
    rec.FileLoaded = true;
}

} // namespace kova::model::detail
