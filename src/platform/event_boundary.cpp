/*
 * Catches exceptions where the event loop calls the program's code and turns each one into a
 * critical message box. runGuarded wraps one call. showCaughtException rethrows the exception
 * being handled and picks the box's text by the exception's type.
 */
#include "platform/event_boundary.h"

#include "platform/internal_error.h"
#include "platform/ports.h"

#include <exception>

namespace kova::platform {

namespace {

void showError(const QString& text) {
    messageBox(text, Buttons::Ok, Icon::Critical);
}

} // namespace

void showCaughtException(const QString& where) {
    try {
        // Rethrows the exception in flight so the catch clauses below can sort it by type.
        throw;
    } catch (const InternalError& e) {
        showError(QStringLiteral("Internal error %1 in %2.")
                      .arg(e.code())
                      .arg(QString::fromStdString(e.where())));
    } catch (const std::exception& e) {
        showError(QStringLiteral("Unexpected error in %1: %2.")
                      .arg(where, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        showError(QStringLiteral("Unexpected error in %1.").arg(where));
    }
}

bool runGuarded(const QString& where, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (...) {
        showCaughtException(where);
    }
    return false;
}

} // namespace kova::platform
