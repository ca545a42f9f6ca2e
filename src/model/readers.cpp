// The model readers: member sheets to record arrays, the Type test, the Beam and Solid
// checks and the depth sort of the Solids.
#include "model/readers.h"

#include "platform/flexgrid_toolkit.h"

#include "model/members.h"
#include "model/section.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/findable_file.h"
#include "util/numtext.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace kova::model {

using platform::Buttons;
using platform::FlexGrid;
using platform::Icon;
using platform::messageBox;

namespace {

// A 16-bit integer cell: the number rounded to the nearest integer, halves to the even
// neighbour; nothing when the text is no number or the result leaves the 16-bit range.
std::optional<int16_t> parseInteger16(const QString& text) {
    const std::optional<double> v = util::parseNumber(text);
    if (!v) return std::nullopt;
    const double below = std::floor(*v);
    const double fraction = *v - below; // exact for every finite double
    double r = below + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) == 0)) r = below;
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<int16_t>(r);
}

// The cells of one grid row, read by column key. A missing column or a cell that does not
// convert leaves the field as it is.
class CellReader {
public:
    CellReader(const FlexGrid& grid, int row) : grid_(grid), row_(row) {}

    void boolean(const QString& key, bool& field) const {
        if (auto t = cell(key))
            if (auto v = util::parseBooleanCell(*t)) field = *v;
    }
    template <class Int> void integer16(const QString& key, Int& field) const {
        if (auto t = cell(key))
            if (auto v = parseInteger16(*t)) field = *v;
    }
    void real(const QString& key, double& field) const {
        if (auto t = cell(key))
            if (auto v = util::parseNumber(*t)) field = *v;
    }
    void text(const QString& key, QString& field) const {
        if (auto t = cell(key)) field = *t;
    }

private:
    std::optional<QString> cell(const QString& key) const {
        const int c = grid_.colIndex(key);
        if (c < 0) return std::nullopt;
        return grid_.textMatrix(row_, c);
    }

    const FlexGrid& grid_;
    int row_;
};

void readBeamRow(const CellReader& in, typBeam& b) {
    in.boolean("Use", b.Use);
    in.real("Total Span", b.TotalSpan);
    in.real("Flexural Span", b.FlexuralSpan);
    in.real("Shear Span", b.ShearSpan);
    in.integer16("Half Span Fiber Number", b.HalfSpanFiberNumber);
    in.real("Half Span Fiber Length", b.HalfSpanFiberLength);
}

void readSolidRow(const CellReader& in, typSolid& s) {
    in.boolean("Use", s.Use);
    in.boolean("Output", s.Output);
    in.integer16("Number", s.Number);
    in.real("Width", s.Width);
    in.real("Height", s.Height);
    in.real("Area", s.Area);
    in.real("Depth", s.Depth);
    in.real("Left", s.Left);
    in.real("Introduction Strain", s.IntroductionStrain);
    in.text("Watch Strain", s.WatchStrain);
    in.real("Unit Volume Weight", s.UnitVolumeWeight);
    in.text("Type", s.Type);
    in.real("Elastic Modulus", s.ElasticModulus);
    in.real("Flexural Stress", s.FlexuralStress);
    in.real("Flexural Strain", s.FlexuralStrain);
    in.real("Ultimate Stress", s.UltimateStress);
    in.real("Ultimate Strain", s.UltimateStrain);
    in.real("Volumetric Ratio", s.VolumetricRatio);
}

// Bars, PreTendons and PosTendons share one layout.
void readBarRow(const CellReader& in, typBar& b) {
    in.boolean("Use", b.Use);
    in.boolean("Output", b.Output);
    in.integer16("Number", b.Number);
    QString diameter;
    in.text("Diameter", diameter); // the cell text as it is, e.g. "D13"
    b.Diameter = diameter;
    in.real("Area", b.Area);
    in.real("Depth", b.Depth);
    in.real("Left", b.Left);
    in.real("Introduction Strain", b.IntroductionStrain);
    in.text("Watch Strain", b.WatchStrain);
    in.real("Unit Volume Weight", b.UnitVolumeWeight);
    in.text("Type", b.Type);
    in.real("Elastic Modulus", b.ElasticModulus);
    in.real("Yield Stress", b.YieldStress);
    in.real("Yield Strain", b.YieldStrain);
    in.real("Ultimate Stress", b.UltimateStress);
    in.real("Ultimate Strain", b.UltimateStrain);
}

void readExternalRow(const CellReader& in, typExternal& e) {
    in.boolean("Use", e.Use);
    in.integer16("Number", e.Number);
    in.real("Depth", e.Depth);
    in.real("Left", e.Left);
    in.real("Axial Force", e.AxialForce);
    in.real("Bending Moment", e.BendingMoment);
    in.real("Shear Force", e.ShearForce);
}

