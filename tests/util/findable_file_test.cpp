// "A file the program finds": an existing regular file whose name does not begin with ".".
#include "util/findable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kova::util::isFindableFile;

TEST(FindableFile, RegularFilesThatAreNotHidden) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto touch = [&dir](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\t0\n");
    };
    QDir d(dir.path());
    ASSERT_TRUE(d.mkdir("folder.ss"));
    ASSERT_TRUE(d.mkdir(".settings"));
    touch("concrete.ss");
    touch(".hidden.ss");
    touch(".settings/steel.ss");
    ASSERT_TRUE(QFile::link(dir.filePath("concrete.ss"), dir.filePath("link.ss")));
    ASSERT_TRUE(QFile::link(dir.filePath("concrete.ss"), dir.filePath(".link.ss")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing.ss"), dir.filePath("dangling.ss")));

    struct Case {
        QString path;
        bool found;
    };
    const Case cases[] = {
        {dir.filePath("concrete.ss"), true},
        {dir.filePath(".hidden.ss"), false},        // hidden: its name begins with "."
        {dir.filePath(".settings/steel.ss"), true}, // a plain name in a hidden folder
        {dir.filePath("link.ss"), true},            // a link to a regular file
        {dir.filePath(".link.ss"), false},          // a hidden name, wherever it leads
        {dir.filePath("dangling.ss"), false},       // a link to nothing
        {dir.filePath("folder.ss"), false},         // a folder is no file
        {dir.filePath("missing.ss"), false},
        {dir.filePath("*.ss"), false}, // no wildcards
        {dir.filePath("concrete.ss") + QChar(u'\0'), false},
        {QString(), false},
        {QStringLiteral("/dev/null"), false}, // a device is no regular file
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFindableFile(c.path), c.found) << c.path.toStdString();

    // A relative path is taken from the current folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool relative = isFindableFile("concrete.ss");
    const bool relativeHidden = isFindableFile(".hidden.ss");
    QDir::setCurrent(previous);
    EXPECT_TRUE(relative);
    EXPECT_FALSE(relativeHidden);
}
