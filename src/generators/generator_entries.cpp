/*
 * Carries the generator dialogs' entries between the settings file, the box texts and the
 * generators' numeric inputs. Loading gives each key a default and pulls stored indexes, flags and
 * counts into range. Storing writes every key through Writes, which keeps going after a failure
 * and reports it at the end. The conversions read any text that is no finite number as 0. The
 * finish checks return the first box that fails the number test; otherwise they rewrite the count
 * or height text in place, so a later store of the same entries writes the checked text.
 */
#include "generators/generator_entries.h"

#include "generators/row_templates.h"
#include "generators/wizard_pages.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <cmath>

namespace kova::generators {

namespace {

// An option index inside 0..count-1, else the default.
int16_t indexOr(int16_t stored, int count, int16_t fallback) {
    // With count 3, a stored 3 or -1 gives the fallback, while 2 stays 2.
    return stored >= 0 && stored < count ? stored : fallback;
}

// Only 0 stays 0; any other value, such as 7 or -1, reads as 1.
int16_t flagOr1(int16_t stored) {
    return stored == 0 ? int16_t(0) : int16_t(1);
}

QString countText(int16_t stored, const util::UpDownLimits& limits) {
    // Clamps into limits.min..limits.max, so with the fibre limits a stored 3 shows as "5" and 900
    // as "500".
    const int v = stored < limits.min ? limits.min : stored > limits.max ? limits.max : stored;
    return QString::number(v);
}

QString numberText(const QString& section, const QString& key, double fallback) {
    return util::formatGeneral(util::fncUtilIniGetDouble(section, key, fallback));
}

// Writes every key in order; false when any failed.
class Writes {
public:
    explicit Writes(QString section) : section_(std::move(section)) {}
    void put(const QString& key, const QString& value) {
        // A write returning 0 marks the set as failed, yet the later keys are still written; ok_
        // never turns back to true.
        if (util::fncUtilIniWrite(section_, key, value) == 0) ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    QString section_;
    bool ok_ = true;
};

void info(const QString& text) {
    platform::messageBox(text, platform::Buttons::Ok, platform::Icon::Information, 0,
                         platform::kAppTitle);
}

// The count after its range check, in the digits of the whole number the check let pass,
// which the settings' integer read takes back as it stands.
QString checkedCount(const QString& text, const util::UpDownLimits& limits) {
    return util::wholeNumberText(util::rangeCheckedText(text, limits));
}

} // namespace

bool boxHoldsNumber(const QString& text, const QString& type) {
    const std::optional<double> v = util::parseNumber(text);
    if (!v || !std::isfinite(*v)) return false;
    // The sign bit decides, so "-0" also fails a type without a leading "-"; "-2" passes "-Double"
    // but fails "Double".
    if (!type.startsWith(QLatin1Char('-')) && std::signbit(*v)) return false;
    // A truncation test: "2.5" fails an Integer type and "3" passes.
    if (type.endsWith(QLatin1String("Integer")) && std::trunc(*v) != *v) return false;
    return true;
}

double numberOrZero(const QString& text) {
    const std::optional<double> v = util::parseNumber(text);
    return v && std::isfinite(*v) ? *v : 0.0;
}

int16_t countOrZero(const QString& text) {
    // Halves go to even under the default rounding mode, so "2.5" gives 2 and "3.5" gives 4; 40000
    // is beyond 16 bits and gives 0.
    const double v = std::nearbyint(numberOrZero(text));
    return v >= -32768 && v <= 32767 ? static_cast<int16_t>(v) : int16_t(0);
}

// ---- The Solid generator

const std::array<QString, 13>& rectBoxKeys() {
    // The position is the box index used throughout: A..F are 0..5, T is 6, L is 7 and a..l are
    // 8..12.
    static const std::array<QString, 13> keys{
        QStringLiteral("Whole_A"),  QStringLiteral("Whole_B"),  QStringLiteral("Whole_C"),
        QStringLiteral("Whole_D"),  QStringLiteral("Whole_E"),  QStringLiteral("Whole_F"),
        QStringLiteral("Whole_T"),  QStringLiteral("Whole_L"),  QStringLiteral("Hollow_a"),
        QStringLiteral("Hollow_b"), QStringLiteral("Hollow_c"), QStringLiteral("Hollow_t"),
        QStringLiteral("Hollow_l")};
    return keys;
}

QString rectBoxType(int box) {
    return box == BoxT || box == BoxL || box == Boxt || box == Boxl ? kTypeSignedDouble
                                                                      : kTypeDouble;
}

RectEntries loadRectEntries() {
    const QString& s = kRectSection;
    const QString& tag = kRectTag;
    RectEntries e;
    // The same default goes to the settings read and to indexOr, so a stored 5 for the hollow
    // shape reads as 2.
    e.wholeShape = indexOr(util::fncUtilIniGetInteger(s, tag + "Whole_Arrangement", 0), 3, 0);
    e.hollowShape = indexOr(util::fncUtilIniGetInteger(s, tag + "Hollow_Arrangement", 2), 3, 2);
    for (int i = 0; i < kRectBoxes; ++i)
        e.boxes[i] = numberText(s, tag + rectBoxKeys()[i], 0);
    e.fiberMode = indexOr(util::fncUtilIniGetInteger(s, tag + "Fibers", 0), 2, 0);
    e.fiberCount =
        countText(util::fncUtilIniGetInteger(s, tag + "Fibers_in_Number", 100), kFiberCountLimits);
    e.fiberHeight = numberText(s, tag + "Fibers_in_Height", 10);
    e.extreme = flagOr1(util::fncUtilIniGetInteger(s, tag + "Extreme", 1));
    return e;
}

bool storeRectEntries(const RectEntries& e) {
    Writes w(kRectSection);
    const QString& tag = kRectTag;
    w.put(tag + "Whole_Arrangement", QString::number(e.wholeShape));
    w.put(tag + "Hollow_Arrangement", QString::number(e.hollowShape));
    for (int i = 0; i < kRectBoxes; ++i)
        w.put(tag + rectBoxKeys()[i], e.boxes[i]);
    w.put(tag + "Fibers", QString::number(e.fiberMode));
    w.put(tag + "Fibers_in_Number", e.fiberCount);
    w.put(tag + "Fibers_in_Height", e.fiberHeight);
    w.put(tag + "Extreme", QString::number(e.extreme));
    return w.ok();
}

SolidInput solidInput(const RectEntries& e) {
    SolidInput in;
    // The fields follow rectBoxKeys order, so box 8 (Hollow_a) fills in.a; the two lists must
    // change together.
    double* dims[13] = {&in.A, &in.B, &in.C, &in.D, &in.E, &in.F, &in.T,
                        &in.L, &in.a, &in.b, &in.c, &in.t, &in.l};
    for (int i = 0; i < kRectBoxes; ++i)
        *dims[i] = numberOrZero(e.boxes[i]);
    in.fiberCount = countOrZero(e.fiberCount);
    in.fiberHeight = numberOrZero(e.fiberHeight);
    in.wholeShape = e.wholeShape;
    in.hollowShape = e.hollowShape;
    in.fiberMode = e.fiberMode;
    in.extreme = e.extreme;
    return in;
}

double rectSectionHeight(const RectEntries& e) {
    // D, E and F stack into the height, so 10 + 60 + 10 gives 80; the other whole shapes use C.
    if (e.wholeShape == WholeIShape)
        return numberOrZero(e.boxes[BoxD]) + numberOrZero(e.boxes[BoxE]) +
               numberOrZero(e.boxes[BoxF]);
    return numberOrZero(e.boxes[BoxC]);
}

QString fibreHeightCheckedText(const QString& text, double sectionHeight) {
    const std::optional<double> h = util::parseNumber(text);
    if (!h) return text;
    if (*h == 0) {
        const QString one = QStringLiteral("1");
        info(QStringLiteral("Positive Fibers Height (") + one + QStringLiteral(") is set."));
        return one;
    }
    // The fibre count the height would give: section height 200 with height 50 gives 4, under 5,
    // so the text becomes "40"; height 0.1 gives 2000, so it becomes "0.4".
    const double n = sectionHeight / *h;
    const int min = kFiberCountLimits.min, max = kFiberCountLimits.max;
    if (n < min) {
        info(QStringLiteral("Height for Minimum Fibers Number (") + QString::number(min) +
             QStringLiteral(") is set."));
        return util::formatGeneral(sectionHeight / min);
    }
    if (n > max) {
        info(QStringLiteral("Height for Maximum Fibers Number (") + QString::number(max) +
             QStringLiteral(") is set."));
        return util::formatGeneral(sectionHeight / max);
    }
    return text;
}

int finishCheckRect(RectEntries& e) {
    // The page state for the ticked shapes says which whole (0..7) and hollow (8..12) boxes are in
    // use; a missing list skips its group, and the failing box's own index is returned.
    const RectPageState page = rectPageState(1, e.wholeShape, e.hollowShape);
    for (int i = 0; i < 8; ++i)
        if (page.wholeBoxes && (*page.wholeBoxes)[i] && !boxHoldsNumber(e.boxes[i], rectBoxType(i)))
            return i;
    for (int i = 0; i < 5; ++i)
        if (page.hollowBoxes && (*page.hollowBoxes)[i] &&
            !boxHoldsNumber(e.boxes[8 + i], rectBoxType(8 + i)))
            return 8 + i;
    // Only what the fibre mode uses is tested; the height check takes the section height from the
    // entries as they stand now.
    if (e.fiberMode == FibersByNumber) {
        if (!boxHoldsNumber(e.fiberCount, kTypeInteger)) return kRectCountBox;
        e.fiberCount = checkedCount(e.fiberCount, kFiberCountLimits);
    } else {
        e.fiberCount = util::wholeNumberText(e.fiberCount); // stored all the same
        if (!boxHoldsNumber(e.fiberHeight, kTypeDouble)) return kRectHeightBox;
        e.fiberHeight = fibreHeightCheckedText(e.fiberHeight, rectSectionHeight(e));
    }
    return kNoBox;
}

// ---- The point generator

QString pointCaption(int kind) {
    // Only the kinds KindBar..KindExternal have a point dialog; the caption is the kind's
    // row-template section.
    if (kind < model::KindBar || kind > model::KindExternal)
        platform::raiseInternalError("frmAddPoint: tag " + std::to_string(kind));
    return rowTemplateSection(static_cast<model::ObjectKind>(kind));
}

QString pointBoxType(int box, int shape) {
    if (box == PointT || box == PointL) return kTypeSignedDouble;
    if (box == PointC && shape == ArrangeLine) return kTypeSignedDouble;
    return kTypeDouble;
}

PointEntries loadPointEntries(int kind) {
    pointCaption(kind); // the kind's check
    const QString& s = kPointSection;
    // Each kind keeps its own keys, prefixed with its number: kind 3 reads "3Arrangement", "3A"
    // and so on.
    const QString tag = QString::number(kind);
    PointEntries e;
    e.shape = indexOr(util::fncUtilIniGetInteger(s, tag + "Arrangement", 0), 3, 0);
    const char* keys[5] = {"A", "B", "C", "T", "L"};
    for (int i = 0; i < 5; ++i)
        e.boxes[i] = numberText(s, tag + keys[i], 0);
    e.countH = countText(util::fncUtilIniGetInteger(s, tag + "Number_H", 2), kPointCountLimits);
    e.countV = countText(util::fncUtilIniGetInteger(s, tag + "Number_V", 2), kPointCountLimits);
    e.setTop = flagOr1(util::fncUtilIniGetInteger(s, tag + "SetTop", 1));
    e.ratio = numberText(QStringLiteral("Chart"), QStringLiteral("PointWidthRatio"), 0.8);
    return e;
}

bool storePointEntries(int kind, const PointEntries& e) {
    pointCaption(kind);
    const QString tag = QString::number(kind);
    Writes w(kPointSection);
    w.put(tag + "Arrangement", QString::number(e.shape));
    const char* keys[5] = {"A", "B", "C", "T", "L"};
    for (int i = 0; i < 5; ++i)
        w.put(tag + keys[i], e.boxes[i]);
    w.put(tag + "Number_H", e.countH);
    w.put(tag + "Number_V", e.countV);
    // Written as "1" only for exactly 1; any other value stores "0".
    w.put(tag + "SetTop", e.setTop == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    // The ratio is written to [Chart] even after a point key failed, and the result is false if
    // either section failed.
    Writes chart(QStringLiteral("Chart"));
    chart.put(QStringLiteral("PointWidthRatio"), e.ratio);
    return w.ok() && chart.ok();
}

PointInput pointInput(const PointEntries& e) {
    PointInput in;
    in.A = numberOrZero(e.boxes[PointA]);
    in.B = numberOrZero(e.boxes[PointB]);
    in.C = numberOrZero(e.boxes[PointC]);
    in.T = numberOrZero(e.boxes[PointT]);
    in.L = numberOrZero(e.boxes[PointL]);
    in.NH = countOrZero(e.countH);
    in.NV = countOrZero(e.countV);
    in.shape = e.shape;
    in.setTop = e.setTop;
    return in;
}

int finishCheckPoint(PointEntries& e) {
    const bool trapezoid = e.shape == ArrangeTrapezoid;
    for (int i = 0; i < 5; ++i) {
        // B is used only by the trapezoid; the other boxes are tested in index order.
        if (i == PointB && !trapezoid) continue;
        if (!boxHoldsNumber(e.boxes[i], pointBoxType(i, e.shape))) return i;
    }
    if (!boxHoldsNumber(e.countH, kTypeInteger)) return kPointCountHBox;
    // V is tested only for the trapezoid; the ratio gets the number test but no range check.
    if (trapezoid && !boxHoldsNumber(e.countV, kTypeInteger)) return kPointCountVBox;
    if (!boxHoldsNumber(e.ratio, kTypeDouble)) return kPointRatioBox;
    // The range checks run only after every test has passed, so a failed Finish leaves the count
    // texts as typed.
    e.countH = checkedCount(e.countH, kPointCountLimits);
    e.countV = trapezoid ? checkedCount(e.countV, kPointCountLimits)
                         : util::wholeNumberText(e.countV); // stored all the same
    return kNoBox;
}

} // namespace kova::generators
