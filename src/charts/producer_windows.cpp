/*
 * Finds, shows, focuses and closes the registry's chart windows by kind. A child window matches
 * when its class name is right and its tag is the kind as decimal text. producerWindow sets gIdx
 * before the registry lookup. showProducerWindow lets the chart opener show the window before
 * giving its child the focus.
 */
#include "charts/producer_windows.h"

#include "frame/frame.h"
#include "frame/openers.h"
#include "charts/chart_registry.h"
#include "platform/window_index.h"

namespace kova::charts {

namespace {

app::ChildPtr childOf(const QString& className, int kind) {
    const QString tag = QString::number(kind);
    for (const app::ChildPtr& c : app::frame().children())
        if (c && c->isOpen() && c->className() == className && c->tag() == tag) return c;
    return nullptr;
}

constexpr int kSolverTableKind = 6;

} // namespace

ChartWindow& producerWindow(int kind) {
    platform::gIdx = static_cast<int16_t>(kind);
    return gChartForms[kind];
}

ChartWindow& showProducerWindow(int kind) {
    ChartWindow& w = producerWindow(kind);
    if (app::openers().chart) app::openers().chart(kind);
    if (const app::ChildPtr child = childOf(kChartClass, kind)) child->setFocus();
    return w;
}

void closeProducerWindow(int kind) {
    if (!gChartForms.isOpen(kind)) return;
    if (const app::ChildPtr child = childOf(kChartClass, kind)) child->close();
    // If closing the child has already unloaded the model, loaded gives null and nothing more
    // happens.
    if (ChartWindow* w = gChartForms.loaded(kind)) gChartForms.unload(kind, w->windowState);
}

void focusSolverTable() {
    if (const app::ChildPtr table = childOf(QStringLiteral("frmTable"), kSolverTableKind))
        table->setFocus();
}

} // namespace kova::charts
