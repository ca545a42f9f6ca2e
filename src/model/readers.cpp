// The model readers: member sheets to record arrays, the Type test, the Beam and Solid
// checks and the depth sort of the Solids.
#include "model/readers.h"

#include "platform/flexgrid_toolkit.h"

#include "model/cell_rules.h"
#include "model/members.h"
#include "model/section.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/findable_file.h"
#include "util/numtext.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace kova::model {

using platform::Buttons;
using platform::FlexGrid;
using platform::Icon;
using platform::messageBox;

namespace {

// A member sheet as the readers take it: cell texts by row and column, columns by key,
// drop-down lists, and the rows up to the last one in use (a row that holds only cleared
// check boxes counts as empty). Either a member loaded into a grid, or the member's text
// read straight into a table (no grid rows built for rows the records take at once).
class MemberSheet {
public:
    virtual ~MemberSheet() = default;
    virtual int fixedRows() const = 0;
    virtual int usedRows() const = 0;
    virtual int colIndex(const QString& key) const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual QStringList comboItems(int col) const = 0;
};

class GridSheet final : public MemberSheet {
public:
    explicit GridSheet(const FlexGrid& grid) : grid_(grid) {}
    int fixedRows() const override { return grid_.fixedRows(); }
    int usedRows() const override {
        return platform::fncFlexGridUsedRows(const_cast<FlexGrid&>(grid_)); // redraw flag only
    }
    int colIndex(const QString& key) const override { return grid_.colIndex(key); }
    QString text(int row, int col) const override { return grid_.textMatrix(row, col); }
    QStringList comboItems(int col) const override { return grid_.comboItems(col); }

private:
    const FlexGrid& grid_;
};

class TableSheet final : public MemberSheet {
public:
    explicit TableSheet(const platform::GridFileTable& table) : t_(table) {
        for (const platform::GridFileTable::Check& c : t_.checks)
            checks_.insert(key(c.row, c.col), c.state);
    }
    int fixedRows() const override { return t_.fixedRows; }
    int usedRows() const override {
        for (int r = t_.rows - 1; r >= 0; --r)
            for (int c = t_.fixedCols; c < t_.cols; ++c)
                if (!text(r, c).isEmpty() && !cleared(checked(r, c))) return r + 1;
        return 0;
    }
    int colIndex(const QString& key) const override { return t_.keys.indexOf(key); }
    QString text(int row, int col) const override {
        return t_.texts[static_cast<size_t>(row)][col];
    }
    QStringList comboItems(int col) const override {
        QString list = t_.comboLists[col];
        if (list.startsWith(QLatin1Char('|'))) list.remove(0, 1);
        if (list.isEmpty()) return {};
        return list.split(QLatin1Char('|'));
    }

private:
    static qint64 key(int row, int col) { return (qint64(row) << 32) | quint32(col); }
    // The check-box state the grid gives the cell: a data cell of a boolean column shows
    // its text's.
    int checked(int row, int col) const {
        if (row >= t_.fixedRows &&
            t_.dataTypes[static_cast<size_t>(col)] == platform::ColDataType::Boolean)
            return util::parseBooleanCell(text(row, col)).value_or(false) ? platform::CheckChecked
                                                                        : platform::CheckUnchecked;
        return checks_.value(key(row, col));
    }
    static bool cleared(int state) {
        return state == platform::CheckUnchecked || state == platform::CheckTSUnchecked;
    }
    const platform::GridFileTable& t_;
    QHash<qint64, int> checks_;
};

// The columns of a member grid by key, each looked up once for all its rows. The row
// readers ask for their keys in the same order at every row, so the next key asked is
// mostly the one after the last.
class MemberColumns {
public:
    explicit MemberColumns(const MemberSheet& sheet) : sheet_(sheet) {}

    int operator()(const char* key) {
        const size_t n = found_.size();
        for (size_t i = 0; i < n; ++i) {
            const Found& f = found_[(next_ + i) % n];
            if (f.key == key || std::strcmp(f.key, key) == 0) {
                next_ = (next_ + i + 1) % n;
                return f.col;
            }
        }
        const int col = sheet_.colIndex(QString::fromLatin1(key));
        found_.push_back({key, col});
        next_ = 0;
        return col;
    }

private:
    struct Found {
        const char* key;
        int col;
    };
    const MemberSheet& sheet_;
    std::vector<Found> found_;
    size_t next_ = 0;
};

// The cells of one grid row, read by column key. A missing column or a cell that does not
// convert leaves the field as it is. A cell the sheet would refuse to store (text that is
// no number in a numeric cell, a fraction or a number out of range in a whole-number
// column) and an empty cell the run has no sound value for (model/cell_rules.h) are
// remembered: the first one names the row's refusal.
class CellReader {
public:
    CellReader(const MemberSheet& sheet, int row, MemberColumns& columns, int16_t kind,
               EmptyCells empty)
        : sheet_(sheet), row_(row), columns_(columns), kind_(kind), empty_(empty) {}

