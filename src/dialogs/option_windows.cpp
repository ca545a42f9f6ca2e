/*
 * Gives the Options dialog its view of open windows through a replaceable port. The default port
 * takes child windows from the application frame and takes charts and legends from hooks that the
 * chart windows register. optionTargetChart picks the focused chart through whichever port is
 * installed.
 */
#include "dialogs/option_windows.h"

#include "platform/internal_error.h"

namespace kova::dialogs {

namespace {

// Empty until setChartWindowHooks runs, and each call replaces both hooks at once.
ChartWindowHooks& hooks() {
    static ChartWindowHooks h;
    return h;
}

class FrameOptionWindows final : public OptionWindows {
public:
    app::ChildPtr activeChild() override { return app::frame().activeChild(); }
    app::ChildList children() override { return app::frame().children(); }
    OptionChart* chart(const app::ChildWindow& window, const QString& control) override {
        return hooks().chart ? hooks().chart(window, control) : nullptr;
    }
    void setLegendVisible(const app::ChildWindow& window, bool visible) override {
        if (hooks().setLegendVisible) hooks().setLegendVisible(window, visible);
    }
};

FrameOptionWindows frameWindows;
OptionWindows* installed = &frameWindows;

} // namespace

void setChartWindowHooks(ChartWindowHooks h) {
    hooks() = std::move(h);
}

OptionWindows& optionWindows() {
    return *installed;
}

void installOptionWindows(OptionWindows* port) {
    // A null argument restores the frame port, so optionWindows always has a port to return.
    installed = port ? port : &frameWindows;
}

// Checks in order for no child, then input and table windows, then any other non-chart class,
// which raises the internal error tagged with `where`, and last the focused control.
OptionChart* optionTargetChart(OptionWindows& windows, const char* where) {
    const app::ChildPtr child = windows.activeChild();
    if (!child) return nullptr;
    const QString cls = child->className();
    if (cls == QLatin1String("frmGrid") || cls == QLatin1String("frmTable")) return nullptr;
    if (cls != QLatin1String("frmChart"))
        platform::raiseInternalError(std::string(where) + ": active window \"" + cls.toStdString() +
                                     "\"");
    const QString control = child->focusedControl();
    if (control != QLatin1String("MSChart1") && control != QLatin1String("MSChart2"))
        return nullptr;
    return windows.chart(*child, control);
}

} // namespace kova::dialogs
