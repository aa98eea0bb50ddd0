// The start of a program that draws text (fonts need a GUI application) but never shows a
// window, and the quiet start every program of ours makes: Qt's own notices about the
// environment it was started in are not the program's output.
#pragma once

#include <QGuiApplication>

#include <memory>

// Has Qt keep to itself the one notice it prints when XDG_RUNTIME_DIR is unset (as for root,
// from cron or in a container: "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ...").
// Qt goes on with a private folder of its own, which nothing of ours uses; every other
// message goes where it went before. Call it before the application object is made.
void SilenceRuntimeDirNotice();

// A GUI application on the offscreen platform (unless QT_QPA_PLATFORM names another one),
// started quietly: for the tools that write pictures and reports.
std::unique_ptr<QGuiApplication> MakeHeadlessApplication(int &argc, char **argv);
