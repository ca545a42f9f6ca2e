/*
 * A table model that stores grid rows compactly: each row packs its texts into one byte buffer and
 * refers to its cell formats by number in a shared table of distinct formats, which
 * dropUnusedFormats compacts as it grows. Setters check ranges, store the value, refresh any
 * copies handed out by cell(), and report the change to views. They report at once, or while
 * redraw is off they widen a dirty rectangle and header ranges that setRedraw(true) sends later.
 * Row and column changes go through Qt's begin/end insert, remove and reset calls, with rowsMoved
 * dropping cached copies, and then the cursor and scroll are clamped.
 */
#include "platform/flexgrid.h"

#include "platform/grid_edit.h"
#include "platform/number_parse.h"

#include <QHashFunctions>
#include <QScopedValueRollback>
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>

namespace kova::platform {

FlexGrid::FlexGrid(QObject* parent)
    : QAbstractTableModel(parent), edit_(std::make_unique<GridEdit>(*this)) {}

FlexGrid::~FlexGrid() = default;

// ---- row storage ------------------------------------------------------------------------
//
// A row's texts lie in one byte buffer, column after column from column 0; columns past
// the buffer's end are empty. Each text is one byte of length (0-254) and its Latin-1
// characters, or the byte 255, a 4-byte length and the characters: Latin-1 bytes, or
// UTF-16 code units when the length's top bit is set. A step's row of a result table
// thus costs its characters and a byte each, in one allocation.

namespace {

// This length byte marks a long or non-Latin-1 entry; a Latin-1 text of 0 to 254 characters fits
// its length in a single byte instead.
constexpr uchar kLongText = 255;
// Top bit of the 4-byte length, set when the characters are stored as UTF-16 code units, so stored
// lengths stay below 2^31.
constexpr quint32 kUtf16 = 0x80000000u;

bool isLatin1(const QString& text) {
    for (QChar ch : text)
        if (ch.unicode() > 0xFF) return false;
    return true;
}

// Example: "abc" appends 03 61 62 63; a 300-character Latin-1 text appends 255, the 4-byte length
// 300, then 300 bytes; a text holding U+20AC appends 255, its length with the top bit set, then
// two bytes per code unit.
void appendPacked(QByteArray& out, const QString& text) {
    const qsizetype n = text.size();
    const bool latin1 = isLatin1(text);
    if (latin1 && n < kLongText) {
        out += char(uchar(n));
    } else {
        // The integer's bytes are copied in host byte order and entryAt reads them back the same
        // way, so the buffer layout depends on the machine.
        quint32 head = quint32(n) | (latin1 ? 0 : kUtf16);
        out += char(kLongText);
        out.append(reinterpret_cast<const char*>(&head), 4);
    }
    if (latin1) {
        const qsizetype at = out.size();
        out.resize(at + n);
        char* p = out.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            p[i] = char(uchar(text[i].unicode()));
    } else {
        out.append(reinterpret_cast<const char*>(text.utf16()), n * 2);
    }
}

// One packed text: where its entry starts and ends, and where its characters start.
struct PackedEntry {
    qsizetype begin = 0, end = 0, chars = 0, length = 0;
    bool utf16 = false;
};

// Decodes the entry starting at byte `at`, which must be the start of an entry inside the buffer.
// Example: for bytes 03 61 62 63 at 0, chars is 1, length 3 and end 4.
PackedEntry entryAt(const QByteArray& texts, qsizetype at) {
    PackedEntry e;
    e.begin = at;
    const uchar first = uchar(texts[at]);
    if (first != kLongText) {
        e.chars = at + 1;
        e.length = first;
    } else {
        quint32 head = 0;
        std::memcpy(&head, texts.constData() + at + 1, 4);
        e.chars = at + 5;
        e.utf16 = (head & kUtf16) != 0;
        e.length = head & ~kUtf16;
    }
    // UTF-16 entries take two bytes per character, so `end` lands on the first byte of the next
    // entry.
    e.end = e.chars + (e.utf16 ? 2 : 1) * e.length;
    return e;
}

// The entry of column `col`, or nullopt when the buffer ends before it (`count` then
// says how many entries it holds, `end` where it ends).
std::optional<PackedEntry> findEntry(const QByteArray& texts, int col, int* count = nullptr) {
    // Walks the entries from the start, so reaching column n costs n steps; when the column is
    // missing, `count` gets the number of entries seen, which storeText uses to pad.
    qsizetype at = 0;
    int c = 0;
    while (at < texts.size()) {
        const PackedEntry e = entryAt(texts, at);
        if (c == col) return e;
        at = e.end;
        ++c;
    }
    if (count) *count = c;
    return std::nullopt;
}

QString unpack(const QByteArray& texts, const PackedEntry& e) {
    // Zero-length entries, including the padding bytes storeText writes, read as an empty string.
    if (e.length == 0) return {};
    const char* p = texts.constData() + e.chars;
    if (!e.utf16) return QString::fromLatin1(p, e.length);
    QString s(e.length, Qt::Uninitialized);
    // memcpy copies the raw UTF-16 units without reading through a cast pointer; entries start at
    // any byte offset, so the characters need not be 2-byte aligned.
    std::memcpy(s.data(), p, size_t(e.length) * 2);
    return s;
}

// True when the cell differs from a default GridCell in anything but its text; only such cells get
// a stored format.
bool hasAttributes(const GridCell& c) {
    static const GridCell plain;
    return c.checked != plain.checked || c.bold != plain.bold || c.backColor.isValid() ||
           c.foreColor.isValid() || c.floodColor.isValid() || c.floodPercent != 0 ||
           c.alignment != plain.alignment || !c.picture.isEmpty();
}

const GridCell& plainCell() {
    static const GridCell plain;
    return plain;
}

// A cell's format (everything but its text): its hash and its equality. Colours compare
// as QColor does; the flood width bit for bit.
size_t colorHash(const QColor& c, size_t seed) {
    return qHashMulti(seed, int(c.spec()), quint64(c.rgba64()));
}

size_t formatHash(const GridCell& c) {
    // The flood percent is hashed by its bits, as sameFormat compares it, so 0.0 and -0.0 count as
    // different formats; the text is left out of both.
    size_t h = qHashMulti(0, c.checked, c.bold, int(c.alignment), c.picture,
                          std::bit_cast<quint64>(c.floodPercent));
    for (const QColor* color : {&c.backColor, &c.foreColor, &c.floodColor})
        h = colorHash(*color, h);
    return h;
}

// Must agree with formatHash: equal formats have to hash alike for formatNumber's lookup to find
// them.
bool sameFormat(const GridCell& a, const GridCell& b) {
    return a.checked == b.checked && a.bold == b.bold && a.alignment == b.alignment &&
           a.backColor == b.backColor && a.foreColor == b.foreColor &&
           a.floodColor == b.floodColor &&
           std::bit_cast<quint64>(a.floodPercent) == std::bit_cast<quint64>(b.floodPercent) &&
           a.picture == b.picture;
}

// A row's (column, format number) pairs: the first in the row, any more beside it.
template <class Formats, class Fn>
void forEachFormat(Formats& f, Fn fn) {
    // A negative firstCol means the row has no formats; a row with a single formatted cell
    // allocates no vector.
    if (f.firstCol < 0) return;
    // The number is passed by reference so setFormatOf and dropUnusedFormats can rewrite it in
    // place.
    fn(f.firstCol, f.firstId);
    if (f.rest)
        for (auto& [col, id] : *f.rest)
            fn(col, id);
}

template <class Formats>
std::optional<quint32> formatOf(const Formats& f, int col) {
    if (f.firstCol == col) return f.firstId;
    if (f.firstCol >= 0 && f.rest)
        for (const auto& [c, id] : *f.rest)
            if (c == col) return id;
    return std::nullopt;
}

template <class Formats>
void setFormatOf(Formats& f, int col, quint32 number) {
    // An existing pair for `col` is overwritten first, so a column never appears twice; otherwise
    // the new pair takes first place if it is free, or goes into `rest`.
    bool set = false;
    forEachFormat(f, [&](int c, quint32& id) {
        if (c != col) return;
        id = number;
        set = true;
    });
    if (set) return;
    if (f.firstCol < 0) {
        f.firstCol = col;
        f.firstId = number;
        return;
    }
    if (!f.rest) f.rest = std::make_unique<std::vector<std::pair<int, quint32>>>();
    f.rest->emplace_back(col, number);
}

template <class Formats, class Pred>
void eraseFormatsIf(Formats& f, Pred gone) {
    if (f.rest) {
        std::erase_if(*f.rest, [&gone](const auto& e) { return gone(e.first); });
        if (f.rest->empty()) f.rest.reset();
    }
    // When the first pair goes, the last pair of `rest` moves up, so firstCol stays filled
    // whenever any pair remains.
    if (f.firstCol < 0 || !gone(f.firstCol)) return;
    f.firstCol = -1;
    if (!f.rest) return;
    // Example: with (2,7) first and rest [(5,1),(9,3)], erasing column 2 leaves (9,3) first and
    // rest [(5,1)].
    std::tie(f.firstCol, f.firstId) = f.rest->back();
    f.rest->pop_back();
    if (f.rest->empty()) f.rest.reset();
}

quint64 cellKey(int row, int col) {
    // Row in the high 32 bits and column in the low 32, giving one key per cell: row 3, column 5
    // gives 0x0000000300000005.
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// Handed-out copies kept across an appended row before they are let go.
constexpr size_t kHandedOutKept = 4096;

} // namespace

// Builds a stored row from a full record. Texts are packed up to the last non-empty one; cells
// "a", "", "" pack the single entry 01 61.
FlexGrid::Row FlexGrid::fromRecord(const GridRow& record) {
    Row row;
    // Trailing empty texts need no entries.
    size_t used = record.cells.size();
    while (used > 0 && record.cells[used - 1].text.isEmpty())
        --used;
    for (size_t c = 0; c < used; ++c)
        appendPacked(row.texts, record.cells[c].text);
    // Loops over every cell, not just `used`, because an empty cell can still be bold or coloured.
    for (size_t c = 0; c < record.cells.size(); ++c)
        if (hasAttributes(record.cells[c]))
            setFormatOf(row.formats, int(c), formatNumber(record.cells[c]));
    row.data = record.data;
    row.height = record.height;
    row.hidden = record.hidden;
    row.merge = record.merge;
    return row;
}

QString FlexGrid::textAt(int row, int col) const {
    // No range check here; public callers check first. A column past the buffer's end reads as
    // empty.
    const QByteArray& texts = rows_[size_t(row)].texts;
    const std::optional<PackedEntry> e = findEntry(texts, col);
    return e ? unpack(texts, *e) : QString();
}

void FlexGrid::storeText(int row, int col, const QString& text) {
    // Settling first lets the row written before this one give back its spare room before this row
    // grows.
    settleWritten(row);
    QByteArray& texts = rows_[size_t(row)].texts;
    int count = 0;
    const std::optional<PackedEntry> e = findEntry(texts, col, &count);
    if (!e) {
        if (text.isEmpty()) return; // empty already
        // A row written from empty takes the room the row before took (a table's rows
        // are alike), so that it is not grown text by text.
        if (texts.isEmpty() && texts.capacity() < lastRowBytes_) texts.reserve(lastRowBytes_);
        // Pads with zero-length entries: writing "x" to column 3 of a row holding two entries
        // appends 00 and then 01 78.
        texts.append(col - count, '\0'); // the empty texts before it
        appendPacked(texts, text);
        return;
    }
    QByteArray entry;
    appendPacked(entry, text);
    // Emptying the last entry cuts the buffer at that entry instead of leaving a zero byte at the
    // end.
    if (e->end == texts.size() && text.isEmpty()) {
        texts.truncate(e->begin); // no trailing empty entries
        return;
    }
    // Any other change splices the new entry in place; the later entries shift but keep their
    // order, so columns stay matched.
    texts.replace(e->begin, e->end - e->begin, entry);
}

// A row written to may keep room to grow while it is written; it gives that room back
// once another row is written or the grid grows.
void FlexGrid::settleWritten(int row) {
    // Repeated writes to one row return here at once, so a row filled cell by cell keeps its
    // growth room; -1 settles the last row without picking a new one.
    if (row == lastWrittenRow_) return;
    if (lastWrittenRow_ >= 0 && lastWrittenRow_ < rows()) {
        QByteArray& texts = rows_[size_t(lastWrittenRow_)].texts;
        // The settled size becomes the reserve hint that storeText uses for the next row written
        // from empty.
        texts.squeeze();
        lastRowBytes_ = texts.size();
    }
    lastWrittenRow_ = row;
}

const GridCell* FlexGrid::formatAt(int row, int col) const {
    const std::optional<quint32> number = formatOf(rows_[size_t(row)].formats, col);
    // The pointer points into formats_ and is valid only until formats_ changes, that is, until a
    // new format is added or the table is compacted.
    return number ? &formats_[*number] : nullptr;
}

void FlexGrid::storeFormat(int row, int col, const GridCell& cell) {
    RowFormats& f = rows_[size_t(row)].formats;
    // A cell that is back to the plain look stores no format, so formatAt returns null for it.
    if (!hasAttributes(cell)) {
        eraseFormatsIf(f, [col](int c) { return c == col; });
        return;
    }
    setFormatOf(f, col, formatNumber(cell));
    // The threshold is reset by dropUnusedFormats to twice the formats kept, at least 1024, so
    // writes do not compact the table on every call.
    if (formats_.size() >= formatsChecked_) dropUnusedFormats();
}

// The number of a cell's format, the format kept first if no cell had it.
quint32 FlexGrid::formatNumber(const GridCell& cell) {
    // Candidates are found by hash in the multimap and confirmed with sameFormat, since different
    // formats can share a hash. A new format is appended with its text cleared, so formats_ holds
    // looks only.
    const size_t hash = formatHash(cell);
    for (auto [it, end] = formatNumbers_.equal_range(hash); it != end; ++it)
        if (sameFormat(formats_[it->second], cell)) return it->second;
    const auto number = quint32(formats_.size());
    GridCell& format = formats_.emplace_back(cell);
    format.text.clear();
    formatNumbers_.emplace(hash, number);
    return number;
}

// Formats that no cell uses any more go (cells changing their look at every step, flood
// bars for one, would otherwise pile them up); the others are numbered anew.
void FlexGrid::dropUnusedFormats() {
    // kUnused marks old numbers not yet met. Each format still in use moves to `kept` in the order
    // the rows first meet it, and every row's number is rewritten through `renumbered`. Example:
    // rows using 5, then 2, get 0 and 1.
    constexpr quint32 kUnused = ~quint32(0);
    std::vector<quint32> renumbered(formats_.size(), kUnused);
    std::vector<GridCell> kept;
    for (Row& r : rows_)
        forEachFormat(r.formats, [&](int, quint32& number) {
            quint32& now = renumbered[number];
            if (now == kUnused) {
                now = quint32(kept.size());
                // The moved-from format is never read again, because formats_ is replaced just
                // after the loop.
                kept.push_back(std::move(formats_[number]));
            }
            number = now;
        });
    formats_ = std::move(kept);
    formatNumbers_.clear();
    for (size_t i = 0; i < formats_.size(); ++i)
        formatNumbers_.emplace(formatHash(formats_[i]), quint32(i));
    // Example: 300 formats kept sets the next check at 1024, and 700 kept sets it at 1400.
    formatsChecked_ = std::max<size_t>(1024, 2 * formats_.size());
}

GridCell FlexGrid::cellRecord(int row, int col) const {
    const GridCell* format = formatAt(row, col);
    // A cell without a stored format reads as the default GridCell plus its text.
    GridCell c = format ? *format : plainCell();
    c.text = textAt(row, col);
    return c;
}

void FlexGrid::refreshCached(int row, int col) {
    // Rows outside the span cell() has served have no cached copy, so the map lookup is skipped.
    // The copy is overwritten in place, so a reference returned by cell() shows the new value.
    if (row < handedOutFirstRow_ || row > handedOutLastRow_) return; // none handed out there
    const auto it = handedOut_.find(cellKey(row, col));
    if (it != handedOut_.end()) it->second = cellRecord(row, col);
}

void FlexGrid::rowsMoved() {
    // Settling uses the old row number, so it must run before rows shift or lastWrittenRow_ would
    // name the wrong row.
    settleWritten(-1); // called before the rows move
    // Copies are keyed by row and column, which stop naming the same cells once rows or columns
    // move, so all of them go; the span is set empty, with first above last.
    handedOut_.clear();
    handedOutFirstRow_ = 0;
    handedOutLastRow_ = -1;
}

GridRow FlexGrid::rowRecord(int row) const {
    checkRow(row);
    const Row& r = rows_[size_t(row)];
    GridRow record;
    // Every column gets a cell, even where the row stores no text, so the record always has cols()
    // cells.
    record.cells.resize(cols_.size());
    for (int c = 0; c < cols(); ++c)
        record.cells[size_t(c)] = cellRecord(row, c);
    record.height = r.height;
    record.hidden = r.hidden;
    record.data = r.data;
    record.merge = r.merge;
    return record;
}

std::vector<GridRow> FlexGrid::rowStore() const {
    std::vector<GridRow> records;
    records.reserve(rows_.size());
    for (int r = 0; r < rows(); ++r)
        records.push_back(rowRecord(r));
    return records;
}

void FlexGrid::cellChanged(int row, int col) {
    cellsChanged(row, col, row, col);
}

void FlexGrid::cellsChanged(int row1, int col1, int row2, int col2) {
    // With redraw on, views hear of the change at once; otherwise the pending rectangle grows to
    // cover it. Empty means first row above last. Example: changes at (2,3) and then (5,1) leave
    // rows 2-5 and columns 1-3.
    if (redraw_) {
        emit dataChanged(index(row1, col1), index(row2, col2));
        return;
    }
    if (dirtyRow1_ > dirtyRow2_) {
        dirtyRow1_ = row1, dirtyRow2_ = row2, dirtyCol1_ = col1, dirtyCol2_ = col2;
        return;
    }
    dirtyRow1_ = std::min(dirtyRow1_, row1);
    dirtyRow2_ = std::max(dirtyRow2_, row2);
    dirtyCol1_ = std::min(dirtyCol1_, col1);
    dirtyCol2_ = std::max(dirtyCol2_, col2);
}

void FlexGrid::sizeChanged(Qt::Orientation o, int i) {
    if (redraw_) {
        emit headerDataChanged(o, i, i);
        return;
    }
    // Widths and heights keep separate pending ranges, using the same first-above-last empty rule.
    int& first = o == Qt::Horizontal ? dirtyWidth1_ : dirtyHeight1_;
    int& last = o == Qt::Horizontal ? dirtyWidth2_ : dirtyHeight2_;
    if (first > last) {
        first = last = i;
        return;
    }
    first = std::min(first, i);
    last = std::max(last, i);
}

// Tells the views what changed while redraw was off, clipped to the grid as it is now.
void FlexGrid::flushPending() {
    // Clipping covers rows or columns removed while redraw was off; a range lying wholly past the
    // end emits nothing.
    const int r2 = std::min(dirtyRow2_, rows() - 1), c2 = std::min(dirtyCol2_, cols() - 1);
    if (dirtyRow1_ <= r2 && dirtyCol1_ <= c2)
        emit dataChanged(index(dirtyRow1_, dirtyCol1_), index(r2, c2));
    // Resets to the empty state, with first (1) above last (0).
    dirtyRow1_ = dirtyCol1_ = 1;
    dirtyRow2_ = dirtyCol2_ = 0;
    flushPendingSizes();
}

// Tells the views the row heights and column widths changed while redraw was off.
void FlexGrid::flushPendingSizes() {
    const int h1 = dirtyHeight1_, h2 = std::min(dirtyHeight2_, rows() - 1);
    const int w1 = dirtyWidth1_, w2 = std::min(dirtyWidth2_, cols() - 1);
    // The ranges are reset before emitting, so a change a slot makes during the emit is not wiped
    // by a later reset.
    dirtyHeight1_ = dirtyWidth1_ = 1;
    dirtyHeight2_ = dirtyWidth2_ = 0;
    if (h1 <= h2) emit headerDataChanged(Qt::Vertical, h1, h2);
    if (w1 <= w2) emit headerDataChanged(Qt::Horizontal, w1, w2);
}

void FlexGrid::setRedraw(bool on) {
    if (on == redraw_) return;
    redraw_ = on;
    // Held-back changes are sent before redrawChanged is emitted.
    if (on) flushPending();
    emit redrawChanged(on);
}

void FlexGrid::checkRow(int row) const {
    // Throws GridRangeError naming the row, rather than reading outside rows_.
    if (row < 0 || row >= rows())
        throw GridRangeError("grid row " + std::to_string(row) + " out of range");
}

void FlexGrid::checkCol(int col) const {
    if (col < 0 || col >= cols())
        throw GridRangeError("grid column " + std::to_string(col) + " out of range");
}

void FlexGrid::checkCell(int row, int col) const {
    checkRow(row);
    checkCol(col);
}

void FlexGrid::setRows(int n) {
    // Negative counts become zero. Appended rows keep cached copies because no existing cell
    // moves; shrinking drops them through rowsMoved.
    n = std::max(0, n);
    const int old = rows();
    if (n == old) return;
    if (n > old) {
        // Rows appended move no cell: copies handed out stay, unless they pile up.
        settleWritten(-1);
        // Past 4096 cached copies, appending rows clears them all instead of letting them
        // accumulate.
        if (handedOut_.size() > kHandedOutKept) {
            handedOut_.clear();
            handedOutFirstRow_ = 0;
            handedOutLastRow_ = -1;
        }
        beginInsertRows(QModelIndex(), old, n - 1);
        rows_.resize(static_cast<size_t>(n));
        endInsertRows();
        setScroll(topRow_, leftCol_); // a top row held back by too few rows comes down
        return;
    }
    // The removal is announced, the cache dropped and then the storage cut; fixed rows are capped
    // at the rows left, and the cursor is pulled back inside.
    beginRemoveRows(QModelIndex(), n, old - 1);
    rowsMoved();
    rows_.resize(static_cast<size_t>(n));
    fixedRows_ = std::min(fixedRows_, n);
    endRemoveRows();
    clampCursor();
}

void FlexGrid::setCols(int n) {
    n = std::max(0, n);
    const int old = cols();
    if (n == old) return;
    if (n > old)
        beginInsertColumns(QModelIndex(), old, n - 1);
    else
        beginRemoveColumns(QModelIndex(), n, old - 1);
    // When columns are removed, every row is rewritten: texts from column n on are cut and their
    // formats erased, so no row holds data past the last column.
    cols_.resize(static_cast<size_t>(n));
    rowsMoved();
    if (n < old) {
        for (Row& r : rows_) {
            // findEntry(n) gives the first entry to drop; rows that are already shorter have
            // nothing to cut.
            if (const std::optional<PackedEntry> e = findEntry(r.texts, n)) {
                r.texts.truncate(e->begin);
                r.texts.squeeze();
            }
            eraseFormatsIf(r.formats, [n](int c) { return c >= n; });
        }
    }
    fixedCols_ = std::min(fixedCols_, n);
    if (n > old) {
        endInsertColumns();
        setScroll(topRow_, leftCol_);
        return;
    }
    endRemoveColumns();
    clampCursor();
}

void FlexGrid::setFixedRows(int n) {
    // Fixed rows may equal rows(), making every row fixed. The model is reset because fixed cells
    // differ in background, alignment and editability.
    if (n < 0 || n > rows()) throw GridRangeError("fixed rows out of range");
    if (n == fixedRows_) return;
    beginResetModel();
    fixedRows_ = n;
    endResetModel();
    setScroll(topRow_, leftCol_);
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > cols()) throw GridRangeError("fixed columns out of range");
    if (n == fixedCols_) return;
    beginResetModel();
    fixedCols_ = n;
    endResetModel();
    setScroll(topRow_, leftCol_);
}

void FlexGrid::insertRow(int at) {
    if (at < 0 || at > rows()) throw GridRangeError("insert row out of range");
    beginInsertRows(QModelIndex(), at, at);
    rowsMoved();
    // The inserted row is empty, with no texts and no formats.
    rows_.insert(rows_.begin() + at, Row());
    endInsertRows();
}

void FlexGrid::removeRow(int at) {
    checkRow(at);
    beginRemoveRows(QModelIndex(), at, at);
    rowsMoved();
    rows_.erase(rows_.begin() + at);
    fixedRows_ = std::min(fixedRows_, rows());
    endRemoveRows();
    clampCursor();
}

void FlexGrid::addItem(const QString& tabText, int at) {
    // A negative `at` appends. Tab-separated pieces fill the columns from 0; pieces beyond cols()
    // are dropped, and so are trailing empty ones. Example: "a\t\tb\t" in a 3-column grid stores
    // a, an empty text, and b.
    if (at < 0) at = rows();
    if (at > rows()) throw GridRangeError("add item row out of range");
    Row row;
    const QStringList texts = tabText.split(QLatin1Char('\t'));
    qsizetype used = std::min<qsizetype>(texts.size(), cols());
    while (used > 0 && texts[used - 1].isEmpty())
        --used;
    for (qsizetype c = 0; c < used; ++c)
        appendPacked(row.texts, texts[c]);
    beginInsertRows(QModelIndex(), at, at);
    rowsMoved();
    rows_.insert(rows_.begin() + at, std::move(row));
    endInsertRows();
}

void FlexGrid::clear() {
    beginResetModel();
    rowsMoved();
    // The storage goes with the rows: a grid emptied after a long run holds nothing.
    rows_ = std::vector<Row>();
    cols_ = std::vector<GridCol>();
    formats_ = std::vector<GridCell>();
    formatNumbers_ = decltype(formatNumbers_)();
    // Restores the initial compaction threshold.
    formatsChecked_ = 1024;
    handedOut_ = decltype(handedOut_)();
    lastWrittenRow_ = -1;
    lastRowBytes_ = 0;
    fixedRows_ = fixedCols_ = 0;
    endResetModel();
    // Cursor and scroll are reset after the model reset, against an empty grid.
    setCursor(0, 0, 0, 0);
    setScroll(0, 0);
}

QString FlexGrid::textMatrix(int row, int col) const {
    checkCell(row, col);
    return textAt(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    // The order is store, refresh any handed-out copy, then notify, so that both views and holders
    // of cell() references see the new text.
    storeText(row, col, text);
    refreshCached(row, col);
    cellChanged(row, col);
}

QString FlexGrid::text(int row, const QString& key) const {
    const int c = colIndex(key);
    // An unknown key throws instead of reading as empty.
    if (c < 0) throw GridRangeError("no column keyed \"" + key.toStdString() + "\"");
    return textMatrix(row, c);
}

void FlexGrid::setText(int row, const QString& key, const QString& text) {
    const int c = colIndex(key);
    if (c < 0) throw GridRangeError("no column keyed \"" + key.toStdString() + "\"");
    setTextMatrix(row, c, text);
}

QString FlexGrid::colKey(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].key;
}

void FlexGrid::setColKey(int col, const QString& key) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].key = key;
}

