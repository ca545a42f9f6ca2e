// Scripted ports for tests and the headless runner: boxes answer from a queue (or their
// default button when the queue is empty) and every box, panel write, sound and help
// request is recorded. ScopedPorts installs a set for the life of a scope.
#pragma once

#include "platform/ports.h"

#include <QHash>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace kova::platform {

class ScriptedMessages final : public MessagePort {
public:
    std::deque<Answer> answers;                // answers for message(), in order
    std::deque<std::optional<QString>> inputs; // answers for input(), in order
    std::vector<MessageRequest> shown;         // every message box, in order
    std::vector<InputRequest> asked;           // every input box, in order

    Answer message(const MessageRequest& r) override;
    std::optional<QString> input(const InputRequest& r) override;
    // The prompts of the message boxes shown so far.
    QStringList prompts() const;
};

class MemoryStatus final : public StatusPort {
public:
    QHash<QString, QString> panels;
    std::vector<std::pair<QString, QString>> writes; // every write, in order
    void setText(const QString& key, const QString& text) override;
    QString text(const QString& key) const override { return panels.value(key); }
};

class ScriptedPump final : public EventPump {
public:
    // Called at every pump and wait; tests change the job state here.
    std::function<void(int call)> onPump;
    int pumps = 0;
    int waits = 0;
    void pump() override;
    void waitForEvents(int maxMs) override;
};

class RecordingSound final : public SoundPort {
public:
    QStringList played;
    QStringList tested; // playOrBeep requests
    void play(const QString& path) override { played << path; }
    void playOrBeep(const QString& path) override { tested << path; }
};

class RecordingHelp final : public HelpPort {
public:
    QStringList requests; // helpFile + "#" + keyword
    void showHelp(const QString& file, const QString& keyword) override {
        requests << file + "#" + keyword;
    }
};

class CountingBusy final : public BusyPort {
public:
    int depth = 0;  // begins not yet ended
    int begins = 0; // every begin so far
    void begin() override {
        ++depth;
        ++begins;
    }
    void end() override { --depth; }
};

class MemoryClipboard final : public ClipboardPort {
public:
    QString contents;
    QImage image;
    int clears = 0;
    QString text() const override { return contents; }
    bool hasText() const override { return !contents.isEmpty(); }
    void setText(const QString& t) override {
        contents = t;
        image = QImage();
    }
    void setImage(const QImage& i) override {
        image = i;
        contents.clear();
    }
    void clear() override {
        ++clears;
        contents.clear();
        image = QImage();
    }
};

// File dialogs answered from a queue; an empty queue cancels.
class ScriptedFiles final : public FileDialogPort {
public:
    std::deque<FileDialogResult> answers;
    std::vector<FileDialogRequest> opened; // every open dialog, in order
    std::vector<FileDialogRequest> saved;  // every save dialog, in order
    FileDialogResult open(const FileDialogRequest& r) override;
    FileDialogResult save(const FileDialogRequest& r) override;
    // Queues a choice of these paths with the given filter.
    void choose(const QStringList& paths, int filterIndex = 1) {
        answers.push_back({false, paths, filterIndex});
    }
    void cancel() { answers.push_back({true, {}, 1}); }

private:
    FileDialogResult next(const FileDialogRequest& r);
};

// A full set of scripted ports, installed while the object lives.
class ScopedPorts {
public:
    ScriptedMessages messages;
    MemoryStatus status;
    ScriptedPump pump;
    RecordingSound sound;
    RecordingHelp help;
    CountingBusy busy;
    MemoryClipboard clipboard;
    ScriptedFiles files;

    ScopedPorts();
    ~ScopedPorts();
    ScopedPorts(const ScopedPorts&) = delete;
    ScopedPorts& operator=(const ScopedPorts&) = delete;

private:
    Ports previous_;
};

} // namespace kova::platform
