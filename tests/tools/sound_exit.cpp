// The program's sound port from the first request to the end of the process, for the
// tests of the way out: sound files asked for at every step of a run, then the last window
// closed and the process ending as the program's does (the ports uninstalled, the sound
// port destroyed, then the application, then the libraries' own clean-up at exit). Not
// installed and not a feature of the program.
//
//   kova_sound_exit [--steps N] [--ready K] [--output yes|no] [--trust] FILE...
//
// Each of N steps (default 50) asks for every FILE in turn, the event loop running between
// steps. Then it waits until every player made has ended loading its file, or with
// --ready until K players are ready to play. --trust hands every file to the sound
// library unchecked. The audio output is the system's, as the program finds it, unless
// --output says whether there is one.
//
// Output on stdout, one line per item, fields separated by TAB:
//   box  ICON  PROMPT     every message box, in order
//   players  MADE  READY  the sound port's players once the loads are waited for
//   closing               the last window closes
//   closed                the sound port is gone (the application and the libraries'
//                         clean-up follow)
// Exit status: 0 when the process ends, 1 for wrong arguments, 3 when the loads did not
// end within 30 s.
#include "platform/gui/guarded_application.h"
#include "platform/gui/qt_ports.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

using namespace kova::platform;

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class PrintedMessages final : public MessagePort {
public:
    Answer message(const MessageRequest& r) override {
        const char* icon = r.icon == Icon::Information ? "Information"
                           : r.icon == Icon::Exclamation ? "Exclamation"
                                                         : "Other";
        say(QStringLiteral("box\t%1\t%2").arg(QLatin1String(icon), r.prompt));
        return defaultAnswer(r);
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
};

} // namespace

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int steps = 50, ready = -1;
    bool trust = false;
    std::function<bool()> output; // the system's
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--trust")) {
            trust = true;
        } else if (option == QLatin1String("--output") && !args.isEmpty()) {
            const bool yes = args.takeFirst() == QLatin1String("yes");
            output = [yes] { return yes; };
        } else if ((option == QLatin1String("--steps") || option == QLatin1String("--ready")) &&
                   !args.isEmpty()) {
            (option == QLatin1String("--steps") ? steps : ready) = args.takeFirst().toInt();
        } else {
            say(QStringLiteral("unknown option ") + option);
            return 1;
        }
    }
    if (args.isEmpty()) return 1;

    int status = 0;
    {
        PrintedMessages messages;
        const QtSound::FileCheck trusting = [](const QString&) { return WaveCheck{true, {}}; };
        QtSound sound(output, trust ? trusting : QtSound::FileCheck());
        Ports p;
        p.messages = &messages;
        p.sound = &sound;
        installPorts(p);

        QWidget window; // the program's main window: the process ends when it closes
        window.show();
        QTimer::singleShot(0, &window, [&] {
            for (int step = 0; step < steps; ++step) {
                for (const QString& file : args)
                    playSound(file);
                QCoreApplication::processEvents();
            }
            const QDeadlineTimer patience(30000);
            while (!(ready < 0 ? sound.loaded() : sound.readyPlayers() >= ready) &&
                   !patience.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (patience.hasExpired()) status = 3;
            say(QStringLiteral("players\t%1\t%2").arg(sound.players()).arg(sound.readyPlayers()));
            say(QStringLiteral("closing"));
            window.close();
        });
        QApplication::exec();
        installPorts({});
    }
    say(QStringLiteral("closed"));
    return status;
}
