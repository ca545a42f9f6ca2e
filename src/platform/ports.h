// The headless core reaches the user and the main window only through these small
// ports. The GUI installs real implementations (platform/gui); tests install scripted
// ones (platform/scripted.h). Until something is installed, quiet headless defaults
// answer: boxes take their default button, input boxes are cancelled, panels are kept
// in memory, sounds and help do nothing.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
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

// The screen's frames. Work whose only purpose is what the screen shows (the live tables
// and charts of a run) waits for the next frame instead of being done at every step of
// long work; the GUI's refresh clock runs it just before the frame's views are drawn.
// Without a screen the work is done at once.
class FramePort {
public:
    virtual ~FramePort() = default;
    // `work` runs once, before the next frame is drawn. A client already waiting keeps
    // the request it made; a client destroyed meanwhile is dropped.
    virtual void beforeNextFrame(QObject* client, std::function<void()> work) = 0;
};

// Asynchronous wave playback: a missing file plays nothing and reports nothing.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual void play(const QString& path) = 0;
    // The same, but a missing or unplayable file (an empty path included) gives the
    // system beep instead: a sound test always answers.
    virtual void playOrBeep(const QString& path) = 0;
};

class HelpPort {
public:
    virtual ~HelpPort() = default;
    virtual void showHelp(const QString& helpFile, const QString& keyword) = 0;
};

// The busy pointer (hourglass) of long work. Calls nest: the pointer shows from the
// first begin() until the matching last end(). Use BusyCursor, which ends on every way out.
class BusyPort {
public:
    virtual ~BusyPort() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
};

// The system clipboard as the grids and charts use it: text and pictures.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual QString text() const = 0;
    virtual bool hasText() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual void clear() = 0;
};

// One open or save file dialog. Filters are "Caption (*.ext)" texts; filterIndex is
// 1-based, as the dialogs report it.
struct FileDialogRequest {
    QString title;
    QStringList filters;        // "Input Files (*.inp)", "All Files (*.*)"
    int filterIndex = 1;        // the filter shown first
    QString defaultSuffix;      // added to a typed name without a suffix ("inp")
    QString initialName;        // the name or path the dialog starts with ("*.inp")
    bool multiSelect = false;   // open only: several files at once
    bool overwritePrompt = true; // save only: ask before replacing an existing file
    bool createPrompt = false;   // save only: ask before creating a new file
    bool refuseReadOnly = true;  // save only: a read-only file is refused
    // Save only: a typed name whose extension is one of the filters' ("*.csv") chooses
    // that filter; any other name gets the chosen filter's extension added. The result
    // holds that name and filter, and the questions are asked about that name.
    bool extensionPicksFilter = false;
};

struct FileDialogResult {
    bool cancelled = true;
    QStringList paths; // absolute paths, in the order chosen
    int filterIndex = 1;
};

// The dialog itself: the user's choice, nothing checked. The save questions live in
// chooseSaveFile so that they are the same in the program and in tests.
class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;
    virtual FileDialogResult open(const FileDialogRequest& request) = 0;
    virtual FileDialogResult save(const FileDialogRequest& request) = 0;
};

struct Ports {
    MessagePort* messages = nullptr;
    StatusPort* status = nullptr;
    EventPump* pump = nullptr;
    SoundPort* sound = nullptr;
    HelpPort* help = nullptr;
    BusyPort* busy = nullptr;
    ClipboardPort* clipboard = nullptr;
    FileDialogPort* files = nullptr;
    FramePort* frames = nullptr;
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
void playSoundOrBeep(const QString& path);

// Shows the busy pointer for the life of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The open dialog; "*.*" matches every file, names without a dot included.
FileDialogResult chooseOpenFile(const FileDialogRequest& request);
// The save dialog with its questions, asked through the message port: an existing file
// is replaced only after "Yes" (when overwritePrompt), a new file is created only after
// "Yes" (when createPrompt), a read-only file is refused (when refuseReadOnly). A "No"
// or a refusal shows the dialog again, as a file dialog does.
FileDialogResult chooseSaveFile(const FileDialogRequest& request);
// The name and filter a save dialog's choice stands for when extensionPicksFilter is set
// (see there); filters without one extension ("*.*") never match and add nothing.
FileDialogResult nameByFilter(const FileDialogRequest& request, FileDialogResult chosen);
// The question asked before an existing file is replaced: the path, " already exists.",
// a line break and "Do you want to replace it?".
QString replaceFileQuestion(const QString& path);
// Whether a file is read-only for this program: its owner may not write it (a
// writability test always says yes for root).
bool isReadOnlyFile(const QString& path);

} // namespace kova::platform