int FlexGrid::colIndex(const QString& key) const {
    // Linear search: with duplicate keys the lowest column wins, and -1 means no column has the
    // key.
    for (size_t c = 0; c < cols_.size(); ++c)
        if (cols_[c].key == key) return static_cast<int>(c);
    return -1;
}

ColDataType FlexGrid::colDataType(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].dataType;
}

void FlexGrid::setColDataType(int col, ColDataType type) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].dataType = type;
}

QString FlexGrid::colComboList(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].comboList;
}

void FlexGrid::setColComboList(int col, const QString& list) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].comboList = list;
}

QStringList FlexGrid::comboItems(int col) const {
    QString list = colComboList(col);
    // One leading '|' is ignored, so "|a|b" and "a|b" both give a and b, and an empty list gives
    // no items.
    if (list.startsWith(QLatin1Char('|'))) list.remove(0, 1);
    if (list.isEmpty()) return {};
    return list.split(QLatin1Char('|'));
}

int FlexGrid::colWidth(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].width;
}

GridAlign FlexGrid::colAlignment(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].alignment;
}

void FlexGrid::setColAlignment(int col, GridAlign alignment) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].alignment = alignment;
    // A column's alignment affects every cell in that column, so the whole column is marked
    // changed.
    if (rows() > 0) cellsChanged(0, col, rows() - 1, col);
}

