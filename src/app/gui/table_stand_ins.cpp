#include "app/gui/table_stand_ins.h"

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

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <array>
#include <string>

namespace kova::app::gui {

namespace {

constexpr std::array<const char*, 8> kTableNames = {
    "Solid", "Bar", "PreTendon", "PosTendon", "External", "Section Parameter", "Solver", "Log"};

// The grid the core writes for a table kind; null for the object tables.
platform::FlexGrid* coreGrid(int kind) {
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

class TableStandIn;
std::array<QPointer<TableStandIn>, kTableNames.size()> gTables;

class TableStandIn final : public ChildForm {
public:
    explicit TableStandIn(int kind)
        : ChildForm(QStringLiteral("frmTable"), QString::number(kind)), kind_(kind),
          grid_(coreGrid(kind) ? coreGrid(kind) : &own_) {
        setWindowTitle(QStringLiteral("Table - ") + QLatin1String(kTableNames[size_t(kind)]));
        view_ = new platform::GridWidget(*grid_, this);
        view_->setObjectName(QStringLiteral("VSFlexGrid1"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        resize(480, 320);
    }
    // The view lets go of its grid while the window's own grid still exists.
    ~TableStandIn() override { delete view_; }
    TableStandIn(const TableStandIn&) = delete;
    TableStandIn& operator=(const TableStandIn&) = delete;
    platform::FlexGrid* grid() const override { return grid_; }

protected:
    // A closed window leaves its slot at once: its frame is only deleted later, and a
    // run opening the table again before then must get a new window.
    void closeEvent(QCloseEvent* event) override {
        ChildForm::closeEvent(event);
        if (event->isAccepted() && gTables[size_t(kind_)] == this) gTables[size_t(kind_)] = nullptr;
    }

private:
    int kind_;
    platform::FlexGrid own_;
    platform::FlexGrid* grid_;
    platform::GridWidget* view_ = nullptr;
};

// Creates the window in its slot when the slot is empty, then shows it.
void showTable(int kind) {
    if (kind < 0 || size_t(kind) >= gTables.size())
        platform::raiseInternalError("table opener: kind " + std::to_string(kind));
    MdiMain* main = MdiMain::instance();
    if (!main) return;
    QPointer<TableStandIn>& slot = gTables[size_t(kind)];
    if (!slot) {
        auto* form = new TableStandIn(kind);
        slot = form;
        main->addChild(form);
        if (platform::gJobState == platform::JobRunning) util::fncUtilDisableCloseMenu(form);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(slot->parentWidget())) sub->show();
}

} // namespace

void installTableStandIns() {
    if (!openers().table) openers().table = showTable;
}

} // namespace kova::app::gui
