// The one application object of the benchmark program, on the offscreen platform unless
// another is asked for: the window's benchmarks need widgets, the report's the fonts.
#pragma once

#include <QApplication>

#include <memory>

inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "corvista-bench";
    static char *argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals (the input devices) are gone before a static
    // application would be, and its destructor then crashed the program after the last result.
    static QApplication *const app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}
