// What the cell painter draws into a cell narrower than its text, on a device of 1440
// dots an inch (a twip a pixel, as a printer page is laid out), and the whole text as
// the tool tip of a cut cell on the screen.
#include "grid_fixture.h"

#include "platform/grid_metrics.h"
#include "platform/gui/grid_painter.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace kova;
using namespace kova::platform;
using kova::testing::ShownGrid;

namespace {

// A paint device that keeps the texts drawn on it, line by line (by baseline).
class TextRecorder final : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::map<double, std::map<double, QString>> byLine; // baseline -> x -> text
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        byLine[std::round(p.y())][p.x()] += item.text();
    }
    Type type() const override { return QPaintEngine::User; }
    QStringList lines() const {
        QStringList out;
        for (const auto& [y, parts] : byLine) {
            QString line;
            for (const auto& [x, text] : parts)
                line += text;
            out << line;
        }
        return out;
    }
};

class TextDevice final : public QPaintDevice {
public:
    // A device of 1440 dots an inch, or of the given resolution (the screen's, to record
    // what a widget paints).
    explicit TextDevice(int dpi = kTwipsPerInch) : dpi_(dpi) {}
    mutable TextRecorder engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 20000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 20000 * 254 / 14400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 256;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int dpi_;
};

struct Case {
    const char* text;
    const char16_t* keep; // the text the cell has room for (the cell is made that wide)
    int height;           // twips: 510 is two lines high
    QStringList drawn;    // empty: "#"s
};

// One cell `width` twips wide and `height` high at (0, 0) painted on a recording device;
// with a part in view, only as the view paints it (blocks reaching into that part).
TextRecorder& paintedCell(TextDevice& device, const QString& text, int width, int height,
                          const QRectF& seen = {}) {
    FlexGrid g;
    g.setRows(1);
    g.setCols(1);
    g.setTextMatrix(0, 0, text);
    g.setRowHeight(0, height);
    g.setColWidth(0, width);
    GridAxisSegment rows{0, 0, {{0, 0, double(height)}}};
    GridAxisSegment cols{0, 0, {{0, 0, double(width)}}};
    GridPaintStyle style;
    style.font = gridFont();
    style.markSelection = false;
    QPainter p(&device);
    paintGrid(p, g, {rows}, {cols}, style, QRegion(seen.toAlignedRect()));
    p.end();
    return device.engine;
}

// The lines drawn of the one-cell grid's cell, 255 twips high and `width` wide, in a style.
QStringList paintedLines(const FlexGrid& g, int width, const GridPaintStyle& style) {
    GridAxisSegment rows{0, 0, {{0, 0, 255.0}}};
    GridAxisSegment cols{0, 0, {{0, 0, double(width)}}};
    TextDevice device;
    QPainter p(&device);
    paintGrid(p, g, {rows}, {cols}, style);
    p.end();
    return device.engine.lines();
}

// The lines drawn of the cell.
QStringList drawnCell(const QString& text, int width, int height, const QRectF& seen = {}) {
    TextDevice device;
    return paintedCell(device, text, width, height, seen).lines();
}

// Where each line drawn of the cell starts: baseline -> left end.
std::map<double, double> drawnStarts(const QString& text, int width, int height,
                                     const QRectF& seen = {}) {
    TextDevice device;
    std::map<double, double> starts;
    for (const auto& [y, parts] : paintedCell(device, text, width, height, seen).byLine)
        if (!parts.empty()) starts[y] = parts.begin()->first;
    return starts;
}

// Two pixels more than the kept text and the margins: less than any further digit or
// letter would need.
int widthFor(const QString& keep, const QFontMetricsF& fm) {
    return static_cast<int>(std::ceil(fm.horizontalAdvance(keep))) + 2 + 2 * kCellMarginTwips;
}

// One cell per grid, a column as wide as `keep` needs and its margins; the lines drawn.
QStringList drawnInto(const Case& c, const QFontMetricsF& fm) {
    return drawnCell(QString::fromUtf8(c.text), widthFor(QString::fromUtf16(c.keep), fm),
                     c.height);
}

