/*
 * Tells whether a path names an existing regular file whose name does not begin with ".".
 */
#include "util/findable_file.h"

#include <QFileInfo>

namespace kova::util {

bool isFindableFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(u'\0'))) return false;
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

} // namespace kova::util
