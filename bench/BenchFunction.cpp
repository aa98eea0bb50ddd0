// The regional function on the sample study: the 16 analyses of an extent plus its numbers,
// the numbers alone (another ED or ES), and the proposed extent.
#include "RegionalFunction.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sample study's proposed extent, 3..12, ED 1, ES found; the window's start ROI.
function::FunctionInputs SampleInputs()
{
    function::FunctionInputs in;
    in.apex = 3;
    in.base = 12;
    return in;
}

void BM_RegionalFunction(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<function::ExtentProfiles>();
    auto out = std::make_unique<function::RegionalFunction>();
    // 16 analyses: the whole volume, as a user who widens the extent to every slice asks for.
    function::FunctionInputs in = SampleInputs();
    in.apex = 1;
    in.base = 16;
    for (auto _ : state) {
        function::AnalyseRegionalFunction(volume, in, *scratch, *extent, *out);
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RegionalFunction)->Unit(benchmark::kMicrosecond);

// The numbers of an analysed extent, as when ED or ES change.
void BM_RegionalFunctionNumbers(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<function::ExtentProfiles>();
    auto out = std::make_unique<function::RegionalFunction>();
    const function::FunctionInputs in = SampleInputs();
    function::AnalyseExtent(volume, in, *scratch, *extent);
    for (auto _ : state) {
        function::ComputeRegionalFunction(*extent, in, *out);
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RegionalFunctionNumbers)->Unit(benchmark::kMicrosecond);

void BM_DefaultExtent(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    auto scratch = std::make_unique<ProfileResults>();
    for (auto _ : state) {
        int apex = 0, base = 0;
        benchmark::DoNotOptimize(function::DefaultExtent(volume, AnalysisInputs{}, *scratch, apex, base));
        benchmark::DoNotOptimize(apex + base);
    }
}
BENCHMARK(BM_DefaultExtent)->Unit(benchmark::kMicrosecond);

} // namespace
