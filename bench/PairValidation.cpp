// corvista-pair-validation: run by hand. Stress/rest pairs of camera phantoms with a known
// truth (the same heart at rest and after stress; a defect reversible, fixed or mixed; the
// stress cavity dilated 1.0..1.4; the rest heart shifted and with counts and noise of its own)
// read against normal limits built from 20 normals for stress and 20 others for rest. Prints a
// Markdown table of the ischaemic extent, SDS and TID against the truth and how many pairs meet
// each target.
//
//   corvista-pair-validation [--pairs N] [--geometry found|truth] [--sigma pair|own] [--seed S]
//                            [--blur SIGMA] [--projection] [--noiseless] [--detail] [--map K]...
//                            [--cavity K]...
//
// --geometry found (the default): each study measured as corvista-function measures it, its
// ventricle (ROI, slice centres and extent) found by itself and its cavity by the whole-cavity
// fit; truth: the extent and slice centres of its phantom's truth for the map, and that ROI and
// extent given to the same measurement for the cavity.
// --sigma pair (the default): both cavities of a pair measured again with the pair's one blur,
// as corvista-function and the reading window measure them; own: each with the blur its own
// measurement estimated. --seed draws other pairs (and normals stay those of seeds 101 and 202);
// --blur, --projection and --noiseless change the camera of every study, the normals' included
// (--noiseless: the expected counts, without Poisson noise). --detail adds a table of where on
// the grid each pair's ischaemic extent missed its truth or read samples outside it (the apical
// cap's ring, the rings between, the base's ring) and a table of each study's mean cavity
// against its truth, the blur used, and the valve planes and apices; --map K (repeatable)
// prints pair K's extents, normalisation and slice centres, its grid of abnormal samples against
// the truth, the limits ring by ring, each sample's SDs from its mean at stress and at rest,
// and its ischaemic samples' margins. --cavity K (repeatable) prints pair K's two cavities against
// their truth, phase by phase (with the valve plane) and slice by slice over the phases.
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
    // Kept for the pair: its cavity measured again with the pair's blur.
    std::unique_ptr<GatedVolume> volume;
    std::unique_ptr<function::Measurement> measurement;
    double trueMeanVox = 0;                  // the truth's cavity over the 16 phases, source voxels
    double truePlane = 0, measuredPlane = 0; // the valve plane's mean over the phases, slices from the first's start
    int apex = 0, trueApex = 0;
    double trueCentre[16][2] = {};
    double truePhaseVox[16] = {}, trueSliceVox[16][16] = {}; // [phase], [phase][slice]
};
bool detail = false;
std::vector<int> mapPairs; // 1-based: print these pairs' grids of abnormal samples
std::vector<int> cavityPairs; // 1-based: print these pairs' cavities phase by phase and slice by slice
bool ownSigma = false;
uint64_t pairSeed = 303;
CameraPhantomOptions camera;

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
    perfusion::AnalysePerfusion(*volume, geometry, limits, perfusion::StudyMapOptions(&m->volumes.blur), *reading.work);
    *reading.volumes = m->volumes;
    reading.trueMeanVox = truth.meanVolumeVox;
    for (int p = 0; p < 16; ++p) {
        reading.truePlane += truth.valvePlaneZ[p] / 16;
        reading.measuredPlane += m->volumes.valvePlane[p] / 16;
    }
    reading.apex = m->used.apex;
    for (int p = 0; p < 16; ++p) {
        reading.truePhaseVox[p] = truth.phaseVolumeVox[p];
        for (int k = 0; k < 16; ++k)
            reading.trueSliceVox[p][k] = truth.sliceVolumeVox[p][k];
    }
    for (int k = 0; k < 16; ++k) {
        reading.trueCentre[k][0] = truth.sliceCentrePx[k][0];
        reading.trueCentre[k][1] = truth.sliceCentrePx[k][1];
    }
    reading.volume = std::move(volume);
    reading.measurement = std::move(m);
    reading.trueApex = truth.apexSlice;
}

