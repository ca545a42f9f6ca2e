// Builds an input file from member texts (see tests/common/input_builder.h); the
// examples' input files are made with it. Not installed.
//
//   kova_make_input SOURCE-FOLDER OUTPUT.inp
#include "common/input_builder.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kova_make_input SOURCE-FOLDER OUTPUT.inp\n");
        return 1;
    }
    QString error;
    if (!kova::testing::buildInputFile(args[0], args[1], &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}
