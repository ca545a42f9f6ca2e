// The entries of the two generator dialogs as they live in the settings file and in the
// dialogs' boxes: loading with the settings rules, storing at Finish in a fixed order,
// the number test of a box, the texts' conversion to the generators' inputs, the fibre
// height check and the checks Finish runs before it generates.
//
// Solid generator: section "frmAddRect", every key after the tag "1". Point generator:
// section "frmAddPoint", every key after the kind's tag "2".."5"; its point width ratio
// is [Chart] "PointWidthRatio", shared with the charts and the Options dialog.
#pragma once

#include "generators/point_generator.h"
#include "generators/solid_generator.h"
#include "util/input_rules.h"

#include <QString>
#include <array>

namespace kova::generators {

inline const QString kRectSection = QStringLiteral("frmAddRect");
inline const QString kPointSection = QStringLiteral("frmAddPoint");
inline const QString kRectTag = QStringLiteral("1");

// The limits of the Solid generator's fibre count (and of the division by height), and
// of the point counts.
inline constexpr util::UpDownLimits kFiberCountLimits{5, 5, 500};
inline constexpr util::UpDownLimits kPointCountLimits{1, 2, 500};

// The key filter types of the boxes.
inline const QString kTypeDouble = QStringLiteral("Double");
inline const QString kTypeSignedDouble = QStringLiteral("-Double");
inline const QString kTypeInteger = QStringLiteral("Integer");

// The number test on leaving a box: the text reads as one number, and as no negative
// one unless the type allows "-", and as a whole number for "Integer".
bool boxHoldsNumber(const QString& text, const QString& type);
// A box's value for the generators and previews: 0 when the text is no number.
double numberOrZero(const QString& text);
// A count's value (16-bit, halves to even): 0 when the text is no number or beyond
// 16 bits.
int16_t countOrZero(const QString& text);

// ---- The Solid generator

struct RectEntries {
    int16_t wholeShape = WholeTrapezoid;
    int16_t hollowShape = HollowNone;
    std::array<QString, 13> boxes; // A..F, T, L, a, b, c, t, l (RectBox order)
    int16_t fiberMode = FibersByNumber;
    QString fiberCount = QStringLiteral("100");
    QString fiberHeight = QStringLiteral("10");
    int16_t extreme = 1;
};

// The settings key (after the tag) of each box: "Whole_A" .. "Whole_L", "Hollow_a" ..
// "Hollow_l".
const std::array<QString, 13>& rectBoxKeys();
// The key filter type of a box: "-Double" for T, L, t, l, else "Double".
QString rectBoxType(int box);

// The stored entries: numbers shown with up to 15 significant digits. An option index
// outside its group reads as its default, "Extreme" other than 0 or 1 as 1, a count
// outside 5..500 as the nearer limit.
RectEntries loadRectEntries();
// Stores the entries in their order (shapes, boxes as typed, mode, count, height,
// Extreme). False when a key could not be written.
bool storeRectEntries(const RectEntries& entries);
// The generator's input from the entries (a text that is no number counts 0).
SolidInput solidInput(const RectEntries& entries);
// The section height of the ticked whole shape: D + E + F for the I-shape, else C.
double rectSectionHeight(const RectEntries& entries);

// The fibre-height check on leaving the height box, with its information messages: 0
// becomes 1 ("Positive Fibers Height (1) is set."); otherwise a height that cuts the
// section height H into fewer than 5 or more than 500 fibres becomes H / 5 or H / 500
// ("Height for Minimum Fibers Number (5) is set.", "... Maximum ... (500) ..."). Returns
// the box's new text; text that is no number stays without a message.
QString fibreHeightCheckedText(const QString& text, double sectionHeight);

// Where Finish stops: the box that holds no number, or none.
inline constexpr int kNoBox = -1;
inline constexpr int kRectCountBox = 13;
inline constexpr int kRectHeightBox = 14;
// Finish's checks before it generates: the first box the generation reads that holds no
// number (a dimension box of the ticked shapes, then the count or the height by the
// mode) is returned and nothing else happens. Otherwise the count gets its range check,
// or the height its check against the present section height, with their messages, and
// kNoBox is returned.
int finishCheckRect(RectEntries& entries);

// ---- The point generator

struct PointEntries {
    int16_t shape = ArrangeTrapezoid;
    std::array<QString, 5> boxes; // A, B, C, T, L
    QString countH = QStringLiteral("2");
    QString countV = QStringLiteral("2");
    int16_t setTop = 1;
    QString ratio = QStringLiteral("0.8");
};

enum PointBox { PointA, PointB, PointC, PointT, PointL };
inline constexpr int kPointCountHBox = 5;
inline constexpr int kPointCountVBox = 6;
inline constexpr int kPointRatioBox = 7;

// The caption of the dialog for a kind 2..5 ("Add Bar" ...); another kind is 51.
QString pointCaption(int kind);
// The key filter type of a box for the shape: C takes "-Double" for the line.
QString pointBoxType(int box, int shape);

// The kind's stored entries, with the rules of the Solid generator's load ("SetTop"
// other than 0 or 1 reads as 1, counts into 2..500), and the ratio from [Chart].
// Another kind is the internal error 51.
PointEntries loadPointEntries(int kind);
// Stores the kind's entries in their order, then the ratio. False when a key failed.
bool storePointEntries(int kind, const PointEntries& entries);
PointInput pointInput(const PointEntries& entries);

// Finish's checks: the first box that holds no number among those the shape uses (A, B
// for the trapezoid, C, T, L, H, V for the trapezoid, the ratio), else the range check of
// the counts the shape uses, and kNoBox.
int finishCheckPoint(PointEntries& entries);

} // namespace kova::generators
