// corvista-pair-validation: run by hand. Stress/rest pairs of camera phantoms with a known
// truth (the same heart at rest and after stress; a defect reversible, fixed or mixed; the
// stress cavity dilated 1.0..1.4; the rest heart shifted and with counts and noise of its own)
// read against normal limits built from 20 normals for stress and 20 others for rest. Prints a
// Markdown table of the ischaemic extent, SDS and TID against the truth and how many pairs meet
// each target.
//
//   corvista-pair-validation [--pairs N] [--geometry found|truth]
//
// --geometry found (the default): each study measured as corvista-function measures it, its
// ventricle (ROI, slice centres and extent) found by itself and its cavity by the whole-cavity
// fit; truth: the extent and slice centres of its phantom's truth for the map, and that ROI and
// extent given to the same measurement for the cavity.
#include "CameraPhantom.h"
#include "CavityVolume.h"
#include "Measurement.h"
#include "PerfusionStudy.h"
#include "SourceDoubling.h"
#include "StressRest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

bool truthGeometry = false;

// One study measured: its map, numbers (against `limits` when given) and volume curve.
struct Reading {
    std::unique_ptr<perfusion::PerfusionWork> work = std::make_unique<perfusion::PerfusionWork>();
    std::unique_ptr<function::VolumeCurve> volumes = std::make_unique<function::VolumeCurve>();
    std::string error;
};

void Read(const CameraPhantomOptions &options, const perfusion::NormalLimits *limits, Reading &reading)
{
    CameraPhantomTruth truth;
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(options, &truth);
    if (pixels.empty()) {
        reading.error = CheckCameraPhantomOptions(options);
        return;
    }
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    function::MeasureOptions measure;
    measure.pixelMm = truth.pixelMm;
    if (truthGeometry) {
        AnalysisInputs &roi = measure.inputs.analysis;
        roi.centreX = std::clamp(int(std::lround(truth.centre128[0])), 24, 103);
        roi.centreY = std::clamp(int(std::lround(truth.centre128[1])), 24, 103);
        measure.centreGiven = true;
        measure.inputs.apex = truth.apexSlice;
        measure.inputs.base = truth.baseSlice;
    }
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    function::MeasureStudy(*volume, measure, *scratch, *m);
    if (!m->measured) {
        reading.error = m->error;
        return;
    }
    // Read where corvista-function and the windows read the map: the ventricle found from the
    // options as given.
    perfusion::VentricleGeometry geometry;
    std::string reason;
    if (!perfusion::FindGeometry(*volume, measure.inputs.analysis, measure.inputs.apex, measure.inputs.base, *scratch,
                                 geometry, reason))
        geometry = perfusion::GeometryFromRoi(m->used.analysis, m->used.apex, m->used.base);
    if (truthGeometry)
        for (int s = 0; s < 16; ++s) {
            geometry.centreX[s] = 2 * truth.sliceCentrePx[s][0];
            geometry.centreY[s] = 2 * truth.sliceCentrePx[s][1];
        }
    perfusion::AnalysePerfusion(*volume, geometry, limits, perfusion::MapOptions{}, *reading.work);
    *reading.volumes = m->volumes;
}

template <typename F>
void Parallel(int count, const F &f)
{
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++)
            f(i);
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < std::max(1u, std::thread::hardware_concurrency()); ++w)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
}

std::unique_ptr<perfusion::NormalLimits> Limits(const char *what, uint64_t seed)
{
    const std::vector<CameraCase> normals = CameraNormalPopulation(20, seed, CameraPhantomOptions{});
    std::vector<Reading> readings(normals.size());
    Parallel(int(normals.size()), [&](int i) { Read(normals[std::size_t(i)].options, nullptr, readings[std::size_t(i)]); });
    std::vector<const perfusion::PerfusionMap *> maps;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (readings[i].error.empty())
            maps.push_back(&readings[i].work->map);
        else
            std::printf("%s normal %s: %s\n", what, normals[i].name.c_str(), readings[i].error.c_str());
    }
    auto limits = std::make_unique<perfusion::NormalLimits>();
    std::string error;
    if (!perfusion::BuildLimits(maps, "validation", *limits, error)) {
        std::printf("%s limits: %s\n", what, error.c_str());
        return nullptr;
    }
    return limits;
}

} // namespace

