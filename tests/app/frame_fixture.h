// Test support of the main window's core: a frame port that records what the commands
// ask of the window, child windows that can refuse to close, and a fixture that installs
// them with scripted ports, a fresh command surface and a temporary settings folder.
#pragma once

#include "app/close_chain.h"
#include "frame/command_surface.h"
#include "frame/frame.h"
#include "app/scripted_windows.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "util/placement.h"
#include "util/settings.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

class FakeChild final : public app::ChildWindow {
public:
    FakeChild(QString name, QStringList* log, bool refuses = false)
        : name_(std::move(name)), log_(log), refuses_(refuses) {}
    QString className() const override { return QStringLiteral("frmTable"); }
    QString tag() const override { return QStringLiteral("6"); }
    QString caption() const override { return name_; }
    QString focusedControl() const override { return {}; }
    int16_t windowState() const override { return state_; }
    void setWindowState(int16_t s) override {
        state_ = s;
        *log_ << name_ + QStringLiteral(" state ") + QString::number(s);
    }
    bool close() override {
        *log_ << name_ + QStringLiteral(" close");
        if (refuses_) return false;
        open_ = false;
        return true;
    }
    bool isOpen() const override { return open_; }

private:
    QString name_;
    QStringList* log_;
    bool refuses_;
    bool open_ = true;
    int16_t state_ = util::kWindowNormal;
};

class ScriptedFrame final : public app::FramePort {
public:
    QStringList calls;
    app::ChildList kids;
    app::ChildPtr active;
    QString title;

    app::ChildList children() override { return kids; }
    app::ChildPtr activeChild() override { return active; }
    void setToolBarVisible(bool v) override {
        calls << (v ? QStringLiteral("tool bar shown") : QStringLiteral("tool bar hidden"));
    }
    void setCaption(const QString& c) override { title = c; }
    QString caption() const override { return title; }
    void resizeWindow(const app::ChildPtr& child) override {
        calls << QStringLiteral("resize ") +
                     (child ? child->caption() : QStringLiteral("main window"));
    }
    void openAddress(const QString& a) override { calls << QStringLiteral("open ") + a; }
    void savePlacement() override { calls << QStringLiteral("save placement"); }
    void closeMainWindow() override { calls << QStringLiteral("close main window"); }
    void endProgram() override { calls << QStringLiteral("end program"); }
};

// Scripted ports, a fresh memory command surface, a recording frame and window port, and
// the settings in a temporary folder; the job state starts at Edit.
class FrameTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    app::MemoryCommandSurface surface;
    ScriptedFrame frame;
    app::ScriptedWindows windows;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
        app::installCommands(&surface);
        app::installFrame(&frame);
        platform::gJobState = platform::JobEdit;
        app::resetProgramEnding();
    }
    void TearDown() override {
        app::installFrame(nullptr);
        app::installCommands(nullptr);
        util::setSettingsFolder(QString());
        platform::gJobState = platform::JobEdit;
        app::resetProgramEnding();
    }
    std::shared_ptr<FakeChild> child(const QString& name, QStringList* log, bool refuses = false) {
        return std::make_shared<FakeChild>(name, log, refuses);
    }
};

} // namespace kova::testing
