/*
 * Holds the window-size dialog's state in plain fields. load turns the stored ratios from the
 * "Form" section into clamped percentages, and setValue and setCheckState change them as the
 * controls would. ok writes them back as ratios and reports a failed write with a reason from
 * settingsWriteFailure.
 */
#include "dialogs/window_size.h"

#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace kova::dialogs {

namespace {

const QString kForm = QStringLiteral("Form");
const QString kEnableResize = QStringLiteral("EnableResize");
constexpr std::array<float, 4> kDefaultRatios{0.15f, 0.15f, 0.7f, 0.7f};

} // namespace

// Clamps before rounding, so an out-of-range ratio lands exactly on the limit: 0.9 on the Left row
// gives 90, which is held to 80. A ratio of 0.15f widens to a double just above 0.15 and rounds to
// 15.
int percentOfRatio(float ratio, const SpinnerRange& range) {
    const double percent = static_cast<double>(ratio) / 0.01;
    if (percent < range.min) return range.min;
    if (percent > range.max) return range.max;
    return static_cast<int>(std::nearbyint(percent)); // the default rounding: halves to even
}

QString ratioText(int percent) {
    return util::formatGeneral(percent * 0.01);
}

// Opening an existing file for reading catches unreadable files. The QSaveFile open tests whether
// a write could start, and cancelWriting discards it, leaving the file untouched.
QString settingsWriteFailure(const QString& file) {
    if (QFileInfo::exists(file)) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return in.errorString();
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString();
    out.cancelWriting();
    return QStringLiteral("the file could not be updated");
}

void WindowSizeForm::load(const QString& file) {
    for (size_t row = 0; row < values_.size(); ++row) {
        const float ratio = util::fncUtilProfileGetSingle(
            kForm, QLatin1String(kWindowSizeRows[row]), kDefaultRatios[row], file);
        values_[row] = percentOfRatio(ratio, kWindowSizeRanges[row]);
    }
    // A hand-edited value other than 0 or 1 counts as the default.
    const int16_t stored = util::fncUtilProfileGetInteger(kForm, kEnableResize, 1, file);
    setCheckState(stored == 0 ? 0 : 1);
}

void WindowSizeForm::setValue(int row, int value) {
    const SpinnerRange& r = kWindowSizeRanges.at(static_cast<size_t>(row));
    // at() throws for a row outside 0 to 3, and the value is clamped, so a Width of 10 becomes 20.
    values_[static_cast<size_t>(row)] = std::clamp(value, r.min, r.max);
}

void WindowSizeForm::setCheckState(int state) {
    if (state != 0 && state != 1)
        platform::raiseInternalError("frmForm.Check1_Click: state " + std::to_string(state));
    const bool ticked = state == 1;
    if (ticked == checked_) return;
    checked_ = ticked;
    spinnersEnabled_ = ticked;
    labelColour_ = ticked ? LabelColour::WindowText : LabelColour::GrayText;
}

void WindowSizeForm::takeDefaults() {
    values_ = kWindowSizeDefaults;
    setCheckState(1);
}

int16_t WindowSizeForm::ok(const QString& file, QString* error) const {
    auto fail = [&]() -> int16_t {
        if (error)
            *error = QStringLiteral("Can't write %1 (%2).").arg(file, settingsWriteFailure(file));
        return util::kDialogCancelled;
    };
    // Stops at the first failed write, and rows written before it stay in the file.
    for (size_t row = 0; row < values_.size(); ++row)
        if (!util::fncUtilProfileWrite(kForm, QLatin1String(kWindowSizeRows[row]),
                                       ratioText(values_[row]), file))
            return fail();
    if (!util::fncUtilProfileWrite(kForm, kEnableResize,
                                   checked_ ? QStringLiteral("1") : QStringLiteral("0"), file))
        return fail();
    if (error) error->clear();
    return 0;
}

} // namespace kova::dialogs
