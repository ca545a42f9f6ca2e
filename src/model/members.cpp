#include "model/members.h"

#include "app/document.h"

#include <QDir>
#include <QFileInfo>

namespace kova::model {

QString workingCopyPath() {
    return QDir(app::gTempDir()).filePath("$" + QFileInfo(app::gFilePath).fileName());
}

QString memberName(int kind) { return "$" + QString::number(kind) + ".Kova"; }

platform::FlexGrid& workGrid() {
    static platform::FlexGrid grid;
    return grid;
}

// Archive access comes with the grid-file format; until then nothing loads.
bool fncMainLoadObjectGrid(platform::FlexGrid&, int16_t, int16_t, QString* error) {
    if (error) error->clear();
    return false;
}

bool fncMainSaveObjectGrid(const platform::FlexGrid&, int16_t, int16_t, QString* error) {
    if (error) *error = QStringLiteral("not available");
    return false;
}

} // namespace kova::model
