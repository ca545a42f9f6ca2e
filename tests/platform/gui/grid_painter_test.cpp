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
            return kTwipsPerInch;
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
};

struct Case {
    const char* text;
    const char16_t* keep; // the text the cell has room for (the cell is made that wide)
    int height;           // twips: 510 is two lines high
    QStringList drawn;    // empty: "#"s
};

// The lines drawn of one cell `width` twips wide and `height` high at (0, 0); with a
// visible area, only what lies in it is seen.
QStringList drawnCell(const QString& text, int width, int height, const QRectF& visible = {}) {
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
    style.visible = visible;
    TextDevice device;
    QPainter p(&device);
    paintGrid(p, g, {rows}, {cols}, style);
    p.end();
    return device.engine.lines();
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

// A cell wide enough for its text but scrolled partly out of view at either side shows
// its text fitted to the part in view (a number rounded), not a fragment of the text.
TEST(GridPainter, ACellPartlyOutOfViewShowsTheLeadingPartOfItsText) {
    TextDevice probe;
    const QFontMetricsF fm(gridFont(), &probe);
    const QString text = "313030.581960566";
    const int whole = widthFor(text, fm);
    const int room = widthFor("313030.58", fm);
    const QString drawn = "313030.58";
    EXPECT_EQ(drawnCell(text, whole, 255), QStringList{text});
    // Out of view on the left, then on the right, by what leaves `room`.
    EXPECT_EQ(drawnCell(text, whole, 255, QRectF(whole - room, 0, 20000, 20000)), QStringList{drawn});
    EXPECT_EQ(drawnCell(text, whole, 255, QRectF(-20000, 0, 20000 + room, 20000)), QStringList{drawn});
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
        GridAxisSegment rows{0, 0, {{0, 0, 255.0}}};
        GridAxisSegment cols{0, 0, {{0, 0, double(width)}}};
        TextDevice device;
        QPainter p(&device);
        paintGrid(p, g, {rows}, {cols}, onPaper);
        p.end();
        EXPECT_EQ(device.engine.lines(), shown);
        TextDevice probe;
        EXPECT_EQ(cellTextShown(g, 0, 0, QRectF(0, 0, width, 255), onPaper, &probe).lines, shown);
    }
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
