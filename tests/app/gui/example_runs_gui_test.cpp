// The pre-tensioned example run from the real main window's Start, offscreen, as a user
// runs it: the default settings with the pauses off, and a failure to converge asked
// about ("Continue anyway ?": "ConvergenceContinueOnFailure" off, no batch). Once its
// strands have given out the section carries nothing but round-off; the run ends there
// with "Compression force = tension force = 0." at either curvature step, without one
// failure box.
#include "app/close_chain.h"
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "charts/gui/chart_openers.h"
#include "common/answer_book.h"
#include "common/hooked_pump.h"
#include "common/main_window_session.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "solver/solver_table.h"
#include "tables/gui/table_openers.h"
#include "util/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kova;
using kova::app::gui::MdiMain;
using platform::gJobState;

namespace {

class PretensionedExampleWindow : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::ScopedPorts ports;
    kova::testing::AnswerBook answers;
    kova::testing::HookedPump pump;
    std::unique_ptr<MdiMain> w;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path()); // no settings file yet: every default
        util::fncUtilIniWrite("Option", "MessagesPauseWatch", "0");
        util::fncUtilIniWrite("Option", "MessagesPauseLiveLoad", "0");
        platform::Ports p = platform::ports();
        p.pump = &pump;
        platform::installPorts(p);
        gJobState = platform::JobEdit;
        app::resetProgramEnding();
        solver::layoutSolverTable(); // no steps left from another test
        w = std::make_unique<MdiMain>();
        w->setEndProgram([] {});
        ASSERT_TRUE(kova::testing::showMainWindow(*w));
        charts::gui::installChartWindows();
        tables::gui::installTableWindows();
    }
    void TearDown() override { kova::testing::closeMainWindow(w); }

    // Opens a copy of the example, puts `step` into the step box and clicks Start; the
    // solver runs inside the click.
    void runAt(const QString& step) {
        const QString input = dir.filePath("pretensioned-beam.inp");
        const QDir examples(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples"));
        ASSERT_TRUE(QFile::copy(examples.filePath("pretensioned-beam.inp"), input));
        ASSERT_TRUE(app::fncMdiOpenFile(input));
        w->stepBox()->setEditText(step);
        ASSERT_EQ(w->stepBox()->currentText(), step);
        w->button("Start")->trigger();
        EXPECT_EQ(gJobState, platform::JobEnded);
    }

    // The Log table's messages of the run, oldest first.
    static QStringList logMessages() {
        const platform::FlexGrid& log = solver::logTable();
        QStringList out;
        for (int r = log.rows() - 1; r >= log.fixedRows(); --r)
            out << log.text(r, "Message");
        return out;
    }

    void expectCleanEnd(const QString& step) {
        EXPECT_EQ(answers.prompts.count("Curvature step for loading is " + step +
                                        ".  Are you sure to start ?"),
                  1);
        EXPECT_EQ(answers.prompts.count("Convergence failed."), 0);
        EXPECT_EQ(answers.prompts.count("Continue anyway ?"), 0);
        EXPECT_EQ(answers.prompts.count("Compression force = tension force = 0."), 1);
        const QStringList log = logMessages();
        EXPECT_FALSE(log.contains("Convergence failed."));
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log.mid(log.size() - 3),
                  QStringList(
                      {"Solver start.", "Compression force = tension force = 0.", "Solver end."}));
    }
};

TEST_F(PretensionedExampleWindow, EndsCleanlyAtTheSchemeStep) {
    runAt("Scheme");
    expectCleanEnd("Scheme");
}

TEST_F(PretensionedExampleWindow, EndsCleanlyAtTheStepOfOneHundredthMicro) {
    runAt("0.01");
    expectCleanEnd("0.01");
}

} // namespace
