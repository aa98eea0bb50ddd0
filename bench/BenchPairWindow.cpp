// The stress/rest reading window's answer to the user, on the offscreen platform: a step of its
// slice control (both rows and both cine tiles drawn again, the window repainted), and a move of
// the stress study's ROI in the session, as the main window's centre bar makes it (the stress
// map made again over the ROI, the comparison, the five maps, the numbers, the repaint).
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "PairWindow.h"
#include "SDIMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sample study as the stress study and a smaller, noisier one as its rest study, opened in
// the main window and the reading window.
struct PairWindowBench {
    explicit PairWindowBench(benchmark::State &state)
    {
        windows.main->show();
        QApplication::processEvents();
        PhantomOptions rest;
        rest.seed = 7;
        rest.noise = true;
        rest.size = 0.9;
        rest.peak = 600;
        if (!windows.main->OpenStudy(QString::fromStdString(stressFiles.first)) ||
            !windows.main->OpenRestPath(QString::fromStdString(restFiles(rest).first), restFiles(rest).first) ||
            windows.main->pairForm() == nullptr || !windows.main->pairForm()->stress().measured ||
            !windows.main->pairForm()->rest().measured) {
            state.SkipWithError("the pair did not open");
            return;
        }
        window = windows.main->pairForm();
        QApplication::processEvents();
    }
    const SampleStudyFiles &restFiles(const PhantomOptions &options)
    {
        if (!rest_)
            rest_ = std::make_unique<SampleStudyFiles>(options);
        return *rest_;
    }
    QApplication &application = BenchApplication(); // before any widget
    SampleStudyFiles stressFiles{RunSampleOptions()};
    std::unique_ptr<SampleStudyFiles> rest_;
    ProgramWindows windows;
    TPairForm *window = nullptr;
};

void BM_PairWindowSlice(benchmark::State &state)
{
    PairWindowBench bench(state);
    if (!bench.window)
        return;
    TPairForm &w = *bench.window;
    int column = 0;
    for (auto _ : state) {
        column = (column + 1) % perfusion::PairSliceColumns;
        w.SliceSlider->setValue(column + 1);
        w.repaint();
    }
}
BENCHMARK(BM_PairWindowSlice)->Unit(benchmark::kMillisecond);

void BM_PairWindowRoi(benchmark::State &state)
{
    PairWindowBench bench(state);
    if (!bench.window)
        return;
    TPairForm &w = *bench.window;
    session::Session &session = bench.windows.main->session();
    const session::Roi roi = session.settings(TSDIAppForm::ShownStudy).roi;
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        session.setRoiCentre(TSDIAppForm::ShownStudy, roi.centreX + 2 * step, roi.centreY);
        w.repaint();
    }
}
BENCHMARK(BM_PairWindowRoi)->Unit(benchmark::kMillisecond);

} // namespace
