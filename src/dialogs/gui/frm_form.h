// The window-size dialog behind Window > Resize: four percentages shown in labels and
// changed with spinners, the "Enable Resize" box, OK, Cancel and "Default...". It works
// on the settings file the resize routine wrote; what it decides is WindowSizeForm.
#pragma once

#include "dialogs/window_size.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kova::dialogs::gui {

// A spinner without a text of its own (the up and down arrows of a value shown
// elsewhere): the arrow buttons, or Up and Down while it has the focus, step the value
// within its range.
class UpDown final : public QWidget {
    Q_OBJECT
public:
    UpDown(const SpinnerRange& range, QWidget* parent = nullptr);
    int value() const { return value_; }
    void setValue(int value); // held within the range; signals a change
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SpinnerRange range_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
};

class frmForm final : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog from the settings file: position, caption, spinners, check box.
    frmForm(const QString& settingsFile, QWidget* parent = nullptr);
    // 0 after OK, the cancel code after Cancel, the close box or a failed OK.
    int16_t resultCode() const { return result_; }
    // Shows the dialog modally and returns its result code.
    int16_t run();

    void done(int r) override;
    void reject() override; // Esc and the close box act as Cancel

private:
    void showValues();
    void applyCheckState();
    void ok();
    void takeDefaults();

    QString file_;
    WindowSizeForm form_;
    int16_t result_;
    std::array<QLabel*, 4> labels_{};
    std::array<UpDown*, 4> spinners_{};
    QCheckBox* check_ = nullptr;
};

} // namespace kova::dialogs::gui
