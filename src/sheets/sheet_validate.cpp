/*
 * Checks a value before the grid stores it. sheetValidateEdit dispatches on the kind to a function
 * that picks the rule by column key, shows any refusal or warning as a cell message and returns
 * true to refuse. Warnings (Flexural Stress above 0, strains or ratios above a limit) are shown
 * but still let the value through. Span rules compare against the other span's stored text in the
 * same row. A key the kind does not check is an internal error, and an accepted change of text
 * marks the document unsaved.
 */
#include "sheets/sheet_validate.h"

#include "model/cell_rules.h"
#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_cells.h"
#include "util/document.h"
#include "util/findable_file.h"

#include <cstdint>
#include <string>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

const QString kFileItem = QStringLiteral("File...");

// What one validation needs: the cell, the new text and how to report.
struct Edit {
    const FlexGrid& grid;
    int row;
    QString key;
    QString text;

    // Empty when the text is no number, as it is for empty text.
    std::optional<double> value() const { return sheetNumber(text); }
    std::optional<double> other(const char* key) const {
        return sheetNumber(grid.text(row, QString::fromLatin1(key)));
    }
    // A message ending in the suffix " (r, k)." of most messages (without the full stop
    // when `fullStop` is false).
    CellMessage message(const QString& text, platform::Icon icon, bool fullStop = true) const {
        // dataRowNumber gives the row number shown in the " (r, k)" suffix.
        return {text, dataRowNumber(grid, row), key, fullStop, icon};
    }
};

// Always returns true, so a rule can end with return refuse(...).
bool refuse(const Edit& e, const QString& text) {
    showCellMessage(e.message(text, platform::Icon::Exclamation));
    return true;
}

// N: empty or a number.
bool numericRefused(const Edit& e) {
    // Empty text is accepted, which lets a cell be cleared.
    if (e.text.isEmpty() || e.value()) return false;
    return refuse(e, QStringLiteral("Numeric expression is required"));
}

// N, then a warning above the limit.
bool numericWithWarning(const Edit& e, double limit, const CellMessage& warning) {
    if (numericRefused(e)) return true;
    const std::optional<double> v = e.value();
    // Only a number above the limit warns; the value is stored either way.
    if (v && *v > limit) showCellMessage(warning);
    return false;
}

bool tooLarge(const Edit& e, double limit) {
    // This warning ends with ")" alone.
    return numericWithWarning(e, limit,
                              e.message(QStringLiteral("Too large a value, isn't it ?"),
                                        platform::Icon::Information, false));
}

bool totalSpan(const Edit& e) {
    if (numericRefused(e)) return true;
    const std::optional<double> v = e.value();
    const std::optional<double> flexural = e.other("Flexural Span");
    // Equal spans are refused: Total 5 against Flexural 5 fails "more than". If either span is
    // empty or no number, nothing is compared.
    if (v && flexural && !(*v > *flexural))
        return refuse(e, QStringLiteral("Span should be more than flexural span"));
    return false;
}

bool flexuralSpan(const Edit& e) {
    if (numericRefused(e)) return true;
    const std::optional<double> v = e.value();
    const std::optional<double> total = e.other("Total Span");
    // With Total 10, a Flexural of 0 or 9.9 passes, while 10 or -1 is refused.
    if (v && total && !(0 <= *v && *v < *total))
        return refuse(e, QStringLiteral("Flexural span should be 0 to less than span"));
    return false;
}

// N; then a whole number within the column's range ("Number", "Half Span Fiber Number"),
// the rule by which the run reads the cell: no fraction is rounded away.
bool wholeNumber(const Edit& e, int16_t kind) {
    if (numericRefused(e)) return true;
    // An empty reason means the number is accepted.
    const QString why = model::wholeNumberRefusal(kind, e.key, e.text);
    if (why.isEmpty()) return false;
    return refuse(e, why);
}

bool typeTest(const Edit& e, int16_t kind, int listPosition) {
    if (typeTextAccepted(e.grid, kind, e.text, listPosition)) return false;
    // No row-and-key suffix.
    showCellMessage({QStringLiteral("Type file \"") + e.text + QStringLiteral("\" not found."), 0,
                     QString(), true, platform::Icon::Exclamation});
    return true;
}

[[noreturn]] void unexpected(int16_t kind, const QString& key) {
    platform::raiseInternalError("VSFlexGrid1_ValidateEdit: kind " + std::to_string(kind) +
                                 ", key \"" + key.toStdString() + "\"");
}

