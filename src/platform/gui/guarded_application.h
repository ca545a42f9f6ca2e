// The application object of the program (and of the widget tests): a QApplication whose
// event delivery is the last command boundary. The program's own entry points (menu
// commands, grid events, dialog handlers) carry their own boundary; an exception that
// still escapes an event handler, a timer, a queued call or a drop is caught here,
// shown through the message port, and the event loop goes on instead of ending the
// program.
#pragma once

#include <QApplication>

namespace kova::platform {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int showing_ = 0; // a box of this net is up (a failing paint must not stack boxes)
};

} // namespace kova::platform
