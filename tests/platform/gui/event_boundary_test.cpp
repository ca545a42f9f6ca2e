// The command boundary at the entries from the event loop: an error thrown by a grid's
// key, editor key, mouse or commit event, by a timer's slot, by a widget's key or mouse
// handler and by a dialog's handler is shown in one box and the program goes on, with
// the grid usable and what the user typed kept.
#include "dialogs/gui/handler.h"
#include "grid_fixture.h"
#include "platform/event_boundary.h"
#include "platform/internal_error.h"
#include "platform/scripted.h"
#include "common/unwound_through_qt.h"

#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace kova;
using namespace kova::platform;
using kova::testing::ShownGrid;

namespace {

// Throws from the event named in `failing`.
class ThrowingHandler final : public GridHandler {
public:
    QString failing;
    void keyDown(int&, int) override { fail("keyDown"); }
    void keyPressEdit(int, int, int&) override { fail("keyPressEdit"); }
    void mouseDown(const GridMouse&) override { fail("mouseDown"); }
    void validateEdit(int, int, bool&) override { fail("validateEdit"); }
    void afterEdit(int, int) override { fail("afterEdit"); }

private:
    void fail(const char* event) {
        if (failing == QLatin1String(event)) raiseInternalError(std::string("test ") + event);
    }
};

// A widget whose own handlers throw, outside any boundary of ours: the application's net.
class ThrowingWidget final : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw std::runtime_error("key handler"); }
    void mousePressEvent(QMouseEvent*) override { raiseInternalError("test mouse"); }
};

class EventBoundary : public ::testing::Test {
protected:
    ScopedPorts ports;
    ShownGrid g;
    ThrowingHandler handler;

    void SetUp() override {
        kova::testing::solidSheet(g.grid, 0);
        g.grid.edit().setHandler(&handler);
        g.show();
    }
    QStringList prompts() const {
        QStringList out;
        for (const MessageRequest& m : ports.messages.shown)
            if (m.icon == Icon::Critical) out << m.prompt;
        return out;
    }
};

} // namespace

TEST_F(EventBoundary, AnErrorInAGridEventIsShownAndTheGridGoesOn) {
    const int width = g.grid.colIndex("Width");
    struct Case {
        const char* event;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"keyDown", [&] { QTest::keyClick(g.view.get(), Qt::Key_Delete); }},
        {"mouseDown", [&] { g.click(4, width); }},
        {"keyPressEdit",
         [&] {
             g.click(3, width);
             QTest::keyClick(g.view.get(), Qt::Key_5); // opens the editor with the key
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.event);
        ports.messages.shown.clear();
        handler.failing = QString::fromLatin1(k.event);
        k.act();
        EXPECT_EQ(prompts(), QStringList(QStringLiteral("Internal error 51 in test %1.")
                                             .arg(QLatin1String(k.event))));
        handler.failing.clear();
        if (g.grid.edit().isOpen()) QTest::keyClick(g.view->editor(), Qt::Key_Escape);
    }
    // The grid still takes keys: a value typed and committed.
    g.click(5, width);
    QTest::keyClicks(g.view.get(), "12");
    QTest::keyClick(g.view->editor(), Qt::Key_Return);
    EXPECT_EQ(g.grid.text(5, "Width"), "12");
}

TEST_F(EventBoundary, AnErrorInTheCommitKeepsWhatWasTypedInTheOpenEditor) {
    const int width = g.grid.colIndex("Width");
    g.click(3, width);
    QTest::keyClicks(g.view.get(), "250");
    handler.failing = QStringLiteral("validateEdit");
    QTest::keyClick(g.view->editor(), Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList("Internal error 51 in test validateEdit."));
    ASSERT_TRUE(g.grid.edit().isOpen());
    EXPECT_EQ(g.grid.edit().editText(), "250");
    // Once the event works again, the same editor commits.
    handler.failing.clear();
    QTest::keyClick(g.view->editor(), Qt::Key_Return);
    EXPECT_FALSE(g.grid.edit().isOpen());
    EXPECT_EQ(g.grid.text(3, "Width"), "250");
}

TEST_F(EventBoundary, TimersWidgetsAndDialogsAreCaughtAtTheirEntries) {
    // A timer's slot: caught by the application's last boundary.
    bool fired = false;
    const kova::testing::UnwoundThroughQt netAboveQt;
    QTimer::singleShot(0, [&] {
        fired = true;
        raiseInternalError("test timer");
    });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(prompts(), QStringList("Internal error 51 in test timer."), 10000);

    // A widget's key and mouse handlers (the main window's drops run inside a boundary
    // of their own, as its commands do).
    ThrowingWidget w;
    w.show();
    ports.messages.shown.clear();
    QTest::keyClick(&w, Qt::Key_A);
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].startsWith("Unexpected error in ")) << prompts()[0].toStdString();
    EXPECT_TRUE(prompts()[0].endsWith(": key handler.")) << prompts()[0].toStdString();
    ports.messages.shown.clear();
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_EQ(prompts(), QStringList("Internal error 51 in test mouse."));

    // A dialog's handler, and any other exception at a boundary.
    ports.messages.shown.clear();
    dialogs::gui::guarded([] { raiseInternalError("test dialog"); });
    EXPECT_FALSE(runGuarded("a command", [] { throw 7; }));
    EXPECT_EQ(prompts(), QStringList({"Internal error 51 in test dialog.",
                                      "Unexpected error in a command."}));
}
