// What the two generator wizards share on the screen: the pages on a stacked widget, the
// "Maximize figure" box, the five wizard buttons with the default button of the page,
// numeric boxes with their key filter, select-all on entry and validate-on-leave, a
// count box with its spinner, and the ways out (Finish 0; Cancel, Esc and the close box
// the cancel code; the position saved at every close). Handlers run guarded: an error is
// shown through the message port and the dialog stays open.
#pragma once

#include "generators/wizard_pages.h"
#include "util/input_rules.h"

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPixmap;
class QPushButton;
class QStackedWidget;

namespace kova::util {
class LeaveGuard;
}

namespace kova::generators::gui {

class GeneratorDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; 0 after Finish, the cancel code otherwise.
    int16_t run();
    int16_t resultCode() const { return result_; }
    int page() const { return page_; }

    void reject() override; // Esc and the close box act as Cancel
    void done(int r) override;

protected:
    GeneratorDialog(const QString& className, const QString& tag, QWidget* parent);

    // Lays out the pages, "Maximize figure" (caption) and the buttons.
    void buildFrame(const QList<QWidget*>& pages, const QString& maximizeCaption);
    // A numeric box: the key filter of its type, the number test on leaving (by the
    // type), and the leave work (true when it showed a message).
    QLineEdit* numberBox(const QString& name, std::function<QString()> type,
                         std::function<bool()> onLeave);
    // Two arrows beside a count box; each click steps the box as its arrow key does.
    QWidget* spinner(const QString& name, QLineEdit* box, util::UpDownLimits limits);
    // An exclusive group of option buttons with ids 0..n-1.
    QButtonGroup* optionGroup(const QList<QAbstractButton*>& buttons);

    // A checkable picture button of a shape group.
    static QAbstractButton* pictureOption(const QString& name, const QPixmap& picture);
    // One place for a set of drawings of which the page shows one at a time: they lie on
    // top of each other, so the place (and the dialog) is as large as one of them.
    static QWidget* drawingPlace(const QList<QWidget*>& drawings);
    // "Maximize figure" from the section figure's state; a state other than normal,
    // minimised and maximised is the internal error 51.
    void readFigureState();
    // Finish stopped at a box that holds no number: its page is shown, it gets the focus.
    void focusRefusingBox(QLineEdit* box);

    void applyButtons(const WizardButtons& buttons);
    void focusLater(QWidget* widget);
    // Runs a handler: errors go to the message port, the pointer is restored.
    void handle(const std::function<void()>& body);

    // The dialog's own steps.
    virtual void showPage() = 0;
    virtual void drawPreview() = 0;
    // Finish: true when the rows were added and the dialog may close.
    virtual bool finish() = 0;
    virtual QString helpKey() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QStackedWidget* pages_ = nullptr;
    QCheckBox* maximize_ = nullptr;
    std::array<QPushButton*, 5> buttons_{};
    util::LeaveGuard* guard_ = nullptr;
    int page_ = 0;
    bool loading_ = true; // no handler reacts while the controls are filled

private:
    void press(int button);
    QList<QLineEdit*> boxes_;
    QHash<QLineEdit*, util::UpDownLimits> counts_;
    int16_t result_;
    bool closing_ = false;
};

} // namespace kova::generators::gui
