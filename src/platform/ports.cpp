/*
 * Holds the job-state globals and the table of ports through which messages, status panels, event
 * pumping, sound, help, the busy cursor, clipboard, file dialogs and frame work reach the
 * platform. Every helper here goes through ports(), whose table starts as a copy of display-less
 * defaults and is rewritten by installPorts. The defaults answer a message box with its default
 * button, keep status and clipboard text in memory, cancel file dialogs and run frame work at
 * once. chooseSaveFile shows the save dialog again until a name is accepted or the dialog is
 * cancelled.
 */
#include "platform/ports.h"
#include "platform/job.h"

#include <QFileInfo>
#include <QHash>

namespace kova::platform {

// Both start cleared, so before any job command closeGreyedAtLoad is false.
int16_t gJobState = JobEdit;
bool gJobOpensItsWindows = false;

namespace {

class DefaultMessages final : public MessagePort {
public:
    Answer message(const MessageRequest& r) override { return defaultAnswer(r); }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
};

class DefaultStatus final : public StatusPort {
public:
    void setText(const QString& key, const QString& text) override { panels_[key] = text; }
    QString text(const QString& key) const override { return panels_.value(key); }

private:
    QHash<QString, QString> panels_;
};

class DefaultPump final : public EventPump {
public:
    void pump() override {}
    void waitForEvents(int) override {}
};

class DefaultSound final : public SoundPort {
public:
    void play(const QString&) override {}
    void playOrBeep(const QString&) override {}
};

class DefaultHelp final : public HelpPort {
public:
    void showHelp(const QString&, const QString&) override {}
};

class DefaultBusy final : public BusyPort {
public:
    void begin() override {}
    void end() override {}
};

// Without a display the clipboard is a value in memory.
class DefaultClipboard final : public ClipboardPort {
public:
    QString text() const override { return text_; }
    bool hasText() const override { return !text_.isEmpty(); }
    void setText(const QString& t) override { text_ = t; }
    // An image replaces the text, so hasText turns false afterwards.
    void setImage(const QImage&) override { text_.clear(); }
    void clear() override { text_.clear(); }

private:
    QString text_;
};

// Without a display every file dialog is cancelled.
class DefaultFiles final : public FileDialogPort {
public:
    FileDialogResult open(const FileDialogRequest& r) override { return {true, {}, r.filterIndex}; }
    FileDialogResult save(const FileDialogRequest& r) override { return {true, {}, r.filterIndex}; }
};

// Without a screen, what waits for a frame is done at once.
class ImmediateFrames final : public FramePort {
public:
    void beforeNextFrame(QObject*, std::function<void()> work) override { work(); }
};

// The defaults are function-local statics built on first use that last to the end of the program,
// so the pointers in the table stay valid.
Ports& defaults() {
    static DefaultMessages messages;
    static DefaultStatus status;
    static DefaultPump pump;
    static DefaultSound sound;
    static DefaultHelp help;
    static DefaultBusy busy;
    static DefaultClipboard clipboard;
    static DefaultFiles files;
    static ImmediateFrames frames;
    static Ports p{&messages, &status, &pump, &sound, &help, &busy, &clipboard, &files, &frames};
    return p;
}

// Copied from the defaults once, on the first call; installPorts writes into this same object, so
// every ports() caller sees the change.
Ports& installed() {
    static Ports p = defaults();
    return p;
}

} // namespace

// defaultButton counts the buttons from 0 in their order: with YesNoCancel 0 gives Yes, 1 No and 2
// Cancel, and any other value gives the first button.
Answer defaultAnswer(const MessageRequest& r) {
    switch (r.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return r.defaultButton == 1 ? Answer::Cancel : Answer::Ok;
    case Buttons::YesNo:
        return r.defaultButton == 1 ? Answer::No : Answer::Yes;
    case Buttons::YesNoCancel:
        return r.defaultButton == 2 ? Answer::Cancel
                                    : (r.defaultButton == 1 ? Answer::No : Answer::Yes);
    }
    // Reached only by a Buttons value outside the four cases.
    return Answer::Ok;
}

Ports& ports() {
    return installed();
}

// Each entry is taken on its own: a null in p restores the default for that port rather than
// keeping the one installed before.
void installPorts(const Ports& p) {
    const Ports& d = defaults();
    Ports& cur = installed();
    cur.messages = p.messages ? p.messages : d.messages;
    cur.status = p.status ? p.status : d.status;
    cur.pump = p.pump ? p.pump : d.pump;
    cur.sound = p.sound ? p.sound : d.sound;
    cur.help = p.help ? p.help : d.help;
    cur.busy = p.busy ? p.busy : d.busy;
    cur.clipboard = p.clipboard ? p.clipboard : d.clipboard;
    cur.files = p.files ? p.files : d.files;
    cur.frames = p.frames ? p.frames : d.frames;
}

Answer messageBox(const QString& prompt, Buttons buttons, Icon icon, int defaultButton,
                  const QString& title) {
    return ports().messages->message({prompt, buttons, icon, defaultButton, title});
}

std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
    return ports().messages->input({prompt, title, defaultText});
}

