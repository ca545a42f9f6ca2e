// What pdftotext (package poppler-utils) reads back from a PDF file the tests printed.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kova::testing {

// pdftotext's output for the file with the options given before it ("-bbox" for the
// words with their boxes), written to standard output; empty when the tool is missing or
// fails.
inline QString pdftotextOutput(const QString& pdf, const QStringList& options = {}) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, options + QStringList{pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kova::testing
