/*
 * Builds the Options dialog's data tables. These are the chart, table and message rows, plus an
 * ordered list of every stored key with its default, control, display rule, page and write step,
 * built once on first use. Control names come from controlName, which joins an array and an index
 * the same way controlArray and controlIndex split them. Keys, focus targets and the numeric-box
 * checks all therefore name controls as "Text01_2" or "Check22". shownNumber, storedText and
 * defaultShown turn stored values into box text and back, scaling curvatures by 1e-6 and strains
 * by 0.01, and the box functions at the end classify numeric boxes for key filtering, lower bounds
 * and spinner limits.
 */
#include "dialogs/option_table.h"

#include "platform/internal_error.h"
#include "util/numtext.h"
#include "util/text_path.h"

namespace kova::dialogs {

// buildKeys uses each row's key twice: once as the show key and once with "Minimized" appended. It
// uses legendKey once, for the Legend boxes, and minimizedDefault becomes the Minimized box's
// default.
const std::array<ChartRow, 13> kOptionCharts{{
    {"Moment-Curvature", "ChartMomentCurvature", "LegendMomentCurvature", 0},
    {"Load-Displacement", "ChartLoadDisplacement", "LegendLoadDisplacement", 0},
    {"Total", "ChartStressTotal", "LegendStressTotal", 0},
    {"Loading", "ChartStressLoading", "LegendStressLoading", 1},
    {"Total", "ChartStrainTotal", "LegendStrainTotal", 0},
    {"Loading", "ChartStrainLoading", "LegendStrainLoading", 1},
    {"Total", "ChartForceTotal", "LegendForceTotal", 1},
    {"Loading", "ChartForceLoading", "LegendForceLoading", 1},
    {"Moment", "ChartMoment", "LegendMoment", 0},
    {"Curvature", "ChartCurvature", "LegendCurvature", 0},
    {"Load", "ChartLoad", "LegendLoad", 1},
    {"Displacement", "ChartDisplacement", "LegendDisplacement", 0},
    {"Convergence Func", "ChartConvergenceFunc", "LegendConvergenceFunc", 1},
}};

// buildKeys reads these for the Table Show boxes, which all default to 1. With "Minimized"
// appended to the key, it reads them again for the Table Minimized boxes, which take
// minimizedDefault.
const std::array<TableRow, 8> kOptionTables{{
    {"Solver", "TableSolver", 0},
    {"Section", "TableSection", 1},
    {"Solid", "TableSolid", 1},
    {"Bar", "TableBar", 1},
    {"PreTendon", "TablePreTendon", 1},
    {"PosTendon", "TablePosTendon", 1},
    {"External", "TableExternal", 1},
    {"Log", "TableLog", 1},
}};

// defaultState is the default of the row's Check51 box, and soundFile is a bare file name that
// defaultShown joins to the media folder.
const std::array<MessageRow, 6> kOptionMessages{{
    {"Sound at Start", "MessagesSoundStart", 1, "chimes.wav"},
    {"Sound at End", "MessagesSoundEnd", 1, "chimes.wav"},
    {"Sound at Convergence", "MessagesSoundConvergence", 1, "start.wav"},
    {"Pause in PreLoading", "MessagesPausePreLoading", 0, "ding.wav"},
    {"Pause at Watch", "MessagesPauseWatch", 1, "ding.wav"},
    {"Pause at Live Load", "MessagesPauseLiveLoad", 1, "ding.wav"},
}};

// Holds seven entries, one per tab in kOptionTabs order; a tab index outside 0 to 6 raises the
// internal error with the tab number.
QString optionTabField(int tab) {
    static const QStringList fields{"Text01_1", "Check11_0", "Check21_0", "Check311_0",
                                    "Text41_0", "Check51_0", "Check61_0"};
    if (tab < 0 || tab >= fields.size())
        platform::raiseInternalError("frmOption.TabStrip1_Click: tab " + std::to_string(tab));
    return fields[tab];
}

// A negative index means a single control, so ("Check22", -1) gives "Check22" and ("Text01", 2)
// gives "Text01_2".
QString controlName(const QString& array, int index) {
    return index < 0 ? array : array + QLatin1Char('_') + QString::number(index);
}

// Splits at the first underscore, so "Text01_2" gives "Text01", and a name without one is returned
// whole.
QString controlArray(const QString& name) {
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    return cut < 0 ? name : name.left(cut);
}

// Returns the text after the first underscore as an integer, so "Check23_7" gives 7, and no
// underscore gives -1. QString::toInt yields 0 for text that is not a number.
int controlIndex(const QString& name) {
    const qsizetype cut = name.indexOf(QLatin1Char('_'));
    return cut < 0 ? -1 : name.mid(cut + 1).toInt();
}

namespace {

// Appends the keys in the order the dialog reads them, and optionKeys and the OK write order rely
// on it, so inserting a key moves every later one. The count traces as 1 tab key, 19 Calculation,
// 26 Output1, 21 Output2, 12 SS Curve, 16 Chart/Figure, 12 Messages and 4 Misc., which makes 111.
std::vector<OptionKey> buildKeys() {
    std::vector<OptionKey> keys;
    // Adds a key with a numeric default and leaves defaultText empty.
    auto number = [&](const QString& section, const QString& key, OptionRead read, double def,
                      const QString& control, OptionShow show, int page, int step) {
        keys.push_back({section, key, read, def, QString(), control, show, page, step});
    };
    // Adds a check box key, which is always in the Option section, read as Integer, with a default
    // of 0 or 1.
    auto box = [&](const QString& key, int def, const QString& control, int page, int step) {
        number(kOptionSection, key, OptionRead::Integer, def, control, OptionShow::Box, page, step);
    };
    // The selected tab is stored as its caption, "Calculation" by default. It has page and write
    // step 0 because it belongs to no page.
    keys.push_back({kOptionSection, QStringLiteral("SelectedTab"), OptionRead::String, 0,
                    kOptionTabs.front(), QStringLiteral("TabStrip1"), OptionShow::Tab, 0, 0});

    // Calculation: three curvature ranges (in micro units), convergence, section methods.
    const double curvature[3][3] = {{0, 2.5e-5, 5e-8}, {2.5e-5, 1e-4, 2e-7}, {1e-4, 0.002, 2e-6}};
    // The curvature and strain loops share these suffixes, as in "CurvatureRange2To" or
    // "StrainBarStep", and position i is also the control index.
    const char* ends[3] = {"From", "To", "Step"};
    // Row r fills Text0(r+1)_0..2 with From, To and Step, in write step r+1. For r = 1, the
    // defaults 2.5e-5, 1e-4 and 2e-7 are shown divided by 1e-6, as about 25, 100 and 0.2.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i)
            number(kOptionSection, QStringLiteral("CurvatureRange%1%2").arg(r + 1).arg(ends[i]),
                   OptionRead::Double, curvature[r][i],
                   controlName(QStringLiteral("Text0%1").arg(r + 1), i), OptionShow::Micro, 1,
                   r + 1);
    // Text04_0..2 are the spinner boxes of optionSpinnerLimits. The first is written in step 4 and
    // the other two in step 6.
    const char* convergence[3] = {"ConvergenceIterationMax", "ConvergenceDiffWidth",
                                  "ConvergencePrecision"};
    const double convergenceDefaults[3] = {20, 9, 3};
    for (int i = 0; i < 3; ++i)
        number(kOptionSection, QLatin1String(convergence[i]), OptionRead::Integer,
               convergenceDefaults[i], controlName(QStringLiteral("Text04"), i), OptionShow::Number,
               1, i == 0 ? 4 : 6);
    box(QStringLiteral("ConvergenceContinueOnFailure"), 0, QStringLiteral("Check04"), 1, 7);
    // Each method gives two boxes, Inertia at index 0 and Overlap at index 1 of Check051, Check052
    // or Check053, and both take the method's default. For example,
    // "SectionParameter3SkimpConsideresOverlap" sits on "Check053_1".
    const char* methods[3] = {"1Before", "2After", "3Skimp"};
    const int methodDefaults[3] = {1, 1, 0};
    for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 2; ++i)
            box(QStringLiteral("SectionParameter%1Consideres%2")
                    .arg(methods[m], i == 0 ? "Inertia" : "Overlap"),
                methodDefaults[m], controlName(QStringLiteral("Check05%1").arg(m + 1), i), 1, 8);

