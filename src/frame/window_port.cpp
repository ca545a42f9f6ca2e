#include "frame/window_port.h"

#include "model/section_table.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "util/settings.h"

#include <array>
#include <string>

namespace kova::app {

namespace {

WindowPort silent;
WindowPort* installed = &silent;

std::array<void (*)(), 2> gCoreWindowClosers{};

} // namespace

WindowPort& windows() {
    return *installed;
}

void installWindows(WindowPort* port) {
    installed = port ? port : &silent;
}

void setCoreWindowsCloser(CoreWindows which, void (*closeAll)()) {
    gCoreWindowClosers[static_cast<size_t>(which)] = closeAll;
}

void fncMdiInitStatusBar(bool visible) {
    windows().showStatusBar(visible);
    for (const char* key :
         {"Beam Top", "Beam Bottom", "Iteration", "Diff1", "Diff2", "Moment-Total Max."})
        platform::setStatusText(QString::fromLatin1(key), QString::fromLatin1(key));
    platform::setStatusText(QStringLiteral("Beam Height"), QStringLiteral("<- Beam Height ->"));
    platform::setStatusText(
        QStringLiteral("Iteration Max."),
        QString::number(util::fncUtilIniGetInteger(QStringLiteral("Option"),
                                                   QStringLiteral("ConvergenceIterationMax"), 20)));
}

bool fncMdiWindowCloseAll() {
    const bool all = windows().closeAllChildren();
    // The charts loaded without a window, and the tables (the Log saves its file).
    for (void (*closeAll)() : gCoreWindowClosers)
        if (closeAll) closeAll();
    // The Log table's window, when it closed above, saved and reported already: the
    // table is closed then, and this step has nothing more to write. A log file that
    // could not be read was reported when it was read.
    const bool kept = solver::logFileKept();
    QString why;
    if (!solver::closeLogTable(&why) && !kept)
        platform::messageBox(why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.'),
                             platform::Buttons::Ok, platform::Icon::Information);
    model::gSectionTableReady = false;
    platform::pumpEvents();
    return all;
}

void fncMdiWindowArrange(int16_t index) {
    switch (index) {
    case 0:
    case 1:
    case 2:
        windows().arrangeChildren(index);
        return;
    case 3: // "(Do nothing)"
        return;
    case 4:
        windows().arrangeChildren(3);
        return;
    }
    platform::raiseInternalError("fncMdiWindowArrange: index " + std::to_string(index));
}

} // namespace kova::app
