/*
 * Finds the section figure's open child window among the frame's children by chart class and kind
 * tag, and keeps its window state in step with the stored chart window model.
 */
#include "generators/section_figure.h"

#include "frame/frame.h"
#include "charts/chart_registry.h"

namespace kova::generators {

namespace {

app::ChildPtr openFigureChild() {
    for (const app::ChildPtr& child : app::frame().children())
        if (child && child->isOpen() && child->className() == charts::kChartClass &&
            child->tag() == QString::number(kSectionFigureKind))
            return child;
    return nullptr;
}

} // namespace

charts::ChartWindow& sectionFigure() {
    return charts::gChartForms[kSectionFigureKind];
}

int16_t sectionFigureState() {
    if (const app::ChildPtr child = openFigureChild()) return child->windowState();
    return sectionFigure().windowState;
}

void setSectionFigureState(int16_t state) {
    sectionFigure().windowState = state;
    // The stored state is set first, so it holds even when no child is open.
    if (const app::ChildPtr child = openFigureChild()) child->setWindowState(state);
}

} // namespace kova::generators
