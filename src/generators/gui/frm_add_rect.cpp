/*
 * Builds the Add Solid wizard with three pages: whole and hollow shape groups, thirteen dimension
 * boxes with their drawings, and the fibre settings. loadRectEntries fills the widgets through
 * fill, and entries() reads them back. Shape, box and fibre edits redraw the preview through
 * drawPreview. wholeShapeClicked and fibreModeClicked switch which controls are enabled and run
 * both from clicks and from fill. showPage asks rectPageState which buttons, boxes, drawings and
 * focus fit the page and the two shapes. finish checks the entries, stores them and appends the
 * solid's rows, or reports an invalid section.
 */
#include "generators/gui/frm_add_rect.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kova::generators::gui {

namespace {

// Builds one framed dimension picture with the object name given. showPage decides whether it is
// visible.
QLabel* drawingLabel(const QString& name, DimensionDrawing d) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setPixmap(dimensionDrawing(d));
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// The eight whole letters label boxes 0 to 7, and the five hollow letters label boxes 8 to 12, in
// the same order.
const char* const kWholeLetters[8] = {"A", "B", "C", "D", "E", "F", "T", "L"};
const char* const kHollowLetters[5] = {"a", "b", "c", "t", "l"};

} // namespace

frmAddRect::frmAddRect(platform::FlexGrid& grid, QWidget* parent)
    : GeneratorDialog(QStringLiteral("frmAddRect"), kRectTag, parent), grid_(grid) {
    buildFrame({buildShapesPage(), buildDimensionsPage(), buildFibresPage()},
               QStringLiteral("Maximize figure"));
    setFixedSize(sizeHint());
    handle([&] {
        util::fncControlDialogRestore(this);
        setWindowTitle(QStringLiteral("Add Solid"));
        // mSolid is the Solid row template that finish passes to fncAddRectSolids.
        mSolid = readRowTemplate(model::KindSolid);
        readFigureState();
        fill(loadRectEntries());
        loading_ = false;
        page_ = 0;
        showPage();
        drawPreview();
    });
    loading_ = false;
}

QWidget* frmAddRect::buildShapesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Builds one framed row of picture options named array_0, array_1 and so on, adds it to the
    // column, and returns their button group. The two calls below therefore place the whole shapes
    // above the hollow ones.
    auto group = [&](const QString& title, const char* array, QList<QPixmap> pictures) {
        auto* frame = new QGroupBox(title);
        auto* row = new QHBoxLayout(frame);
        QList<QAbstractButton*> buttons;
        for (int i = 0; i < pictures.size(); ++i) {
            QAbstractButton* b = pictureOption(QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(i), pictures[i]);
            row->addWidget(b);
            buttons << b;
        }
        row->addStretch();
        column->addWidget(frame);
        return optionGroup(buttons);
    };
    whole_ = group(QStringLiteral("Select a Whole Section Shape Group"), "Option01",
                   {shapePicture(ShapePicture::Trapezoid), shapePicture(ShapePicture::Ellipse),
                    shapePicture(ShapePicture::IShape)});
    hollow_ = group(QStringLiteral("Select a Hollow Section Shape Group"), "Option02",
                    {shapePicture(ShapePicture::Trapezoid), shapePicture(ShapePicture::Ellipse),
                     shapePicture(ShapePicture::None)});
    column->addStretch();
    // A whole-shape click passes its id on, because the I-shape choice changes whether the hollow
    // buttons are enabled.
    connect(whole_, &QButtonGroup::idClicked, this,
            [this](int id) { handle([&] { wholeShapeClicked(id); }); });
    connect(hollow_, &QButtonGroup::idClicked, this, [this](int) { handle([&] { drawPreview(); }); });
    return page;
}

