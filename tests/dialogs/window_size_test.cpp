// The window-size dialog's load and OK on a settings file in a temporary folder, and
// the whole Window > Resize round through the resize routine on a scripted window.
// Percentages are the stored 32-bit ratio / 0.01 worked out by hand (0.125 is exact in
// binary, so 12.5 is a true half).
#include "dialogs/window_size.h"

#include "common/temp_settings.h"
#include "platform/internal_error.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs;

namespace {

class WindowSize : public kova::testing::TempSettings {
protected:
    void TearDown() override {
        util::setWindowSizeDialog(nullptr);
        TempSettings::TearDown();
    }
};

} // namespace

TEST_F(WindowSize, LoadHoldsStoredRatiosWithinTheSpinners) {
    struct Row {
        QByteArray form;
        std::array<int, 4> shown;
    };
    const Row rows[] = {
        // No section: the defaults 0.15 / 0.15 / 0.7 / 0.7.
        {"", {15, 15, 70, 70}},
        // 0.9 -> 90 above 80; 0.1 -> 10 below 20; 0.123 -> 12.3 below 20; 0.35 -> 35.
        {"[Form]\nLeft=0.9\nTop=0.35\nWidth=0.1\nHeight=0.123\n", {80, 35, 20, 20}},
        // Halves to even: 0.125 -> 12.5 -> 12, 0.375 -> 37.5 -> 38; 0.799 -> 79.9 -> 80.
        {"[Form]\nLeft=0.125\nTop=0.375\nWidth=0.799\nHeight=1\n", {12, 38, 80, 100}},
        // 0.805 -> 80.5 lies above 80; 0.195 -> 19.5 below 20; -0.2 below 0; 7 above 100.
        {"[Form]\nLeft=0.805\nTop=-0.2\nWidth=0.195\nHeight=7\n", {80, 0, 20, 100}},
        // Text that is no number reads as 0, an empty value too; a missing key as default.
        {"[Form]\nLeft=abc\nTop=\nWidth=0.5\n", {0, 0, 50, 70}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.form.toStdString());
        put(r.form);
        WindowSizeForm form;
        form.load(file);
        EXPECT_EQ(form.values(), r.shown);
    }
}

TEST_F(WindowSize, EnableResizeAndWhatItsStateDoes) {
    struct Row {
        const char* stored; // nullptr: key missing
        bool ticked;
    };
    // Only a stored 0 leaves the box unticked; any other number reads as the default 1.
    // The integer read takes the leading digits, so a text without any is 0.
    const Row rows[] = {{nullptr, true}, {"1", true}, {"0", false}, {"7", true}, {"-1", true},
                        {"x", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored ? r.stored : "(missing)");
        put(r.stored ? QByteArray("[Form]\nEnableResize=") + r.stored + "\n" : QByteArray());
        WindowSizeForm form;
        form.load(file);
        EXPECT_EQ(form.checked(), r.ticked);
        // Either way the spinners stay usable: ticking runs the rule that enables them,
        // and a stored 0 changes no state, so the design's enabled spinners remain.
        EXPECT_TRUE(form.spinnersEnabled());
        EXPECT_EQ(form.labelColour(), LabelColour::WindowText);
    }

    WindowSizeForm form;
    form.setCheckState(1);
    form.setCheckState(0); // a real change to unticked greys and disables
    EXPECT_FALSE(form.spinnersEnabled());
    EXPECT_EQ(form.labelColour(), LabelColour::GrayText);
    EXPECT_THROW(form.setCheckState(2), platform::InternalError);
}

TEST_F(WindowSize, OkWritesRatioTextsAndDefaultsWriteNothing) {
    // percent x 0.01 in the general 15-digit form.
    const std::pair<int, const char*> texts[] = {
        {15, "0.15"}, {70, "0.7"}, {100, "1"}, {0, "0"}, {35, "0.35"}, {55, "0.55"}, {12, "0.12"}};
    for (const auto& [percent, text] : texts)
        EXPECT_EQ(ratioText(percent), text) << percent;

    put("[Form]\nLeft=0.3\nTop=0.25\nWidth=0.5\nHeight=0.5\nEnableResize=0\n");
    WindowSizeForm form;
    form.load(file);
    form.setValue(0, form.values()[0] + 5); // a spinner step: 35
    form.setValue(3, 105);                  // held at the maximum
    form.takeDefaults();                    // "Default..." Yes: 15, 15, 70, 70, ticked ...
    EXPECT_EQ(form.values(), (std::array<int, 4>{15, 15, 70, 70}));
    EXPECT_TRUE(form.checked());
    EXPECT_EQ(contents(), "[Form]\nLeft=0.3\nTop=0.25\nWidth=0.5\nHeight=0.5\nEnableResize=0\n");
    form.setValue(2, 100);
    QString error = "stale";
    EXPECT_EQ(form.ok(file, &error), 0); // ... and written by OK only
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(contents(), "[Form]\nLeft=0.15\nTop=0.15\nWidth=1\nHeight=0.7\nEnableResize=1\n");
}

