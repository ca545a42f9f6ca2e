// The status bar of the real main window, offscreen, resized the way the window system
// resizes it: from roomy down to the window's minimum, with and without a maximized
// figure. Every panel stays inside the bar and the bar inside the window, a date or time
// is whole or "#"s, the bar on the screen is the bar as it paints itself (no pixels of a
// chart or of nothing left in it), a panel that has to round its number gets the pixels
// the other panels do not need, and a panel's picture is whole or not drawn.
#include "app/gui/mdi_main.h"
#include "app/gui/status_bar.h"
#include "charts/chart_layouts.h"
#include "charts/gui/chart_openers.h"
#include "common/input_builder.h"
#include "common/main_window_session.h"
#include "frame/gui/images.h"
#include "frame/openers.h"
#include "platform/gui/qt_ports.h"
#include "platform/ports.h"
#include "platform/scripted.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using kova::app::PanelPicture;
using kova::app::gui::MdiMain;
using kova::app::gui::StatusPanel;

namespace {

// The texts of a run under way (a narrow bar's worst case: long numbers everywhere).
const std::pair<const char*, const char*> kRunTexts[] = {
    {"Beam Top", "-1.23456E+02"},
    {"Beam Height", "<- 6.00000E+02 ->"},
    {"Beam Bottom", "6.00000E+02"},
    {"Calculation", "Loading (Dead + Live)"},
    {"Status", "Watch"},
    {"Iteration", "2"},
    {"Diff1", "6.25276E-05"},
    {"Diff2", "5.12671E+01"},
    {"Moment-Total Max.", "1.92138E+07"},
    {"Progress", ""},
};

class StatusBarWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    std::unique_ptr<MdiMain> w;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        w = std::make_unique<MdiMain>();
        w->setEndProgram([] {});
        ASSERT_TRUE(kova::testing::showMainWindow(*w));
        w->move(0, 0); // on a real screen, all of the window on it
        for (const auto& [key, text] : kRunTexts)
            platform::setStatusText(key, text);
    }
    void TearDown() override { kova::testing::closeMainWindow(w); }

    // The window resized by the window system (as a user drags its frame), once the
    // window has taken the new size.
    void resizeTo(QSize size) {
        w->windowHandle()->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(w->size(), size, kova::testing::kWaitMs);
        QApplication::processEvents();
    }
    QSize minimumSize() const { return w->minimumSize().expandedTo(w->minimumSizeHint()); }

    QList<StatusPanel*> panels() const {
        return w->panels()->findChildren<StatusPanel*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The bar as the screen shows it equals the bar painted on its own.
    bool barAsPainted() const {
        QStatusBar* bar = w->statusBar();
        const QRect r = bar->geometry();
        const QImage onScreen = w->screen()
                                    ->grabWindow(w->winId(), r.x(), r.y(), r.width(), r.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage painted = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return onScreen == painted;
    }

    // What every size must show: the bar inside the window and clear of the child
    // windows' area, each panel inside the bar, a date or time whole or "#"s, and the
    // bar's own pixels on the screen.
    void expectWholeBar(const QString& where) {
        SCOPED_TRACE(where.toStdString());
        QStatusBar* bar = w->statusBar();
        app::gui::FrameStatusBar* row = w->panels();
        EXPECT_TRUE(w->rect().contains(bar->geometry())) << bar->geometry().right();
        EXPECT_FALSE(bar->geometry().intersects(w->mdiArea()->geometry()));
        EXPECT_TRUE(bar->rect().contains(row->geometry()));
        for (const StatusPanel* p : panels()) {
            if (p->isHidden() || p->width() == 0) continue;
            EXPECT_TRUE(row->rect().contains(p->geometry()))
                << p->objectName().toStdString() << " ends at " << p->geometry().right() << " in "
                << row->width();
        }
        for (const char* key : {"Date", "Time"}) {
            const QString shown = w->panels()->panel(key)->shownText();
            const QString text = w->panels()->panel(key)->text();
            EXPECT_TRUE(shown == text || shown.count(QLatin1Char('#')) == shown.size())
                << key << ": " << shown.toStdString() << " of " << text.toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return barAsPainted(); }, kova::testing::kWaitMs));
    }
};

} // namespace

