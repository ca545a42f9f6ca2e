// The input document's commands in a temporary folder with scripted boxes and file
// dialogs: New and its blank template, Open, Save and Save As with their working copies,
// captions and recent paths, the recent items, and the question when the program closes.
#include "app/batch_runs.h"
#include "app/document_commands.h"
#include "app/new_document.h"
#include "app/startup.h"
#include "document_fixture.h"
#include "model/members.h"
#include "platform/archive.h"
#include "platform/gridfile.h"
#include "platform/internal_error.h"
#include "sheets/sheet_layout.h"
#include "util/text_path.h"

#include <QCoreApplication>
#include <functional>

using namespace kova;
using namespace kova::app;
using platform::Answer;

namespace {

class Document : public kova::testing::DocumentTest {
protected:
    QString workingCopy() const { return model::workingCopyPath(); }
};

// The member sheets of a default document, as their sheets store them.
QByteArray defaultMember(int kind) {
    platform::FlexGrid g;
    sheets::layOutDefaultSheet(g, static_cast<model::ObjectKind>(kind));
    return platform::gridFileText(g, platform::GridContentAll);
}

} // namespace

// The first New builds the template from the six default sheets, even with a working
// copy "$" of another document left in the temporary folder, and starts from it; a
// later New only copies the template, whatever it holds; a template that is no input
// document is built again.
TEST_F(Document, NewStartsFromTheBlankTemplate) {
    input(dir.filePath("beam.inp"));
    ASSERT_TRUE(QFile::copy(dir.filePath("beam.inp"), workingCopy())); // a stale "$"
    fncMdiNewDocument();
    const QString templ = blankTemplatePath();
    ASSERT_TRUE(model::isInputDocument(templ));
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(platform::archiveReadMember(templ, model::memberName(kind)), defaultMember(kind))
            << kind;
    EXPECT_EQ(bytes(workingCopy()), bytes(templ));
    EXPECT_EQ(frame.title, "Kova - (New File)");

    // The template as the user left it is copied as it is.
    ASSERT_TRUE(QFile::remove(templ));
    ASSERT_TRUE(QFile::copy(dir.filePath("beam.inp"), templ));
    fncMdiNewDocument();
    EXPECT_EQ(bytes(workingCopy()), bytes(dir.filePath("beam.inp")));

    write(templ, "not an archive");
    fncMdiNewDocument();
    EXPECT_EQ(platform::archiveReadMember(templ, model::memberName(1)), defaultMember(1));
    EXPECT_EQ(bytes(workingCopy()), bytes(templ));
    EXPECT_TRUE(ports.messages.shown.empty());
}

// The default sounds: no media folder beside the program, no sound paths (nothing plays).
TEST_F(Document, NewFindsNoMediaFolderBesideTheTests) {
    ASSERT_FALSE(QDir(QCoreApplication::applicationDirPath()).exists("media"));
    gMediaPath = "/elsewhere";
    fncMdiNewDocument();
    EXPECT_EQ(gMediaPath, "");
    EXPECT_EQ(util::mediaFilePath(gMediaPath, "chimes.wav"), "");
}

// File > New with unsaved edits: No keeps everything; Yes closes the windows and makes a
// new document.
TEST_F(Document, NewAsksBeforeUnsavedEditsAreLost) {
    const QString path = input(dir.filePath("a.inp"));
    ASSERT_TRUE(fncMdiOpenFile(path));
    gSaved = false;
    ports.messages.answers = {Answer::No};
    EXPECT_FALSE(fncMdiFileManage(0));
    EXPECT_EQ(gFilePath, path);
    EXPECT_TRUE(windows.calls.isEmpty());
    ports.messages.answers = {Answer::Yes};
    EXPECT_TRUE(fncMdiFileManage(0));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList(2, "Object(s) have not been saved.  Create a file ?"));
    EXPECT_EQ(ports.messages.shown.back().defaultButton, 1);
    EXPECT_EQ(windows.calls.first(), "close all");
    EXPECT_EQ(gFilePath, "");
    EXPECT_TRUE(gSaved);
    EXPECT_EQ(frame.title, "Kova - (New File)");
}

