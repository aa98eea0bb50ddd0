// The window's own commands, on the offscreen platform: File > Open without its dialog (read,
// bars, every view drawn, analysis, controls revealed), File > DICOM likewise, one step of the
// area-threshold bar with the all-phase bull's-eye shown, from the bar's change to the repainted
// Image1, and the function window's answer to a change of its extent and of its ED phase, from
// the control's change to the repainted window.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "FunctionWindow.h"
#include "SDIMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication &application()
{
    return BenchApplication();
}

const SampleStudyFiles &sampleFiles()
{
    static const SampleStudyFiles files(RunSampleOptions());
    return files;
}

void BM_OpenStudy(benchmark::State &state)
{
    application();
    ProgramWindows windows;
    windows.main->show();
    QApplication::processEvents();
    const QString path = QString::fromStdString(sampleFiles().first);
    for (auto _ : state) {
        if (!windows.main->OpenStudy(path))
            state.SkipWithError("the sample study did not open");
    }
}
BENCHMARK(BM_OpenStudy)->Unit(benchmark::kMillisecond);

// File > DICOM without its dialog: the import in memory, then what File > Open does after reading.
void BM_OpenDicom(benchmark::State &state)
{
    application();
    ProgramWindows windows;
    windows.main->show();
    QApplication::processEvents();
    const QString path = QString::fromStdString(BenchDicomObjectPath());
    for (auto _ : state) {
        if (!windows.main->OpenDicom(path))
            state.SkipWithError("the DICOM object did not open");
    }
}
BENCHMARK(BM_OpenDicom)->Unit(benchmark::kMillisecond);

void BM_WindowThresholdStep_BA(benchmark::State &state)
{
    application();
    ProgramWindows windows;
    TSDIAppForm &form = *windows.main;
    form.show();
    QApplication::processEvents();
    if (!form.OpenStudy(QString::fromStdString(sampleFiles().first)))
        state.SkipWithError("the sample study did not open");
    form.control<QAbstractButton>(QStringLiteral("RadioButton35"))->click(); // map display
    form.control<QAbstractButton>(QStringLiteral("RadioButton49"))->click(); // BA
    QApplication::processEvents();
    int position = 40;
    for (auto _ : state) {
        position = position == 40 ? 41 : 40;
        form.ScrollBarA->setValue(position); // the analysis, the panel, Image1 repainted
    }
}
BENCHMARK(BM_WindowThresholdStep_BA)->Unit(benchmark::kMillisecond);

// The function window on the sample study, shown, its extent proposed.
struct FunctionWindowBench {
    QApplication &app = application(); // before any widget
    ProgramWindows windows;
    TFunctionForm *window = nullptr;
    explicit FunctionWindowBench(benchmark::State &state)
    {
        TSDIAppForm &form = *windows.main;
        form.show();
        QApplication::processEvents();
        if (!form.OpenStudy(QString::fromStdString(sampleFiles().first)))
            state.SkipWithError("the sample study did not open");
        form.FunctionItem->trigger();
        window = form.functionForm();
        if (!window)
            state.SkipWithError("the function window did not open");
        QApplication::processEvents();
    }
};

// A step of the apex slice: the extent analysed again (one analysis per slice), the numbers, the
// four pictures with their text, both tables, and the whole window repainted.
void BM_FunctionWindowRefresh(benchmark::State &state)
{
    FunctionWindowBench bench(state);
    if (!bench.window)
        return;
    TFunctionForm &w = *bench.window;
    const int apex = w.ApexSlice->value();
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        w.ApexSlice->setValue(apex + step);
        w.repaint();
    }
}
// Wall time and the CPU of every thread: the measurement shares its work with a second thread.
BENCHMARK(BM_FunctionWindowRefresh)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A step of the ED phase: the same without the analysis, which an ED or ES change does not need.
void BM_FunctionWindowRefresh_Phase(benchmark::State &state)
{
    FunctionWindowBench bench(state);
    if (!bench.window)
        return;
    TFunctionForm &w = *bench.window;
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        w.EdPhase->setValue(1 + step);
        w.repaint();
    }
}
BENCHMARK(BM_FunctionWindowRefresh_Phase)->Unit(benchmark::kMillisecond);

} // namespace