GridAlign FlexGrid::fixedAlignment(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].fixedAlignment;
}

void FlexGrid::setFixedAlignment(int col, GridAlign alignment) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].fixedAlignment = alignment;
    if (fixedRows_ > 0) cellsChanged(0, col, fixedRows_ - 1, col);
}

void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    // An unchanged width returns early, so no header change is reported.
    if (cols_[static_cast<size_t>(col)].width == twips) return;
    cols_[static_cast<size_t>(col)].width = twips;
    sizeChanged(Qt::Horizontal, col);
}

bool FlexGrid::colHidden(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].hidden;
}

void FlexGrid::setColHidden(int col, bool hidden) {
    checkCol(col);
    if (cols_[static_cast<size_t>(col)].hidden == hidden) return;
    cols_[static_cast<size_t>(col)].hidden = hidden;
    sizeChanged(Qt::Horizontal, col);
}

QVariant FlexGrid::colData(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].data;
}

void FlexGrid::setColData(int col, const QVariant& v) {
    checkCol(col);
    cols_[static_cast<size_t>(col)].data = v;
}

bool FlexGrid::mergeCol(int col) const {
    checkCol(col);
    return cols_[static_cast<size_t>(col)].merge;
}

void FlexGrid::setMergeCol(int col, bool merge) {
    checkCol(col);
    if (cols_[static_cast<size_t>(col)].merge == merge) return;
    cols_[static_cast<size_t>(col)].merge = merge;
    if (rows() > 0) cellsChanged(0, col, rows() - 1, col);
}

