#include "app/object_commands.h"

#include "frame/command_surface.h"
#include "frame/dispatcher.h"
#include "frame/document.h"
#include "frame/frame.h"
#include "frame/openers.h"
#include "frame/window_port.h"
#include "generators/row_templates.h"
#include "model/members.h"
#include "model/readers.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "util/findable_file.h"
#include "util/input_rules.h"
#include "util/placement.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>

namespace kova::app {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::messageBox;

namespace {

PrinterPort defaultPrinter;
PrinterPort* installedPrinter = &defaultPrinter;

const QString kSettingItem = QStringLiteral("mnuObjectSetting");
const QString kLogItem = QStringLiteral("mnuToolLogManage");

void information(const QString& text) {
    messageBox(text, Buttons::Ok, Icon::Information);
}

bool askYesNo(const QString& question) {
    return messageBox(question, Buttons::YesNo, Icon::Question, 1) == Answer::Yes;
}

[[noreturn]] void internalError(const char* where, const QString& what) {
    platform::raiseInternalError(std::string(where) + ": " + what.toStdString());
}

// The kind in a window's tag; -1 for no window or a tag that is no number.
int kindOf(const ChildPtr& child) {
    if (!child) return -1;
    bool ok = false;
    const int kind = child->tag().toInt(&ok);
    return ok ? kind : -1;
}

bool isObjectKind(int kind) {
    return kind >= model::KindBeam && kind <= model::KindExternal;
}

QString kindName(int kind) {
    return model::sheetName(static_cast<model::ObjectKind>(kind));
}

void reportSettingsNotWritten() {
    information(QStringLiteral("Can't write ") + util::settingsFilePath() + QLatin1Char('.'));
}

// ---- Print.

// Whether the print may start: the printer can print, and a file that it would replace
// may go. The set-up dialog, when the user has just confirmed it, asked that itself.
bool printMayStart(bool setUpJustNow) {
    QString why;
    if (!printer().ready(&why)) {
        information(QStringLiteral("Can't print (") + why + QStringLiteral(")."));
        return false;
    }
    const QString file = printer().outputFile();
    if (setUpJustNow || file.isEmpty() || !QFileInfo(file).isFile()) return true;
    return askYesNo(platform::replaceFileQuestion(file));
}

void printActiveChild(bool setUpJustNow = false) {
    const ChildPtr child = frame().activeChild();
    const QString cls = child ? child->className() : QString();
    if (cls == QLatin1String("frmGrid") || cls == QLatin1String("frmTable")) {
        platform::FlexGrid* grid = child->grid();
        if (!grid) internalError("mnuFilePrint_Click", cls + QStringLiteral(" without a grid"));
        if (!printMayStart(setUpJustNow)) return;
        if (openers().gridPrint)
            openers().gridPrint(*grid, platform::kAppTitle + QStringLiteral(" - ") + gFilePath,
                                false, true);
        return;
    }
    if (cls == QLatin1String("frmChart")) {
        const QString control = child->focusedControl();
        if (control == QLatin1String("MSChart1") || control == QLatin1String("MSChart2")) {
            if (!printMayStart(setUpJustNow)) return;
            if (openers().chartPrint) openers().chartPrint(child, control);
            return;
        }
        if (control == QLatin1String("VSFlexGrid1")) {
            information(QStringLiteral("Select a chart then print it."));
            return;
        }
        internalError("mnuFilePrint_Click", QStringLiteral("control \"") + control + "\"");
    }
    internalError("mnuFilePrint_Click", QStringLiteral("window \"") + cls + "\"");
}

// ---- Load Default.

void loadRowDefault(int kind) {
    if (!isObjectKind(kind))
        internalError("mnuObjectDefault_Click", QStringLiteral("kind ") + QString::number(kind));
    if (!askYesNo(QStringLiteral("Load default for ") + kindName(kind) + QStringLiteral(" ?")))
        return;
    if (kind == model::KindBeam) internalError("mnuObjectDefault_Click", QStringLiteral("kind 0"));
    if (!generators::writeFactoryRowTemplate(static_cast<model::ObjectKind>(kind)))
        reportSettingsNotWritten();
}

// ---- Object > Beam .. External.

void showFigure(int chartKind) {
    if (openers().figure) openers().figure(chartKind, false);
}

// The generator on the document: the kind's sheet (and every other window) closes and
// writes its rows into the working copy, the section figure shows for the preview, the
// member goes through the work grid and the generator, and on Finish the member is
// stored back and the figure drawn again. False when the command ends here.
bool runGenerator(int kind) {
    if (kind < model::KindSolid)
        internalError("mnuObjectSetting_Click",
                      QStringLiteral("generator of kind ") + QString::number(kind));
    if (!fncMdiWindowCloseAll()) return false; // a sheet kept its rows: no stale generation
    showFigure(kChartFigureSection);
    QString error;
    if (!model::fncMainLoadObjectGrid(model::workGrid(), int16_t(kind), model::ContentAll,
                                      &error)) {
        information(error.isEmpty() ? QStringLiteral("Can't read ") + model::workingCopyPath() +
                                          QStringLiteral(" (no such file).")
                                    : error);
        return false;
    }
    const int result = openers().generator ? openers().generator(kind) : util::kDialogCancelled;
    if (result == util::kDialogCancelled) return false;
    if (!model::fncMainSaveObjectGrid(model::workGrid(), int16_t(kind), model::ContentAll,
                                      &error)) {
        information(error);
        return false;
    }
    showFigure(kChartFigureSection);
    gSaved = false;
    return true;
}

} // namespace

PrinterPort& printer() {
    return *installedPrinter;
}

void installPrinter(PrinterPort* port) {
    installedPrinter = port ? port : &defaultPrinter;
}

void fncMdiFilePrint(int16_t index) {
    switch (index) {
    case 0:
        printer().setup(); // Cancel or a failure: nothing more
        return;
    case 1:
        // The dialog's buttons are Print and Cancel: Cancel prints nothing, and no question
        // is asked about a file that the user did not name this time.
        if (printer().printDialog()) printActiveChild(true);
        return;
    case 2: {
        // With no printer to print on, the way of Print...: its dialog offers a printer or
        // a PDF file.
        QString why;
        if (!printer().ready(&why)) {
            fncMdiFilePrint(1);
            return;
        }
        printActiveChild();
        return;
    }
    }
    platform::raiseInternalError("mnuFilePrint_Click: index " + std::to_string(index));
}

void saveRowDefault(const platform::FlexGrid& grid, int kind) {
    if (kind < model::KindSolid || kind > model::KindExternal)
        internalError("mnuObjectDefault_Click", QStringLiteral("kind ") + QString::number(kind));
    if (!askYesNo(QStringLiteral("Save the top row of the selected cell(s) as default for ") +
                  kindName(kind) + QStringLiteral(" ?")))
        return;
    // The selection may run from either corner: its top row, its columns left to right.
    const int top = std::min(grid.row(), grid.rowSel());
    const int left = std::min(grid.col(), grid.colSel());
    const int right = std::max(grid.col(), grid.colSel());
    const auto objectKind = static_cast<model::ObjectKind>(kind);
    const QString section = generators::rowTemplateSection(objectKind);
    // A key the template reads as a whole number is stored in its digits, so that the
    // read takes the number the sheet holds ("2e1" is 20, not 2).
    const auto wholeNumber = [&](const QString& key) {
        for (const generators::TemplateField& f : generators::rowTemplateFields(objectKind))
            if (f.key == key) return f.type == generators::TemplateType::Integer;
        return false;
    };
    bool written = true;
    for (int c = left; c <= right; ++c) {
        const QString key = grid.colKey(c);
        const QString text = grid.textMatrix(top, c);
        const QString value = wholeNumber(key) ? util::wholeNumberText(text) : text;
        written = util::fncUtilIniWrite(section, key, value) == 1 && written;
    }
    if (!written) reportSettingsNotWritten();
}

void fncMdiObjectDefault(int16_t index) {
    const ChildPtr child = frame().activeChild();
    switch (index) {
    case 0: {
        platform::FlexGrid* grid = child ? child->grid() : nullptr;
        if (!grid) internalError("mnuObjectDefault_Click", QStringLiteral("no sheet"));
        saveRowDefault(*grid, kindOf(child));
        return;
    }
    case 1:
        loadRowDefault(kindOf(child));
        return;
    }
    platform::raiseInternalError("mnuObjectDefault_Click: index " + std::to_string(index));
}

void fncMdiToolLog() {
    const bool exists = util::isFindableFile(solver::logFilePath());
    commands().setItemEnabled(kLogItem, 0, exists);
    commands().setItemEnabled(kLogItem, 1, exists);
}

void fncMdiToolLogManage(int16_t index) {
    switch (index) {
    case 0:
        if (openers().logTable) openers().logTable();
        return;
    case 1: {
        if (!askYesNo(QStringLiteral("Initialize Log ?"))) return;
        fncMdiWindowCloseAll(); // an open Log table saves itself first
        QFile log(solver::logFilePath());
        if (log.exists() && !log.remove())
            information(QStringLiteral("Can't delete ") + log.fileName() + QStringLiteral(" (") +
                        log.errorString() + QStringLiteral(")."));
        return;
    }
    }
    platform::raiseInternalError("mnuToolLogManage_Click: index " + std::to_string(index));
}

void fncMdiObjectFigure() {
    const int kind = kindOf(frame().activeChild());
    if (kind == model::KindBeam)
        showFigure(kChartFigureBeam);
    else if (kind >= model::KindSolid && kind <= model::KindExternal)
        showFigure(kChartFigureSection);
    else
        internalError("mnuObjectFigure_Click", QStringLiteral("kind ") + QString::number(kind));
}

void fncMdiObjectSetting(int16_t index) {
    if (!isObjectKind(index))
        platform::raiseInternalError("mnuObjectSetting_Click: index " + std::to_string(index));
    // An active sheet of kind 1..5 shows its item as "Add " + the kind: its generator.
    if (commands().itemCaption(kSettingItem, index).startsWith(QLatin1String("Add ")) &&
        !runGenerator(index))
        return;
    if (openers().inputSheet) openers().inputSheet(index);
}

void registerObjectCommands() {
    registerCommand("mnuFilePrint", [](const Command& c) { fncMdiFilePrint(c.index); });
    registerCommand("mnuObjectDefault", [](const Command& c) { fncMdiObjectDefault(c.index); });
    registerCommand("mnuToolLog", [](const Command&) { fncMdiToolLog(); });
    registerCommand("mnuToolLogManage", [](const Command& c) { fncMdiToolLogManage(c.index); });
    registerCommand("mnuObjectFigure", [](const Command&) { fncMdiObjectFigure(); });
    registerCommand("mnuObjectChart", [](const Command&) {
        if (openers().objectChart) openers().objectChart();
    });
    registerCommand("mnuObjectSetting", [](const Command& c) { fncMdiObjectSetting(c.index); });
}

} // namespace kova::app
