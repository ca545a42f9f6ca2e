// Window placement: every window saves its state (and a top-level window its position and
// size) when it closes and restores them when it opens; dialogs keep their position and
// open centred the first time; Window > Resize places a window by ratios of a reference
// size edited in the window-size dialog. The arithmetic lives here, on an abstract
// window; src/util/gui applies it to Qt widgets.
#pragma once

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kova::util {

inline constexpr int16_t kWindowNormal = 0;
inline constexpr int16_t kWindowMinimized = 1;
inline constexpr int16_t kWindowMaximized = 2;

// The result code of a dialog closed by Cancel or its close box; OK gives 0.
inline constexpr int16_t kDialogCancelled = 32755;

// Position and size of a window, in the units the window reports.
struct Placement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// What placement needs of a window.
class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    // The window class ("mdiMain", "frmGrid", ...): the section of its keys.
    virtual QString className() const = 0;
    // The window's tag (a kind number, empty for the main window): the prefix of its keys.
    virtual QString tag() const = 0;
    // True for a child window of the main window; nothing when that cannot be told (the
    // window is then treated as top-level).
    virtual std::optional<bool> isMdiChild() const = 0;
    virtual int16_t windowState() const = 0;
    virtual void setWindowState(int16_t state) = 0;
    virtual Placement placement() const = 0;
    virtual void setPlacement(const Placement& p) = 0;
    virtual QSizeF screenSize() const = 0;
    // The main window's client area (where its child windows live): the reference of
    // Window > Resize for a child window. An empty size sends the routine to the screen.
    virtual QSizeF mainClientSize() const = 0;
};

// The window-size dialog: shown modally on the settings file that holds the ratios just
// written, returns its result code (0 OK, kDialogCancelled). Until one is installed the
// dialog counts as cancelled.
using WindowSizeDialog = std::function<int16_t(const QString& file)>;
void setWindowSizeDialog(WindowSizeDialog dialog);

// A child window writes tag + "WindowState"; any other window also tag + "Left", "Top",
// "Width" and "Height", in the section named by its class.
void fncControlWindowSave(PlacedWindow& window);
void fncControlWindowSaveFile(PlacedWindow& window, const QString& file);
// A child window gets its saved state back (minimized comes back normal); any other
// window its saved placement in the normal state, or 15 % / 15 % / 70 % / 70 % of the
// screen when it was saved minimized or maximized (maximized is then set again). A
// stored state outside 0 to 2 raises the internal error 51.
void fncControlWindowRestore(PlacedWindow& window);
void fncControlWindowRestoreFile(PlacedWindow& window, const QString& file);
// A dialog's position under tag + "Left" and tag + "Top"; restored centred on the screen
// when missing. Its size never changes.
void fncControlDialogSave(PlacedWindow& dialog);
void fncControlDialogSaveFile(PlacedWindow& dialog, const QString& file);
void fncControlDialogRestore(PlacedWindow& dialog);
void fncControlDialogRestoreFile(PlacedWindow& dialog, const QString& file);
// Writes the window's ratios to section "Form", shows the window-size dialog and, unless
// it was cancelled, places the window in the normal state by the ratios read back. The
// reference is the main window's client area for a child window, the screen for any
// other window and when that client area has no width or height.
void fncControlWindowResize(PlacedWindow& window);
void fncControlWindowResizeFile(PlacedWindow& window, const QString& file);

// The new size of a control that keeps equal margins inside its parent: the parent's
// inner extent minus twice the control's offset; nothing when that would be negative.
std::optional<int> fillParentExtent(int parentInner, int offset);

} // namespace kova::util
