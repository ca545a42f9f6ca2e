/*
 * Reads and writes the editor's stress-strain text. parseStressStrainText drops a UTF-8 byte-order
 * mark, splits the text into lines and picks the separator kind once, from the first line. It then
 * keeps the first two values of each non-blank line as a point. stressStrainFileBytes walks the
 * grid's data rows and writes every cell through fileValueText, so text that is no number goes out
 * as "0".
 */
#include "sseditor/ss_file.h"

#include "util/numtext.h"

#include <QRegularExpression>

namespace kova::sseditor {

namespace {

// The lines of a text, ended by CR LF, LF or CR.
QStringList textLines(const QString& text) {
    // "\r\n" is tried first, so a CR LF pair splits once instead of leaving an empty line between
    // CR and LF.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

QStringList splitLine(const QString& line, SSSeparator kind) {
    switch (kind) {
    case SSSeparator::Tab:
        return line.split(QLatin1Char('\t'));
    case SSSeparator::Comma:
        return line.split(QLatin1Char(','));
    case SSSeparator::Blank:
        break;
    }
    // SkipEmptyParts drops the empty values that runs of blanks and leading blanks would give: "
    // 5  0.1" gives "5" and "0.1".
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool isBlankLine(const QString& line) {
    for (QChar c : line)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return false;
    return true;
}

} // namespace

std::optional<SSSeparator> separatorOfFirstLine(const QString& line) {
    if (line.contains(QLatin1Char('\t'))) return SSSeparator::Tab;
    if (line.contains(QLatin1Char(','))) return SSSeparator::Comma;
    if (line.contains(QLatin1Char(' '))) return SSSeparator::Blank;
    return std::nullopt;
}

std::optional<std::vector<SSPoint>> parseStressStrainText(const QByteArray& bytes) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    const QStringList lines = textLines(QString::fromUtf8(data));
    const std::optional<SSSeparator> kind = separatorOfFirstLine(lines.value(0));
    if (!kind) return std::nullopt;
    std::vector<SSPoint> points;
    points.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines) {
        if (isBlankLine(line)) continue;
        const QStringList values = splitLine(line, *kind);
        // value() gives an empty string past the end, so a line holding only "5" becomes stress
        // "5" with an empty strain.
        points.push_back({values.value(0), values.value(1)});
    }
    return points;
}

QString fileValueText(const QString& cellText) {
    if (!util::parseNumber(cellText)) return QStringLiteral("0");
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    // Only text holding a TAB, CR or LF is trimmed; any other numeric text is written exactly as
    // typed.
    return cellText.contains(breaks) ? cellText.trimmed() : cellText;
}

QByteArray stressStrainFileBytes(const platform::FlexGrid& grid, int stressCol, int strainCol) {
    QByteArray out;
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        out += fileValueText(grid.textMatrix(r, stressCol)).toUtf8();
        out += '\t';
        out += fileValueText(grid.textMatrix(r, strainCol)).toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace kova::sseditor
