// What the main window's Edit commands need of a child window beyond what the frame tells
// them (class name, tag, caption, focused control and the grid of a sheet or table:
// app::ChildWindow in app/frame.h). A child window provides it by implementing EditJoin
// and registering itself under its class name and tag for its life; there is at most one
// window per class and kind, so the pair finds it.
//
//     class SheetForm : public app::gui::ChildForm, public sheets::EditJoin {
//         platform::FlexGrid* grid() const override { return &grid_; }   // ChildForm
//         void recolour() override { fncMainSetTypeCellColors(grid_, kind_); }
//         sheets::EditJoinRegistration join_{"frmGrid", tag(), this};
//     };
//
// An input sheet ("frmGrid") repaints the cell colours that depend on each row's Type on
// recolour(). A chart window ("frmChart") gives the picture of a control by its name:
// "MSChart1" (the main chart), "MSChart2" (the companion chart) or "VSFlexGrid1" (the
// legend). A result table needs no join.
#pragma once

#include <QImage>
#include <QString>

namespace kova::app {
class ChildWindow;
}

namespace kova::sheets {

class EditJoin {
public:
    virtual ~EditJoin() = default;
    // Input sheets: repaints the cell colours that depend on each row's Type.
    virtual void recolour() {}
    // Chart windows: the picture of the named control as the clipboard takes it.
    virtual QImage controlPicture(const QString& control) { return {}; }
};

// Registers `join` as the window of this class and tag (a later registration of the same
// pair replaces it). Unregistering removes the pair only while it still names `join`.
void registerEditJoin(const QString& className, const QString& tag, EditJoin* join);
void unregisterEditJoin(const QString& className, const QString& tag, const EditJoin* join);
// The join of a child window, or null when none is registered for it.
EditJoin* findEditJoin(const QString& className, const QString& tag);
EditJoin* findEditJoin(const app::ChildWindow& child);

// Registers for the life of the object.
class EditJoinRegistration {
public:
    EditJoinRegistration(QString className, QString tag, EditJoin* join);
    ~EditJoinRegistration();
    EditJoinRegistration(const EditJoinRegistration&) = delete;
    EditJoinRegistration& operator=(const EditJoinRegistration&) = delete;

private:
    QString className_;
    QString tag_;
    EditJoin* join_;
};

} // namespace kova::sheets
