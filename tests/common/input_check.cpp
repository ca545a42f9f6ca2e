#include "common/input_check.h"

#include "model/members.h"
#include "model/readers.h"
#include "platform/archive.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/gridfile.h"
#include "platform/scripted.h"
#include "sheets/sheet_colours.h"
#include "sheets/sheet_derive.h"
#include "sheets/sheet_layout.h"
#include "sheets/sheet_validate.h"
#include "sheets/sheet_window.h"

#include <QFileInfo>

namespace kova::testing {

using platform::FlexGrid;

namespace {

QString where(model::ObjectKind kind, const FlexGrid& g, int row, int col) {
    return QStringLiteral("%1 row %2, \"%3\"")
        .arg(model::sheetName(kind))
        .arg(row - g.fixedRows() + 1)
        .arg(g.colKey(col));
}

// The derived cells whose text differs from what the sheet works out from the row.
void derivedFaults(const FlexGrid& g, model::ObjectKind kind, QStringList& faults) {
    FlexGrid worked;
    sheets::layOutSheetGrid(worked, kind);
    worked.setRows(g.rows());
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            worked.setTextMatrix(r, c, g.textMatrix(r, c));
    sheets::sheetDeriveCleared(worked, kind, g.fixedRows(), g.fixedCols(), g.rows() - 1,
                               g.cols() - 1);
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            if (worked.textMatrix(r, c) != g.textMatrix(r, c))
                faults << where(kind, g, r, c) + QStringLiteral(": \"%1\", the sheet gives \"%2\"")
                                                     .arg(g.textMatrix(r, c), worked.textMatrix(r, c));
}

// The values the sheet's check refuses or warns about, entered into the cells the sheet
// lets the user edit (not grey, no check box).
void enteredFaults(FlexGrid& g, model::ObjectKind kind, QStringList& faults) {
    platform::ScopedPorts ports;
    platform::GridEdit& edit = g.edit();
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c) {
            const QString text = g.textMatrix(r, c);
            if (text.isEmpty() || sheets::isGreyCell(g, r, c) || edit.isCheckCell(r, c)) continue;
            // The cell as the one being edited; a value of the column's list counts as
            // picked from it.
            g.select(r, c, r, c);
            const int listPosition = static_cast<int>(edit.list(c).values.indexOf(text));
            const size_t before = ports.messages.shown.size();
            sheets::sheetValidateEdit(g, static_cast<int16_t>(kind), r, c, text, listPosition);
            for (size_t i = before; i < ports.messages.shown.size(); ++i)
                faults << where(kind, g, r, c) + QStringLiteral(" %1: %2").arg(
                                                     text, ports.messages.shown[i].prompt);
        }
}

} // namespace

QStringList memberFaults(const QByteArray& member, model::ObjectKind kind) {
    // The member as its sheet opens it: the sheet's layout, the member's cells, the
    // sheet's colours.
    FlexGrid g;
    sheets::layOutSheetGrid(g, kind);
    QString why;
    if (!platform::loadGridFileText(g, member, platform::GridContentData, &why))
        return {model::sheetName(kind) + QStringLiteral(": ") + why};
    sheets::finishLoadedSheet(g, static_cast<int16_t>(kind), sheets::SheetLook{});
    QStringList faults;
    derivedFaults(g, kind, faults);
    enteredFaults(g, kind, faults);
    return faults;
}

QStringList inputFileFaults(const QString& archivePath) {
    QStringList faults;
    for (int kind = model::KindBeam; kind <= model::KindExternal; ++kind) {
        QString why;
        const std::optional<QByteArray> member =
            platform::archiveReadMember(archivePath, model::memberName(kind), &why);
        if (!member) {
            faults << QFileInfo(archivePath).fileName() + QStringLiteral(", ") +
                          model::memberName(kind) + QStringLiteral(": ") + why;
            continue;
        }
        faults << memberFaults(*member, static_cast<model::ObjectKind>(kind));
    }
    return faults;
}

} // namespace kova::testing
