#include "platform/gui/refresh_clock.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <memory>

namespace kova::platform {

RefreshClock& RefreshClock::instance() {
    static RefreshClock* clock = new RefreshClock; // lives as long as the program
    return *clock;
}

RefreshClock::RefreshClock() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen ? screen->refreshRate() : 0;
    if (hz >= 1 && std::isfinite(hz)) intervalMs_ = 1000.0 / hz;
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RefreshClock::tick);
    clock_.start();
}

void RefreshClock::setIntervalMs(double ms) {
    intervalMs_ = std::max(0.0, ms);
}

void RefreshClock::request(QObject* client, std::function<void()> frame) {
    for (const Waiting& w : waiting_)
        if (w.client == client) return;
    waiting_.push_back({client, std::move(frame)});
    if (timer_.isActive() || serving_) return; // a frame under way starts the timer after

    // The next frame is due one interval after the last one ended, so the work between
    // frames always gets at least that much time.
    const double due = lastEndMs_ < 0 ? 0 : double(lastEndMs_) + intervalMs_;
    const double wait = std::max(0.0, due - double(clock_.elapsed()));
    timer_.start(static_cast<int>(std::ceil(wait)));
}

void RefreshClock::flush() {
    timer_.stop();
    tick();
}

void RefreshClock::tick() {
    std::vector<Waiting> serving;
    serving.swap(waiting_); // requests made by a frame wait for the next one
    if (serving.empty()) return;
    ++frames_;
    {
        serving_ = true;
        const std::unique_ptr<bool, void (*)(bool*)> done(&serving_, [](bool* f) { *f = false; });
        for (const Waiting& w : serving)
            if (w.client) w.frame();
    }
    lastEndMs_ = clock_.elapsed();
    if (!waiting_.empty()) timer_.start(static_cast<int>(std::ceil(intervalMs_)));
}

} // namespace kova::platform
