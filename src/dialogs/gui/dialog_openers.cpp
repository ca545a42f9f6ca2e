#include "dialogs/gui/dialog_openers.h"

#include "frame/openers.h"
#include "dialogs/gui/frm_about.h"
#include "dialogs/gui/frm_form.h"
#include "dialogs/gui/frm_option.h"
#include "util/placement.h"

#include <QApplication>
#include <QMainWindow>

namespace kova::dialogs::gui {

namespace {

// The main window: the owner of the dialogs and the source of the About box's icon.
QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return QApplication::activeWindow();
}

} // namespace

void installDialogOpeners() {
    util::setWindowSizeDialog([](const QString& file) -> int16_t {
        frmForm dialog(file, QApplication::activeWindow());
        return dialog.run();
    });
    app::openers().about = [](const QString& tabKey) {
        QWidget* owner = mainWindow();
        frmAbout box(owner);
        if (!tabKey.isEmpty()) box.selectTab(tabKey);
        box.setIcon(owner && !owner->windowIcon().isNull() ? owner->windowIcon()
                                                           : QApplication::windowIcon());
        box.exec();
    };
    // No opener reads the Options dialog's result.
    app::openers().options = [](bool fromChart) {
        frmOption dialog(mainWindow());
        if (fromChart) dialog.openFromChart();
        dialog.run();
    };
}

} // namespace kova::dialogs::gui
