// The desktop program: a Qt application around the program's entry.
#include "app/gui/main_entry.h"
#include "platform/gui/guarded_application.h"

int main(int argc, char** argv) {
    kova::platform::GuardedApplication app(argc, argv);
    return kova::app::gui::Main();
}
