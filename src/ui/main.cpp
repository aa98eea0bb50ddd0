// Corvista: a gated SPECT study of the left ventricle in one window.
#include "EventLog.h"
#include "HeadlessApplication.h"
#include "ProgramArguments.h"
#include "SDIMain.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    SilenceRuntimeDirNotice();
    QApplication app(argc, argv);
    const ProgramArguments arguments = ReadProgramArguments(QCoreApplication::arguments().mid(1));
    if (arguments.action == ProgramArguments::Action::Help) {
        std::fputs(ProgramUsage, stdout);
        return 0;
    }
    if (arguments.action == ProgramArguments::Action::Wrong) {
        std::fprintf(stderr, "corvista: %s\n%s", arguments.error.toLocal8Bit().constData(), ProgramUsage);
        return 2;
    }
    ProgramWindows windows;
    windows.main->setLanguage(arguments.language);
    EventLog::StartFromEnvironment(*windows.main); // CORVISTA_EVENT_LOG, for tests and measurements
    windows.main->show();
    // The study of the argument opens once the window is up, so a refusal's message box has
    // the window behind it.
    if (!arguments.path.isEmpty())
        QTimer::singleShot(0, windows.main.get(), [&] { windows.main->OpenPath(arguments.path); });
    const int status = app.exec();
    EventLog::Stop();
    return status;
}