    // Output1: charts shown and minimized.
    for (int i = 0; i < 13; ++i)
        box(QLatin1String(kOptionCharts[i].key), 1, controlName(QStringLiteral("Check11"), i), 2,
            9);
    // The Minimized boxes take each chart's own default, whereas the show boxes above all default
    // to 1.
    for (int i = 0; i < 13; ++i)
        box(QLatin1String(kOptionCharts[i].key) + QStringLiteral("Minimized"),
            kOptionCharts[i].minimizedDefault, controlName(QStringLiteral("Check12"), i), 2, 10);

    // Output2: figures, the solver file, tables shown and minimized.
    box(QStringLiteral("FigureBeam"), 1, QStringLiteral("Check21_0"), 3, 11);
    box(QStringLiteral("FigureSection"), 1, QStringLiteral("Check21_1"), 3, 11);
    box(QStringLiteral("FigureBeamMinimized"), 1, QStringLiteral("Check24_0"), 3, 12);
    box(QStringLiteral("FigureSectionMinimized"), 1, QStringLiteral("Check24_1"), 3, 12);
    box(QStringLiteral("FileSolver"), 0, QStringLiteral("Check22"), 3, 13);
    for (int i = 0; i < 8; ++i)
        box(QLatin1String(kOptionTables[i].key), 1, controlName(QStringLiteral("Check23"), i), 3,
            14);
    for (int i = 0; i < 8; ++i)
        box(QLatin1String(kOptionTables[i].key) + QStringLiteral("Minimized"),
            kOptionTables[i].minimizedDefault, controlName(QStringLiteral("Check26"), i), 3, 15);

