// The desktop program: a Qt application around the program's entry.
#include "app/gui/main_entry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kova::app::gui::Main();
}
