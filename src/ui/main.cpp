// Corvista: a gated SPECT study of the left ventricle in one window.
#include "EventLog.h"
#include "HeadlessApplication.h"
#include "ProgramArguments.h"
#include "SDIMain.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    SilenceRuntimeDirNotice();
    QApplication app(argc, argv);
    // The arguments Qt has left, as their bytes: a path that is not valid UTF-8 is opened by
    // exactly those bytes, as the tools open theirs.
    std::vector<std::string> bytes(argv + 1, argv + argc);
    QStringList decoded;
    for (const std::string &argument : bytes)
        decoded.append(QFile::decodeName(QByteArray::fromStdString(argument)));
    const ProgramArguments arguments = ReadProgramArguments(decoded);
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
    // The rest study opens only beside a stress study that opened.
    if (!arguments.path.isEmpty())
        QTimer::singleShot(0, windows.main.get(), [&] {
            if (windows.main->OpenPathBytes(bytes[std::size_t(arguments.pathIndex)]) && !arguments.restPath.isEmpty())
                windows.main->OpenRestPath(arguments.restPath, bytes[std::size_t(arguments.restPathIndex)]);
        });
    const int status = app.exec();
    EventLog::Stop();
    return status;
}
