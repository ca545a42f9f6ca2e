/*
 * Builds the point-generator dialog for one kind as a three-page wizard: the arrangement shape
 * group, the dimension boxes A, B, C, T and L with their drawing, and the counts, Set Top and
 * width ratio. loadPointEntries fills the widgets through fill, and entries() reads them back.
 * Each edit calls drawPreview, which draws the current entries on the section figure. showPage
 * asks pointPageState which buttons, boxes, drawing and focus suit the current page and shape.
 * finish checks the entries and either focuses the refused box or stores them and runs the kind's
 * generator on the grid.
 */
#include "generators/gui/frm_add_point.h"

#include "charts/chart_style.h"
#include "generators/gui/artwork.h"
#include "generators/previews.h"
#include "generators/section_figure.h"
#include "platform/gui/text_box.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "util/gui/window_control.h"
#include "util/placement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::generators::gui {

// kind_ does three jobs: it is the base dialog's tag, it is cast to model::ObjectKind to pick the
// row template, and finish switches on it to pick the generator.
frmAddPoint::frmAddPoint(int kind, platform::FlexGrid& grid, QWidget* parent)
    : GeneratorDialog(QStringLiteral("frmAddPoint"), QString::number(kind), parent), kind_(kind),
      grid_(grid) {
    buildFrame({buildShapesPage(), buildDimensionsPage(), buildNumbersPage()},
               QStringLiteral("Maximize Figure"));
    // The size is fixed from the hint only after all three pages exist, so it fits the largest
    // page.
    setFixedSize(sizeHint());
    handle([&] {
        util::fncControlDialogRestore(this);
        setWindowTitle(pointCaption(kind_));
        // The order matters. fill runs before loading_ is cleared, so the count boxes' textChanged
        // handlers skip the preview while the stored entries go in. loading_ is cleared before
        // showPage and drawPreview so that the first preview is drawn.
        template_ = readRowTemplate(static_cast<model::ObjectKind>(kind_));
        readFigureState();
        fill(loadPointEntries(kind_));
        loading_ = false;
        page_ = 0;
        showPage();
        drawPreview();
    });
    // This clears loading_ again after handle returns, so later edits redraw the preview whatever
    // happened inside the lambda.
    loading_ = false;
}

QWidget* frmAddPoint::buildShapesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Select an Arrangement Shape Group"));
    auto* row = new QHBoxLayout(frame);
    QList<QAbstractButton*> buttons;
    const ShapePicture pictures[3] = {ShapePicture::PointTrapezoid, ShapePicture::PointEllipse,
                                      ShapePicture::PointLine};
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* b = pictureOption(QStringLiteral("Option01_%1").arg(i), shapePicture(pictures[i]));
        row->addWidget(b);
        buttons << b;
    }
    row->addStretch();
    column->addWidget(frame);
    column->addStretch();
    shape_ = optionGroup(buttons);
    // The clicked id is ignored because drawPreview reads the checked shape itself through
    // entries().
    connect(shape_, &QButtonGroup::idClicked, this, [this](int) { handle([&] { drawPreview(); }); });
    return page;
}

QWidget* frmAddPoint::buildDimensionsPage() {
    auto* page = new QWidget;
    auto* top = new QHBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Dimension"));
    auto* g = new QGridLayout(frame);
    const char* letters[5] = {"A", "B", "C", "T", "L"};
    for (int i = 0; i < 5; ++i) {
        // Boxes 0 to 2 are named Text11_0 to Text11_2, and boxes 3 and 4 are named Text13_0 and
        // Text13_1. For example, i = 4 gives Text13_1.
        const QString name = i < 3 ? QStringLiteral("Text11_%1").arg(i) : QStringLiteral("Text13_%1").arg(i - 3);
        // The box type is looked up each time from the index and the shape checked at that moment,
        // so changing the shape changes what a box accepts without rebuilding it. Only A has its
        // own leave handler.
        boxes_[i] = numberBox(
            name, [this, i] { return pointBoxType(i, shape_->checkedId()); },
            i == PointA ? std::function<bool()>([this] { return leaveA(); })
                        : std::function<bool()>([this] {
                              drawPreview();
                              return false;
                          }));
        g->addWidget(new QLabel(QLatin1String(letters[i])), i, 0);
        g->addWidget(boxes_[i], i, 1);
    }
    // Stretching the empty row under the five boxes keeps them packed at the top.
    g->setRowStretch(5, 1);
    top->addWidget(frame);
    const DimensionDrawing d[3] = {DimensionDrawing::PointTrapezoid, DimensionDrawing::PointEllipse,
                                   DimensionDrawing::PointLine};
    // All three drawings are created here. showPage hides them all and then shows only the one the
    // page state names.
    for (int i = 0; i < 3; ++i) {
        drawings_[i] = new QLabel;
        drawings_[i]->setObjectName(QStringLiteral("Image11_%1").arg(i));
        drawings_[i]->setPixmap(dimensionDrawing(d[i]));
        drawings_[i]->setFrameShape(QFrame::StyledPanel);
    }
    top->addWidget(drawingPlace({drawings_[0], drawings_[1], drawings_[2]}));
    return page;
}

