// A stress/rest pair's numbers as corvista-function --rest and the reading window compute them
// once the two studies are read: each study measured with its ventricle found by itself (the
// whole measurement, its cavity over the 16 phases included), its perfusion map against its
// limits, and the comparison (SRS, SDS, ischaemic extent, TID); and the part a moved ROI or new
// limits make again: both maps and the comparison, the measurements standing.
#include "BenchSupport.h"
#include "StressRestReading.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The time does not depend on the limits' values: flat limits of 80 +- 4 %.
std::unique_ptr<perfusion::NormalLimits> FlatLimits()
{
    auto limits = std::make_unique<perfusion::NormalLimits>();
    limits->studies = 20;
    for (auto &ring : limits->mean)
        for (double &m : ring)
            m = 80;
    for (auto &ring : limits->sd)
        for (double &s : ring)
            s = 4;
    return limits;
}

// The rest study: the phantom smaller, noisier and with fewer counts than the sample.
std::unique_ptr<Study> RestStudy()
{
    PhantomOptions o;
    o.seed = 7;
    o.noise = true;
    o.size = 0.9;
    o.peak = 600;
    const SampleStudyFiles restFiles(o);
    auto rest = std::make_unique<Study>();
    if (!LoadStudySet(restFiles.first, *rest).ok)
        std::abort();
    return rest;
}

void BM_PairNumbers(benchmark::State &state)
{
    const auto limits = FlatLimits();
    const GatedVolume &stress = SampleVolume();
    const auto rest = RestStudy();
    function::MeasureOptions options;
    options.pixelMm = 6.4;
    auto scratch = std::make_unique<ProfileResults>();
    auto stressRead = std::make_unique<perfusion::ReadingStudy>(), restRead = std::make_unique<perfusion::ReadingStudy>();
    auto pair = std::make_unique<perfusion::StressRestNumbers>();
    for (auto _ : state) {
        perfusion::ReadStudy(stress, options, limits.get(), *scratch, *stressRead);
        perfusion::ReadStudy(rest->volume, options, limits.get(), *scratch, *restRead);
        perfusion::ComparePair(*stressRead, limits.get(), *restRead, limits.get(), *pair);
        benchmark::DoNotOptimize(pair.get());
        benchmark::ClobberMemory();
    }
    if (!pair->tid.valid || !pair->sds.valid)
        state.SkipWithError("the pair's numbers are missing");
}
// The pair's two cavities are measured again on two threads: wall time, and the CPU of both.
BENCHMARK(BM_PairNumbers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PairComparison(benchmark::State &state)
{
    const auto limits = FlatLimits();
    const GatedVolume &stress = SampleVolume();
    const auto rest = RestStudy();
    function::MeasureOptions options;
    options.pixelMm = 6.4;
    auto scratch = std::make_unique<ProfileResults>();
    auto stressRead = std::make_unique<perfusion::ReadingStudy>(), restRead = std::make_unique<perfusion::ReadingStudy>();
    perfusion::ReadStudy(stress, options, limits.get(), *scratch, *stressRead);
    perfusion::ReadStudy(rest->volume, options, limits.get(), *scratch, *restRead);
    const AnalysisInputs stressRoi = stressRead->measurement.used.analysis, restRoi = restRead->measurement.used.analysis;
    auto pair = std::make_unique<perfusion::StressRestNumbers>();
    for (auto _ : state) {
        perfusion::MapOverRoi(stressRoi, limits.get(), *stressRead);
        perfusion::MapOverRoi(restRoi, limits.get(), *restRead);
        perfusion::ComparePair(*stressRead, limits.get(), *restRead, limits.get(), *pair);
        benchmark::DoNotOptimize(pair.get());
        benchmark::ClobberMemory();
    }
    if (!pair->tid.valid || !pair->sds.valid)
        state.SkipWithError("the pair's numbers are missing");
}
BENCHMARK(BM_PairComparison)->Unit(benchmark::kMillisecond);

} // namespace
