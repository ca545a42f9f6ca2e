// The dialogs' event handlers run through guarded(): an internal error or any other
// exception is shown through the message port and the dialog stays open.
#pragma once

#include <functional>

namespace kova::dialogs::gui {

void guarded(const std::function<void()>& handler);

} // namespace kova::dialogs::gui