QWidget* frmAddPoint::buildNumbersPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Number"));
    auto* g = new QGridLayout(frame);
    const char* labels[2] = {"H", "V"};
    for (int i = 0; i < 2; ++i) {
        countLabels_[i] = new QLabel(QLatin1String(labels[i]));
        countLabels_[i]->setObjectName(QStringLiteral("Label21_%1").arg(i));
        // The lambda keeps the address of the array slot, not its value. counts_[i] is still null
        // while numberBox runs, so reading *slot at leave time gets the finished box.
        QLineEdit** slot = &counts_[i];
        counts_[i] = numberBox(QStringLiteral("Text21_%1").arg(i), [] { return kTypeInteger; },
                               [this, slot] { return leaveCount(*slot); });
        spinners_[i] = spinner(QStringLiteral("UpDown21_%1").arg(i), counts_[i], kPointCountLimits);
        // The preview is redrawn on every text change to a count box, not only on leave, unless
        // the dialog is loading.
        connect(counts_[i], &QLineEdit::textChanged, this, [this] {
            if (!loading_) handle([&] { drawPreview(); });
        });
        g->addWidget(countLabels_[i], i, 0);
        g->addWidget(counts_[i], i, 1);
        g->addWidget(spinners_[i], i, 2);
    }
    setTop_ = new QCheckBox(QStringLiteral("Set Top"));
    setTop_->setObjectName(QStringLiteral("Check21"));
    connect(setTop_, &QCheckBox::clicked, this, [this] { handle([&] { drawPreview(); }); });
    g->addWidget(setTop_, 2, 0, 1, 3);
    g->setColumnStretch(3, 1);
    column->addWidget(frame);
    auto* ratioFrame = new QGroupBox(QStringLiteral("Point Width Ratio"));
    auto* r = new QHBoxLayout(ratioFrame);
    ratio_ = numberBox(QStringLiteral("Text22"), [] { return kTypeDouble; }, [this] {
        drawPreview();
        return false;
    });
    r->addWidget(ratio_);
    r->addStretch();
    column->addWidget(ratioFrame);
    column->addStretch();
    return page;
}

void frmAddPoint::fill(const PointEntries& e) {
    // QButtonGroup::button returns null for an id outside the group, so a stored shape with no
    // matching button leaves the selection unchanged.
    if (QAbstractButton* b = shape_->button(e.shape)) b->setChecked(true);
    for (int i = 0; i < 5; ++i)
        platform::setBoxText(boxes_[i], e.boxes[i]);
    platform::setBoxText(counts_[0], e.countH);
    platform::setBoxText(counts_[1], e.countV);
    // Only a stored value of exactly 1 checks the box.
    setTop_->setChecked(e.setTop == 1);
    platform::setBoxText(ratio_, e.ratio);
}

PointEntries frmAddPoint::entries() const {
    PointEntries e;
    // checkedId is -1 when no shape is checked, and it is stored as such.
    e.shape = static_cast<int16_t>(shape_->checkedId());
    for (int i = 0; i < 5; ++i)
        e.boxes[i] = boxes_[i]->text();
    e.countH = counts_[0]->text();
    e.countV = counts_[1]->text();
    e.setTop = setTop_->isChecked() ? 1 : 0;
    e.ratio = ratio_->text();
    return e;
}

// Leaving A: the ellipse and the line take B as A.
bool frmAddPoint::leaveA() {
    // With no shape checked this raises an internal error, so callers must make sure a shape is
    // checked first.
    const int shape = shape_->checkedId();
    if (shape < 0) platform::raiseInternalError("frmAddPoint.Text11_LostFocus: no shape");
    // For example, with the ellipse checked and A holding "3", B is set to "3" as well.
    if (shape == ArrangeEllipse || shape == ArrangeLine)
        platform::setBoxText(boxes_[PointB], boxes_[PointA]->text());
    drawPreview();
    return false;
}

