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

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect room = contentsRect();
        const QFontMetricsF fm(font(), this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 foregroundRole()));
        p.drawText(room, int(alignment()),
                   platform::fitCellLine(text(), room.width(), [&fm](const QString& t) {
                       return fm.horizontalAdvance(t);
                   }));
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

StatusPanel::StatusPanel(const QString& key, bool sunken, bool alignRight, QWidget* parent)
    : QFrame(parent) {
    setObjectName(key);
    setFrameStyle(sunken ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(2);
    picture_ = new QLabel(this);
    picture_->hide();
    text_ = new PanelLabel(this);
    text_->setObjectName(key);
    text_->setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    row->addWidget(picture_);
    row->addWidget(text_, 1);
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
}

FrameStatusBar::FrameStatusBar(QStatusBar* bar, double dpi) : QWidget(bar) {
    setObjectName(QStringLiteral("StatusBar1"));
    minWidth_ = twipsToPixels(kPanelMinWidthTwips, dpi);
    for (const PanelEntry& entry : statusPanels()) {
        auto* p = new StatusPanel(entry.key, entry.sunken, entry.alignRight, this);
        p->setToolTip(entry.toolTip);
        p->setPicture(panelPicture(entry.picture));
        p->setText(entry.text);
        p->setProperty("spring", entry.spring);
        p->setProperty("shrinks", entry.style == PanelStyle::Text && !entry.spring);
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
    const int h = height();
    // Each panel's width: its text's, at least the minimum; the spring the rest.
    QList<StatusPanel*> shown;
    QList<int> widths;
    int total = 0;
    for (StatusPanel* p : order_) {
        if (p->isHidden()) continue;
        const bool spring = p->property("spring").toBool();
        shown << p;
        widths << (spring ? 0 : std::max(minWidth_, p->sizeHint().width()));
        total += widths.back() + kGap;
    }
    if (total > width()) {
        // Too little room: the text panels give up width in proportion to what they have
        // above the minimum and show their texts cut; the lock, date and time panels stay
        // whole.
        QList<int> room; // what each panel has above the minimum
        int slack = 0;
        for (int i = 0; i < shown.size(); ++i) {
            room << (shown[i]->property("shrinks").toBool() ? widths[i] - minWidth_ : 0);
            slack += room.back();
        }
        const int cut = std::min(total - width(), slack);
        int given = 0;
        for (int i = 0; i < shown.size() && slack > 0; ++i) {
            const int take = room[i] * cut / slack;
            widths[i] -= take;
            room[i] -= take;
            given += take;
        }
        // What rounding left over, a pixel a panel.
        for (int i = 0; i < shown.size() && given < cut; ++i)
            if (room[i] > 0) --widths[i], --room[i], ++given;
    }
    int used = 0;
    for (int w : widths)
        used += w + kGap;
    int x = 0;
    for (int i = 0; i < shown.size(); ++i) {
        const bool spring = shown[i]->property("spring").toBool();
        const int w = spring ? std::max(0, width() - used) : widths[i];
        shown[i]->setGeometry(x, 0, w, h);
        x += w + kGap;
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
