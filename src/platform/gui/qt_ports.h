// The real ports of the desktop program: Qt message and input boxes, the main window's
// status bar panels, the Qt event loop, wave playback and the help viewer.
#pragma once

#include "platform/ports.h"
#include "platform/pump_throttle.h"
#include "platform/wave_check.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QMediaDevices;
class QSoundEffect;
class QStatusBar;
class QWidget;

namespace kova::platform {

class QtMessages final : public MessagePort {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

// Panels of a status bar, created on first use in the order of the keys given.
class StatusBarPanels final : public StatusPort {
public:
    StatusBarPanels(QStatusBar* bar, const QStringList& keys);
    void setText(const QString& key, const QString& text) override;
    QString text(const QString& key) const override;

private:
    QPointer<QStatusBar> bar_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QString> texts_; // kept also for keys without a panel
};

// The Qt event loop; during a run a pump processes events at most once a frame (see
// PumpThrottle). Tests give the throttle their own clock.
class QtPump final : public EventPump {
public:
    explicit QtPump(PumpThrottle::Clock clock = {}) : throttle_(std::move(clock)) {}
    void pump() override;
    void waitForEvents(int maxMs) override;
    // How many pumps processed events (for benchmarks).
    int passes() const { return passes_; }

private:
    PumpThrottle throttle_;
    int passes_ = 0;
};

// Wave playback with one player per sound file, made at the file's first request and
// reused: the file is read once, and a sound asked for while it still plays is not started
// again. A file is checked before its player is made (platform/wave_check.h): one that
// cannot be played gets no player and is said once a session ("Can't play PATH: REASON.",
// information icon; the sound test only beeps); the verdict is kept and taken again only
// when the file's size or time changes. Without an audio output nothing is played (a beep
// still answers playOrBeep) and the lack is reported once, not at every request.
class QtSound final : public SoundPort {
public:
    using FileCheck = std::function<WaveCheck(const QString& path)>;
    // `hasAudioOutput` tells whether the system has an audio output; by default the
    // multimedia devices are asked, and asked again when the devices change. `check`
    // judges a file; by default checkWaveFile.
    explicit QtSound(std::function<bool()> hasAudioOutput = {}, FileCheck check = {});
    // Never waits: see the definition.
    ~QtSound() override;
    void play(const QString& path) override;
    void playOrBeep(const QString& path) override;
    // The players made so far, one per sound file (for tests).
    int players() const { return static_cast<int>(players_.size()); }
    // Whether every player has ended loading its file, read or failed (for tests).
    bool loaded() const;
    // The players whose file is read and ready to play (for tests).
    int readyPlayers() const;

private:
    void start(const QString& path, bool beepOnFailure);
    bool audioOutput();
    // The file's verdict, taken again when the file changed; false for a missing file.
    bool playable(const QString& path, bool sayWhy);

    std::function<bool()> hasAudioOutput_;
    FileCheck check_;
    std::optional<bool> outputKnown_; // the default probe's answer, until the devices change
    std::unique_ptr<QMediaDevices> devices_;
    struct Player {
        std::unique_ptr<QSoundEffect> effect;
        bool beepOnError = false; // a request that beeps waits for the load to end
    };
    std::map<QString, Player> players_;
    struct Verdict {
        qint64 size = -1;
        QDateTime modified;
        WaveCheck check;
    };
    std::map<QString, Verdict> verdicts_; // files without a player yet
    QSet<QString> said_;                  // files whose fault was said
    bool silenceReported_ = false;
};

class QtHelp final : public HelpPort {
public:
    void showHelp(const QString& helpFile, const QString& keyword) override;
};

// The hourglass as the application's override cursor.
class QtBusy final : public BusyPort {
public:
    void begin() override;
    void end() override;
};

class QtClipboard final : public ClipboardPort {
public:
    QString text() const override;
    bool hasText() const override;
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
    void clear() override;
};

// Qt's own file dialogs (not the native ones, so that they behave alike everywhere and
// can be driven in tests). The save questions are asked by chooseSaveFile.
class QtFileDialogs final : public FileDialogPort {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    FileDialogResult open(const FileDialogRequest& request) override;
    FileDialogResult save(const FileDialogRequest& request) override;

private:
    FileDialogResult run(const FileDialogRequest& request, bool save);
    QPointer<QWidget> parent_;
};

} // namespace kova::platform
