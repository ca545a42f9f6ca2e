// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The main window's child windows as the GUI sees them. Any widget shown in the MDI area
// is a child window: its object name is its window class ("frmGrid", "frmTable",
// "frmChart") and its "tag" property its kind. A child that derives from ChildForm also
// hears when it becomes the active child and when it stops being it, to switch the main
// window's commands through the command surface (app::commands()).
//
// Closing work belongs in closeEvent: ignoring the event refuses the close (the window
// stays open and Close All reports it); once app::programEnding() is true the window
// closes whatever happens. Nothing is written from a destructor, so that the program can
// end without its closing work.
#pragma once

#include "frame/frame.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace kova::app::gui {

class ChildForm : public QWidget {
    Q_OBJECT
public:
    ChildForm(const QString& className, const QString& tag, QWidget* parent = nullptr);
    QString tag() const;
    // The name of the control that has the focus inside the window, as the commands see
    // it ("MSChart1", "MSChart2", "VSFlexGrid1"); by default the focus widget's object name.
    virtual QString focusedControl() const;
    // The grid of an input sheet or a result table; null for other windows.
    virtual platform::FlexGrid* grid() const { return nullptr; }
    // The main window calls these when the active child changes.
    virtual void activated() {}
    virtual void deactivated() {}
};

// Shows a result window, not modal: a new form is added to the main window's client area
// (its Close greyed when asked, maximised when asked); one shown before is shown again.
// Without a main window the form shows on its own.
void showChildForm(ChildForm* form, bool isNew, bool closeGreyed, bool maximized);

// The core's view of one child window, over its MDI frame.
class SubWindowChild final : public ChildWindow {
public:
    explicit SubWindowChild(QMdiSubWindow* sub);
    QString className() const override;
    QString tag() const override;
    QString caption() const override;
    QString focusedControl() const override;
    int16_t windowState() const override;
    void setWindowState(int16_t state) override;
    bool close() override;
    bool isOpen() const override;
    void setFocus() override;
    platform::FlexGrid* grid() const override;

    QMdiSubWindow* subWindow() const { return sub_; }
    QWidget* form() const;

private:
    QPointer<QMdiSubWindow> sub_;
};

} // namespace kova::app::gui