// Rebuilds an array from the grid's data rows: elements 0..count-1 are the rows in use,
// element count holds the last row read after them, element count+1 is zero. Every row is
// read into a zeroed element, so a cell that does not convert leaves its field 0. The row
// counter is an int: sheets beyond 32767 rows are read whole. `keep` vets a row in use;
// when it refuses, the read stops and returns false.
template <class Rec, class ReadRow, class Keep>
bool readRows(FlexGrid& grid, std::vector<Rec>& records, int32_t& count, ReadRow readRow,
              Keep keep) {
    count = 0;
    records.assign(2, Rec{});
    const int used = platform::fncFlexGridUsedRows(grid);
    for (int r = grid.fixedRows(); r < used; ++r) {
        Rec& rec = records[static_cast<size_t>(count)];
        rec = Rec{};
        rec.Row = r - grid.fixedRows();
        readRow(CellReader(grid, r), rec);
        if (!rec.Use) continue;
        if (!keep(rec)) return false;
        ++count;
        records.resize(static_cast<size_t>(count) + 2);
    }
    return true;
}

// The Type test of a row in use, with the message of a failure.
template <class Rec> bool typePasses(const Rec& rec, const FlexGrid& grid) {
    if (typeIsKnown(rec.Type, grid)) return true;
    messageBox("Type file \"" + rec.Type + "\" not found.", Buttons::Ok, Icon::Exclamation);
    return false;
}

// Loads a member into the grid; a member that cannot be loaded is reported by its sheet.
bool loadMember(const MemberLoader& load, FlexGrid& grid, ObjectKind kind) {
    QString error;
    if (load(grid, static_cast<int16_t>(kind), &error)) return true;
    QString prompt = "Can't read the " + sheetName(kind) + " sheet.";
    if (!error.isEmpty()) prompt += "\n" + error;
    messageBox(prompt, Buttons::Ok, Icon::Information);
    return false;
}

bool loadFromWorkingCopy(FlexGrid& grid, int16_t kind, QString* error) {
    return fncMainLoadObjectGrid(grid, kind, ContentAll, error);
}

// One partition step: the middle element is the pivot, the smaller depths gather after
// `first`, and the pivot lands between them and the rest. Returns its final index.
int32_t partitionByDepth(std::vector<typSolid>& r, int32_t first, int32_t last) {
    const int32_t mid = first + (last - first) / 2;
    typSolid pivot = std::move(r[static_cast<size_t>(mid)]);
    if (mid != first) r[static_cast<size_t>(mid)] = std::move(r[static_cast<size_t>(first)]);
    int32_t lastSmall = first;
    for (int32_t i = first + 1; i <= last; ++i) {
        if (r[static_cast<size_t>(i)].Depth < pivot.Depth) {
            ++lastSmall;
            if (lastSmall != i)
                std::swap(r[static_cast<size_t>(lastSmall)], r[static_cast<size_t>(i)]);
        }
    }
    if (lastSmall != first)
        r[static_cast<size_t>(first)] = std::move(r[static_cast<size_t>(lastSmall)]);
    r[static_cast<size_t>(lastSmall)] = std::move(pivot);
    return lastSmall;
}

} // namespace

QString sheetName(ObjectKind kind) {
    switch (kind) {
    case KindBeam:
        return QStringLiteral("Beam");
    case KindSolid:
        return QStringLiteral("Solid");
    case KindBar:
        return QStringLiteral("Bar");
    case KindPreTendon:
        return QStringLiteral("PreTendon");
    case KindPosTendon:
        return QStringLiteral("PosTendon");
    case KindExternal:
        return QStringLiteral("External");
    }
    platform::raiseInternalError("sheetName: kind " + std::to_string(kind));
}

void readSolidCells(const FlexGrid& grid, int row, typSolid& solid) {
    readSolidRow(CellReader(grid, row), solid);
}

void readBarCells(const FlexGrid& grid, int row, typBar& bar) {
    readBarRow(CellReader(grid, row), bar);
}

void readBeamRows(FlexGrid& grid) {
    readRows(grid, gBeam, gBeamCount, readBeamRow, [](const typBeam&) { return true; });
}

bool fncMdiReadBeam() {
    return fncMdiReadBeam(loadFromWorkingCopy);
}

bool fncMdiReadBeam(const MemberLoader& load) {
    FlexGrid& grid = workGrid();
    if (!loadMember(load, grid, KindBeam)) return false;
    readBeamRows(grid);
    if (gBeamCount != 1) return false;
    return fncMdiCheckBeam();
}

