// Test support of the document commands: the frame fixture with a fresh document state,
// an empty recent list and no working copies left in the temporary folder, a recording
// Start (the job command), recording openers and printer, and input files built from
// the fixture folders.
#pragma once

#include "frame/dispatcher.h"
#include "frame/document.h"
#include "app/new_document.h"
#include "app/object_commands.h"
#include "frame/openers.h"
#include "common/input_builder.h"
#include "frame_fixture.h"
#include "platform/files.h"
#include "util/recent_paths.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace kova::testing {

// A printer whose set-up answers as told and records its calls.
class RecordingPrinter final : public app::PrinterPort {
public:
    QStringList* log = nullptr;
    bool confirm = false;
    QString notReady; // the reason it cannot print; empty: ready
    QString file;     // the file it prints to; empty: a printer
    // The file a confirmed dialog chooses: the printer prints to it from then on.
    QString chosenFile;
    QString outputFile() const override { return file; }
    bool setup() override {
        *log << QStringLiteral("setup");
        if (confirm && !chosenFile.isEmpty()) {
            notReady.clear();
            file = chosenFile;
        }
        return confirm;
    }
    bool ready(QString* why) override {
        if (notReady.isEmpty()) return true;
        *why = notReady;
        return false;
    }
};

class DocumentTest : public FrameTest {
protected:
    // Every Start: the document it calculates, with " batch" while gBatch is true.
    QStringList starts;
    // The openers' and the printer's calls, in order.
    QStringList calls;
    RecordingPrinter printer;

    void SetUp() override {
        FrameTest::SetUp();
        app::gFilePath.clear();
        app::gSaved = true;
        app::gBatch = false;
        util::gRecentPath.fill(QString());
        QDir temp(app::gTempDir());
        for (const QString& f : temp.entryList({QStringLiteral("$*")}, QDir::Files))
            temp.remove(f);
        app::registerCommand(QStringLiteral("mnuFileJob"), [this](const app::Command& c) {
            if (c.index == 0)
                starts << app::gFilePath + (app::gBatch ? QStringLiteral(" batch") : QString());
        });
        printer.log = &calls;
        app::installPrinter(&printer);
    }
    void TearDown() override {
        app::unregisterCommand(QStringLiteral("mnuFileJob"));
        app::openers() = app::Openers{};
        app::installPrinter(nullptr);
        app::gFilePath.clear();
        app::gSaved = true;
        app::gBatch = false;
        util::gRecentPath.fill(QString());
        FrameTest::TearDown();
    }

    // A new document, with the calls and boxes it made forgotten.
    void newDocument() {
        app::fncMdiNewDocument();
        windows.calls.clear();
        ports.messages.shown.clear();
    }
    // An input file built from a fixture folder ("rc-beam") at `path`.
    QString input(const QString& path, const QString& fixture = QStringLiteral("rc-beam")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        EXPECT_TRUE(
            buildInputFile(QDir(QStringLiteral(KOVA_FIXTURES_DIR)).filePath(fixture), path, &error))
            << error.toStdString();
        return path;
    }
    static QByteArray bytes(const QString& path) {
        QString why;
        return platform::readWholeFile(path, &why).value_or(QByteArray());
    }
    static void write(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    // The recent paths, newest first.
    static QStringList recent() {
        QStringList out;
        for (int i = util::kRecentPathSlots - 1; i >= 0; --i)
            if (!util::gRecentPath[size_t(i)].isEmpty()) out << util::gRecentPath[size_t(i)];
        return out;
    }
    // The working copies in the temporary folder.
    static QStringList workingCopies() {
        return QDir(app::gTempDir()).entryList({QStringLiteral("$*")}, QDir::Files, QDir::Name);
    }
};

// Runs `body` as an ordinary user when the tests run as the superuser, who may write
// into read-only folders; the private temporary folder is opened to that user meanwhile.
template <typename Body> void asOrdinaryUser(Body body) {
    const bool super = geteuid() == 0;
    const QString temp = app::gTempDir();
    const auto before = QFile::permissions(temp);
    if (super) {
        // The group too: the user keeps the superuser's group.
        const auto all = QFile::ReadGroup | QFile::ExeGroup | QFile::WriteGroup | QFile::ReadOther |
                         QFile::ExeOther | QFile::WriteOther;
        QFile::setPermissions(temp, before | all);
        for (const QString& f : QDir(temp).entryList(QDir::Files)) {
            const QString path = QDir(temp).filePath(f);
            QFile::setPermissions(path,
                                  QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther);
        }
        ASSERT_EQ(seteuid(65534), 0);
    }
    body();
    if (super) {
        ASSERT_EQ(seteuid(0), 0);
        QFile::setPermissions(temp, before);
    }
}

} // namespace kova::testing
