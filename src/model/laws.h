// The material laws of Solids, Bars, PreTendons and PosTendons: stress at a strain for one
// record. Each record's law is resolved once from its Type text and kept in the record; the
// four dispatch operations below then call it directly, with no name comparison.
//
// Failures: an arithmetic failure inside a law (a division by zero or an overflow that
// would give an infinite or NaN value) raises CalculationError naming the object ("Solid 3",
// the kind and the 1-based data row) and the reason. Cancelling a question of the
// "Confined" law raises CalculationCancelled, a CalculationError, so a caller that ends the
// run on a CalculationError ends it in order on a cancel too.
#pragma once

#include "model/calc_error.h"
#include "model/records.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>

namespace kova::model {

// The built-in law names, compared exactly (letter case and blanks count).
inline const QString kLawElastic = QStringLiteral("Elastic");
inline const QString kLawJSCE = QStringLiteral("Design (JSCE)");
inline const QString kLawPlane = QStringLiteral("Plane (e-Function)");
inline const QString kLawConfined = QStringLiteral("Confined");
inline const QString kLawKentPark = QStringLiteral("Confined (Kent & Park)");
inline const QString kLawSteelBar = QStringLiteral("Steel Bar");
inline const QString kLawFRPBar = QStringLiteral("FRP Bar");

// The answers of the "Confined" law, kept for the life of the program: the shape factors
// and the yield stress of the confining tie in kgf/cm2. All 0 until answered.
struct typSSConfined {
    double Alpha = 0;
    double Beta = 0;
    double TieYieldStress = 0;
};
extern typSSConfined gSSConfined;

// The user cancelled a question a law asked; the run ends without a result.
class CalculationCancelled : public CalculationError {
public:
    using CalculationError::CalculationError;
};

// The law a Type text selects for each kind: a built-in law the kind accepts, stress 0 for
// an empty text, else the stress-strain file law (the text is the file's path).
SolidLawFn resolveSolidLaw(const QString& type);
BarLawFn resolveBarLaw(const QString& type);
BarLawFn resolvePreTendonLaw(const QString& type);
BarLawFn resolvePosTendonLaw(const QString& type);

// True when the Type text of an object of the kind (Solid to PosTendon) names a
// stress-strain file rather than a built-in law or none.
bool isStressStrainFileType(ObjectKind kind, const QString& type);

// Resolves the law of every object in use (elements 0 to count - 1) of gSolid, gBar,
// gPreTendon and gPosTendon. Called after every model read.
void resolveModelLaws();

// Reads the stress-strain file of every object in use whose Type names a file, so that
// no evaluation during a run has to. Returns one message per file that is missing,
// unreadable or malformed (naming the objects, the path and the reason); empty when all
// were read. Resolves the laws as resolveModelLaws does. Called after every model read,
// before the calculation starts; a non-empty result means the run must not start.
QStringList loadStressStrainFiles();

// Stress at a strain, by the record's law. Solids: compression positive; Bars and
// tendons: tension positive. The record may be written: "Elastic" and "FRP Bar" store
// UltimateStrain, a file law its points and cursor. A record whose law is not resolved
// (Law null, or Type changed since, or resolved for another kind) is resolved on the spot,
// so a record built by hand works as it is. A file law whose file was not read yet reads
// it now and raises CalculationError if it cannot.
inline double fncSSSolid(double strain, typSolid& solid);
inline double fncSSBar(double strain, typBar& bar);
inline double fncSSPreTendon(double strain, typTendon& tendon);
inline double fncSSPosTendon(double strain, typTendon& tendon);

// The number of stresses the four operations above have evaluated since the program
// started; the benchmarks report it.
uint64_t lawEvaluationCount();

// "Solid 3": the kind and the 1-based data row of an object, as messages name it.
QString lawObjectName(ObjectKind kind, int32_t row);

// The dispatch is inline: the solver's scans call it hundreds of times per loading step.
// The bound law runs directly; binding, a failure inside the law and a stress that is no
// finite number go out of line.
namespace detail {

extern uint64_t gLawEvaluations;

// True when the record's Law was resolved from its present Type. The kept copy shares the
// text's storage, so equal storage and length mean the same text (a shared text is never
// changed in place: it is copied first).
template <class Record> inline bool lawIsCurrent(const Record& r) {
    return r.Law && r.Type.constData() == r.LawType.constData() &&
           r.Type.size() == r.LawType.size();
}

void bindSolidLaw(typSolid& s);
void bindBarLaw(typBar& b, ObjectKind kind);
// Called inside a catch handler: turns the law's failure being handled into the object's
// calculation error (other exceptions pass on unchanged).
[[noreturn]] void raiseCurrentLawFailure(ObjectKind kind, int32_t row);
[[noreturn]] void raiseNonFiniteStress(ObjectKind kind, int32_t row);

template <class Record> inline double evaluateBound(ObjectKind kind, double x, Record& r) {
    ++gLawEvaluations;
    double stress;
    try {
        stress = r.Law(x, r);
    } catch (...) {
        raiseCurrentLawFailure(kind, r.Row);
    }
    if (!std::isfinite(stress)) [[unlikely]]
        raiseNonFiniteStress(kind, r.Row);
    return stress;
}

inline double evaluateBarKind(ObjectKind kind, double x, typBar& b) {
    if (!lawIsCurrent(b) || b.LawKind != kind) [[unlikely]]
        bindBarLaw(b, kind);
    return evaluateBound(kind, x, b);
}

} // namespace detail

inline double fncSSSolid(double strain, typSolid& solid) {
    if (!detail::lawIsCurrent(solid)) [[unlikely]]
        detail::bindSolidLaw(solid);
    return detail::evaluateBound(KindSolid, strain, solid);
}

inline double fncSSBar(double strain, typBar& bar) {
    return detail::evaluateBarKind(KindBar, strain, bar);
}

inline double fncSSPreTendon(double strain, typTendon& tendon) {
    return detail::evaluateBarKind(KindPreTendon, strain, tendon);
}

inline double fncSSPosTendon(double strain, typTendon& tendon) {
    return detail::evaluateBarKind(KindPosTendon, strain, tendon);
}

// Adds n stresses evaluated together (the solver's section kernel) to the count.
inline void countLawEvaluations(uint64_t n) {
    detail::gLawEvaluations += n;
}

} // namespace kova::model
