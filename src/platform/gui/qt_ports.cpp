#include "platform/gui/qt_ports.h"
#include "platform/job.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QMimeData>
#include <QSoundEffect>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <vector>

namespace kova::platform {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Answer QtMessages::message(const MessageRequest& r) {
    QMessageBox box(qtIcon(r.icon), r.title.isEmpty() ? kAppTitle : r.title, r.prompt,
                    QMessageBox::NoButton, parent_);
    // The core breaks lines with a carriage return alone.
    box.setText(QString(r.prompt)
                    .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QList<QMessageBox::StandardButton> order;
    switch (r.buttons) {
    case Buttons::Ok:
        order = {QMessageBox::Ok};
        break;
    case Buttons::OkCancel:
        order = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case Buttons::YesNo:
        order = {QMessageBox::Yes, QMessageBox::No};
        break;
    case Buttons::YesNoCancel:
        order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    }
    for (auto b : order)
        box.addButton(b);
    box.setDefaultButton(order.value(r.defaultButton, order.first()));
    {
        // A box shown during long work (the hourglass on) gets the ordinary pointer.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
        box.exec();
        if (busy) QApplication::restoreOverrideCursor();
    }
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // The close box answers like Cancel (or like the only button).
        return r.buttons == Buttons::Ok      ? Answer::Ok
               : r.buttons == Buttons::YesNo ? Answer::No
                                             : Answer::Cancel;
    }
}

std::optional<QString> QtMessages::input(const InputRequest& r) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, r.title.isEmpty() ? kAppTitle : r.title,
                                               r.prompt, QLineEdit::Normal, r.defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

StatusBarPanels::StatusBarPanels(QStatusBar* bar, const QStringList& keys) : bar_(bar) {
    for (const QString& key : keys) {
        auto* label = new QLabel(bar);
        label->setObjectName(key);
        label->setToolTip(key);
        bar->addPermanentWidget(label);
        labels_.insert(key, label);
    }
}

void StatusBarPanels::setText(const QString& key, const QString& text) {
    texts_[key] = text;
    if (QLabel* l = labels_.value(key)) l->setText(text);
}

QString StatusBarPanels::text(const QString& key) const {
    return texts_.value(key);
}

void QtPump::pump() {
    if (!throttle_.due(gJobState)) return;
    const int64_t start = throttle_.now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    throttle_.processed(start);
    ++passes_;
}

void QtPump::waitForEvents(int maxMs) {
    // Blocks in the event loop until something arrives: no busy waiting. (The overload of
    // processEvents with a time limit drops WaitForMoreEvents and would spin; a timer
    // bounds the wait instead.)
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    throttle_.processed(throttle_.now()); // the wait itself is no work
}

QtSound::QtSound(std::function<bool()> hasAudioOutput, FileCheck check)
    : hasAudioOutput_(std::move(hasAudioOutput)),
      check_(check ? std::move(check) : FileCheck(checkWaveFile)) {}

namespace {

// Players kept to the end of the process, never destroyed (see ~QtSound).
std::vector<QSoundEffect*>& keptPlayers() {
    static auto* kept = new std::vector<QSoundEffect*>; // reachable to the end: no leak
    return *kept;
}

} // namespace

// Qt's sample cache loads every sound file in one loading thread, which runs until no
// load is pending, and destroying a player whose file is loaded waits for that thread to
// finish. A load that never ends (a file that ends before what its header announces: the
// check keeps those out, but a file can change after its check) keeps the thread for
// ever, and that wait with it. So while any load is still pending no player is destroyed:
// they stop and are kept until the process ends, which cannot wait on them (at exit the
// cache stops its thread itself).
QtSound::~QtSound() {
    if (loaded()) return;
    for (auto& [path, player] : players_) {
        if (!player.effect) continue;
        player.effect->stop();
        player.effect->disconnect();
        keptPlayers().push_back(player.effect.release());
    }
}

bool QtSound::audioOutput() {
    if (hasAudioOutput_) return hasAudioOutput_();
    if (!outputKnown_) {
        if (!devices_) {
            devices_ = std::make_unique<QMediaDevices>();
            QObject::connect(devices_.get(), &QMediaDevices::audioOutputsChanged,
                             devices_.get(), [this] { outputKnown_.reset(); });
        }
        outputKnown_ = !QMediaDevices::audioOutputs().isEmpty();
    }
    return *outputKnown_;
}

bool QtSound::playable(const QString& path, bool sayWhy) {
    const QFileInfo file(path);
    if (!file.isFile()) return false; // missing: nothing to say
    Verdict& v = verdicts_[path];
    if (v.size != file.size() || v.modified != file.lastModified()) {
        v.size = file.size();
        v.modified = file.lastModified();
        v.check = check_(path);
    }
    if (v.check.playable) return true;
    if (sayWhy && !said_.contains(path)) {
        said_.insert(path); // before the box: its event loop may bring the next request
        messageBox(QStringLiteral("Can't play %1: %2.").arg(path, v.check.reason), Buttons::Ok,
                   Icon::Information);
    }
    return false;
}

// Starts the file playing unless it plays already; a missing or unplayable file beeps
// when asked to.
void QtSound::start(const QString& path, bool beepOnFailure) {
    if (path.isEmpty()) {
        if (beepOnFailure) QApplication::beep();
        return;
    }
    // A file is judged until its player is made (a run asks at every step): after that
    // the player holds the sound as read.
    auto found = players_.find(path);
    if (found == players_.end()) {
        if (!playable(path, !beepOnFailure)) {
            if (beepOnFailure) QApplication::beep();
            return;
        }
        if (!audioOutput()) {
            if (!silenceReported_) qInfo("No audio output: sounds are not played.");
            silenceReported_ = true;
            if (beepOnFailure) QApplication::beep();
            return;
        }
        verdicts_.erase(path);
        found = players_.try_emplace(path).first;
    }
    Player& player = found->second;
    if (!player.effect) {
        player.effect = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = player.effect.get();
        bool* beep = &player.beepOnError; // map nodes stay where they are
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, beep] {
            if (effect->status() == QSoundEffect::Error && *beep) QApplication::beep();
            *beep = false;
        });
        effect->setSource(QUrl::fromLocalFile(path));
    }
    QSoundEffect* effect = player.effect.get();
    // A file found unplayable fails at once on later requests.
    if (effect->status() == QSoundEffect::Error) {
        if (beepOnFailure) QApplication::beep();
        return;
    }
    // Still loading: the load's end beeps if it fails and a request wanted the beep.
    if (effect->status() != QSoundEffect::Ready) player.beepOnError |= beepOnFailure;
    if (effect->isPlaying()) return;
    effect->play();
}