int FlexGrid::rowHeight(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].height;
}

void FlexGrid::setRowHeight(int row, int twips) {
    checkRow(row);
    if (rows_[static_cast<size_t>(row)].height == twips) return;
    rows_[static_cast<size_t>(row)].height = twips;
    sizeChanged(Qt::Vertical, row);
}

bool FlexGrid::rowHidden(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].hidden;
}

void FlexGrid::setRowHidden(int row, bool hidden) {
    checkRow(row);
    if (rows_[static_cast<size_t>(row)].hidden == hidden) return;
    rows_[static_cast<size_t>(row)].hidden = hidden;
    sizeChanged(Qt::Vertical, row);
}

QVariant FlexGrid::rowData(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].data;
}

void FlexGrid::setRowData(int row, const QVariant& v) {
    checkRow(row);
    rows_[static_cast<size_t>(row)].data = v;
}

bool FlexGrid::mergeRow(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].merge;
}

void FlexGrid::setMergeRow(int row, bool merge) {
    checkRow(row);
    if (rows_[static_cast<size_t>(row)].merge == merge) return;
    rows_[static_cast<size_t>(row)].merge = merge;
    if (cols() > 0) cellsChanged(row, 0, row, cols() - 1);
}

void FlexGrid::setMergeCells(int mode) {
    if (mode == mergeCells_) return;
    mergeCells_ = mode;
    emit appearanceChanged();
}

