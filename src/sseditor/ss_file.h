// The stress-strain file as the editor reads and writes it: one point per line, the
// stress text, a separator and the strain text. The editor writes TAB-separated lines
// ending in CR LF; it reads files separated by a TAB, a comma or blanks, the kind decided
// from the first line. The section model's file law (model/laws.h) reads the same files.
#pragma once

#include "platform/flexgrid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kova::sseditor {

// How the values of a line are separated, decided once from the first line.
enum class SSSeparator { Tab, Comma, Blank };

// The message for a first line without a TAB, a comma or a blank.
inline const QString kUnknownFileType = QStringLiteral(
    "Unknown file type.  There should be 2 columns separated by a tab, a comma or a space");

// The kind of file from its first line: a TAB anywhere, else a comma, else a blank;
// nothing when the line holds none of them.
std::optional<SSSeparator> separatorOfFirstLine(const QString& line);

// The points of a file's bytes (UTF-8, a leading byte-order mark skipped), one per line,
// each the first two values of its line (a single value: the strain empty; later values
// dropped). Lines end at CR LF, LF or CR; empty and blank-only lines give no point; TAB
// and comma files split at every separator, blank files at runs of blanks with leading
// blanks ignored. Nothing when the first line decides no kind.
struct SSPoint {
    QString stress;
    QString strain;
};
std::optional<std::vector<SSPoint>> parseStressStrainText(const QByteArray& bytes);

// The text of a cell as written to the file: the cell's own text when it reads as a
// number (util::parseNumber; a number with a TAB or line break beside it trimmed), "0"
// otherwise, so that every line reads back in the file law.
QString fileValueText(const QString& cellText);

// The file's bytes for the grid's data rows: stress, TAB, strain, CR LF per row.
QByteArray stressStrainFileBytes(const platform::FlexGrid& grid, int stressCol, int strainCol);

} // namespace kova::sseditor
