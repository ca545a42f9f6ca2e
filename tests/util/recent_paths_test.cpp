// The recent-path list: slot contents and menu states worked out by hand from the add,
// move and remove rules.
#include "util/recent_paths.h"

#include "util/settings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kova::util;

namespace {

// The File menu as the list last showed it.
struct MenuState : RecentPathMenu {
    bool separator = true;
    QString caption[5];
    bool visible[5] = {true, true, true, true, true};
    int refreshes = 0;

    void setSeparatorVisible(bool v) override {
        separator = v;
        ++refreshes;
    }
    void setItem(int index, const QString& c, bool v) override {
        caption[index] = c;
        visible[index] = v;
    }
    // The captions of the visible items, top to bottom.
    QStringList shown() const {
        QStringList out;
        for (int k = 0; k < 5; ++k)
            if (visible[k]) out << caption[k];
        return out;
    }
};

QStringList slotTexts() {
    QStringList out;
    for (const QString& s : gRecentPath)
        out << s;
    return out;
}

class RecentPaths : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file;
    MenuState menu;
    void SetUp() override {
        file = dir.filePath("Kova.ini");
        setSettingsFolder(dir.path());
        fncControlRecentPathLoadFile(menu, file); // no file: five empty slots
    }
    void TearDown() override { setSettingsFolder(QString()); }
    void add(std::initializer_list<const char*> paths) {
        for (const char* p : paths)
            fncControlRecentPathAdd(menu, p);
    }
};

} // namespace

TEST_F(RecentPaths, LoadWithoutSettingsHidesEverything) {
    EXPECT_EQ(slotTexts(), QStringList(6, QString()));
    EXPECT_FALSE(menu.separator);
    EXPECT_TRUE(menu.shown().isEmpty());
}

TEST_F(RecentPaths, AddMoveAndDrop) {
    struct Row {
        std::vector<const char*> before; // added in this order to an empty list
        const char* added;
        QStringList slotsAfter; // slots 0 to 5
    };
    const Row rows[] = {
        {{"A", "B"}, "C", {"A", "B", "C", "", "", ""}},
        {{"A", "B", "C"}, "C", {"A", "B", "C", "", "", ""}},             // already newest
        {{"A", "B", "C", "D"}, "B", {"A", "C", "D", "B", "", ""}},       // moved, order kept
        {{"A", "B", "C", "D", "E"}, "A", {"B", "C", "D", "E", "A", ""}}, // oldest of a full list
        {{"A", "B", "C", "D", "E"}, "F", {"B", "C", "D", "E", "F", ""}}, // oldest dropped
        {{"/x/a.inp"}, "/x/A.inp", {"/x/a.inp", "/x/A.inp", "", "", "", ""}}, // case counts
        {{"A"}, "", {"A", "", "", "", "", ""}}, // an empty path is no file
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.added);
        gRecentPath.fill(QString());
        for (const char* p : r.before)
            fncControlRecentPathAdd(menu, p);
        fncControlRecentPathAdd(menu, r.added);
        EXPECT_EQ(slotTexts(), r.slotsAfter);
    }
}

TEST_F(RecentPaths, MenuShowsNewestFirst) {
    add({"A", "B", "C"});
    // Items 0 and 1 stand for the empty slots 4 and 3; items 2, 3, 4 show slots 2, 1, 0.
    EXPECT_TRUE(menu.separator);
    EXPECT_FALSE(menu.visible[0]);
    EXPECT_FALSE(menu.visible[1]);
    EXPECT_EQ(menu.caption[2], "C");
    EXPECT_EQ(menu.caption[3], "B");
    EXPECT_EQ(menu.caption[4], "A");
    EXPECT_EQ(menu.shown(), (QStringList{"C", "B", "A"}));
}

TEST_F(RecentPaths, Remove) {
    add({"A", "B", "C", "D", "E"});
    const int before = menu.refreshes;
    fncControlRecentPathRemove(menu, "Z"); // not listed: no change, no refresh
    EXPECT_EQ(slotTexts(), (QStringList{"A", "B", "C", "D", "E", ""}));
    EXPECT_EQ(menu.refreshes, before);

    fncControlRecentPathRemove(menu, "A"); // the oldest: the rest move down one slot
    EXPECT_EQ(slotTexts(), (QStringList{"B", "C", "D", "E", "", ""}));
    EXPECT_EQ(menu.shown(), (QStringList{"E", "D", "C", "B"}));

    fncControlRecentPathRemove(menu, "D");
    EXPECT_EQ(slotTexts(), (QStringList{"B", "C", "E", "", "", ""}));
}

TEST_F(RecentPaths, SaveWritesAllFiveKeysAndLoadReadsThemBack) {
    add({"/p/one.inp", "/p/two words.inp"});
    fncControlRecentPathSave();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[RecentPath]\n0=/p/one.inp\n1=/p/two words.inp\n2=\n3=\n4=\n");

    gRecentPath.fill("junk");
    MenuState other;
    fncControlRecentPathLoad(other);
    EXPECT_EQ(slotTexts(), (QStringList{"/p/one.inp", "/p/two words.inp", "", "", "", ""}));
    EXPECT_EQ(other.shown(), (QStringList{"/p/two words.inp", "/p/one.inp"}));
}

TEST_F(RecentPaths, HandEditedGapIsLeftAsItIs) {
    ASSERT_EQ(fncUtilProfileWrite("RecentPath", "0", "A", file), 1);
    ASSERT_EQ(fncUtilProfileWrite("RecentPath", "2", "C", file), 1);
    fncControlRecentPathLoadFile(menu, file);
    EXPECT_FALSE(menu.visible[3]);      // slot 1 empty
    fncControlRecentPathAdd(menu, "D"); // fills the first empty slot
    EXPECT_EQ(slotTexts(), (QStringList{"A", "D", "C", "", "", ""}));
}
