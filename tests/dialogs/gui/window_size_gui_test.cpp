// Window > Resize through the real window-size dialog (offscreen): spinner clicks,
// "Default..." answered No and Yes, OK, Cancel and the close box on a child window of a
// main window whose client area is smaller than its frame.
#include "dialogs/gui/dialog_openers.h"
#include "dialogs/gui/frm_form.h"

#include "common/when_shown.h"
#include "platform/scripted.h"
#include "util/gui/window_control.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kova;
using namespace kova::dialogs::gui;

namespace {

class ResizeDialog : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    QMainWindow main;
    QMdiArea* area = nullptr;
    QWidget* form = nullptr;
    QMdiSubWindow* sub = nullptr;

    void SetUp() override {
        util::setSettingsFolder(dir.path());
        installDialogOpeners();
        main.menuBar()->addMenu("Window");
        main.statusBar()->showMessage("Edit");
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1000, 760);
        main.show();
        form = new QWidget;
        sub = area->addSubWindow(form);
        sub->show();
        // The geometry is set after show(), so the child starts at x 40 and y 30, 300 by 200,
        // inside the MDI area; the dialog's opening ratios are derived from these numbers.
        sub->setGeometry(40, 30, 300, 200);
    }
    void TearDown() override {
        // Undoes what SetUp pointed elsewhere, the window-size dialog hook and the settings folder
        // inside dir, so no later test writes into a folder that is being removed.
        util::setWindowSizeDialog(nullptr);
        util::setSettingsFolder(QString());
    }
    // Ratios are taken against the MDI viewport, not the main window's frame, so this is the size
    // every percentage below is measured on.
    QSize client() const { return area->viewport()->size(); }

    // Window > Resize on the child; `drive` acts on the dialog once it shows.
    void resizeWith(const std::function<void(frmForm*)>& drive) {
        // WhenShown runs the lambda once a frmForm is shown; the lambda first checks that the
        // dialog is the modal widget, then lets the test drive it, and the count afterwards proves
        // exactly one dialog appeared.
        kova::testing::WhenShown<frmForm> onDialog([&](frmForm* dlg) {
            EXPECT_EQ(QApplication::activeModalWidget(), dlg);
            drive(dlg);
        });
        util::fncControlWindowResize(form);
        EXPECT_EQ(onDialog.count(), 1);
    }
};

// Each spinner row is a widget named "UpDown11_<row>" holding tool buttons named "up" and "down".
QToolButton* arrow(frmForm* dlg, int row, const char* which) {
    return dlg->findChild<QWidget*>(QString("UpDown11_%1").arg(row))->findChild<QToolButton*>(which);
}
// The percentage a row shows is the text of its "Label11_<row>" label.
QString shown(frmForm* dlg, int row) {
    return dlg->findChild<QLabel*>(QString("Label11_%1").arg(row))->text();
}
void click(frmForm* dlg, const char* button) {
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
}

} // namespace

TEST_F(ResizeDialog, SpinnersDefaultsAndOkPlaceTheChildInTheClientArea) {
    // Because the menu bar and status bar take height, client ratios differ from frame ratios, so
    // a dialog that measured the frame would fail the checks below.
    ASSERT_LT(client().height(), main.frameGeometry().height());
    resizeWith([&](frmForm* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Form");
        EXPECT_FALSE(dlg->findChild<QCheckBox*>("Check1")->isEnabled());
        EXPECT_TRUE(dlg->findChild<QCheckBox*>("Check1")->isChecked());
        // Opens on the child's ratios of the client area (40 / width etc., whole percent).
        EXPECT_EQ(shown(dlg, 0), QString::number(qRound(4000.0 / client().width())));

        // The scripted message port answers No to "Take default form ?", and the ratios stay as
        // they opened.
        ports.messages.answers = {platform::Answer::No};
        click(dlg, "Command1_2");
        EXPECT_EQ(ports.messages.shown.back().prompt, "Take default form ?");
        EXPECT_EQ(ports.messages.shown.back().defaultButton, 1);
        EXPECT_EQ(shown(dlg, 0), QString::number(qRound(4000.0 / client().width())));

        // Answered Yes, rows 0 and 1 (left, top) become 15 and rows 2 and 3 (width, height) become
        // 70.
        ports.messages.answers = {platform::Answer::Yes};
        click(dlg, "Command1_2");
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(shown(dlg, row), row < 2 ? "15" : "70");

        QTest::mouseClick(arrow(dlg, 0, "up"), Qt::LeftButton);   // 20
        QTest::mouseClick(arrow(dlg, 0, "up"), Qt::LeftButton);   // 25
        QTest::mouseClick(arrow(dlg, 3, "down"), Qt::LeftButton); // 65
        // Each click adds 5: 70 reaches 100 after six clicks, and the last two leave it there.
        for (int i = 0; i < 8; ++i)                              // 70 + 8 x 5: held at 100
            QTest::mouseClick(arrow(dlg, 2, "up"), Qt::LeftButton);
        EXPECT_EQ(shown(dlg, 0), "25");
        EXPECT_EQ(shown(dlg, 2), "100");
        EXPECT_EQ(shown(dlg, 3), "65");
        // "Command1_0" is OK; its result code 0 means accepted.
        click(dlg, "Command1_0");
        EXPECT_EQ(dlg->resultCode(), 0);
    });
    // 25 %, 15 %, 100 %, 65 % of the client area; a pixel of rounding either way.
    const QRect g = sub->geometry();
    // For example, a client width of 1000 would put x at 250, give a width of 1000 and need height
    // 0.65 of the client height.
    EXPECT_NEAR(g.x(), client().width() * 0.25, 1);
    EXPECT_NEAR(g.y(), client().height() * 0.15, 1);
    EXPECT_NEAR(g.width(), client().width(), 1);
    EXPECT_NEAR(g.height(), client().height() * 0.65, 1);
    // Ratios are stored as fractions under section "Form", so 25 percent is written as "0.25".
    EXPECT_EQ(util::fncUtilIniGetString("Form", "Left", ""), "0.25");
    EXPECT_EQ(util::fncUtilIniGetString("Form", "Height", ""), "0.65");
    EXPECT_EQ(util::fncUtilIniGetString("Form", "EnableResize", ""), "1");
    // The dialog's own position is kept for the next opening.
    EXPECT_FALSE(util::fncUtilIniGetString("frmForm", "Left", "").isEmpty());
}

