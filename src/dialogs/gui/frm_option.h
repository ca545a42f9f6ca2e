// The Options dialog: seven pages of options on a tab widget and a column of five
// buttons. Every control carries its name as object name ("Text01_1", "Check23_0"); what
// the dialog decides is OptionForm, which this window shows and feeds with the user's
// edits, clicks and keys.
#pragma once

#include "dialogs/option_form.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QTabWidget;

namespace kova::util {
class LeaveGuard;
}

namespace kova::dialogs::gui {

class frmOption final : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and loads it: position, caption, the stored tab and every value.
    explicit frmOption(QWidget* parent = nullptr);
    // Opened from a chart: on "Chart/Figure", the tab strip and the Point box disabled.
    void openFromChart();
    // Shows the dialog modally and returns its result code (0 OK, the cancel code).
    int16_t run();
    int16_t resultCode() const { return form_.resultCode(); }

    OptionForm& form() { return form_; }

    void done(int r) override;
    void reject() override; // Esc and the close box act as Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCalculationPage();
    QWidget* buildOutput1Page();
    QWidget* buildOutput2Page();
    QWidget* buildChartPage();
    QWidget* buildCurvePage();
    QWidget* buildMessagesPage();
    QWidget* buildMiscPage();
    QWidget* rangeFrame(const QString& title, const QString& array, const QString& unit);
    QWidget* buildChartBoxes(const QString& title, const char* boxes, const char* buttons);
    QWidget* buildButtons();

    QLineEdit* numberBox(const QString& name);
    QWidget* spinner(const QString& name, const QString& box);
    QWidget* checkBox(const QString& name, const QString& caption);
    QWidget* radioButton(const QString& name, const QString& caption);
    QWidget* pushButton(const QString& name, const QString& caption);
    QWidget* groupButtons(const char* array);
    void add(const QString& name, QWidget* widget);

    void sync(const QString& name);
    void syncAll();
    void focusField(const QString& field);
    void showBox(const QString& name);
    void onTabChanged(int tab);
    void pressButton(int index);

    OptionForm form_;
    QHash<QString, QWidget*> controls_;
    QTabWidget* tabs_ = nullptr;
    util::LeaveGuard* guard_ = nullptr;
    bool closing_ = false;
};

} // namespace kova::dialogs::gui
