/*
 * Each helper keeps its state in function statics, so it is built on the first call and reused by
 * every later input in the process. Setup and write failures abort with a message on stderr, as a
 * broken promise does.
 */
#include "support.h"

#include "sheets/sheet_layout.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kova::fuzz {

void initApplication() {
    // QCoreApplication keeps references to argc and argv for its whole life, so both are statics
    // rather than locals.
    static int argc = 1;
    static char name[] = "kova-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = nullptr;
    if (app) return;
    // A fixed zone: file times are converted without reading the zone files each time.
    qputenv("TZ", "UTC");
    // The handler drops every Qt message, whatever its type.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    app = new QCoreApplication(argc, argv);
}

QString folder() {
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    return dir.path();
}

void layOutSheet(platform::FlexGrid& grid, model::ObjectKind kind) {
    // One cached grid per kind, indexed by kind, so kind must lie in 0..5.
    static std::unique_ptr<platform::FlexGrid> sheets[6];
    auto& laidOut = sheets[kind];
    if (!laidOut) {
        laidOut = std::make_unique<platform::FlexGrid>();
        sheets::layOutSheetGrid(*laidOut, kind);
    }
    // The grid takes the cached layout's rows, columns, fixed counts and merge setting rather than
    // building its own.
    grid.assign(laidOut->rowStore(), laidOut->colStore(), laidOut->fixedRows(),
                laidOut->fixedCols(), laidOut->mergeCells());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

} // namespace kova::fuzz
