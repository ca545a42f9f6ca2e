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
double fncSSSolid(double strain, typSolid& solid);
double fncSSBar(double strain, typBar& bar);
double fncSSPreTendon(double strain, typTendon& tendon);
double fncSSPosTendon(double strain, typTendon& tendon);

// The number of stresses the four operations above have evaluated since the program
// started; the benchmarks report it.
uint64_t lawEvaluationCount();

// "Solid 3": the kind and the 1-based data row of an object, as messages name it.
QString lawObjectName(ObjectKind kind, int32_t row);

} // namespace kova::model
