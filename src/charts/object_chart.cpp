/*
 * Routes Object > Chart by the active child's class. An input sheet whose tag is kind 1 to 4
 * charts the stress-strain curve of its grid, and a result table charts from the Solver table. Any
 * other class raises an internal error. installChartProducers stores this handler and a figure
 * dispatcher in the shared openers.
 */
#include "charts/object_chart.h"

#include "frame/frame.h"
#include "frame/openers.h"
#include "charts/chart_layouts.h"
#include "charts/figures.h"
#include "charts/solver_table_charts.h"
#include "charts/stress_strain_chart.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "platform/window_index.h"
#include "solver/solver_table.h"

#include <string>

namespace kova::charts {

namespace {

// Never returns; the message names the menu handler and the unexpected case.
[[noreturn]] void unexpected(const QString& what) {
    platform::raiseInternalError("mnuObjectChart_Click: " + what.toStdString());
}

} // namespace

void fncMdiObjectChart() {
    const platform::BusyCursor busy;
    const app::ChildPtr child = app::frame().activeChild();
    if (!child) return;
    const QString cls = child->className();
    if (cls == QLatin1String("frmGrid")) {
        platform::gIdx = kChartKindStressStrain;
        bool number = false;
        const int kind = child->tag().toInt(&number);
        // The tag must be a whole number from 1 to 4, so a tag of "5" or "x" raises the internal
        // error.
        if (!number || kind < 1 || kind > 4) unexpected(QStringLiteral("sheet ") + child->tag());
        platform::FlexGrid* sheet = child->grid();
        if (!sheet) unexpected(QStringLiteral("sheet without a grid"));
        fncChartStressStrain(*sheet, kind);
        return;
    }
    if (cls == QLatin1String("frmTable")) {
        // Whichever table is active, the charts read the Solver table.
        platform::FlexGrid& table = solver::solverTable();
        platform::FlexGrid* active = child->grid();
        // When the active table has no grid, the Solver table serves as both arguments.
        fncChartSolverTable(active ? *active : table, table);
        return;
    }
    unexpected(QStringLiteral("window \"") + cls + QLatin1Char('"'));
}

void installChartProducers() {
    app::Openers& o = app::openers();
    o.objectChart = fncMdiObjectChart;
    // Only the beam and section figure kinds are known; any other kind raises an internal error
    // naming it.
    o.figure = [](int chartKind, bool dataCurrent) {
        if (chartKind == kChartKindFigureBeam)
            fncMdiFigureBeam(dataCurrent);
        else if (chartKind == kChartKindFigureSection)
            fncMdiFigureSection(dataCurrent);
        else
            platform::raiseInternalError("figure: kind " + std::to_string(chartKind));
    };
}

} // namespace kova::charts
