// A stress/rest pair's numbers: both studies' perfusion maps against their limits, both
// cavities over the 16 phases, and the comparison (SRS, SDS, ischaemic extent, TID), as
// corvista-function --rest computes them once the two studies are read.
#include "BenchSupport.h"
#include "CavityVolume.h"
#include "PerfusionStudy.h"
#include "StressRest.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_PairNumbers(benchmark::State &state)
{
    // The time does not depend on the limits' values: flat limits of 80 +- 4 %.
    auto limits = std::make_unique<perfusion::NormalLimits>();
    limits->studies = 20;
    for (auto &ring : limits->mean)
        for (double &m : ring)
            m = 80;
    for (auto &ring : limits->sd)
        for (double &s : ring)
            s = 4;
    const GatedVolume &stress = SampleVolume();
    PhantomOptions o;
    o.seed = 7;
    o.noise = true;
    o.size = 0.9;
    o.peak = 600;
    const SampleStudyFiles restFiles(o);
    auto rest = std::make_unique<Study>();
    if (!LoadStudySet(restFiles.first, *rest).ok)
        std::abort();
    function::FunctionInputs inputs;
    inputs.apex = 3;
    inputs.base = 12;
    const perfusion::VentricleGeometry geometry = perfusion::GeometryFromRoi(inputs.analysis, 3, 12);
    auto stressWork = std::make_unique<perfusion::PerfusionWork>(), restWork = std::make_unique<perfusion::PerfusionWork>();
    auto stressCurve = std::make_unique<function::VolumeCurve>(), restCurve = std::make_unique<function::VolumeCurve>();
    auto pair = std::make_unique<perfusion::StressRestNumbers>();
    for (auto _ : state) {
        perfusion::AnalysePerfusion(stress, geometry, limits.get(), perfusion::MapOptions{}, *stressWork);
        perfusion::AnalysePerfusion(rest->volume, geometry, limits.get(), perfusion::MapOptions{}, *restWork);
        function::ComputeVolumeCurve(stress, inputs, 6.4, *stressCurve);
        function::ComputeVolumeCurve(rest->volume, inputs, 6.4, *restCurve);
        perfusion::CompareStressRest({&stressWork->numbers, limits.get(), stressCurve.get()},
                                     {&restWork->numbers, limits.get(), restCurve.get()}, *pair);
        benchmark::DoNotOptimize(pair.get());
        benchmark::ClobberMemory();
    }
    if (!pair->tid.valid || !pair->sds.valid)
        state.SkipWithError("the pair's numbers are missing");
}
BENCHMARK(BM_PairNumbers)->Unit(benchmark::kMillisecond);

} // namespace