// What opens and what does not. Only an input document that the program finds opens;
// anything else says "Can't open" with the path (and, for a file that is there, why),
// leaves the recent list and keeps the document, its working copy and everything else
// as they were.
TEST_F(Document, OpenTakesOnlyInputDocuments) {
    newDocument();
    const QString good =
        input(dir.filePath("deep/" + QString(70, 'a') + "/" + QString(70, 'b') + "/good.inp"));
    write(dir.filePath("x.inp"), "Use|Depth\n1|2\n");
    input(dir.filePath(".hidden.inp"));
    QDir().mkpath(dir.filePath("folder.inp"));
    platform::archiveWriteMember(dir.filePath("partial.inp"), model::memberName(0), "x");
    for (int kind = 0; kind < 5; ++kind)
        platform::archiveWriteMember(dir.filePath("five.inp"), model::memberName(kind),
                                     defaultMember(kind));
    struct Case {
        QString path;
        bool opens;
        QString why; // for a file that is there but does not open
    };
    const Case cases[] = {
        {dir.filePath("missing.inp"), false, {}},
        {dir.filePath("x.inp"), false, "not an input document: Not a zip archive"},
        {dir.filePath(".hidden.inp"), false, {}},
        {dir.filePath("folder.inp"), false, {}},
        {dir.filePath("partial.inp"), false, "Member \"$0.Kova\": not a grid file"},
        {dir.filePath("five.inp"), false, "not an input document: no member \"$5.Kova\""},
        {good, true, {}},
    };
    const QByteArray blank = bytes(workingCopy());
    ports.status.setText("Status", "Idle");
    platform::gJobState = platform::JobEnded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        util::gRecentPath[0] = c.path;
        ports.messages.shown.clear();
        EXPECT_EQ(fncMdiOpenFile(c.path), c.opens);
        if (c.opens) {
            EXPECT_TRUE(ports.messages.shown.empty());
            EXPECT_EQ(gFilePath, c.path);
            EXPECT_EQ(recent(), QStringList{c.path});
            EXPECT_EQ(frame.title, documentCaption(c.path, 128));
            EXPECT_EQ(bytes(model::workingCopyPath(c.path)), bytes(c.path));
        } else {
            EXPECT_EQ(ports.messages.prompts(),
                      QStringList{"Can't open " + c.path +
                                  (c.why.isEmpty() ? QString() : " (" + c.why + ").")});
            EXPECT_EQ(ports.messages.shown[0].icon, platform::Icon::Information);
            EXPECT_EQ(gFilePath, "");
            EXPECT_TRUE(recent().isEmpty());
            EXPECT_EQ(frame.title, "Kova - (New File)");
            EXPECT_EQ(bytes(workingCopy()), blank);
        }
        EXPECT_TRUE(gSaved);
    }
    // The caption holds the path shortened to 128 characters.
    EXPECT_GT(good.size(), 128);
    EXPECT_EQ(frame.title, "Kova - " + util::fncUtilShortenPath(good, 128));
    // Neither the job state, the panels, gBatch nor any window changed.
    EXPECT_EQ(platform::gJobState, platform::JobEnded);
    EXPECT_EQ(ports.status.text("Status"), "Idle");
    EXPECT_FALSE(gBatch);
    EXPECT_TRUE(windows.calls.isEmpty());
}

// Save As of a document opened under a long path: the user's file is the working copy,
// written whole; the old working copy goes, the new one is named after the new file; the
// recent list and the caption (40 characters) show the new path.
TEST_F(Document, SaveAsRenamesTheWorkingCopy) {
    newDocument();
    const QString first = input(dir.filePath(QString(50, 'f') + "/first.inp"));
    ASSERT_TRUE(fncMdiOpenFile(first));
    gSaved = false;
    const QString second = dir.filePath("new folder/" + QString(30, 's') + "/second.inp");
    QDir().mkpath(QFileInfo(second).absolutePath());
    ports.files.choose({second});
    EXPECT_TRUE(fncMdiFileManage(3));

    ASSERT_EQ(ports.files.saved.size(), 1u);
    const platform::FileDialogRequest& r = ports.files.saved[0];
    EXPECT_EQ(r.title, "Kova - Save As");
    EXPECT_EQ(r.filters, QStringList({"Input Files (*.inp)", "All Files (*.*)"}));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultSuffix, "inp");
    EXPECT_EQ(r.initialName, first);
    EXPECT_TRUE(r.overwritePrompt && r.createPrompt && r.refuseReadOnly);
    // The new file did not exist: the create question came and was answered Yes.
    EXPECT_EQ(ports.messages.shown.size(), 1u);

    EXPECT_EQ(windows.calls.first(), "close all");
    EXPECT_EQ(bytes(second), bytes(first));
    // The new document's "$" stays; the opened one's went with its name.
    EXPECT_EQ(workingCopies(), QStringList({"$", "$second.inp"}));
    EXPECT_EQ(gFilePath, second);
    EXPECT_TRUE(gSaved);
    EXPECT_EQ(recent(), QStringList({second, first}));
    EXPECT_EQ(frame.title, "Kova - " + util::fncUtilShortenPath(second, 40));
    EXPECT_NE(frame.title, "Kova - " + util::fncUtilShortenPath(second, 128));
}

