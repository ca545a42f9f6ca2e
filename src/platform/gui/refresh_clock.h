// The one refresh clock of the live views. A grid or chart view whose model changed asks
// the clock for a frame instead of repainting at once; the clock serves every waiting
// view together, at most once per screen refresh interval, so a long run that changes
// its models at every step (and pumps events after each) repaints at the rate the screen
// can show, not once per step; when painting is slow the frames space out further, so
// that it never takes more than a third of the time. A request made while no frame is
// due waits for the next one, so the last change is always painted. Work that writes the
// views' models for the screen only (the live presentation of a run) runs at the start
// of a frame, before the views are served.
#pragma once

#include "platform/ports.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace kova::platform {

class RefreshClock : public QObject, public FramePort {
    Q_OBJECT
public:
    // The program's clock.
    static RefreshClock& instance();

    // The time between two frames, from the primary screen's refresh rate (60 Hz when
    // there is no screen or it tells none).
    double intervalMs() const { return intervalMs_; }
    void setIntervalMs(double ms);

    // `frame` runs for `client` at the next frame: at the next pass of the event loop when
    // the gap after the last frame has gone by (a whole interval, and at least twice the
    // time that frame took), else when it has. Requests
    // of a client already waiting are merged; a destroyed client is dropped.
    void request(QObject* client, std::function<void()> frame);
    // `work` runs at the start of the next frame, before the views waiting for it; the
    // views whose models it changes are served in the same frame.
    void beforeNextFrame(QObject* client, std::function<void()> work) override;
    // Runs every waiting frame now (a picture or a test that must see the last change).
    void flush();

    // Frames served so far (for tests and benchmarks).
    int frames() const { return frames_; }
    // How long the last frame took, in milliseconds of the clock's time.
    double lastFrameMs() const { return lastFrameMs_; }
    // Times the clock's timer has looked whether a frame is due (for tests: a frame still
    // waiting after a look was not due at that look).
    int looks() const { return looks_; }

    // The clock's time in milliseconds, by default the time since the program started.
    // A test may give the clock its own time (a count it moves on), so that how many
    // frames a run gets depends on that count only; null gives the real time back.
    using TimeSource = std::function<double()>;
    void setTimeSource(TimeSource source);

private:
    RefreshClock();
    void tick();
    void serve();
    double gapMs() const;
    double now() const;
    void startTimer(double waitMs);
    // Starts the timer for the next frame unless one is under way or due already.
    void schedule();

    struct Waiting {
        QPointer<QObject> client;
        std::function<void()> frame;
    };
    // Adds the request unless the client waits already.
    static void enqueue(std::vector<Waiting>& list, QObject* client, std::function<void()> frame);

    std::vector<Waiting> waiting_;
    std::vector<Waiting> preparing_; // work before the views
    QTimer timer_;
    QElapsedTimer clock_;
    TimeSource timeSource_;
    double lastEndMs_ = -1; // none yet
    double lastFrameMs_ = 0;
    double intervalMs_ = 1000.0 / 60;
    int frames_ = 0;
    int looks_ = 0;
    bool serving_ = false;
};

} // namespace kova::platform
