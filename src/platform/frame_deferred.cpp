/*
 * Runs show_ before the frame port's next frame; an exception thrown there is kept in failure_ and
 * rethrown by the next request or showNow, and waiting_ lets repeated requests do the work only
 * once.
 */
#include "platform/frame_deferred.h"

#include "platform/ports.h"

namespace kova::platform {

void FrameDeferred::raiseFailure() {
    if (!failure_) return;
    std::exception_ptr failure;
    // Taken out before rethrowing, so each error is raised once.
    failure.swap(failure_);
    std::rethrow_exception(failure);
}

void FrameDeferred::request() {
    raiseFailure();
    waiting_ = true;
    ports().frames->beforeNextFrame(&client_, [this] {
        try {
            showNow();
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
    raiseFailure(); // without a screen the work was done just now
}

void FrameDeferred::showNow() {
    raiseFailure();
    if (!waiting_) return;
    // Cleared before show_ runs, so a request made inside show_ queues again.
    waiting_ = false;
    show_();
}

void FrameDeferred::drop() {
    waiting_ = false;
    failure_ = nullptr;
}

} // namespace kova::platform
