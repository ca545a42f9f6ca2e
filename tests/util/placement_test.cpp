// Window placement on a scripted window: every expected position is the ratio rule
// worked out by hand for the screen sizes below.
#include "util/placement.h"

#include "platform/internal_error.h"
#include "util/settings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::util;

namespace {

// A window that records what placement does to it.
struct FakeWindow : PlacedWindow {
    QString cls = "mdiMain";
    QString tagText;
    std::optional<bool> child = false;
    int16_t state = kWindowNormal;
    Placement place{1, 2, 3, 4};
    QSizeF screen{1920, 1080};
    QSizeF mainSize{1000, 800};
    QStringList calls;

    QString className() const override { return cls; }
    QString tag() const override { return tagText; }
    std::optional<bool> isMdiChild() const override { return child; }
    int16_t windowState() const override { return state; }
    void setWindowState(int16_t s) override {
        state = s;
        calls << QString("state %1").arg(s);
    }
    Placement placement() const override { return place; }
    void setPlacement(const Placement& p) override {
        place = p;
        calls << QString("place %1 %2 %3 %4").arg(p.left).arg(p.top).arg(p.width).arg(p.height);
    }
    QSizeF screenSize() const override { return screen; }
    QSizeF mainClientSize() const override { return mainSize; }
};

class Placements : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file;
    void SetUp() override {
        file = dir.filePath("Kova.ini");
        setSettingsFolder(dir.path());
    }
    void TearDown() override {
        setSettingsFolder(QString());
        setWindowSizeDialog(nullptr);
    }
    QByteArray contents() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

// 15 % / 15 % / 70 % / 70 % of 1920 x 1080.
const QString kDefaultPlace = "place 288 162 1344 756";

} // namespace

TEST_F(Placements, FirstStartOpensAtTheDefaultPlacement) {
    FakeWindow main;
    fncControlWindowRestore(main);
    EXPECT_EQ(main.calls, (QStringList{"state 0", kDefaultPlace}));
}