QWidget* frmAddRect::buildDimensionsPage() {
    auto* page = new QWidget;
    auto* top = new QHBoxLayout(page);
    // In each frame the last two boxes take the position names. For the whole frame (count 8), i =
    // 6 gives Text13_0 and i = 7 gives Text13_1. For the hollow frame (count 5), i = 3 gives
    // Text14_0.
    auto frame = [&](const QString& title, int first, int count, const char* const* letters,
                     const char* textArray, const char* posArray) {
        auto* f = new QGroupBox(title);
        auto* g = new QGridLayout(f);
        for (int i = 0; i < count; ++i) {
            const int index = first + i;
            const bool position = (i >= count - 2);
            const QString name = position ? QStringLiteral("%1_%2").arg(QLatin1String(posArray)).arg(i - (count - 2))
                                          : QStringLiteral("%1_%2").arg(QLatin1String(textArray)).arg(i);
            // The box type is looked up by the global index, so the hollow boxes ask for the types
            // of indices 8 to 12.
            QLineEdit* b = numberBox(name, [index] { return rectBoxType(index); }, [this] {
                drawPreview();
                return false;
            });
            boxes_[index] = b;
            g->addWidget(new QLabel(QLatin1String(letters[i])), i, 0);
            g->addWidget(b, i, 1);
        }
        // Stretching the row under the last box keeps the boxes packed at the top.
        g->setRowStretch(count, 1);
        return f;
    };
    top->addWidget(frame(QStringLiteral("Whole Dimension"), 0, 8, kWholeLetters, "Text11", "Text13"));
    const DimensionDrawing whole[3] = {DimensionDrawing::WholeTrapezoid, DimensionDrawing::WholeEllipse,
                                       DimensionDrawing::WholeIShape};
    const DimensionDrawing hollow[3] = {DimensionDrawing::HollowTrapezoid, DimensionDrawing::HollowEllipse,
                                        DimensionDrawing::HollowNone};
    for (int i = 0; i < 3; ++i) {
        wholeDrawings_[i] = drawingLabel(QStringLiteral("Image11_%1").arg(i), whole[i]);
        hollowDrawings_[i] = drawingLabel(QStringLiteral("Image12_%1").arg(i), hollow[i]);
    }
    top->addWidget(drawingPlace({wholeDrawings_[0], wholeDrawings_[1], wholeDrawings_[2]}));
    // The hollow frame starts at index 8, so its five boxes fill boxes_[8] to boxes_[12] after the
    // eight whole boxes.
    top->addWidget(frame(QStringLiteral("Hollow Dimension"), 8, 5, kHollowLetters, "Text12", "Text14"));
    top->addWidget(drawingPlace({hollowDrawings_[0], hollowDrawings_[1], hollowDrawings_[2]}));
    return page;
}

QWidget* frmAddRect::buildFibresPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Fibers"));
    auto* g = new QGridLayout(frame);
    auto* byNumber = new QRadioButton(QStringLiteral("in Number"));
    byNumber->setObjectName(QStringLiteral("Option21_0"));
    auto* byHeight = new QRadioButton(QStringLiteral("in Height"));
    byHeight->setObjectName(QStringLiteral("Option21_1"));
    fibres_ = optionGroup({byNumber, byHeight});
    // On leave, a count outside kFiberCountLimits is replaced by the range-checked text. The
    // result is true only when the box was corrected.
    count_ = numberBox(QStringLiteral("Text21"), [] { return kTypeInteger; }, [this] {
        const QString before = count_->text();
        const QString checked = util::rangeCheckedText(before, kFiberCountLimits);
        if (checked != before) platform::setBoxText(count_, checked);
        return checked != before;
    });
    countSpinner_ = spinner(QStringLiteral("UpDown21"), count_, kFiberCountLimits);
    height_ = numberBox(QStringLiteral("Text22"), [] { return kTypeDouble; }, [this] {
        const QString before = height_->text();
        // The height is checked against the section height worked out from the current entries, so
        // it depends on the dimension boxes as they stand.
        const QString checked = fibreHeightCheckedText(before, rectSectionHeight(entries()));
        if (checked != before) platform::setBoxText(height_, checked);
        drawPreview();
        // The result is also true when the text is exactly 0 (after trimming), even though the
        // check left it unchanged.
        return checked != before || before.trimmed() == QLatin1String("0");
    });
    extreme_ = new QCheckBox(QStringLiteral("Extreme"));
    extreme_->setObjectName(QStringLiteral("Check21"));
    g->addWidget(byNumber, 0, 0);
    g->addWidget(count_, 0, 1);
    g->addWidget(countSpinner_, 0, 2);
    g->addWidget(byHeight, 1, 0);
    g->addWidget(height_, 1, 1);
    g->addWidget(extreme_, 2, 0);
    g->setColumnStretch(3, 1);
    column->addWidget(frame);
    column->addStretch();
    // idToggled fires both for the button being unchecked and for the one being checked. Acting
    // only on the checked one runs fibreModeClicked once per change.
    connect(fibres_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) handle([&] { fibreModeClicked(id); });
    });
    connect(count_, &QLineEdit::textChanged, this, [this] {
        if (!loading_) handle([&] { drawPreview(); });
    });
    return page;
}

void frmAddRect::fill(const RectEntries& e) {
    if (QAbstractButton* b = whole_->button(e.wholeShape)) b->setChecked(true);
    if (QAbstractButton* b = hollow_->button(e.hollowShape)) b->setChecked(true);
    // Both click handlers are called directly because setChecked does not emit idClicked. Each
    // raises an internal error if the stored index is out of range, so stored modes must be 0..2
    // and 0..1.
    wholeShapeClicked(e.wholeShape);
    for (int i = 0; i < kRectBoxes; ++i)
        platform::setBoxText(boxes_[i], e.boxes[i]);
    if (QAbstractButton* b = fibres_->button(e.fiberMode)) b->setChecked(true);
    fibreModeClicked(e.fiberMode);
    platform::setBoxText(count_, e.fiberCount);
    platform::setBoxText(height_, e.fiberHeight);
    extreme_->setChecked(e.extreme == 1);
}

