/*
 * Writes a grid's whole model to a file the user picks, either as comma- or tab-separated UTF-8
 * text built in memory or as an xlsx workbook built with libxlsxwriter. fncFlexGridSaveAs runs the
 * dialog and dispatches on the chosen filter index, which doubles as the ExportType value. It
 * stores the type's extension in the settings only after a successful write, and storedExportType
 * reads it back to preselect the next dialog. The workbook is built into a temporary file first
 * and then copied whole to the target.
 */
#include "sheets/flexgrid_export.h"

#include "platform/files.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "sheets/grid_command.h"
#include "sheets/grid_option_dialog.h"
#include "util/document.h"
#include "util/numtext.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFile>
#include <QTemporaryFile>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

namespace kova::sheets {

using platform::FlexGrid;

namespace {

const QString kExtensionKey = QStringLiteral("SaveAsExtention");

// Excel's limits of a sheet and of a text cell.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetCols = 16384;
constexpr int kMaxSheetName = 31;

// The fallback after the switch covers a value cast from an integer that no case names.
QString extensionOf(ExportType type) {
    switch (type) {
    case ExportType::Csv: return QStringLiteral("csv");
    case ExportType::Text: return QStringLiteral("txt");
    case ExportType::Workbook: return QStringLiteral("xlsx");
    }
    return QStringLiteral("xlsx");
}

// Quoting is needed only for the separator, a double quote, CR or LF. For example, `a,"b"` with a
// comma separator becomes `"a,""b"""`, and plain text passes unchanged.
QString quotedField(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString q = text;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The workbook into a temporary file of the program's own folder.
bool buildWorkbook(const FlexGrid& grid, const QString& tempPath, const QString& sheetName,
                   QString* error) {
    // This is checked before any workbook is created, so an oversized grid fails without the
    // library being called.
    if (grid.rows() > kMaxSheetRows || grid.cols() > kMaxSheetCols) {
        *error = QStringLiteral("the grid has more rows or columns than a sheet holds");
        return false;
    }
    // The library's own scratch files go to the program's temp folder, and `tmp` lives until after
    // workbook_close, so the pointer stored in the options stays valid.
    const QByteArray file = QFile::encodeName(tempPath);
    const QByteArray tmp = QFile::encodeName(util::gTempDir());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        *error = QStringLiteral("the workbook cannot be created");
        return false;
    }
    const QByteArray name = sheetName.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    lxw_error failure = LXW_NO_ERROR;
    // A sheet that cannot be added is turned into an error code, so the cell loop is skipped while
    // the workbook is still closed and a reason is reported.
    if (!sheet) failure = LXW_ERROR_SHEETNAME_ALREADY_USED;
    for (int r = 0; sheet && r < grid.rows() && failure == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < grid.cols() && failure == LXW_NO_ERROR; ++c) {
            const QString text = grid.textMatrix(r, c);
            // Empty cells are skipped and stay blank in the sheet. Grid row and column indices are
            // used directly as the sheet's zero-based ones.
            if (text.isEmpty()) continue;
            const std::optional<double> number = util::parseNumber(text);
            // Only finite parsed values go in as numbers; an infinite or NaN parse is written as
            // its text.
            if (number && std::isfinite(*number))
                failure = worksheet_write_number(sheet, r, static_cast<lxw_col_t>(c), *number,
                                                 nullptr);
            else
                failure = worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c),
                                                 text.toUtf8().constData(), nullptr);
        }
    }
    // The workbook is always closed, so its handle is released. The close's own error is reported
    // only when no cell write failed first.
    const lxw_error closed = workbook_close(book);
    if (failure == LXW_NO_ERROR) failure = closed;
    if (failure != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(failure));
        return false;
    }
    return true;
}

} // namespace

ExportType storedExportType() {
    const QString ext =
        util::fncUtilIniGetString(kFlexGridSection, kExtensionKey, QStringLiteral("xlsx"));
    // The comparison is exact, so "CSV" or "xls" falls through to the workbook.
    if (ext == QLatin1String("csv")) return ExportType::Csv;
    if (ext == QLatin1String("txt")) return ExportType::Text;
    return ExportType::Workbook;
}