TEST(GridPainter, NumbersNarrowerThanTheirCellsAreDrawnRoundedAndTextsCut) {
    const QString mark = QString(QChar(kCutMark));
    const Case cases[] = {
        {"0.000393049999999835", u"0.0003930", 255, {"0.0003930"}},
        {"-4.64881579637527E-09", u"-4.649E-09", 255, {"-4.649E-09"}},
        {"313030.581960566", u"313030.58", 255, {"313030.58"}},
        {"133257.9", u"133258", 255, {"133258"}},
        {"#N/A", u"#N\u2026", 255, {"#N" + mark}},
        // Too narrow for one digit and the exponent.
        {"1.00E+05", u"1E+0", 255, {}},
        // A cell two lines high: the number stays on one line, rounded...
        {"0.00000E+00", u"0.000E+00", 510, {"0.000E+00"}},
        {"1.00E+05", u"1.00E+05", 510, {"1.00E+05"}},
        // ... and a caption wraps between its words.
        {"Curvature Total", u"Curvature", 510, {"Curvature", "Total"}},
        {"Curvature Total", u"Curvature Total", 510, {"Curvature Total"}},
        // A cut text shows as much of itself as fits, past the words that wrapped onto its
        // last line; a path breaks after its last "/" that fits, so nothing is lost
        // between the lines.
        {".../Versuch 7/Kennlinie.sst", u".../Versuch 7/Ke\u2026", 255,
         {".../Versuch 7/Ke" + mark}},
        {"Messung 17.05.2024 14:05", u"Messung 17.0\u2026", 255, {"Messung 17.0" + mark}},
        {"/home/user/Projekte_2026-12-16/Versuch 7/rc-beam.inp", u"Projekte_2026-12-1\u2026", 510,
         {"/home/user/", "Projekte_2026-12-1" + mark}},
    };
    TextDevice probe;
    const QFontMetricsF fm(gridFont(), &probe);
    for (const Case& c : cases) {
        const QStringList drawn = drawnInto(c, fm);
        if (c.drawn.isEmpty()) {
            ASSERT_EQ(drawn.size(), 1) << c.text;
            EXPECT_FALSE(drawn[0].isEmpty()) << c.text;
            EXPECT_EQ(drawn[0].count(QLatin1Char('#')), drawn[0].size()) << c.text;
        } else {
            EXPECT_EQ(drawn, c.drawn) << c.text;
        }
    }
}

