#include "platform/ports.h"
#include "platform/job.h"

#include <QHash>

namespace kova::platform {

int16_t gJobState = JobEdit;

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
};

class DefaultHelp final : public HelpPort {
public:
    void showHelp(const QString&, const QString&) override {}
};

Ports& defaults() {
    static DefaultMessages messages;
    static DefaultStatus status;
    static DefaultPump pump;
    static DefaultSound sound;
    static DefaultHelp help;
    static Ports p{&messages, &status, &pump, &sound, &help};
    return p;
}

Ports& installed() {
    static Ports p = defaults();
    return p;
}

} // namespace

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
    return Answer::Ok;
}

Ports& ports() {
    return installed();
}

void installPorts(const Ports& p) {
    const Ports& d = defaults();
    Ports& cur = installed();
    cur.messages = p.messages ? p.messages : d.messages;
    cur.status = p.status ? p.status : d.status;
    cur.pump = p.pump ? p.pump : d.pump;
    cur.sound = p.sound ? p.sound : d.sound;
    cur.help = p.help ? p.help : d.help;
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

} // namespace kova::platform
