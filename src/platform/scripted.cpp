/*
 * Test doubles for the ports. Boxes and file dialogs take answers from queues, and each request is
 * recorded before it is answered. ScopedPorts installs its members and puts the previous set back
 * when it is destroyed.
 */
#include "platform/scripted.h"

namespace kova::platform {

Answer ScriptedMessages::message(const MessageRequest& r) {
    shown.push_back(r);
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // An exhausted answer queue falls back to the box's default button, the same as the headless
    // default.
    return defaultAnswer(r);
}

std::optional<QString> ScriptedMessages::input(const InputRequest& r) {
    asked.push_back(r);
    // An empty queue and a queued nullopt both cancel. In the second case the entry is consumed.
    if (inputs.empty()) return std::nullopt;
    const bool answered = inputs.front().has_value();
    const QString text = answered ? *inputs.front() : QString();
    inputs.pop_front();
    if (!answered) return std::nullopt;
    return text;
}

QStringList ScriptedMessages::prompts() const {
    QStringList out;
    for (const auto& r : shown)
        out << r.prompt;
    return out;
}

void MemoryStatus::setText(const QString& key, const QString& text) {
    panels[key] = text;
    writes.emplace_back(key, text);
}

void ScriptedPump::pump() {
    ++pumps;
    // The callback gets the running total of pumps and waits together, so a test can act on the
    // Nth call of either kind.
    if (onPump) onPump(pumps + waits);
}

void ScriptedPump::waitForEvents(int) {
    ++waits;
    if (onPump) onPump(pumps + waits);
}

FileDialogResult ScriptedFiles::next(const FileDialogRequest& r) {
    // An empty queue cancels but keeps the request's filter index.
    if (answers.empty()) return {true, {}, r.filterIndex};
    FileDialogResult a = answers.front();
    answers.pop_front();
    return a;
}

FileDialogResult ScriptedFiles::open(const FileDialogRequest& r) {
    opened.push_back(r);
    return next(r);
}

FileDialogResult ScriptedFiles::save(const FileDialogRequest& r) {
    saved.push_back(r);
    return next(r);
}

// previous_ copies the installed pointers before they are replaced, and the destructor reinstalls
// them. Nested scopes therefore unwind in order. frames is not given, so installPorts restores its
// headless default.
ScopedPorts::ScopedPorts() : previous_(ports()) {
    installPorts({&messages, &status, &pump, &sound, &help, &busy, &clipboard, &files});
}

ScopedPorts::~ScopedPorts() {
    installPorts(previous_);
}

} // namespace kova::platform