// A cell scrolled partly out of view at either side is laid out at its whole width and
// cut by the edge: its number drawn whole where it would be drawn in full view, never
// fitted (rounded, "#"s) to the sliver in view; a caption keeps its words.
TEST(GridPainter, ACellPartlyOutOfViewIsLaidOutWholeAndCutByTheEdge) {
    TextDevice probe;
    const QFontMetricsF fm(gridFont(), &probe);
    const struct {
        const char* text;
        int height;
        QStringList drawn;
    } cases[] = {
        {"313030.581960566", 255, {"313030.581960566"}},
        {"200000", 255, {"200000"}},
        {"Elastic Modulus", 510, {"Elastic Modulus"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        const int whole = widthFor(text, fm);
        const std::map<double, double> inFull = drawnStarts(text, whole, c.height);
        // In view: a third of the cell on the left, then on the right, then a sliver.
        for (const QRectF& seen :
             {QRectF(whole - whole / 3, 0, 20000, 20000),
              QRectF(-20000, 0, 20000 + whole / 3, 20000), QRectF(-20000, 0, 20000 + 30, 20000)}) {
            EXPECT_EQ(drawnCell(text, whole, c.height, seen), c.drawn);
            EXPECT_EQ(drawnStarts(text, whole, c.height, seen), inFull);
        }
    }
}

// A Solid sheet in a window narrowed until its "Elastic Modulus" column is a third in view
// at the window's edge: its cells draw "200000" and its header its two words, whole and in
// their places in the whole column, cut only by the edge, never "#"s or cut captions.
TEST(GridPainter, AColumnAtTheWindowsEdgeShowsItsTextsAsFarAsTheyAreInView) {
    ShownGrid s;
    kova::testing::solidSheet(s.grid, 0);
    kova::testing::fillSolidRows(s.grid, 3);
    const int col = s.grid.colIndex("Elastic Modulus");
    ASSERT_GE(col, 0);
    s.grid.setColWidth(col, 1100); // room for "200000" and for "Modulus"
    for (int r = s.grid.fixedRows(); r < s.grid.fixedRows() + 3; ++r)
        s.grid.setText(r, "Elastic Modulus", "200000");
    s.show(1400, 300);
    const int row = s.grid.fixedRows();
    const QRect whole = s.view->cellRect(row, col);
    ASSERT_EQ(whole.width(), s.view->widthPx(s.grid.colWidth(col)));
    // Narrowed so that the window ends a third into the column.
    const int edge = s.view->viewport()->geometry().right() + 1;
    s.view->resize(s.view->width() - (edge - (whole.left() + whole.width() / 3)), s.view->height());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect r = s.view->cellRect(row, col);
            return r.isValid() && r.width() < whole.width() / 2;
        },
        10000));
    ASSERT_EQ(s.view->cellRect(row, col).left(), whole.left());

    // What the view and its header pane draw, each in its own coordinates (the same
    // across: the pane lies over the view's top margin).
    TextDevice device(qRound(QFontMetricsF(gridFont()).fontDpi()));
    s.view->render(&device);
    const int left = whole.left() - s.view->viewport()->x();
    QStringList inColumn; // the texts drawn from the column's left edge on
    for (const auto& [y, parts] : device.engine.byLine)
        for (const auto& [x, text] : parts)
            if (x >= left && x < left + whole.width()) inColumn << text;
    const std::string drawn = inColumn.join('|').toStdString();
    EXPECT_EQ(inColumn.count("200000"), 3) << drawn;
    EXPECT_TRUE(inColumn.contains("Elastic")) << drawn;
    EXPECT_TRUE(inColumn.contains("Modulus")) << drawn;
    EXPECT_FALSE(inColumn.join(QString()).contains(QLatin1Char('#'))) << drawn;
    EXPECT_FALSE(inColumn.join(QString()).contains(QChar(kCutMark))) << drawn;
}