QByteArray delimitedGridText(const FlexGrid& grid, QChar separator) {
    QString out;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) out += separator;
            out += quotedField(grid.textMatrix(r, c), separator);
        }
        // The last row gets CR LF too, and a grid without rows gives empty bytes.
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

QString exportSheetName(const QString& proposedName) {
    QString name = util::fncUtilFileName(proposedName);
    for (QChar& ch : name)
        if (QStringLiteral(":\\/?*[]").contains(ch)) ch = QLatin1Char('_');
    // The cut comes before the apostrophe checks, so an apostrophe that the cut leaves at the end
    // is replaced as well.
    name = name.left(kMaxSheetName);
    if (name.startsWith(QLatin1Char('\''))) name[0] = QLatin1Char('_');
    if (name.endsWith(QLatin1Char('\''))) name[name.size() - 1] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

bool writeGridWorkbook(const FlexGrid& grid, const QString& path, const QString& sheetName,
                       QString* error) {
    // The QTemporaryFile reserves a unique name and removes the file when it goes out of scope at
    // the end of this function.
    QTemporaryFile temp(util::fncUtilPathJoin(util::gTempDir(), QStringLiteral("export-XXXXXX.xlsx")));
    if (!temp.open()) {
        *error = temp.errorString();
        return false;
    }
    // The file is closed at once so that the library can create its own file at that path.
    temp.close();
    if (!buildWorkbook(grid, temp.fileName(), sheetName, error)) return false;
    const std::optional<QByteArray> bytes = platform::readWholeFile(temp.fileName(), error);
    // The finished workbook is read back whole and written to the target in one call, so a failed
    // build never reaches the target.
    return bytes && platform::writeWholeFile(path, *bytes, error);
}

void fncFlexGridSaveAs(FlexGrid& grid, const QString& proposedName) {
    if (!gridCommandMayRun(grid)) return;
    const ExportType preselected = storedExportType();
    platform::FileDialogRequest request;
    request.title = platform::kAppTitle + QStringLiteral(" - Save As");
    request.filters = {QStringLiteral("Grid Files (*.csv)"), QStringLiteral("Grid Files (*.txt)"),
                       QStringLiteral("Grid Files (*.xlsx)")};
    // The enum values 1 to 3 follow the order of the three filters above.
    request.filterIndex = static_cast<int>(preselected);
    // The extension typed decides the type when it names one; otherwise the filter's
    // type, its extension added (so that no dialog adds the stored type's to a bare name).
    request.extensionPicksFilter = true;
    request.initialName = proposedName;
    request.overwritePrompt = true;
    request.createPrompt = true;
    request.refuseReadOnly = true;
    const platform::FileDialogResult chosen = platform::chooseSaveFile(request);
    if (chosen.cancelled || chosen.paths.isEmpty()) return;

    const QString path = chosen.paths.first();
    // A filter index outside 1..3 maps to no type and raises an internal error.
    if (chosen.filterIndex < 1 || chosen.filterIndex > 3)
        platform::raiseInternalError("fncFlexGridSaveAs: filter " +
                                     std::to_string(chosen.filterIndex));
    const auto type = static_cast<ExportType>(chosen.filterIndex);
    QString why;
    bool written = false;
    {
        // The busy cursor's scope ends before the failure message box can appear.
        platform::BusyCursor busy;
        switch (type) {
        case ExportType::Csv:
            written = platform::writeWholeFile(path, delimitedGridText(grid, QLatin1Char(',')), &why);
            break;
        case ExportType::Text:
            written = platform::writeWholeFile(path, delimitedGridText(grid, QLatin1Char('\t')), &why);
            break;
        case ExportType::Workbook:
            written = writeGridWorkbook(grid, path, exportSheetName(proposedName), &why);
            break;
        }
    }
    if (!written) {
        platform::messageBox(QStringLiteral("Can't write %1 (%2).").arg(path, why),
                             platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    // The type is remembered only after a successful write, so a failure leaves the next dialog's
    // preselection as it was.
    util::fncUtilIniWrite(kFlexGridSection, kExtensionKey, extensionOf(type));
}

} // namespace kova::sheets
