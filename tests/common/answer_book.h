// A message port for tests whose boxes come in an order the test does not fix (the
// solver's own notices among them): each prompt has its own queue of answers, any other
// box takes its default button. Every box is recorded.
#pragma once

#include "platform/ports.h"

#include <QHash>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kova::testing {

class AnswerBook final : public platform::MessagePort {
public:
    QHash<QString, std::deque<platform::Answer>> byPrompt;
    QStringList prompts;
    std::vector<platform::MessageRequest> shown;
    // Called as each box appears, before it is answered.
    std::function<void(const platform::MessageRequest&)> onBox;

    // Installs itself in place of the message port for its life.
    AnswerBook() {
        platform::Ports p = platform::ports();
        previous_ = p.messages;
        p.messages = this;
        platform::installPorts(p);
    }
    ~AnswerBook() override {
        platform::Ports p = platform::ports();
        if (p.messages == this) {
            p.messages = previous_;
            platform::installPorts(p);
        }
    }
    AnswerBook(const AnswerBook&) = delete;
    AnswerBook& operator=(const AnswerBook&) = delete;

    void add(const QString& prompt, std::initializer_list<platform::Answer> answers) {
        for (platform::Answer a : answers)
            byPrompt[prompt].push_back(a);
    }
    void clear() {
        byPrompt.clear();
        prompts.clear();
        shown.clear();
    }
    platform::Answer message(const platform::MessageRequest& r) override {
        prompts << r.prompt;
        shown.push_back(r);
        if (onBox) onBox(r);
        std::deque<platform::Answer>& queue = byPrompt[r.prompt];
        if (queue.empty()) return platform::defaultAnswer(r);
        const platform::Answer a = queue.front();
        queue.pop_front();
        return a;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return {}; }

private:
    platform::MessagePort* previous_ = nullptr;
};

} // namespace kova::testing
