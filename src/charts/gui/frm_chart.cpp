/*
 * Shows one chart window model on screen and passes user input back to it. The constructor claims
 * the window's per-kind slot, builds the two chart views, the splitter label and the legend, and
 * routes their mouse events through eventFilter. It also connects to the model's layoutChanged and
 * unloading signals. Positions, sizes and the splitter thickness go to the model in twips, and
 * layouts come back in twips. Resize, activation and mouse calls go through handle, which ends any
 * drag when a call fails. When the model unloads, every view is detached and, unless the user
 * closed the window, a close is queued.
 */
#include "charts/gui/frm_chart.h"

#include "frame/dispatcher.h"
#include "frame/gui/child_host.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_view.h"
#include "charts/gui/legend_view.h"
#include "util/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <array>

namespace kova::charts::gui {

namespace {

// One slot per chart kind. QPointer entries turn null when their window is destroyed, so a lookup
// never returns a deleted widget.
std::array<QPointer<FrmChart>, kChartSlots>& widgets() {
    static std::array<QPointer<FrmChart>, kChartSlots> w;
    return w;
}

// A left and right press together gives ButtonLeft|ButtonRight, and no button gives 0.
int16_t buttonMask(Qt::MouseButtons b) {
    int16_t m = 0;
    if (b & Qt::LeftButton) m |= ButtonLeft;
    if (b & Qt::RightButton) m |= ButtonRight;
    if (b & Qt::MiddleButton) m |= ButtonMiddle;
    return m;
}

// Other modifiers, such as Meta, are dropped.
int16_t shiftMask(Qt::KeyboardModifiers k) {
    int16_t m = 0;
    if (k & Qt::ShiftModifier) m |= ShiftKey;
    if (k & Qt::ControlModifier) m |= CtrlKey;
    if (k & Qt::AltModifier) m |= AltKey;
    return m;
}

// The thinnest splitter a user can still grab, in pixels.
constexpr int kMinSplitterPixels = 4;
// The smallest window, in pixels.
constexpr int kMinWidth = 80;
constexpr int kMinHeight = 60;

} // namespace

// A negative kind, or one of kChartSlots or more, gives null instead of indexing past the array.
FrmChart* chartWindowWidget(int kind) {
    if (kind < 0 || kind >= kChartSlots) return nullptr;
    return widgets()[static_cast<size_t>(kind)];
}

FrmChart::FrmChart(ChartWindow& model, QWidget* parent)
    : ChildForm(kChartClass, model.tag(), parent), model_(&model), kind_(model.kind()) {
    // A later window of the same kind overwrites the slot. onUnloading clears it only while it
    // still points here.
    widgets()[static_cast<size_t>(kind_)] = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(640, 420);

    chart1_ = new ChartView(this);
    chart1_->setObjectName(kMainChartName);
    chart1_->setChart(&model.MSChart1);
    chart2_ = new ChartView(this);
    chart2_->setObjectName(kCompanionName);
    chart2_->setChart(&model.MSChart2);
    // The companion reads its depths off the main chart while its data follow it there.
    chart2_->followYAxisOf(chart1_);
    splitter_ = new QLabel(this);
    splitter_->setObjectName(kSplitterName);
    splitter_->setAutoFillBackground(true);
    splitter_->setCursor(Qt::SizeHorCursor);
    splitter_->setToolTip(kMoveToolTip);
    legend_ = makeLegendView(model.VSFlexGrid1, this);
    legend_->setObjectName(kLegendName);
    legend_->setToolTip(kMoveToolTip);

    // The legend's inner panes are added one by one, because a mouse event lands on the pane under
    // the pointer rather than on the legend alone.
    for (QWidget* w : {static_cast<QWidget*>(chart1_), static_cast<QWidget*>(chart2_),
                       static_cast<QWidget*>(splitter_)})
        w->installEventFilter(this);
    for (QWidget* w : legendMouseTargets(legend_))
        w->installEventFilter(this);

    connect(&model, &ChartWindow::layoutChanged, this, &FrmChart::applyLayout);
    connect(&model, &ChartWindow::unloading, this, &FrmChart::onUnloading);
    // Applies the model's current layout at once rather than waiting for a layoutChanged signal.
    applyLayout();
    chart1_->setFocus();
}

FrmChart::~FrmChart() = default;

// 1440 twips to the inch: at 96 dpi, 48 pixels give 48 * 1440 / 96 = 720 twips.
float FrmChart::toTwips(double pixels) const {
    return static_cast<float>(pixels * 1440.0 / logicalDpiX());
}

// Rounds to the nearest pixel: 721 twips at 96 dpi is 48.07 pixels, so 48.
int FrmChart::toPixels(float twips) const {
    return static_cast<int>(std::lround(static_cast<double>(twips) * logicalDpiX() / 1440.0));
}

QString FrmChart::focusedControl() const {
    const QWidget* f = focusWidget();
    // True when the focus is on the control or anything inside it. False when no widget has the
    // focus.
    const auto within = [f](const QWidget* control) {
        return f && control && (f == control || control->isAncestorOf(f));
    };
    if (within(legend_)) return kLegendName;
    if (within(chart2_)) return kCompanionName;
    // The main chart, also when the focus is on the window itself (a click on its empty
    // area) or nowhere in it: the window's first control, as its commands expect one.
    return kMainChartName;
}

ChartView* FrmChart::chartNamed(const QString& control) const {
    if (control == kMainChartName) return chart1_;
    if (control == kCompanionName) return chart2_;
    return nullptr;
}

QImage FrmChart::picture(const QString& control) {
    // The legend gives a picture only while it exists, since onUnloading sets legend_ to null. An
    // unknown name gives a null image.
    if (ChartView* view = chartNamed(control)) return view->picture();
    if (control == kLegendName && legend_) return legendPicture(legend_);
    return {};
}

void FrmChart::applyLayout() {
    // Once the model has unloaded there is nothing to lay out.
    if (!model_) return;
    const ChartWindow& m = *model_;
    setWindowTitle(m.caption);
    // Negative widths and heights are clamped to 0, so setGeometry never gets a negative size.
    const auto place = [this](QWidget* w, const TwipRect& r) {
        w->setGeometry(toPixels(r.left), toPixels(r.top), std::max(0, toPixels(r.width)),
                       std::max(0, toPixels(r.height)));
    };
    place(chart1_, m.layout.chart1);
    place(chart2_, m.layout.chart2);
    place(splitter_, m.layout.splitter);
    // A legend too tall for the window scrolls, widened by its scroll bar.
    TwipRect legend = m.legend;
    // The bar width comes back in pixels (0 without a bar) and is converted to twips. Only this
    // local copy of the rectangle widens, not the model's.
    legend.width += toTwips(setLegendScrolls(legend_, m.legendScrolls));
    place(legend_, legend);
    // Never narrower than the legend, whose names would lose their ends.
    setMinimumWidth(std::max(kMinWidth, m.legendShown ? toPixels(legend.width) : 0));
    chart1_->setToolTip(m.chart1ToolTip);
    chart2_->setToolTip(m.chart2ToolTip);
    chart2_->setVisible(m.companionShown);
    splitter_->setVisible(m.splitterShown);
    legend_->setVisible(m.legendShown);
    // Only SizeAll is applied here; any other value leaves the legend's cursor as it was.
    if (m.legendPointer == ChartPointer::SizeAll)
        for (QWidget* w : legendMouseTargets(legend_))
            w->setCursor(Qt::SizeAllCursor);
    // The splitter takes the highlight colour while the window is active and the dark colour
    // otherwise.
    QPalette pal = splitter_->palette();
    pal.setColor(QPalette::Window, m.active ? palette().color(QPalette::Active, QPalette::Highlight)
                                            : palette().color(QPalette::Dark));
    splitter_->setPalette(pal);
    // The charts behind, splitter and legend in front.
    chart1_->lower();
    splitter_->raise();
    legend_->raise();
}

void FrmChart::reportSize() {
    if (!model_) return;
    // The splitter is as thick as one side of the window's frame.
    int frame = kMinSplitterPixels;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame = std::max(frame, (sub->width() - width()) / 2);
    // Width, height and splitter thickness all reach the model in twips.
    handle("frmChart.Form_Resize",
           [&] { model_->resize(toTwips(width()), toTwips(height()), toTwips(frame)); });
}

void FrmChart::keyPressEvent(QKeyEvent* event) {
    // Exactly Ctrl: Ctrl+Shift+Insert falls through to the base class.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier) {
        app::dispatchCommand(QStringLiteral("mnuEditEdit"), 1);
        return;
    }
    ChildForm::keyPressEvent(event);
}