TEST_F(WindowSize, OkWhoseWritesFailIsCancelledWithTheReason) {
    const QString lost = dir.filePath("gone/Kova.ini"); // its folder does not exist
    WindowSizeForm form;
    form.load(lost);
    QString error;
    EXPECT_EQ(form.ok(lost, &error), util::kDialogCancelled);
    EXPECT_TRUE(error.startsWith("Can't write " + lost + " (")) << error.toStdString();
    EXPECT_TRUE(error.endsWith(").")) << error.toStdString();
    EXPECT_GT(error.size(), QString("Can't write " + lost + " ().").size());
}

namespace {

// A child window in a main window's client area of 800 x 600 on a 1920 x 1080 screen.
struct ChildWindow : util::PlacedWindow {
    util::Placement place;
    int16_t state = util::kWindowMaximized;
    QString className() const override { return "frmGrid"; }
    QString tag() const override { return "1"; }
    std::optional<bool> isMdiChild() const override { return true; }
    int16_t windowState() const override { return state; }
    void setWindowState(int16_t s) override { state = s; }
    util::Placement placement() const override { return place; }
    void setPlacement(const util::Placement& p) override { place = p; }
    QSizeF screenSize() const override { return {1920, 1080}; }
    QSizeF mainClientSize() const override { return {800, 600}; }
};

// In whole pixels, as a widget is placed (0.15f x 800 is 120.0000048).
bool samePlace(const util::Placement& a, const util::Placement& b) {
    return std::lround(a.left) == std::lround(b.left) && std::lround(a.top) == std::lround(b.top) &&
           std::lround(a.width) == std::lround(b.width) &&
           std::lround(a.height) == std::lround(b.height);
}

} // namespace

TEST_F(WindowSize, ResizeRoundThroughTheDialog) {
    // The dialog as the program runs it: load the file it is handed, change the spinners,
    // then OK or Cancel.
    std::function<void(WindowSizeForm&)> edit;
    bool cancel = false;
    std::array<int, 4> opened{};
    util::setWindowSizeDialog([&](const QString& onFile) -> int16_t {
        WindowSizeForm form;
        form.load(onFile);
        opened = form.values();
        if (edit) edit(form);
        return cancel ? util::kDialogCancelled : form.ok(onFile, nullptr);
    });

    // 120 / 800 = 90 / 600 = 15 %, 560 / 800 = 420 / 600 = 70 %: OK without a change puts
    // the child back where it was, in the normal state.
    ChildWindow w;
    w.place = {120, 90, 560, 420};
    util::fncControlWindowResize(w);
    EXPECT_EQ(opened, (std::array<int, 4>{15, 15, 70, 70}));
    EXPECT_TRUE(samePlace(w.place, {120, 90, 560, 420}));
    EXPECT_EQ(w.state, util::kWindowNormal);

    // 0 / 0 / 100 / 100 fills the client area, not the screen.
    edit = [](WindowSizeForm& f) {
        f.setValue(0, 0);
        f.setValue(1, 0);
        f.setValue(2, 100);
        f.setValue(3, 100);
    };
    util::fncControlWindowResize(w);
    EXPECT_TRUE(samePlace(w.place, {0, 0, 800, 600}));

    // 50 % each: the lower right quarter.
    edit = [](WindowSizeForm& f) {
        for (int row = 0; row < 4; ++row)
            f.setValue(row, 50);
    };
    util::fncControlWindowResize(w);
    EXPECT_TRUE(samePlace(w.place, {400, 300, 400, 300}));

    // Cancel: the window stays, and so do the ratios the routine wrote (200 / 800 = 0.25).
    w.place = {200, 150, 400, 300};
    w.state = util::kWindowMaximized;
    cancel = true;
    util::fncControlWindowResize(w);
    EXPECT_TRUE(samePlace(w.place, {200, 150, 400, 300}));
    EXPECT_EQ(w.state, util::kWindowMaximized);
    EXPECT_EQ(util::fncUtilProfileGetString("Form", "Left", "", file), "0.25");
    EXPECT_EQ(util::fncUtilProfileGetString("Form", "Width", "", file), "0.5");
}
