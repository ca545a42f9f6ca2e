// The grid model that every sheet and table of the program is built on: rows and columns
// with fixed (header) rows and columns, cell texts addressed by position or by column key,
// per-cell, per-row and per-column attributes, the cursor and selection, and the redraw
// switch. A QTableView shows it directly (it is a QAbstractTableModel); the model never
// knows whether a view exists. Lengths are in twips, as the sheets store them.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kova::platform {

class GridEdit;

// Column data types a grid column can carry (the sheets' cell types).
enum class ColDataType : int {
    Empty = 0,
    Short = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    String = 8,
    Boolean = 11,
    Variant = 12, // number or text, as typed
};

// Check-box states of a cell: 0 none, 1 checked, 2 unchecked, 3 three-state checked,
// 4 three-state unchecked, 5 three-state grey.
enum CellChecked : int {
    CheckNone = 0,
    CheckChecked = 1,
    CheckUnchecked = 2,
    CheckTSChecked = 3,
    CheckTSUnchecked = 4,
    CheckTSGrayed = 5,
};

// Merge modes of the grid (how equal neighbouring cells are shown merged).
enum MergeMode : int {
    MergeNever = 0,
    MergeFree = 1,
    MergeRestrictRows = 2,
    MergeRestrictColumns = 3,
    MergeRestrictAll = 4,
    MergeFixedOnly = 5,
};

// Alignment of cell contents, by the grid's numbers: horizontal position (left, centre,
// right) times 3 plus vertical position (top, centre, bottom); General puts text left and
// numbers right, both vertically centred. Default (cells only) takes the column's setting.
enum class GridAlign : int {
    Default = -1,
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9,
};

// The system's grey text colour as a cell's fore colour: a cell of an input sheet is
// read-only exactly when its fore colour is this value. It is a marker, not a colour to
// paint with: views draw it in their palette's disabled-text colour, and grid files keep
// it as it is.
inline const QColor kGrayTextColor = QColor::fromRgba(0x80000011u);

struct GridCell {
    QString text;
    int checked = CheckNone;
    bool bold = false;
    QColor backColor;        // invalid: the grid's own colour
    QColor foreColor;        // invalid: the grid's own colour
    QColor floodColor;       // flood bar colour
    double floodPercent = 0; // bar width in % of the cell; < 0 from the right; 0 no bar
    GridAlign alignment = GridAlign::Default;
    QString picture; // picture id (an image key); empty for none
};

struct GridRow {
    std::vector<GridCell> cells;
    int height = 255; // twips
    bool hidden = false;
    QVariant data;
    bool merge = false;
};

struct GridCol {
    QString key;
    ColDataType dataType = ColDataType::Empty;
    QString comboList; // drop-down list, items each preceded by "|"
    int width = 800;   // twips
    bool hidden = false;
    QVariant data;
    bool merge = false;
    GridAlign alignment = GridAlign::LeftCenter;        // data cells
    GridAlign fixedAlignment = GridAlign::CenterCenter; // cells of the fixed rows
};

// What a view tells the grid about itself. A grid without a view keeps its own rules:
// the top row may go down to the last row, showCell only scrolls up, and texts are
// measured by an estimate of the character widths.
class GridViewLink {
public:
    virtual ~GridViewLink() = default;
    // The largest top row and left column the view's scroll range allows.
    virtual int lastTopRow() const = 0;
    virtual int lastLeftCol() const = 0;
    // Scrolls the view (through setTopRow / setLeftCol) so that the cell is in view.
    virtual void showCell(int row, int col) = 0;
    // Width of a text in the view's grid font, in twips (without cell margins).
    virtual int textWidthTwips(const QString& text, bool bold) const = 0;
};

// How a sort compares the texts of a key column. Numeric: texts that read as numbers
// compare by value and come before the other texts; Text: every text compares as text.
// Texts compare without regard to letter case first, then with it.
enum class SortCompare { Numeric, Text };

struct SortKey {
    int col = 0;
    bool descending = false;
    SortCompare compare = SortCompare::Numeric;
};

class FlexGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGrid(QObject* parent = nullptr);

    // Size. Setting 0 rows (or 0 columns) discards every row (column); growing adds empty
    // rows or columns. Fixed counts never exceed the totals.
    int rows() const { return static_cast<int>(rows_.size()); }
    void setRows(int n);
    int cols() const { return static_cast<int>(cols_.size()); }
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    // Inserts an empty row at `at` (rows from there move down); at == rows() appends.
    void insertRow(int at);
    void removeRow(int at);
    // Adds a row whose cells from column 0 on take the TAB-separated texts (texts beyond
    // the last column are dropped); at -1 appends, otherwise the row is inserted there.
    void addItem(const QString& tabText, int at = -1);
    // Discards everything: no rows, no columns, no fixed counts, cursor at 0.
    void clear();

    // Cell text by position and by column key (an unknown key throws GridRangeError).
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString text(int row, const QString& key) const;
    void setText(int row, const QString& key, const QString& text);

    // Columns.
    QString colKey(int col) const;
    void setColKey(int col, const QString& key);
    int colIndex(const QString& key) const; // -1 when no column has the key
    ColDataType colDataType(int col) const;
    void setColDataType(int col, ColDataType type);
    QString colComboList(int col) const;
    void setColComboList(int col, const QString& list);
    // The items of a column's drop-down list ("|a|b" gives a, b).
    QStringList comboItems(int col) const;
    // Alignment of the column's data cells and of its cells in the fixed rows.
    GridAlign colAlignment(int col) const;
    void setColAlignment(int col, GridAlign alignment);
    GridAlign fixedAlignment(int col) const;
    void setFixedAlignment(int col, GridAlign alignment);
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    QVariant colData(int col) const;
    void setColData(int col, const QVariant& v);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);

    // Rows.
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& v);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    int mergeCells() const { return mergeCells_; }
    void setMergeCells(int mode);

    // Cells. The record returned is a copy the grid keeps for the caller: it follows later
    // writes to the cell and stays valid until rows or columns are added, removed or moved.
    const GridCell& cell(int row, int col) const;
    // The attributes of a cell (the record's text left empty), or null when it has none:
    // the grid's own record, shared by the cells that look alike, valid until the grid
    // changes. Cheaper than cell() where many cells are read (a grid file).
    const GridCell* cellFormat(int row, int col) const;
    // Changes several attributes of a cell at once; the views hear of it afterwards.
    void updateCell(int row, int col, const std::function<void(GridCell&)>& change);
    // Check-box state. In a Boolean column the check box is the cell's value: below the
    // fixed rows it reads 1 when the text reads as true ("True", a non-zero number) and 2
    // otherwise, and setting it writes "True" (states 1 and 3) or "False" (the others).
    int cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, int state);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& c);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& c);
    void setCellFlood(int row, int col, const QColor& c, double percent);
    void setCellAlignment(int row, int col, GridAlign alignment);
    void setCellPicture(int row, int col, const QString& picture);
    // The alignment a cell is shown with: its own, else its column's (fixed or data);
    // General resolved by the text (numbers right, other texts left).
    GridAlign effectiveAlignment(int row, int col) const;
    // Whether the cell lies in a fixed row or a fixed column.
    bool isFixedCell(int row, int col) const {
        return row < fixedRows_ || col < fixedCols_;
    }
    // The grid's own colours of fixed cells (the ratio rows and marks take them).
    QColor backColorFixed() const { return backColorFixed_; }
    QColor foreColorFixed() const { return foreColorFixed_; }

    // Presentation settings the views and the printout follow.
    // The back colour of data cells without a colour of their own (invalid: the view's).
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    bool gridLines() const { return gridLines_; }
    void setGridLines(bool on);
    // Marking of the selection: 0 never, 1 always, 2 while the view has the focus.
    int highLight() const { return highLight_; }
    void setHighLight(int mode);
    // The input method editor of the views and their cell editors (open or closed).
    bool imeOpen() const { return imeOpen_; }
    void setImeOpen(bool open);

    // Cursor and selection: (row, col) is the cursor cell, (rowSel, colSel) the far
    // corner; either may be the smaller. Setting the cursor row or column makes the
    // cursor cell the whole selection; setRowSel, setColSel and select set a range.
    int row() const { return row_; }
    void setRow(int r);
    int col() const { return col_; }
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    void setRowSel(int r);
    int colSel() const { return colSel_; }
    void setColSel(int c);
    void select(int row, int col, int rowSel, int colSel);
    // The first scrollable row and column in view. Kept within the scroll range: from
    // the first row (column) after the fixed ones to the view's last top row (left
    // column), or to the last row (column) without a view.
    int topRow() const { return topRow_; }
    void setTopRow(int r);
    int leftCol() const { return leftCol_; }
    void setLeftCol(int c);
    // Scrolls the cell into view (moves the top row / left column when needed).
    void showCell(int row, int col);
    // Shows the row just written at the end of a table that grows row by row during a run
    // (the Solver table), as showCell does: once the view is full the view moves by the
    // rows written, and a window's scroll step (fncFlexGridScrollStep) leaves that as it is.
    void showNewestRow(int row, int col);
    // True while showNewestRow scrolls the grid.
    bool showingNewestRow() const { return showingNewestRow_; }
    // The view that shows the grid, or null; the view sets and clears it.
    GridViewLink* viewLink() const { return view_; }
    void setViewLink(GridViewLink* view);
    // The edit pipeline of the grid: editor state, edit events and their handler.
    GridEdit& edit() const { return *edit_; }

    // Reorders the rows first..last (either order) by the keys, the first key deciding
    // first; whole rows move with their attributes, and rows with equal keys keep their
    // order. Empty texts go last in either direction.
    void sortRows(int first, int last, const std::vector<SortKey>& keys);

    // Replaces the whole grid at once (a loaded grid file): rows, columns, fixed counts
    // and merge mode; the cursor and scroll position are kept inside the new grid.
    void assign(std::vector<GridRow> rows, std::vector<GridCol> cols, int fixedRows, int fixedCols,
                int mergeCells);

    // Redraw switch. While off, the views do not repaint and the cells written are only
    // gathered; switching it back on tells the views once which cells and sizes changed.
    // Structural changes (rows, columns, fixed counts, load, sort, clear) are announced
    // at once in either state, before and after they happen.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Read access for the file format: one row, and every row (copies).
    GridRow rowRecord(int row) const;
    std::vector<GridRow> rowStore() const;
    const std::vector<GridCol>& colStore() const { return cols_; }

