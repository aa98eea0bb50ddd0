// The report: the whole page of the sample study into memory, from the loaded study to the PDF's
// bytes (the regional function of the proposed extent, the volume curve, every picture, the page
// and the PDF).
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "Report.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Report(benchmark::State &state)
{
    BenchApplication();
    static const std::unique_ptr<Study> study = [] {
        auto s = std::make_unique<Study>();
        const SampleStudyFiles files(RunSampleOptions());
        if (!LoadStudySet(files.first, *s).ok)
            std::abort();
        return s;
    }();
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<function::ExtentProfiles>();
    auto numbers = std::make_unique<function::RegionalFunction>();
    function::FunctionInputs inputs;
    if (!function::DefaultExtent(study->volume, inputs.analysis, *scratch, inputs.apex, inputs.base))
        state.SkipWithError("the sample study has no extent");
    report::ReportInputs report;
    report.study = study.get();
    report.studyPath = "samples/study/PHANTOM.d01";
    report.settings = inputs;
    report.numbers = numbers.get();
    report.made = report::ReportTime();
    QByteArray pdf;
    std::string error;
    for (auto _ : state) {
        function::AnalyseRegionalFunction(study->volume, inputs, *scratch, *extent, *numbers);
        if (!report::WriteReport(report, *scratch, pdf, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = double(pdf.size());
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond);

} // namespace
