// The main window's status bar: 16 keyed panels laid out from the panel table, the
// shared display that the core writes through the status port. The date, the time and
// the Num Lock state are kept current by a timer.
#pragma once

#include "frame/frame_layout.h"
#include "platform/ports.h"

#include <QFrame>
#include <QHash>
#include <QString>
#include <optional>

class QLabel;
class QStatusBar;
class QTimer;

namespace kova::app::gui {

// One panel: an optional picture and a text.
class StatusPanel final : public QFrame {
public:
    StatusPanel(const PanelEntry& entry, QWidget* parent);
    void setText(const QString& text);
    QString text() const;
    // What the panel draws of its text at its present width: the text itself when it
    // fits; otherwise a date or time as "#"s, a number rounded to fit, another text cut.
    QString shownText() const;
    void setPicture(const QPixmap& picture);
    QLabel* label() const { return text_; }
    // No text, no picture and no bevel: nothing to show, no width needed.
    bool empty() const;
    PanelStyle style() const { return style_; }
    bool spring() const { return spring_; }

private:
    QLabel* picture_ = nullptr;
    QLabel* text_ = nullptr;
    PanelStyle style_ = PanelStyle::Text;
    bool spring_ = false;
};

class FrameStatusBar final : public QWidget, public platform::StatusPort {
public:
    // Lays the panels into `bar`, sized at `dpi` dots per inch.
    FrameStatusBar(QStatusBar* bar, double dpi);

    void setText(const QString& key, const QString& text) override;
    QString text(const QString& key) const override;
    // Null for a key without a panel.
    StatusPanel* panel(const QString& key) const;
    // Brings the date, time and lock-state panels up to date.
    void refreshClock();
    // Places the panels left to right, all inside the bar, by the rule of
    // statusPanelWidths (frame/frame_layout.h): each as wide as its text needs (never
    // below the minimum), the spring panel taking what is left; in a narrow bar the room
    // beyond a panel's text goes first, then the text panels shrink to the minimum, then
    // the date, lock and time panels give way, last the text panels below the minimum.
    void layOutPanels();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int minWidth_ = 0;
    QList<StatusPanel*> order_;
    QHash<QString, StatusPanel*> panels_;
    QHash<QString, QString> texts_; // also for keys without a panel
    QTimer* clock_ = nullptr;
    bool layoutPending_ = false; // a placing of the panels is posted
};

// The Num Lock state where the window system tells it (X11); nothing elsewhere.
std::optional<bool> numLockState();

} // namespace kova::app::gui
