// The output of one loading step: the Solver table row with its watch-strain checks and
// live-load mark, and the solver text file line.
#include "model/records.h"
#include "platform/ports.h"
#include "platform/flexgrid_toolkit.h"
#include "solver/loading.h"
#include "solver/log.h"
#include "solver/runcontrol.h"
#include "solver/scan.h"
#include "solver/section_kernel.h"
#include "solver/settings.h"
#include "solver/solver_table.h"
#include "solver/textfile.h"
#include "util/document.h"
#include "util/numtext.h"

#include <algorithm>
#include <array>

namespace kova::solver {

using namespace kova::model;

namespace {

// The 18 values of a step, in the order of the table's keys and of the text file.
std::array<double, 18> stepValues(double x, double dm, double C) {
    const typBeam& b = gBeam[0];
    const typFiber& load = b.Fiber[b.LoadPointIndex];
    const typFiber& mid = b.Fiber[0];
    return {load.Load.Total,
            load.Load.Live,
            load.Load.Dead,
            load.Load.PreLoading,
            mid.Displacement.Total,
            mid.Displacement.PreLoadingDead,
            mid.Displacement.PreLoading,
            mid.Moment.Total,
            mid.Moment.Live,
            mid.Moment.Dead,
            mid.Moment.PreLoading,
            mid.Curvature.Total,
            mid.Curvature.PreLoadingDead,
            mid.Curvature.PreLoading,
            x - b.Top,
            fncSolverZeroStrainDepth(x) - b.Top,
            dm - b.Top,
            C};
}

// Calls f(kind, strain, row, watchStrain, previousStrain) for every output object, in the
// order Solid, Bar, PreTendon, PosTendon, each in index order; stops when f says so.
template <class F> bool forEachOutputObject(F f) {
    for (int32_t i = 0; i < gSolidCount; ++i) {
        const typSolid& s = gSolid[i];
        if (s.Output && !f(int(KindSolid), s.StrainTotal, s.Row, s.WatchStrain, s.StrainPrevious))
            return false;
    }
    const std::pair<int, const std::vector<typBar>*> kinds[] = {
        {KindBar, &gBar}, {KindPreTendon, &gPreTendon}, {KindPosTendon, &gPosTendon}};
    const int32_t counts[] = {gBarCount, gPreTendonCount, gPosTendonCount};
    for (int k = 0; k < 3; ++k) {
        for (int32_t i = 0; i < counts[k]; ++i) {
            const typBar& b = (*kinds[k].second)[i];
            if (b.Output &&
                !f(kinds[k].first, b.StrainTotal, b.Row, b.WatchStrain, b.StrainPrevious))
                return false;
        }
    }
    return true;
}

// The step's writes to the Solver table reach its view as one change: redraw is off
// from the first cell to the row advance, and on again while the run pauses.
class StepRedraw {
public:
    explicit StepRedraw(platform::FlexGrid& g) : grid_(g), was_(g.redraw()) { g.setRedraw(false); }
    ~StepRedraw() { resume(); }
    StepRedraw(const StepRedraw&) = delete;
    StepRedraw& operator=(const StepRedraw&) = delete;
    void resume() { grid_.setRedraw(was_); }
    void suspend() { grid_.setRedraw(false); }

private:
    platform::FlexGrid& grid_;
    bool was_;
};

// Marks the row's cell, sounds, calls for attention and pauses when asked. False when
// the job was ended at the pause.
bool markAndPause(platform::FlexGrid& g, StepRedraw& redraw, int row, int col,
                  const QString& word, const QString& sound, bool pause) {
    g.select(row, col, row, col);
    platform::fncFlexGridMarkRow(g, word);
    solverTableHighlighted(g);
    platform::playSound(sound);
    fncSolverAttractAttention();
    if (pause) {
        redraw.resume(); // the user sees the row while the run waits
        const bool ended = fncSolverPause(word) == 4;
        redraw.suspend();
        if (ended) return false;
        platform::setStatusText("Status", "Start");
    }
    return true;
}

} // namespace

bool watchStrainReached(double previous, double current, double watch) {
    if (previous < current) return previous < watch && watch <= current;
    return current <= watch && watch < previous;
}

StepOutput fncSolverStepOutput(int32_t n, double x, double dm, double C, bool liveLoadStart) {
    const SolverSettingsRecord& s = SolverSettings;
    StepOutput out;
    const std::array<double, 18> values = stepValues(x, dm, C);

    if (isOn(s.TableSolver)) {
        platform::FlexGrid& g = solverTable();
        StepRedraw redraw(g);
        const int row = g.rows() - 1;
        g.setTextMatrix(row, 0, QString::number(n + 1));
        for (int i = 0; i < 18; ++i)
            g.setTextMatrix(row, g.colIndex(kSolverTableKeys[i]), util::formatGeneral(values[i]));
        const bool going = forEachOutputObject(
            [&](int kind, double strain, int32_t objRow, const QString& watch, double previous) {
                const int col = g.colIndex(strainColumnKey(kind, objRow));
                g.setTextMatrix(row, col, util::formatGeneral(strain));
                if (watch.isEmpty()) return true;
                const std::optional<double> W = util::parseNumber(watch);
                if (!W) return true; // a watch strain that is no number watches nothing
                if (watchStrainReached(previous, strain, *W)) {
                    out.watchHit = true;
                    return markAndPause(g, redraw, row, col, "Watch",
                                        s.MessagesPauseWatchSound, isOn(s.MessagesPauseWatch));
                }
                return true;
            });
        if (!going) {
            out.ended = true;
            return out;
        }
        if (liveLoadStart &&
            !markAndPause(g, redraw, row, g.colIndex("Load Live"), "Live",
                          s.MessagesPauseLiveLoadSound, isOn(s.MessagesPauseLiveLoad))) {
            out.ended = true;
            return out;
        }
        // Row advance: the next step's empty row.
        const GridSelection beforeAdvance = selectionOf(g);
        g.setRows(g.rows() + 1);
        g.setRow(g.rows() - 1);
        g.setRowHeight(g.row(), 255);
        g.setRow(g.rows() - 2);
        if (fastSolverPath()) {
            highlightSolverTableAfterAdvance(g, beforeAdvance);
        } else {
            platform::fncFlexGridHighlightHeaders(g);
            solverTableHighlighted(g);
        }
        g.showNewestRow(g.row(), g.col());
        redraw.resume();
        fncSolverSaveStepStrains();
    }

    if (isOn(s.FileSolver) || util::gBatch) {
        QByteArray line;
        for (double v : values)
            line += util::formatGeneral(v).toLatin1() + '\t';
        forEachOutputObject([&](int, double strain, int32_t, const QString&, double) {
            line += util::formatGeneral(strain).toLatin1() + '\t';
            return true;
        });
        line += "\r\n";
        solverTextFile().write(line);
    }
    return out;
}

} // namespace kova::solver