void FrmChart::resizeEvent(QResizeEvent* event) {
    ChildForm::resizeEvent(event);
    // The size is reported on show as well as on each resize.
    reportSize();
}

void FrmChart::showEvent(QShowEvent* event) {
    ChildForm::showEvent(event);
    reportSize();
}

void FrmChart::activated() {
    if (model_) handle("frmChart.Form_Activate", [&] { model_->activate(); });
}

void FrmChart::deactivated() {
    if (model_) handle("frmChart.Form_Deactivate", [&] { model_->deactivate(); });
}

void FrmChart::closeEvent(QCloseEvent* event) {
    // Set first so that onUnloading, if the unload below emits it, sees a close already under way
    // and queues no second one.
    closing_ = true;
    if (model_) {
        int16_t state = util::kWindowNormal;
        // Without an MDI subwindow as parent, the saved state stays normal.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (sub->isMinimized()) state = util::kWindowMinimized;
            if (sub->isMaximized()) state = util::kWindowMaximized;
        }
        const int kind = kind_;
        // Runs through the command boundary directly. handle would test model_, which onUnloading
        // may already have cleared.
        app::runCommand(QStringLiteral("frmChart.Form_Unload"),
                        [&] { gChartForms.unload(kind, state); });
    }
    // The close is accepted whatever the unload did.
    event->accept();
}