    void boolean(const char* key, bool& field) const {
        if (auto t = cell(key))
            if (auto v = util::parseBooleanCell(*t)) field = *v;
    }
    // A whole number within the column's range; anything else leaves the field as it is.
    template <class Int> void integer16(const char* key, Int& field) const {
        if (auto t = cell(key)) {
            const QString why = wholeNumberRefusal(kind_, QString::fromLatin1(key), *t);
            if (!why.isEmpty()) {
                refuse(key, why);
                return;
            }
            if (auto v = util::parseNumber(*t))
                field = static_cast<Int>(*v);
            else
                vet(key, *t);
        }
    }
    void real(const char* key, double& field) const {
        if (auto t = cell(key)) {
            if (auto v = util::parseNumber(*t))
                field = *v;
            else
                vet(key, *t);
        }
    }
    void text(const char* key, QString& field) const {
        if (auto t = cell(key)) field = *t;
    }
    // The material Type: the material cells read after it are needed as its law says.
    void type(const char* key, QString& field) const {
        text(key, field);
        type_ = field;
    }
    // A text field whose cell the sheet takes only as a number (a watch strain).
    void numberText(const char* key, QString& field) const {
        if (auto t = cell(key)) {
            field = *t;
            vet(key, *t);
        }
    }
    // The key of the first refused cell, or null, and the refusal's message without its
    // " (r, KEY)." suffix.
    const char* refusedKey() const { return refused_; }
    const QString& refusal() const { return refusal_; }

private:
    std::optional<QString> cell(const char* key) const {
        const int c = columns_(key);
        if (c < 0) return std::nullopt;
        return sheet_.text(row_, c);
    }
    // Text that is no number is refused as the sheet refuses it; an empty cell where the
    // run needs a value is refused like it.
    void vet(const char* key, const QString& t) const {
        const bool refused =
            t.isEmpty() ? empty_ == EmptyCells::RefusedWhereNeeded &&
                              emptyCellRefused(kind_, QString::fromLatin1(key), type_)
                        : !util::parseNumber(t);
        if (refused) refuse(key, QStringLiteral("Numeric expression is required"));
    }
    void refuse(const char* key, const QString& why) const {
        if (refused_) return;
        refused_ = key;
        refusal_ = why;
    }

