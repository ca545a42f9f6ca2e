// The program's event pump with a hook after every pass: a test's "user" acts there while
// the solver runs. A wait does not block, so a paused run keeps calling the hook.
#pragma once

#include "platform/gui/qt_ports.h"
#include "platform/ports.h"

#include <functional>

namespace kova::testing {

class HookedPump final : public platform::EventPump {
public:
    std::function<void()> hook;
    void pump() override { pass(); }
    void waitForEvents(int) override { pass(); }

private:
    void pass() {
        real_.pump();
        if (hook) hook();
    }
    platform::QtPump real_;
};

} // namespace kova::testing
