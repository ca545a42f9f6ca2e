/*
 * Keeps one shared grid for the Section Parameter table and fills it in stages that must run in
 * order. loadSectionTableShape builds 3 fixed rows, 24 data rows (4 sections by 6 method rows) and
 * 15 keyed columns, and clears gSectionTableReady. fncSectionTableLayout adds the option check
 * boxes, captions, merging and heights, then sets the flag. While the flag is set,
 * fncSectionTableWrite fills rows by offset; fncSectionTableRatios then derives the ratio rows
 * from the shown texts and clears the flag, so later writes are ignored until the next layout.
 */
#include "model/section_table.h"

#include "platform/internal_error.h"
#include "platform/flexgrid_toolkit.h"
#include "util/math.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kova::model {

using platform::CheckChecked;
using platform::CheckUnchecked;
using platform::ColDataType;
using platform::FlexGrid;

// Set only at the end of fncSectionTableLayout; cleared by loadSectionTableShape and
// fncSectionTableRatios.
bool gSectionTableReady = false;

const std::array<const char*, 15> kSectionTableKeys = {
    "Section",  "Method", "A",  "y'",         "y",       "I",          "Z' = I/y'", "Z = I/y",
    "E = EA/A", "EI",     "EA", "Eg = EA/Ag", "w = rgA", "rmg = w/Ag", "Note",
};

// A function-local static: one grid, built on first use and shared by every caller.
FlexGrid& sectionTable() {
    static FlexGrid grid;
    return grid;
}

