// The program's one-line text boxes hold one line of text, and show it from its first
// character whenever the user is not typing in them. Qt leaves the caret where the last
// change put it, at the end after a text is set and wherever the user left it, and
// scrolls the text to show the caret: a number wider than its box would show its end
// only ("4375E-05" for 3.4375E-05). In the box being typed in, Qt's behaviour holds: a
// text the program puts in leaves the caret after it, where the next key goes on.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QComboBox;
class QFocusEvent;
class QString;
class QWidget;

namespace kova::platform {

// A one-line text box that holds one line: a text pasted into it (its context menu's
// Paste, the paste keys, a middle click with the X11 selection) or dropped onto it is
// taken up to its first line break, as one-line boxes of the desktop take it. Typed keys
// and the program's own texts go in as in any QLineEdit.
class OneLineBox : public QLineEdit {
public:
    explicit OneLineBox(QWidget* parent = nullptr);

    // The part of a text before its first line break (carriage return or line feed).
    static QString firstLine(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteFirstLine(QClipboard::Mode mode);
};

// Puts the program's text into a text box (or the text box of an editable combo box):
// shown from its first character, or, in the box the user is typing in (the focus, also of
// a window gone to the background), with the caret after it; there a text equal to the
// box's own changes nothing, its caret and selection included.
void setBoxText(QLineEdit* box, const QString& text);
void setBoxText(QComboBox* box, const QString& text);

// From now on the box (a text box, or an editable combo box) shows its text from its first
// character whenever the focus leaves it for another control. A menu opened on it, or
// another window becoming active (a message box, another program), leaves it as it was,
// as Qt keeps its selection then: the user comes back to where they were.
void homeOnLeave(QWidget* box);

// Whether the focus a box given homeOnLeave gets (its FocusIn event) enters it: Tab,
// Shift+Tab, a click, a mnemonic, the program moving the focus to it, its window opened.
// False when the focus only comes back to it, with its window (a message box closed,
// another program left) or after a menu opened on it: the caret and the selection are then
// as the user left them, and a box that selects its whole text on entry must not.
bool focusEntersBox(const QWidget* box, const QFocusEvent* event);

} // namespace kova::platform
