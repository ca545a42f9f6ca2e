#include "app/new_document.h"

#include "app/document.h"
#include "app/enable_commands.h"
#include "app/frame.h"
#include "app/window_port.h"
#include "platform/job.h"
#include "platform/ports.h"

namespace kova::app {

QString newDocumentCaption() {
    return platform::kAppTitle + QStringLiteral(" - (New File)");
}

void fncMdiNewDocument() {
    platform::setStatusText(QStringLiteral("Calculation"), QStringLiteral("Edit"));
    platform::setStatusText(QStringLiteral("Status"), QStringLiteral("Idle"));
    platform::gJobState = platform::JobEdit;
    fncMdiEnableCommands();
    gFilePath.clear();
    gBatch = false;
    gSaved = true;
    frame().setCaption(newDocumentCaption());
    fncMdiInitStatusBar(windows().statusBarChecked());
}

} // namespace kova::app
