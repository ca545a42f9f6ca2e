/*
 * Turns a window's placement into settings keys and back, through the PlacedWindow interface only.
 * A top-level window saves its state and geometry, a child window only its state, and a dialog
 * only its position. Restore reads the state first and picks the geometry by it, falling back to
 * 15 % margins and 70 % size of the screen. Resize writes ratios of a reference size, lets the
 * installed window-size dialog edit them in the same file, and reads them back to place the
 * window.
 */
#include "util/placement.h"

#include "platform/internal_error.h"
#include "util/settings.h"

namespace kova::util {

namespace {

// The dialog is empty until setWindowSizeDialog runs; an empty std::function tests false, which
// the resize routine treats as Cancel.
WindowSizeDialog& sizeDialog() {
    static WindowSizeDialog dialog;
    return dialog;
}

const QString kForm = QStringLiteral("Form");

QString stateText(int16_t state) {
    return QString::number(state);
}

// 15 % / 15 % / 70 % / 70 % of the screen, each as a 32-bit float.
Placement defaultPlacement(const QSizeF& screen) {
    // For a 1920 x 1080 screen this gives left 144, top 81, width 1344 and height 756.
    return {static_cast<float>(screen.width() * 0.3 / 2),
            static_cast<float>(screen.height() * 0.3 / 2), static_cast<float>(screen.width() * 0.7),
            static_cast<float>(screen.height() * 0.7)};
}

bool treatedAsChild(const PlacedWindow& w) {
    // An unknown answer counts as false, so the window saves and restores its full geometry like a
    // top-level window.
    return w.isMdiChild().value_or(false);
}

[[noreturn]] void badState(const char* where, int16_t state) {
    platform::raiseInternalError(std::string(where) + ": window state " + std::to_string(state));
}

} // namespace

void setWindowSizeDialog(WindowSizeDialog dialog) {
    sizeDialog() = std::move(dialog);
}

void fncControlWindowSave(PlacedWindow& window) {
    fncControlWindowSaveFile(window, settingsFilePath());
}

void fncControlWindowSaveFile(PlacedWindow& window, const QString& file) {
    const QString section = window.className();
    const QString tag = window.tag();
    // The state is written before the child test, so a child window still stores it but skips the
    // four geometry keys.
    fncUtilProfileWrite(section, tag + "WindowState", stateText(window.windowState()), file);
    if (treatedAsChild(window)) return;
    const Placement p = window.placement();
    fncUtilProfileWrite(section, tag + "Left", formatSingle(p.left), file);
    fncUtilProfileWrite(section, tag + "Top", formatSingle(p.top), file);
    fncUtilProfileWrite(section, tag + "Width", formatSingle(p.width), file);
    fncUtilProfileWrite(section, tag + "Height", formatSingle(p.height), file);
}

void fncControlWindowRestore(PlacedWindow& window) {
    fncControlWindowRestoreFile(window, settingsFilePath());
}

void fncControlWindowRestoreFile(PlacedWindow& window, const QString& file) {
    const QString section = window.className();
    const QString tag = window.tag();
    // A missing key gives 0, which is kWindowNormal, so a window never saved opens normal at the
    // default placement.
    const int16_t state = fncUtilProfileGetInteger(section, tag + "WindowState", 0, file);
    if (treatedAsChild(window)) {
        switch (state) {
        case kWindowNormal:
        case kWindowMinimized:
            window.setWindowState(kWindowNormal);
            return;
        case kWindowMaximized:
            window.setWindowState(kWindowMaximized);
            return;
        default:
            // badState does not return, so a bad state never falls through to the top-level
            // handling below.
            badState("fncControlWindowRestoreFile", state);
        }
    }
    const Placement d = defaultPlacement(window.screenSize());
    switch (state) {
    case kWindowNormal:
        window.setWindowState(kWindowNormal);
        // Each missing or unreadable coordinate falls back to its own default, so a partly stored
        // placement is completed from defaultPlacement.
        window.setPlacement({fncUtilProfileGetSingle(section, tag + "Left", d.left, file),
                             fncUtilProfileGetSingle(section, tag + "Top", d.top, file),
                             fncUtilProfileGetSingle(section, tag + "Width", d.width, file),
                             fncUtilProfileGetSingle(section, tag + "Height", d.height, file)});
        return;
    case kWindowMinimized:
        window.setWindowState(kWindowNormal);
        window.setPlacement(d);
        return;
    case kWindowMaximized:
        // The normal placement under the maximized window is the default one.
        window.setWindowState(kWindowNormal);
        window.setPlacement(d);
        window.setWindowState(kWindowMaximized);
        return;
    default:
        badState("fncControlWindowRestoreFile", state);
    }
}

void fncControlDialogSave(PlacedWindow& dialog) {
    fncControlDialogSaveFile(dialog, settingsFilePath());
}

void fncControlDialogSaveFile(PlacedWindow& dialog, const QString& file) {
    const Placement p = dialog.placement();
    fncUtilProfileWrite(dialog.className(), dialog.tag() + "Left", formatSingle(p.left), file);
    fncUtilProfileWrite(dialog.className(), dialog.tag() + "Top", formatSingle(p.top), file);
}

void fncControlDialogRestore(PlacedWindow& dialog) {
    fncControlDialogRestoreFile(dialog, settingsFilePath());
}

void fncControlDialogRestoreFile(PlacedWindow& dialog, const QString& file) {
    const QSizeF screen = dialog.screenSize();
    Placement p = dialog.placement();
    // Centring uses the dialog's current size: a 400-wide dialog on a 1920-wide screen gives left
    // 760.
    const auto centredLeft = static_cast<float>((screen.width() - p.width) / 2);
    const auto centredTop = static_cast<float>((screen.height() - p.height) / 2);
    p.left = fncUtilProfileGetSingle(dialog.className(), dialog.tag() + "Left", centredLeft, file);
    p.top = fncUtilProfileGetSingle(dialog.className(), dialog.tag() + "Top", centredTop, file);
    dialog.setPlacement(p);
}

void fncControlWindowResize(PlacedWindow& window) {
    fncControlWindowResizeFile(window, settingsFilePath());
}

void fncControlWindowResizeFile(PlacedWindow& window, const QString& file) {
    QSizeF ref = window.screenSize();
    if (treatedAsChild(window)) {
        const QSizeF client = window.mainClientSize();
        if (client.width() > 0 && client.height() > 0) ref = client;
    }
    const Placement p = window.placement();
    // Ratios are stored as floats: a left of 288 on a 1920-wide reference is written as 0.15.
    auto ratio = [](double part, double whole) { return formatSingle(float(part / whole)); };
    fncUtilProfileWrite(kForm, "Left", ratio(p.left, ref.width()), file);
    fncUtilProfileWrite(kForm, "Top", ratio(p.top, ref.height()), file);
    fncUtilProfileWrite(kForm, "Width", ratio(p.width, ref.width()), file);
    fncUtilProfileWrite(kForm, "Height", ratio(p.height, ref.height()), file);
    // Any result other than kDialogCancelled, including 0 for OK, goes on to apply the ratios.
    const int16_t result = sizeDialog() ? sizeDialog()(file) : kDialogCancelled;
    if (result == kDialogCancelled) return;
    window.setWindowState(kWindowNormal);
    // The defaults 0.15 and 0.7 apply only to keys the dialog left unreadable; the values just
    // written normally come back as edited.
    window.setPlacement(
        {static_cast<float>(fncUtilProfileGetSingle(kForm, "Left", 0.15f, file) * ref.width()),
         static_cast<float>(fncUtilProfileGetSingle(kForm, "Top", 0.15f, file) * ref.height()),
         static_cast<float>(fncUtilProfileGetSingle(kForm, "Width", 0.7f, file) * ref.width()),
         static_cast<float>(fncUtilProfileGetSingle(kForm, "Height", 0.7f, file) * ref.height())});
}

std::optional<int> fillParentExtent(int parentInner, int offset) {
    // A parent inner extent of 100 and an offset of 10 give 80; an offset of 60 gives -20, so
    // nothing is returned. An extent of exactly 0 is still returned.
    const int extent = parentInner - 2 * offset;
    if (extent < 0) return std::nullopt;
    return extent;
}

} // namespace kova::util
