// The strain range of a stress-strain curve: From, To and Step of one object kind, as the
// Options dialog keeps them in [Option], and the one test of whether a curve can be drawn
// over it. The stress-strain chart and the stress-strain editor's preview both use it.
#pragma once

#include <QString>

namespace kova::charts {

// The most steps a range may have: the Options dialog's own limit.
inline constexpr double kMaxStrainSteps = 32000;

struct StrainRange {
    double from = 0;
    double to = 0;
    double step = 0;
};

// The range of an object kind (1 Solid, 2 Bar, 3 PreTendon, 4 PosTendon), read afresh
// from [Option] "StrainSolidFrom" ... "StrainPosTendonStep"; missing keys take the
// defaults -0.001 / 0.01 / 0.00001 (Solid) and -0.1 / 0.1 / 0.0001 (the others). Another
// kind is the internal error 51.
StrainRange readStrainRange(int objectKind);

// Empty when a curve can be drawn over the range; otherwise the message
// "Improper strain range: From F, To T, Step S (Tool > Option)." with the three values.
// Improper: a value that is not finite, a Step of 0, a Step whose sign leads away from To
// (From differing from To), or more than kMaxStrainSteps steps.
QString improperStrainRangeText(const StrainRange& range);

// True when the range is proper; otherwise shows its message with the information icon
// and returns false.
bool checkStrainRange(const StrainRange& range);

// The rows a curve over a proper range is laid out in: (To - From) / Step + 3, rounded to
// the nearest integer with halves to the even one.
int strainRangeRows(const StrainRange& range);

} // namespace kova::charts