// Drops every reference into the model before the model goes. The charts lose their data, and the
// legend view is deleted while its grid still exists. model_ and this kind's slot are then
// cleared.
void FrmChart::onUnloading() {
    chart1_->setChart(nullptr);
    chart2_->setChart(nullptr);
    detachLegendView(legend_);
    legend_ = nullptr;
    model_ = nullptr;
    if (widgets()[static_cast<size_t>(kind_)] == this) widgets()[static_cast<size_t>(kind_)] = nullptr;
    // A close started by the user is already in progress.
    if (closing_) return;
    // Closed by the program: the window goes too.
    QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget())
                         ? parentWidget()
                         : static_cast<QWidget*>(this);
    // Queued, so the close, and with WA_DeleteOnClose the deletion, happens after the unloading
    // signal has returned rather than inside it.
    QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

void FrmChart::handle(const char* where, const std::function<void()>& body) {
    // A false result from runCommand marks a failed body. Every drag flag is then cleared, so a
    // later move or release cannot continue a drag the model abandoned.
    if (!app::runCommand(QString::fromLatin1(where), body) && model_) {
        model_->axisDrag.active = false;
        model_->legendDrag.active = false;
        model_->borderDrag.active = false;
    }
}

void FrmChart::setPointer(QWidget* widget, ChartPointer pointer) {
    // Untouched keeps whatever cursor is set, while Default restores the inherited one.
    switch (pointer) {
    case ChartPointer::Untouched:
        return;
    case ChartPointer::Default:
        widget->unsetCursor();
        return;
    case ChartPointer::SizeWestEast:
        widget->setCursor(Qt::SizeHorCursor);
        return;
    case ChartPointer::SizeNorthSouth:
        widget->setCursor(Qt::SizeVerCursor);
        return;
    case ChartPointer::SizeAll:
        widget->setCursor(Qt::SizeAllCursor);
        return;
    }
}

void FrmChart::popupEditMenu(const QPoint& globalPos) {
    // Makes this subwindow the active one, then lets pending events run so the activation takes
    // effect before the host opens its menu.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    if (app::gui::ChildHost* main = app::gui::childHost()) main->popupEditMenu(globalPos);
}

