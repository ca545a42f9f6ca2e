#include "app/gui/main_entry.h"

#include "app/batch_runs.h"
#include "app/close_chain.h"
#include "frame/dispatcher.h"
#include "frame/gui/images.h"
#include "app/gui/mdi_main.h"
#include "frame/openers.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "charts/gui/chart_openers.h"
#include "dialogs/clean.h"
#include "dialogs/gui/dialog_openers.h"
#include "generators/gui/generator_openers.h"
#include "platform/grid_print.h"
#include "platform/gui/grid_print_qt.h"
#include "platform/gui/qt_ports.h"
#include "presentation/live_presentation.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/gui/sheet_tools.h"
#include "sseditor/gui/frm_ss.h"
#include "tables/gui/table_openers.h"
#include "util/text_path.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace kova::app::gui {

void installProgramWindows(std::function<void()> endAtOnce) {
    dialogs::gui::installDialogOpeners();
    charts::gui::installChartWindows();
    tables::gui::installTableWindows();
    // Every run shows its steps in the open object tables and live charts.
    presentation::installLivePresentation();
    generators::gui::installGeneratorOpeners();
    // The print command prints sheets and tables with the grid toolkit's print.
    openers().gridPrint = sheets::fncFlexGridPrint;
    sheets::gui::installSheetTools();
    sseditor::gui::installStressStrainEditor();
    dialogs::setEndProgramAtOnce(std::move(endAtOnce));
}

int Main() {
    using namespace platform;
    // Relative paths on the command line and in drops name files from here.
    setStartFolder(QDir::currentPath());
    QApplication::setApplicationName(kAppTitle);
    QApplication::setWindowIcon(programIcon());

    QtMessages messages;
    QtPump pump;
    QtSound sound;
    QtHelp help;
    QtBusy busy;
    QtClipboard clipboard;
    QtFileDialogs files;
    installPorts({&messages, nullptr, &pump, &sound, &help, &busy, &clipboard, &files});
    QtGridPrint gridPrint;
    installGridPrintPort(&gridPrint);

    SingleInstance guard;
    if (!fncMainStartUp(guard, util::fncUtilWindowsVersion())) return 0;

    // The About box's "Clean" ends the program without any closing work.
    installProgramWindows(endProgramWithoutClosingWork);

    MdiMain window;
    messages.setParent(&window);
    files.setParent(&window);
    guard.onRaiseRequest = [&window] { window.bringToFront(); };
    window.load();
    window.show();
    // The command line runs once the window is up, so that it shows during the runs.
    QTimer::singleShot(0, &window,
                       [] { runCommand(QStringLiteral("command line"), fncMdiCommandLine); });
    const int code = QApplication::exec();
    installGridPrintPort(nullptr);
    solver::installPresentation(nullptr);
    installPorts({});
    return code;
}

} // namespace kova::app::gui
