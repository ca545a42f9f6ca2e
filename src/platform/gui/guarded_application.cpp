/*
 * Delivers each event through QApplication::notify and catches any exception that escapes, naming
 * the receiver's class and event type, then returns false so the loop continues.
 */
#include "platform/gui/guarded_application.h"

#include "platform/event_boundary.h"

#include <QtDebug>

namespace kova::platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString where = QStringLiteral("%1 (event %2)")
                                  .arg(receiver ? receiver->metaObject()->className()
                                                : "application")
                                  .arg(static_cast<int>(event->type()));
        // An exception raised while the caught one is still being shown is only logged, so boxes
        // never stack.
        if (showing_ > 0) {
            qWarning("An error in %s while its box was shown.", qPrintable(where));
            return false;
        }
        // Counter held around the display, so nested deliveries during it see showing_ above zero.
        ++showing_;
        showCaughtException(where);
        --showing_;
    }
    return false;
}

} // namespace kova::platform
