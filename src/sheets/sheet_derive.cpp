#include "sheets/sheet_derive.h"

#include "model/records.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/sheet_cells.h"
#include "util/numtext.h"

#include <cmath>
#include <string>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

// The arithmetic of one derivation stops silently at the first operand that is no number
// or result that is no finite number.
struct SilentStop {};

class Row {
public:
    Row(FlexGrid& grid, int row) : grid_(grid), row_(row) {}
    double number(const char* key) const {
        const std::optional<double> v = sheetNumber(grid_.text(row_, QString::fromLatin1(key)));
        if (!v) throw SilentStop{};
        return *v;
    }
    QString text(const char* key) const { return grid_.text(row_, QString::fromLatin1(key)); }
    void write(const char* key, double value) {
        if (!std::isfinite(value)) throw SilentStop{};
        grid_.setText(row_, QString::fromLatin1(key), sheetNumberText(value));
    }
    void write(const char* key, const QString& text) {
        grid_.setText(row_, QString::fromLatin1(key), text);
    }

private:
    FlexGrid& grid_;
    int row_;
};

[[noreturn]] void unexpected(int16_t kind, const QString& key) {
    platform::raiseInternalError("VSFlexGrid1_AfterEdit: kind " + std::to_string(kind) +
                                 ", key \"" + key.toStdString() + "\"");
}

bool is(const QString& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == QLatin1String(k)) return true;
    return false;
}

void shearSpan(Row& r) {
    r.write("Shear Span", (r.number("Total Span") - r.number("Flexural Span")) / 2);
}

void fiberLength(Row& r) {
    r.write("Half Span Fiber Length",
            r.number("Total Span") / 2 / r.number("Half Span Fiber Number"));
}

void watchStrain(Row& r) {
    if (!r.text("Watch Strain").isEmpty()) r.write("Output", QStringLiteral("True"));
}

void yieldStrain(Row& r) {
    r.write("Yield Strain", r.number("Yield Stress") / r.number("Elastic Modulus"));
}

void beam(FlexGrid& grid, Row& r, int row, const QString& key) {
    if (key == QLatin1String("Use")) {
        if (util::parseBooleanCell(grid.text(row, key)).value_or(false)) {
            const int c = grid.colIndex(key);
            for (int i = grid.fixedRows(); i < grid.rows(); ++i)
                grid.setTextMatrix(i, c, QStringLiteral("False"));
            grid.setTextMatrix(row, c, QStringLiteral("True"));
        }
    } else if (key == QLatin1String("Total Span")) {
        shearSpan(r);
        fiberLength(r);
    } else if (key == QLatin1String("Flexural Span")) {
        shearSpan(r);
    } else if (key == QLatin1String("Half Span Fiber Number")) {
        fiberLength(r);
    } else {
        unexpected(model::KindBeam, key);
    }
}

void solid(Row& r, const QString& key) {
    if (is(key, {"Width", "Height"}))
        r.write("Area", r.number("Width") * r.number("Height"));
    else if (is(key, {"Elastic Modulus", "Flexural Stress"}))
        r.write("Flexural Strain", r.number("Flexural Stress") / r.number("Elastic Modulus"));
    else if (key == QLatin1String("Watch Strain"))
        watchStrain(r);
    else if (!is(key, {"Use", "Output", "Number", "Depth", "Left", "Introduction Strain",
                       "Unit Volume Weight", "Type", "Ultimate Stress", "Ultimate Strain",
                       "Volumetric Ratio"}))
        unexpected(model::KindSolid, key);
}

void barSize(FlexGrid& grid, Row& r, int row, const QString& key, int listPosition,
             bool quietPick) {
    if (listPosition >= 0 && !quietPick)
        platform::messageBox(QStringLiteral("Area in mm2 is given (%1, %2).")
                                 .arg(dataRowNumber(grid, row))
                                 .arg(key),
                             platform::Buttons::Ok, platform::Icon::Information);
    const QString size = r.text("Diameter");
    if (const std::optional<QString> area = barSizeArea(size))
        r.write("Area", *area);
    else
        r.write("Area", circleArea(r.number("Diameter")));
}

void barOrTendon(FlexGrid& grid, Row& r, int16_t kind, int row, const QString& key,
                 int listPosition, bool quietPick) {
    const bool isBar = kind == model::KindBar;
    if (key == QLatin1String("Diameter")) {
        if (isBar)
            barSize(grid, r, row, key, listPosition, quietPick);
        else
            r.write("Area", circleArea(r.number("Diameter")));
    } else if (is(key, {"Elastic Modulus", "Yield Stress"})) {
        yieldStrain(r);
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
    for (const auto& a : kAreas)
        if (size == QLatin1String(a.size)) return QString::fromLatin1(a.area);
    return std::nullopt;
}

double circleArea(double d) {
    return d * d * 3.14159265358979 / 4;
}

bool sheetDeriveValues(FlexGrid& grid, int16_t kind, int row, int col, int listPosition,
                       bool quietPick) {
    if (kind < model::KindBeam || kind > model::KindExternal)
        platform::raiseInternalError("VSFlexGrid1_AfterEdit: kind " + std::to_string(kind));
    const QString key = grid.colKey(col);
    Row r(grid, row);
    try {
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
        default:
            barOrTendon(grid, r, kind, row, key, listPosition, quietPick);
            break;
        }
    } catch (const SilentStop&) {
        return false;
    }
    return true;
}

} // namespace kova::sheets
