#include "util/document.h"

#include <QTemporaryDir>

namespace kova::util {

QString gFilePath;
bool gSaved = true;
bool gBatch = false;
QString gMediaPath;

QString gTempDir() {
    static QTemporaryDir dir; // private, unpredictable name, removed at exit
    return dir.path();
}

} // namespace kova::util