TEST_F(ResizeDialog, CancelAndTheCloseBoxLeaveWindowAndRatios) {
    // Both ways run on the same fixture, and before is read fresh in each pass.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const QRect before = sub->geometry();
        QString written;
        resizeWith([&](frmForm* dlg) {
            // The stored Left is read while the dialog is open, and after Cancel it must be
            // unchanged although a spinner was clicked.
            written = util::fncUtilIniGetString("Form", "Left", "");
            QTest::mouseClick(arrow(dlg, 0, "up"), Qt::LeftButton);
            if (closeBox)
                dlg->close();
            else
                click(dlg, "Command1_1");
            EXPECT_EQ(dlg->resultCode(), util::kDialogCancelled);
        });
        EXPECT_EQ(sub->geometry(), before);
        EXPECT_EQ(util::fncUtilIniGetString("Form", "Left", ""), written);
        EXPECT_FALSE(written.isEmpty());
    }
}

// The dialog is built directly on the settings file here, with no child window and no opener.
TEST_F(ResizeDialog, StoredZeroShowsUntickedWithUsableSpinners) {
    const QString file = util::settingsFilePath();
    // A stored 0 leaves the checkbox unticked and disabled, while the spinners stay enabled and
    // their labels keep the normal window-text colour.
    util::fncUtilIniWrite("Form", "EnableResize", "0");
    frmForm dlg(file);
    const auto* check = dlg.findChild<QCheckBox*>("Check1");
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    const QColor windowText = dlg.palette().color(QPalette::Active, QPalette::WindowText);
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(dlg.findChild<QWidget*>(QString("UpDown11_%1").arg(row))->isEnabled());
        EXPECT_EQ(dlg.findChild<QLabel*>(QString("Label11_%1").arg(row))->palette().color(
                      QPalette::WindowText),
                  windowText);
    }
    // Nothing stored for the ratios: 15, 15, 70, 70; OK writes the 0 back.
    EXPECT_EQ(shown(&dlg, 1), "15");
    // The dialog is shown first so the mouse click reaches the OK button.
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    EXPECT_EQ(dlg.resultCode(), 0);
    EXPECT_EQ(util::fncUtilIniGetString("Form", "EnableResize", ""), "0");
    // With no stored ratios, width defaults to 70 percent, which is written back as "0.7".
    EXPECT_EQ(util::fncUtilIniGetString("Form", "Width", ""), "0.7");
}

TEST_F(ResizeDialog, FailedWritesAreShownAndCancel) {
    // The folder "gone" is never created, so writing this file fails.
    const QString lost = dir.filePath("gone/Kova.ini");
    frmForm dlg(lost);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>("Command1_0"), Qt::LeftButton);
    EXPECT_EQ(dlg.resultCode(), util::kDialogCancelled);
    ASSERT_FALSE(ports.messages.shown.empty());
    // On a failed write, OK returns the cancelled code and shows an information message that
    // starts with the path it could not write.
    EXPECT_TRUE(ports.messages.shown.back().prompt.startsWith("Can't write " + lost + " ("));
    EXPECT_EQ(ports.messages.shown.back().icon, platform::Icon::Information);
}
