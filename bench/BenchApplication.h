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
    static std::unique_ptr<QApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}
