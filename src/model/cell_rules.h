// What a cell of a member sheet must hold for the run to take it as the sheet shows it:
// the whole-number columns and their ranges, the numeric cells a row in use may not
// leave empty, and, for a material Type, the material cells its law takes from the user.
// The input sheets check typed and pasted values by the same rules as the readers check
// the rows of a run, so that both refuse the same cells with the same messages.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kova::model {

// The values a whole-number column holds: every object's "Number" (copies: 0 to the
// 16-bit field's largest, 32767) and the Beam's "Half Span Fiber Number" (1 to 5000
// segments). Nothing for any other column.
struct WholeNumberRange {
    int min;
    int max;
};
std::optional<WholeNumberRange> wholeNumberRange(int16_t kind, const QString& key);

// Why a whole-number column refuses its text, as the message without its " (r, KEY)."
// suffix: "Whole number is required" for a fraction, the column's range message
// ("Number should be between 0 and 32767", "Half span fiber number should be between 1
// and 5000") for a whole number outside the range. Empty when the text passes (an empty
// text, or one that is no number, is left to the numeric test) and for other columns.
// "1e3" is the whole number 1000.
QString wholeNumberRefusal(int16_t kind, const QString& key, const QString& text);

// The material columns of a kind in their sheet order: Solid "Elastic Modulus",
// "Flexural Stress", "Flexural Strain", "Ultimate Stress", "Ultimate Strain", "Volumetric
// Ratio"; Bar, PreTendon and PosTendon "Elastic Modulus", "Yield Stress", "Yield Strain",
// "Ultimate Stress", "Ultimate Strain". Empty for the Beam and the External.
const std::vector<const char*>& materialColumns(int16_t kind);

// For a row's Type text, one letter per material column: 'B' where the Type's law takes
// the cell from the user, 'G' where the law does not use it or the sheet works it out.
// The Type is compared whole and case-sensitively with the kind's law names; any other
// text (a stress-strain file, an empty cell) takes the last line, Elastic Modulus alone.
// Null for a kind without material columns.
const char* materialCellUse(int16_t kind, const QString& type);

// True when an empty cell of the column, in a row in use whose Type is `type`, leaves the
// run without a sound value: a span or the segmentation of the Beam, a count of copies, a
// dimension, an area, a depth, an elastic modulus, and the strengths and strains that the
// row's law takes from the user. False where empty rightly means 0 or "not given": Left
// (on the reference line), Introduction Strain (no strain before loading), Watch Strain
// (no watch), Unit Volume Weight (no self weight; the Solid check tells when all are 0),
// Flexural Stress and Flexural Strain (no tensile strength), Volumetric Ratio, a material
// cell the law does not use, an External's Axial Force or Bending Moment (a load given by
// the other one) and Shear Force, and the text columns Diameter, Type and Use/Output.
bool emptyCellRefused(int16_t kind, const QString& key, const QString& type);

} // namespace kova::model