// Save of a never-saved document goes through Save As; Save As cancelled saves nothing
// and closes nothing. Save of an opened document closes the windows and writes it. When
// a window refuses to close, nothing is saved.
TEST_F(Document, SaveGoesThroughSaveAsWhenTheDocumentHasNoPath) {
    newDocument();
    gSaved = false;
    ports.files.cancel();
    EXPECT_FALSE(fncMdiFileManage(2));
    EXPECT_EQ(ports.files.saved.size(), 1u);
    EXPECT_EQ(ports.files.saved[0].initialName, "");
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_FALSE(gSaved);

    const QString path = input(dir.filePath("a.inp"));
    ASSERT_TRUE(fncMdiOpenFile(path));
    write(workingCopy(), bytes(input(dir.filePath("edited.inp"), "pretensioned")));
    gSaved = false;
    EXPECT_TRUE(fncMdiFileManage(2));
    EXPECT_EQ(ports.files.saved.size(), 1u); // no dialog this time
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_EQ(bytes(path), bytes(dir.filePath("edited.inp")));
    EXPECT_EQ(workingCopies(), QStringList({"$", "$a.inp"}));
    EXPECT_EQ(frame.title, "Kova - " + util::fncUtilShortenPath(path, 40));

    windows.childRefuses = true;
    gSaved = false;
    write(workingCopy(), "changed");
    EXPECT_FALSE(fncMdiFileManage(2));
    EXPECT_EQ(bytes(path), bytes(dir.filePath("edited.inp")));
    EXPECT_FALSE(gSaved);
    EXPECT_THROW(fncMdiFileManage(4), platform::InternalError);
}

// A document saved in a folder that has since become read-only: Save says why, nothing
// changes, and the close question's Yes keeps the main window open.
TEST_F(Document, SaveIntoAReadOnlyFolderFails) {
    newDocument();
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + "/b.inp";
    ports.files.choose({target});
    ASSERT_TRUE(fncMdiFileManage(3));
    const QByteArray before = bytes(target);
    ports.messages.shown.clear();
    const auto enter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                       QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(folder, enter);
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | enter);
    gSaved = false;
    bool saved = true;
    bool closes = true;
    kova::testing::asOrdinaryUser([&] {
        saved = fncMdiFileManage(2);
        ports.messages.answers = {Answer::Yes};
        closes = fncMdiQueryUnsaved();
    });
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(closes);
    ASSERT_EQ(ports.messages.shown.size(), 3u);
    EXPECT_TRUE(ports.messages.prompts()[0].startsWith("Can't write " + target + " ("))
        << ports.messages.prompts()[0].toStdString();
    EXPECT_EQ(ports.messages.prompts()[1], "Save changes of objects in " + target + " ?");
    EXPECT_TRUE(ports.messages.prompts()[2].startsWith("Can't write " + target + " ("));
    EXPECT_EQ(bytes(target), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"b.inp"});
    EXPECT_FALSE(gSaved);
    EXPECT_EQ(gFilePath, target);
    EXPECT_EQ(workingCopies(), QStringList{"$b.inp"});
}

