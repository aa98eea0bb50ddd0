// The cavity volumes: the 16-phase volume curve of the sample study over its ventricle's
// extent (slices 3..13), with the window's start ROI.
#include "BenchSupport.h"
#include "CavityVolume.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_VolumeCurve(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    auto curve = std::make_unique<function::VolumeCurve>();
    function::FunctionInputs inputs;
    inputs.apex = 3;
    inputs.base = 13;
    for (auto _ : state) {
        function::ComputeVolumeCurve(volume, inputs, 6.4, *curve);
        benchmark::DoNotOptimize(curve.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VolumeCurve)->Unit(benchmark::kMicrosecond);

} // namespace