bool FrmChart::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Only the four mouse event types are turned into model calls.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease &&
        t != QEvent::MouseMove && t != QEvent::MouseButtonDblClick)
        return ChildForm::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* mouseEvent = static_cast<QMouseEvent*>(event);
    // After unloading, model_ is null and mouse events pass to the base filter untouched.
    if (!widget || !model_) return ChildForm::eventFilter(watched, event);
    if (widget == chart1_) return mouse(Control::Main, widget, mouseEvent);
    if (widget == chart2_) return mouse(Control::Companion, widget, mouseEvent);
    if (widget == splitter_) return mouse(Control::Splitter, widget, mouseEvent);
    // Any descendant of the legend counts as the legend.
    if (legend_ && (widget == legend_ || legend_->isAncestorOf(widget)))
        return mouse(Control::Legend, widget, mouseEvent);
    return ChildForm::eventFilter(watched, event);
}

bool FrmChart::mouse(Control control, QWidget* widget, QMouseEvent* e) {
    QWidget* target = control == Control::Main        ? static_cast<QWidget*>(chart1_)
                      : control == Control::Companion ? static_cast<QWidget*>(chart2_)
                      : control == Control::Splitter  ? static_cast<QWidget*>(splitter_)
                                                      : legend_;
    // Events on inner panes are mapped into the control's coordinates. For example, a click at
    // (5,3) in a pane placed at (0,20) in the legend reaches the model as (5,23).
    const QPointF pos = widget == target ? e->position() : QPointF(widget->mapTo(target, e->position().toPoint()));
    const float x = toTwips(pos.x());
    const float y = toTwips(pos.y());
    const int16_t shift = shiftMask(e->modifiers());
    const bool isChart = control == Control::Main || control == Control::Companion;
    // Only read when isChart. For the legend and the splitter it holds Companion unused.
    const ChartPart part = control == Control::Main ? ChartPart::Main : ChartPart::Companion;
    ChartWindow& m = *model_;

    // Each handled event returns true, so the widgets themselves never receive these mouse events.
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        if (isChart)
            handle("frmChart.MSChart1_DblClick", [&] { m.chartDoubleClick(); });
        else if (control == Control::Legend)
            handle("frmChart.VSFlexGrid1_DblClick", [&] { m.legendDoubleClick(); });
        else
            handle("frmChart.Label1_DblClick", [&] { m.splitterDoubleClick(); });
        return true;
    case QEvent::MouseButtonPress: {
        // A splitter press leaves the focus where it was, so focusedControl keeps naming the
        // previous control.
        if (isChart || control == Control::Legend) target->setFocus(Qt::MouseFocusReason);
        // For press and release, button() is the single button that changed; moves use buttons(),
        // which holds every button held.
        const int16_t button = buttonMask(e->button());
        MouseOutcome out;
        handle("frmChart.MouseDown", [&] {
            if (isChart)
                out = m.chartMouseDown(part, button, shift, x, y);
            else if (control == Control::Legend)
                out = m.legendMouseDown(button, shift, x, y);
            else
                m.splitterMouseDown(button, shift, x, y);
        });
        // The menu opens after handle returns, outside the command. out stays default when the
        // handler failed or the splitter was pressed.
        if (out.popupMenu) popupEditMenu(e->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        const int16_t buttons = buttonMask(e->buttons());
        handle("frmChart.MouseMove", [&] {
            if (isChart)
                setPointer(target, m.chartMouseMove(part, buttons, shift, x, y).pointer);
            else if (control == Control::Legend)
                m.legendMouseMove(buttons, shift, x, y);
            else
                m.splitterMouseMove(buttons, shift, x, y);
        });
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const int16_t button = buttonMask(e->button());
        handle("frmChart.MouseUp", [&] {
            if (isChart)
                m.chartMouseUp(part, button, shift, x, y);
            else if (control == Control::Legend)
                m.legendMouseUp(button, shift, x, y);
            else
                m.splitterMouseUp(button, shift, x, y);
        });
        return true;
    }
    default:
        return false;
    }
}

} // namespace kova::charts::gui
