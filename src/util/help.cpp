/*
 * Builds the help file path from the program folder and the app title plus ".hlp", and hands it
 * with a keyword to the help port.
 */
#include "util/help.h"

#include "platform/ports.h"
#include "util/text_path.h"

#include <QCoreApplication>

namespace kova::util {

QString helpFilePath() {
    return fncUtilPathJoin(QCoreApplication::applicationDirPath(),
                           platform::kAppTitle + QStringLiteral(".hlp"));
}

void fncDlgShowHelp(const QString& helpKey) {
    platform::ports().help->showHelp(helpFilePath(), helpKey);
}

} // namespace kova::util
