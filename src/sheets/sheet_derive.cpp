/*
 * Keeps an input sheet's derived cells in step with their inputs after an edit or a cleared block.
 * sheetDeriveValues hands the edited column key to a per-kind handler. The handler raises an
 * internal error for any key the kind does not expect and passes input keys to deriveFrom, which
 * rewrites each derived cell in the kind's DerivedCell table that names the key. Values come from
 * derivedValue through Row, which reads cells by sheetNumber and throws NoValue on an unusable
 * operand or result; derivedValueOrEmpty turns that into an empty cell. sheetDeriveCleared repeats
 * this over a block, and derivedCellInput names the input to blame.
 */
#include "sheets/sheet_derive.h"

#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/sheet_cells.h"
#include "util/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// A derived cell's formula has no value: an operand is empty or no number, or the result
// is no finite number (a zero divisor).
struct NoValue {};

// Binds a grid and one row, and reads and writes cells by column key.
class Row {
public:
    Row(FlexGrid& grid, int row) : grid_(grid), row_(row) {}
    // An empty or non-number cell throws NoValue instead of returning a value.
    double number(const char* key) const {
        const std::optional<double> v = sheetNumber(grid_.text(row_, QString::fromLatin1(key)));
        if (!v) throw NoValue{};
        return *v;
    }
    QString text(const char* key) const { return grid_.text(row_, QString::fromLatin1(key)); }
    void write(const char* key, const QString& text) {
        grid_.setText(row_, QString::fromLatin1(key), text);
    }

private:
    FlexGrid& grid_;
    int row_;
};

// Reports the kind and key as an internal error and does not return.
[[noreturn]] void unexpected(int16_t kind, const QString& key) {
    platform::raiseInternalError("VSFlexGrid1_AfterEdit: kind " + std::to_string(kind) +
                                 ", key \"" + key.toStdString() + "\"");
}

