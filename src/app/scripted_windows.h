// A window port for tests and the headless runner: it records every call as a line of
// text ("show table 6", "minimize chart 13", "close all", ...), hands out the first-chart
// data that a test gives it for a chart kind, and installs itself for its lifetime.
#pragma once

#include "frame/window_port.h"

#include <QHash>
#include <QStringList>

namespace kova::app {

class ScriptedWindows final : public WindowPort {
public:
    QStringList calls;
    bool statusBarCheck = true;
    bool childRefuses = false; // a child window refuses to close (Close All reports it)
    QHash<int, platform::ChartData*> firstCharts; // chart kind -> its first chart

    ScriptedWindows() { installWindows(this); }
    ~ScriptedWindows() override { installWindows(nullptr); }
    ScriptedWindows(const ScriptedWindows&) = delete;
    ScriptedWindows& operator=(const ScriptedWindows&) = delete;

    static QString name(WindowClass cls, int kind) {
        return (cls == WindowClass::Table ? QStringLiteral("table ") : QStringLiteral("chart ")) +
               QString::number(kind);
    }

    bool statusBarChecked() const override { return statusBarCheck; }
    void showStatusBar(bool visible) override {
        calls << (visible ? QStringLiteral("status bar shown")
                          : QStringLiteral("status bar hidden"));
    }
    bool closeAllChildren() override {
        calls << QStringLiteral("close all");
        return !childRefuses;
    }
    platform::ChartData* showWindow(WindowClass cls, int kind) override {
        calls << QStringLiteral("show ") + name(cls, kind);
        return cls == WindowClass::Chart ? firstCharts.value(kind, nullptr) : nullptr;
    }
    void minimizeWindow(WindowClass cls, int kind) override {
        calls << QStringLiteral("minimize ") + name(cls, kind);
    }
    void drawBeamFigure() override { calls << QStringLiteral("figure beam"); }
    void drawSectionFigure() override { calls << QStringLiteral("figure section"); }
    void arrangeChildren(int code) override {
        calls << QStringLiteral("arrange ") + QString::number(code);
    }
};

} // namespace kova::app
