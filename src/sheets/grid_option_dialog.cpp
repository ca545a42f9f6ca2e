/*
 * Keeps the installed dialog callback and implements the form's OK and Cancel. OK stores all four
 * choices in the settings whichever page was used. Until a dialog is installed, showing the form
 * simply cancels it.
 */
#include "sheets/grid_option_dialog.h"

#include "util/placement.h"
#include "util/settings.h"

namespace kova::sheets {

namespace {

GridOptionDialog installedDialog;

} // namespace

int16_t GridOptionForm::ok() {
    // All four values are written even when only one page was filled, so the other page's
    // positions are stored as they stand.
    util::fncUtilIniWrite(kFlexGridSection, QStringLiteral("SortKeyIndex"), QString::number(keyIndex));
    util::fncUtilIniWrite(kFlexGridSection, QStringLiteral("SortOrder"), QString::number(order));
    util::fncUtilIniWrite(kFlexGridSection, QStringLiteral("Select2ColX"), QString::number(xIndex));
    util::fncUtilIniWrite(kFlexGridSection, QStringLiteral("Select2ColY"), QString::number(yIndex));
    result_ = 0;
    return result_;
}

int16_t GridOptionForm::cancel() {
    result_ = util::kDialogCancelled;
    return result_;
}

void setGridOptionDialog(GridOptionDialog dialog) {
    installedDialog = std::move(dialog);
}

int16_t showGridOptionDialog(GridOptionForm& form) {
    // With no window installed, the form is cancelled, so callers see 32755 and nothing is
    // written.
    if (!installedDialog) return form.cancel();
    return installedDialog(form);
}

} // namespace kova::sheets