const GridCell* FlexGrid::cellFormat(int row, int col) const {
    checkCell(row, col);
    return formatAt(row, col);
}

const GridCell& FlexGrid::cell(int row, int col) const {
    checkCell(row, col);
    // Widens the span of rows holding handed-out copies, starting it at this row when it is empty.
    // Later writes refresh the copy, but it is dropped when rows move, when the grid is cleared,
    // or when appending rows finds more than 4096 copies; a reference must not be kept past those.
    if (handedOutFirstRow_ > handedOutLastRow_) handedOutFirstRow_ = handedOutLastRow_ = row;
    handedOutFirstRow_ = std::min(handedOutFirstRow_, row);
    handedOutLastRow_ = std::max(handedOutLastRow_, row);
    // operator[] makes the slot on the first request, and later calls for the same cell reuse it.
    GridCell& copy = handedOut_[cellKey(row, col)];
    copy = cellRecord(row, col);
    return copy;
}

void FlexGrid::updateCell(int row, int col, const std::function<void(GridCell&)>& change) {
    checkCell(row, col);
    // Reads the whole cell and lets the caller change it. The text is stored only if it changed,
    // which saves a buffer splice. The format is always stored, which erases it when the cell went
    // back to the plain look.
    GridCell c = cellRecord(row, col);
    const QString before = c.text;
    change(c);
    if (c.text != before) storeText(row, col, c.text);
    storeFormat(row, col, c);
    refreshCached(row, col);
    cellChanged(row, col);
}

