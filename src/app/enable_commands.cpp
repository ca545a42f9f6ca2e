/*
 * Sets which menu items and toolbar buttons are enabled, shown or checked, based on the job state
 * read when fncMdiEnableCommands is called. That function picks one of two builders. stateEdit
 * sets every listed item for editing and rewrites the Object kind items' captions and tags from
 * kKindNames before it enables them, because kindItems finds each kind button through those tags.
 * stateJob changes only the document, recent, job, object, option and log items; every other item
 * keeps whatever the previous call gave it.
 */
#include "app/enable_commands.h"

#include "frame/command_surface.h"
#include "frame/frame_layout.h"
#include "platform/internal_error.h"
#include "platform/job.h"

#include <string>

namespace kova::app {

namespace {

const QString kRecent = QStringLiteral("mnuFileRecentPath");
const QString kSetting = QStringLiteral("mnuObjectSetting");
const QString kLog = QStringLiteral("mnuToolLog");

// Turns the Latin-1 name and key into QStrings so the tables below can be written as plain
// literals; an item called without `key` passes an empty key to setEnabledMirrored.
void on(const char* name, int16_t index, bool value, const char* key = "") {
    setEnabledMirrored(QString::fromLatin1(name), index, value, QString::fromLatin1(key));
}

// The visibility counterpart of on; in this file it is used only for the Start and Pause job
// items.
void shown(const char* name, int16_t index, bool value, const char* key) {
    setVisibleMirrored(QString::fromLatin1(name), index, value, QString::fromLatin1(key));
}

// The kind items, each mirrored on the button its tag names.
void kindItems(bool value) {
    // The six items follow kKindNames' order, and the button each one reaches is whatever key its
    // tag holds when this runs, so the tags must be written before the first call.
    for (int16_t i = 0; i < 6; ++i)
        setEnabledMirrored(kSetting, i, value, commands().itemTag(kSetting, i));
}

// The Log item and its two sub-items, which take the value the item just received.
void logItems(bool value) {
    CommandSurface& s = commands();
    s.setItemEnabled(kLog, kNoIndex, value);
    // Read back instead of reusing `value`, so the two sub-items copy the state the Log item
    // actually holds after the set.
    const bool logOn = s.itemEnabled(kLog, kNoIndex);
    s.setItemEnabled(QStringLiteral("mnuToolLogManage"), 0, logOn);
    s.setItemEnabled(QStringLiteral("mnuToolLogManage"), 1, logOn);
}

// State 0: a full reset of every item below, whatever the previous state left behind.
void stateEdit() {
    CommandSurface& s = commands();
    on("mnuFileManage", 0, true, "New");
    on("mnuFileManage", 1, true, "Open");
    on("mnuFileManage", 2, true, "Save");
    on("mnuFileManage", 3, true);
    on("mnuFilePrint", 0, true);
    on("mnuFilePrint", 1, false, "Print");
    shown("mnuFileJob", 0, true, "Start");
    shown("mnuFileJob", 1, false, "Pause");
    on("mnuFileJob", 2, true, "Next");
    on("mnuFileJob", 3, false, "End");
    // All five recent-path slots are enabled; they have no toolbar buttons to mirror.
    for (int16_t i = 0; i < 5; ++i)
        s.setItemEnabled(kRecent, i, true);
    on("mnuFileExit", kNoIndex, true);
    on("mnuEditUndo", 0, false, "Undo");
    on("mnuEditUndo", 1, false, "Redo");
    on("mnuEditEdit", 0, false, "Cut");
    on("mnuEditEdit", 1, false, "Copy");
    on("mnuEditEdit", 2, false, "Paste");
    on("mnuEditEdit", 3, false);
    on("mnuEditEdit", 4, false);
    for (int16_t i = 0; i < 4; ++i) {
        on("mnuEditGridRow", i, false);
        // Row item 2 also loses its check mark on every reset, while all four row items are
        // disabled.
        if (i == 2) s.setItemChecked(QStringLiteral("mnuEditGridRow"), 2, false);
    }
    on("mnuEditGridColumn", 0, false);
    on("mnuEditGridColumn", 1, false);
    on("mnuEditSaveAs", kNoIndex, false);
    for (int16_t i = 0; i < 6; ++i) {
        const QString kind = QString::fromLatin1(kKindNames[i]);
        // The caption comes first and the tag is copied from the caption as read back, so tag and
        // caption match exactly; kindItems on the next line depends on these tags.
        s.setItemCaption(kSetting, i, kind);
        s.setItemTag(kSetting, i, s.itemCaption(kSetting, i));
    }
    kindItems(true);
    on("mnuObjectDefault", 0, false);
    on("mnuObjectDefault", 1, false);
    on("mnuObjectChart", kNoIndex, false, "Chart");
    on("mnuObjectFigure", kNoIndex, false, "Figure");
    on("mnuObjectStressStrainFile", kNoIndex, true);
    on("mnuObjectSectionParameter", kNoIndex, true);
    on("mnuToolBar", 0, true);
    on("mnuToolBar", 1, true);
    on("mnuToolOption", kNoIndex, true, "Option");
    logItems(true);
    for (int16_t i = 0; i < 5; ++i)
        on("mnuWindowArrange", i, false);
    on("mnuWindowResize", kNoIndex, true);
    for (int16_t i = 0; i < 3; ++i)
        on("mnuWindowAll", i, false);
    on("mnuHelpHelp", 0, true, "Help");
    on("mnuHelpHelp", 1, true);
    on("mnuHelpAbout", kNoIndex, true);
}

// States 1 to 4: the document, object, option and log commands follow `unlocked`; Start
// and Pause follow `paused` (exactly one of them shows); End is on while a run lasts.
void stateJob(bool unlocked, bool startShown, bool endOn) {
    on("mnuFileManage", 0, unlocked, "New");
    on("mnuFileManage", 1, unlocked, "Open");
    on("mnuFileManage", 2, unlocked, "Save");
    on("mnuFileManage", 3, unlocked);
    shown("mnuFileJob", 0, startShown, "Start");
    shown("mnuFileJob", 1, !startShown, "Pause");
    // Next is enabled in every job state, locked or not.
    on("mnuFileJob", 2, true, "Next");
    on("mnuFileJob", 3, endOn, "End");
    // The recent-path slots are locked and unlocked together with New, Open and Save.
    for (int16_t i = 0; i < 5; ++i)
        commands().setItemEnabled(kRecent, i, unlocked);
    kindItems(unlocked);
    on("mnuObjectStressStrainFile", kNoIndex, unlocked);
    on("mnuObjectSectionParameter", kNoIndex, unlocked);
    on("mnuToolOption", kNoIndex, unlocked, "Option");
    logItems(unlocked);
}

} // namespace

void fncMdiEnableCommands() {
    using namespace platform;
    // Read once, so the switch and the error message see the same value.
    const int16_t state = gJobState;
    switch (state) {
    case JobEdit:
        stateEdit();
        return;
    case JobRunning:
    case JobSingleStep:
        // Running or single-stepping: everything is locked, Pause is shown instead of Start, and
        // End is on.
        stateJob(false, false, true);
        return;
    case JobPaused:
        // Paused: still locked, Start is shown to resume, and End is still on.
        stateJob(false, true, true);
        return;
    case JobEnded:
        // Ended: everything is unlocked, Start is shown and End is off; items that only stateEdit
        // touches keep their last state.
        stateJob(true, true, false);
        return;
    }
    // Reached only for a value that no case returns for; the message carries the number.
    raiseInternalError("fncMdiEnableCommands: job state " + std::to_string(state));
}

} // namespace kova::app
