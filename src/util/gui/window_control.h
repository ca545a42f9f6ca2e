// Window helpers on Qt widgets: greying a window's Close command, placement of the main
// window, child windows and dialogs (the arithmetic is in util/placement.h), restoring a
// minimized window, fitting a control into its parent, and the File menu's recent paths.
#pragma once

#include "util/placement.h"
#include "util/recent_paths.h"

#include <QList>
#include <QPointer>

class QAction;
class QWidget;

namespace kova::util {

// The dynamic property holding a window's tag (its kind number; absent for the main
// window). The window's object name is its class name ("mdiMain", "frmGrid", ...).
inline constexpr const char* kTagProperty = "tag";

// Disables the Close command and close box of a window for the rest of its life: the
// close button and the Close item (Ctrl+F4) of a child window, the close button of a
// top-level window, and closing from the window system (a close box, Alt+F4). The program
// itself can still close the window. Calling it again changes nothing.
void fncUtilDisableCloseMenu(QWidget* window);

// A form widget as placement sees it. A form shown inside a QMdiSubWindow is a child
// window and is placed through that frame; any other window is top-level.
class WidgetWindow final : public PlacedWindow {
public:
    explicit WidgetWindow(QWidget* form);
    QString className() const override;
    QString tag() const override;
    std::optional<bool> isMdiChild() const override;
    int16_t windowState() const override;
    void setWindowState(int16_t state) override;
    Placement placement() const override;
    void setPlacement(const Placement& p) override;
    QSizeF screenSize() const override;
    QSizeF mainClientSize() const override;

private:
    QWidget* frame() const;
    QPointer<QWidget> form_;
};

void fncControlWindowSave(QWidget* window);
void fncControlWindowSaveFile(QWidget* window, const QString& file);
void fncControlWindowRestore(QWidget* window);
void fncControlWindowRestoreFile(QWidget* window, const QString& file);
void fncControlDialogSave(QWidget* dialog);
void fncControlDialogSaveFile(QWidget* dialog, const QString& file);
void fncControlDialogRestore(QWidget* dialog);
void fncControlDialogRestoreFile(QWidget* dialog, const QString& file);
void fncControlWindowResize(QWidget* window);
void fncControlWindowResizeFile(QWidget* window, const QString& file);

// Restores the window (minimized: back to normal or maximized, as before; maximized:
// normal), shows and activates it.
void fncControlRestoreWindow(QWidget* window);

// Sizes the control to its parent's inner area less its left and top offsets on both
// sides; a dimension that would be negative is left alone.
void fncControlFillParent(QWidget* control);

// The File menu's separator and five recent-path actions. Each caption shows the path
// with "&" doubled (no mnemonic), and the action's data holds the path itself.
class ActionRecentPathMenu final : public RecentPathMenu {
public:
    ActionRecentPathMenu(QAction* separator, const QList<QAction*>& items);
    void setSeparatorVisible(bool visible) override;
    void setItem(int index, const QString& caption, bool visible) override;

private:
    QPointer<QAction> separator_;
    QList<QPointer<QAction>> items_;
};

} // namespace kova::util
