// Test support of the input sheets without a display: scripted ports, the settings in a
// temporary folder, a memory command surface in the edit state (so that the kind items
// carry their tags), a new document without a working copy, and sheets loaded from the
// registry. Cells are typed, picked and toggled through the grid's edit pipeline as the
// grid view drives it.
#pragma once

#include "app/close_chain.h"
#include "frame/command_surface.h"
#include "app/enable_commands.h"
#include "model/members.h"
#include "platform/flexgrid.h"
#include "platform/grid_edit.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "platform/window_index.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "sheets/sheet_window.h"
#include "util/document.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

class SheetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    app::MemoryCommandSurface surface;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        app::installCommands(&surface);
        platform::gJobState = platform::JobEdit;
        app::fncMdiEnableCommands();
        app::resetProgramEnding();
        util::gFilePath.clear();
        util::gSaved = true;
        removeTemporaryFiles();
        sheets::gFlexGridUndoSuspended = false;
        sheets::gFlexGridClipPending = false;
    }
    void TearDown() override {
        for (int kind = 0; kind < 6; ++kind)
            if (sheets::SheetWindow* w = sheets::gGridForms.loaded(kind)) {
                app::endProgramWithoutClosingWork(); // closes whatever happens
                w->unload(0);
                app::resetProgramEnding();
            }
        removeTemporaryFiles();
        app::installCommands(nullptr);
        util::setSettingsFolder(QString());
        util::gSaved = true;
        platform::gJobState = platform::JobEdit;
    }
    // The working copy, the members in transit and the undo files.
    static void removeTemporaryFiles() {
        QDir temp(util::gTempDir());
        for (const QString& f : temp.entryList({QStringLiteral("$*")}, QDir::Files | QDir::Hidden))
            temp.remove(f);
        temp.rmdir(QStringLiteral("$"));
    }

    // Loads the sheet of a kind as the opener does.
    sheets::SheetWindow& open(int kind) {
        platform::gIdx = static_cast<int16_t>(kind);
        sheets::SheetWindow& w = sheets::gGridForms[kind];
        w.load();
        return w;
    }
    static platform::FlexGrid& gridOf(int kind) { return sheets::gGridForms[kind].VSFlexGrid1; }

    // The grid row of a data row (1 = the first).
    static int rowOf(int dataRow) { return dataRow + 2; }

    // Puts the cursor on a cell.
    static void go(platform::FlexGrid& g, int dataRow, const char* key) {
        const int r = rowOf(dataRow), c = g.colIndex(QString::fromLatin1(key));
        ASSERT_GE(c, 0) << key;
        g.select(r, c, r, c);
    }
    // Types a text into a cell as a user does (each character past the key filter is not
    // asked for here) and commits it: true when the text was stored. A refused edit is
    // abandoned afterwards, as Escape would.
    static bool enter(platform::FlexGrid& g, int dataRow, const char* key, const QString& text) {
        go(g, dataRow, key);
        platform::GridEdit& edit = g.edit();
        if (!edit.open(platform::GridEdit::Origin::User, true)) return false;
        edit.userText(text);
        const bool stored = edit.commit();
        if (edit.isOpen()) edit.cancel();
        return stored;
    }
    // Picks the item `index` of a cell's drop-down list.
    static void pick(platform::FlexGrid& g, int dataRow, const char* key, int index) {
        go(g, dataRow, key);
        platform::GridEdit& edit = g.edit();
        ASSERT_TRUE(edit.open(platform::GridEdit::Origin::User, false)) << key;
        edit.pick(index);
    }
    static QString cell(const platform::FlexGrid& g, int dataRow, const char* key) {
        return g.text(rowOf(dataRow), QString::fromLatin1(key));
    }
};

} // namespace kova::testing