TEST_F(Placements, MainWindowRoundTripAndSavedStates) {
    FakeWindow main;
    main.place = {100, 50, 800, 600.5f};
    fncControlWindowSave(main);
    EXPECT_EQ(contents(), "[mdiMain]\nWindowState=0\nLeft=100\nTop=50\nWidth=800\n"
                          "Height=600.5\n");

    struct Row {
        int16_t savedState;
        QStringList calls;
    };
    const Row rows[] = {
        {kWindowNormal, {"state 0", "place 100 50 800 600.5"}},
        {kWindowMinimized, {"state 0", kDefaultPlace}}, // the saved position is not used
        // Maximized again over the default placement.
        {kWindowMaximized, {"state 0", kDefaultPlace, "state 2"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.savedState);
        main.state = r.savedState;
        fncControlWindowSave(main);
        FakeWindow reopened;
        fncControlWindowRestore(reopened);
        EXPECT_EQ(reopened.calls, r.calls);
    }
}

TEST_F(Placements, UnknownStateRaisesInternalError) {
    FakeWindow main;
    FakeWindow child;
    child.cls = "frmChart";
    child.tagText = "4";
    child.child = true;
    put("[mdiMain]\nWindowState=3\n[frmChart]\n4WindowState=-1\n");
    for (FakeWindow* w : {&main, &child}) {
        try {
            fncControlWindowRestore(*w);
            ADD_FAILURE() << w->cls.toStdString();
        } catch (const kova::platform::InternalError& e) {
            EXPECT_EQ(e.code(), 51);
        }
    }
    // A state beyond the 16-bit range reads as the default 0: the saved placement applies.
    put("[mdiMain]\nWindowState=40000\nLeft=5\n");
    main.calls.clear();
    fncControlWindowRestore(main);
    EXPECT_EQ(main.calls, (QStringList{"state 0", "place 5 162 1344 756"}));
}

TEST_F(Placements, ChildWindowsKeepOnlyTheirStatePerTag) {
    FakeWindow sheet3, sheet5;
    for (FakeWindow* w : {&sheet3, &sheet5}) {
        w->cls = "frmGrid";
        w->child = true;
    }
    sheet3.tagText = "3";
    sheet3.state = kWindowMaximized;
    sheet5.tagText = "5";
    sheet5.state = kWindowMinimized;
    fncControlWindowSave(sheet3);
    fncControlWindowSave(sheet5);
    EXPECT_EQ(contents(), "[frmGrid]\n3WindowState=2\n5WindowState=1\n");

    sheet3.calls.clear();
    sheet5.calls.clear();
    fncControlWindowRestore(sheet3);
    fncControlWindowRestore(sheet5);
    EXPECT_EQ(sheet3.calls, QStringList{"state 2"}); // position and size left alone
    EXPECT_EQ(sheet5.calls, QStringList{"state 0"}); // minimized comes back normal
}

TEST_F(Placements, UnknownChildStatusCountsAsTopLevel) {
    FakeWindow w;
    w.cls = "frmTable";
    w.tagText = "6";
    w.child = std::nullopt;
    w.place = {7, 8, 9, 10};
    fncControlWindowSave(w);
    EXPECT_EQ(contents(), "[frmTable]\n6WindowState=0\n6Left=7\n6Top=8\n6Width=9\n6Height=10\n");
}

TEST_F(Placements, DialogsOpenCentredThenWhereTheyWereLeft) {
    FakeWindow dlg;
    dlg.cls = "frmOption";
    dlg.place = {0, 0, 400, 301};
    fncControlDialogRestore(dlg);
    // (1920 - 400) / 2 = 760, (1080 - 301) / 2 = 389.5; the size stays.
    EXPECT_EQ(dlg.calls, QStringList{"place 760 389.5 400 301"});

    dlg.place = {33, 44, 400, 301};
    fncControlDialogSave(dlg);
    EXPECT_EQ(contents(), "[frmOption]\nLeft=33\nTop=44\n");
    FakeWindow again;
    again.cls = "frmOption";
    again.place = {0, 0, 500, 200};
    fncControlDialogRestore(again);
    EXPECT_EQ(again.calls, QStringList{"place 33 44 500 200"});
}

TEST_F(Placements, ResizeByRatios) {
    struct Row {
        std::optional<bool> child;
        Placement before;
        QByteArray form;   // the ratios written before the dialog opens
        int16_t result;    // the dialog's result code
        QByteArray formOk; // what the dialog writes on OK (empty: nothing)
        QStringList calls;
        QSizeF client{1000, 800}; // the main window's client area
    };
    const Row rows[] = {
        // Top-level on 1920 x 1080: 192/1920 = 0.1, 108/1080 = 0.1, 960/1920 = 0.5, ...
        {false,
         {192, 108, 960, 540},
         "[Form]\nLeft=0.1\nTop=0.1\nWidth=0.5\nHeight=0.5\n",
         kDialogCancelled,
         "",
         {}},
        // OK with new ratios 0.25: 480 x 270 ...
        {false,
         {192, 108, 960, 540},
         "[Form]\nLeft=0.1\nTop=0.1\nWidth=0.5\nHeight=0.5\n",
         0,
         "[Form]\nLeft=0.25\nTop=0.25\nWidth=0.5\nHeight=0.25\n",
         {"state 0", "place 480 270 960 270"}},
        // A child measures against the main window's client area of 1000 x 800.
        {true,
         {100, 200, 500, 400},
         "[Form]\nLeft=0.1\nTop=0.25\nWidth=0.5\nHeight=0.5\n",
         0,
         "",
         {"state 0", "place 100 200 500 400"}},
        // OK but the keys are gone: defaults 0.15 / 0.15 / 0.7 / 0.7 of 1000 x 800.
        {true,
         {100, 200, 500, 400},
         "[Form]\nLeft=0.1\nTop=0.25\nWidth=0.5\nHeight=0.5\n",
         0,
         "[Other]\n",
         {"state 0", "place 150 120 700 560"}},
        // A client area without width: the child measures against the screen (as row 1).
        {true,
         {192, 108, 960, 540},
         "[Form]\nLeft=0.1\nTop=0.1\nWidth=0.5\nHeight=0.5\n",
         kDialogCancelled,
         "",
         {},
         {0, 800}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.calls.join(",").toStdString());
        QFile::remove(file);
        FakeWindow w;
        w.child = r.child;
        w.place = r.before;
        w.mainSize = r.client;
        QByteArray seen;
        setWindowSizeDialog([&](const QString& onFile) -> int16_t {
            EXPECT_EQ(onFile, file); // the dialog works on the file the ratios went to
            seen = contents();
            if (!r.formOk.isEmpty()) put(r.formOk);
            return r.result;
        });
        fncControlWindowResize(w);
        EXPECT_EQ(seen, r.form);
        EXPECT_EQ(w.calls, r.calls);
    }
}

TEST_F(Placements, ResizeWithoutADialogCountsAsCancelled) {
    FakeWindow w;
    fncControlWindowResize(w);
    EXPECT_TRUE(w.calls.isEmpty());
    EXPECT_FALSE(contents().isEmpty()); // the current ratios stay in section "Form"
}

TEST(FillParent, EqualMarginsOrLeftAlone) {
    EXPECT_EQ(fillParentExtent(500, 10), 480);
    EXPECT_EQ(fillParentExtent(20, 10), 0);
    EXPECT_EQ(fillParentExtent(15, 10), std::nullopt);
    EXPECT_EQ(fillParentExtent(300, 0), 300);
}
