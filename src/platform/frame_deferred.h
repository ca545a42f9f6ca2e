// Work for the screen of which only the latest version counts (the live tables and
// charts of a run show the last state reported): asked for as often as the state
// changes, done once before the screen's next frame (platform::FramePort; without a
// screen, at once), or at once when the caller needs it shown.
#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace kova::platform {

class FrameDeferred {
public:
    explicit FrameDeferred(std::function<void()> show) : show_(std::move(show)) {}
    FrameDeferred(const FrameDeferred&) = delete;
    FrameDeferred& operator=(const FrameDeferred&) = delete;

    // The work waits for the next frame. An error it met at an earlier frame is raised
    // here (or by showNow), in the caller's command, not in the frame.
    void request();
    // Does the waiting work now.
    void showNow();
    // Forgets the waiting work and an error met at a frame.
    void drop();
    bool waiting() const { return waiting_; }

private:
    void raiseFailure();

    std::function<void()> show_;
    bool waiting_ = false;
    std::exception_ptr failure_;
    QObject client_; // the frame port's handle on this work
};

} // namespace kova::platform
