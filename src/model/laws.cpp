// Resolution of each record's material law from its Type, and the four dispatch
// operations that call it. A resolved law is kept with a shared copy of the Type text it
// came from: the check that Type still is that text compares two pointers, so the hot path
// neither compares names nor allocates, and a Type changed later is never served by a
// stale law.
#include "model/laws.h"
#include "model/laws_internal.h"

#include <cmath>

namespace kova::model {

namespace detail {

double fncSSSolidNone(double, typSolid&) {
    return 0;
}
double fncSSBarNone(double, typBar&) {
    return 0;
}

} // namespace detail

using namespace detail;

SolidLawFn resolveSolidLaw(const QString& type) {
    if (type == kLawElastic) return &fncSSSolidElastic;
    if (type == kLawJSCE) return &fncSSSolidJSCE;
    if (type == kLawPlane) return &fncSSSolidPlane;
    if (type == kLawConfined) return &fncSSSolidConfined;
    if (type == kLawKentPark) return &fncSSSolidKentPark;
    if (type.isEmpty()) return &fncSSSolidNone;
    return &fncSSSolidFile;
}

BarLawFn resolveBarLaw(const QString& type) {
    if (type == kLawElastic) return &fncSSElastic;
    if (type == kLawJSCE) return &fncSSBarJSCE;
    if (type == kLawSteelBar) return &fncSSBarSteel;
    if (type == kLawFRPBar) return &fncSSFRPBar;
    if (type.isEmpty()) return &fncSSBarNone;
    return &fncSSBarFile;
}

BarLawFn resolvePreTendonLaw(const QString& type) {
    if (type == kLawElastic) return &fncSSElastic;
    if (type == kLawJSCE) return &fncSSPreTendonJSCE;
    if (type == kLawSteelBar) return &fncSSPreTendonSteel;
    if (type == kLawFRPBar) return &fncSSFRPBar;
    if (type.isEmpty()) return &fncSSBarNone;
    return &fncSSBarFile;
}

// PosTendons accept the same names and follow the same laws as PreTendons.
BarLawFn resolvePosTendonLaw(const QString& type) {
    return resolvePreTendonLaw(type);
}

QString lawObjectName(ObjectKind kind, int32_t row) {
    const char* name = "Object";
    switch (kind) {
    case KindBeam:
        name = "Beam";
        break;
    case KindSolid:
        name = "Solid";
        break;
    case KindBar:
        name = "Bar";
        break;
    case KindPreTendon:
        name = "PreTendon";
        break;
    case KindPosTendon:
        name = "PosTendon";
        break;
    case KindExternal:
        name = "External";
        break;
    }
    return QLatin1String(name) + QLatin1Char(' ') + QString::number(qint64(row) + 1);
}

namespace {

// True when the record's Law was resolved from its present Type. The kept copy shares the
// text's storage, so equal storage and length mean the same text (a shared text is never
// changed in place: it is copied first).
template <class Record> bool lawIsCurrent(const Record& r) {
    return r.Law && r.Type.constData() == r.LawType.constData() &&
           r.Type.size() == r.LawType.size();
}

void bindLaw(typSolid& s) {
    s.Law = resolveSolidLaw(s.Type);
    s.LawType = s.Type;
}

void bindLaw(typBar& b, ObjectKind kind) {
    switch (kind) {
    case KindPreTendon:
        b.Law = resolvePreTendonLaw(b.Type);
        break;
    case KindPosTendon:
        b.Law = resolvePosTendonLaw(b.Type);
        break;
    default:
        b.Law = resolveBarLaw(b.Type);
        break;
    }
    b.LawType = b.Type;
    b.LawKind = int8_t(kind);
}

[[noreturn]] void raiseFor(ObjectKind kind, int32_t row, const LawFailure& f) {
    const QString object = lawObjectName(kind, row);
    if (f.cancelled) throw CalculationCancelled(object, f.reason);
    throw CalculationError(object, f.reason);
}

const QString kReasonStress = QStringLiteral("the stress is too large to compute (overflow).");

uint64_t gEvaluations = 0; // one increment per evaluation: cheap beside the law itself

// Runs the bound law; a failure, or a stress that is no finite number, becomes the
// calculation error of the object.
template <class Record> double evaluate(ObjectKind kind, double x, Record& r) {
    ++gEvaluations;
    double stress;
    try {
        stress = r.Law(x, r);
    } catch (const LawFailure& f) {
        raiseFor(kind, r.Row, f);
    }
    if (!std::isfinite(stress)) [[unlikely]]
        raiseFor(kind, r.Row, LawFailure{kReasonStress});
    return stress;
}

double evaluateBarKind(ObjectKind kind, double x, typBar& b) {
    if (!lawIsCurrent(b) || b.LawKind != kind) [[unlikely]]
        bindLaw(b, kind);
    return evaluate(kind, x, b);
}

} // namespace

uint64_t lawEvaluationCount() {
    return gEvaluations;
}

void resolveModelLaws() {
    for (int32_t i = 0; i < gSolidCount; ++i)
        bindLaw(gSolid[i]);
    for (int32_t i = 0; i < gBarCount; ++i)
        bindLaw(gBar[i], KindBar);
    for (int32_t i = 0; i < gPreTendonCount; ++i)
        bindLaw(gPreTendon[i], KindPreTendon);
    for (int32_t i = 0; i < gPosTendonCount; ++i)
        bindLaw(gPosTendon[i], KindPosTendon);
}

double fncSSSolid(double strain, typSolid& solid) {
    if (!lawIsCurrent(solid)) [[unlikely]]
        bindLaw(solid);
    return evaluate(KindSolid, strain, solid);
}

double fncSSBar(double strain, typBar& bar) {
    return evaluateBarKind(KindBar, strain, bar);
}

double fncSSPreTendon(double strain, typTendon& tendon) {
    return evaluateBarKind(KindPreTendon, strain, tendon);
}

double fncSSPosTendon(double strain, typTendon& tendon) {
    return evaluateBarKind(KindPosTendon, strain, tendon);
}

} // namespace kova::model
