// The headless runner: one calculation from an input file, without a display, for the
// end-to-end tests. Not installed and not a feature of the program.
//
//   kova_run [--step TEXT] [--start ok|cancel] [--overwrite yes|no] [--path fast|direct]
//            INPUT.inp SETTINGS.ini
//
// INPUT.inp becomes the current document (its working copy in the private temporary
// folder). A copy of SETTINGS.ini serves as the settings file "Kova.ini", in a private
// folder that also takes the log file, so the file given is never changed. The run is a
// batch run: the solver text file INPUT.inp.txt is written whatever "FileSolver" says and
// the solver's own message boxes are suppressed. The start question is answered OK and
// the overwrite question Yes unless --start / --overwrite say otherwise; every other box
// takes its default button. A pause (watch strain, live load) is resumed at once.
// --step sets the curvature-step box (default "Scheme"); --path the solver's path (default
// fast; direct evaluates every law through its dispatch and does the per-step output work
// in full).
//
// Output on stdout, one line per item, fields separated by TAB:
//   box  ICON  PROMPT     every message box, in order (line breaks in PROMPT shown as " | ")
//   log  MESSAGE  CURVATURE STEPS  CURVATURE  CALCULATION  STATUS  ITERATION  DIFF1  DIFF2
//                         the rows the Log table received, oldest first
// Exit status: 0 when the run ended (normally or early), 1 for wrong arguments or files,
// 2 when an internal error ended the run.
#include "frame/document.h"
#include "app/run_sequence.h"
#include "common/input_builder.h"
#include "platform/internal_error.h"
#include "platform/job.h"
#include "platform/scripted.h"
#include "solver/log.h"
#include "solver/scripted_mainwindow.h"
#include "solver/section_kernel.h"
#include "util/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace kova;
using platform::Answer;

namespace {

const char* iconName(platform::Icon icon) {
    switch (icon) {
    case platform::Icon::Critical:
        return "Critical";
    case platform::Icon::Question:
        return "Question";
    case platform::Icon::Exclamation:
        return "Exclamation";
    case platform::Icon::Information:
        return "Information";
    case platform::Icon::None:
        break;
    }
    return "None";
}

void printLine(const QStringList& fields) {
    std::fputs(fields.join(QLatin1Char('\t')).toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Prints every box and answers the two questions of the run as told; the rest take
// their default button.
class RunnerMessages final : public platform::MessagePort {
public:
    Answer start = Answer::Ok;
    Answer overwrite = Answer::Yes;

    Answer message(const platform::MessageRequest& r) override {
        QString prompt = r.prompt;
        prompt.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
        prompt.replace(QLatin1Char('\r'), QStringLiteral(" | "));
        prompt.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        printLine({QStringLiteral("box"), QString::fromLatin1(iconName(r.icon)), prompt});
        if (r.prompt.startsWith(QStringLiteral("Curvature step for loading is "))) return start;
        if (r.prompt.endsWith(QStringLiteral("Overwrite ?"))) return overwrite;
        return defaults_.message(r);
    }
    std::optional<QString> input(const platform::InputRequest& r) override {
        printLine({QStringLiteral("input"), r.prompt});
        return std::nullopt;
    }

private:
    platform::ScriptedMessages defaults_; // answers with the default button
};

int usage(const QString& why) {
    std::fprintf(stderr,
                 "%s\nusage: kova_run [--step TEXT] [--start ok|cancel] "
                 "[--overwrite yes|no] [--path fast|direct] INPUT.inp SETTINGS.ini\n",
                 why.toUtf8().constData());
    return 1;
}

void printLogRows() {
    platform::FlexGrid& g = solver::logTable();
    const char* keys[] = {"Message", "Curvature Steps", "Curvature", "Calculation",
                          "Status",  "Iteration",       "Diff1",     "Diff2"};
    for (int r = g.rows() - 1; r >= g.fixedRows(); --r) { // the newest row stands on top
        QStringList fields{QStringLiteral("log")};
        for (const char* key : keys)
            fields << g.text(r, QString::fromLatin1(key));
        printLine(fields);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RunnerMessages messages;
    QString step = QStringLiteral("Scheme");
    QStringList files;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--step") || a == QLatin1String("--start") ||
            a == QLatin1String("--overwrite") || a == QLatin1String("--path")) {
            if (i + 1 >= args.size()) return usage(a + QStringLiteral(" needs a value."));
            const QString v = args[++i];
            if (a == QLatin1String("--step"))
                step = v;
            else if (a == QLatin1String("--start") && (v == "ok" || v == "cancel"))
                messages.start = v == "ok" ? Answer::Ok : Answer::Cancel;
            else if (a == QLatin1String("--overwrite") && (v == "yes" || v == "no"))
                messages.overwrite = v == "yes" ? Answer::Yes : Answer::No;
            else if (a == QLatin1String("--path") && (v == "fast" || v == "direct"))
                solver::setSolverPath(v == "fast" ? solver::SolverPath::Fast
                                                  : solver::SolverPath::Direct);
            else
                return usage(QStringLiteral("Unknown value ") + v + QStringLiteral(" of ") + a);
        } else {
            files << a;
        }
    }
    if (files.size() != 2) return usage(QStringLiteral("Give an input file and a settings file."));
    const QString input = QFileInfo(files[0]).absoluteFilePath();
    const QString settings = files[1];

    QTemporaryDir settingsDir;
    if (!settingsDir.isValid() ||
        !QFile::copy(settings, QDir(settingsDir.path()).filePath(QStringLiteral("Kova.ini"))))
        return usage(QStringLiteral("Can't use the settings file ") + settings);
    util::setSettingsFolder(settingsDir.path());
    QString error;
    if (!QFileInfo(input).isFile() || !testing::openInputDocument(input, &error))
        return usage(QStringLiteral("Can't open ") + input + QStringLiteral(". ") + error);

    platform::ScriptedPump pump;
    platform::RecordingSound sound;
    platform::RecordingHelp help;
    pump.onPump = [](int) { // resume every pause at once
        if (platform::gJobState == platform::JobPaused) platform::gJobState = platform::JobRunning;
    };
    // The status panels are the headless default's: their texts only, no history of
    // every write (a long run writes millions).
    platform::installPorts({&messages, nullptr, &pump, &sound, &help});
    solver::ScriptedMainWindow mainWindow;
    mainWindow.stepText = step;

    app::gBatch = true;
    platform::gJobState = platform::JobRunning; // Start sets it before the run
    int result = 0;
    try {
        app::fncMdiRunCalculation();
    } catch (const platform::InternalError& e) {
        printLine({QStringLiteral("internal error"), QString::number(e.code()),
                   QString::fromStdString(e.where())});
        result = 2;
    }
    platform::gJobState = platform::JobEnded; // and closes the job after it
    printLogRows();
    platform::installPorts({});
    return result;
}
