/*
 * Makes a GUI application that needs no screen. It picks the offscreen platform only when the
 * environment names none, then chains a message filter in front of Qt's earlier handler; the
 * filter drops one warning and passes every other message on.
 */
#include "HeadlessApplication.h"

#include <QtGlobal>

namespace {
QtMessageHandler &previousHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

void dropRuntimeDirNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, message);
}
} // namespace

void SilenceRuntimeDirNotice()
{
    // Installed once: a second call would make the filter its own previous handler.
    static const bool installed = [] {
        previousHandler() = qInstallMessageHandler(dropRuntimeDirNotice);
        return true;
    }();
    (void)installed;
}

std::unique_ptr<QGuiApplication> MakeHeadlessApplication(int &argc, char **argv)
{
    // This is set before the application object exists, because QGuiApplication picks its platform
    // plugin when it is constructed. An empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SilenceRuntimeDirNotice();
    return std::make_unique<QGuiApplication>(argc, argv);
}
