// Start-up of the desktop program: the Qt application, the real ports, the main window.
#include "dialogs/clean.h"
#include "dialogs/gui/dialog_openers.h"
#include "platform/gui/qt_ports.h"
#include "platform/internal_error.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QStatusBar>

using namespace kova::platform;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);

    QMainWindow window;
    window.setWindowTitle(kAppTitle);
    window.setCentralWidget(new QMdiArea(&window));

    QtMessages messages(&window);
    StatusBarPanels status(window.statusBar(),
                           {"Calculation", "Status", "Iteration", "Diff1", "Diff2",
                            "Moment-Total Max.", "Beam Top", "Beam Height", "Beam Bottom"});
    QtPump pump;
    QtSound sound;
    QtHelp help;
    QtBusy busy;
    QtClipboard clipboard;
    QtFileDialogs files(&window);
    installPorts({&messages, &status, &pump, &sound, &help, &busy, &clipboard, &files});
    kova::dialogs::fncWriteOwnFileList();
    kova::dialogs::gui::installDialogOpeners();
    status.setText("Calculation", "Edit");
    status.setText("Status", "Idle");

    window.resize(1024, 700);
    window.show();
    return app.exec();
}