    const MemberSheet& sheet_;
    int row_;
    MemberColumns& columns_;
    int16_t kind_;
    EmptyCells empty_;
    mutable QString type_;
    mutable const char* refused_ = nullptr;
    mutable QString refusal_;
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
    in.numberText("Watch Strain", s.WatchStrain);
    in.real("Unit Volume Weight", s.UnitVolumeWeight);
    in.type("Type", s.Type);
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
    in.numberText("Watch Strain", b.WatchStrain);
    in.real("Unit Volume Weight", b.UnitVolumeWeight);
    in.type("Type", b.Type);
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

// The columns of a member that its reader takes: every key it reads, by kind.
const QStringList& readerKeys(ObjectKind kind) {
    static const QStringList beam{"Use",
                                  "Total Span",
                                  "Flexural Span",
                                  "Shear Span",
                                  "Half Span Fiber Number",
                                  "Half Span Fiber Length"};
    static const QStringList solid{"Use",
                                   "Output",
                                   "Number",
                                   "Width",
                                   "Height",
                                   "Area",
                                   "Depth",
                                   "Left",
                                   "Introduction Strain",
                                   "Watch Strain",
                                   "Unit Volume Weight",
                                   "Type",
                                   "Elastic Modulus",
                                   "Flexural Stress",
                                   "Flexural Strain",
                                   "Ultimate Stress",
                                   "Ultimate Strain",
                                   "Volumetric Ratio"};
    static const QStringList bar{"Use",
                                 "Output",
                                 "Number",
                                 "Diameter",
                                 "Area",
                                 "Depth",
                                 "Left",
                                 "Introduction Strain",
                                 "Watch Strain",
                                 "Unit Volume Weight",
                                 "Type",
                                 "Elastic Modulus",
                                 "Yield Stress",
                                 "Yield Strain",
                                 "Ultimate Stress",
                                 "Ultimate Strain"};
    static const QStringList external{"Use",         "Number",         "Depth",      "Left",
                                      "Axial Force", "Bending Moment", "Shear Force"};
    switch (kind) {
    case KindBeam:
        return beam;
    case KindSolid:
        return solid;
    case KindBar:
    case KindPreTendon:
    case KindPosTendon:
        return bar;
    case KindExternal:
        return external;
    }
    platform::raiseInternalError("readerKeys: kind " + std::to_string(kind));
}

// The reason a member lacking a column is not read: "Member "$2.Kova": no column "Depth"".
QString noColumnError(ObjectKind kind, const QString& key) {
    return memberTextError(static_cast<int16_t>(kind),
                           QStringLiteral("no column \"%1\"").arg(key));
}

// A member that cannot be read, reported by its sheet.
void reportUnreadMember(ObjectKind kind, const QString& error) {
    QString prompt = "Can't read the " + sheetName(kind) + " sheet.";
    if (!error.isEmpty()) prompt += "\n" + error;
    messageBox(prompt, Buttons::Ok, Icon::Information);
}

// Set when a read ended on a refused cell, whose message has been shown.
std::optional<RefusedCell> gRefusedCell;

// A cell of a row in use that the run cannot take as the sheet shows it: refused with the
// sheet's own message, so that the run never takes such a cell as 0 or as another number.
// The sheets are closed when they are read, so the message names the sheet before it.
void reportRefusedCell(ObjectKind kind, int32_t row, const char* key, const QString& why) {
    gRefusedCell = RefusedCell{kind, row, QString::fromLatin1(key)};
    messageBox(QStringLiteral("%1 sheet: %2 (%3, %4).")
                   .arg(sheetName(kind), why)
                   .arg(row + 1)
                   .arg(gRefusedCell->key),
               Buttons::Ok, Icon::Exclamation);
}

// Rebuilds an array from the grid's data rows: elements 0..count-1 are the rows in use,
// element count holds the last row read after them, element count+1 is zero. Every row is
// read into a zeroed element, so an empty cell leaves its field 0. The row counter is an
// int: sheets beyond 32767 rows are read whole. A row in use with a numeric cell that
// holds no number (or that the run refuses otherwise), or one that `keep` refuses, ends
// the read (false).
template <class Rec, class ReadRow, class Keep>
bool readRows(ObjectKind kind, const MemberSheet& sheet, EmptyCells empty,
              std::vector<Rec>& records, int32_t& count, ReadRow readRow, Keep keep) {
    count = 0;
    records.assign(2, Rec{});
    // A member without a column its reader takes would run with that field 0 in every
    // row: it is not read.
    for (const QString& key : readerKeys(kind)) {
        if (sheet.colIndex(key) < 0) {
            reportUnreadMember(kind, noColumnError(kind, key));
            return false;
        }
    }
    const int used = sheet.usedRows();
    MemberColumns columns(sheet);
    for (int r = sheet.fixedRows(); r < used; ++r) {
        Rec& rec = records[static_cast<size_t>(count)];
        rec = Rec{};
        rec.Row = r - sheet.fixedRows();
        const CellReader in(sheet, r, columns, static_cast<int16_t>(kind), empty);
        readRow(in, rec);
        if (!rec.Use) continue;
        if (const char* key = in.refusedKey()) {
            reportRefusedCell(kind, rec.Row, key, in.refusal());
            return false;
        }
        if (!keep(rec)) return false;
        ++count;
        records.resize(static_cast<size_t>(count) + 2);
    }
    return true;
}

// The Type test of a row in use, with the message of a failure.
bool typeIsKnownIn(const QString& type, const MemberSheet& sheet) {
    if (type.isEmpty()) return true; // its law gives stress 0
    const int c = sheet.colIndex("Type");
    if (c >= 0) {
        // An item's value is the part before a TAB (the rest is shown beside it).
        for (const QString& item : sheet.comboItems(c))
            if (item.section(QLatin1Char('\t'), 0, 0) == type) return true;
    }
    return util::isFindableFile(type);
}

template <class Rec> bool typePasses(const Rec& rec, const MemberSheet& sheet) {
    if (typeIsKnownIn(rec.Type, sheet)) return true;
    messageBox("Type file \"" + rec.Type + "\" not found.", Buttons::Ok, Icon::Exclamation);
    return false;
}

// Loads a member into the grid; a member that cannot be loaded is reported by its sheet.
bool loadMember(const MemberLoader& load, FlexGrid& grid, ObjectKind kind) {
    QString error;
    if (load(grid, static_cast<int16_t>(kind), &error)) return true;
    reportUnreadMember(kind, error);
    return false;
}

// Rebuilds one object kind's array and count from a member sheet (see readObjectRows).
bool readObjectRowsOf(ObjectKind kind, const MemberSheet& sheet, EmptyCells empty) {
    // The Type test of each Type once (the rows mostly share a few).
    std::vector<QString> passed;
    const auto vetType = [&sheet, &passed](const auto& rec) {
        if (std::find(passed.begin(), passed.end(), rec.Type) != passed.end()) return true;
        if (!typePasses(rec, sheet)) return false;
        passed.push_back(rec.Type);
        return true;
    };
    switch (kind) {
    case KindSolid:
        return readRows(KindSolid, sheet, empty, gSolid, gSolidCount, readSolidRow, vetType);
    case KindBar:
        return readRows(KindBar, sheet, empty, gBar, gBarCount, readBarRow, vetType);
    case KindPreTendon:
        return readRows(KindPreTendon, sheet, empty, gPreTendon, gPreTendonCount, readBarRow, vetType);
    case KindPosTendon:
        return readRows(KindPosTendon, sheet, empty, gPosTendon, gPosTendonCount, readBarRow, vetType);
    case KindExternal:
        return readRows(KindExternal, sheet, empty, gExternal, gExternalCount, readExternalRow,
                        [](const typExternal&) { return true; });
    case KindBeam:
        break;
    }
    platform::raiseInternalError("readObjectRows: kind " + std::to_string(kind));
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

QString missingColumnError(ObjectKind kind, const QStringList& keys) {
    for (const QString& key : readerKeys(kind))
        if (!keys.contains(key)) return noColumnError(kind, key);
    return {};
}

std::optional<RefusedCell> readEndedOnRefusedCell() {
    return gRefusedCell;
}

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
    const GridSheet sheet(grid);
    MemberColumns columns(sheet);
    readSolidRow(CellReader(sheet, row, columns, KindSolid, EmptyCells::Kept), solid);
}

void readBarCells(const FlexGrid& grid, int row, typBar& bar) {
    const GridSheet sheet(grid);
    MemberColumns columns(sheet);
    readBarRow(CellReader(sheet, row, columns, KindBar, EmptyCells::Kept), bar);
}

bool readBeamRows(FlexGrid& grid, EmptyCells empty) {
    return readRows(KindBeam, GridSheet(grid), empty, gBeam, gBeamCount, readBeamRow,
                    [](const typBeam&) { return true; });
}

bool fncMdiReadBeam() {
    return fncMdiReadBeam(loadFromWorkingCopy);
}

bool fncMdiReadBeam(const MemberLoader& load, EmptyCells empty) {
    gRefusedCell.reset();
    FlexGrid& grid = workGrid();
    if (!loadMember(load, grid, KindBeam)) return false;
    if (!readBeamRows(grid, empty) || gBeamCount != 1) return false;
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
    return typeIsKnownIn(type, GridSheet(grid));
}

bool readObjectRows(ObjectKind kind, FlexGrid& grid, EmptyCells empty) {
    return readObjectRowsOf(kind, GridSheet(grid), empty);
}

bool fncMdiReadObjects() {
    // Each member's text straight into the records, without building its rows in the work
    // grid; the work grid then takes the member read last, as if every member had been
    // loaded into it in turn (a member that could not be read leaves it as it was).
    gRefusedCell.reset();
    std::optional<QByteArray> last;
    const auto read = [&]() {
        for (ObjectKind kind : {KindSolid, KindBar, KindPreTendon, KindPosTendon, KindExternal}) {
            QString error;
            std::optional<QByteArray> text = readMemberText(static_cast<int16_t>(kind), &error);
            platform::GridFileTable table;
            if (text && !platform::readGridFileTable(*text, table, &error)) {
                error = memberTextError(static_cast<int16_t>(kind), error);
                text.reset();
            }
            if (!text) {
                reportUnreadMember(kind, error);
                return false;
            }
            last = std::move(text);
            if (!readObjectRowsOf(kind, TableSheet(table), EmptyCells::RefusedWhereNeeded))
                return false;
            if (kind == KindSolid) fncMdiSortSolidsByDepth(gSolid, 0, gSolidCount - 1);
        }
        return true;
    };
    const bool allRead = read();
    if (last) platform::loadGridFileText(workGrid(), *last, ContentAll);
    if (!allRead || gSolidCount == 0) return false;
    return fncMdiCheckSolids();
}

bool fncMdiReadObjects(const MemberLoader& load, EmptyCells empty) {
    gRefusedCell.reset();
    for (ObjectKind kind : {KindSolid, KindBar, KindPreTendon, KindPosTendon, KindExternal}) {
        FlexGrid& grid = workGrid();
        if (!loadMember(load, grid, kind)) return false;
        if (!readObjectRows(kind, grid, empty)) return false;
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
