// A stress/rest pair's numbers as corvista-function --rest and the reading window compute them
// once the two studies are read: each study measured with its ventricle found by itself (the
// whole measurement, its cavity over the 16 phases included), its perfusion map against its
// limits, both cavities measured again with the pair's one blur, and the comparison (SRS, SDS,
// ischaemic extent, TID); and the part a moved ROI or new limits make again: both maps and the
// comparison, the measurements and the cavities standing.
#include "BenchSupport.h"
#include "CameraPhantom.h"
#include "SourceDoubling.h"
#include "StressRestReading.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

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

// A pair as the clinic sees it, from the camera phantom: the same heart at rest and after
// stress, a reversible LAD defect, the stress cavity dilated 1.01 times, the rest heart shifted
// and with counts and noise of its own (pair 2 of corvista-pair-validation). Its two studies'
// own estimates of the blur differ, so the pair measures both cavities again.
struct PairVolumes {
    std::unique_ptr<GatedVolume> stress = std::make_unique<GatedVolume>(), rest = std::make_unique<GatedVolume>();
};
const PairVolumes &CameraPairVolumes()
{
    static const PairVolumes volumes = [] {
        PairVolumes v;
        const CameraPair pair = CameraPairPopulation(2, 303, CameraPhantomOptions{})[1];
        for (const auto &[options, volume] :
             {std::pair{&pair.stress, v.stress.get()}, std::pair{&pair.rest, v.rest.get()}}) {
            const std::vector<int16_t> pixels = MakeCameraPhantomPixels(*options);
            if (pixels.empty())
                std::abort();
            FillVolumeFromSource(pixels.data(), *volume);
        }
        return v;
    }();
    return volumes;
}

// The camera-phantom pair against flat limits, and what reading it needs.
struct PairBench {
    std::unique_ptr<perfusion::NormalLimits> limits = FlatLimits();
    const GatedVolume &stress = *CameraPairVolumes().stress, &rest = *CameraPairVolumes().rest;
    function::MeasureOptions options = [] {
        function::MeasureOptions o;
        o.pixelMm = 6.4;
        return o;
    }();
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>(),
                                    restScratch = std::make_unique<ProfileResults>();
    std::unique_ptr<perfusion::ReadingStudy> stressRead = std::make_unique<perfusion::ReadingStudy>(),
                                             restRead = std::make_unique<perfusion::ReadingStudy>();
    std::unique_ptr<perfusion::StressRestNumbers> pair = std::make_unique<perfusion::StressRestNumbers>();

    void read()
    {
        // Both at once, as the reading window reads them.
        perfusion::ReadStudies({&stress, options, limits.get(), scratch.get(), stressRead.get()},
                               {&rest, options, limits.get(), restScratch.get(), restRead.get()});
    }
    void compare() { perfusion::ComparePair(*stressRead, limits.get(), *restRead, limits.get(), *pair); }
    void check(benchmark::State &state) const
    {
        if (!pair->tid.valid || !pair->sds.valid)
            state.SkipWithError("the pair's numbers are missing");
    }
};

void BM_PairNumbers(benchmark::State &state)
{
    PairBench b;
    for (auto _ : state) {
        b.read();
        b.compare();
        benchmark::DoNotOptimize(b.pair.get());
        benchmark::ClobberMemory();
    }
    b.check(state);
    // Two blurs, so the pair measures both cavities again with one.
    state.counters["stress_sigma"] = b.stressRead->ownSigma;
    state.counters["rest_sigma"] = b.restRead->ownSigma;
}
// The pair's two cavities are measured again on two threads: wall time, and the CPU of both.
BENCHMARK(BM_PairNumbers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PairComparison(benchmark::State &state)
{
    PairBench b;
    b.read();
    const AnalysisInputs stressRoi = b.stressRead->measurement.used.analysis, restRoi = b.restRead->measurement.used.analysis;
    b.compare(); // the pair's cavities
    for (auto _ : state) {
        perfusion::MapOverRoi(stressRoi, b.limits.get(), *b.stressRead);
        perfusion::MapOverRoi(restRoi, b.limits.get(), *b.restRead);
        b.compare();
        benchmark::DoNotOptimize(b.pair.get());
        benchmark::ClobberMemory();
    }
    b.check(state);
}
BENCHMARK(BM_PairComparison)->Unit(benchmark::kMillisecond);

} // namespace
