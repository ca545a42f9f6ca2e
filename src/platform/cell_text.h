// How a cell's text is fitted into the room its cell has, the one rule of every grid on
// the screen and on paper. A text that does not fit is never drawn as a fragment that
// reads as another value: a cut is shown by an ellipsis after the part kept, and a number
// is rounded to fit, keeping its sign and exponent, or is shown as "###".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kova::platform {

// The width of a text on the device it is drawn on (in the unit of the room).
using TextMeasure = std::function<double(const QString&)>;

// The mark of a cut: the horizontal ellipsis.
inline constexpr char16_t kCutMark = u'\u2026';

// Whether a text is a plain number: sign, digits with at most one point, and an optional
// exponent ("-1.5", ".5", "2.35E-05"), as the grids write them.
bool isNumberText(const QString& text);

// Whether a text is a date or a time of day ("26/12/15", "14:05:09", "26/12/15 14:05").
bool isDateTimeText(const QString& text);

// The one line drawn of a text in `room`: the text itself when it fits. A number that does
// not fit is rounded to fit, as a spreadsheet shows a number in a narrow column: fewer
// decimals first ("2141.93"), then exponent form with as many significant digits as fit
// ("2.14E+03"), whichever keeps more digits, correctly rounded; its sign and exponent are
// always shown, and a number written in exponent form keeps that form. Only when not even
// one digit with its exponent fits is it "#" repeated over the room, as is a date or time
// that does not fit whole. Any other text, whatever digits it holds, keeps its leading
// part and ends in the ellipsis; with no room for the ellipsis nothing is drawn.
QString fitCellLine(const QString& text, double room, const TextMeasure& measure);

// The one line drawn of one of the program's own status texts: as fitCellLine, except
// that a text built around one number ("<- 6.00000E+02 ->") rounds that number to fit,
// or is "#"s when not even one digit and its exponent fit, rather than being cut into a
// text that reads as another number. Never for a text a user typed or picked.
QString fitStatusLine(const QString& text, double room, const TextMeasure& measure);

// The shortest form of a number that keeps `sig` significant digits (all, when it has
// fewer): what a column must have room for to show the number at that precision. Any
// other text is returned as it is.
QString numberAtDigits(const QString& text, int sig);
// The same through the general reading only (the answer numberAtDigits' quicker reading
// of short ASCII texts must give).
QString numberAtDigitsGeneral(const QString& text, int sig);

struct CellTextLines {
    QStringList lines;
    bool cut = false; // the lines show less than the whole text
};

// The lines a cell shows in `room`, at most `maxLines` of them. A cell's text is a number,
// a date or time, or text. A number, date or time is always one line, fitted as above.
// Text is broken at its line breaks and, with `wrap`, between words; with `breakWords` as
// well, a word wider than the room is broken inside, after its last "/" or "\" that fits
// where it has one, so that every character shows. A line of text still too wide keeps
// its leading part and ends in the ellipsis, whatever digits it holds; when lines are left
// over, the last line shown holds as much of the rest of its paragraph as fits, then the
// ellipsis. A line that would show nothing of itself (a character wider than the room)
// leaves the lines over from it: no line is shown for it or after it, and a text of which
// no character shows is one line, as in a cell one line high. A cut text always shows
// that it is cut: its last line shown ends in the ellipsis, alone where no character fits
// beside it; where not even the ellipsis fits, nothing of the text shows (one empty line).
CellTextLines cellTextLines(const QString& text, double room, int maxLines, bool wrap,
                            const TextMeasure& measure, bool breakWords = false);

} // namespace kova::platform