    // SS Curve: four strain ranges (in percent).
    const char* kinds[4] = {"Solid", "Bar", "PreTendon", "PosTendon"};
    // Strains are stored as fractions and shown as percent. The Solid From default of -0.001
    // appears as about -0.1 on box Text41_0, on page 5, in step 16.
    const double strains[4][3] = {
        {-0.001, 0.01, 1e-5}, {-0.1, 0.1, 1e-4}, {-0.1, 0.1, 1e-4}, {-0.1, 0.1, 1e-4}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            number(kOptionSection, QStringLiteral("Strain%1%2").arg(kinds[k], ends[i]),
                   OptionRead::Double, strains[k][i],
                   controlName(QStringLiteral("Text4%1").arg(k + 1), i), OptionShow::Percent, 5,
                   16);

    // Chart/Figure: sizes and legends (the axis boxes come from a chart, not the file).
    const char* sizes[3] = {"TitleFontSize", "LabelFontSize", "PointWidthRatio"};
    // These three keys sit in the Chart section rather than Option and are read as Double, and
    // optionNumberFloor requires every Text34 box to be above 0.
    const double sizeDefaults[3] = {11, 9, 0.8};
    for (int i = 0; i < 3; ++i)
        number(kChartSection, QLatin1String(sizes[i]), OptionRead::Double, sizeDefaults[i],
               controlName(QStringLiteral("Text34"), i), OptionShow::Number, 4, 18);
    for (int i = 0; i < 13; ++i)
        box(QLatin1String(kOptionCharts[i].legendKey), 1, controlName(QStringLiteral("Check33"), i),
            4, 19);

    // Messages: the six boxes, then their sound files.
    for (int i = 0; i < 6; ++i)
        box(QLatin1String(kOptionMessages[i].key), kOptionMessages[i].defaultState,
            controlName(QStringLiteral("Check51"), i), 6, 21);
    // The sound key is the box key plus "Sound", as in "MessagesSoundStartSound". Its default is
    // the bare file name, which defaultShown joins to the media folder.
    for (int i = 0; i < 6; ++i)
        keys.push_back({kOptionSection, QLatin1String(kOptionMessages[i].key) + "Sound",
                        OptionRead::String, 0, QLatin1String(kOptionMessages[i].soundFile),
                        controlName(QStringLiteral("Text51"), i), OptionShow::SoundPath, 6, 22});

    // Misc.: window state and arrangement.
    box(QStringLiteral("WindowStateMinimizeStart"), 0, QStringLiteral("Check61_0"), 7, 23);
    box(QStringLiteral("WindowStateRestorePause"), 1, QStringLiteral("Check61_1"), 7, 23);
    box(QStringLiteral("WindowStateFocusPause"), 1, QStringLiteral("Check61_2"), 7, 23);
    // The only Arrange key; its value is the index of the ticked Option62 button, 2 by default.
    number(kOptionSection, QStringLiteral("WindowArrange"), OptionRead::Integer, 2,
           QStringLiteral("Option62"), OptionShow::Arrange, 7, 24);
    return keys;
}

} // namespace

// Built once, on the first call, as a function-local static and shared read-only afterwards, so
// every caller sees the same order.
const std::vector<OptionKey>& optionKeys() {
    static const std::vector<OptionKey> keys = buildKeys();
    return keys;
}

// Micro divides by 1e-6 and Percent by 0.01 before formatting. Every other rule, including Box and
// Arrange, formats the stored number as it is.
QString shownNumber(double stored, OptionShow show) {
    switch (show) {
    case OptionShow::Micro:
        return util::formatGeneral(stored / 1e-6);
    case OptionShow::Percent:
        return util::formatGeneral(stored / 0.01);
    default:
        return util::formatGeneral(stored);
    }
}

// Reverses shownNumber for the scaled rules, so a curvature box reading "25" stores 25 × 1e-6,
// about 2.5e-5. Text under any other rule passes through untouched, even when it is not a number.
QString storedText(const QString& boxText, OptionShow show) {
    if (show != OptionShow::Micro && show != OptionShow::Percent) return boxText;
    const auto value = util::parseNumber(boxText);
    if (!value) return boxText; // OK never gets here: it refuses boxes without a number
    return util::formatGeneral(*value * (show == OptionShow::Micro ? 1e-6 : 0.01));
}

// Text and Tab keys show their text default and sound keys the joined path. Every numeric key
// shows its default through shownNumber, so a Micro default of 0.002 appears as about 2000.
QString defaultShown(const OptionKey& key, const QString& mediaFolder) {
    switch (key.show) {
    case OptionShow::SoundPath:
        return util::fncUtilPathJoin(mediaFolder, key.defaultText);
    case OptionShow::Text:
    case OptionShow::Tab:
        return key.defaultText;
    default:
        return shownNumber(key.defaultNumber, key.show);
    }
}

// Built once from the four Calculation arrays, the axis boxes Text31..33 for axis 0 and then axis
// 1, the three Text34 boxes and the four strain arrays, 33 names in all. The axis boxes have no
// entry in optionKeys.
const QStringList& optionNumericBoxes() {
    static const QStringList boxes = [] {
        QStringList b;
        for (const char* a : {"Text01", "Text02", "Text03", "Text04"})
            for (int i = 0; i < 3; ++i)
                b << controlName(QLatin1String(a), i);
        for (int axis = 0; axis < 2; ++axis)
            for (const char* a : {"Text31", "Text32", "Text33"})
                b << controlName(QLatin1String(a), axis);
        for (int i = 0; i < 3; ++i)
            b << controlName(QStringLiteral("Text34"), i);
        for (const char* a : {"Text41", "Text42", "Text43", "Text44"})
            for (int i = 0; i < 3; ++i)
                b << controlName(QLatin1String(a), i);
        return b;
    }();
    return boxes;
}

// Decides by array name, so any index of Text01 to Text04 or Text31 to Text34 is accepted. Only
// the strain arrays check the index, allowing the minus sign for From and To but not for Step.
std::optional<QString> optionKeyFilterType(const QString& box) {
    const QString array = controlArray(box);
    const int index = controlIndex(box);
    if (array == "Text01" || array == "Text02" || array == "Text03" || array == "Text34")
        return QStringLiteral("Double");
    if (array == "Text04") return QStringLiteral("Integer");
    if (array == "Text31" || array == "Text32") return QStringLiteral("-Double");
    // Unlike nullopt, an empty type marks a numeric box that takes no typed character.
    if (array == "Text33") return QString();
    if (array == "Text41" || array == "Text42" || array == "Text43" || array == "Text44") {
        if (index == 0 || index == 1) return QStringLiteral("-Double");
        if (index == 2) return QStringLiteral("Double");
        platform::raiseInternalError("frmOption." + array.toStdString() + "_KeyPress: index " +
                                     std::to_string(index));
    }
    return std::nullopt;
}

// These are exactly the index-2 boxes of the curvature and strain arrays.
bool isStepBox(const QString& box) {
    static const QStringList steps{"Text01_2", "Text02_2", "Text03_2", "Text41_2",
                                   "Text42_2", "Text43_2", "Text44_2"};
    return steps.contains(box);
}

// Step and Text34 boxes need a positive number. A non-numeric control, a box whose filter allows
// the minus sign or a spinner box gets no floor, and the rest must not be negative. For example,
// Text01_0 gives NotNegative, Text41_0 gives None, Text04_1 gives None and Text41_2 gives
// Positive.
NumberFloor optionNumberFloor(const QString& box) {
    if (isStepBox(box) || controlArray(box) == QLatin1String("Text34"))
        return NumberFloor::Positive;
    const auto type = optionKeyFilterType(box);
    if (!type || type->contains(QLatin1Char('-')) || optionSpinnerLimits(box))
        return NumberFloor::None;
    return NumberFloor::NotNegative;
}

// The values are increment, minimum and maximum. Text04_0 steps by 10 between 10 and 100, and both
// Text33 boxes step by 1 between 1 and 20.
std::optional<util::UpDownLimits> optionSpinnerLimits(const QString& box) {
    if (box == "Text04_0") return util::UpDownLimits{10, 10, 100};
    if (box == "Text04_1") return util::UpDownLimits{1, 1, 12};
    if (box == "Text04_2") return util::UpDownLimits{1, 1, 6};
    if (box == "Text33_0" || box == "Text33_1") return util::UpDownLimits{1, 1, 20};
    return std::nullopt;
}

} // namespace kova::dialogs