// The truth at a grid sample (ring k, sector j): the stress truth's slice at each ring (the
// apical cap, the base, and the nearest slice to each depth ring between them); `ischaemic`
// asks for a defect at stress and none at the same place of the heart at rest, otherwise for a
// defect at stress.
bool TruthOnGrid(const CameraPair &pair, int k, int j, bool ischaemic)
{
    const CameraPhantomTruth &t = pair.stressTruth, &rt = pair.restTruth;
    const int inner = t.baseSlice - t.apexSlice - 1;
    const int r = k == 0                           ? 0
                  : k == perfusion::GridRings - 1 ? t.baseSlice - t.apexSlice
                                                  : std::clamp(int((k - 0.5) / (perfusion::GridRings - 2) * inner + 1.0), 1, inner);
    const auto lost = [j](const CameraPhantomTruth &truth, int row) {
        const std::size_t at = std::size_t(row) * perfusion::GridSectors + std::size_t(j);
        return row >= 0 && at < truth.lostShare.size() && truth.lostShare[at] > 0;
    };
    if (!lost(t, r))
        return false;
    return !ischaemic || !lost(rt, t.apexSlice + r + pair.spec.shiftSlices - rt.apexSlice);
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
    const std::vector<CameraCase> normals = CameraNormalPopulation(20, seed, camera);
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
        } else if (std::strcmp(argv[a], "--sigma") == 0 && a + 1 < argc) {
            ownSigma = std::strcmp(argv[++a], "own") == 0;
        } else if (std::strcmp(argv[a], "--seed") == 0 && a + 1 < argc) {
            pairSeed = std::strtoull(argv[++a], nullptr, 10);
        } else if (std::strcmp(argv[a], "--blur") == 0 && a + 1 < argc) {
            camera.sigmaInPlane = camera.sigmaThrough = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--noiseless") == 0) {
            camera.noise = false;
        } else if (std::strcmp(argv[a], "--projection") == 0) {
            camera.mode = CameraPhantomOptions::Mode::Projection;
        } else if (std::strcmp(argv[a], "--map") == 0 && a + 1 < argc) {
            mapPairs.push_back(std::atoi(argv[++a]));
        } else if (std::strcmp(argv[a], "--cavity") == 0 && a + 1 < argc) {
            cavityPairs.push_back(std::atoi(argv[++a]));
        } else if (std::strcmp(argv[a], "--detail") == 0) {
            detail = true;
        } else if (std::strcmp(argv[a], "--geometry") == 0 && a + 1 < argc) {
            truthGeometry = std::strcmp(argv[++a], "truth") == 0;
        } else {
            std::fprintf(stderr,
                         "usage: corvista-pair-validation [--pairs N] [--geometry found|truth] [--sigma pair|own] "
                         "[--seed S] [--blur SIGMA] [--projection] [--noiseless] [--detail] [--map K] [--cavity K]\n");
            return 2;
        }
    }
    const auto stressLimits = Limits("stress", 101), restLimits = Limits("rest", 202);
    if (!stressLimits || !restLimits)
        return 1;
    const std::vector<CameraPair> pairs = CameraPairPopulation(count, pairSeed, camera);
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
    // Both cavities of a pair measured with the pair's one blur, as corvista-function and the
    // reading window measure them (--sigma own: each with its own, for comparison).
    if (!ownSigma)
        Parallel(int(pairs.size()) * 2, [&](int i) {
            const std::size_t k = std::size_t(i / 2);
            Reading &s = stress[k], &r = rest[k];
            if (!pairs[k].fault.empty() || !s.error.empty() || !r.error.empty() ||
                s.volumes->status != function::VolumeStatus::Ok || r.volumes->status != function::VolumeStatus::Ok)
                return;
            const double sigma = perfusion::PairSigma(s.measurement->volumes.sigma, r.measurement->volumes.sigma);
            Reading &study = i % 2 == 0 ? s : r;
            if (study.measurement->volumes.sigma != sigma)
                perfusion::MeasureCavityWith(*study.volume, *study.measurement, sigma, *study.volumes);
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
        if (std::find(cavityPairs.begin(), cavityPairs.end(), int(i) + 1) != cavityPairs.end()) {
            // Each study's cavity against its truth (source voxels): phase by phase with the valve
            // plane, then slice by slice averaged over the phases (a slice's measured area is the
            // whole slice's, before the valve plane cuts the last one).
            std::printf("%s cavities (sigma stress %.3f rest %.3f, used %.3f)\n", pair.name.c_str(),
                        stress[i].measurement->volumes.sigma, rest[i].measurement->volumes.sigma,
                        stress[i].volumes->sigma);
            for (const Reading *r : {&stress[i], &rest[i]}) {
                const function::VolumeCurve &c = *r->volumes;
                std::printf("%s extent %d..%d (truth apex %d)\n", r == &stress[i] ? "stress" : "rest", c.apex, c.base,
                            r->trueApex);
                for (int p = 0; p < 16; ++p)
                    std::printf("  phase %2d: true %6.1f measured %6.1f (%.3f) plane %.2f\n", p + 1,
                                r->truePhaseVox[p], c.voxels[p], c.voxels[p] / r->truePhaseVox[p], c.valvePlane[p]);
                for (int k = 0; k < 16; ++k) {
                    double t = 0, m = 0;
                    for (int p = 0; p < 16; ++p) {
                        t += r->trueSliceVox[p][k] / 16;
                        m += c.slices[k][p].area / 16;
                    }
                    if (t > 0 || m > 0)
                        std::printf("  slice %2d: true %6.1f measured %6.1f\n", k + 1, t, m);
                }
            }
        }
        if (std::find(mapPairs.begin(), mapPairs.end(), int(i) + 1) != mapPairs.end()) {
            std::printf("%s\n", pair.name.c_str());
            // Rings from the apex down, sectors across: '.' or 'o' normal in both, 'X' abnormal in
            // both, 'S' abnormal at stress only (ischaemic), 'R' at rest only; then the margin of each
            // ischaemic sample, in SDs below its mean, at stress and at rest.
            perfusion::GridValues su, ru;
            perfusion::ProfilesToGrid(stress[i].work->numbers.uptake, stress[i].work->numbers.apex,
                                      stress[i].work->numbers.base, su);
            perfusion::ProfilesToGrid(rest[i].work->numbers.uptake, rest[i].work->numbers.apex,
                                      rest[i].work->numbers.base, ru);
            std::printf("extent stress %d..%d rest %d..%d; scale stress %.4g rest %.4g\n", stress[i].work->numbers.apex,
                        stress[i].work->numbers.base, rest[i].work->numbers.apex, rest[i].work->numbers.base,
                        stress[i].work->numbers.scale, rest[i].work->numbers.scale);
            for (int k = 0; k < 16; ++k)
                std::printf("slice %2d: stress found %.2f,%.2f truth %.2f,%.2f; rest found %.2f,%.2f truth %.2f,%.2f\n",
                            k + 1, stress[i].work->geometry.centreX[k] / 2, stress[i].work->geometry.centreY[k] / 2,
                            stress[i].trueCentre[k][0], stress[i].trueCentre[k][1],
                            rest[i].work->geometry.centreX[k] / 2, rest[i].work->geometry.centreY[k] / 2,
                            rest[i].trueCentre[k][0], rest[i].trueCentre[k][1]);
            const auto truthLost = [&](int k, int j) { return TruthOnGrid(pair, k, j, false); };
            // Upper case where the stress truth holds a defect, lower case where it does not.
            for (int k = 0; k < perfusion::GridRings; ++k) {
                for (int j = 0; j < perfusion::GridSectors; ++j) {
                    const char c = n.stressAbnormal[k][j] ? (n.restAbnormal[k][j] ? 'X' : 'S')
                                                          : (n.restAbnormal[k][j] ? 'R' : 'o');
                    std::putchar(truthLost(k, j) ? c : c == 'o' ? '.' : char(c - 'A' + 'a'));
                }
                std::putchar('\n');
            }
            // The limits ring by ring: the mean and SD over the sectors, stress and rest.
            for (int k = 0; k < perfusion::GridRings; ++k) {
                double m[2] = {}, d[2] = {};
                for (int j = 0; j < perfusion::GridSectors; ++j)
                    for (int w = 0; w < 2; ++w) {
                        const perfusion::NormalLimits &l = w == 0 ? *stressLimits : *restLimits;
                        m[w] += l.mean[k][j] / perfusion::GridSectors;
                        d[w] += l.sd[k][j] / perfusion::GridSectors;
                    }
                std::printf("ring %d limits: stress mean %.1f sd %.1f, rest mean %.1f sd %.1f\n", k, m[0], d[0], m[1],
                            d[1]);
            }
            // Each sample's distance below its mean in SDs (z), stress over rest, ring by ring.
            for (int k = 0; k < perfusion::GridRings; ++k) {
                std::printf("ring %d stress z:", k);
                for (int j = 0; j < perfusion::GridSectors; ++j)
                    std::printf(" %4.1f", (su[k][j] - stressLimits->mean[k][j]) / stressLimits->sd[k][j]);
                std::printf("\nring %d rest z:  ", k);
                for (int j = 0; j < perfusion::GridSectors; ++j)
                    std::printf(" %4.1f", (ru[k][j] - restLimits->mean[k][j]) / restLimits->sd[k][j]);
                std::printf("\n");
            }
            for (int k = 0; k < perfusion::GridRings; ++k)
                for (int j = 0; j < perfusion::GridSectors; ++j)
                    if (n.reversible[k][j])
                        std::printf("ring %d sector %d: stress %.1f%% (mean %.1f sd %.1f, z %.2f) rest %.1f%% (mean "
                                    "%.1f sd %.1f, z %.2f)\n",
                                    k, j, su[k][j], stressLimits->mean[k][j], stressLimits->sd[k][j],
                                    (su[k][j] - stressLimits->mean[k][j]) / stressLimits->sd[k][j], ru[k][j],
                                    restLimits->mean[k][j], restLimits->sd[k][j],
                                    (ru[k][j] - restLimits->mean[k][j]) / restLimits->sd[k][j]);
            // Over the stress truth's defect and over the rest of the rings between the cap and the
            // base: each study's mean uptake at its own level and its limits' mean and SD there, so
            // that a defect read deeper in one study than in the other shows whether the maps or
            // the two limits differ.
            for (const bool inside : {true, false}) {
                double sum[6] = {};
                int samples = 0;
                for (int k = 1; k < perfusion::GridRings - 1; ++k)
                    for (int j = 0; j < perfusion::GridSectors; ++j)
                        if (truthLost(k, j) == inside) {
                            const double v[6] = {su[k][j], stressLimits->mean[k][j], stressLimits->sd[k][j],
                                                 ru[k][j], restLimits->mean[k][j],   restLimits->sd[k][j]};
                            for (int w = 0; w < 6; ++w)
                                sum[w] += v[w];
                            ++samples;
                        }
                if (samples == 0)
                    continue;
                for (double &v : sum)
                    v /= samples;
                std::printf("%s (%d samples): stress %.1f%% (mean %.1f sd %.1f), rest %.1f%% (mean %.1f sd %.1f)\n",
                            inside ? "defect" : "remote", samples, sum[0], sum[1], sum[2], sum[3], sum[4], sum[5]);
            }
            // The 17 segments of each study's own map: uptake, normal mean and SD, score.
            for (int g = 0; g < perfusion::SegmentCount; ++g) {
                const perfusion::SegmentPerfusion &a = stress[i].work->numbers.segments[g],
                                                  &b = rest[i].work->numbers.segments[g];
                std::printf("segment %2d: stress %d profiles, %.1f%% (mean %.1f sd %.1f) score %d; rest %d profiles, "
                            "%.1f%% (mean %.1f sd %.1f) score %d\n",
                            g + 1, a.profiles, a.uptake.value, a.mean.value, a.sd.value, a.score, b.profiles,
                            b.uptake.value, b.mean.value, b.sd.value, b.score);
            }
        }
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
    if (detail) {
        // Where the ischaemic extent's error lies on the grid: the truth's ischaemic samples
        // (TruthOnGrid) the pair missed and the samples it read ischaemic outside them, in the
        // apical cap's ring, the 8 rings between, and the base's ring; and the samples abnormal
        // at rest only, which a fixed defect's noise makes as often as samples ischaemic.
        std::printf("\n| pair | ischaemic on the grid, truth | read | missed: cap | between | base | read outside the "
                    "truth: cap | between | base | abnormal at rest only |\n|---|---|---|---|---|---|---|---|---|---|\n");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const CameraPair &pair = pairs[i];
            if (!pair.fault.empty() || !stress[i].error.empty() || !rest[i].error.empty() ||
                pair.spec.kind == CameraPairSpec::Kind::Normal)
                continue;
            auto numbers = std::make_unique<perfusion::StressRestNumbers>();
            perfusion::CompareStressRest({&stress[i].work->numbers, stressLimits.get(), nullptr},
                                         {&rest[i].work->numbers, restLimits.get(), nullptr}, *numbers);
            int truthCount = 0, read = 0, missed[3] = {}, outside[3] = {}, restOnly = 0;
            for (int k = 0; k < perfusion::GridRings; ++k)
                for (int j = 0; j < perfusion::GridSectors; ++j) {
                    const bool t = TruthOnGrid(pair, k, j, true), m = numbers->reversible[k][j];
                    const int part = k == 0 ? 0 : k == perfusion::GridRings - 1 ? 2 : 1;
                    truthCount += t;
                    read += m;
                    missed[part] += t && !m;
                    outside[part] += m && !t;
                    restOnly += numbers->restAbnormal[k][j] && !numbers->stressAbnormal[k][j];
                }
            const double percent = 100.0 / (perfusion::GridRings * perfusion::GridSectors);
            std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f |\n", pair.name.c_str(),
                        truthCount * percent, read * percent, missed[0] * percent, missed[1] * percent,
                        missed[2] * percent, outside[0] * percent, outside[1] * percent, outside[2] * percent,
                        restOnly * percent);
        }
        // Where TID's error comes from: each study's mean cavity (source voxels) measured against
        // its truth, the blur each measurement found and the blur the pair measured both with
        // (the last sigma column), and what differs between the two studies.
        std::printf(
            "\n| pair | stress counts | rest counts | shift px | stress mean true | measured | ratio | own sigma | "
            "rest mean true | measured | ratio | own sigma | sigma used | TID / truth | planes s/r (truth) | apex s/r "
            "(truth) |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const CameraPair &pair = pairs[i];
            if (!pair.fault.empty() || !stress[i].error.empty() || !rest[i].error.empty())
                continue;
            const auto mean = [](const Reading &r) {
                return r.volumes->status == function::VolumeStatus::Ok ? perfusion::MeanCavity(*r.volumes) : 0.0;
            };
            // The mean in voxels: the curve's own unit is mL when a pixel size is known.
            const auto voxels = [&](const Reading &r) {
                const double mm = r.volumes->pixelMm;
                return mm > 0 ? mean(r) * 1000.0 / (mm * mm * mm) : mean(r);
            };
            const double sm = voxels(stress[i]), rm = voxels(rest[i]);
            const double sr = sm / stress[i].trueMeanVox, rr = rm / rest[i].trueMeanVox;
            std::printf("| %s | %.0f | %.0f | %.1f,%.1f | %.0f | %.0f | %.3f | %.3f | %.0f | %.0f | %.3f | %.3f | %.3f "
                        "| %.3f | %.2f/%.2f (%.2f/%.2f) | %d/%d (%d/%d) |\n",
                        pair.name.c_str(), pair.spec.stressCounts, pair.spec.restCounts, pair.spec.shiftDx,
                        pair.spec.shiftDy, stress[i].trueMeanVox, sm, sr, stress[i].measurement->volumes.sigma,
                        rest[i].trueMeanVox, rm, rr, rest[i].measurement->volumes.sigma, rest[i].volumes->sigma, sr / rr, stress[i].measuredPlane, rest[i].measuredPlane,
                        stress[i].truePlane, rest[i].truePlane, stress[i].apex, rest[i].apex, stress[i].trueApex,
                        rest[i].trueApex);
        }
    }
    return 0;
}