// Whole, case-sensitive match against each listed key.
bool is(const QString& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

// The derived cells of a kind and the inputs each is worked out from (one or two), in the
// order they are written.
struct DerivedCell {
    const char* target;
    std::array<const char*, 2> inputs;
};

// Bar and both tendons share one list, in which Area has a single input. External and unknown
// kinds get an empty span, so nothing is derived for them.
std::span<const DerivedCell> derivedCells(int16_t kind) {
    static constexpr DerivedCell beam[] = {
        {"Shear Span", {"Total Span", "Flexural Span"}},
        {"Half Span Fiber Length", {"Total Span", "Half Span Fiber Number"}}};
    static constexpr DerivedCell solid[] = {
        {"Area", {"Width", "Height"}}, {"Flexural Strain", {"Flexural Stress", "Elastic Modulus"}}};
    static constexpr DerivedCell barOrTendon[] = {
        {"Area", {"Diameter", nullptr}}, {"Yield Strain", {"Yield Stress", "Elastic Modulus"}}};
    switch (kind) {
    case model::KindBeam: return beam;
    case model::KindSolid: return solid;
    case model::KindBar:
    case model::KindPreTendon:
    case model::KindPosTendon: return barOrTendon;
    default: return {};
    }
}

// The value of a derived cell as its row's inputs give it: Shear Span = (Total Span -
// Flexural Span) / 2, Half Span Fiber Length = Total Span / 2 / Half Span Fiber Number,
// Area = Width x Height (Solid) or the bar-size table's area or the circle of the
// Diameter, Flexural Strain = Flexural Stress / Elastic Modulus, Yield Strain = Yield
// Stress / Elastic Modulus. NoValue when the formula has none.
QString derivedValue(Row& r, int16_t kind, const QString& target) {
    const auto numberText = [](double v) {
        // NaN or infinity, for example Flexural Stress 30 over Elastic Modulus 0, counts as no
        // value and ends as an empty cell.
        if (!std::isfinite(v)) throw NoValue{};
        return sheetNumberText(v);
    };
    if (target == QLatin1String("Shear Span"))
        return numberText((r.number("Total Span") - r.number("Flexural Span")) / 2);
    if (target == QLatin1String("Half Span Fiber Length"))
        return numberText(r.number("Total Span") / 2 / r.number("Half Span Fiber Number"));
    if (target == QLatin1String("Flexural Strain"))
        return numberText(r.number("Flexural Stress") / r.number("Elastic Modulus"));
    if (target == QLatin1String("Yield Strain"))
        return numberText(r.number("Yield Stress") / r.number("Elastic Modulus"));
    // Width 100 and Height 200 give 20000.
    if (target == QLatin1String("Area") && kind == model::KindSolid)
        return numberText(r.number("Width") * r.number("Height"));
    // A Bar Diameter holding a listed size such as "D13" writes the table's text "126.7" as it
    // stands. Any other Diameter, and every tendon Diameter, is read as a number: 10 gives
    // 78.5398163397448.
    if (kind == model::KindBar)
        if (const std::optional<QString> area = barSizeArea(r.text("Diameter"))) return *area;
    return numberText(circleArea(r.number("Diameter")));
}

// The derived cell's value, or empty text when its formula has none: no derived value
// outlives the inputs it came from.
QString derivedValueOrEmpty(Row& r, int16_t kind, const char* target) {
    // Any NoValue, whether from reading an operand or from the finiteness check, becomes empty
    // text.
    try {
        return derivedValue(r, kind, QString::fromLatin1(target));
    } catch (const NoValue&) {
        return {};
    }
}

// Every derived cell worked out from the edited column, in the kind's order.
void deriveFrom(Row& r, int16_t kind, const QString& key) {
    // Follows the table's order: a Total Span edit rewrites Shear Span, then Half Span Fiber
    // Length.
    for (const DerivedCell& d : derivedCells(kind))
        for (const char* in : d.inputs)
            if (in && key == QLatin1String(in)) {
                r.write(d.target, derivedValueOrEmpty(r, kind, d.target));
                break;
            }
}

void watchStrain(Row& r) {
    // Typing a Watch Strain forces Output to True; clearing it leaves Output as it is.
    if (!r.text("Watch Strain").isEmpty()) r.write("Output", QStringLiteral("True"));
}

void beam(FlexGrid& grid, Row& r, int row, const QString& key) {
    if (key == QLatin1String("Use")) {
        // Ticking Use on one beam row writes False to every data row, then True back on this row,
        // so at most one row stays ticked. Unticking or unreadable text changes nothing.
        if (util::parseBooleanCell(grid.text(row, key)).value_or(false)) {
            const int c = grid.colIndex(key);
            for (int i = grid.fixedRows(); i < grid.rows(); ++i)
                grid.setTextMatrix(i, c, QStringLiteral("False"));
            grid.setTextMatrix(row, c, QStringLiteral("True"));
        }
    } else if (is(key, {"Total Span", "Flexural Span", "Half Span Fiber Number"})) {
        deriveFrom(r, model::KindBeam, key);
    } else {
        unexpected(model::KindBeam, key);
    }
}

void solid(Row& r, const QString& key) {
    if (is(key, {"Width", "Height", "Elastic Modulus", "Flexural Stress"}))
        deriveFrom(r, model::KindSolid, key);
    else if (key == QLatin1String("Watch Strain"))
        watchStrain(r);
    else if (!is(key, {"Use", "Output", "Number", "Depth", "Left", "Introduction Strain",
                       "Unit Volume Weight", "Type", "Ultimate Stress", "Ultimate Strain",
                       "Volumetric Ratio"}))
        unexpected(model::KindSolid, key);
}

void barOrTendon(FlexGrid& grid, Row& r, int16_t kind, int row, const QString& key,
                 int listPosition, bool quietPick) {
    const bool isBar = kind == model::KindBar;
    if (key == QLatin1String("Diameter")) {
        // Only a Bar Diameter picked from the list without quietPick shows the message; the Area
        // is derived either way.
        if (isBar && listPosition >= 0 && !quietPick)
            platform::messageBox(QStringLiteral("Area in mm2 is given (%1, %2).")
                                     .arg(dataRowNumber(grid, row))
                                     .arg(key),
                                 platform::Buttons::Ok, platform::Icon::Information);
        deriveFrom(r, kind, key);
    } else if (is(key, {"Elastic Modulus", "Yield Stress"})) {
        deriveFrom(r, kind, key);
    } else if (key == QLatin1String("Watch Strain")) {
        watchStrain(r);
    } else if (!(is(key, {"Use", "Output", "Number", "Depth", "Left", "Introduction Strain",
                          "Unit Volume Weight", "Type", "Ultimate Stress", "Ultimate Strain"}) ||
                 (isBar && key == QLatin1String("Area")))) {
        unexpected(kind, key);
    }
}

void external(const QString& key) {
    if (!is(key, {"Use", "Number", "Depth", "Left", "Axial Force", "Bending Moment"}))
        unexpected(model::KindExternal, key);
}

} // namespace

