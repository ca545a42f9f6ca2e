/*
 * Holds the cell rules as fixed tables and small tests. typeTable gives, per kind, the material
 * columns and one letter line per law name. materialCellUse picks the line for a row's Type.
 * emptyCellRefused combines the always-needed columns, the Solid Flexural Stress exception and
 * that line's letter for the column. wholeNumberRefusal builds on wholeNumberRange and
 * util::parseNumber to produce the sheet's messages.
 */
#include "model/cell_rules.h"

#include "model/records.h"
#include "util/numtext.h"

#include <cmath>

namespace kova::model {

namespace {

// The comparison is exact and case-sensitive against the Latin-1 name.
bool is(const QString& key, const char* name) {
    return key == QLatin1String(name);
}

// One line of a Type table: the Type text (null: any other text) and one letter per
// material column.
struct TypeLine {
    const char* type;
    const char* use;
};

struct TypeTable {
    std::vector<const char*> columns;
    std::vector<TypeLine> lines; // the last line takes every other text
};

// The tables are function statics, built once, so the returned pointers stay valid for the
// program's life. PreTendon and PosTendon share one table, and Beam and External get null, which
// gives them no material columns.
const TypeTable* typeTable(int16_t kind) {
    static const TypeTable solid = {{"Elastic Modulus", "Flexural Stress", "Flexural Strain",
                                     "Ultimate Stress", "Ultimate Strain", "Volumetric Ratio"},
                                    {{"Elastic", "BGGBGG"},
                                     {"Design (JSCE)", "BBGBGG"},
                                     {"Plane (e-Function)", "BBGBGG"},
                                     {"Confined", "BGGGGG"},
                                     {nullptr, "BGGGGG"}}};
    static const TypeTable bar = {
        {"Elastic Modulus", "Yield Stress", "Yield Strain", "Ultimate Stress", "Ultimate Strain"},
        {{"Elastic", "BGGBG"},
         {"Design (JSCE)", "BBGGB"},
         {"Steel Bar", "BBGBB"},
         {"FRP Bar", "BGGBG"},
         {nullptr, "BGGGG"}}};
    // Tendons differ from bars in "Design (JSCE)" only.
    static const TypeTable tendon = {
        {"Elastic Modulus", "Yield Stress", "Yield Strain", "Ultimate Stress", "Ultimate Strain"},
        {{"Elastic", "BGGBG"},
         {"Design (JSCE)", "BGGBB"},
         {"Steel Bar", "BBGBB"},
         {"FRP Bar", "BGGBG"},
         {nullptr, "BGGGG"}}};
    switch (kind) {
    case KindSolid:
        return &solid;
    case KindBar:
        return &bar;
    case KindPreTendon:
    case KindPosTendon:
        return &tendon;
    default:
        return nullptr;
    }
}

// The cells every row in use needs whatever its Type.
bool alwaysNeeded(int16_t kind, const QString& key) {
    // Any kind not listed, Beam included only for its spans and segmentation, returns false here.
    switch (kind) {
    case KindBeam:
        return is(key, "Total Span") || is(key, "Flexural Span") || is(key, "Shear Span") ||
               is(key, "Half Span Fiber Number") || is(key, "Half Span Fiber Length");
    case KindSolid:
        return is(key, "Number") || is(key, "Width") || is(key, "Height") || is(key, "Area") ||
               is(key, "Depth");
    case KindBar:
    case KindPreTendon:
    case KindPosTendon:
        return is(key, "Number") || is(key, "Area") || is(key, "Depth");
    case KindExternal:
        return is(key, "Number") || is(key, "Depth");
    default:
        return false;
    }
}

} // namespace

std::optional<WholeNumberRange> wholeNumberRange(int16_t kind, const QString& key) {
    if (kind == KindBeam) {
        if (is(key, "Half Span Fiber Number")) return WholeNumberRange{1, 5000};
        return std::nullopt;
    }
    // The range is given for every kind whose value lies from KindSolid through KindExternal, but
    // only for the "Number" column.
    if (kind >= KindSolid && kind <= KindExternal && is(key, "Number"))
        return WholeNumberRange{0, 32767};
    return std::nullopt;
}

QString wholeNumberRefusal(int16_t kind, const QString& key, const QString& text) {
    const std::optional<WholeNumberRange> range = wholeNumberRange(kind, key);
    if (!range) return {};
    const std::optional<double> v = util::parseNumber(text);
    // Text that is no number passes here and is left to the numeric test.
    if (!v) return {};
    // The fraction test comes before the range test. For example, "2.5" gives "Whole number is
    // required", "40000" gives "Number should be between 0 and 32767", and a Beam's "0" gives
    // "Half span fiber number should be between 1 and 5000".
    if (*v != std::floor(*v)) return QStringLiteral("Whole number is required");
    if (*v < range->min || *v > range->max) {
        const QString name =
            kind == KindBeam ? QStringLiteral("Half span fiber number") : QStringLiteral("Number");
        return QStringLiteral("%1 should be between %2 and %3")
            .arg(name)
            .arg(range->min)
            .arg(range->max);
    }
    return {};
}

const std::vector<const char*>& materialColumns(int16_t kind) {
    static const std::vector<const char*> none;
    const TypeTable* table = typeTable(kind);
    // Returns a reference to a static empty vector, so callers can loop over the result without a
    // null test.
    return table ? table->columns : none;
}

const char* materialCellUse(int16_t kind, const QString& type) {
    const TypeTable* table = typeTable(kind);
    if (!table) return nullptr;
    // Lines are scanned in table order; the last line's null type matches any text, so an unknown
    // Type or an empty cell takes it.
    for (const TypeLine& line : table->lines)
        if (!line.type || type == QLatin1String(line.type)) return line.use;
    return table->lines.back().use;
}

bool emptyCellRefused(int16_t kind, const QString& key, const QString& type) {
    // These columns are refused even for kinds without a Type table, so this test runs before the
    // material lookup.
    if (alwaysNeeded(kind, key)) return true;
    // A Solid's Flexural Stress is input for the concrete curves, yet empty is its sound
    // value 0: concrete without tensile strength.
    if (kind == KindSolid && is(key, "Flexural Stress")) return false;
    const char* use = materialCellUse(kind, type);
    if (!use) return false;
    const std::vector<const char*>& columns = materialColumns(kind);
    // Letter i belongs to column i. For example, a Bar with "Steel Bar" ("BBGBB") refuses an empty
    // "Ultimate Strain" (index 4, 'B') but accepts an empty "Yield Strain" (index 2, 'G').
    for (size_t i = 0; i < columns.size(); ++i)
        if (is(key, columns[i])) return use[i] == 'B';
    // A column that is neither always needed nor a material column, such as a Solid's Watch
    // Strain, may stay empty.
    return false;
}

} // namespace kova::model
