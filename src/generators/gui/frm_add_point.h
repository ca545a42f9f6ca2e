// The point generator "Add Bar" / "Add PreTendon" / "Add PosTendon" / "Add External": a
// wizard of three pages (arrangement shape, dimensions, numbers) over the headless
// entries, page states and preview, for one kind (2..5). Every opening starts afresh
// from the settings; Finish stores the entries and appends the points to the grid given.
#pragma once

#include "generators/generator_entries.h"
#include "generators/gui/generator_dialog.h"
#include "generators/row_templates.h"
#include "platform/flexgrid.h"

class QLabel;

namespace kova::generators::gui {

class frmAddPoint final : public GeneratorDialog {
    Q_OBJECT
public:
    frmAddPoint(int kind, platform::FlexGrid& grid, QWidget* parent = nullptr);

    PointEntries entries() const;

private:
    QWidget* buildShapesPage();
    QWidget* buildDimensionsPage();
    QWidget* buildNumbersPage();
    void fill(const PointEntries& e);

    void showPage() override;
    void drawPreview() override;
    bool finish() override;
    QString helpKey() const override { return QStringLiteral("Add Point"); }

    bool leaveA();
    bool leaveCount(QLineEdit* box);

    int kind_;
    platform::FlexGrid& grid_;
    RowTemplate template_;
    QButtonGroup* shape_ = nullptr;
    std::array<QLineEdit*, 5> boxes_{};
    std::array<QLabel*, 3> drawings_{};
    std::array<QLineEdit*, 2> counts_{};
    std::array<QWidget*, 2> spinners_{};
    std::array<QLabel*, 2> countLabels_{};
    QCheckBox* setTop_ = nullptr;
    QLineEdit* ratio_ = nullptr;
};

} // namespace kova::generators::gui
