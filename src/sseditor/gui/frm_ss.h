// The stress-strain file editor window "frmSS": a modal dialog over an SSEditor with its
// menu bar (Edit, Tool), its toolbar, the table, the "Object" frame with the four object
// options, the "Maximize Figure" and "Sort by Strain" boxes and the "&Save" and "Cancel"
// buttons. Every event goes to the model through the command boundary; the widget lays
// the controls out by frmSSLayout and shows the model's state.
#pragma once

#include "sseditor/ss_editor.h"
#include "sseditor/ss_layout.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace kova::platform {
class GridWidget;
}

namespace kova::sseditor::gui {

class frmSS final : public QDialog {
    Q_OBJECT
public:
    explicit frmSS(QWidget* parent = nullptr);
    ~frmSS() override;

    // The load (position, then the model's load with its open dialog), then shown modally
    // until it closes.
    void run();
    // The load alone, for tests that show the window themselves.
    void load();

    SSEditor& model() { return model_; }
    platform::GridWidget* grid() const { return grid_; }
    QToolBar* toolBar() const { return toolBar_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* editMenu() const { return editMenu_; }
    QAction* action(SSItem item) const { return actions_[static_cast<size_t>(item)]; }
    QAction* button(const QString& key) const;
    QRadioButton* objectOption(int index) const { return options_[static_cast<size_t>(index - 1)]; }
    QCheckBox* maximizeFigureBox() const { return check1_; }
    QCheckBox* sortByStrainBox() const { return check2_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QGroupBox* objectFrame() const { return frame_; }

    void reject() override; // Escape and the close box go through the close question

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildControls();
    void showState();
    void applyLayout(); // frmSS.Form_Resize
    int px(int twips) const;
    int twips(int pixels) const;
    void run(const QString& where, const std::function<void()>& body);

    SSEditor model_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* editMenu_ = nullptr;
    std::array<QAction*, kSSItemCount> actions_{};
    QWidget* client_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* dummySlot_ = nullptr;
    QWidget* picture1_ = nullptr;
    std::array<QAction*, 6> buttons_{};
    platform::GridWidget* grid_ = nullptr;
    QGroupBox* frame_ = nullptr;
    std::array<QRadioButton*, 4> options_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool loaded_ = false;
    bool closing_ = false;
};

// Registers the opener of Object > Stress-Strain File. Called once at start-up.
void installStressStrainEditor();

} // namespace kova::sseditor::gui
