// The Options dialog without its widgets: the state of every control (texts, tick
// states, enabled states, the selected tab), the loading from the settings file and the
// active chart, the dependency rules of the check boxes, the chaining of the curvature
// ranges, the rules of the numeric boxes, the page defaults, the page buttons and the
// five main buttons, OK's writes in their fixed order and what OK passes to open windows.
//
// Controls are named as in the window ("Text01_1", "Check23_0", "Check22", "Option62_2",
// "UpDown33_0", "Command511_4", "TabStrip1"). Setting a text or a tick state from here
// runs the control's change rule exactly when the value changes, as a user's edit or
// click would; `changed` tells the window which control to show afresh.
#pragma once

#include "dialogs/option_table.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

namespace kova::dialogs {

class OptionForm {
public:
    // Stores one key; returns non-zero on success (the settings store's writer).
    using Writer =
        std::function<int32_t(const QString& section, const QString& key, const QString& value)>;

    // The design state: texts empty, boxes unticked, every control enabled except the
    // three curvature From boxes and the Overlap boxes of "2: After" and "3: Skimp".
    OptionForm();

    // Loading: the stored tab, then every key in order (the axis boxes from the active
    // chart, when there is one, before the sizes). Values a box cannot show (a check-box
    // key other than 0 or 1, "WindowArrange" outside 0 to 3, a tab name that is no tab)
    // read as the key's default.
    void load();
    // Opened by a double click on a chart: the "Chart/Figure" page, with the tab strip and
    // the Point box disabled.
    void openFromChart();

    // ---- Controls
    bool hasControl(const QString& name) const { return controls_.contains(name); }
    QString text(const QString& box) const;
    void setText(const QString& box, const QString& text);
    int16_t state(const QString& box) const; // 0 unticked, 1 ticked
    void setState(const QString& box, int16_t state);
    bool isEnabled(const QString& control) const;
    int selectedTab() const { return tab_; } // 0-based
    // Tab switching (0-based tab): the page's field to focus. On "Output2", "Init Log..."
    // is enabled exactly when the log file exists.
    QString selectTab(int tab);
    // True when a chart was read at loading or by the page's defaults.
    bool chartRead() const { return chartRead_; }

    // Called with a control's name whenever its text, state or enabled state changed,
    // and with "TabStrip1" when the selected tab or the strip's enabled state changed.
    std::function<void(const QString& control)> changed;

    // ---- Numeric boxes
    // The box may be left: its text is a number, above 0 for a Step, size or ratio box,
    // not below 0 where the key filter refuses the minus sign (optionNumberFloor).
    bool holdsNumber(const QString& box) const;
    // The first enabled numeric box, in page order, that may not be left; "" for none.
    QString firstRefusingBox() const;
    // What leaving a box does once it holds a number: the range check of the convergence
    // and Div boxes (a Div showing the count its chart laid out passes) and the
    // point-count limit of the strain ranges. True when a message was shown.
    bool leave(const QString& box);
    // What OK asks of every enabled numeric box, whether or not it had the focus: the
    // number test of all of them, then, when every box passes, what leaving each does,
    // in page order, the point-count limit once per strain range. Returns the first box
    // that refuses ("" when none does); nothing else runs then.
    QString checkBoxes();
    // Called, during checkBoxes, with the box that a message is about to be shown for
    // (the box whose text the check then changes).
    std::function<void(const QString& box)> reporting;
    // Up (38) or Down (40) in a box with a spinner, or a click on the spinner's arrows:
    // one step within the spinner's limits, no clamping.
    void upDownKey(const QString& box, int keyCode);

    // ---- Page buttons
    // Puts the controls of page 1 to 7 back to their defaults; another page is 51.
    void defaultTab(int page);
    // "All" (0) and "Nothing" (1) of a group ("Command11", "Command12", "Command23",
    // "Command26", "Command33", "Command51"); another index is 51 before any change.
    void groupButton(const QString& group, int index);
    // "Init Log...": after "Initialize Log ?" answered Yes, deletes the log file.
    void initLog();
    // "♪": plays the row's sound file, or beeps when it cannot be played.
    void playSound(int row);
    // "...": a wave file for the row, chosen in the file-open dialog.
    void browseSound(int row);

    // ---- The five buttons: 0 OK, 1 Cancel, 2 "Default...", 3 "Default All...", 4 Help.
    // Every press stores the selected tab first; another index is then 51. Returns true
    // when the dialog closes (OK, Cancel).
    bool press(int index);
    // 0 after OK, the cancel code otherwise.
    int16_t resultCode() const { return result_; }

    // Tests record the writes; by default they go to the settings file.
    void setWriter(Writer writer) { writer_ = std::move(writer); }

private:
    struct Control {
        QString text;
        int16_t state = 0;
        bool enabled = true;
    };
    Control& control(const QString& name);
    const Control& control(const QString& name) const;
    void setEnabled(const QString& control, bool enabled);
    void notify(const QString& name) const;

    // The click handlers of the boxes that govern others, and the range rule.
    void onStateChanged(const QString& box);
    void fileSolverClicked();
    void tableShowClicked();
    void axisAutoClicked(int axis);
    void messageClicked(int row);
    void curvatureRangeChanged(int range);
    bool rangeCheck(const QString& box);
    bool pointCountLimit(int kind);
    void aboutToReport(const QString& box);

    void loadKey(const OptionKey& key);
    void setShown(const OptionKey& key, const QString& shown, int16_t state);
    // The axis part of the "Chart/Figure" page: "#N/A" and disabled, then the target
    // chart's scales when there is one.
    void showAxes();

    void ok();
    void applyToChart();
    void applyLegends();
    bool write(const QString& section, const QString& key, const QString& value);

    QHash<QString, Control> controls_;
    int tab_ = 0;
    bool chartRead_ = false;
    // The Div texts read from the chart (its own division counts, which may lie outside
    // the spinner's bounds); "" where no chart was read.
    QString chartDivision_[2];
    bool checking_ = false; // checkBoxes is under way
    QString writeFailure_;  // why the first failed write of a press failed; "" for none
    int16_t result_;
    Writer writer_;
};

} // namespace kova::dialogs
