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

bool isStressStrainFileType(ObjectKind kind, const QString& type) {
    if (kind == KindSolid) return resolveSolidLaw(type) == &fncSSSolidFile;
    return resolveBarLaw(type) == &fncSSBarFile;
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

void bindLawOf(typSolid& s) {
    s.Law = resolveSolidLaw(s.Type);
    s.LawType = s.Type;
}

void bindLawOf(typBar& b, ObjectKind kind) {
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

} // namespace

namespace detail {

uint64_t gLawEvaluations = 0; // one increment per evaluation: cheap beside the law itself

void bindSolidLaw(typSolid& s) {
    bindLawOf(s);
}

void bindBarLaw(typBar& b, ObjectKind kind) {
    bindLawOf(b, kind);
}

void raiseCurrentLawFailure(ObjectKind kind, int32_t row) {
    try {
        throw;
    } catch (const LawFailure& f) {
        raiseFor(kind, row, f);
    }
}

void raiseNonFiniteStress(ObjectKind kind, int32_t row) {
    raiseFor(kind, row, LawFailure{kReasonStress});
}

} // namespace detail

uint64_t lawEvaluationCount() {
    return detail::gLawEvaluations;
}

void resolveModelLaws() {
    for (int32_t i = 0; i < gSolidCount; ++i)
        bindLawOf(gSolid[i]);
    for (int32_t i = 0; i < gBarCount; ++i)
        bindLawOf(gBar[i], KindBar);
    for (int32_t i = 0; i < gPreTendonCount; ++i)
        bindLawOf(gPreTendon[i], KindPreTendon);
    for (int32_t i = 0; i < gPosTendonCount; ++i)
        bindLawOf(gPosTendon[i], KindPosTendon);
}

} // namespace kova::model