// Exact, case-sensitive comparison against each listed key.
bool is(const QString& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

bool beam(const Edit& e) {
    // The Boolean Use column accepts any value; keys not handled below fall to the internal error.
    if (e.key == QLatin1String("Use")) return false;
    if (e.key == QLatin1String("Total Span")) return totalSpan(e);
    if (e.key == QLatin1String("Flexural Span")) return flexuralSpan(e);
    if (e.key == QLatin1String("Half Span Fiber Number")) return wholeNumber(e, model::KindBeam);
    unexpected(model::KindBeam, e.key);
}

bool solid(const Edit& e, int listPosition) {
    // Area and Flexural Strain are not among the Solid's checked keys, so an edit of them reaches
    // the internal error.
    if (is(e.key, {"Use", "Output"})) return false;
    if (e.key == QLatin1String("Number")) return wholeNumber(e, model::KindSolid);
    if (is(e.key, {"Width", "Height", "Depth", "Left", "Introduction Strain",
                   "Watch Strain", "Unit Volume Weight", "Elastic Modulus", "Ultimate Stress"}))
        return numericRefused(e);
    if (e.key == QLatin1String("Type")) return typeTest(e, model::KindSolid, listPosition);
    if (e.key == QLatin1String("Flexural Stress"))
        return numericWithWarning(
            e, 0, e.message(QStringLiteral("Generally non positive"), platform::Icon::Information));
    if (is(e.key, {"Ultimate Strain", "Volumetric Ratio"})) return tooLarge(e, 0.1);
    unexpected(model::KindSolid, e.key);
}

bool barOrTendon(const Edit& e, int16_t kind, int listPosition) {
    if (is(e.key, {"Use", "Output"})) return false;
    if (e.key == QLatin1String("Number")) return wholeNumber(e, kind);
    // Only the Bar's Area is checked as a number; on a tendon sheet an Area edit reaches the
    // internal error.
    if (is(e.key, {"Depth", "Left", "Introduction Strain", "Watch Strain",
                   "Unit Volume Weight", "Elastic Modulus", "Yield Stress", "Ultimate Stress"}) ||
        (kind == model::KindBar && e.key == QLatin1String("Area")))
        return numericRefused(e);
    // A size picked from the list is not tested.
    if (e.key == QLatin1String("Diameter")) return listPosition < 0 && numericRefused(e);
    if (e.key == QLatin1String("Type")) return typeTest(e, kind, listPosition);
    // The bars' and tendons' limit is 0.5, where the Solid uses 0.1 for its ratios and strains.
    if (e.key == QLatin1String("Ultimate Strain")) return tooLarge(e, 0.5);
    unexpected(kind, e.key);
}

bool external(const Edit& e) {
    if (e.key == QLatin1String("Use")) return false;
    if (e.key == QLatin1String("Number")) return wholeNumber(e, model::KindExternal);
    if (is(e.key, {"Depth", "Left", "Axial Force", "Bending Moment"})) return numericRefused(e);
    unexpected(model::KindExternal, e.key);
}

} // namespace

bool typeTextAccepted(const FlexGrid& grid, int16_t kind, const QString& text, int listPosition) {
    if (text.isEmpty()) return true;
    if (text == kFileItem) return false; // the item that opens the file choice
    // On the Solid sheet the text must be an item of the column's list, wherever it came from; on
    // the other kinds only a pick counts. Otherwise the text is accepted only as a file that can
    // be found, so "Elastic" typed on a Bar sheet needs a file of that name.
    const bool law = kind == model::KindSolid ? fncFlexGridComboFind(grid, text) >= 0
                                              : listPosition >= 0;
    return law || util::isFindableFile(text);
}

bool sheetValidateEdit(FlexGrid& grid, int16_t kind, int row, int col, const QString& text,
                       int listPosition) {
    // The key is taken from the edited column; the checks read other cells of the row by key.
    const Edit e{grid, row, grid.colKey(col), text};
    bool refused = false;
    switch (kind) {
    case model::KindBeam:
        refused = beam(e);
        break;
    case model::KindSolid:
        refused = solid(e, listPosition);
        break;
    case model::KindBar:
    case model::KindPreTendon:
    case model::KindPosTendon:
        refused = barOrTendon(e, kind, listPosition);
        break;
    case model::KindExternal:
        refused = external(e);
        break;
    default:
        platform::raiseInternalError("VSFlexGrid1_ValidateEdit: kind " + std::to_string(kind));
    }
    // Retyping the stored text, or a refused value, leaves the saved state as it was.
    if (!refused && text != grid.textMatrix(row, col)) util::gSaved = false;
    return refused;
}

} // namespace kova::sheets