// The question when the main window closes, by answer.
TEST_F(Document, CloseQuestion) {
    newDocument();
    const QString path = input(dir.filePath("a.inp"));
    ASSERT_TRUE(fncMdiOpenFile(path)); // its working copy; the new document's "$" stays
    struct Case {
        const char* what;
        QString file;  // the document's path
        bool saved;    // gSaved
        Answer answer; // to the question
        bool dialog;   // the Save As dialog answers with a file
        bool closes;
        const char* prompt;
    };
    const Case cases[] = {
        {"nothing unsaved", "", true, Answer::Yes, false, true, nullptr},
        {"cancel", path, false, Answer::Cancel, false, false, "Save changes of objects in PATH ?"},
        {"no", path, false, Answer::No, false, true, "Save changes of objects in PATH ?"},
        {"yes, saved", path, false, Answer::Yes, false, true, "Save changes of objects in PATH ?"},
        {"yes, new file, dialog cancelled", "", false, Answer::Yes, false, false,
         "Save changes of objects in a new file ?"},
        {"yes, new file, saved", "", false, Answer::Yes, true, true,
         "Save changes of objects in a new file ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ports.messages.shown.clear();
        ports.messages.answers = {c.answer, Answer::Yes}; // then the create question
        if (c.dialog) ports.files.choose({dir.filePath("new.inp")});
        gFilePath = c.file;
        gSaved = c.saved;
        EXPECT_EQ(fncMdiQueryUnsaved(), c.closes);
        if (!c.prompt) {
            EXPECT_TRUE(ports.messages.shown.empty());
            continue;
        }
        ASSERT_FALSE(ports.messages.shown.empty());
        EXPECT_EQ(ports.messages.shown[0].prompt, QString(c.prompt).replace("PATH", path));
        EXPECT_EQ(ports.messages.shown[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(ports.messages.shown[0].defaultButton, 0);
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("new.inp")));
}

// A recent item: the question, Close All, the path opened; a deleted file says so and
// leaves the list; gBatch stays as it was and nothing is calculated.
TEST_F(Document, RecentItems) {
    newDocument();
    const QString a = input(dir.filePath("a.inp"));
    const QString b = input(dir.filePath("b.inp"));
    ASSERT_TRUE(fncMdiOpenFile(a));
    ASSERT_TRUE(fncMdiOpenFile(b));
    gSaved = false;
    gBatch = true;
    ports.messages.answers = {Answer::No};
    fncMdiRecentPath(a);
    EXPECT_EQ(gFilePath, b);
    EXPECT_TRUE(windows.calls.isEmpty());

    ports.messages.answers = {Answer::Yes};
    fncMdiRecentPath(a);
    EXPECT_EQ(gFilePath, a);
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_EQ(recent(), QStringList({a, b}));

    ASSERT_TRUE(QFile::remove(b));
    fncMdiRecentPath(b);
    EXPECT_EQ(ports.messages.prompts().last(), "Can't open " + b);
    EXPECT_EQ(recent(), QStringList{a});
    EXPECT_EQ(gFilePath, a);
    EXPECT_TRUE(gBatch);
    EXPECT_TRUE(starts.isEmpty());
}

// File > Open: the dialog's request; Cancel leaves the windows closed and the document
// as it was; one file only opens; A, B and C are calculated C first, a missing B
// skipped, with gBatch true during the list and false after it.
TEST_F(Document, OpenDialogWithOneOrSeveralFiles) {
    newDocument();
    gBatch = true;
    ports.files.cancel();
    EXPECT_TRUE(fncMdiFileManage(1));
    ASSERT_EQ(ports.files.opened.size(), 1u);
    const platform::FileDialogRequest& r = ports.files.opened[0];
    EXPECT_EQ(r.title, "Kova - Open");
    EXPECT_EQ(r.filters, QStringList({"Input Files (*.inp)", "All Files (*.*)"}));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.defaultSuffix, "inp");
    EXPECT_EQ(r.initialName, "*.inp");
    EXPECT_TRUE(r.multiSelect);
    EXPECT_EQ(windows.calls, QStringList{"close all"});
    EXPECT_EQ(gFilePath, "");

    const QString a = input(dir.filePath("A.inp"));
    const QString c = input(dir.filePath("C.inp"));
    const QString b = dir.filePath("B.inp");
    ports.files.choose({a});
    fncMdiFileManage(1);
    EXPECT_EQ(gFilePath, a);
    EXPECT_FALSE(gBatch);
    EXPECT_TRUE(starts.isEmpty());

    ports.files.choose({a, b, c});
    fncMdiFileManage(1);
    EXPECT_EQ(starts, QStringList({c + " batch", a + " batch"}));
    EXPECT_EQ(ports.messages.prompts(), QStringList{"Can't open " + b});
    EXPECT_FALSE(gBatch);
    EXPECT_EQ(gFilePath, a);
}

namespace {

// A copy of `source` whose member `kind` lost its "merge" record: the archive is whole,
// the member's fourth line is no longer the one it must be.
QString damagedCopy(const QString& source, const QString& target, int kind) {
    if (source != target) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(source, target));
    }
    const QByteArray member =
        platform::archiveReadMember(target, model::memberName(kind)).value_or(QByteArray());
    QList<QByteArray> lines = member.split('\n');
    EXPECT_TRUE(lines.size() > 4 && lines[3].startsWith("merge\t"));
    lines.removeAt(3);
    EXPECT_TRUE(platform::archiveWriteMember(target, model::memberName(kind), lines.join('\n')));
    return target;
}

} // namespace

