// Test support of the stress-strain editor: settings and files in a temporary folder,
// scripted ports (boxes, file dialogs, clipboard, sounds), the stress-strain chart
// window loaded headless, and the editor's undo files and chart window removed afterwards.
#pragma once

#include "charts/chart_registry.h"
#include "model/laws_internal.h"
#include "platform/scripted.h"
#include "platform/window_index.h"
#include "sheets/flexgrid_clipboard.h"
#include "sheets/flexgrid_undo.h"
#include "sseditor/ss_editor.h"
#include "util/settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

class SSEditorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        sheets::gFlexGridClipPending = false;
        sheets::gFlexGridUndoSuspended = false;
        sseditor::gSSEditUndoLevel = 0;
        sseditor::gSSEditRedoCount = 0;
    }
    void TearDown() override {
        charts::gChartForms.unloadAll();
        for (int l = 0; l < sheets::kUndoLevels; ++l)
            QFile::remove(sheets::undoFilePath(sheets::kSSEditUndoIndex, l));
        util::setSettingsFolder(QString());
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path(name);
    }
    QByteArray bytesOf(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void setOption(const QString& key, const QString& value) {
        util::fncUtilIniWrite(QStringLiteral("Option"), key, value);
    }
    static QString stored(const QString& key) {
        return util::fncUtilIniGetString(sseditor::kSSSection, key, QStringLiteral("(none)"));
    }

    // The editor loaded on a file (or, with an empty name, with the open dialog cancelled).
    void open(sseditor::SSEditor& e, const QString& file = QString()) {
        if (file.isEmpty())
            ports.files.cancel();
        else
            ports.files.choose({file});
        e.load();
    }
    // The chart the editor draws into (chart window 15's main chart).
    static platform::ChartData& chart() { return charts::gChartForms[15].MSChart1; }

    // The data rows as "stress strain" texts, "-" for an empty cell.
    static QStringList rowsOf(const sseditor::SSEditor& e) {
        QStringList out;
        const platform::FlexGrid& g = e.VSFlexGrid1;
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            const QString s = g.textMatrix(r, 1), t = g.textMatrix(r, 2);
            out << (s.isEmpty() ? QStringLiteral("-") : s) + QLatin1Char(' ') +
                       (t.isEmpty() ? QStringLiteral("-") : t);
        }
        return out;
    }
    // Writes "stress strain" rows from the first data row on (no events, no undo step).
    static void fillRows(sseditor::SSEditor& e, const QStringList& rows) {
        platform::FlexGrid& g = e.VSFlexGrid1;
        if (g.rows() < g.fixedRows() + rows.size()) g.setRows(g.fixedRows() + int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList cells = rows[i].split(QLatin1Char(' '));
            g.setTextMatrix(g.fixedRows() + i, 1, cells.value(0));
            g.setTextMatrix(g.fixedRows() + i, 2, cells.value(1));
        }
    }
    // Types a text into a data cell through the edit pipeline, as the user does.
    static bool type(sseditor::SSEditor& e, int row, int col, const QString& text) {
        platform::FlexGrid& g = e.VSFlexGrid1;
        g.select(row, col, row, col);
        if (!g.edit().open(platform::GridEdit::Origin::User, true)) return false;
        g.edit().userText(text);
        return g.edit().commit();
    }
    // The numbers the file law reads from a file, as "stress strain" pairs.
    static QStringList lawPoints(const QString& file) {
        const model::detail::StressStrainPoints p = model::detail::readStressStrainFile(file);
        if (!p.error.isEmpty()) return {QStringLiteral("error: ") + p.error};
        QStringList out;
        for (size_t i = 0; i + 1 < p.strain.size(); ++i)
            out << QString::number(p.stress[i]) + QLatin1Char(' ') + QString::number(p.strain[i]);
        return out;
    }
};

} // namespace kova::testing
