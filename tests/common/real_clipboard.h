// The system clipboard in place of the scripted one, for the life of the object (widget
// tests that read QApplication::clipboard()).
#pragma once

#include "platform/gui/qt_ports.h"
#include "platform/ports.h"

namespace kova::testing {

class RealClipboard {
public:
    RealClipboard() {
        platform::Ports p = platform::ports();
        previous_ = p.clipboard;
        p.clipboard = &clipboard_;
        platform::installPorts(p);
    }
    ~RealClipboard() {
        platform::Ports p = platform::ports();
        p.clipboard = previous_;
        platform::installPorts(p);
    }
    RealClipboard(const RealClipboard&) = delete;
    RealClipboard& operator=(const RealClipboard&) = delete;

private:
    platform::QtClipboard clipboard_;
    platform::ClipboardPort* previous_ = nullptr;
};

} // namespace kova::testing