// A document whose member k is damaged does not open, whichever sheet it is and whichever
// way it comes: "Can't open" with the path and the member's own message, and the
// current document (its path, caption, recent list, working copy, unsaved state) stays
// as it was. Where the windows close only once the file is known to open (a recent item,
// a drop), they stay open; a list ends (the command line, a drop) or skips it (several
// files chosen in File > Open). The damaged file here has the current document's name,
// in another folder, so that its working copy would be the current one's.
TEST_F(Document, ADamagedMemberRefusesTheOpenAndKeepsTheDocument) {
    newDocument();
    const QString current = input(dir.filePath("here/beam.inp"));
    const QString good = input(dir.filePath("good.inp"));
    ASSERT_TRUE(fncMdiOpenFile(current));
    write(workingCopy(), bytes(input(dir.filePath("edited.inp"), "pretensioned")));
    gSaved = false; // unsaved edits in the working copy
    const QByteArray edits = bytes(workingCopy());
    const QStringList recentBefore = recent();
    const QString caption = frame.title;
    ASSERT_EQ(recentBefore, QStringList({current}));
    const auto recentSlots = util::gRecentPath;

    const auto expectKept = [&] {
        EXPECT_EQ(gFilePath, current);
        EXPECT_FALSE(gSaved);
        EXPECT_EQ(frame.title, caption);
        EXPECT_EQ(recent(), recentBefore);
        EXPECT_EQ(bytes(workingCopy()), edits);
        EXPECT_TRUE(starts.isEmpty());
    };
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        const QString damaged = damagedCopy(good, dir.filePath("there/beam.inp"), kind);
        const QString message = "Can't open " + damaged + " (Member \"" +
                                model::memberName(kind) +
                                "\": line 4: \"merge\" record expected).";
        struct Path {
            const char* what;
            std::function<void()> open;
            QStringList windowCalls; // the windows closed on the way
        };
        const Path paths[] = {
            {"open", [&] { EXPECT_FALSE(fncMdiOpenFile(damaged)); }, {}},
            {"recent item", [&] { fncMdiRecentPath(damaged); }, {}},
            {"drop", [&] { fncMdiDropFiles({damaged, good}); }, {}},
            {"command line", [&] { processCommandLine({damaged, good}); }, {}},
            {"File > Open, one file",
             [&] {
                 ports.files.choose({damaged});
                 fncMdiFileManage(1);
             },
             {"close all"}},
        };
        for (const Path& p : paths) {
            SCOPED_TRACE(p.what);
            windows.calls.clear();
            ports.messages.shown.clear();
            ports.messages.answers = {Answer::Yes}; // discard the edits: the open goes on
            p.open();
            expectKept();
            EXPECT_EQ(ports.messages.prompts().filter("Can't open"), QStringList{message});
            ASSERT_FALSE(ports.messages.shown.empty());
            EXPECT_EQ(ports.messages.shown.back().icon, platform::Icon::Information);
            EXPECT_EQ(windows.calls, p.windowCalls);
        }
        // Several files chosen: the damaged one is skipped, the other runs.
        ports.messages.shown.clear();
        ports.messages.answers = {Answer::Yes};
        ports.files.choose({good, damaged});
        fncMdiFileManage(1);
        EXPECT_EQ(ports.messages.prompts().filter("Can't open"), QStringList{message});
        EXPECT_EQ(starts, QStringList{good + " batch"});
        // Back to the document with its edits for the next kind.
        starts.clear();
        ASSERT_TRUE(fncMdiOpenFile(current));
        write(workingCopy(), edits);
        gSaved = false;
        util::gRecentPath = recentSlots;
    }
}

// A working copy whose member was damaged after the document opened is not saved over
// the user's file: Save says why and the document stays unsaved.
TEST_F(Document, ADamagedWorkingCopyIsNotSavedOverTheFile) {
    newDocument();
    const QString path = input(dir.filePath("a.inp"));
    ASSERT_TRUE(fncMdiOpenFile(path));
    const QByteArray file = bytes(path);
    damagedCopy(workingCopy(), workingCopy(), 4);
    gSaved = false;
    EXPECT_FALSE(fncMdiFileManage(2));
    EXPECT_EQ(ports.messages.prompts(),
              QStringList{"Can't write " + path +
                          " (Member \"$4.Kova\": line 4: \"merge\" record expected)."});
    EXPECT_EQ(bytes(path), file);
    EXPECT_FALSE(gSaved);
    EXPECT_EQ(gFilePath, path);
}