bool FlexGrid::cellBold(int row, int col) const {
    checkCell(row, col);
    const GridCell* f = formatAt(row, col);
    return f && f->bold;
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    checkCell(row, col);
    const GridCell* f = formatAt(row, col);
    return f ? f->backColor : QColor();
}

QColor FlexGrid::cellForeColor(int row, int col) const {
    checkCell(row, col);
    const GridCell* f = formatAt(row, col);
    return f ? f->foreColor : QColor();
}

bool FlexGrid::isBooleanCell(int row, int col) const {
    // Fixed rows are headers and keep plain text. There is no range check here; callers check the
    // cell first.
    return row >= fixedRows_ && cols_[static_cast<size_t>(col)].dataType == ColDataType::Boolean;
}

int FlexGrid::cellChecked(int row, int col) const {
    checkCell(row, col);
    if (isBooleanCell(row, col))
        return parseBooleanCell(textAt(row, col)).value_or(false) ? CheckChecked : CheckUnchecked;
    const GridCell* f = formatAt(row, col);
    return f ? f->checked : CheckNone;
}

void FlexGrid::setCellChecked(int row, int col, int state) {
    checkCell(row, col);
    if (isBooleanCell(row, col)) {
        // Both checked states store "True"; every other state, grayed included, stores "False".
        const bool on = state == CheckChecked || state == CheckTSChecked;
        setTextMatrix(row, col, on ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    }
    // Other cells keep the state in their format, so it survives text edits.
    updateCell(row, col, [state](GridCell& c) { c.checked = state; });
}
void FlexGrid::setCellBold(int row, int col, bool bold) {
    updateCell(row, col, [bold](GridCell& c) { c.bold = bold; });
}
void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    updateCell(row, col, [&color](GridCell& c) { c.backColor = color; });
}
void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    updateCell(row, col, [&color](GridCell& c) { c.foreColor = color; });
}
void FlexGrid::setCellFlood(int row, int col, const QColor& color, double percent) {
    updateCell(row, col, [&color, percent](GridCell& c) {
        c.floodColor = color;
        c.floodPercent = percent;
    });
}
void FlexGrid::setCellAlignment(int row, int col, GridAlign alignment) {
    updateCell(row, col, [alignment](GridCell& c) { c.alignment = alignment; });
}
void FlexGrid::setCellPicture(int row, int col, const QString& picture) {
    updateCell(row, col, [&picture](GridCell& c) { c.picture = picture; });
}

