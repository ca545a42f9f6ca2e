/*
 * Keeps the latest neutral-axis scan, depth and minimum flag in one pending slot and hands them to
 * the installed writer when the deferred frame fires. Each write overwrites that slot and requests
 * the frame, so of several scans written before a frame only the last is shown; the show and drop
 * calls force or cancel that delivery.
 */
#include "solver/convergence_port.h"

#include "platform/frame_deferred.h"

namespace kova::solver {

namespace {

ConvergenceChartWriter gWriter = nullptr;

struct PendingScan {
    ScanResult scan;
    double x = 0;
    bool withMinimum = false;
};

PendingScan& pendingScan() {
    static PendingScan pending;
    return pending;
}

platform::FrameDeferred& scanFrame() {
    static auto* frame = new platform::FrameDeferred([] { // lives as long as the program
        const PendingScan& p = pendingScan();
        // With no writer installed, the pending scan is read but shown nowhere.
        if (gWriter) gWriter(p.scan, p.x, p.withMinimum);
    });
    return *frame;
}

} // namespace

void installConvergenceChartWriter(ConvergenceChartWriter writer) {
    gWriter = writer;
}

void writeConvergenceChart(const ScanResult& scan, double x, bool withMinimum) {
    PendingScan& p = pendingScan();
    p.scan = scan;
    p.x = x;
    p.withMinimum = withMinimum;
    scanFrame().request();
}

void showPendingConvergenceChart() {
    scanFrame().showNow();
}

void dropPendingConvergenceChart() {
    scanFrame().drop();
}

} // namespace kova::solver
