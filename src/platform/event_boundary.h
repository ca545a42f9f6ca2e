// The command boundary: where the event loop hands control to the program's own code (a
// menu command, a grid event, a key, a mouse press, a timer, a drop, a dialog's button),
// an internal error or any other exception escaping that code is shown in a box through
// the message port and stops there; the program goes on. Nothing the user does ends the
// program.
//
//     platform::runGuarded(QStringLiteral("frmGrid.VSFlexGrid1_KeyDown"), [&] { ... });
#pragma once

#include <QString>
#include <functional>

namespace kova::platform {

// Runs `body`; an exception escaping it is shown (critical icon: "Internal error 51 in
// WHERE." for the internal error, "Unexpected error in WHERE: WHAT." for any other) and
// swallowed. `where` names the entry in that box when the error does not name a place
// itself. Returns false when the body threw.
bool runGuarded(const QString& where, const std::function<void()>& body);

// The box of an exception caught outside runGuarded (the application's last net); call
// it from inside a catch block only.
void showCaughtException(const QString& where);

} // namespace kova::platform
