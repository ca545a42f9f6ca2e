// A main window for tests and the headless runner: it keeps the job items' and toolbar
// buttons' visibility, the window state, the focus requests and the step box in memory,
// and installs itself for the life of the object.
#pragma once

#include "solver/runcontrol.h"

#include <QHash>

namespace kova::solver {

class ScriptedMainWindow final : public MainWindowPort {
public:
    enum class WindowState { Normal, Minimized, Maximized };

    bool menuVisible[4] = {true, true, true, true}; // File menu job items 0..3
    QHash<QString, bool> toolButtonVisible;         // by key: "Start", "Pause"
    WindowState state = WindowState::Normal;
    int minimizeCalls = 0;
    int restoreCalls = 0;
    int focusCalls = 0;
    QString stepText = QStringLiteral("Scheme");
    QString stepFirstEntry = QStringLiteral("Scheme");

    ScriptedMainWindow() { installMainWindow(this); }
    ~ScriptedMainWindow() override { installMainWindow(nullptr); }
    ScriptedMainWindow(const ScriptedMainWindow&) = delete;
    ScriptedMainWindow& operator=(const ScriptedMainWindow&) = delete;

    // The toolbar buttons mirror the Start and Pause items.
    void setJobItemVisible(int index, bool visible) override {
        menuVisible[index] = visible;
        if (index == 0) toolButtonVisible[QStringLiteral("Start")] = menuVisible[0];
        if (index == 1) toolButtonVisible[QStringLiteral("Pause")] = menuVisible[1];
    }
    bool jobItemVisible(int index) const override { return menuVisible[index]; }
    bool isMinimized() const override { return state == WindowState::Minimized; }
    void minimize() override {
        ++minimizeCalls;
        state = WindowState::Minimized;
    }
    void restore() override {
        ++restoreCalls;
        state = WindowState::Normal;
    }
    void focus() override { ++focusCalls; }
    QString stepBoxText() const override { return stepText; }
    void setStepBoxFirstEntry(const QString& text) override { stepFirstEntry = text; }
};

} // namespace kova::solver
