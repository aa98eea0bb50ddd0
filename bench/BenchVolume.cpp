// The cavity volumes: the 16-phase volume curve of the sample study over its ventricle's
// extent (slices 3..13), with the window's start ROI.
#include "BenchSupport.h"
#include "CavityVolume.h"
#include "Measurement.h"
#include "TwoThreads.h"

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

namespace {

// The whole measurement of the sample study as corvista-function makes it: the ventricle found,
// the gating test, the 16 phases' boundaries from the study's own resolution, the volumes, the
// regional numbers at the same ED and ES, and the filling.
// `cold`: the ring fitters kept from one study to the next dropped before each measurement.
void MeasureSampleStudy(benchmark::State &state, bool cold)
{
    const GatedVolume &volume = SampleVolume();
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    function::MeasureOptions options;
    options.inputs.edPhase = 0;
    options.pixelMm = 6.4;
    options.rrMs = 1000;
    for (auto _ : state) {
        if (cold)
            function::ForgetKeptFitters();
        function::MeasureStudy(volume, options, *scratch, *m);
        benchmark::DoNotOptimize(m.get());
        benchmark::ClobberMemory();
    }
}

void BM_MeasureStudy(benchmark::State &state)
{
    MeasureSampleStudy(state, false);
}
// The blur's search shares its sigmas out between two threads: wall time, and the CPU of both.
BENCHMARK(BM_MeasureStudy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same, its CPU the calling thread's alone: the chain of work a second core cannot take
// over, so the wall time the measurement approaches with the second core free (on a machine
// whose cores are busy with other work the wall time of BM_MeasureStudy says little).
void BM_MeasureStudyOwnThread(benchmark::State &state)
{
    BM_MeasureStudy(state);
}
BENCHMARK(BM_MeasureStudyOwnThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same measurement as a clinician's first of the session makes it: the ring fitters the
// blur's search and the cavity keep from one study to the next (the coarse look's and the
// search's sigmas, on both threads) dropped before each, so each makes those it needs again
// (the old ones' freeing, small against making them, is timed with it). The warm loop above
// reads a study measured again and again, as a batch of studies of one camera measures.
void BM_MeasureStudyCold(benchmark::State &state)
{
    MeasureSampleStudy(state, true);
}
BENCHMARK(BM_MeasureStudyCold)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Finding the ventricle alone.
void BM_FindVentricle(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    for (auto _ : state)
        benchmark::DoNotOptimize(function::FindVentricle(volume));
}
BENCHMARK(BM_FindVentricle)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// One hand-off between the two threads: two shares of some 25 us of work (about a chunk of a
// wall's fits in the blur's search, which hands work over some ninety times a measurement). With
// a second core free the wall time is one share and the hand-off's own cost; where the second
// thread wakes too late to take its share, the caller makes both.
void BM_HandOff(benchmark::State &state)
{
    double made[2] = {};
    for (auto _ : state) {
        function::ShareOut(2, [&made](int item) {
            double x = item;
            for (int i = 0; i < 15000; ++i)
                x = x * 1.0000001 + 1e-9;
            made[item] = x;
        });
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_HandOff)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