signals:
    // The cursor cell or the far corner of the selection moved.
    void cursorChanged();
    // The top row or the left column changed (by a view or by code).
    void scrolled(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void redrawChanged(bool on);
    // A presentation setting or the merge mode changed: the views repaint.
    void appearanceChanged();
    void imeChanged(bool open);

private:
    void checkCell(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void cellChanged(int row, int col);
    void cellsChanged(int row1, int col1, int row2, int col2);
    void sizeChanged(Qt::Orientation o, int index);
    void flushPending();
    void flushPendingSizes();
    void clampCursor();
    void setCursor(int row, int col, int rowSel, int colSel);
    void setScroll(int top, int left);
    bool isBooleanCell(int row, int col) const;
    int lastTopRow() const;
    int lastLeftCol() const;

    // The cells of a row that have attributes, by column, each with the number of its
    // format in the grid's list of formats; the first one is kept in the row itself.
    struct RowFormats {
        int firstCol = -1; // -1: none
        quint32 firstId = 0;
        std::unique_ptr<std::vector<std::pair<int, quint32>>> rest;
    };
    // A row as stored. Result tables grow by a row a step over long runs, so a row keeps
    // its texts packed in one buffer (see flexgrid.cpp), and only the cells that have
    // attributes refer to a format, each distinct format kept once by the grid.
    struct Row {
        QByteArray texts;
        RowFormats formats;
        QVariant data;
        int height = 255; // twips
        bool hidden = false;
        bool merge = false;
    };
    Row fromRecord(const GridRow& record);
    QString textAt(int row, int col) const;
    void storeText(int row, int col, const QString& text);
    const GridCell* formatAt(int row, int col) const;
    void storeFormat(int row, int col, const GridCell& cell);
    quint32 formatNumber(const GridCell& cell);
    void dropUnusedFormats();
    GridCell cellRecord(int row, int col) const;
    void refreshCached(int row, int col);
    void rowsMoved(); // row or column indices changed: the copies handed out go
    void settleWritten(int row);

    std::vector<Row> rows_;
    std::vector<GridCol> cols_;
    // The distinct formats of the cells (texts empty), by number, and the numbers by a
    // hash of the format; formats no cell uses any more are let go now and then.
    std::vector<GridCell> formats_;
    std::unordered_multimap<size_t, quint32> formatNumbers_;
    size_t formatsChecked_ = 1024; // the list's size at which unused ones are looked for
    // Copies of cell records handed out by cell(), by (row, column).
    mutable std::unordered_map<quint64, GridCell> handedOut_;
    mutable int handedOutFirstRow_ = 0, handedOutLastRow_ = -1; // the rows they lie in
    qsizetype lastRowBytes_ = 0; // the text buffer of the row written before, to reserve
    int lastWrittenRow_ = -1; // its text buffer may hold room to grow
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0, topRow_ = 0, leftCol_ = 0;
    int mergeCells_ = MergeNever;
    bool redraw_ = true;
    bool showingNewestRow_ = false;
    // Cells, rows and columns changed while redraw was off (first > last: none).
    int dirtyRow1_ = 1, dirtyRow2_ = 0, dirtyCol1_ = 1, dirtyCol2_ = 0;
    int dirtyHeight1_ = 1, dirtyHeight2_ = 0, dirtyWidth1_ = 1, dirtyWidth2_ = 0;
    QColor backColorFixed_ = QColor(212, 208, 200);
    QColor foreColorFixed_ = QColor(0, 0, 0);
    QColor backColor_;
    bool gridLines_ = true;
    int highLight_ = 1;
    bool imeOpen_ = true;
    GridViewLink* view_ = nullptr;
    std::unique_ptr<GridEdit> edit_;

public:
    ~FlexGrid() override;
};

// A coordinate outside the grid.
class GridRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

} // namespace kova::platform
