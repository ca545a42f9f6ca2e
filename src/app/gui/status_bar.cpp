#include "app/gui/status_bar.h"

#include "frame/frame_layout.h"
#include "frame/gui/images.h"
#include "platform/cell_text.h"

#include <QDate>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <algorithm>

#ifdef KOVA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace kova::app::gui {

namespace {

constexpr int kClockMs = 1000;
// The Num Lock light in the X keyboard's light mask (lights 1 Caps, 2 Num, 3 Scroll).
constexpr unsigned kNumLockLight = 0x2;

// A panel's text: as wide as its whole text asks; given less, drawn by the grids' rule
// (a number in it rounded to fit with its sign and exponent, platform/cell_text.h).
class PanelLabel final : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

    // A date or time is whole or "#"s: a part of it ("15 Dec 2", "1") would read as
    // another date or a number.
    void setWhole(bool whole) { whole_ = whole; }

    QString shown() const {
        const QFontMetricsF fm(font(), this);
        const double room = contentsRect().width();
        if (whole_ && fm.horizontalAdvance(text()) > room) {
            const double hash = fm.horizontalAdvance(QStringLiteral("#"));
            return QString(hash > 0 ? int(room / hash) : 0, QLatin1Char('#'));
        }
        return platform::fitStatusLine(text(), room,
                                       [&fm](const QString& t) { return fm.horizontalAdvance(t); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        p.drawText(contentsRect(), int(alignment()), shown());
    }

private:
    bool whole_ = false;
};

// A panel's picture: drawn whole or not at all, never a sliver that could read as a
// letter or a digit in a panel squeezed narrower than the picture.
class PanelPictureLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QPixmap shown = pixmap();
        if (contentsRect().width() < shown.deviceIndependentSize().width()) return;
        QLabel::paintEvent(event);
    }
};

} // namespace

std::optional<bool> numLockState() {
#if defined(KOVA_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    xcb_get_keyboard_control_reply_t* reply =
        xcb_get_keyboard_control_reply(c, xcb_get_keyboard_control(c), nullptr);
    if (!reply) return std::nullopt;
    const bool on = reply->led_mask & kNumLockLight;
    std::free(reply);
    return on;
#else
    return std::nullopt;
#endif
}

StatusPanel::StatusPanel(const PanelEntry& entry, QWidget* parent)
    : QFrame(parent), style_(entry.style), spring_(entry.spring) {
    setObjectName(entry.key);
    setFrameStyle(entry.sunken ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 0, 3, 0);
    // The text keeps its distance from a picture as its own margin, so that a panel at
    // the minimum width gives the picture all its room and the text none.
    row->setSpacing(0);
    picture_ = new PanelPictureLabel(this);
    picture_->hide();
    auto* label = new PanelLabel(this);
    label->setWhole(entry.style == PanelStyle::Date || entry.style == PanelStyle::Time);
    text_ = label;
    text_->setObjectName(entry.key);
    text_->setAlignment((entry.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    row->addWidget(picture_);
    row->addWidget(text_, 1);
}

QString StatusPanel::shownText() const {
    return static_cast<const PanelLabel*>(text_)->shown();
}

bool StatusPanel::empty() const {
    return text().isEmpty() && picture_->isHidden() && frameShape() == QFrame::NoFrame;
}

void StatusPanel::setText(const QString& text) {
    text_->setText(text);
}

QString StatusPanel::text() const {
    return text_->text();
}

void StatusPanel::setPicture(const QPixmap& picture) {
    picture_->setPixmap(picture);
    picture_->setVisible(!picture.isNull());
    text_->setContentsMargins(picture.isNull() ? 0 : 2, 0, 0, 0);
}

FrameStatusBar::FrameStatusBar(QStatusBar* bar, double dpi) : QWidget(bar) {
    setObjectName(QStringLiteral("StatusBar1"));
    minWidth_ = twipsToPixels(kPanelMinWidthTwips, dpi);
    for (const PanelEntry& entry : statusPanels()) {
        auto* p = new StatusPanel(entry, this);
        p->setToolTip(entry.toolTip);
        p->setPicture(panelPicture(entry.picture));
        p->setText(entry.text);
        p->setVisible(entry.visible);
        order_ << p;
        panels_.insert(entry.key, p);
        if (entry.style == PanelStyle::Text) texts_.insert(entry.key, entry.text);
    }
    // All panels in one permanent widget: the bar's message area, which menu hover texts
    // would write into, has no room and hides nothing. The widget asks for no width of
    // its own, so the window can be made as narrow as the user likes.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    bar->addPermanentWidget(this, 1);
    // The bar paints its own background: left to the window beneath, it could show
    // whatever was last drawn there (black, or a chart's pixels) when the window shrinks
    // under a maximized chart.
    bar->setAutoFillBackground(true);

    clock_ = new QTimer(this);
    clock_->setInterval(kClockMs);
    connect(clock_, &QTimer::timeout, this, &FrameStatusBar::refreshClock);
    clock_->start();
    refreshClock();
}

void FrameStatusBar::setText(const QString& key, const QString& text) {
    texts_[key] = text;
    StatusPanel* p = panels_.value(key);
    if (!p || p->text() == text) return;
    p->setText(text);
    // The solver writes some panels at every iteration: the panels are placed again once,
    // when the events are next processed, not at every write.
    if (!layoutPending_) {
        layoutPending_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void FrameStatusBar::layOutPanels() {
    constexpr int kGap = 2;
    QList<StatusPanel*> shown;
    std::vector<PanelRoom> rooms;
    for (StatusPanel* p : order_) {
        if (p->isHidden()) continue;
        shown << p;
        const int need = p->spring() || p->empty() ? 0 : p->sizeHint().width();
        rooms.push_back({need, p->style(), p->spring()});
    }
    const std::vector<int> widths = statusPanelWidths(rooms, width(), minWidth_, kGap);
    // Left to right; where even the gaps are more than the bar has, the last panels are
    // left with no width at its right edge.
    int x = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const int left = std::min(x, width());
        shown[i]->setGeometry(left, 0, std::clamp(widths[size_t(i)], 0, width() - left), height());
        x = left + shown[i]->width() + kGap;
    }
}

QSize FrameStatusBar::sizeHint() const {
    int h = 0;
    for (const StatusPanel* p : order_)
        h = std::max(h, p->sizeHint().height());
    return {0, h};
}

void FrameStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutPanels();
}

bool FrameStatusBar::event(QEvent* event) {
    // A panel's text or font changed its size: place the panels again.
    if (event->type() == QEvent::LayoutRequest) {
        layoutPending_ = false;
        layOutPanels();
    }
    return QWidget::event(event);
}

QString FrameStatusBar::text(const QString& key) const {
    return texts_.value(key);
}

StatusPanel* FrameStatusBar::panel(const QString& key) const {
    return panels_.value(key);
}

void FrameStatusBar::refreshClock() {
    const QLocale locale = QLocale::system();
    if (StatusPanel* p = panel(QStringLiteral("Date")))
        p->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    if (StatusPanel* p = panel(QStringLiteral("Time")))
        p->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    if (StatusPanel* p = panel(QStringLiteral("Num"))) {
        const std::optional<bool> num = numLockState();
        p->setText(num ? QStringLiteral("NUM") : QString());
        p->label()->setEnabled(num.value_or(false));
    }
    layOutPanels();
}

} // namespace kova::app::gui