void setStatusText(const QString& key, const QString& text) {
    ports().status->setText(key, text);
}
QString statusText(const QString& key) {
    return ports().status->text(key);
}
void pumpEvents() {
    ports().pump->pump();
}
void playSound(const QString& path) {
    ports().sound->play(path);
}

void playSoundOrBeep(const QString& path) {
    ports().sound->playOrBeep(path);
}

// begin and end reach the same busy port only if the ports are not reinstalled during the cursor's
// life.
BusyCursor::BusyCursor() {
    ports().busy->begin();
}
BusyCursor::~BusyCursor() {
    ports().busy->end();
}

FileDialogResult chooseOpenFile(const FileDialogRequest& request) {
    return ports().files->open(request);
}

// A file that does not exist is not read-only; only the owner's write permission counts.
bool isReadOnlyFile(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() && !(fi.permissions() & QFile::WriteOwner);
}

QString replaceFileQuestion(const QString& path) {
    return path + QStringLiteral(" already exists.\rDo you want to replace it?");
}

namespace {

// The one extension of a filter "Caption (*.ext)"; empty for "*.*" or several patterns.
QString filterExtension(const QString& filter) {
    // For "Text files (*.txt)": "(*." is at 11, and mid(14, 18 - 11 - 4) takes the 3 characters
    // before the closing parenthesis, "txt".
    const qsizetype open = filter.lastIndexOf(QStringLiteral("(*."));
    if (open < 0 || !filter.endsWith(QLatin1Char(')'))) return {};
    const QString ext = filter.mid(open + 3, filter.size() - open - 4);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char(';')) ||
        ext.contains(QLatin1Char(' ')))
        return {};
    return ext;
}

} // namespace

// A typed extension that matches a filter picks that filter; otherwise the chosen filter's
// extension is appended, so "report" with "Text (*.txt)" chosen becomes "report.txt", and
// "report." also becomes "report.txt".
FileDialogResult nameByFilter(const FileDialogRequest& request, FileDialogResult chosen) {
    if (chosen.cancelled || chosen.paths.isEmpty()) return chosen;
    QString& path = chosen.paths.first();
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0, so a name such as ".profile" has no typed extension.
    const QString typed = dot > 0 ? name.mid(dot + 1) : QString();
    for (qsizetype i = 0; i < request.filters.size(); ++i) {
        const QString ext = filterExtension(request.filters[i]);
        if (!ext.isEmpty() && typed.compare(ext, Qt::CaseInsensitive) == 0) {
            // Filter indexes count from 1.
            chosen.filterIndex = static_cast<int>(i) + 1;
            return chosen;
        }
    }
    const int index = chosen.filterIndex;
    if (index >= 1 && index <= request.filters.size()) {
        const QString ext = filterExtension(request.filters[index - 1]);
        if (!ext.isEmpty())
            path += (path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + ext;
    }
    return chosen;
}

FileDialogResult chooseSaveFile(const FileDialogRequest& request) {
    FileDialogRequest r = request;
    // A scripted dialog that keeps answering a refused name would loop for ever: a real
    // user gives up long before this bound.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        FileDialogResult res = ports().files->save(r);
        // A cancel returns no path but keeps the filter the dialog last reported.
        if (res.cancelled || res.paths.isEmpty()) return {true, {}, res.filterIndex};
        if (request.extensionPicksFilter) res = nameByFilter(request, res);
        const QString path = res.paths.first();
        const QFileInfo fi(path);
        // The next dialog opens with the last filter and name, so each retry starts where the user
        // left off.
        r.filterIndex = res.filterIndex;
        r.initialName = path;
        if (fi.exists()) {
            // A folder is no file name: the dialog is shown again without a message.
            if (fi.isDir()) continue;
            if (request.refuseReadOnly && isReadOnlyFile(path)) {
                messageBox(path + QStringLiteral("\rThis file is set to read-only.\rTry again "
                                                 "with a different file name."),
                           Buttons::Ok, Icon::Exclamation, 0, request.title);
                continue;
            }
            // The overwrite question has No as its default (button 1), the create question Yes
            // (button 0); any answer but Yes shows the dialog again.
            if (request.overwritePrompt &&
                messageBox(replaceFileQuestion(path), Buttons::YesNo, Icon::Exclamation, 1,
                           request.title) != Answer::Yes)
                continue;
        } else if (request.createPrompt &&
                   messageBox(path + QStringLiteral("\rThis file does not exist.\rDo you want "
                                                    "to create the file?"),
                              Buttons::YesNo, Icon::Exclamation, 0, request.title) != Answer::Yes) {
            continue;
        }
        res.cancelled = false;
        return res;
    }
    // After 1000 refused names the call ends as cancelled.
    return {true, {}, r.filterIndex};
}

} // namespace kova::platform
