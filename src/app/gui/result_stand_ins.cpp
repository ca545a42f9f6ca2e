/*
 * Gives the calculation run plain result windows: the table and chart openers, when still empty,
 * get lambdas that show one child window per kind in the main window. Each kind owns a guarded
 * slot; the first open creates the form and adds it as a child, and later opens show its frame
 * again. When the form is deleted the slot turns null, so the next open builds a new one.
 */
#include "app/gui/result_stand_ins.h"

#include "app/gui/child_form.h"
#include "app/gui/mdi_main.h"
#include "app/openers.h"
#include "model/section_table.h"
#include "platform/gui/grid_widget.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "util/gui/window_control.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <array>
#include <string>

namespace kova::app::gui {

namespace {

// Indexed by table kind 0 to 7 for the captions.
constexpr std::array<const char*, 8> kTableNames = {
    "Solid", "Bar", "PreTendon", "PosTendon", "External", "Section Parameter", "Solver", "Log"};
// Indexed by chart kind 0 to 16; kinds 0 and 1 are figures.
constexpr std::array<const char*, 17> kChartNames = {
    "Figure - Beam",     "Figure - Section",  "Moment-Curvature", "Load-Displacement",
    "Total Stress",      "Loading Stress",    "Total Strain",     "Loading Strain",
    "Total Force",       "Loading Force",     "Moment",           "Curvature",
    "Load",              "Displacement",      "Convergence Func", "Stress-Strain",
    "Two Columns"};

// The grid the core writes for a table kind; null for the object tables.
platform::FlexGrid* coreGrid(int kind) {
    // Kinds 5, 6 and 7 show the core's own grids, so the window reflects what the core writes;
    // kinds 0 to 4 get null.
    switch (kind) {
    case 5:
        return &model::sectionTable();
    case 6:
        return &solver::solverTable();
    case 7:
        return &solver::logTable();
    }
    return nullptr;
}

void fillWithOnly(QWidget* form, QWidget* content) {
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

class TableStandIn final : public ChildForm {
public:
    explicit TableStandIn(int kind)
        : ChildForm(QStringLiteral("frmTable"), QString::number(kind)),
          grid_(coreGrid(kind) ? coreGrid(kind) : &own_) {
        setWindowTitle(QStringLiteral("Table - ") + QLatin1String(kTableNames[size_t(kind)]));
        auto* view = new platform::GridWidget(*grid_, this);
        view->setObjectName(QStringLiteral("VSFlexGrid1"));
        fillWithOnly(this, view);
        resize(480, 320);
    }
    platform::FlexGrid* grid() const override { return grid_; }

private:
    platform::FlexGrid own_;
    platform::FlexGrid* grid_;
};

class ChartStandIn final : public ChildForm {
public:
    explicit ChartStandIn(int kind) : ChildForm(QStringLiteral("frmChart"), QString::number(kind)) {
        const QString name = QLatin1String(kChartNames[size_t(kind)]);
        // Figures keep the bare name: kind 0 gives "Figure - Beam", kind 3 gives "Chart -
        // Load-Displacement".
        setWindowTitle(kind <= 1 ? name : QStringLiteral("Chart - ") + name);
        auto* label = new QLabel(windowTitle(), this);
        label->setObjectName(QStringLiteral("MSChart1"));
        label->setAlignment(Qt::AlignCenter);
        fillWithOnly(this, label);
        resize(480, 320);
    }
};

std::array<QPointer<QWidget>, kTableNames.size()> gTables;
std::array<QPointer<QWidget>, kChartNames.size()> gCharts;

// Creates the window in its slot when the slot is empty, then shows it.
template <class Form, size_t N>
void showInSlot(std::array<QPointer<QWidget>, N>& slots, int kind, const char* opener) {
    // A kind outside the array raises an internal error naming the opener, e.g. "chart: kind 17".
    if (kind < 0 || size_t(kind) >= N)
        platform::raiseInternalError(std::string(opener) + ": kind " + std::to_string(kind));
    MdiMain* main = MdiMain::instance();
    if (!main) return;
    QPointer<QWidget>& slot = slots[size_t(kind)];
    if (!slot) {
        auto* form = new Form(kind);
        slot = form;
        main->addChild(form);
        // While the job runs, the new window's Close command is greyed.
        if (platform::gJobState == platform::JobRunning) util::fncUtilDisableCloseMenu(form);
        return;
    }
    // The form's parent is its sub-window frame, so showing that frame brings back a hidden
    // window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(slot->parentWidget())) sub->show();
}

} // namespace

void installResultStandIns() {
    Openers& o = openers();
    // Only empty openers are filled, so openers installed earlier stay.
    if (!o.table) o.table = [](int kind) { showInSlot<TableStandIn>(gTables, kind, "table"); };
    if (!o.chart)
        o.chart = [](int kind) -> platform::ChartData* {
            showInSlot<ChartStandIn>(gCharts, kind, "chart");
            return nullptr;
        };
}

} // namespace kova::app::gui
