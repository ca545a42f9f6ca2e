// Test support of the Options dialog: child windows of any class, tag and focused
// control, a chart that records what is set on it, and a windows port over them that
// installs itself for its lifetime; plus a fixture with scripted ports, a temporary
// settings folder and a media folder.
#pragma once

#include "frame/document.h"
#include "dialogs/option_windows.h"
#include "platform/scripted.h"

#include "common/temp_settings.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::testing {

class OptionChild final : public app::ChildWindow {
public:
    OptionChild(QString cls, QString tag, QString focused = QString())
        : cls_(std::move(cls)), tag_(std::move(tag)), focused_(std::move(focused)) {}
    QString className() const override { return cls_; }
    QString tag() const override { return tag_; }
    QString caption() const override { return cls_ + ' ' + tag_; }
    QString focusedControl() const override { return focused_; }
    int16_t windowState() const override { return 0; }
    void setWindowState(int16_t) override {}
    bool close() override { return true; }
    bool isOpen() const override { return true; }

private:
    QString cls_, tag_, focused_;
};

// A chart that answers with the scales it is given and records every setting as text:
// "uniform 1", "title X 12", "label Y 8", "auto X 1", "max Y 50", "min Y -5", "div Y 4".
class RecordingChart final : public dialogs::OptionChart {
public:
    bool uniform = false;
    dialogs::AxisReading axes[2];
    QStringList calls;

    bool uniformAxis() const override { return uniform; }
    dialogs::AxisReading axis(int a) const override { return axes[a]; }
    void setUniformAxis(bool on) override { log("uniform", -1, on ? 1 : 0); }
    void setTitleFontSize(int a, double pt) override { log("title", a, pt); }
    void setLabelFontSize(int a, double pt) override { log("label", a, pt); }
    void setAuto(int a, bool on) override { log("auto", a, on ? 1 : 0); }
    void setMaximum(int a, double v) override { log("max", a, v); }
    void setMinimum(int a, double v) override { log("min", a, v); }
    void setMajorDivision(int a, double v) override { log("div", a, v); }

private:
    void log(const char* what, int a, double v) {
        QString line = QLatin1String(what);
        if (a >= 0) line += a == 0 ? QStringLiteral(" X") : QStringLiteral(" Y");
        calls << line + ' ' + QString::number(v);
    }
};

class ScriptedOptionWindows final : public dialogs::OptionWindows {
public:
    app::ChildList kids;
    app::ChildPtr active;
    // The chart of a child window by control name.
    QHash<const app::ChildWindow*, QHash<QString, RecordingChart*>> charts;
    QStringList legends; // "<tag> shown" / "<tag> hidden"

    ScriptedOptionWindows() { dialogs::installOptionWindows(this); }
    ~ScriptedOptionWindows() override { dialogs::installOptionWindows(nullptr); }
    ScriptedOptionWindows(const ScriptedOptionWindows&) = delete;
    ScriptedOptionWindows& operator=(const ScriptedOptionWindows&) = delete;

    // Opens a child window; the last one opened is the active one.
    app::ChildPtr open(const QString& cls, const QString& tag, const QString& focused = {}) {
        auto child = std::make_shared<OptionChild>(cls, tag, focused);
        kids.push_back(child);
        active = child;
        return child;
    }

    app::ChildPtr activeChild() override { return active; }
    app::ChildList children() override { return kids; }
    dialogs::OptionChart* chart(const app::ChildWindow& w, const QString& control) override {
        return charts.value(&w).value(control, nullptr);
    }
    void setLegendVisible(const app::ChildWindow& w, bool visible) override {
        legends << w.tag() + (visible ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    }
};

// Scripted ports, a settings file in a temporary folder and a media folder "/media".
class OptionTest : public TempSettings {
protected:
    platform::ScopedPorts ports;
    QString savedMedia;

    void SetUp() override {
        TempSettings::SetUp();
        savedMedia = app::gMediaPath;
        app::gMediaPath = QStringLiteral("/media");
    }
    void TearDown() override {
        app::gMediaPath = savedMedia;
        TempSettings::TearDown();
    }
};

} // namespace kova::testing