namespace {

// Four sections times six method rows; the captions and ratio rows rely on this 6-row stride.
constexpr int kDataRows = 24;
constexpr int kValueCols = 13;
constexpr int kNumericCols = 12;

const char* const kSectionImages[4] = {"g Section", "c Section", "d Section", "e Section"};
const char* const kMethodRows[6] = {"1: Before", "2: After", "3: Skimp", "2 / 1", "3 / 1", "3 / 2"};

// Restores the redraw switch on every way out.
class RedrawOff {
public:
    // Saves the prior redraw state so the destructor restores it rather than forcing redraw on.
    explicit RedrawOff(FlexGrid& g) : grid_(g), was_(g.redraw()) { grid_.setRedraw(false); }
    ~RedrawOff() { grid_.setRedraw(was_); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    FlexGrid& grid_;
    bool was_;
};

int16_t optionSetting(const char* key, int16_t fallback) {
    return util::fncUtilIniGetInteger(QStringLiteral("Option"), QString::fromLatin1(key), fallback);
}

// Fills header row 1 in blocks of four columns per method: the caption twice so the merge joins
// it, then Inertia and Overlap boxes, checked only when the stored option is exactly 1 (fallback 0
// for Skimp, 1 otherwise). With 2 fixed columns, method 3 takes columns 10 to 13 and Note is left
// as it was.
void layoutOptionHeader(FlexGrid& grid) {
    struct MethodHeader {
        const char* caption;
        const char* inertiaKey;
        int16_t inertiaDefault;
        const char* overlapKey;
        int16_t overlapDefault;
    };
    static const MethodHeader kHeaders[3] = {
        {"1: Before", "SectionParameter1BeforeConsideresInertia", 1,
         "SectionParameter1BeforeConsideresOverlap", 1},
        {"2: After", "SectionParameter2AfterConsideresInertia", 1,
         "SectionParameter2AfterConsideresOverlap", 1},
        {"3: Skimp", "SectionParameter3SkimpConsideresInertia", 0,
         "SectionParameter3SkimpConsideresOverlap", 0},
    };
    const int FC = grid.fixedCols();
    for (int m = 0; m < 3; ++m) {
        const MethodHeader& h = kHeaders[m];
        const int c = FC + 4 * m;
        grid.setTextMatrix(1, c, QString::fromLatin1(h.caption));
        grid.setTextMatrix(1, c + 1, grid.textMatrix(1, c));
        grid.setTextMatrix(1, c + 2, QStringLiteral("Inertia"));
        grid.setCellChecked(1, c + 2,
                            optionSetting(h.inertiaKey, h.inertiaDefault) == 1 ? CheckChecked
                                                                               : CheckUnchecked);
        grid.setTextMatrix(1, c + 3, QStringLiteral("Overlap"));
        grid.setCellChecked(1, c + 3,
                            optionSetting(h.overlapKey, h.overlapDefault) == 1 ? CheckChecked
                                                                               : CheckUnchecked);
    }
}

void layoutRowCaptions(FlexGrid& grid) {
    const int FR = grid.fixedRows();
    const int section = grid.colIndex(QStringLiteral("Section"));
    const int method = grid.colIndex(QStringLiteral("Method"));
    // For the d Section (c = 2) with 3 fixed rows the block is rows 15 to 20; the same caption and
    // picture in all six rows let the merge join them into one cell.
    for (int c = 0; c < 4; ++c) {
        const QString image = QString::fromLatin1(kSectionImages[c]);
        for (int r = 0; r < 6; ++r) {
            const int row = FR + 6 * c + r;
            // The name sits at the top of the merged cell, the picture under it.
            grid.setTextMatrix(row, section, "  " + image + "  ");
            grid.setCellAlignment(row, section, platform::GridAlign::CenterTop);
            grid.setCellPicture(row, section, image);
        }
        for (int r = 0; r < 6; ++r) {
            const int row = FR + 6 * c + r;
            grid.setTextMatrix(row, method, QString::fromLatin1(kMethodRows[r]));
            grid.setCellAlignment(row, method, platform::GridAlign::CenterCenter);
        }
    }
}

// The number a cell shows, or nothing for "#DIV/0!" and other texts.
std::optional<double> shownNumber(const FlexGrid& grid, int row, int col) {
    return util::parseNumber(grid.textMatrix(row, col));
}

} // namespace

// Column c takes key c and the column count must equal the 15 keys, so kValueCols and the key list
// change together; only the two caption columns and Note hold strings.
void loadSectionTableShape() {
    FlexGrid& grid = sectionTable();
    gSectionTableReady = false;
    RedrawOff off(grid);
    grid.clear();
    grid.setRows(3 + kDataRows);
    grid.setCols(2 + kValueCols);
    grid.setFixedRows(3);
    grid.setFixedCols(2);
    for (int c = 0; c < grid.cols(); ++c) {
        const QString key = QString::fromLatin1(kSectionTableKeys[static_cast<size_t>(c)]);
        grid.setColKey(c, key);
        const bool text = c < 2 || c == grid.cols() - 1;
        grid.setColDataType(c, text ? ColDataType::String : ColDataType::Double);
        for (int r = 0; r < 3; ++r)
            grid.setTextMatrix(r, c, key);
    }
}

void fncSectionTableLayout() {
    FlexGrid& grid = sectionTable();
    {
        RedrawOff off(grid);
        layoutOptionHeader(grid);
        layoutRowCaptions(grid);
        platform::fitColumnWidth(grid, 0);
        platform::fitColumnWidth(grid, 1);
        platform::fncFlexGridMergeSetup(grid, 1);
        grid.setRowHeight(0, 510);
        grid.setRowHeight(1, 255);
        // Checked after the merge setup, since the repeated captions and method headers are joined
        // only under the free merge mode.
        if (grid.mergeCells() != platform::MergeFree)
            platform::raiseInternalError("fncSectionTableLayout: merge mode " +
                                         std::to_string(grid.mergeCells()));
        grid.setRowHidden(0, false);
        grid.setRowHidden(1, false);
        grid.setRowHidden(2, true);
        // 1785 / 6 = 297.5, to the even neighbour.
        const int height = static_cast<int>(std::nearbyint(1785.0 / 6));
        for (int r = grid.fixedRows(); r < grid.rows(); ++r)
            grid.setRowHeight(r, height);
    }
    gSectionTableReady = true;
}

void fncSectionTableWrite(const typSectionParameter& rec, int16_t offset) {
    if (!gSectionTableReady) return;
    FlexGrid& grid = sectionTable();
    const int row = grid.fixedRows() + offset;
    // The y' column shows depth measured from the beam top, so yg is shifted by Top; with no Beam
    // record the raw yg is shown.
    const double top = gBeam.empty() ? 0 : gBeam[0].Top;
    struct Value {
        double number;
        uint16_t bit;
    };
    const Value values[kNumericCols] = {
        {rec.A, BitA},           {rec.yg - top, BitYg}, {rec.y, BitY}, {rec.I, BitI},
        {rec.ZPrime, BitZPrime}, {rec.Z, BitZ},         {rec.E, BitE}, {rec.EI, BitEI},
        {rec.EA, BitEA},         {rec.Eg, BitEg},       {rec.w, BitW}, {rec.rmg, BitRmg},
    };
    for (int i = 0; i < kNumericCols; ++i) {
        const Value& v = values[i];
        const QString key = QString::fromLatin1(kSectionTableKeys[static_cast<size_t>(2 + i)]);
        // A set NoValue bit shows the division-error text, which fncSectionTableRatios later reads
        // as no number.
        grid.setText(row, key, (rec.NoValue & v.bit) ? util::kTextDiv0 : util::formatE5(v.number));
    }
    grid.setText(row, QStringLiteral("Note"), rec.Note);
}

void fncSectionTableRatios() {
    if (!gSectionTableReady) return;
    FlexGrid& grid = sectionTable();
    struct Ratio {
        int row, numerator, denominator;
    };
    // Each entry is {target, numerator, denominator} within a section's six rows: {3, 1, 0} puts
    // 2: After over 1: Before into the 2 / 1 row.
    static const Ratio kRatios[3] = {{3, 1, 0}, {4, 2, 0}, {5, 2, 1}};
    const int note = grid.colIndex(QStringLiteral("Note"));
    for (const Ratio& ratio : kRatios) {
        for (int c = 0; c < 4; ++c) {
            const int FR = grid.fixedRows();
            // For the c Section (c = 1) with 3 fixed rows, the 2 / 1 ratio goes to row 12 as row
            // 10 divided by row 9.
            const int target = FR + 6 * c + ratio.row;
            for (int i = 0; i < kNumericCols; ++i) {
                const int col = grid.colIndex(
                    QString::fromLatin1(kSectionTableKeys[static_cast<size_t>(2 + i)]));
                const std::optional<double> den =
                    shownNumber(grid, FR + 6 * c + ratio.denominator, col);
                const std::optional<double> num =
                    shownNumber(grid, FR + 6 * c + ratio.numerator, col);
                // A denominator of 0, or a value that is not shown as a number, gives no
                // ratio.
                QString text = util::kTextDiv0;
                if (den && !util::fncMathIsNegligible(*den, 0) && num && std::isfinite(*num / *den))
                    text = util::formatE5(*num / *den);
                grid.setTextMatrix(target, col, text);
            }
            // Ratio rows copy the Note of the section's 1: Before row and take the fixed colours
            // so they read as derived rows.
            grid.setTextMatrix(target, note, grid.textMatrix(FR + 6 * c, note));
            for (int col = grid.fixedCols(); col < grid.cols(); ++col) {
                grid.setCellBackColor(target, col, grid.backColorFixed());
                grid.setCellForeColor(target, col, grid.foreColorFixed());
            }
        }
    }
    // Matching is by shown text over every data row, so any cell, written or derived, that formats
    // as one is bolded, not only ratios.
    const QString one = util::formatE5(1);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r)
        for (int col = grid.fixedCols(); col < grid.cols(); ++col)
            if (grid.textMatrix(r, col) == one) grid.setCellBold(r, col, true);
    // Ends the writable state; a new layout is needed before writes take effect again.
    gSectionTableReady = false;
}

} // namespace kova::model
