// The strain range over which the stress-strain curves are sampled (section "Option",
// strains as fractions) and the one test of whether a range can be sampled: the
// stress-strain editor's preview and Object > Chart share both, and the same message.
#pragma once

#include <QString>
#include <optional>

namespace kova::charts {

// The most steps from From to To that a curve is sampled in (the Options dialog's limit).
inline constexpr int kStrainRangeStepLimit = 32000;

struct StrainRange {
    double from = 0;
    double to = 0;
    double step = 0;
};

// The object kinds of the stress-strain curves: 1 Solid, 2 Bar, 3 PreTendon, 4 PosTendon.
// The keys "Strain" + name + "From" / "To" / "Step"; another kind is internal error 51.
QString strainRangeKeyName(int objectKind);
// The range of the kind as stored, each key with its default (Solid -0.001, 0.01, 1e-05;
// the others -0.1, 0.1, 0.0001); a text that is no number reads as 0.
StrainRange readStrainRange(int objectKind);

// Nothing when the range can be sampled by repeated addition of Step from From to To;
// otherwise the message "Improper strain range: From F, To T, Step S (Tool > Option)."
// Improper: a Step of 0, below 0 or not finite; a From or To that is not finite; a To
// below From (the Step against the direction of the range); more than 32000 steps.
std::optional<QString> improperStrainRange(const StrainRange& range);

// Rows of a curve's data grid for the range: (To - From) / Step + 3, halves to even.
// Only for a range that improperStrainRange accepts.
int strainRangeRows(const StrainRange& range);

} // namespace kova::charts