GridAlign FlexGrid::effectiveAlignment(int row, int col) const {
    checkCell(row, col);
    const GridCell* f = formatAt(row, col);
    // The cell's own alignment comes first, then the column's fixed or normal alignment by row;
    // General then picks RightCenter for text parseNumber reads as a number, else LeftCenter.
    GridAlign a = f ? f->alignment : GridAlign::Default;
    if (a == GridAlign::Default) {
        const GridCol& column = cols_[static_cast<size_t>(col)];
        a = row < fixedRows_ ? column.fixedAlignment : column.alignment;
    }
    if (a == GridAlign::General)
        return parseNumber(textAt(row, col)) ? GridAlign::RightCenter : GridAlign::LeftCenter;
    // Values outside the known range fall back to LeftCenter instead of reaching data()'s
    // alignment tables.
    if (a < GridAlign::LeftTop || a > GridAlign::General) return GridAlign::LeftCenter;
    return a;
}

void FlexGrid::setBackColor(const QColor& c) {
    if (c == backColor_) return;
    backColor_ = c;
    emit appearanceChanged();
}

void FlexGrid::setGridLines(bool on) {
    if (on == gridLines_) return;
    gridLines_ = on;
    emit appearanceChanged();
}

void FlexGrid::setHighLight(int mode) {
    if (mode == highLight_) return;
    highLight_ = mode;
    emit appearanceChanged();
}

void FlexGrid::setImeOpen(bool open) {
    if (open == imeOpen_) return;
    imeOpen_ = open;
    emit imeChanged(open);
}

void FlexGrid::setCursor(int row, int col, int rowSel, int colSel) {
    // Emits only when something changed, so setting the same cursor again causes no redraw.
    if (row == row_ && col == col_ && rowSel == rowSel_ && colSel == colSel_) return;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    emit cursorChanged();
}

// A cursor set by code takes the selection with it: the cursor cell alone is selected.
void FlexGrid::setRow(int r) {
    checkRow(r);
    setCursor(r, col_, r, col_);
}
void FlexGrid::setCol(int c) {
    checkCol(c);
    setCursor(row_, c, row_, c);
}
// Moving the selection end leaves the cursor in place, so the selection stretches from the cursor.
void FlexGrid::setRowSel(int r) {
    checkRow(r);
    setCursor(row_, col_, r, colSel_);
}
void FlexGrid::setColSel(int c) {
    checkCol(c);
    setCursor(row_, col_, rowSel_, c);
}

// Both corners are checked before the cursor moves, so a bad corner leaves the old selection as it
// was.
void FlexGrid::select(int row, int col, int rowSel, int colSel) {
    checkCell(row, col);
    checkCell(rowSel, colSel);
    setCursor(row, col, rowSel, colSel);
}

int FlexGrid::lastTopRow() const {
    const int last = std::max(0, rows() - 1);
    // With a view, the view supplies the last top row, clamped into the grid; without one, any row
    // can be the top row.
    return view_ ? std::clamp(view_->lastTopRow(), 0, last) : last;
}

int FlexGrid::lastLeftCol() const {
    const int last = std::max(0, cols() - 1);
    return view_ ? std::clamp(view_->lastLeftCol(), 0, last) : last;
}

// Top row and left column within the scroll range; the change is announced.
void FlexGrid::setScroll(int top, int left) {
    // The lowest top is the first scrollable row, capped at the last row; the highest is the
    // view's last top row, never below the lowest. Example: with 2 fixed rows and a view allowing
    // tops up to 40, top 60 becomes 40 and top 0 becomes 2.
    const int firstTop = std::min(fixedRows_, std::max(0, rows() - 1));
    const int firstLeft = std::min(fixedCols_, std::max(0, cols() - 1));
    top = std::clamp(top, firstTop, std::max(firstTop, lastTopRow()));
    left = std::clamp(left, firstLeft, std::max(firstLeft, lastLeftCol()));
    if (top == topRow_ && left == leftCol_) return;
    const int oldTop = topRow_, oldLeft = leftCol_;
    topRow_ = top;
    leftCol_ = left;
    emit scrolled(oldTop, oldLeft, top, left);
}

void FlexGrid::setTopRow(int r) {
    setScroll(r, leftCol_);
}

void FlexGrid::setLeftCol(int c) {
    setScroll(topRow_, c);
}

void FlexGrid::setViewLink(GridViewLink* view) {
    view_ = view;
    // A new view can allow a different range, so the position is clamped again.
    setScroll(topRow_, leftCol_);
}

void FlexGrid::showCell(int row, int col) {
    checkCell(row, col);
    if (view_) {
        // The view measures with every size set so far, those redraw off holds back too (a
        // row written with its height): by the old sizes it would show the cell cut.
        if (!redraw_) flushPendingSizes();
        view_->showCell(row, col);
        return;
    }
    // Without a view the visible extent is unknown: the grid scrolls only back up to a
    // cell before the top row or left column.
    setScroll(row < fixedRows_ ? topRow_ : std::min(topRow_, row),
              col < fixedCols_ ? leftCol_ : std::min(leftCol_, col));
}

void FlexGrid::showNewestRow(int row, int col) {
    // The flag is set only for this call and restored on return, even when showCell throws.
    const QScopedValueRollback showing(showingNewestRow_, true);
    showCell(row, col);
}

void FlexGrid::clampCursor() {
    // An empty grid clamps the cursor and selection to 0.
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    setCursor(std::min(row_, lastRow), std::min(col_, lastCol), std::min(rowSel_, lastRow),
              std::min(colSel_, lastCol));
    setScroll(topRow_, leftCol_);
}