bool fncMdiCheckBeam() {
    const typBeam& b = gBeam[0];
    bool improper = false;
    improper |= b.FlexuralSpan < 0; // 0 is proper: one load at mid-span
    improper |= b.TotalSpan <= b.FlexuralSpan;
    improper |= b.ShearSpan <= 0;
    improper |= b.HalfSpanFiberNumber < 1 || b.HalfSpanFiberNumber > 5000;
    improper |= b.HalfSpanFiberLength <= 0;
    // Both spans must give from 1 to 5000 segments (none over a flexural span of 0): spans
    // too small or too large for the segment arithmetic give no sound counts.
    const HalfSpanSegmentCounts counts =
        halfSpanSegmentCounts(b.TotalSpan, b.FlexuralSpan, b.HalfSpanFiberNumber);
    improper |= !counts.sound || counts.nS < 1 || (b.FlexuralSpan != 0 && counts.nF < 1);
    // The beam loads and deflections divide by the shear span, so it must be the part of
    // the span outside the loading points: (Total - Flexural) / 2.
    const double expected = (b.TotalSpan - b.FlexuralSpan) / 2;
    improper |= std::abs(b.ShearSpan - expected) > 1e-9 * std::abs(expected);
    if (!improper) return true;
    messageBox("Improper Beam dimension.", Buttons::Ok, Icon::Exclamation);
    return false;
}

bool typeIsKnown(const QString& type, const FlexGrid& grid) {
    if (type.isEmpty()) return true; // its law gives stress 0
    const int c = grid.colIndex("Type");
    if (c >= 0) {
        // An item's value is the part before a TAB (the rest is shown beside it).
        for (const QString& item : grid.comboItems(c))
            if (item.section(QLatin1Char('\t'), 0, 0) == type) return true;
    }
    return util::isFindableFile(type);
}

bool readObjectRows(ObjectKind kind, FlexGrid& grid) {
    const auto vetType = [&grid](const auto& rec) { return typePasses(rec, grid); };
    switch (kind) {
    case KindSolid:
        return readRows(grid, gSolid, gSolidCount, readSolidRow, vetType);
    case KindBar:
        return readRows(grid, gBar, gBarCount, readBarRow, vetType);
    case KindPreTendon:
        return readRows(grid, gPreTendon, gPreTendonCount, readBarRow, vetType);
    case KindPosTendon:
        return readRows(grid, gPosTendon, gPosTendonCount, readBarRow, vetType);
    case KindExternal:
        return readRows(grid, gExternal, gExternalCount, readExternalRow,
                        [](const typExternal&) { return true; });
    case KindBeam:
        break;
    }
    platform::raiseInternalError("readObjectRows: kind " + std::to_string(kind));
}

bool fncMdiReadObjects() {
    return fncMdiReadObjects(loadFromWorkingCopy);
}

bool fncMdiReadObjects(const MemberLoader& load) {
    for (ObjectKind kind : {KindSolid, KindBar, KindPreTendon, KindPosTendon, KindExternal}) {
        FlexGrid& grid = workGrid();
        if (!loadMember(load, grid, kind)) return false;
        if (!readObjectRows(kind, grid)) return false;
        if (kind == KindSolid) fncMdiSortSolidsByDepth(gSolid, 0, gSolidCount - 1);
    }
    if (gSolidCount == 0) return false;
    return fncMdiCheckSolids();
}

bool fncMdiCheckSolids() {
    double area = 0, ea = 0, weight = 0;
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& s = gSolid[static_cast<size_t>(i)];
        area += s.Number * s.Area;
        ea += s.ElasticModulus * s.Area * s.Number;
        weight += s.UnitVolumeWeight * s.Area * s.Number;
    }
    if (area == 0) {
        messageBox("Total area of Solids is 0.", Buttons::Ok, Icon::Exclamation);
        return false;
    }
    if (ea / area == 0) {
        messageBox("Avarage elastic modulus of Solids is 0.", Buttons::Ok, Icon::Exclamation);
        return false;
    }
    if (weight / area == 0) // only a notice: the calculation goes on without self weight
        messageBox("Avarage unit volume weight of Solids is 0.", Buttons::Ok, Icon::Information);
    return true;
}

void fncMdiSortSolidsByDepth(std::vector<typSolid>& records, int32_t first, int32_t last) {
    while (first < last) {
        const int32_t split = partitionByDepth(records, first, last);
        // Recurse into the smaller side and go on with the larger one: the two sides are
        // disjoint, so the result is that of sorting the left side first, and the stack
        // stays shallow even when many depths are equal.
        if (split - first < last - split) {
            fncMdiSortSolidsByDepth(records, first, split - 1);
            first = split + 1;
        } else {
            fncMdiSortSolidsByDepth(records, split + 1, last);
            last = split - 1;
        }
    }
}

} // namespace kova::model
