/*
 * Keeps the installed main window in one file-level pointer; each lookup returns null while none
 * is installed.
 */
#include "frame/gui/child_host.h"

namespace kova::app::gui {

namespace {

ChildHost* gHost = nullptr;

} // namespace

ChildHost* childHost() {
    return gHost;
}

void installChildHost(ChildHost* host) {
    gHost = host;
}

QWidget* hostWidget() {
    return gHost ? gHost->hostWidget() : nullptr;
}

} // namespace kova::app::gui
