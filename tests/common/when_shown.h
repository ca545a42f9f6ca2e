// Waits of the widget tests. A test never sleeps for a guessed time: it waits for the
// condition it needs (QTest::qWaitFor, bounded by kWaitMs), and it answers a modal dialog,
// a box or a popup menu from a hook that acts as that window appears, from the window's
// own event loop.
#pragma once

#include "common/waits.h"
#include "platform/gui/refresh_clock.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kova::testing {

// Everything the program has queued is done and every live view shows its model's last
// change: what a picture of a window needs before it is taken.
inline void settleForPicture() {
    platform::RefreshClock::instance().flush();
    QApplication::processEvents();
}

// While it lives, `act` runs for every window of type W that is shown (or for the first
// one only), as soon as the show has finished: a modal dialog's own loop or a popup's
// grab is already under way.
template <class W> class WhenShown final : public QObject {
public:
    enum Times { Every, Once };
    explicit WhenShown(std::function<void(W*)> act, Times times = Every)
        : act_(std::move(act)), once_(times == Once) {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    // Windows acted on so far.
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show || (once_ && count_ > 0)) return false;
        auto* w = qobject_cast<W*>(watched);
        if (!w || !w->isWindow()) return false;
        // A second show event before the action's turn (the platform's own) adds nothing.
        if (pending_.contains(QPointer<QObject>(w))) return false;
        pending_ << QPointer<QObject>(w);
        QPointer<W> shown(w);
        QMetaObject::invokeMethod(
            this,
            [this, shown] {
                pending_.removeAll(QPointer<QObject>(shown.data()));
                pending_.removeAll(QPointer<QObject>()); // windows gone meanwhile
                if (!shown || !shown->isVisible() || (once_ && count_ > 0)) return;
                ++count_;
                act_(shown.data());
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(W*)> act_;
    QList<QPointer<QObject>> pending_;
    bool once_;
    int count_ = 0;
};

// A hook for the first such window only, kept for as long as that window may come.
template <class W> std::unique_ptr<WhenShown<W>> whenFirstShown(std::function<void(W*)> act) {
    return std::make_unique<WhenShown<W>>(std::move(act), WhenShown<W>::Once);
}

} // namespace kova::testing