bool QtSound::loaded() const {
    for (const auto& [path, player] : players_) {
        if (!player.effect) continue;
        const QSoundEffect::Status s = player.effect->status();
        if (s != QSoundEffect::Ready && s != QSoundEffect::Error) return false;
    }
    return true;
}

int QtSound::readyPlayers() const {
    int n = 0;
    for (const auto& [path, player] : players_)
        n += player.effect && player.effect->status() == QSoundEffect::Ready ? 1 : 0;
    return n;
}

void QtSound::play(const QString& path) {
    start(path, false);
}

void QtSound::playOrBeep(const QString& path) {
    start(path, true);
}

void QtHelp::showHelp(const QString& helpFile, const QString& keyword) {
    if (!QFileInfo::exists(helpFile)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void QtBusy::begin() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtBusy::end() {
    QApplication::restoreOverrideCursor();
}

QString QtClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

bool QtClipboard::hasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::setImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtClipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

namespace {

// "All Files (*.*)" must match every file, names without a dot included.
QString qtFilter(const QString& filter) {
    QString f = filter;
    return f.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
}

} // namespace

FileDialogResult QtFileDialogs::run(const FileDialogRequest& r, bool save) {
    QFileDialog dialog(parent_, r.title.isEmpty() ? kAppTitle : r.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The questions about existing and new files are asked afterwards, the same way in
    // the program and in tests.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save            ? QFileDialog::AnyFile
                       : r.multiSelect ? QFileDialog::ExistingFiles
                                       : QFileDialog::ExistingFile);
    QStringList filters;
    for (const QString& f : r.filters)
        filters << qtFilter(f);
    dialog.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(r.filterIndex - 1));
    if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
    const QFileInfo initial(r.initialName);
    if (!r.initialName.isEmpty()) {
        if (initial.isAbsolute() || r.initialName.contains(QLatin1Char('/')))
            dialog.setDirectory(initial.absolutePath());
        if (!initial.fileName().contains(QLatin1Char('*'))) dialog.selectFile(initial.fileName());
    }
    FileDialogResult result;
    result.filterIndex = r.filterIndex;
    if (dialog.exec() != QDialog::Accepted) return result;
    result.paths = dialog.selectedFiles();
    result.cancelled = result.paths.isEmpty();
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) result.filterIndex = chosen + 1;
    return result;
}

FileDialogResult QtFileDialogs::open(const FileDialogRequest& r) {
    return run(r, false);
}

FileDialogResult QtFileDialogs::save(const FileDialogRequest& r) {
    return run(r, true);
}

} // namespace kova::platform
