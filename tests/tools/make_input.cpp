// Builds an input file from member texts (see tests/common/input_builder.h); the
// examples' input files are made with it. Not installed.
//
//   kova_make_input [--check] SOURCE-FOLDER OUTPUT.inp
//
// --check: the file built must hold nothing its input sheets would not let stand (see
// tests/common/input_check.h); each fault is printed and the exit status is 1.
#include "common/input_builder.h"
#include "common/input_check.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool check = !args.isEmpty() && args.first() == QLatin1String("--check");
    if (check) args.removeFirst();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kova_make_input [--check] SOURCE-FOLDER OUTPUT.inp\n");
        return 1;
    }
    QString error;
    if (!kova::testing::buildInputFile(args[0], args[1], &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    if (!check) return 0;
    const QStringList faults = kova::testing::inputFileFaults(args[1]);
    for (const QString& f : faults)
        std::fprintf(stderr, "%s: %s\n", args[1].toUtf8().constData(), f.toUtf8().constData());
    return faults.isEmpty() ? 0 : 1;
}
