// Perfusion: one study's numbers against its limits (the summed image, the polar map with the
// wall's own uptake, the normalisation, extent, TPD and scores), and corvista-normals on 100
// studies, the command itself with its studies in parallel.
#include "BenchSupport.h"
#include "CavityVolume.h"
#include "PerfusionStudy.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Limits from ten phantoms of several sizes and count levels over the sample's extent.
const perfusion::NormalLimits &BenchLimits()
{
    static const std::unique_ptr<perfusion::NormalLimits> limits = [] {
        auto built = std::make_unique<perfusion::NormalLimits>();
        std::vector<std::unique_ptr<perfusion::PerfusionWork>> works;
        std::vector<const perfusion::PerfusionMap *> maps;
        for (int i = 0; i < 10; ++i) {
            PhantomOptions o;
            o.seed = uint64_t(100 + i);
            o.noise = true;
            o.size = 0.9 + 0.02 * i;
            o.peak = 700 + 50 * i;
            const SampleStudyFiles files(o);
            auto study = std::make_unique<Study>();
            if (!LoadStudySet(files.first, *study).ok)
                std::abort();
            works.push_back(std::make_unique<perfusion::PerfusionWork>());
            perfusion::AnalysePerfusion(study->volume, perfusion::GeometryFromRoi(AnalysisInputs{}, 3, 12), nullptr,
                                        perfusion::MapOptions{}, *works.back());
            maps.push_back(&works.back()->map);
        }
        std::string error;
        if (!perfusion::BuildLimits(maps, "bench", *built, error))
            std::abort();
        return built;
    }();
    return *limits;
}

// The study's blur, as its measurement estimates it, made once: the window and the tools keep it.
const function::StudyBlur &SampleBlur()
{
    static const function::StudyBlur blur = [] {
        auto scratch = std::make_unique<ProfileResults>();
        return perfusion::MeasureStudyBlur(SampleVolume(), *scratch);
    }();
    return blur;
}

void BM_PerfusionNumbers(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    const perfusion::NormalLimits &limits = BenchLimits();
    const perfusion::VentricleGeometry geometry = perfusion::GeometryFromRoi(AnalysisInputs{}, 3, 12);
    const perfusion::MapOptions options = perfusion::StudyMapOptions(&SampleBlur());
    if (!SampleBlur().estimated)
        state.SkipWithError("the sample's blur was not estimated");
    auto work = std::make_unique<perfusion::PerfusionWork>();
    for (auto _ : state) {
        perfusion::AnalysePerfusion(volume, geometry, &limits, options, *work);
        benchmark::DoNotOptimize(work.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PerfusionNumbers)->Unit(benchmark::kMillisecond);

// What the perfusion window (once it has the study's blur) and corvista-function --normals (its
// measurement's blur) do for a study: the ventricle found by itself (function::FindVentricle),
// then the numbers above.
void BM_StudyPerfusion(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    const perfusion::NormalLimits &limits = BenchLimits();
    auto work = std::make_unique<perfusion::PerfusionWork>();
    auto scratch = std::make_unique<ProfileResults>();
    std::string reason;
    for (auto _ : state) {
        perfusion::StudyPerfusion(volume, AnalysisInputs{}, 0, 0, &limits, *scratch, *work, reason, &SampleBlur());
        benchmark::DoNotOptimize(work.get());
        benchmark::ClobberMemory();
    }
    if (!reason.empty())
        state.SkipWithError(reason.c_str());
}
BENCHMARK(BM_StudyPerfusion)->Unit(benchmark::kMillisecond);

// The study's blur measured (the cavity measurement's estimate), which the window makes once per
// study and corvista-normals for every study.
void BM_StudyBlur(benchmark::State &state)
{
    const GatedVolume &volume = SampleVolume();
    auto scratch = std::make_unique<ProfileResults>();
    for (auto _ : state) {
        const function::StudyBlur blur = perfusion::MeasureStudyBlur(volume, *scratch);
        benchmark::DoNotOptimize(blur);
    }
}
BENCHMARK(BM_StudyBlur)->Unit(benchmark::kMillisecond);

// 100 studies written once (phantoms of several sizes, places and count levels), then the
// command as a user runs it: each iteration reads them all, finds each ventricle and writes
// the limits.
void BM_CorvistaNormals100(benchmark::State &state)
{
    static const std::unique_ptr<SampleStudyFiles> folder = std::make_unique<SampleStudyFiles>();
    static const std::string command = [] {
        std::string line = std::string(CORVISTA_NORMALS_COMMAND) + " --out " + folder->folder + "/limits.csv";
        for (int i = 0; i < 100; ++i) {
            PhantomOptions o;
            o.seed = uint64_t(1000 + i);
            o.noise = true;
            o.size = 0.85 + 0.003 * i;
            o.peak = 500 + 10 * i;
            std::string error;
            const std::string prefix = folder->folder + "/N" + std::to_string(i);
            if (!WritePhantomStudy(prefix, o, error))
                std::abort();
            line += " " + prefix + ".d01";
        }
        return line;
    }();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("corvista-normals failed");
}
BENCHMARK(BM_CorvistaNormals100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