bool frmAddPoint::leaveCount(QLineEdit* box) {
    const QString before = box->text();
    // The text is written back only when the range check changed it. The result is true exactly
    // when the box was corrected.
    const QString checked = util::rangeCheckedText(before, kPointCountLimits);
    if (checked != before) platform::setBoxText(box, checked);
    return checked != before;
}

void frmAddPoint::showPage() {
    const int shape = shape_->checkedId();
    // The page state depends on both the page and the shape. A combination it does not know raises
    // an internal error.
    const PointPageState s = pointPageState(page_, shape);
    if (!s.valid) platform::raiseInternalError("fncAddPointShowPage: page " + std::to_string(page_));
    pages_->setCurrentIndex(page_);
    applyButtons(s.buttons);
    // Dimension page: every drawing is hidden first so that a drawing left over from an earlier
    // shape does not stay visible. Then the boxes are enabled per state and one drawing is shown.
    if (page_ == 1) {
        for (QLabel* l : drawings_)
            l->setVisible(false);
        if (s.boxes)
            for (int i = 0; i < 5; ++i)
                boxes_[i]->setEnabled((*s.boxes)[i]);
        if (s.drawing >= 0) drawings_[s.drawing]->setVisible(true);
        // Rerunning A's leave handling here copies A into B if the shape became the ellipse or the
        // line since the last visit. The shape >= 0 guard avoids leaveA's error when no shape is
        // checked.
        if (shape >= 0) leaveA();
    }
    // The second count, its spinner and Set Top are shown or hidden together according to the
    // state for the checked shape.
    if (page_ == 2 && s.counts) {
        for (QLabel* l : countLabels_)
            l->setVisible(s.counts->labels);
        counts_[1]->setVisible(s.counts->secondCount);
        spinners_[1]->setVisible(s.counts->secondCount);
        setTop_->setVisible(s.counts->setTop);
    }
    switch (s.focus) {
    case PageFocus::Shape:
        focusLater(shape_->checkedButton());
        break;
    case PageFocus::BoxA:
        focusLater(boxes_[PointA]);
        break;
    case PageFocus::FirstCount:
        focusLater(counts_[0]);
        break;
    case PageFocus::Unchanged:
        break;
    }
}

void frmAddPoint::drawPreview() {
    if (loading_) return;
    charts::ChartWindow& figure = sectionFigure();
    // The marker: the width of "●" in the dialog's font times the ratio typed.
    const double bullet = QFontMetricsF(font()).horizontalAdvance(QStringLiteral("●")) * 15.0;
    // numberOrZero turns ratio text that is not a number into 0 before the marker size is derived.
    const int16_t size = charts::chartMarkerSize(bullet, numberOrZero(ratio_->text()));
    fncAddPointDrawFigure(figure.MSChart1, figure.MSChart2, pointInput(entries()), kind_, size);
}

bool frmAddPoint::finish() {
    PointEntries e = entries();
    // kNoBox means every entry passed. Any other value names the box to send the user back to.
    const int refusing = finishCheckPoint(e);
    if (refusing != kNoBox) {
        // Indices 0 to 4 are the dimension boxes, the two count constants pick H or V, and every
        // other value falls to the ratio box.
        QLineEdit* b = refusing < 5                    ? boxes_[refusing]
                       : refusing == kPointCountHBox   ? counts_[0]
                       : refusing == kPointCountVBox   ? counts_[1]
                                                       : ratio_;
        focusRefusingBox(b);
        return false;
    }
    // The count texts are written back from e so that the boxes show exactly what is stored.
    platform::setBoxText(counts_[0], e.countH);
    platform::setBoxText(counts_[1], e.countV);
    storePointEntries(kind_, e);
    const PointInput in = pointInput(e);
    bool ok = false;
    // A kind outside these four leaves ok false, which leads to the internal error below.
    switch (kind_) {
    case model::KindBar: ok = fncAddPointBars(grid_, in, template_); break;
    case model::KindPreTendon: ok = fncAddPointPreTendons(grid_, in, template_); break;
    case model::KindPosTendon: ok = fncAddPointPosTendons(grid_, in, template_); break;
    case model::KindExternal: ok = fncAddPointExternals(grid_, in, template_); break;
    default: break;
    }
    if (!ok) platform::raiseInternalError("frmAddPoint.Command1_Click: the generator of kind " +
                                          std::to_string(kind_) + " gave False");
    return true;
}

} // namespace kova::generators::gui
