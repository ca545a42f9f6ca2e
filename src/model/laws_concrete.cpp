// The concrete laws of Solids: the design curve, the exponential curve and the two
// confined-concrete curves. Compression is positive; the tension branch (negative strain)
// ends at the Solid's FlexuralStrain. Stresses in N/mm2.
#include "model/laws.h"
#include "model/laws_internal.h"
#include "platform/ports.h"
#include "util/numtext.h"

#include <cmath>

namespace kova::model {

typSSConfined gSSConfined;

namespace detail {

namespace {

// kgf/cm2 per N/mm2 and back, as the "Confined" law converts (g taken as 9.8).
double toKgf(double n) {
    return n / 9.8 * 100;
}
double toNewton(double kgf) {
    return kgf * 9.8 / 100;
}

const QString kReasonE0 = QStringLiteral("Elastic Modulus is 0.");
const QString kReasonFc0 = QStringLiteral("Ultimate Stress is 0.");
const QString kReasonRho0 = QStringLiteral("Volumetric Ratio is 0.");
const QString kReasonNoAscent = QStringLiteral(
    "the initial stiffness reaches the confined strength exactly at its strain (no ascending "
    "curve).");
const QString kReasonFc689 = QStringLiteral("Ultimate Stress is 6.89.");
const QString kReasonKentParkZ =
    QStringLiteral("the strains e50h + e50u of the descending line add up to 0.0035.");

} // namespace

double fncSSSolidJSCE(double x, typSolid& s) {
    const double fc = s.UltimateStress;
    if (fc > 80) return 0; // the curve is defined up to 80 N/mm2 only
    if (x < s.FlexuralStrain) return 0;
    if (x <= 0) return s.ElasticModulus * x;
    // The compression branch's constants are needed only here (this law runs hundreds of
    // times per loading step).
    double k1 = 1 - 0.003 * fc;
    if (k1 > 0.85) k1 = 0.85;
    if (x <= 0.002) return (k1 * fc * x / 0.002) * (2 - x / 0.002);
    double ecu = (155 - fc) / 30000;
    if (ecu < 0.0025)
        ecu = 0.0025;
    else if (ecu > 0.0035)
        ecu = 0.0035;
    if (x <= ecu) return k1 * fc;
    return 0;
}

double fncSSSolidPlane(double x, typSolid& s) {
    if (x < s.FlexuralStrain) return 0;
    // One expression for both signs; its peak, fc to within a millionth, is at r = 1.
    const double r = x / 0.002609;
    return (std::exp(-0.812 * r) - std::exp(-1.218 * r)) * 6.75 * s.UltimateStress;
}

namespace {

// Asks for the section shape until "r" or "c" is answered; Cancel ends the run.
void askConfinedShape(const typSolid& s) {
    using namespace kova::platform;
    while (gSSConfined.Alpha == 0 && gSSConfined.Beta == 0) {
        messageBox(QStringLiteral("Volumetric ratio = 4As/(s*D), given value is ") +
                       util::formatGeneral(s.VolumetricRatio) + QStringLiteral("."),
                   Buttons::Ok, Icon::Information);
        const std::optional<QString> answer =
            inputBox(QStringLiteral("Rectangular (r) or Circular (c) ?"),
                     QStringLiteral("Section Shape"), QStringLiteral("r"));
        if (!answer)
            lawFails(QStringLiteral("the section shape of the confined concrete was not "
                                    "given (cancelled)."),
                     true);
        if (*answer == QLatin1String("R") || *answer == QLatin1String("r")) {
            messageBox(QStringLiteral("Rectangular section is selected."), Buttons::Ok,
                       Icon::Information);
            gSSConfined.Alpha = 0.2;
            gSSConfined.Beta = 0.4;
        } else if (*answer == QLatin1String("C") || *answer == QLatin1String("c")) {
            messageBox(QStringLiteral("Circular section is selected."), Buttons::Ok,
                       Icon::Information);
            gSSConfined.Alpha = 1;
            gSSConfined.Beta = 1;
        } else {
            messageBox(QStringLiteral("Press \"r\" or \"c\"."), Buttons::Ok, Icon::Information);
        }
    }
}

// Asks for the tie yield stress (N/mm2) until a positive number is answered whose value
// in kgf/cm2 is a finite positive number, and stores that value: 0, a negative stress and
// one too large to convert are asked again (a stored infinity would spoil every later
// evaluation for the program's life). Cancel ends the run; a text that is no number fails
// the evaluation.
void askConfinedTieYieldStress() {
    using namespace kova::platform;
    while (gSSConfined.TieYieldStress == 0) {
        const std::optional<QString> answer =
            inputBox(QStringLiteral("Yield stress of confining tie ?"),
                     QStringLiteral("Yield stress"), QStringLiteral("30"));
        if (!answer)
            lawFails(QStringLiteral("the yield stress of the confining tie was not given "
                                    "(cancelled)."),
                     true);
        const std::optional<double> value = util::parseNumber(*answer);
        if (!value)
            lawFails(QStringLiteral("the yield stress of the confining tie \"") + *answer +
                     QStringLiteral("\" is not a number."));
        const double kgf = toKgf(*value);
        if (*value > 0 && std::isfinite(kgf) && kgf > 0) gSSConfined.TieYieldStress = kgf;
    }
}

} // namespace

double fncSSSolidConfined(double x, typSolid& s) {
    const double fck = toKgf(s.UltimateStress);
    const double Ek = toKgf(s.ElasticModulus);
    askConfinedShape(s);
    askConfinedTieYieldStress();

    const double alpha = gSSConfined.Alpha;
    const double beta = gSSConfined.Beta;
    const double sy = gSSConfined.TieYieldStress;
    const double rho = s.VolumetricRatio;
    const double fcc = fck + 3.8 * alpha * rho * sy;
    const double ecc = 0.002 + checkedQuotient(0.033 * beta * rho * sy, fck, kReasonFc0);
    const double Edes = checkedQuotient(11.2 * fck * fck, sy * rho, kReasonRho0);
    // the strain at which the descending line reaches 0.8 fcc
    const double ecu = ecc + checkedQuotient(0.2 * fcc, Edes, kReasonFc0);
    const double n = checkedQuotient(Ek * ecc, Ek * ecc - fcc, kReasonNoAscent);

    double kgf;
    if (x < s.FlexuralStrain)
        kgf = 0;
    else if (x <= 0)
        kgf = Ek * x;
    else if (x <= ecc)
        kgf = Ek * x * (1 - checkedQuotient(1, n, kReasonE0) * std::pow(x / ecc, n - 1));
    else if (x <= ecu)
        kgf = fcc - Edes * (x - ecc);
    else
        kgf = 0;
    return toNewton(kgf);
}

double fncSSSolidKentPark(double x, typSolid& s) {
    const double fc = s.UltimateStress;
    const double e50h = 0.75 * s.VolumetricRatio * std::sqrt(60.0 / 60.0);
    const double e50u = checkedQuotient(0.021 + 0.002 * fc, fc - 6.89, kReasonFc689) + 0.0015;
    const double Z = checkedQuotient(0.5, e50h + e50u - 0.0035, kReasonKentParkZ);
    // where the descending line reaches 0.2 fc
    const double e20 = checkedQuotient(0.8, Z, kReasonOverflow) + 0.0035;

    if (x < s.FlexuralStrain) return 0;
    if (x <= 0) return s.ElasticModulus * x;
    if (x <= 0.002) {
        const double r = x / 0.002;
        return fc * (2 * x / 0.002 - r * r);
    }
    if (x <= 0.0035) return fc;
    if (x <= e20) return fc * (1 - Z * (x - 0.0035));
    return 0.2 * fc;
}

} // namespace detail
} // namespace kova::model