RectEntries frmAddRect::entries() const {
    RectEntries e;
    e.wholeShape = static_cast<int16_t>(whole_->checkedId());
    e.hollowShape = static_cast<int16_t>(hollow_->checkedId());
    for (int i = 0; i < kRectBoxes; ++i)
        e.boxes[i] = boxes_[i]->text();
    e.fiberMode = static_cast<int16_t>(fibres_->checkedId());
    e.fiberCount = count_->text();
    e.fiberHeight = height_->text();
    e.extreme = extreme_->isChecked() ? 1 : 0;
    return e;
}

void frmAddRect::wholeShapeClicked(int index) {
    if (index < 0 || index > 2)
        platform::raiseInternalError("frmAddRect.Option01_Click: " + std::to_string(index));
    for (QAbstractButton* b : hollow_->buttons())
        b->setEnabled(index != WholeIShape); // the choice itself stays
    drawPreview();
}

void frmAddRect::fibreModeClicked(int index) {
    if (index < 0 || index > 1)
        platform::raiseInternalError("frmAddRect.Option21_Click: " + std::to_string(index));
    // Only the control that belongs to the chosen mode can be edited: the count and its spinner
    // for By Number, the height for By Height.
    count_->setEnabled(index == FibersByNumber);
    countSpinner_->setEnabled(index == FibersByNumber);
    height_->setEnabled(index == FibersByHeight);
}

void frmAddRect::showPage() {
    const RectPageState s = rectPageState(page_, whole_->checkedId(), hollow_->checkedId());
    if (!s.valid) platform::raiseInternalError("fncAddRectShowPage: page " + std::to_string(page_));
    pages_->setCurrentIndex(page_);
    applyButtons(s.buttons);
    // Entering the shapes page reapplies the hollow enablement for the checked whole shape.
    if (page_ == 0 && whole_->checkedId() >= 0) wholeShapeClicked(whole_->checkedId());
    if (page_ == 1) {
        // Every drawing in both rows is hidden first, and then at most one per row is shown
        // according to the state.
        for (QLabel* l : wholeDrawings_)
            l->setVisible(false);
        for (QLabel* l : hollowDrawings_)
            l->setVisible(false);
        if (s.wholeBoxes)
            for (int i = 0; i < 8; ++i)
                boxes_[i]->setEnabled((*s.wholeBoxes)[i]);
        if (s.hollowBoxes)
            for (int i = 0; i < 5; ++i)
                boxes_[8 + i]->setEnabled((*s.hollowBoxes)[i]);
        if (s.wholeDrawing >= 0) wholeDrawings_[s.wholeDrawing]->setVisible(true);
        if (s.hollowDrawing >= 0) hollowDrawings_[s.hollowDrawing]->setVisible(true);
        drawPreview(); // A's leave handling
    }
    switch (s.focus) {
    case PageFocus::Shape:
        focusLater(whole_->checkedButton());
        break;
    case PageFocus::BoxA:
        focusLater(boxes_[BoxA]);
        break;
    case PageFocus::FirstCount:
        focusLater(count_);
        break;
    case PageFocus::Unchanged:
        break;
    }
}

void frmAddRect::drawPreview() {
    if (loading_) return;
    charts::ChartWindow& figure = sectionFigure();
    fncAddRectDrawFigure(figure.MSChart1, figure.MSChart2, solidInput(entries()));
}

bool frmAddRect::finish() {
    RectEntries e = entries();
    // Every box the generation reads holds a number, and the count or height is in range.
    const int refusing = finishCheckRect(e);
    if (refusing != kNoBox) {
        // Any refusal other than the count or height constant is taken as an index into boxes_.
        QLineEdit* b = refusing == kRectCountBox    ? count_
                       : refusing == kRectHeightBox ? height_
                                                    : boxes_[refusing];
        focusRefusingBox(b);
        return false;
    }
    // The fibre count and height are written back from e so that the boxes show exactly what is
    // stored.
    platform::setBoxText(count_, e.fiberCount);
    platform::setBoxText(height_, e.fiberHeight);
    storeRectEntries(e);
    // When the generator reports failure, the entries are already stored, and the message leaves
    // the dialog open by returning false.
    if (fncAddRectSolids(grid_, solidInput(e), mSolid)) return true;
    platform::messageBox(QStringLiteral("Invalid section."), platform::Buttons::Ok,
                         platform::Icon::Information, 0, platform::kAppTitle);
    return false;
}

} // namespace kova::generators::gui