// From 1600 pixels down to the window's minimum: at 1600 every panel shows its text
// whole; narrower, nothing runs past the edge and the clock is never a fragment such as
// "15 Dec 2" or "1".
TEST_F(StatusBarWindow, EveryPanelInsideTheBarAtEveryWidth) {
    const QSize sizes[] = {{1600, 700}, {800, 700}, {420, 700}, {360, 700}, minimumSize()};
    for (const QSize s : sizes) {
        resizeTo(QSize(1600, 900));
        resizeTo(s);
        expectWholeBar(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
        if (s.width() == 1600) {
            for (const StatusPanel* p : panels())
                EXPECT_EQ(p->shownText(), p->text()) << p->objectName().toStdString();
        }
    }
}

// A figure maximized in the window: the bar keeps its own pixels down to the window's
// minimum (it painted black, or with the chart's pixels, at 390 x 320 and below).
TEST_F(StatusBarWindow, MaximizedFigureLeavesTheBarItsOwnPixels) {
    charts::gui::installChartWindows();
    QString error;
    ASSERT_TRUE(kova::testing::openInputDocument(
        QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp"), &error))
        << error.toStdString();
    app::openers().chart(charts::kChartKindFigureSection);
    QMdiSubWindow* figure = w->mdiArea()->activeSubWindow();
    ASSERT_NE(figure, nullptr);
    figure->showMaximized();
    const QSize sizes[] = {{1600, 700}, {800, 700}, {420, 700},   {360, 700},
                           {390, 320},  {300, 250}, minimumSize()};
    for (const QSize s : sizes) {
        resizeTo(QSize(1600, 900));
        resizeTo(s);
        ASSERT_TRUE(figure->isMaximized());
        expectWholeBar(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
    }
}

// Between 700 and 800 pixels "Moment-Total Max." rounds its number: it does so only
// once no other panel has room beyond its text and the spring panel has none left.
TEST_F(StatusBarWindow, APanelThatRoundsGetsTheSpareRoomFirst) {
    int rounded = 0;
    for (int width = 700; width <= 800; width += 20) {
        resizeTo(QSize(width, 600));
        const StatusPanel* moment = w->panels()->panel("Moment-Total Max.");
        if (moment->shownText() == moment->text()) continue;
        ++rounded;
        for (const StatusPanel* p : panels()) {
            if (p->isHidden() || p == moment) continue;
            // A panel that shows nothing (the spring, an empty "Progress" without a bevel)
            // needs nothing.
            const bool nothing = p->text().isEmpty() && p->frameShape() == QFrame::NoFrame;
            const int need = p->spring() || nothing ? 0 : p->sizeHint().width();
            const int spare = p->width() - need;
            EXPECT_LE(spare, 0) << p->objectName().toStdString() << " at " << width;
        }
    }
    // The case is there: 700 pixels are too few for every number whole.
    EXPECT_GT(rounded, 0);
}

// A panel's picture is drawn whole or not at all: at 1600 pixels the arrows and the curve
// show, and at 420 too, where their panels have the minimum 24 pixels (bevel 2, margins
// 6 and the picture's 16); at the window's minimum, where their panels are narrower than
// that, none of a picture's own colours is left in them (a sliver of the curve read as
// "l" or "1").
TEST_F(StatusBarWindow, APictureIsWholeOrNotDrawn) {
    const std::pair<const char*, PanelPicture> pictured[] = {
        {"Beam Top", PanelPicture::UpArrow},
        {"Beam Bottom", PanelPicture::DownArrow},
        {"Moment-Total Max.", PanelPicture::PeakCurve},
    };
    // How many of a panel's pixels have one of its picture's colours other than the
    // bar's grey and black (the bevel's shades and the text's).
    const auto pictureDots = [this](const char* key, PanelPicture picture) {
        QSet<QRgb> colours;
        const QImage drawn =
            app::gui::panelPicture(picture).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.alpha() == 255 && c.saturation() > 60) colours.insert(c.rgb());
            }
        const QImage shown =
            w->panels()->panel(key)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dots = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dots += colours.contains(shown.pixel(x, y) | 0xFF000000u);
        return dots;
    };
    for (const int width : {1600, 420}) {
        resizeTo(QSize(width, 700));
        for (const auto& [key, picture] : pictured)
            EXPECT_GT(pictureDots(key, picture), 0) << key << " at " << width;
    }
    resizeTo(minimumSize());
    for (const auto& [key, picture] : pictured) {
        ASSERT_LT(w->panels()->panel(key)->width(), 16) << key;
        EXPECT_EQ(pictureDots(key, picture), 0) << key << " at the minimum";
    }
}