// A header caption beside its check box, as the Section Parameter table's option captions,
// prints as the screen shows it at the same column width: whole where the screen has room
// for the box, the gap and the caption, cut the same way where it has not. The screen
// lays the cell out in its own pixels; the printout (a device of 1440 dots an inch, on the
// screen's fit) must count the printed box as the screen counts its box.
TEST(GridPainter, ACheckBoxCaptionPrintsAsTheScreenShowsIt) {
    FlexGrid g;
    g.setRows(2);
    g.setCols(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRowHeight(0, 255);
    const QFont font = gridFont();
    const QFontMetricsF screen(font);
    const double screenPerTwip = screen.fontDpi() / kTwipsPerInch;
    const struct {
        const char* caption;
        int state;
        GridAlign align;
        double spare; // screen pixels beyond what box, gap, caption and margins take
        bool whole;
    } cases[] = {
        {"Inertia", CheckChecked, GridAlign::CenterCenter, 2, true},
        {"Overlap", CheckUnchecked, GridAlign::CenterCenter, 2, true},
        {"Overlap", CheckChecked, GridAlign::LeftCenter, 2, true},
        {"Inertia", CheckChecked, GridAlign::RightCenter, 2, true},
        {"Overlap", CheckChecked, GridAlign::CenterCenter, -12, false},
        {"Inertia", CheckUnchecked, GridAlign::LeftCenter, -12, false},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        SCOPED_TRACE(caption.toStdString() + " spare " + std::to_string(c.spare));
        g.setTextMatrix(0, 0, caption);
        g.setCellChecked(0, 0, c.state);
        g.setCellAlignment(0, 0, c.align);
        // What the screen needs: box, gap and caption between the two margins (pixels).
        const double needPx = (kCheckBoxTwips + kCheckGapTwips + 2 * kCellMarginTwips) * screenPerTwip +
                              screen.horizontalAdvance(caption);
        const int widthPx = static_cast<int>(std::ceil(needPx + c.spare));
        const int width = static_cast<int>(std::floor(widthPx / screenPerTwip));
        g.setColWidth(0, width);

        GridPaintStyle onScreen;
        onScreen.font = font;
        onScreen.pxPerTwipX = onScreen.pxPerTwipY = screenPerTwip;
        onScreen.markSelection = false;
        const QStringList shown =
            cellTextShown(g, 0, 0, QRectF(0, 0, std::lround(width * screenPerTwip),
                                          std::lround(255 * screenPerTwip)),
                          onScreen)
                .lines;
        EXPECT_EQ(shown == QStringList{caption}, c.whole) << shown.join('|').toStdString();

        GridPaintStyle onPaper;
        onPaper.font = font;
        onPaper.markSelection = false;
        onPaper.screenFit = true;
        EXPECT_EQ(paintedLines(g, width, onPaper), shown);
        TextDevice probe;
        EXPECT_EQ(cellTextShown(g, 0, 0, QRectF(0, 0, width, 255), onPaper, &probe).lines, shown);
    }
}

// Printed without ligatures, a text is still fitted as the screen draws it, its "ff"s
// joined: in a column just wide enough on the screen it prints whole, though its letters
// drawn one by one are wider than the screen's room.
TEST(GridPainter, ATextPrintedWithoutLigaturesIsFittedAsTheScreenShowsIt) {
    const QString text = QStringLiteral("Diff_Griff_Pfiff_Schiff_Stoff_Stuff_Zoff_Muff_Puff_Riff");
    const QFont font = gridFont();
    QFont apart = font;
    apart.setLetterSpacing(QFont::PercentageSpacing, 100);
    const QFontMetricsF joined(font), oneByOne(apart);
    const double screenPerTwip = joined.fontDpi() / kTwipsPerInch;
    const double margins = 2 * kCellMarginTwips * screenPerTwip;
    // Whole screen pixels: room for the joined text (with the half pixel of slack), not
    // for the letters one by one.
    const int widthPx = static_cast<int>(std::ceil(joined.horizontalAdvance(text) + margins));
    if (oneByOne.horizontalAdvance(text) <= widthPx - margins + 0.5)
        GTEST_SKIP() << "the font joins no \"ff\" narrower than its two letters";
    const int width = static_cast<int>(std::lround(widthPx / screenPerTwip));
    FlexGrid g;
    g.setRows(1);
    g.setCols(1);
    g.setTextMatrix(0, 0, text);
    g.setRowHeight(0, 255);
    g.setColWidth(0, width);

    GridPaintStyle onScreen;
    onScreen.font = font;
    onScreen.pxPerTwipX = onScreen.pxPerTwipY = screenPerTwip;
    onScreen.markSelection = false;
    EXPECT_EQ(
        cellTextShown(g, 0, 0, QRectF(0, 0, widthPx, std::lround(255 * screenPerTwip)), onScreen)
            .lines,
        QStringList{text});

    GridPaintStyle onPaper;
    onPaper.font = font;
    onPaper.markSelection = false;
    onPaper.screenFit = true;
    onPaper.ligatures = false;
    TextDevice probe;
    EXPECT_EQ(cellTextShown(g, 0, 0, QRectF(0, 0, width, 255), onPaper, &probe).lines,
              QStringList{text});
    EXPECT_EQ(paintedLines(g, width, onPaper), QStringList{text});
}

TEST(GridPainter, ACutCellOffersItsWholeTextAsItsToolTip) {
    ShownGrid s;
    s.grid.setRows(3);
    s.grid.setCols(3);
    s.grid.setFixedRows(1);
    s.grid.setTextMatrix(0, 1, "Curvature");
    s.grid.setTextMatrix(1, 1, "0.000393049999999835");
    s.grid.setTextMatrix(2, 1, "0.5");
    s.show(500, 200);
    s.view->setToolTip("Right click to pop-up");
    const struct {
        int row;
        const char* tip;
    } cells[] = {{1, "0.000393049999999835"}, {2, "Right click to pop-up"}};
    for (const auto& c : cells) {
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
        QWidget* viewport = s.at(c.row, 1);
        const QPoint at = s.centre(c.row, 1);
        QHelpEvent tip(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &tip);
        const QString expected = QString::fromLatin1(c.tip);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == expected; }, 10000))
            << c.tip << " shown: " << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

} // namespace
