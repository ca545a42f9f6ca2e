#include "dialogs/option_form.h"

#include "frame/document.h"
#include "dialogs/option_windows.h"
#include "dialogs/window_size.h"
#include "platform/internal_error.h"
#include "platform/ports.h"
#include "solver/log.h"
#include "util/help.h"
#include "util/input_rules.h"
#include "util/numtext.h"
#include "util/placement.h"
#include "util/settings.h"
#include "util/text_path.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>

#include <cmath>

namespace kova::dialogs {

namespace {

const QString kTabStrip = QStringLiteral("TabStrip1");
const QString kNotAvailable = QStringLiteral("#N/A");

QString name(const char* array, int index) {
    return controlName(QLatin1String(array), index);
}

// The check-box arrays that the "All" and "Nothing" buttons set.
struct Group {
    const char* button;
    const char* boxes;
    int count;
};
constexpr Group kGroups[] = {{"Command11", "Check11", 13}, {"Command12", "Check12", 13},
                             {"Command23", "Check23", 8},  {"Command26", "Check26", 8},
                             {"Command33", "Check33", 13}, {"Command51", "Check51", 6}};

std::optional<double> number(const QString& text) {
    return util::parseNumber(text);
}

// The count of steps of a strain range as its message writes it (15 significant digits):
// a quotient a rounding above the limit, such as 20.3 / 0.000634375 =
// 32000.000000000004, is the 32000 that passes.
double shownPointCount(double from, double to, double step) {
    const double n = (to - from) / step;
    if (!std::isfinite(n)) return n;
    return util::parseNumber(util::formatGeneral(n)).value_or(n);
}

// The Step that brings a range down to the limit: (To - From) / limit in 15 digits. Where
// that text, rounded down, still counts above the limit, the next 15-digit value up is
// taken, so that the Step passes the limit whenever it is read back.
QString limitedStepText(double from, double to, double limit) {
    const double exact = (to - from) / limit;
    QString text = util::formatGeneral(exact);
    for (int tries = 0; tries < 4; ++tries) {
        const auto step = util::parseNumber(text);
        if (!step || !std::isfinite(*step) || *step <= 0 ||
            !(shownPointCount(from, to, *step) > limit))
            break;
        const int exponent = util::roundDecimal(*step, 15).exponent;
        text = util::formatGeneral(*step + std::pow(10.0, exponent - 14));
    }
    return text;
}

} // namespace

OptionForm::OptionForm() : result_(util::kDialogCancelled) {
    auto add = [this](const char* array, int count) {
        for (int i = 0; i < count; ++i)
            controls_.insert(name(array, i), {});
    };
    auto single = [this](const char* n) { controls_.insert(QLatin1String(n), {}); };
    for (const char* a : {"Text01", "Text02", "Text03", "Text04", "Text34", "Text41", "Text42",
                          "Text43", "Text44", "UpDown04"})
        add(a, 3);
    for (const char* a : {"Text31", "Text32", "Text33", "UpDown33", "Check311", "Check051",
                          "Check052", "Check053", "Check21", "Check24", "Command11", "Command12",
                          "Command23", "Command26", "Command33", "Command51"})
        add(a, 2);
    for (const char* a : {"Check11", "Check12", "Check33"})
        add(a, 13);
    for (const char* a : {"Check23", "Check26"})
        add(a, 8);
    for (const char* a : {"Check51", "Text51", "Command511", "Command512"})
        add(a, 6);
    add("Check61", 3);
    add("Option62", 4);
    add("Command1", 5);
    for (const char* n : {"Check04", "Check22", "Check312", "Command231", "TabStrip1"})
        single(n);

    for (const char* n : {"Text01_0", "Text02_0", "Text03_0", "Check052_1", "Check053_1"})
        controls_[QLatin1String(n)].enabled = false;
    writer_ = [](const QString& section, const QString& key, const QString& value) {
        return util::fncUtilIniWrite(section, key, value);
    };
}

// ---- Controls

OptionForm::Control& OptionForm::control(const QString& n) {
    auto it = controls_.find(n);
    if (it == controls_.end())
        platform::raiseInternalError("frmOption: no control \"" + n.toStdString() + "\"");
    return *it;
}

const OptionForm::Control& OptionForm::control(const QString& n) const {
    auto it = controls_.find(n);
    if (it == controls_.end())
        platform::raiseInternalError("frmOption: no control \"" + n.toStdString() + "\"");
    return *it;
}

void OptionForm::notify(const QString& n) const {
    if (changed) changed(n);
}

QString OptionForm::text(const QString& box) const {
    return control(box).text;
}

int16_t OptionForm::state(const QString& box) const {
    return control(box).state;
}

bool OptionForm::isEnabled(const QString& c) const {
    return control(c).enabled;
}

void OptionForm::setEnabled(const QString& c, bool enabled) {
    Control& ctl = control(c);
    if (ctl.enabled == enabled) return;
    ctl.enabled = enabled;
    notify(c);
}

void OptionForm::setText(const QString& box, const QString& text) {
    Control& ctl = control(box);
    if (ctl.text == text) return;
    ctl.text = text;
    notify(box);
    const QString array = controlArray(box);
    if (array == "Text01")
        curvatureRangeChanged(1);
    else if (array == "Text02")
        curvatureRangeChanged(2);
    else if (array == "Text03")
        curvatureRangeChanged(3);
}

void OptionForm::setState(const QString& box, int16_t state) {
    if (state != 0 && state != 1)
        platform::raiseInternalError("frmOption: state " + std::to_string(state) + " of " +
                                     box.toStdString());
    Control& ctl = control(box);
    if (ctl.state == state) return;
    ctl.state = state;
    notify(box);
    onStateChanged(box);
}

QString OptionForm::selectTab(int tab) {
    const QString field = optionTabField(tab); // 51 for a tab that does not exist
    tab_ = tab;
    notify(kTabStrip);
    if (tab == kTabOutput2)
        setEnabled(QStringLiteral("Command231"), QFileInfo::exists(solver::logFilePath()));
    return field;
}

void OptionForm::openFromChart() {
    selectTab(kTabChartFigure);
    setEnabled(kTabStrip, false);
    setEnabled(QStringLiteral("Text34_2"), false);
}

// ---- The rules of the check boxes

void OptionForm::onStateChanged(const QString& box) {
    const QString array = controlArray(box);
    const int index = controlIndex(box);
    if (array == "Check22")
        fileSolverClicked();
    else if (array == "Check23")
        tableShowClicked();
    else if (array == "Check311")
        axisAutoClicked(index);
    else if (array == "Check51")
        messageClicked(index);
    else if (array == "Option62" && state(box) == 1) {
        // One button of the group is ticked; ticking one clears the others.
        for (int i = 0; i < 4; ++i)
            if (i != index) setState(name("Option62", i), 0);
    }
}

// File - Solver unticked ticks Table - Solver: one of the two outputs stays on.
void OptionForm::fileSolverClicked() {
    if (state(QStringLiteral("Check22")) == 0) setState(QStringLiteral("Check23_0"), 1);
}

// Table - Solver decides the Pause at Watch row; unticked, it ticks File - Solver.
void OptionForm::tableShowClicked() {
    const QString watch = QStringLiteral("Check51_4");
    if (state(QStringLiteral("Check23_0")) == 1) {
        setEnabled(watch, true);
    } else {
        setState(QStringLiteral("Check22"), 1);
        setEnabled(watch, false);
    }
    for (const char* a : {"Text51", "Command511", "Command512"})
        setEnabled(name(a, 4), isEnabled(watch));
}

void OptionForm::axisAutoClicked(int axis) {
    const bool fixed = state(name("Check311", axis)) == 0;
    for (const char* a : {"Text31", "Text32", "Text33"})
        setEnabled(name(a, axis), fixed);
    setEnabled(name("UpDown33", axis), isEnabled(name("Text33", axis)));
}

// The three sound rows follow their boxes; the pause rows do not.
void OptionForm::messageClicked(int row) {
    if (row < 0 || row > 5)
        platform::raiseInternalError("frmOption.Check51_Click: index " + std::to_string(row));
    if (row > 2) return;
    setEnabled(name("Text51", row), state(name("Check51", row)) == 1);
    for (const char* a : {"Command511", "Command512"})
        setEnabled(name(a, row), isEnabled(name("Text51", row)));
}

// A To below its From (or either no number) takes the From's text; the next range's
// From follows this To. Every change runs the rule of its own range, so a change flows
// forward through the ranges; the Step boxes are never touched.
void OptionForm::curvatureRangeChanged(int range) {
    const QString array = QStringLiteral("Text0%1").arg(range);
    const QString from = controlName(array, 0);
    const QString to = controlName(array, 1);
    const auto f = number(text(from));
    const auto t = number(text(to));
    if (!f || !t || *f > *t) setText(to, text(from));
    if (range < 3) setText(controlName(QStringLiteral("Text0%1").arg(range + 1), 0), text(to));
}

// ---- Numeric boxes

bool OptionForm::holdsNumber(const QString& box) const {
    const auto value = number(text(box));
    if (!value) return false;
    switch (optionNumberFloor(box)) {
    case NumberFloor::Positive:
        return *value > 0;
    case NumberFloor::NotNegative:
        return *value >= 0;
    case NumberFloor::None:
        break;
    }
    return true;
}

QString OptionForm::firstRefusingBox() const {
    for (const QString& box : optionNumericBoxes())
        if (isEnabled(box) && !holdsNumber(box)) return box;
    return QString();
}

bool OptionForm::leave(const QString& box) {
    const QString array = controlArray(box);
    if (array == "Text04" || array == "Text33") return rangeCheck(box);
    if (array == "Text41") return pointCountLimit(1);
    if (array == "Text42") return pointCountLimit(2);
    if (array == "Text43") return pointCountLimit(3);
    if (array == "Text44") return pointCountLimit(4);
    return false;
}

QString OptionForm::checkBoxes() {
    if (const QString refusing = firstRefusingBox(); !refusing.isEmpty()) return refusing;
    const QScopedValueRollback checking(checking_, true);
    // The three boxes of a strain range share one check: it runs once per range.
    QSet<QString> strainRanges;
    for (const QString& box : optionNumericBoxes()) {
        if (!isEnabled(box)) continue;
        const QString array = controlArray(box);
        if (array.startsWith(QLatin1String("Text4"))) { // Text41 to Text44
            if (strainRanges.contains(array)) continue;
            strainRanges.insert(array);
        }
        leave(box);
    }
    return QString();
}

void OptionForm::aboutToReport(const QString& box) {
    if (checking_ && reporting) reporting(box);
}

// A number outside the box's spinner is set to the bound, with its message. A Div box
// that still shows the division count its chart laid out passes: that count is the
// chart's own, not the user's.
bool OptionForm::rangeCheck(const QString& box) {
    const util::UpDownLimits limits = *optionSpinnerLimits(box);
    if (controlArray(box) == QLatin1String("Text33")) {
        const QString& chartsOwn = chartDivision_[controlIndex(box) == 0 ? 0 : 1];
        if (!chartsOwn.isEmpty() && text(box) == chartsOwn) return false;
    }
    const auto value = number(text(box));
    if (!value || (*value >= limits.min && *value <= limits.max)) return false;
    aboutToReport(box);
    setText(box, util::rangeCheckedText(text(box), limits));
    return true;
}

// More than 32000 steps between From and To, counted as the message writes the count:
// the message, then Step := (To - From) / 32000, a Step that passes this limit when read
// back. Boxes without a number, or a Step not above 0, are left to the number test.
bool OptionForm::pointCountLimit(int kind) {
    const QString array = QStringLiteral("Text4%1").arg(kind);
    const auto from = number(text(controlName(array, 0)));
    const auto to = number(text(controlName(array, 1)));
    const auto step = number(text(controlName(array, 2)));
    if (!from || !to || !step || *step <= 0) return false;
    const double n = shownPointCount(*from, *to, *step);
    if (!(n > kStrainPointLimit)) return false;
    aboutToReport(controlName(array, 2));
    platform::messageBox(QStringLiteral("Too many data points (") + util::formatGeneral(n) +
                             QStringLiteral(" > Max. ") + QString::number(kStrainPointLimit) +
                             QStringLiteral(")."),
                         platform::Buttons::Ok, platform::Icon::Exclamation);
    setText(controlName(array, 2), limitedStepText(*from, *to, kStrainPointLimit));
    return true;
}

void OptionForm::upDownKey(const QString& box, int keyCode) {
    const auto limits = optionSpinnerLimits(box);
    if (!limits) return;
    if (const auto stepped = util::upDownStepText(text(box), keyCode, *limits))
        setText(box, *stepped);
}

// ---- Loading and defaults

void OptionForm::setShown(const OptionKey& key, const QString& shown, int16_t state) {
    switch (key.show) {
    case OptionShow::Box:
        setState(key.control, state);
        return;
    case OptionShow::Arrange:
        setState(controlName(key.control, state), 1);
        return;
    case OptionShow::Tab:
        selectTab(static_cast<int>(kOptionTabs.indexOf(shown)));
        return;
    default:
        setText(key.control, shown);
        return;
    }
}

void OptionForm::loadKey(const OptionKey& key) {
    const int16_t def = static_cast<int16_t>(key.defaultNumber);
    switch (key.read) {
    case OptionRead::Integer: {
        int16_t v = util::fncUtilIniGetInteger(key.section, key.key, def);
        if (key.show == OptionShow::Box && v != 0 && v != 1) v = def;
        if (key.show == OptionShow::Arrange && (v < 0 || v > 3)) v = def;
        setShown(key, QString::number(v), v);
        return;
    }
    case OptionRead::Double:
        setShown(key,
                 shownNumber(util::fncUtilIniGetDouble(key.section, key.key, key.defaultNumber),
                             key.show),
                 0);
        return;
    case OptionRead::String: {
        const QString def = defaultShown(key, app::gMediaPath);
        QString v = util::fncUtilIniGetString(key.section, key.key, def);
        if (key.show == OptionShow::Tab && !kOptionTabs.contains(v)) v = def;
        setShown(key, v, 0);
        return;
    }
    }
}

void OptionForm::load() {
    bool axesShown = false;
    for (const OptionKey& key : optionKeys()) {
        if (key.page == 4 && !axesShown) {
            showAxes();
            axesShown = true;
        }
        loadKey(key);
    }
}

void OptionForm::showAxes() {
    for (int axis = 0; axis < 2; ++axis) {
        const QString autoBox = name("Check311", axis);
        setState(autoBox, 1);
        setEnabled(autoBox, false);
        setText(name("Text31", axis), kNotAvailable);
        setEnabled(name("Text31", axis), isEnabled(autoBox));
        for (const char* a : {"Text32", "Text33"}) {
            setText(name(a, axis), text(name("Text31", axis)));
            setEnabled(name(a, axis), isEnabled(autoBox));
        }
        setEnabled(name("UpDown33", axis), isEnabled(name("Text33", axis)));
    }
    for (QString& division : chartDivision_)
        division.clear();
    OptionChart* chart = optionTargetChart(optionWindows(), "frmOption.fncOptionDefaultTab");
    if (!chart) return;
    chartRead_ = true;
    setState(QStringLiteral("Check312"), chart->uniformAxis() ? 1 : 0);
    for (int axis = 0; axis < 2; ++axis) {
        const AxisReading scale = chart->axis(axis);
        setState(name("Check311", axis), scale.autoScale ? 1 : 0);
        setText(name("Text31", axis), util::formatGeneral(scale.maximum));
        setText(name("Text32", axis), util::formatGeneral(scale.minimum));
        chartDivision_[axis] = util::formatGeneral(scale.majorDivision);
        setText(name("Text33", axis), chartDivision_[axis]);
        setEnabled(name("Check311", axis), true);
        axisAutoClicked(axis);
    }
}

void OptionForm::defaultTab(int page) {
    if (page < 1 || page > kOptionTabCount)
        platform::raiseInternalError("fncOptionDefaultTab: page " + std::to_string(page));
    if (page == 4) showAxes();
    for (const OptionKey& key : optionKeys()) {
        if (key.page != page) continue;
        const QString shown = defaultShown(key, app::gMediaPath);
        setShown(key, shown, static_cast<int16_t>(key.defaultNumber));
    }
}

// ---- Page buttons

void OptionForm::groupButton(const QString& group, int index) {
    for (const Group& g : kGroups) {
        if (group != QLatin1String(g.button)) continue;
        if (index != 0 && index != 1)
            platform::raiseInternalError("frmOption." + group.toStdString() + "_Click: index " +
                                         std::to_string(index));
        for (int i = 0; i < g.count; ++i)
            setState(name(g.boxes, i), index == 0 ? 1 : 0);
        return;
    }
    platform::raiseInternalError("frmOption: no group \"" + group.toStdString() + "\"");
}

void OptionForm::initLog() {
    if (platform::messageBox(QStringLiteral("Initialize Log ?"), platform::Buttons::YesNo,
                             platform::Icon::Question, 1) != platform::Answer::Yes)
        return;
    // Only the program's own log file; one already gone needs nothing.
    QFile log(solver::logFilePath());
    if (!log.exists() || log.remove()) return;
    platform::messageBox(
        QStringLiteral("Can't delete %1 (%2).").arg(log.fileName(), log.errorString()),
        platform::Buttons::Ok, platform::Icon::Information);
}

void OptionForm::playSound(int row) {
    platform::playSoundOrBeep(text(name("Text51", row)));
}

void OptionForm::browseSound(int row) {
    const QString box = name("Text51", row);
    platform::FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("wav");
    request.initialName = text(box).isEmpty()
                              ? util::fncUtilPathJoin(app::gMediaPath, "*." + request.defaultSuffix)
                              : text(box);
    request.title = platform::kAppTitle + QStringLiteral(" - Messages");
    request.filters = {QStringLiteral("Wave Files (*.%1)").arg(request.defaultSuffix),
                       QStringLiteral("All Files (*.*)")};
    request.filterIndex = 1;
    const platform::FileDialogResult chosen = platform::chooseOpenFile(request);
    if (!chosen.cancelled && !chosen.paths.isEmpty()) setText(box, chosen.paths.front());
}

// ---- The five buttons

bool OptionForm::write(const QString& section, const QString& key, const QString& value) {
    const bool ok = writer_(section, key, value) != 0;
    if (!ok && writeFailure_.isEmpty()) {
        // A line break is the one text the settings file cannot hold (a sound file's name
        // may have one); any other failure is the file's.
        const bool lineBreak =
            value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
        writeFailure_ = lineBreak ? QStringLiteral("the value of %1 holds a line break").arg(key)
                                  : settingsWriteFailure(util::settingsFilePath());
    }
    return ok;
}

bool OptionForm::press(int index) {
    writeFailure_.clear();
    write(kOptionSection, QStringLiteral("SelectedTab"), kOptionTabs[tab_]);
    auto ask = [](const QString& prompt) {
        return platform::messageBox(prompt, platform::Buttons::YesNo, platform::Icon::Question,
                                    1) == platform::Answer::Yes;
    };
    switch (index) {
    case 0:
        ok();
        result_ = 0;
        return true;
    case 1:
        result_ = util::kDialogCancelled;
        return true;
    case 2:
        if (ask(QStringLiteral("Take default options for THIS tab ?"))) defaultTab(tab_ + 1);
        return false;
    case 3:
        if (ask(QStringLiteral("Take default options for ALL tabs ?")))
            for (int page = 1; page <= kOptionTabCount; ++page)
                defaultTab(page);
        return false;
    case 4:
        util::fncDlgShowHelp(QStringLiteral("Option"));
        return false;
    }
    platform::raiseInternalError("frmOption.Command1_Click: index " + std::to_string(index));
}

// Every key in its step; the status panel after the iteration limit, the active chart
// before the sizes, the legends of the open charts before the messages. A failed write
// does not stop the later ones; it is reported once at the end.
void OptionForm::ok() {
    bool chartDone = false;
    bool legendsDone = false;
    for (const OptionKey& key : optionKeys()) {
        if (key.writeStep == 0) continue; // the selected tab, written by every press
        if (key.writeStep > 17 && !chartDone) {
            applyToChart();
            chartDone = true;
        }
        if (key.writeStep > 20 && !legendsDone) {
            applyLegends();
            legendsDone = true;
        }
        QString value;
        switch (key.show) {
        case OptionShow::Box:
            value = QString::number(state(key.control));
            break;
        case OptionShow::Arrange: {
            int ticked = -1;
            for (int i = 0; i < 4 && ticked < 0; ++i)
                if (state(controlName(key.control, i)) == 1) ticked = i;
            value = QString::number(ticked);
            break;
        }
        default:
            // A whole-number box keeps the number its checks let pass, in digits, so
            // that the integer read of the key takes that number ("2e1" is 20, not 2).
            if (key.read == OptionRead::Integer)
                setText(key.control, util::wholeNumberText(text(key.control)));
            value = storedText(text(key.control), key.show);
            break;
        }
        write(key.section, key.key, value);
        if (key.writeStep == 4)
            platform::setStatusText(QStringLiteral("Iteration Max."), text(key.control));
    }
    if (!writeFailure_.isEmpty()) {
        platform::messageBox(
            QStringLiteral("Can't write %1 (%2).").arg(util::settingsFilePath(), writeFailure_),
            platform::Buttons::Ok, platform::Icon::Information);
    }
}

// The uniform axis, the fonts of both axes and their scales go to the chart with the
// focus in the active chart window. An axis whose Maximum is not above its Minimum keeps
// its former scale.
void OptionForm::applyToChart() {
    OptionChart* chart = optionTargetChart(optionWindows(), "frmOption.Command1_Click");
    if (!chart) return;
    chart->setUniformAxis(state(QStringLiteral("Check312")) == 1);
    const auto title = number(text(QStringLiteral("Text34_0")));
    const auto label = number(text(QStringLiteral("Text34_1")));
    for (int axis = 0; axis < 2; ++axis) {
        if (title) chart->setTitleFontSize(axis, *title);
        if (label) chart->setLabelFontSize(axis, *label);
        if (state(name("Check311", axis)) != 0) {
            chart->setAuto(axis, true);
            continue;
        }
        const auto maximum = number(text(name("Text31", axis)));
        const auto minimum = number(text(name("Text32", axis)));
        const auto division = number(text(name("Text33", axis)));
        if (!maximum || !minimum || !division || !(*maximum > *minimum)) continue;
        chart->setAuto(axis, false);
        chart->setMaximum(axis, *maximum);
        chart->setMinimum(axis, *minimum);
        chart->setMajorDivision(axis, *division);
    }
}

// Chart windows 2 to 13 show their legend exactly when its box is ticked; the figures,
// the convergence, stress-strain and two-column charts keep theirs.
void OptionForm::applyLegends() {
    OptionWindows& windows = optionWindows();
    for (const app::ChildPtr& child : windows.children()) {
        if (!child || child->className() != QLatin1String("frmChart")) continue;
        bool isNumber = false;
        const int kind = child->tag().toInt(&isNumber);
        if (!isNumber || kind < 0 || kind > 16)
            platform::raiseInternalError("frmOption.Command1_Click: chart window tag \"" +
                                         child->tag().toStdString() + "\"");
        if (kind >= 2 && kind <= 13)
            windows.setLegendVisible(*child, state(name("Check33", kind - 2)) == 1);
    }
}

} // namespace kova::dialogs
