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

void RefreshClock::setTimeSource(TimeSource source) {
    timeSource_ = std::move(source);
    lastEndMs_ = -1; // the times measured so far belong to the other source
    lastFrameMs_ = 0;
    if ((!waiting_.empty() || !preparing_.empty()) && !serving_) startTimer(0);
}

double RefreshClock::now() const {
    return timeSource_ ? timeSource_() : double(clock_.elapsed());
}

void RefreshClock::startTimer(double waitMs) {
    timer_.start(static_cast<int>(std::ceil(std::max(0.0, waitMs))));
}

void RefreshClock::enqueue(std::vector<Waiting>& list, QObject* client,
                           std::function<void()> frame) {
    for (const Waiting& w : list)
        if (w.client == client) return;
    list.push_back({client, std::move(frame)});
}

void RefreshClock::request(QObject* client, std::function<void()> frame) {
    enqueue(waiting_, client, std::move(frame));
    schedule();
}

void RefreshClock::beforeNextFrame(QObject* client, std::function<void()> work) {
    enqueue(preparing_, client, std::move(work));
    schedule();
}

void RefreshClock::schedule() {
    if (timer_.isActive() || serving_) return; // a frame under way starts the timer after
    startTimer(lastEndMs_ < 0 ? 0 : lastEndMs_ + gapMs() - now());
}

double RefreshClock::gapMs() const {
    // The work between frames gets at least one interval, and twice what the last frame
    // took: painting never takes more than a third of a long run's time.
    return std::max(intervalMs_, 2.0 * lastFrameMs_);
}

void RefreshClock::flush() {
    timer_.stop();
    serve();
}

void RefreshClock::tick() {
    ++looks_;
    // The timer counts real time; a frame is due by the clock's own time.
    const double early = lastEndMs_ < 0 ? 0 : lastEndMs_ + gapMs() - now();
    if (early > 0) {
        startTimer(std::min(early, intervalMs_));
        return;
    }
    serve();
}

void RefreshClock::serve() {
    if (preparing_.empty() && waiting_.empty()) return;
    ++frames_;
    const double begin = now();
    {
        serving_ = true;
        const std::unique_ptr<bool, void (*)(bool*)> done(&serving_, [](bool* f) { *f = false; });
        std::vector<Waiting> preparing;
        preparing.swap(preparing_);
        for (const Waiting& w : preparing)
            if (w.client) w.frame();
        std::vector<Waiting> serving;
        serving.swap(waiting_); // requests made by a view's frame wait for the next one
        for (const Waiting& w : serving)
            if (w.client) w.frame();
    }
    lastEndMs_ = now();
    lastFrameMs_ = lastEndMs_ - begin;
    if (!waiting_.empty() || !preparing_.empty()) startTimer(gapMs());
}

} // namespace kova::platform