namespace {

// A copy of `source` at `target` whose member `kind` has the column record of `key`
// renamed `renamed`, as an editor of the file would leave it.
QString renamedColumnCopy(const QString& source, const QString& target, int kind,
                          const QByteArray& key, const QByteArray& renamed) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    const QByteArray member =
        platform::archiveReadMember(target, model::memberName(kind)).value_or(QByteArray());
    QList<QByteArray> lines = member.split('\n');
    int found = 0;
    for (QByteArray& line : lines) {
        QList<QByteArray> fields = line.split('\t'); // col, index, key, ...
        if (fields.size() > 2 && fields[0] == "col" && fields[2] == key) {
            fields[2] = renamed;
            line = fields.join('\t');
            ++found;
        }
    }
    EXPECT_EQ(found, 1) << key.toStdString();
    EXPECT_TRUE(platform::archiveWriteMember(target, model::memberName(kind), lines.join('\n')));
    return target;
}

// A copy of `source` at `target` whose member `kind` holds `text` in the first data row's
// cell of `key`.
QString cellCopy(const QString& source, const QString& target, int kind, const QString& key,
                 const QString& text) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    platform::FlexGrid g;
    EXPECT_TRUE(platform::loadGridFileText(
        g, platform::archiveReadMember(target, model::memberName(kind)).value_or(QByteArray()),
        platform::GridContentAll));
    g.setText(g.fixedRows(), key, text);
    EXPECT_TRUE(platform::archiveWriteMember(target, model::memberName(kind),
                                             platform::gridFileText(g, platform::GridContentAll)));
    return target;
}

} // namespace

// The example beam with its Bar member's column "Depth" renamed "Depxh" does not open:
// the readers find columns by key, so both bars would run at depth 0 while the sheet,
// which takes cells by position, showed 540 and 60. The message names the member and the
// column, and the current document stays as it was. Any column a reader takes counts; a
// value the run refuses cell by cell opens (files may hold it; Start refuses it).
TEST_F(Document, AMemberLackingAColumnOfItsReaderDoesNotOpen) {
    const QString example = QStringLiteral(KOVA_FIXTURES_DIR "/../../examples/rc-beam.inp");
    newDocument();
    const QString current = input(dir.filePath("here/current.inp"));
    ASSERT_TRUE(fncMdiOpenFile(current));
    write(workingCopy(), bytes(input(dir.filePath("edited.inp"), "pretensioned")));
    gSaved = false; // unsaved edits in the working copy
    const QByteArray edits = bytes(workingCopy());
    const QString caption = frame.title;
    const QStringList recentBefore = recent();

    struct Case {
        int kind;
        const char* key;
        const char* renamed;
    };
    const Case cases[] = {{2, "Depth", "Depxh"},
                          {0, "Half Span Fiber Number", "Half Span Fiber Numbers"},
                          {1, "Left", "left"},
                          {5, "Shear Force", "Shear"},
                          {3, "Number", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString damaged =
            renamedColumnCopy(example, dir.filePath("there/rc-beam.inp"), c.kind, c.key, c.renamed);
        ports.messages.shown.clear();
        EXPECT_FALSE(fncMdiOpenFile(damaged));
        EXPECT_EQ(ports.messages.prompts(),
                  QStringList{"Can't open " + damaged + " (Member \"" + model::memberName(c.kind) +
                              "\": no column \"" + c.key + "\")."});
        ASSERT_FALSE(ports.messages.shown.empty());
        EXPECT_EQ(ports.messages.shown.back().icon, platform::Icon::Information);
        EXPECT_EQ(gFilePath, current);
        EXPECT_FALSE(gSaved);
        EXPECT_EQ(frame.title, caption);
        EXPECT_EQ(recent(), recentBefore);
        EXPECT_EQ(bytes(workingCopy()), edits);
    }

    // Cells out of their column's rule open.
    const QString number = cellCopy(example, dir.filePath("n/rc-beam.inp"), 2, "Number", "40000");
    EXPECT_TRUE(fncMdiOpenFile(number));
    const QString fibers =
        cellCopy(example, dir.filePath("f/rc-beam.inp"), 0, "Half Span Fiber Number", "2.5");
    EXPECT_TRUE(fncMdiOpenFile(fibers));
    EXPECT_EQ(gFilePath, fibers);
}
