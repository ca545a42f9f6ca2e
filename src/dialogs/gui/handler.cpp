#include "dialogs/gui/handler.h"

#include "platform/ports.h"

#include <exception>

namespace kova::dialogs::gui {

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        platform::messageBox(QString::fromStdString(e.what()), platform::Buttons::Ok,
                             platform::Icon::Critical);
    }
}

} // namespace kova::dialogs::gui
