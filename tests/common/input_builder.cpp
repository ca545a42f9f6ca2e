/*
 * Builds an input file from readable member texts. memberGridFromText lays out a grid as the
 * kind's sheet, reads the first line that is not blank or a comment as column keys and each later
 * line as a row, fills the grid only after all lines are read, then finishes it as the sheet
 * stores it. buildInputFile does this for each kind in turn and writes each grid's full text as
 * that kind's archive member. openInputDocument then makes a built file the current document and
 * copies it to its working copy.
 */
#include "common/input_builder.h"

#include "frame/document.h"
#include "model/members.h"
#include "model/readers.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "sheets/flexgrid_toolkit.h"
#include "sheets/sheet_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kova::testing {

using platform::FlexGrid;

namespace {

void fail(QString* error, const QString& text) {
    // A null error pointer just drops the message; the caller still returns false.
    if (error) *error = text;
}

QStringList cellsOf(const QString& line) {
    QStringList cells = line.split(QLatin1Char('|'));
    for (QString& c : cells)
        c = c.trimmed();
    return cells;
}

} // namespace

QString memberTextName(model::ObjectKind kind) {
    return model::sheetName(kind) + QStringLiteral(".txt");
}

bool memberGridFromText(const QString& text, model::ObjectKind kind, const QString& here,
                        FlexGrid& grid, QString* error) {
    // The layout comes first so that colIndex can check each key against the sheet's own columns.
    sheets::layOutSheetGrid(grid, kind);
    QStringList keys;
    std::vector<QStringList> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (keys.isEmpty()) {
            keys = cellsOf(line);
            for (const QString& key : keys)
                if (key == QLatin1String("No") || grid.colIndex(key) < 0) {
                    fail(error, where + QStringLiteral("\"%1\" is no column of the %2 sheet.")
                                            .arg(key, model::sheetName(kind)));
                    return false;
                }
            continue;
        }
        QStringList cells = cellsOf(line);
        // Fewer cells than keys pass: with keys "A|B|C" and the row "1|2", only A and B are
        // written below and C stays empty.
        if (cells.size() > keys.size()) {
            fail(error,
                 where +
                     QStringLiteral("%1 cells for %2 columns.").arg(cells.size()).arg(keys.size()));
            return false;
        }
        for (QString& c : cells)
            c.replace(QStringLiteral("{here}"), here);
        rows.push_back(cells);
    }
    // The grid grows once, to its fixed rows plus every data row; with no rows it keeps the
    // layout's rows.
    if (!rows.empty()) grid.setRows(grid.fixedRows() + static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setText(grid.fixedRows() + static_cast<int>(r), keys[c], rows[r][c]);
    sheets::finishSheetAsStored(grid);
    return true;
}

bool buildInputFile(const QString& sourceDir, const QString& archivePath, QString* error) {
    const QDir dir(sourceDir);
    if (!dir.exists()) {
        fail(error, QStringLiteral("No folder %1.").arg(sourceDir));
        return false;
    }
    // A file at the path is removed before any member is written; if it can't be removed, nothing
    // is built.
    if (QFileInfo::exists(archivePath) && !QFile::remove(archivePath)) {
        fail(error, QStringLiteral("Can't replace %1.").arg(archivePath));
        return false;
    }
    // An absent text file leaves the text empty, which gives no keys and no rows, so the kind's
    // member is still written as its blank sheet.
    for (int k = model::KindBeam; k <= model::KindExternal; ++k) {
        const auto kind = static_cast<model::ObjectKind>(k);
        QString text;
        QFile f(dir.filePath(memberTextName(kind)));
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                fail(error, QStringLiteral("Can't read %1.").arg(f.fileName()));
                return false;
            }
            text = QString::fromUtf8(f.readAll());
        }
        FlexGrid grid;
        QString why;
        if (!memberGridFromText(text, kind, dir.absolutePath(), grid, &why)) {
            fail(error, f.fileName() + QStringLiteral(", ") + why);
            return false;
        }
        if (!platform::archiveWriteMember(archivePath, model::memberName(k),
                                          platform::gridFileText(grid, platform::GridContentAll),
                                          &why)) {
            fail(error, why);
            return false;
        }
    }
    return true;
}

bool openInputDocument(const QString& path, QString* error) {
    app::gFilePath = path;
    const QString copy = model::workingCopyPath();
    // QFile::copy does not overwrite an existing file, so the old working copy is removed first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        fail(error, QStringLiteral("Can't copy %1 to %2.").arg(path, copy));
        return false;
    }
    return true;
}

} // namespace kova::testing
