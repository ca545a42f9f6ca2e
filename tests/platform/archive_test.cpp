// The archive of named members: add-or-replace, count, read and extract, refusal of
// foreign and damaged archives, and writes that fail without harming the archive.
#include "platform/archive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace kova::platform;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray memberText(int kind) {
    return QByteArray("member sheet ") + QByteArray::number(kind);
}

// An archive of the six members "$0.Kova" ... "$5.Kova".
void makeSixMembers(const QString& archive) {
    for (int k = 0; k < 6; ++k)
        ASSERT_TRUE(archiveWriteMember(archive, QString("$%1.Kova").arg(k), memberText(k)));
}

QByteArray randomBytes(int n) {
    QByteArray b(n, '\0');
    QRandomGenerator gen(12345);
    for (char& c : b)
        c = static_cast<char>(gen.bounded(256));
    return b;
}

} // namespace

TEST(Archive, AddCreatesThenReplacesByName) {
    QTemporaryDir dir;
    const QString archive = dir.filePath("$beam1.inp");
    makeSixMembers(archive); // the first add creates the archive
    EXPECT_EQ(archiveMemberCount(archive), 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(archiveReadMember(archive, QString("$%1.Kova").arg(k)), memberText(k));

    // Replacing: same count, new bytes, the other members untouched.
    QString error;
    ASSERT_TRUE(archiveWriteMember(archive, "$3.Kova", "replaced\n\tbytes", &error))
        << error.toStdString();
    EXPECT_EQ(archiveMemberCount(archive), 6);
    EXPECT_EQ(archiveReadMember(archive, "$3.Kova"), QByteArray("replaced\n\tbytes"));
    EXPECT_EQ(archiveReadMember(archive, "$4.Kova"), memberText(4));
    // No temporary file is left beside the archive.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"$beam1.inp"}));
}

TEST(Archive, MembersTravelThroughFiles) {
    QTemporaryDir dir;
    const QString archive = dir.filePath("doc.inp");
    const QString memberFile = dir.filePath("$2.Kova");
    const QByteArray big = randomBytes(300000); // larger than one read chunk
    writeFile(memberFile, big);
    QString error;
    ASSERT_TRUE(archiveAddMember(archive, "$2.Kova", memberFile, &error)) << error.toStdString();
    ASSERT_TRUE(QFile::remove(memberFile));
    ASSERT_TRUE(archiveExtractMember(archive, "$2.Kova", memberFile, &error))
        << error.toStdString();
    EXPECT_EQ(fileBytes(memberFile), big);

    EXPECT_FALSE(archiveAddMember(archive, "$3.Kova", dir.filePath("none"), &error));
    EXPECT_TRUE(error.contains(dir.filePath("none"))) << error.toStdString();
    EXPECT_EQ(archiveMemberCount(archive), 1);
}

TEST(Archive, UnreadableArchivesAndMissingMembersAreReported) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.inp");
    makeSixMembers(good);
    const QByteArray goodBytes = fileBytes(good);
    const QString foreign = dir.filePath("foreign.inp");
    writeFile(foreign, "KovaGrid 1\nnot an archive\n");
    const QString cut = dir.filePath("cut.inp");
    writeFile(cut, goodBytes.left(goodBytes.size() - 30)); // its directory cut off

    struct Case {
        const char* name;
        QString archive;
        QString member;
        QString mention; // the error names it
    };
    const Case cases[] = {
        {"missing archive", dir.filePath("missing.inp"), "$0.Kova", dir.filePath("missing.inp")},
        {"foreign file", foreign, "$0.Kova", foreign},
        {"cut archive", cut, "$0.Kova", cut},
        {"missing member", good, "$6.Kova", "$6.Kova"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QString error;
        EXPECT_FALSE(archiveReadMember(k.archive, k.member, &error).has_value());
        EXPECT_TRUE(error.contains(k.mention)) << error.toStdString();
        const QString target = dir.filePath("extracted");
        EXPECT_FALSE(archiveExtractMember(k.archive, k.member, target, &error));
        EXPECT_FALSE(QFile::exists(target));
        if (k.archive != good && QFile::exists(k.archive)) {
            EXPECT_FALSE(archiveMemberCount(k.archive, &error).has_value());
            EXPECT_TRUE(error.contains(k.archive)) << error.toStdString();
            // Adding to an archive that cannot be read does not overwrite it.
            const QByteArray before = fileBytes(k.archive);
            EXPECT_FALSE(archiveWriteMember(k.archive, "$0.Kova", "x", &error));
            EXPECT_EQ(fileBytes(k.archive), before);
        }
    }
}

TEST(Archive, WriteIntoReadOnlyFolderLeavesTheArchiveIntact) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString archive = folder + "/doc.inp";
    makeSixMembers(archive);
    const QByteArray before = fileBytes(archive);
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(dir.path(), readable | enter | QFile::WriteOwner);
    QFile::setPermissions(folder, readable | enter);
    QFile::setPermissions(archive, readable | QFile::WriteOwner);

    // The superuser writes anywhere: it writes as an ordinary user meanwhile.
    const bool super = geteuid() == 0;
    if (super) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    QString error;
    const bool written = archiveWriteMember(archive, "$1.Kova", "new", &error);
    const auto countMeanwhile = archiveMemberCount(archive); // reading is allowed
    if (super) {
        ASSERT_EQ(seteuid(0), 0);
    }
    QFile::setPermissions(folder, readable | enter | QFile::WriteOwner);

    EXPECT_EQ(countMeanwhile, 6);
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(archive)) << error.toStdString();
    EXPECT_EQ(fileBytes(archive), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"doc.inp"}));
}

// A disk that fills up while the new archive is written (the file-size limit stands in
// for it, and holds for every user): the former archive stays whole and readable.
TEST(Archive, WriteThatRunsOutOfSpaceLeavesTheArchiveIntact) {
    QTemporaryDir dir;
    const QString archive = dir.filePath("doc.inp");
    makeSixMembers(archive);
    const QByteArray before = fileBytes(archive);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit limited = old;
    limited.rlim_cur = static_cast<rlim_t>(before.size() + 4096);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    // Random bytes do not compress: the new archive outgrows the limit.
    const bool written = archiveWriteMember(archive, "$1.Kova", randomBytes(200000), &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(archive)) << error.toStdString();
    EXPECT_EQ(fileBytes(archive), before);
    EXPECT_EQ(archiveMemberCount(archive), 6);
    EXPECT_EQ(archiveReadMember(archive, "$1.Kova"), memberText(1));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"doc.inp"}));
}