void FlexGrid::assign(std::vector<GridRow> rows, std::vector<GridCol> cols, int fixedRows,
                      int fixedCols, int mergeCells) {
    // Every check runs before anything changes, so a throw leaves the grid as it was; the rows are
    // packed before the reset, so views see a single reset.
    for (const GridRow& r : rows)
        if (r.cells.size() != cols.size()) throw GridRangeError("row width differs from columns");
    if (fixedRows < 0 || fixedRows > static_cast<int>(rows.size()) || fixedCols < 0 ||
        fixedCols > static_cast<int>(cols.size()))
        throw GridRangeError("fixed counts out of range");
    std::vector<Row> stored;
    stored.reserve(rows.size());
    for (const GridRow& r : rows)
        stored.push_back(fromRecord(r));
    // Frees the records once they are packed, before the stored rows are installed.
    rows.clear();
    beginResetModel();
    rowsMoved();
    rows_ = std::move(stored);
    cols_ = std::move(cols);
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    mergeCells_ = mergeCells;
    endResetModel();
    clampCursor();
    emit appearanceChanged();
}

namespace {

// One key cell of a row prepared for comparison.
struct SortValue {
    QString text;
    std::optional<double> number;
};

int compareTexts(const QString& a, const QString& b) {
    // Case-insensitive first, then case-sensitive to break ties, so "abc" and "ABC" never compare
    // equal.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

// <0, 0, >0 as a sorts before, with or after b under the key.
int compareValues(const SortValue& a, const SortValue& b, const SortKey& key) {
    const bool aEmpty = a.text.isEmpty(), bEmpty = b.text.isEmpty();
    // Example: empty against "x" gives 1. This is returned before the descending flip, which is
    // why empties stay last.
    if (aEmpty || bEmpty) return int(aEmpty) - int(bEmpty); // empty last in both directions
    int c = 0;
    // The numeric comparison applies only when at least one side parsed; two texts that neither
    // parse fall back to text order.
    if (key.compare == SortCompare::Numeric && (a.number || b.number)) {
        if (a.number && b.number)
            c = *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
        else
            c = a.number ? -1 : 1; // numbers before texts
    } else {
        c = compareTexts(a.text, b.text);
    }
    return key.descending ? -c : c;
}

} // namespace

void FlexGrid::sortRows(int first, int last, const std::vector<SortKey>& keys) {
    // The bounds may come in either order. The keys are read once per row up front, so the
    // comparison does no parsing, and the stable sort keeps rows with equal keys in their old
    // order.
    if (first > last) std::swap(first, last);
    checkRow(first);
    checkRow(last);
    for (const SortKey& k : keys)
        checkCol(k.col);
    const size_t n = static_cast<size_t>(last - first + 1);
    std::vector<std::vector<SortValue>> values(n);
    for (size_t i = 0; i < n; ++i) {
        const int r = first + int(i);
        for (const SortKey& k : keys) {
            const QString t = textAt(r, k.col);
            values[i].push_back(
                {t, k.compare == SortCompare::Numeric ? parseNumber(t) : std::nullopt});
        }
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int c = compareValues(values[a][k], values[b][k], keys[k]);
            if (c != 0) return c < 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(n);
    // Rows are moved out in the new order and moved back into the same span; rows outside
    // first..last stay where they are.
    for (size_t i : order)
        sorted.push_back(std::move(rows_[static_cast<size_t>(first) + i]));
    // A model reset is used because any row in the span may have moved; handed-out copies are
    // dropped along with it.
    beginResetModel();
    rowsMoved();
    std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
    endResetModel();
}

int FlexGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}
int FlexGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols();
}

QVariant FlexGrid::data(const QModelIndex& index, int role) const {
    // Indexes past the grid return an empty QVariant instead of throwing.
    if (!index.isValid() || index.row() >= rows() || index.column() >= cols()) return {};
    const GridCell c = cellRecord(index.row(), index.column());
    // A cell is fixed when it lies in a fixed row or a fixed column; such cells default to the
    // fixed background.
    const bool fixed = index.row() < fixedRows_ || index.column() < fixedCols_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::CheckStateRole:
        // Goes through cellChecked, so boolean columns show their text as a check box.
        switch (cellChecked(index.row(), index.column())) {
        case CheckChecked:
        case CheckTSChecked:
            return Qt::Checked;
        case CheckUnchecked:
        case CheckTSUnchecked:
            return Qt::Unchecked;
        case CheckTSGrayed:
            return Qt::PartiallyChecked;
        default:
            return {};
        }
    case Qt::BackgroundRole:
        if (c.backColor.isValid()) return c.backColor;
        if (fixed) return backColorFixed_;
        return backColor_.isValid() ? QVariant(backColor_) : QVariant();
    case Qt::ForegroundRole:
        return c.foreColor.isValid() ? QVariant(c.foreColor) : QVariant();
    case Qt::TextAlignmentRole: {
        static const int kHorizontal[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        static const int kVertical[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        // The number is split as a / 3 for the horizontal table and a % 3 for the vertical one: a
        // value of 5 gives AlignHCenter | AlignBottom.
        const int a = static_cast<int>(effectiveAlignment(index.row(), index.column()));
        return QVariant(kHorizontal[a / 3] | kVertical[a % 3]);
    }
    default:
        return {};
    }
}

bool FlexGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        setTextMatrix(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        // Anything but Qt::Checked, partially checked included, sets the cell unchecked.
        setCellChecked(index.row(), index.column(),
                       value.toInt() == Qt::Checked ? CheckChecked : CheckUnchecked);
        return true;
    }
    return false;
}

Qt::ItemFlags FlexGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only cells outside the fixed rows and columns are editable; any cell with a check state,
    // fixed or not, is checkable.
    if (index.row() >= fixedRows_ && index.column() >= fixedCols_) f |= Qt::ItemIsEditable;
    if (cellChecked(index.row(), index.column()) != CheckNone) f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace kova::platform
