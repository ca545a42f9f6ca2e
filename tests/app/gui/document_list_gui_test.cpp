// A list of documents from the command line in the real main window, offscreen, run from
// the event loop as the program runs its command line: what each document leaves behind.
// The windows a run closes go while the next document runs, not at the end of the list;
// after Window > Close All nothing of the documents is kept: no child window, no loaded
// table or chart window, neither the Log nor the Solver table holds rows, Qt's cache of
// drawn pixmaps (where every message box leaves its icons) is emptied, and no more widgets
// live than after a single document.
#include "../run_fixture.h"
#include "app/batch_runs.h"
#include "app/gui/mdi_main.h"
#include "charts/chart_registry.h"
#include "charts/gui/chart_openers.h"
#include "common/hooked_pump.h"
#include "common/main_window_session.h"
#include "common/waits.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "tables/table_window.h"
#include "util/document.h"
#include "util/settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using kova::app::gui::MdiMain;

namespace {

class DocumentList : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports; // every box takes its default: the start question OK
    kova::testing::HookedPump pump;
    std::unique_ptr<MdiMain> w;
    QStringList files; // copies of the example reinforced-concrete beam

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(kova::testing::useShortRunSettings(dir.path()));
        util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
        util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
        util::fncUtilIniWrite("mdiMain", "ToolToolBar_Step", "Scheme");
        platform::Ports p = platform::ports();
        p.pump = &pump;
        platform::installPorts(p);
        platform::gJobState = platform::JobEdit;
        solver::layoutSolverTable();
        w = std::make_unique<MdiMain>();
        ASSERT_TRUE(kova::testing::showMainWindow(*w));
        charts::gui::installChartWindows();
        tables::gui::installTableWindows();
        const QString example =
            QDir(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples")).filePath("rc-beam.inp");
        for (const char* name : {"a.inp", "b.inp", "c.inp", "d.inp"}) {
            files << dir.filePath(name);
            ASSERT_TRUE(QFile::copy(example, files.last()));
        }
    }
    void TearDown() override {
        pump.hook = nullptr;
        kova::testing::closeMainWindow(w);
    }

    // Runs `body` from the event loop, as a timer or a menu click runs a command.
    void fromEventLoop(const std::function<void()>& body) {
        QEventLoop loop;
        QTimer::singleShot(0, w.get(), [&] {
            body();
            loop.quit();
        });
        loop.exec();
    }
    void runList(const QStringList& list) {
        fromEventLoop([&] { app::processCommandLine(list); });
    }
    // Child window objects alive: open, or closed and not yet deleted.
    int subWindowObjects() const {
        return int(w->mdiArea()->findChildren<QMdiSubWindow*>().size());
    }
    // Window > Close All, then the event loop until the closed windows have gone.
    ::testing::AssertionResult closeAll() {
        QAction* item = w->item("mnuWindowAll", 2);
        if (!item->isEnabled()) return ::testing::AssertionFailure() << "Close All is off";
        fromEventLoop([item] { item->trigger(); });
        if (!QTest::qWaitFor([this] { return subWindowObjects() == 0; }, kova::testing::kWaitMs))
            return ::testing::AssertionFailure() << subWindowObjects() << " windows stayed";
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// The list runs inside one command; the windows each run closes (the last document's,
// at its start) are deleted when the next document is done, so no more than two
// documents' windows ever live at once, however long the list.
TEST_F(DocumentList, TheWindowsOfADocumentGoWhileTheListGoesOn) {
    QMap<QString, int> mostAlive; // by document, while it runs
    pump.hook = [&] {
        int& most = mostAlive[util::gFilePath];
        most = std::max(most, subWindowObjects());
    };
    runList(files);
    pump.hook = nullptr;
    const int perDocument = int(w->mdiArea()->subWindowList().size()); // the last one's, open
    ASSERT_GT(perDocument, 0);
    ASSERT_EQ(mostAlive.size(), files.size());
    for (const QString& file : files)
        EXPECT_LE(mostAlive[file], 2 * perDocument) << file.toStdString();
}

// One document, Close All; then four more, Close All: the second time leaves what the
// first left, and the tables and chart windows hold nothing of the documents.
TEST_F(DocumentList, CloseAllLeavesNothingOfTheDocuments) {
    runList({files.first()});
    ASSERT_TRUE(closeAll());
    const qsizetype widgets = QApplication::allWidgets().size();

    runList(files);
    ASSERT_EQ(platform::gJobState, platform::JobEnded);
    QPixmap drawn(8, 8);
    drawn.fill(Qt::red);
    const QPixmapCache::Key cached = QPixmapCache::insert(drawn);
    ASSERT_TRUE(QPixmapCache::find(cached, &drawn));
    platform::FlexGrid& log = solver::logTable(); // open, with a row for every event
    ASSERT_GT(log.rows(), log.fixedRows());
    ASSERT_GT(solver::solverTable().rows(), 4);
    ASSERT_TRUE(closeAll());

    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    for (int k = 0; k < charts::kChartSlots; ++k)
        EXPECT_EQ(charts::gChartForms.loaded(k), nullptr) << "chart " << k;
    for (int k = 0; k < tables::kTableSlots; ++k)
        EXPECT_EQ(tables::gTableForms.loaded(k), nullptr) << "table " << k;
    EXPECT_EQ(log.rows(), 0);     // they are in the log file, read again at the next open
    EXPECT_EQ(solver::solverTable().rows(), 0);
    EXPECT_GT(QFile(solver::logFilePath()).size(), 0);
    EXPECT_FALSE(QPixmapCache::find(cached, &drawn));
}
