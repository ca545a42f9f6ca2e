/*
 * Forwards each dialog event handler to the platform's guarded runner, tagged "dialog".
 */
#include "dialogs/gui/handler.h"

#include "platform/event_boundary.h"

namespace kova::dialogs::gui {

void guarded(const std::function<void()>& handler) {
    platform::runGuarded(QStringLiteral("dialog"), handler);
}

} // namespace kova::dialogs::gui
