// Running the Solid generator on a fresh Solid sheet and reading its rows back.
#pragma once

#include "generator_fixture.h"
#include "generators/solid_generator.h"

#include <QStringList>
#include <vector>

namespace kova::generators::test {

// The five geometric cells of a fibre row, as numbers and as texts.
struct Fibre {
    double height, depth, left, width, area;
    QStringList texts; // Height, Depth, Left, Width, Area
};

inline Fibre fibreAt(const platform::FlexGrid& g, int row) {
    Fibre f{num(g, row, "Height"), num(g, row, "Depth"), num(g, row, "Left"),
            num(g, row, "Width"),  num(g, row, "Area"),  {}};
    for (const char* key : {"Height", "Depth", "Left", "Width", "Area"})
        f.texts << at(g, row, key);
    return f;
}

// Rows first..last of the grid.
inline std::vector<Fibre> fibres(const platform::FlexGrid& g, int first, int last) {
    std::vector<Fibre> out;
    for (int r = first; r <= last; ++r)
        out.push_back(fibreAt(g, r));
    return out;
}

// A fresh Solid sheet (header rows 0..2, ten empty rows) after one run.
struct SolidRun {
    platform::FlexGrid grid;
    bool ok = false;
    std::vector<Fibre> rows; // the rows the run added, from row 3 on

    explicit SolidRun(const SolidInput& in) {
        sheets::layOutSheetGrid(grid, model::KindSolid);
        ok = fncAddRectSolids(grid, in, factoryRowTemplate(model::KindSolid));
        const int added = grid.rows() - (3 + 10);
        rows = fibres(grid, 3, 3 + added - 1);
    }
};

// A whole section of the shape without hollow and without extreme fibres; the fibre
// mode is set by byNumber or byHeight.
inline SolidInput wholeSection(int16_t shape, double A, double B, double C, double T, double L) {
    SolidInput in;
    in.wholeShape = shape;
    in.hollowShape = HollowNone;
    in.A = A;
    in.B = B;
    in.C = C;
    in.T = T;
    in.L = L;
    in.extreme = 0;
    return in;
}

inline SolidInput byNumber(SolidInput in, int16_t count) {
    in.fiberMode = FibersByNumber;
    in.fiberCount = count;
    return in;
}

inline SolidInput byHeight(SolidInput in, double height) {
    in.fiberMode = FibersByHeight;
    in.fiberHeight = height;
    return in;
}

// The five geometric cells of rows, in order.
using Texts = std::vector<QStringList>;
inline Texts texts(const std::vector<Fibre>& rows) {
    Texts out;
    for (const Fibre& f : rows)
        out.push_back(f.texts);
    return out;
}

// A number as a cell shows it (15 significant digits).
inline double shown(double x) {
    return util::parseNumber(util::formatGeneral(x)).value_or(0.0);
}

// Area-weighted sums over fibre rows.
struct Sums {
    double area = 0, moment = 0; // sum of A, sum of A y
};
inline Sums sums(const std::vector<Fibre>& rows) {
    Sums s;
    for (const Fibre& f : rows) {
        s.area += f.area;
        s.moment += f.area * f.depth;
    }
    return s;
}

} // namespace kova::generators::test
