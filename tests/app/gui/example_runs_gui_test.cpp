// The examples run from the real main window's Start, offscreen, as a user runs them: the
// default settings with the pauses off, and a failure to converge asked about ("Continue
// anyway ?": "ConvergenceContinueOnFailure" off, no batch). With their own laws and with
// every Solid on the softening "Plane (e-Function)" law, at the step boxes "Scheme",
// "0.05" and "0.01", each run ends at its maximum curvature without one failure box, one
// question or one advice: past the peak a balance remains next to the last one, or a
// section that has lost its steel still balances elsewhere. The fine steps run to a
// maximum past the interesting part (201 micro on the Plane law; 700 micro for the
// pre-tensioned beam's own law, past where its run once ended).
#include "app/close_chain.h"
#include "app/document_commands.h"
#include "app/gui/mdi_main.h"
#include "charts/gui/chart_openers.h"
#include "common/answer_book.h"
#include "common/hooked_pump.h"
#include "common/main_window_session.h"
#include "common/softening_examples.h"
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
#include <algorithm>
#include <cctype>
#include <memory>

using namespace kova;
using kova::app::gui::MdiMain;
using platform::gJobState;

namespace {

struct ExampleRun {
    const char* example;
    bool plane;         // every Solid on "Plane (e-Function)"
    const char* step;   // the step box
    const char* micro;  // "CurvatureRange3To" in micro, empty: the default 2000
};

class ExampleWindow : public ::testing::TestWithParam<ExampleRun> {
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
        if (*GetParam().micro)
            util::fncUtilIniWrite("Option", "CurvatureRange3To",
                                  QString::number(QString(GetParam().micro).toDouble() * 1e-6));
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

    // Opens the example (or its Plane variant), puts the step into the step box and clicks
    // Start; the solver runs inside the click.
    void run() {
        const ExampleRun& r = GetParam();
        QString input = dir.filePath(QString(r.example) + ".inp");
        if (r.plane) {
            QString error;
            input = kova::testing::planeExampleInput(dir.path(), r.example, &error);
            ASSERT_FALSE(input.isEmpty()) << error.toStdString();
        } else {
            const QDir examples(QStringLiteral(KOVA_FIXTURES_DIR "/../../examples"));
            ASSERT_TRUE(QFile::copy(examples.filePath(QString(r.example) + ".inp"), input));
        }
        ASSERT_TRUE(app::fncMdiOpenFile(input));
        w->stepBox()->setEditText(r.step);
        ASSERT_EQ(w->stepBox()->currentText(), r.step);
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
};

TEST_P(ExampleWindow, EndsAtItsMaximumCurvatureWithoutAFailureBox) {
    run();
    const QString step = GetParam().step;
    const QString maximum = "Curvature reached maximum (" +
                            QString(*GetParam().micro ? GetParam().micro : "2000") + " Micro).";
    EXPECT_EQ(answers.prompts.count("Curvature step for loading is " + step +
                                    ".  Are you sure to start ?"),
              1);
    for (const char* fault : {"Convergence failed.", "Continue anyway ?", "Can't reach convergence.",
                              "Compression force = tension force = 0."})
        EXPECT_EQ(answers.prompts.count(fault), 0) << fault;
    for (const QString& prompt : answers.prompts)
        EXPECT_FALSE(prompt.startsWith("Consider modifications of settings")) << prompt.toStdString();
    EXPECT_EQ(answers.prompts.count(maximum), 1);
    const QStringList log = logMessages();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.mid(log.size() - 3), QStringList({"Solver start.", maximum, "Solver end."}));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleWindow,
    ::testing::Values(ExampleRun{"rc-beam", false, "Scheme", ""},
                      ExampleRun{"pretensioned-beam", false, "Scheme", ""},
                      ExampleRun{"pretensioned-beam", false, "0.01", "700"},
                      ExampleRun{"rc-beam", true, "Scheme", ""},
                      ExampleRun{"rc-beam", true, "0.05", "201"},
                      ExampleRun{"rc-beam", true, "0.01", "201"},
                      ExampleRun{"pretensioned-beam", true, "Scheme", ""},
                      ExampleRun{"pretensioned-beam", true, "0.05", "201"},
                      ExampleRun{"pretensioned-beam", true, "0.01", "201"}),
    [](const ::testing::TestParamInfo<ExampleRun>& info) {
        std::string name = std::string(info.param.example) + (info.param.plane ? "_plane_" : "_") +
                           info.param.step;
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

} // namespace