std::optional<QString> barSizeArea(const QString& size) {
    // Nominal sectional areas of the deformed bars of JIS G 3112, in mm2.
    static const struct {
        const char* size;
        const char* area;
    } kAreas[] = {{"D6", "31.67"},  {"D10", "71.33"}, {"D13", "126.7"}, {"D16", "198.6"},
                  {"D19", "286.5"}, {"D22", "387.1"}, {"D25", "506.7"}, {"D29", "642.4"},
                  {"D32", "794.2"}, {"D35", "956.6"}, {"D38", "1140"},  {"D41", "1340"},
                  {"D51", "2027"}};
    // Exact, case-sensitive match; an unlisted size gives nothing, and callers then fall back to
    // the circle formula.
    for (const auto& a : kAreas)
        if (size == QLatin1String(a.size)) return QString::fromLatin1(a.area);
    return std::nullopt;
}

double circleArea(double d) {
    // d squared times pi over 4; a negative d still gives a positive area.
    return d * d * 3.14159265358979 / 4;
}

void sheetDeriveValues(FlexGrid& grid, int16_t kind, int row, int col, int listPosition,
                       bool quietPick) {
    // The kind is checked before the column key is read.
    if (kind < model::KindBeam || kind > model::KindExternal)
        platform::raiseInternalError("VSFlexGrid1_AfterEdit: kind " + std::to_string(kind));
    const QString key = grid.colKey(col);
    Row r(grid, row);
    switch (kind) {
    case model::KindBeam:
        beam(grid, r, row, key);
        break;
    case model::KindSolid:
        solid(r, key);
        break;
    case model::KindExternal:
        external(key);
        break;
    // After the range check only Bar, PreTendon and PosTendon reach this branch.
    default:
        barOrTendon(grid, r, kind, row, key, listPosition, quietPick);
        break;
    }
}

// Names the input to blame when a derived cell has no value: the first input that is empty or no
// number, skipping a missing second input. A Bar Diameter holding a listed bar size counts as
// good. When every input reads, for example after a zero divisor, the first input is named. A key
// that is no derived cell comes back unchanged. For Half Span Fiber Length, with Total Span 3000
// and an empty fiber number this gives "Half Span Fiber Number", and with a fiber number of 0 it
// gives "Total Span".
QString derivedCellInput(const FlexGrid& grid, int16_t kind, int row, const QString& key) {
    for (const DerivedCell& d : derivedCells(kind)) {
        if (key != QLatin1String(d.target)) continue;
        for (const char* in : d.inputs) {
            if (!in) continue;
            const QString text = grid.text(row, QString::fromLatin1(in));
            const bool size = kind == model::KindBar &&
                              QLatin1String(in) == QLatin1String("Diameter") &&
                              barSizeArea(text).has_value();
            if (!size && !sheetNumber(text)) return QString::fromLatin1(in);
        }
        return QString::fromLatin1(d.inputs[0]);
    }
    return key;
}

void sheetDeriveCleared(FlexGrid& grid, int16_t kind, int row1, int col1, int row2, int col2) {
    const auto inBlock = [&](const char* key) {
        const int c = grid.colIndex(QString::fromLatin1(key));
        return c >= col1 && c <= col2;
    };
    // Rows are clipped to the data rows that exist.
    for (int row = std::max(row1, grid.fixedRows()); row <= row2 && row < grid.rows(); ++row) {
        Row r(grid, row);
        for (const DerivedCell& d : derivedCells(kind)) {
            // A derived cell is redone when it or any of its inputs lies in the block. Clearing an
            // input empties it, and clearing the cell itself refills it from inputs that still
            // hold numbers.
            bool touched = inBlock(d.target);
            for (const char* in : d.inputs)
                touched = touched || (in && inBlock(in));
            if (touched) r.write(d.target, derivedValueOrEmpty(r, kind, d.target));
        }
    }
}

} // namespace kova::sheets
