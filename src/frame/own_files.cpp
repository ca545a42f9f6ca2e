/*
 * Builds the paths of the program's own files: the blank template, named with the application
 * title plus ".inp", sits in the settings file's folder, and ownFiles pairs each path with its
 * type.
 */
#include "frame/own_files.h"

#include "platform/ports.h"
#include "solver/log.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFileInfo>

namespace kova::app {

QString blankTemplatePath() {
    const QString folder = QFileInfo(util::settingsFilePath()).absolutePath();
    return util::fncUtilPathJoin(folder, platform::kAppTitle + QStringLiteral(".inp"));
}

QList<OwnFile> ownFiles() {
    return {{util::settingsFilePath(), QStringLiteral("Setting")},
            {blankTemplatePath(), QStringLiteral("Blank")},
            {solver::logFilePath(), QStringLiteral("Log")}};
}

} // namespace kova::app
