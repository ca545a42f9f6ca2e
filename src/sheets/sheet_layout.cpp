/*
 * Holds the six sheet layouts in a static array indexed by kind, built on first use, and lays a
 * grid out from one of them. Laying out sets the row and column counts, the keys, the three header
 * rows, the data types and the lists of Unit Volume Weight, Type and Diameter. The list texts are
 * built here too: fixed Type lists, size lists tagged with their standard, and material weights
 * computed from densities. finishSheetAsStored and layOutDefaultSheet take a laid-out grid on to
 * the shape of a stored member or of the blank document's sheet.
 */
#include "sheets/sheet_layout.h"

#include "platform/internal_error.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_window.h"
#include "util/numtext.h"

#include <array>
#include <cstdlib>
#include <string>

namespace kova::sheets {

using platform::ColDataType;
using platform::FlexGrid;

namespace {

// A column whose header rows 0 and 1 hold its key.
SheetColumn plain(const char* key, ColDataType type, SheetList list = SheetList::None) {
    const QString k = QString::fromLatin1(key);
    // The key serves as group caption, inner caption and key alike.
    return {k, k, k, type, list};
}

// A column under a group caption, its key in header row 1.
SheetColumn grouped(const char* group, const char* key, ColDataType type,
                    SheetList list = SheetList::None) {
    const QString k = QString::fromLatin1(key);
    return {k, QString::fromLatin1(group), k, type, list};
}

// For columns whose key differs from what the header shows: "Total Span" is shown as "Total" under
// the group "Span".
SheetColumn captioned(const char* key, const char* group, const char* caption, ColDataType type) {
    return {QString::fromLatin1(key), QString::fromLatin1(group), QString::fromLatin1(caption),
            type, SheetList::None};
}

const char* const kDimension = "Dimension";
const char* const kMaterial = "Material Properties";

// The Beam sheet has no Output, Type, material or Diameter columns, so layOutSheetGrid gives it no
// lists.
SheetLayout beamLayout() {
    return {
        QStringLiteral("Object - Beam"),
        {plain("No", ColDataType::Long), plain("Use", ColDataType::Boolean),
         captioned("Total Span", "Span", "Total", ColDataType::Double),
         captioned("Flexural Span", "Span", "Flexural", ColDataType::Double),
         captioned("Shear Span", "Span", "Shear", ColDataType::Double),
         captioned("Half Span Fiber Number", "Half Span Fiber", "Number", ColDataType::Short),
         captioned("Half Span Fiber Length", "Half Span Fiber", "Length", ColDataType::Double)}};
}

SheetLayout solidLayout() {
    return {QStringLiteral("Object - Solid (Compression +)"),
            {plain("No", ColDataType::Long), plain("Use", ColDataType::Boolean),
             plain("Output", ColDataType::Boolean), plain("Number", ColDataType::Short),
             grouped(kDimension, "Width", ColDataType::Double),
             grouped(kDimension, "Height", ColDataType::Double),
             grouped(kDimension, "Area", ColDataType::Double),
             grouped(kDimension, "Depth", ColDataType::Double),
             grouped(kDimension, "Left", ColDataType::Double),
             plain("Introduction Strain", ColDataType::Double),
             plain("Watch Strain", ColDataType::String),
             grouped(kMaterial, "Unit Volume Weight", ColDataType::Double, SheetList::Material),
             grouped(kMaterial, "Type", ColDataType::String, SheetList::SolidType),
             grouped(kMaterial, "Elastic Modulus", ColDataType::Double),
             grouped(kMaterial, "Flexural Stress", ColDataType::Double),
             grouped(kMaterial, "Flexural Strain", ColDataType::Double),
             grouped(kMaterial, "Ultimate Stress", ColDataType::Double),
             grouped(kMaterial, "Ultimate Strain", ColDataType::Double),
             grouped(kMaterial, "Volumetric Ratio", ColDataType::Double)}};
}

// Bars and both tendon kinds; they differ in the Diameter column only.
SheetLayout barLayout(const char* caption, ColDataType diameterType, SheetList sizes) {
    // The Bar's Diameter is Variant, so a size name such as D13 can stand in it; the tendon kinds
    // pass Double.
    return {QString::fromLatin1(caption),
            {plain("No", ColDataType::Long), plain("Use", ColDataType::Boolean),
             plain("Output", ColDataType::Boolean), plain("Number", ColDataType::Short),
             grouped(kDimension, "Diameter", diameterType, sizes),
             grouped(kDimension, "Area", ColDataType::Double),
             grouped(kDimension, "Depth", ColDataType::Double),
             grouped(kDimension, "Left", ColDataType::Double),
             plain("Introduction Strain", ColDataType::Double),
             plain("Watch Strain", ColDataType::String),
             grouped(kMaterial, "Unit Volume Weight", ColDataType::Double, SheetList::Material),
             grouped(kMaterial, "Type", ColDataType::String, SheetList::BarType),
             grouped(kMaterial, "Elastic Modulus", ColDataType::Double),
             grouped(kMaterial, "Yield Stress", ColDataType::Double),
             grouped(kMaterial, "Yield Strain", ColDataType::Double),
             grouped(kMaterial, "Ultimate Stress", ColDataType::Double),
             grouped(kMaterial, "Ultimate Strain", ColDataType::Double)}};
}

// No Output and no material columns, so the External sheet gets no lists either.
SheetLayout externalLayout() {
    return {QStringLiteral("Object - External (Compression +)"),
            {plain("No", ColDataType::Long), plain("Use", ColDataType::Boolean),
             plain("Number", ColDataType::Short), grouped(kDimension, "Depth", ColDataType::Double),
             grouped(kDimension, "Left", ColDataType::Double),
             grouped("External", "Axial Force", ColDataType::Double),
             grouped("External", "Bending Moment", ColDataType::Double),
             grouped("External", "Shear Force", ColDataType::Double)}};
}

// A size list: every size, a TAB and the standard it belongs to.
QString sizeList(const std::vector<const char*>& sizes, const char* standard) {
    QString list;
    // Every item starts with '|': {"D6", "D10"} with "JIS G 3112" gives "|D6\tJIS G 3112|D10\tJIS
    // G 3112".
    for (const char* size : sizes)
        list += QLatin1Char('|') + QString::fromLatin1(size) + QLatin1Char('\t') +
                QString::fromLatin1(standard);
    return list;
}

// "0.00E+00": two decimals and a signed exponent of at least two digits, the rounding
// done on the exact decimal value (halves away from zero).
QString formatE2(double x) {
    // Zero is written directly and never reaches roundDecimal.
    if (x == 0) return QStringLiteral("0.00E+00");
    // Three significant digits, the first before the point: 2.353596e-5 gives digits "235" and
    // exponent -5, hence "2.35E-05".
    const util::DecimalDigits d = util::roundDecimal(x, 3);
    // The exponent is padded to at least two digits: 5 becomes "05", while 12 stays "12".
    const int e = std::abs(d.exponent);
    return QString::fromLatin1((d.negative ? "-" : "") + d.digits.substr(0, 1) + "." +
                               d.digits.substr(1) + (d.exponent < 0 ? "E-" : "E+") +
                               (e < 10 ? "0" : "") + std::to_string(e));
}

} // namespace

const SheetLayout& sheetLayout(model::ObjectKind kind) {
    // The order must follow the kind values 0..5, since the kind indexes this array directly.
    static const std::array<SheetLayout, 6> layouts = {
        beamLayout(),
        solidLayout(),
        barLayout("Object - Bar (Tension +)", ColDataType::Variant, SheetList::BarSize),
        barLayout("Object - PreTendon (Tension +)", ColDataType::Double, SheetList::TendonSize),
        barLayout("Object - PosTendon (Tension +)", ColDataType::Double, SheetList::TendonSize),
        externalLayout(),
    };
    // The range check comes before the index, so a bad kind never reads past the six layouts.
    if (kind < model::KindBeam || kind > model::KindExternal)
        platform::raiseInternalError("sheetLayout: kind " + std::to_string(kind));
    return layouts[static_cast<size_t>(kind)];
}

QString sheetListText(SheetList list) {
    switch (list) {
    case SheetList::None:
        return QString();
    case SheetList::Material:
        return fncGridMaterialList();
    case SheetList::SolidType:
        // File... is item 0 of both Type lists, the position the sheet events take as the file
        // choice.
        return QStringLiteral("|File...|Elastic|Design (JSCE)|Plane (e-Function)");
    case SheetList::BarType:
        return QStringLiteral("|File...|Elastic|Design (JSCE)|Steel Bar|FRP Bar");
    case SheetList::BarSize:
        return sizeList({"D6", "D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38",
                         "D41", "D51"},
                        "JIS G 3112");
    case SheetList::TendonSize:
        return sizeList(
            {"9.2", "11", "13", "(15)", "17", "(19)", "(21)", "23", "26", "(29)", "32", "36", "40"},
            "JIS G 3109");
    }
    // Reached only by a value outside the enumerators.
    platform::raiseInternalError("sheetListText: list " + std::to_string(int(list)));
}

QString fncGridMaterialList() {
    // Densities in t/m3; times g (9.80665) / 10^6 they are unit volume weights in N/mm3.
    static const struct {
        const char* name;
        double density;
    } kMaterials[] = {
        {"Concrete", 2.4},     {"Steel", 7.87},        {"Aluminum", 2.7},      {"Titanium", 4.71},
        {"Pine", 0.52},        {"Granite", 2.65},      {"Glass", 2.5},         {"Rubber", 1.1},
        {"Tile", 2.3},         {"GFRP", 2.0},          {"CFRP", 1.57},         {"AFRP", 1.35},
        {"Glass Fiber", 2.54}, {"Carbon Fiber", 1.75}, {"Aramid Fiber", 1.39}, {"Resin", 1.3},
    };
    QString list;
    // For example, Concrete at 2.4 t/m3 gives 2.4 × 9.80665 / 10^6 = 2.353596e-5, listed as
    // "2.35E-05\tConcrete".
    for (const auto& m : kMaterials)
        list += QLatin1Char('|') + formatE2(m.density * 9.80665 / 1e6) + QLatin1Char('\t') +
                QString::fromLatin1(m.name);
    return list;
}

void layOutSheetGrid(FlexGrid& grid, model::ObjectKind kind) {
    const SheetLayout& layout = sheetLayout(kind);
    const int cols = static_cast<int>(layout.columns.size());
    grid.clear();
    // The rows are set to the 3 header rows before the fixed count, then raised to 3 + 10 = 13;
    // the columns are likewise set to 1 before the fixed column and then to the layout's count.
    grid.setRows(kSheetFixedRows);
    grid.setFixedRows(kSheetFixedRows);
    grid.setRows(kSheetFixedRows + kSheetNewRows);
    grid.setCols(1);
    grid.setFixedCols(1);
    grid.setCols(cols);
    // The keys are set first because the loop below finds each column through colIndex by its key.
    for (int c = 0; c < cols; ++c)
        grid.setColKey(c, layout.columns[static_cast<size_t>(c)].key);
    for (const SheetColumn& col : layout.columns) {
        const int c = grid.colIndex(col.key);
        grid.setTextMatrix(0, c, col.header0);
        grid.setTextMatrix(1, c, col.header1);
        grid.setTextMatrix(2, c, col.key);
        grid.setColDataType(c, col.type);
    }
    // The lists in the order the sheet sets them: material, type, then sizes.
    for (const char* key : {"Unit Volume Weight", "Type", "Diameter"}) {
        const int c = grid.colIndex(QString::fromLatin1(key));
        if (c < 0) continue;
        grid.setColComboList(c, sheetListText(layout.columns[static_cast<size_t>(c)].list));
    }
}

void finishSheetAsStored(FlexGrid& grid) {
    fncFlexGridMergeSetup(grid, 0);
    grid.setMergeCells(platform::MergeNever);
    grid.setRowHeight(0, 255);
    grid.setRowHeight(1, 510);
    grid.setRowHeight(2, 510);
    grid.setRowHidden(0, true);
    grid.setRowHidden(1, true);
    fncFlexGridRenumber(grid, 255, false);
}

void layOutDefaultSheet(FlexGrid& grid, model::ObjectKind kind) {
    layOutSheetGrid(grid, kind);
    finishLoadedSheet(grid, static_cast<int16_t>(kind), SheetLook{});
}

} // namespace kova::sheets
