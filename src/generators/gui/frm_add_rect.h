// The Solid generator "Add Solid": a wizard of three pages (shapes, dimensions, fibres)
// over the headless entries, page states and preview. Every opening starts afresh from
// the settings; Finish stores the entries and appends the fibre rows to the grid given.
#pragma once

#include "generators/generator_entries.h"
#include "generators/gui/generator_dialog.h"
#include "generators/row_templates.h"
#include "platform/flexgrid.h"

class QLabel;

namespace kova::generators::gui {

class frmAddRect final : public GeneratorDialog {
    Q_OBJECT
public:
    explicit frmAddRect(platform::FlexGrid& grid, QWidget* parent = nullptr);

    // The entries as the boxes and buttons hold them now.
    RectEntries entries() const;

private:
    QWidget* buildShapesPage();
    QWidget* buildDimensionsPage();
    QWidget* buildFibresPage();
    void fill(const RectEntries& e);

    void showPage() override;
    void drawPreview() override;
    bool finish() override;
    QString helpKey() const override { return QStringLiteral("Add Rect"); }

    void wholeShapeClicked(int index);
    void fibreModeClicked(int index);
    QLineEdit* box(int index) const { return boxes_[index]; }

    platform::FlexGrid& grid_;
    RowTemplate mSolid;
    QButtonGroup* whole_ = nullptr;
    QButtonGroup* hollow_ = nullptr;
    QButtonGroup* fibres_ = nullptr;
    std::array<QLineEdit*, 13> boxes_{};
    QLineEdit* count_ = nullptr;
    QWidget* countSpinner_ = nullptr;
    QLineEdit* height_ = nullptr;
    QCheckBox* extreme_ = nullptr;
    std::array<QLabel*, 3> wholeDrawings_{};
    std::array<QLabel*, 3> hollowDrawings_{};
};

} // namespace kova::generators::gui