int main(int argc, char **argv)
{
    int count = 24;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--pairs") == 0 && a + 1 < argc) {
            count = std::max(4, std::atoi(argv[++a]));
        } else if (std::strcmp(argv[a], "--geometry") == 0 && a + 1 < argc) {
            truthGeometry = std::strcmp(argv[++a], "truth") == 0;
        } else {
            std::fprintf(stderr, "usage: corvista-pair-validation [--pairs N] [--geometry found|truth]\n");
            return 2;
        }
    }
    const auto stressLimits = Limits("stress", 101), restLimits = Limits("rest", 202);
    if (!stressLimits || !restLimits)
        return 1;
    const std::vector<CameraPair> pairs = CameraPairPopulation(count, 303, CameraPhantomOptions{});
    std::vector<Reading> stress(pairs.size()), rest(pairs.size());
    Parallel(int(pairs.size()) * 2, [&](int i) {
        const CameraPair &pair = pairs[std::size_t(i / 2)];
        if (!pair.fault.empty())
            return;
        if (i % 2 == 0)
            Read(pair.stress, stressLimits.get(), stress[std::size_t(i / 2)]);
        else
            Read(pair.rest, restLimits.get(), rest[std::size_t(i / 2)]);
    });

    std::printf("| pair | ischaemic extent | truth | SSS | SRS | SDS | TID | truth | TID at ED | truth |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n");
    int ischaemicMet = 0, ischaemicCases = 0, fixedMet = 0, fixedCases = 0, tidMet = 0, tidCases = 0,
        normalMet = 0, normalCases = 0;
    double worstTid = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const CameraPair &pair = pairs[i];
        if (!pair.fault.empty() || !stress[i].error.empty() || !rest[i].error.empty()) {
            std::printf("| %s | %s%s%s |\n", pair.name.c_str(), pair.fault.c_str(), stress[i].error.c_str(),
                        rest[i].error.c_str());
            continue;
        }
        auto numbers = std::make_unique<perfusion::StressRestNumbers>();
        perfusion::CompareStressRest({&stress[i].work->numbers, stressLimits.get(), stress[i].volumes.get()},
                                     {&rest[i].work->numbers, restLimits.get(), rest[i].volumes.get()}, *numbers);
        const perfusion::StressRestNumbers &n = *numbers;
        const auto cell = [](const function::OptionalNumber &v, const char *format) {
            char text[32] = "-";
            if (v.valid)
                std::snprintf(text, sizeof text, format, v.value);
            return std::string(text);
        };
        std::printf("| %s | %s | %.1f | %s | %s | %s | %s | %.3f | %s | %.3f |\n", pair.name.c_str(),
                    cell(n.ischaemicExtentPercent, "%.1f").c_str(), pair.ischaemicExtentPercent,
                    cell(n.sss, "%.0f").c_str(), cell(n.srs, "%.0f").c_str(), cell(n.sds, "%.0f").c_str(),
                    cell(n.tid, "%.3f").c_str(), pair.tid, cell(n.tidEd, "%.3f").c_str(), pair.tidEd);
        using Kind = CameraPairSpec::Kind;
        const Kind kind = pair.spec.kind;
        if (kind == Kind::Reversible || kind == Kind::Mixed) {
            ++ischaemicCases;
            ischaemicMet += n.ischaemicExtentPercent.valid &&
                            std::abs(n.ischaemicExtentPercent.value - pair.ischaemicExtentPercent) <= 5.0;
        } else if (kind == Kind::Fixed) {
            ++fixedCases;
            fixedMet += n.ischaemicExtentPercent.valid && n.ischaemicExtentPercent.value <= 3.0 && n.sds.valid &&
                        n.sds.value <= 2;
        } else {
            ++normalCases;
            normalMet += n.sds.valid && n.sds.value <= 2;
        }
        ++tidCases;
        if (n.tid.valid) {
            const double miss = std::abs(n.tid.value - pair.tid);
            worstTid = std::max(worstTid, miss);
            tidMet += miss <= 0.05;
        }
    }
    std::printf("\nIschaemic extent within 5 points of the truth (reversible and mixed): %d of %d. Fixed defects with "
                "ischaemic extent <= 3 %% and SDS <= 2: %d of %d. TID within 0.05 of the truth: %d of %d (largest "
                "miss %.3f). Normal pairs with SDS <= 2: %d of %d.\n",
                ischaemicMet, ischaemicCases, fixedMet, fixedCases, tidMet, tidCases, worstTid, normalMet, normalCases);
    return 0;
}
