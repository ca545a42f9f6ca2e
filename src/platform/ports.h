// The headless core reaches the user and the main window only through these small
// ports. The GUI installs real implementations (platform/gui); tests install scripted
// ones (platform/scripted.h). Until something is installed, quiet headless defaults
// answer: boxes take their default button, input boxes are cancelled, panels are kept
// in memory, sounds and help do nothing.
#pragma once

#include <QString>
#include <optional>

namespace kova::platform {

// The application title: every box is titled with it.
inline const QString kAppTitle = QStringLiteral("Kova");

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString prompt;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 0; // 0 first button, 1 second, 2 third
    QString title;         // empty: the application title
};

struct InputRequest {
    QString prompt;
    QString title; // empty: the application title
    QString defaultText;
};

class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The input box: the text entered, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
};

// The main window's status-bar panels, addressed by key.
class StatusPort {
public:
    virtual ~StatusPort() = default;
    virtual void setText(const QString& key, const QString& text) = 0;
    virtual QString text(const QString& key) const = 0;
};

// The event loop as long work sees it.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Processes all pending events and returns.
    virtual void pump() = 0;
    // Blocks until at least one event arrived (or maxMs passed), then processes events.
    virtual void waitForEvents(int maxMs) = 0;
};

// Asynchronous wave playback: a missing file plays nothing and reports nothing.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void play(const QString& path) = 0;
};

class HelpPort {
public:
    virtual ~HelpPort() = default;
    virtual void showHelp(const QString& helpFile, const QString& keyword) = 0;
};

struct Ports {
    MessagePort* messages = nullptr;
    StatusPort* status = nullptr;
    EventPump* pump = nullptr;
    SoundPort* sound = nullptr;
    HelpPort* help = nullptr;
};

// The installed ports; never null (the headless defaults fill any gap).
Ports& ports();
// The answer of a box closed with its default button.
Answer defaultAnswer(const MessageRequest& request);

// Installs ports; a null member restores that port's headless default.
void installPorts(const Ports& p);

// Shorthands used throughout the core.
Answer messageBox(const QString& prompt, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                  int defaultButton = 0, const QString& title = QString());
std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
void setStatusText(const QString& key, const QString& text);
QString statusText(const QString& key);
void pumpEvents();
void playSound(const QString& path);

} // namespace kova::platform
