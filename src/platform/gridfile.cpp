/*
 * Writes a grid to a line-based, tab-separated UTF-8 text and reads such text back into a grid or
 * a plain table. The text opens with a format-and-version line, then content and size records; a
 * full-layout file adds a merge record, one col record per column and one row record per row.
 * After that come one text record per row, cell records for cells with attributes, and an end
 * line. Reading decodes and splits the text, and Parser checks the records in that same fixed
 * order into a ParsedGrid. applyAll or applyData then hands the result to the grid through assign.
 * Versions 1 and 2 are read; writing always uses the current one.
 */
#include "platform/gridfile.h"

#include "platform/internal_error.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

namespace kova::platform {

namespace {

// The first line of every file is this name, a space and a version number; parseVersion accepts
// any version from 1 up to kFormatVersion.
const QString kFormatName = QStringLiteral("KovaGrid");
constexpr int kFormatVersion = 2;

// A content other than GridContentAll or GridContentData is treated as a caller's internal error
// and raised, not reported as a false return.
void checkContent(int content, const char* where) {
    if (content != GridContentAll && content != GridContentData)
        raiseInternalError(std::string(where) + ": content " + std::to_string(content));
}

// ---- writing ----------------------------------------------------------------------------

// A character the file cannot hold as it is.
bool needsEscape(QChar ch) {
    // Tab, CR and LF fall below 0x20 and so are caught here. Paired surrogates are caught too,
    // which sends their text down the slow path, where the pair is still kept whole.
    const char16_t u = ch.unicode();
    return u < 0x20 || u == u'\\' || u == 0x7f || ch.isSurrogate();
}

// After escaping, no field holds a tab or line end, so the reader's split on tabs and newlines can
// never cut inside a text.
void appendEscaped(QString& out, const QString& s) {
    // Most texts hold nothing to escape: they go in whole.
    if (std::none_of(s.cbegin(), s.cend(), needsEscape)) {
        out += s;
        return;
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        const char16_t u = ch.unicode();
        if (u == u'\\') {
            out += QLatin1String("\\\\");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += ch;
            out += s[++i];
        } else if (u < 0x20 || u == 0x7f || ch.isSurrogate()) {
            // UTF-8 cannot carry a lone surrogate; control characters stay readable.
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
}

QString escapeText(const QString& s) {
    QString out;
    // Most texts escape to the same length, so the input size is a close guess.
    out.reserve(s.size());
    appendEscaped(out, s);
    return out;
}

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// An invalid colour becomes an empty field, which color() reads back as an invalid QColor. A valid
// one is written as #AARRGGBB, nine characters, the only other form color() accepts.
QString colorText(const QColor& c) {
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

// A two-character type prefix comes before the value, and an invalid variant gives an empty field.
// For example, int 5 becomes i:5. Doubles use 17 significant digits so they read back as the same
// double. Every other type is written through toString, so it reads back as a QString.
QString dataText(const QVariant& v) {
    if (!v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return "b:" + flag(v.toBool());
    case QMetaType::Int:
        return "i:" + QString::number(v.toInt());
    case QMetaType::LongLong:
        return "l:" + QString::number(v.toLongLong());
    case QMetaType::Double:
        return "d:" + QString::number(v.toDouble(), 'g', 17);
    default:
        return "s:" + escapeText(v.toString());
    }
}

// The enum's integer value; the reader accepts 0 up to General for columns, and -1 up to General
// for cells.
QString alignText(GridAlign a) {
    return QString::number(static_cast<int>(a));
}

// Compares a cell against a default GridCell. The text is left out because it travels in the text
// records, and colours count as attributes whenever they are valid.
bool hasAttributes(const GridCell& c) {
    const GridCell plain;
    return c.checked != plain.checked || c.bold != plain.bold || c.backColor.isValid() ||
           c.foreColor.isValid() || c.floodColor.isValid() || c.floodPercent != 0 ||
           c.alignment != plain.alignment || !c.picture.isEmpty();
}

// The attribute fields of a cell line (after "cell", row and column), empty for a cell
// without attributes.
QString attributeFields(const GridCell& cell) {
    // Eight fields in the order parseCells reads fields 3 to 10. With "cell", row and column in
    // front, that makes the eleven fields take("cell", 10) expects.
    if (!hasAttributes(cell)) return {};
    return QStringList{QString::number(cell.checked), flag(cell.bold), colorText(cell.backColor),
                       colorText(cell.foreColor), colorText(cell.floodColor),
                       QString::number(cell.floodPercent, 'g', 17), alignText(cell.alignment),
                       escapeText(cell.picture)}
        .join(QLatin1Char('\t'));
}

// Fields are joined with tabs, so each field must already be a number, a flag or escaped text.
void addLine(QString& out, const QStringList& fields) {
    out += fields.join(QLatin1Char('\t'));
    out += QLatin1Char('\n');
}

// ---- reading ----------------------------------------------------------------------------

std::optional<QString> unescapeText(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\')) {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i].unicode()) {
        case u'\\':
            out += QLatin1Char('\\');
            break;
        case u't':
            out += QLatin1Char('\t');
            break;
        case u'n':
            out += QLatin1Char('\n');
            break;
        case u'r':
            out += QLatin1Char('\r');
            break;
        case u'u': {
            // Four characters must follow the u, which means index i + 4 must still lie inside the
            // string.
            if (i + 4 >= s.size()) return std::nullopt;
            uint code = 0;
            for (qsizetype k = i + 1; k <= i + 4; ++k) {
                const char c = s[k].toLatin1(); // 0 for any non-Latin-1 character
                if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
                const int digit = std::isdigit(static_cast<unsigned char>(c))
                                      ? c - '0'
                                      : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
                code = code * 16 + uint(digit);
            }
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

// What a grid file holds, before it is applied to a grid.
struct ParsedGrid {
    // GridContentAll or GridContentData, checked in parseHeader.
    int content = 0;
    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    int mergeCells = 0;
    std::vector<GridCol> colRecords;
    std::vector<GridRow> rowRecords; // content 0: attributes; texts are filled in later
    std::vector<QStringList> texts;  // one per row, cols texts each
};

// Walks the lines with next_ as a cursor, one record at a time. Each check that fails sets error_
// and returns false, and parse stops at the first failure.
class Parser {
public:
    // `cut`: the text ends inside a line (the writer ends every record with a line end).
    Parser(QStringList lines, bool cut) : lines_(std::move(lines)), cut_(cut) {}

    int version() const { return version_; }

    // The version is checked before truncation, so a foreign or unsupported file reports that
    // rather than a cut record. The sections follow the order gridFileText writes them in, and
    // cell records are optional.
    bool parse(ParsedGrid& g) {
        if (!parseVersion()) return false;
        if (cut_) {
            error_ = QStringLiteral("the file ends inside a record");
            return false;
        }
        if (!parseHeader(g)) return false;
        if (g.content == GridContentAll) {
            if (!parseMerge(g) || !parseColumns(g) || !parseRows(g)) return false;
        }
        if (!parseTexts(g)) return false;
        if (g.content == GridContentAll && !parseCells(g)) return false;
        return parseEnd();
    }

    QString error() const { return error_; }

private:
    QStringList lines_;
    bool cut_ = false;
    // Stays at the current version until parseVersion sets the one the file names.
    int version_ = kFormatVersion;
    // Index of the next unread line. After take it is one past the record's index, which is the
    // record's 1-based line number, so fail reports the line just read.
    qsizetype next_ = 0;
    // The fields of the record last taken, with the tag at index 0.
    QStringList fields_;
    QString error_;

    bool fail(const QString& what) {
        error_ = QStringLiteral("line %1: %2").arg(next_).arg(what);
        return false;
    }
    // Reads the next line when it is a record of the given tag with `count` fields after
    // the tag (-1: any number).
    bool take(const QString& tag, qsizetype count) {
        // Running out of lines gives an error without a line number.
        if (next_ >= lines_.size()) {
            next_ = lines_.size();
            error_ = QStringLiteral("the file ends before its last record");
            return false;
        }
        // split always yields at least one element, so fields_[0] exists even for an empty line.
        fields_ = lines_[next_++].split(QLatin1Char('\t'));
        if (fields_[0] != tag) return fail("\"" + tag + "\" record expected");
        if (count >= 0 && fields_.size() != count + 1)
            return fail("\"" + tag + "\" record has a wrong number of fields");
        return true;
    }
    // Looks only at the tag, without consuming the line; parseCells uses it to tell a further cell
    // record from the end record.
    bool peek(const QString& tag) const {
        return next_ < lines_.size() && lines_[next_].section(QLatin1Char('\t'), 0, 0) == tag;
    }
    // Fails on any text toInt rejects, including values outside int's range, and on values below
    // min. The size and cell position fields pass 0 here.
    bool integer(int i, int& v, int min = INT_MIN) {
        bool ok = false;
        v = fields_[i].toInt(&ok);
        if (!ok || v < min) return fail("bad number \"" + fields_[i] + "\"");
        return true;
    }
    bool boolean(int i, bool& v) {
        if (fields_[i] != QLatin1String("0") && fields_[i] != QLatin1String("1"))
            return fail("bad flag \"" + fields_[i] + "\"");
        v = fields_[i] == QLatin1String("1");
        return true;
    }
    bool text(int i, QString& v) {
        auto t = unescapeText(fields_[i]);
        if (!t) return fail("bad escape in \"" + fields_[i] + "\"");
        v = *t;
        return true;
    }
    bool color(int i, QColor& v) {
        const QString& f = fields_[i];
        if (f.isEmpty()) {
            v = QColor();
            return true;
        }
        // Accepts exactly '#' and eight hex digits: #ff102030 gives 0xff102030, with alpha ff.
        bool ok = f.size() == 9 && f[0] == QLatin1Char('#');
        const uint argb = ok ? f.mid(1).toUInt(&ok, 16) : 0;
        if (!ok) return fail("bad colour \"" + f + "\"");
        v = QColor::fromRgba(argb);
        return true;
    }
    bool data(int i, QVariant& v) {
        const QString& f = fields_[i];
        if (f.isEmpty()) {
            v = QVariant();
            return true;
        }
        // left(2) of a one-character field is that character, which matches no prefix, so the
        // field fails below.
        const QString kind = f.left(2), value = f.mid(2);
        bool ok = false;
        // The value must be exactly 0 or 1, just as flag writes it.
        if (kind == QLatin1String("b:")) {
            ok = value == QLatin1String("0") || value == QLatin1String("1");
            v = QVariant(value == QLatin1String("1"));
        } else if (kind == QLatin1String("i:")) {
            v = QVariant(value.toInt(&ok));
        } else if (kind == QLatin1String("l:")) {
            v = QVariant(value.toLongLong(&ok));
        } else if (kind == QLatin1String("d:")) {
            v = QVariant(value.toDouble(&ok));
        } else if (kind == QLatin1String("s:")) {
            auto t = unescapeText(value);
            ok = t.has_value();
            if (ok) v = QVariant(*t);
        }
        if (!ok) return fail("bad data slot \"" + f + "\"");
        return true;
    }

    bool parseVersion() {
        // value(0) is empty for a text with no lines, which then falls to "not a grid file".
        const QString first = lines_.value(0);
        // Starting at 1 makes later line numbers count the version line.
        next_ = 1;
        for (int v = 1; v <= kFormatVersion; ++v)
            if (first == kFormatName + " " + QString::number(v)) {
                version_ = v;
                return true;
            }
        // Tells a file of this format with an unknown version apart from a file of another kind.
        if (first.startsWith(kFormatName + " "))
            error_ = "grid file version " + first.mid(kFormatName.size() + 1) + " is not supported";
        else
            error_ = QStringLiteral("not a grid file");
        return false;
    }
    bool parseHeader(ParsedGrid& g) {
        if (!take("content", 1) || !integer(1, g.content)) return false;
        if (g.content != GridContentAll && g.content != GridContentData)
            return fail("unknown content " + fields_[1]);
        // Row and column counts, including zero, must not be negative, and fixed counts may not
        // exceed them.
        if (!take("size", 4) || !integer(1, g.rows, 0) || !integer(2, g.cols, 0) ||
            !integer(3, g.fixedRows, 0) || !integer(4, g.fixedCols, 0))
            return false;
        if (g.fixedRows > g.rows || g.fixedCols > g.cols)
            return fail("more fixed rows or columns than rows or columns");
        return true;
    }
    bool parseMerge(ParsedGrid& g) {
        if (!take("merge", 1) || !integer(1, g.mergeCells)) return false;
        // Only the merge modes from MergeNever to MergeFixedOnly are accepted.
        if (g.mergeCells < MergeNever || g.mergeCells > MergeFixedOnly)
            return fail("unknown merge mode " + fields_[1]);
        return true;
    }
    bool parseColumns(ParsedGrid& g) {
        for (int c = 0; c < g.cols; ++c) {
            GridCol col;
            int index = 0, type = 0;
            // A version-1 col record has 8 fields after the tag; version 2 adds the column
            // alignment and the fixed alignment as fields 9 and 10.
            if (!take("col", version_ == 1 ? 8 : 10) || !integer(1, index) || !text(2, col.key) ||
                !integer(3, type) || !text(4, col.comboList) || !integer(5, col.width) ||
                !boolean(6, col.hidden) || !boolean(7, col.merge) || !data(8, col.data))
                return false;
            if (version_ >= 2 && (!alignment(9, col.alignment, false) ||
                                  !alignment(10, col.fixedAlignment, false)))
                return false;
            // The column index must equal the record's position, so a missing, repeated or swapped
            // record fails.
            if (index != c) return fail("column records out of order");
            if (!knownDataType(type)) return fail("unknown data type " + fields_[3]);
            col.dataType = static_cast<ColDataType>(type);
            g.colRecords.push_back(std::move(col));
        }
        return true;
    }
    // A grid alignment number; -1 (the column's) only for cells.
    bool alignment(int i, GridAlign& v, bool cell) {
        int a = 0;
        if (!integer(i, a)) return false;
        if (a < (cell ? -1 : 0) || a > static_cast<int>(GridAlign::General))
            return fail("bad alignment \"" + fields_[i] + "\"");
        v = static_cast<GridAlign>(a);
        return true;
    }
    // A version-1 cell alignment: Qt alignment flags, 0 for the column's.
    bool qtAlignment(int i, GridAlign& v) {
        int bits = 0;
        if (!integer(i, bits, 0)) return false;
        if (bits == 0) {
            v = GridAlign::Default;
            return true;
        }
        const int h = (bits & Qt::AlignHCenter) ? 1 : (bits & Qt::AlignRight) ? 2 : 0;
        const int w = (bits & Qt::AlignTop) ? 0 : (bits & Qt::AlignBottom) ? 2 : 1;
        v = static_cast<GridAlign>(h * 3 + w);
        return true;
    }
    // Lists the ColDataType enumerators this reader knows; any other number falls out of the
    // switch and fails.
    static bool knownDataType(int t) {
        switch (static_cast<ColDataType>(t)) {
        case ColDataType::Empty:
        case ColDataType::Short:
        case ColDataType::Long:
        case ColDataType::Single:
        case ColDataType::Double:
        case ColDataType::String:
        case ColDataType::Boolean:
        case ColDataType::Variant:
            return true;
        }
        return false;
    }
    bool parseRows(ParsedGrid& g) {
        for (int r = 0; r < g.rows; ++r) {
            GridRow row;
            int index = 0;
            if (!take("row", 5) || !integer(1, index) || !integer(2, row.height) ||
                !boolean(3, row.hidden) || !boolean(4, row.merge) || !data(5, row.data))
                return false;
            if (index != r) return fail("row records out of order");
            g.rowRecords.push_back(std::move(row));
        }
        return true;
    }
    bool parseTexts(ParsedGrid& g) {
        for (int r = 0; r < g.rows; ++r) {
            int index = 0;
            // Besides the tag, a text record holds its index and one text per column, cols + 1
            // fields; for three columns that is five split fields.
            if (!take("text", qsizetype(g.cols) + 1) || !integer(1, index)) return false;
            if (index != r) return fail("text records out of order");
            QStringList row;
            row.reserve(g.cols);
            for (int c = 0; c < g.cols; ++c) {
                QString t;
                if (!text(c + 2, t)) return false;
                row << t;
            }
            g.texts.push_back(std::move(row));
        }
        return true;
    }
    // Cell records must come in strictly increasing row-major order, which also rules out
    // duplicates. With 4 columns, (1,2) sits at 6, so a following (1,1) at 5 fails.
    bool parseCells(ParsedGrid& g) {
        long long previous = -1;
        while (peek("cell")) {
            int r = 0, c = 0;
            GridCell cell;
            if (!take("cell", 10) || !integer(1, r, 0) || !integer(2, c, 0)) return false;
            if (r >= g.rows || c >= g.cols) return fail("cell outside the grid");
            // Computed in long long so that row times cols cannot overflow int.
            const long long at = static_cast<long long>(r) * g.cols + c;
            if (at <= previous) return fail("cell records out of order");
            previous = at;
            if (!integer(3, cell.checked) || !boolean(4, cell.bold) || !color(5, cell.backColor) ||
                !color(6, cell.foreColor) || !color(7, cell.floodColor) ||
                !text(10, cell.picture) ||
                !(version_ == 1 ? qtAlignment(9, cell.alignment) : alignment(9, cell.alignment, true)))
                return false;
            // The grid and its readers know the six check-box states only.
            if (cell.checked < CheckNone || cell.checked > CheckTSGrayed)
                return fail("unknown check-box state " + fields_[3]);
            bool ok = false;
            cell.floodPercent = fields_[8].toDouble(&ok);
            if (!ok) return fail("bad number \"" + fields_[8] + "\"");
            // A row's cell vector is sized only when one of its cells has a record. Cells without
            // one keep GridCell defaults, and applyAll sizes the remaining rows.
            auto& cells = g.rowRecords[static_cast<size_t>(r)].cells;
            cells.resize(static_cast<size_t>(g.cols));
            cells[static_cast<size_t>(c)] = std::move(cell);
        }
        return true;
    }
    bool parseEnd() {
        // Empty lines may follow the end record; any other line is an error naming its own line
        // number.
        if (!take("end", 0)) return false;
        for (qsizetype i = next_; i < lines_.size(); ++i)
            if (!lines_[i].isEmpty()) {
                next_ = i + 1;
                return fail("text after the last record");
            }
        return true;
    }
};

// The layout, attributes and texts of the file replace the grid's.
void applyAll(FlexGrid& grid, ParsedGrid& g) {
    // Puts each row's texts into its cells, then moves the records into the grid, so g must not be
    // used afterwards.
    for (int r = 0; r < g.rows; ++r) {
        auto& cells = g.rowRecords[static_cast<size_t>(r)].cells;
        cells.resize(static_cast<size_t>(g.cols));
        for (int c = 0; c < g.cols; ++c)
            cells[static_cast<size_t>(c)].text = g.texts[static_cast<size_t>(r)][c];
    }
    grid.assign(std::move(g.rowRecords), std::move(g.colRecords), g.fixedRows, g.fixedCols,
                g.mergeCells);
}

// The file's data rows take the place of the grid's; the grid keeps its columns, fixed
// rows and attributes.
void applyData(FlexGrid& grid, const ParsedGrid& g) {
    // Starts from a copy of the grid's own rows. The file's fixed rows are skipped and its data
    // rows go after the grid's fixed rows. For example, a grid with 2 fixed rows and a file of 5
    // rows with 1 fixed ends with 2 + 4 = 6 rows.
    std::vector<GridRow> rows = grid.rowStore();
    const int fixed = grid.fixedRows();
    const int cols = grid.cols();
    const int dataRows = g.rows - g.fixedRows;
    GridRow blank;
    blank.cells.resize(static_cast<size_t>(cols));
    // Rows the grid already had keep their attributes, new rows are blank, and rows past the new
    // count are dropped.
    rows.resize(static_cast<size_t>(fixed + dataRows), blank);
    for (int i = 0; i < dataRows; ++i) {
        const QStringList& texts = g.texts[static_cast<size_t>(g.fixedRows + i)];
        auto& cells = rows[static_cast<size_t>(fixed + i)].cells;
        for (int c = 0; c < cols; ++c)
            cells[static_cast<size_t>(c)].text = c < texts.size() ? texts[c] : QString();
    }
    grid.assign(std::move(rows), grid.colStore(), fixed, grid.fixedCols(), grid.mergeCells());
}

} // namespace

// Writes the records in the exact order Parser reads them and returns the text as UTF-8.
QByteArray gridFileText(const FlexGrid& grid, int content) {
    checkContent(content, "gridFileText");
    const bool all = content == GridContentAll;
    const auto n = [](long long v) { return QString::number(v); };
    QString out;
    // About a dozen characters a cell (a large grid grows the text a long way).
    out.reserve(qsizetype(grid.rows()) * (grid.cols() + 1) * 12);
    out += kFormatName + " " + n(kFormatVersion) + "\n";
    addLine(out, {"content", n(content)});
    addLine(out,
            {"size", n(grid.rows()), n(grid.cols()), n(grid.fixedRows()), n(grid.fixedCols())});
    const auto& cols = grid.colStore();
    const size_t rowCount = static_cast<size_t>(grid.rows());
    if (all) {
        addLine(out, {"merge", n(grid.mergeCells())});
        for (size_t c = 0; c < cols.size(); ++c) {
            const GridCol& col = cols[c];
            addLine(out, {"col", n(static_cast<long long>(c)), escapeText(col.key),
                          n(static_cast<int>(col.dataType)), escapeText(col.comboList),
                          n(col.width), flag(col.hidden), flag(col.merge), dataText(col.data),
                          alignText(col.alignment), alignText(col.fixedAlignment)});
        }
        for (size_t r = 0; r < rowCount; ++r) {
            const int row = static_cast<int>(r);
            addLine(out, {"row", n(static_cast<long long>(r)), n(grid.rowHeight(row)),
                          flag(grid.rowHidden(row)), flag(grid.mergeRow(row)),
                          dataText(grid.rowData(row))});
        }
    }
    // Texts are escaped straight into the output, with no temporary string per cell.
    for (size_t r = 0; r < rowCount; ++r) {
        out += QLatin1String("text\t");
        out += n(static_cast<long long>(r));
        for (int c = 0; c < grid.cols(); ++c) {
            out += QLatin1Char('\t');
            appendEscaped(out, grid.textMatrix(static_cast<int>(r), c));
        }
        out += QLatin1Char('\n');
    }
    if (all) {
        // Cells that look alike share one record of the grid: its fields are written out
        // once (empty: a record without attributes).
        QHash<const GridCell*, QString> fieldsOf;
        for (size_t r = 0; r < rowCount; ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                // A cell with no format record yields null and gets no cell record.
                const GridCell* format = grid.cellFormat(static_cast<int>(r), c);
                if (!format) continue;
                auto fields = fieldsOf.find(format);
                if (fields == fieldsOf.end())
                    fields = fieldsOf.insert(format, attributeFields(*format));
                // No record for a cell without attributes, since the reader gives such cells
                // default attributes anyway.
                if (fields->isEmpty()) continue;
                out += QLatin1String("cell\t");
                out += n(static_cast<long long>(r));
                out += QLatin1Char('\t');
                out += n(c);
                out += QLatin1Char('\t');
                out += *fields;
                out += QLatin1Char('\n');
            }
        }
    }
    out += QLatin1String("end\n");
    return out.toUtf8();
}

namespace {

// Parses grid-file text; false with `error` set when it is damaged or foreign, or holds
// cell texts only where the layout is wanted (content 0).
bool parseGridFileText(const QByteArray& text, int content, ParsedGrid& parsed, QString* error) {
    // error may be null; the reason is then dropped.
    const auto failWith = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(text);
    if (decoder.hasError()) return failWith(QStringLiteral("not a grid file (not UTF-8 text)"));
    // A CRLF line end becomes LF, so files with Windows line ends read the same.
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n")); // texts escape their CRs
    QStringList lines = decoded.split(QLatin1Char('\n'));
    // The text counts as cut when it neither ends with a line end nor ends with the end record, so
    // "...end" with no final newline is still accepted.
    const bool cut = !decoded.endsWith(QLatin1Char('\n')) && lines.last() != QLatin1String("end");
    // Splitting after a final newline leaves one empty string, removed here.
    if (decoded.endsWith(QLatin1Char('\n'))) lines.removeLast(); // the last line end
    Parser parser(std::move(lines), cut);
    if (!parser.parse(parsed)) return failWith(parser.error());
    // A data-only request accepts either kind of file; a full load requires a full-layout file.
    if (content == GridContentAll && parsed.content != GridContentAll)
        return failWith(QStringLiteral("the file holds cell texts only, not the grid layout"));
    return true;
}

} // namespace

// The grid is changed only after the whole text has parsed, so a failed load leaves it as it was.
bool loadGridFileText(FlexGrid& grid, const QByteArray& text, int content, QString* error) {
    checkContent(content, "loadGridFileText");
    ParsedGrid parsed;
    if (!parseGridFileText(text, content, parsed, error)) return false;
    if (content == GridContentAll)
        applyAll(grid, parsed);
    else
        applyData(grid, parsed);
    if (error) error->clear();
    return true;
}

// Reads a full-layout file into a GridFileTable without touching any grid. Check states are listed
// only for cells whose state is not CheckNone, in row-major order.
bool readGridFileTable(const QByteArray& text, GridFileTable& table, QString* error) {
    ParsedGrid parsed;
    if (!parseGridFileText(text, GridContentAll, parsed, error)) return false;
    // Resets every member, so nothing from an earlier read remains.
    table = GridFileTable{};
    table.rows = parsed.rows;
    table.cols = parsed.cols;
    table.fixedRows = parsed.fixedRows;
    table.fixedCols = parsed.fixedCols;
    for (const GridCol& c : parsed.colRecords) {
        table.keys << c.key;
        table.comboLists << c.comboList;
        table.dataTypes.push_back(c.dataType);
    }
    table.texts = std::move(parsed.texts);
    for (int r = 0; r < parsed.rows; ++r) {
        const std::vector<GridCell>& cells = parsed.rowRecords[static_cast<size_t>(r)].cells;
        for (size_t c = 0; c < cells.size(); ++c)
            if (cells[c].checked != CheckNone)
                table.checks.push_back({r, static_cast<int>(c), cells[c].checked});
    }
    if (error) error->clear();
    return true;
}

// QSaveFile writes to a temporary file and only replaces the target on commit. On any failure,
// cancelWriting discards the temporary and leaves an existing file as it was.
bool saveGridFile(const FlexGrid& grid, const QString& path, int content, QString* error) {
    const QByteArray text = gridFileText(grid, content);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error =
                QStringLiteral("Can't write grid file \"%1\": %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (error) error->clear();
    return true;
}

// Three stages can fail: opening, reading and parsing. Each error names the path, and a parse
// error is prefixed with it.
bool loadGridFile(FlexGrid& grid, const QString& path, int content, QString* error) {
    checkContent(content, "loadGridFile");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error =
                QStringLiteral("Can't read grid file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    // readAll returns what it got even when the read fails, so the device error is checked
    // separately.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error =
                QStringLiteral("Can't read grid file \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    if (!loadGridFileText(grid, text, content, &why)) {
        if (error) *error = QStringLiteral("Grid file \"%1\": %2").arg(path, why);
        return false;
    }
    if (error) error->clear();
    return true;
}

} // namespace kova::platform
