// The Options dialog's settings: every key it shows and stores (section, key, how it is
// read, its default, the control that shows it, how the value is shown), in the order
// the dialog reads them and writes them back, plus the fixed lists its pages are built
// from (tabs, chart and table captions, message rows) and the spinners' limits.
#pragma once

#include "util/input_rules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kova::dialogs {

inline const QString kOptionSection = QStringLiteral("Option");
inline const QString kChartSection = QStringLiteral("Chart");
inline const QString kOptionDialogClass = QStringLiteral("frmOption");

// The tabs in order; each tab's caption is also its key.
inline const QStringList kOptionTabs{QStringLiteral("Calculation"), QStringLiteral("Output1"),
                                     QStringLiteral("Output2"),     QStringLiteral("Chart/Figure"),
                                     QStringLiteral("SS Curve"),    QStringLiteral("Messages"),
                                     QStringLiteral("Misc.")};
inline constexpr int kOptionTabCount = 7;
inline constexpr int kTabOutput2 = 2; // 0-based positions used by name
inline constexpr int kTabChartFigure = 3;

// The control that takes the focus when a tab (0-based) is shown.
QString optionTabField(int tab);

// The thirteen chart boxes of "Chart Show", "Chart Minimized" and "Legend": index i is
// the chart window of kind i + 2. Boxes 2 to 7 stand in the rows "Stress", "Strain" and
// "Force" under the columns "Total" and "Loading".
struct ChartRow {
    const char* caption;
    const char* key; // the show key; the minimized key is key + "Minimized"
    const char* legendKey;
    int minimizedDefault;
};
extern const std::array<ChartRow, 13> kOptionCharts;
// The eight result tables of "Table Show" and "Table Minimized".
struct TableRow {
    const char* caption;
    const char* key;
    int minimizedDefault;
};
extern const std::array<TableRow, 8> kOptionTables;
// The six message rows: caption, key of the box, default of the box, default sound file.
struct MessageRow {
    const char* caption;
    const char* key;
    int defaultState;
    const char* soundFile;
};
extern const std::array<MessageRow, 6> kOptionMessages;

// How a stored value is read and shown.
enum class OptionRead { Integer, Double, String };
enum class OptionShow {
    Micro,     // Double / 1e-6 in the general number form (curvatures)
    Percent,   // Double / 0.01 (strains)
    Number,    // the number itself
    Box,       // a check box: 0 unticked, 1 ticked
    Text,      // the text itself
    SoundPath, // the text; the default is the media folder joined with the file name
    Arrange,   // the index of the ticked "Window Arrange" button
    Tab,       // the key of the selected tab
};

struct OptionKey {
    QString section;
    QString key;
    OptionRead read;
    double defaultNumber; // Integer and Double keys
    QString defaultText;  // String keys (a sound path: the file name)
    QString control;      // "Text01_1", "Check22", "Option62", "TabStrip1"
    OptionShow show;
    int page;      // 1 to 7; 0 for the selected tab
    int writeStep; // the step of OK that writes it (1 to 24); 0 for the selected tab
};

// The 111 keys: "SelectedTab" first, then in the order the dialog reads them, which is
// also the order OK writes them.
const std::vector<OptionKey>& optionKeys();

// A box's text for a stored number, by the key's display rule.
QString shownNumber(double stored, OptionShow show);
// The text OK stores for a box's text: curvature and strain boxes scaled back to the
// stored unit in the general number form, every other box unchanged.
QString storedText(const QString& boxText, OptionShow show);
// The text a key shows by default (its default scaled for display); sound paths are
// joined to `mediaFolder`.
QString defaultShown(const OptionKey& key, const QString& mediaFolder);

// Control names: an array member is "<array>_<index>", a single control its plain name.
QString controlName(const QString& array, int index);
// The array of a control name ("Text01" for "Text01_2") and its index (-1 for a single).
QString controlArray(const QString& name);
int controlIndex(const QString& name);

// The numeric boxes, in page order (the order OK checks them), and their key filter.
const QStringList& optionNumericBoxes();
// The key filter type of a numeric box: "Double", "-Double", "Integer" or "" (Div boxes,
// which take no typed character at all). Nothing for any other control. A strain box
// index outside 0 to 2 is the internal error 51.
std::optional<QString> optionKeyFilterType(const QString& box);
// True for the six Step boxes, which need a number above 0.
bool isStepBox(const QString& box);
// What a numeric box's number must be, beyond a number, for the box to be left: above 0
// for the Step, size and ratio boxes; not below 0 where the key filter refuses the minus
// sign and no range check holds the number; anything else for the other boxes.
enum class NumberFloor { None, NotNegative, Positive };
NumberFloor optionNumberFloor(const QString& box);
// The spinner limits of the boxes "Text04_0..2" and "Text33_0..1" (increment, min, max).
std::optional<util::UpDownLimits> optionSpinnerLimits(const QString& box);

// Point-count limit of the strain ranges.
inline constexpr int kStrainPointLimit = 32000;

} // namespace kova::dialogs
