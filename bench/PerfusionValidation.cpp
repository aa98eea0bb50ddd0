// corvista-perfusion-validation: run by hand. The camera phantom's populations, which vary as
// patients do (size, wall, EF, uptake falling off 0-20 % in the inferior and 0-15 % in the
// anterior wall, apical thinning, counts, place and tilt of the ventricle): normal limits from
// 20 normals, then 10 other normals and 18 defects of 30-70 % severity over 5-40 % of the
// ventricle in the three coronary territories, measured against the truth of the phantom's
// geometry. Prints a Markdown table and Spearman's rho.
//
//   corvista-perfusion-validation [--plain] [--geometry truth|found] [--liver H] [--projection]
//                                 [--noiseless] [--camera-blur S] [--blur S] [--inner R] [--cache DIR]
//
// --plain: the ray's largest count as it is (no background taken away, no blur undone).
// --geometry found (the default): the ventricle found by itself, as the window and the tools
// find it; truth: each slice's centre and the extent from the phantom's truth.
// --liver H: the measured studies get a liver 1 pixel below the inferior wall at H times the
// wall's uptake. --projection: every study through the projection camera (attenuation,
// filtered back-projection) instead of the image camera.
// --noiseless: every study the expected counts, without Poisson noise (what the method does
// by itself); --camera-blur S: the camera's sigma in the slice and across slices (source pixels)
// instead of the population's 1. A cache folder holds one kind of study only.
// --reach K M: the wall looked for out to K times the slice's median wall distance plus M
// pixels (K 0: the whole ray). --blur S and --inner R set the map's options (the blur undone, a fixed S
// pixels in every study instead of the study's own; the radius the search for the wall starts at).
// --wall-model: each ray's wall read from the blurred ring fitted to its slice (MapOptions::wallModel).
// --study-blur K: the blur undone is K times the one each study's own measurement (corvista-function's)
// estimates, the limits' normals' included (1, the default, as the window and the tools read a study). --cache DIR keeps each case's counts in DIR, so that runs after the first skip the phantom.
// CORVISTA_VALIDATION_DETAIL=1 adds each case's phantom and, per slice, its abnormal rays (# by
// ray, ray 0 first), the slice's mean ratio of uptake to normal mean, the centre found (the
// truth's in brackets), the wall's distance, peak and background, and the loss the map shows
// over the defect's true samples and over its core (samples whose neighbours two rays and one
// slice away are in the defect too) against the true loss; CORVISTA_VALIDATION_Z=1 shows each ray's SDs below its mean instead (0..9, - above).
// CORVISTA_VALIDATION_RATIO=1 shows each ray's uptake / mean in tenths instead (0..9, + at or above 1).
// CORVISTA_VALIDATION_TWIN=1 makes each defect's study without its defect (the same heart, the truth
// kept; cached apart), to show how that heart reads where its defect lies.
// CORVISTA_VALIDATION_AXIS=1 adds a table of the limits' 20 normals: the apical cap's and the valve
// plane's places found (the truth's in brackets) and how their apex, next and base slices read.
// CORVISTA_VALIDATION_LOO=1 adds each of the limits' 20 normals measured against limits from the other 19,
// with its drawn patient (EDV, wall, apical wall over wall, length over radius, the fall-offs, counts,
// place, tilt), and the same patient under each tested normal's row.
// A study whose ventricle was not found by itself says why (the ROI at its start values is used).
#include "CameraPhantom.h"
#include "Measurement.h"
#include "PerfusionStudy.h"
#include "Phantom.h"
#include "SourceDoubling.h"
#include "VentricleFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    std::string name, territory;
    CameraPhantomOptions options;
    bool normal = true;
};

struct Measured {
    double inDefect = 0, outside = 0; // mean uptake / normal mean over the true defect's samples and the others
    // The loss the map shows over the true defect's samples (and over its core), against the true loss.
    double lossSeen = 0, coreLossSeen = 0;
    std::string perSlice;             // abnormal samples per slice, apex first
    double trueExtent = 0, trueTpd = 0;
    double extent = 0, tpd = 0;
    int sss = 0, apex = 0, base = 0, trueApex = 0, trueBase = 0;
    std::string error;
    double sigma = 0;   // the blur the map undid, when the study's
    std::string finder; // why the ventricle was not found by itself, when it was not
    // The cap's and the valve plane's places along the axis as the finder has them (sub-slice; nan
    // with --geometry truth), and the truth's.
    double cap = std::nan(""), end = std::nan(""), trueCap = 0, trueEnd = 0;
};

struct Settings {
    perfusion::MapOptions map;
    bool truthGeometry = false;
    double liver = 0;        // a hot liver below the inferior wall in the tested cases, relative to the wall
    bool projection = false; // every case through the projection camera
    bool noiseless = false;  // the expected counts, without Poisson noise
    double cameraBlur = -1;  // the camera's sigma in the slice and across, source pixels (-1: the population's)
    std::string cache; // a folder keeping each case's counts between runs, or ""
    double studyBlurScale = 1; // > 0: the map undoes this times the blur the study's measurement estimates
};

// The case's counts, from the cache when it holds them.
std::vector<int16_t> Pixels(const Case &c, int index, const Settings &settings)
{
    const std::size_t count = std::size_t(16) * 16 * 64 * 64;
    const std::string path = settings.cache.empty() ? "" : settings.cache + "/case" + std::to_string(index) + ".raw";
    if (!path.empty())
        if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
            std::vector<int16_t> pixels(count);
            const bool whole = std::fread(pixels.data(), sizeof(int16_t), count, f) == count;
            std::fclose(f);
            if (whole)
                return pixels;
        }
    std::vector<int16_t> pixels = MakeCameraPhantomPixels(c.options);
    if (!path.empty() && pixels.size() == count)
        if (std::FILE *f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(pixels.data(), sizeof(int16_t), count, f);
            std::fclose(f);
        }
    return pixels;
}

// The phantom's populations: 30 normals (the first 20 build the limits) and 18 defects, six in
// each territory, severity 0.3..0.7 over 5..40 % of the polar map.
std::vector<Case> Population(const Settings &settings)
{
    CameraPhantomOptions camera;
    if (settings.projection)
        camera.mode = CameraPhantomOptions::Mode::Projection;
    camera.noise = !settings.noiseless;
    if (settings.cameraBlur >= 0)
        camera.sigmaInPlane = camera.sigmaThrough = settings.cameraBlur;
    std::vector<Case> cases;
    for (const CameraCase &c : CameraNormalPopulation(30, 20261213, camera))
        cases.push_back({c.name, "", c.options, true});
    for (const CameraCase &c : CameraDefectPopulation(18, 20261214, camera)) {
        const CameraDefect &d = c.options.defects.front();
        char name[128];
        std::snprintf(name, sizeof name, "%s: %.0f+%.0f deg, slices %d-%d, %.0f %%", c.name.c_str(), d.startDeg,
                      d.widthDeg, d.firstSlice, d.lastSlice, 100 * d.severity);
        cases.push_back({name, "", c.options, false});
    }
    // The liver under the inferior wall, in the studies measured against the limits (the
    // limits' own normals are without it): a hot neighbour the wall's maximum must not reach.
    if (settings.liver > 0)
        for (std::size_t i = 20; i < cases.size(); ++i) {
            cases[i].options.hot = settings.liver;
            cases[i].options.hotGapPx = 1.0;
        }
    return cases;
}

std::unique_ptr<perfusion::PerfusionWork> Measure(const Case &c, int index, const perfusion::NormalLimits *limits,
                                                  const Settings &settings, Measured &m)
{
    auto work = std::make_unique<perfusion::PerfusionWork>();
    const CameraPhantomTruth truth = CameraPhantomTruthOf(c.options);
    // With CORVISTA_VALIDATION_TWIN: the defect's study made without its defect (the truth kept),
    // so that the detail shows how the same heart reads where the defect would be.
    Case twin = c;
    const bool twins = std::getenv("CORVISTA_VALIDATION_TWIN") != nullptr && !c.options.defects.empty();
    if (twins)
        for (CameraDefect &d : twin.options.defects)
            d.severity = 0;
    const std::vector<int16_t> pixels = Pixels(twin, twins ? index + 1000 : index, settings);
    if (pixels.empty()) {
        m.error = CheckCameraPhantomOptions(c.options);
        return work;
    }
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    m.trueExtent = truth.defectExtentPercent;
    m.trueTpd = truth.tpdPercent;
    m.trueApex = truth.apexSlice;
    m.trueBase = truth.baseSlice;
    perfusion::VentricleGeometry geometry;
    AnalysisInputs roi;
    roi.centreX = std::clamp(int(std::lround(truth.centre128[0])), 24, 103);
    roi.centreY = std::clamp(int(std::lround(truth.centre128[1])), 24, 103);
    if (settings.truthGeometry) {
        geometry = perfusion::GeometryFromRoi(roi, truth.apexSlice, truth.baseSlice);
        for (int s = 0; s < 16; ++s) {
            geometry.centreX[s] = 2 * truth.sliceCentrePx[s][0];
            geometry.centreY[s] = 2 * truth.sliceCentrePx[s][1];
        }
    } else {
        // The ventricle found by itself: the ROI at its start values and no extent given, as
        // the window, corvista-normals and corvista-function --normals take a study.
        auto scratch = std::make_unique<ProfileResults>();
        const function::Ventricle ventricle = function::FindVentricle(*volume);
        if (!ventricle.found)
            m.finder = ventricle.reason;
        m.cap = ventricle.capPlane;
        m.end = ventricle.basePlane;
        if (!perfusion::FindGeometry(*volume, AnalysisInputs{}, 0, 0, *scratch, geometry, m.error))
            return work;
    }
    m.trueCap = truth.capZ;
    m.trueEnd = truth.basePlaneZ;
    perfusion::MapOptions mapOptions = settings.map;
    if (settings.studyBlurScale > 0) {
        // The blur each study's own measurement estimates, as the window and the tools take it.
        auto scratch = std::make_unique<ProfileResults>();
        const function::StudyBlur blur = perfusion::MeasureStudyBlur(*volume, *scratch);
        mapOptions.blurPixels = settings.studyBlurScale * perfusion::StudyMapOptions(&blur).blurPixels;
        m.sigma = mapOptions.blurPixels;
    }
    perfusion::AnalysePerfusion(*volume, geometry, limits, mapOptions, *work);
    m.apex = geometry.apex;
    m.base = geometry.base;
    if (limits && geometry.apex == truth.apexSlice && geometry.base == truth.baseSlice) {
        double in = 0, out = 0, seen = 0, lost = 0;
        int nin = 0, nout = 0;
        for (int s = truth.apexSlice; s <= truth.baseSlice; ++s)
            for (int i = 0; i < 64; ++i) {
                const double ratio = work->numbers.uptake[s - 1][i] / work->numbers.mean[s - 1][i];
                const double share = truth.lostShare[std::size_t(s - truth.apexSlice) * 64 + std::size_t(i)];
                if (share > 0) {
                    seen += 1 - ratio;
                    lost += share;
                    in += ratio;
                    ++nin;
                } else {
                    out += ratio;
                    ++nout;
                }
            }
        // The same over the defect's core: samples whose neighbours two rays and one slice away
        // lie in the defect too, beyond the blur's reach of its edge.
        double coreSeen = 0, coreLost = 0;
        const auto share = [&](int s, int i) {
            if (s < truth.apexSlice || s > truth.baseSlice)
                return 0.0;
            return truth.lostShare[std::size_t(s - truth.apexSlice) * 64 + std::size_t((i + 64) % 64)];
        };
        for (int s = truth.apexSlice; s <= truth.baseSlice; ++s)
            for (int i = 0; i < 64; ++i)
                if (share(s, i) > 0 && share(s - 1, i) > 0 && share(s + 1, i) > 0 && share(s, i - 2) > 0 &&
                    share(s, i + 2) > 0) {
                    coreSeen += 1 - work->numbers.uptake[s - 1][i] / work->numbers.mean[s - 1][i];
                    coreLost += share(s, i);
                }
        m.coreLossSeen = coreLost > 0 ? coreSeen / coreLost : 0;
        m.inDefect = nin ? in / nin : 0;
        m.outside = nout ? out / nout : 0;
        m.lossSeen = lost > 0 ? seen / lost : 0;
    }
    if (limits)
        for (int s = geometry.apex; s <= geometry.base; ++s) {
            int count = 0;
            std::string rays;
            const bool zs = std::getenv("CORVISTA_VALIDATION_Z") != nullptr;
            const bool ratios = std::getenv("CORVISTA_VALIDATION_RATIO") != nullptr;
            for (int i = 0; i < 64; ++i) {
                count += work->numbers.abnormal[s - 1][i];
                // With CORVISTA_VALIDATION_Z: each sample's SDs below its mean, 0..9.
                const double z = (work->numbers.mean[s - 1][i] - work->numbers.uptake[s - 1][i]) /
                                 std::max(1e-9, work->numbers.sd[s - 1][i]);
                // With CORVISTA_VALIDATION_RATIO: each sample's uptake / mean in tenths, 0..9 (+ at or
                // above 1).
                const double r = work->numbers.uptake[s - 1][i] / std::max(1e-9, work->numbers.mean[s - 1][i]);
                rays += ratios ? (r >= 1 ? '+' : char('0' + std::clamp(int(10 * r), 0, 9)))
                        : zs   ? (z < 0 ? '-' : char('0' + std::min(9, int(z))))
                        : work->numbers.abnormal[s - 1][i] ? '#'
                                                           : '.';
            }
            double ratioSum = 0;
            for (int i = 0; i < 64; ++i)
                ratioSum += work->numbers.uptake[s - 1][i] / std::max(1e-9, work->numbers.mean[s - 1][i]);
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, " uptake/mean %.3f", ratioSum / 64);
            rays += ratio;
            float rmax = 0, rmin = 99;
            for (int i = 0; i < 64; ++i) {
                rmax = std::max(rmax, work->map.radius[s - 1][i]);
                rmin = std::min(rmin, work->map.radius[s - 1][i]);
            }
            int met = 0, lifted = 0;
            for (int i = 0; i < 64; ++i) {
                met += work->map.met[s - 1][i];
                lifted += work->map.lifted[s - 1][i];
            }
            char extra[200];
            std::snprintf(
                extra, sizeof extra,
                " centre %.1f,%.1f (%.1f,%.1f) reach %.1f radius %.2f..%.2f peak %.0f bg %.0f met %d lifted %d",
                geometry.centreX[s - 1] / 2, geometry.centreY[s - 1] / 2, truth.sliceCentrePx[s - 1][0],
                truth.sliceCentrePx[s - 1][1], geometry.radius / 2, rmin, rmax, work->map.peak[s - 1][0],
                work->map.background[s - 1], met, lifted);
            m.perSlice += "\n|     slice " + std::to_string(s) + " " + rays + " " + std::to_string(count) + extra;
            if (work->map.ringFitted[s - 1]) {
                std::snprintf(extra, sizeof extra, " ring %.2f..%.2f cavity %.0f wall %.0f outside %.0f recovery %.3f floor %.0f",
                              work->map.ringInner[s - 1], work->map.ringOuter[s - 1], work->map.ringCavity[s - 1],
                              work->map.ringWall[s - 1], work->map.ringOutside[s - 1], work->map.ringRecovery[s - 1],
                              work->map.ringFloor[s - 1]);
                m.perSlice += extra;
            }
        }
    m.extent = work->numbers.extentPercent.value;
    m.tpd = work->numbers.tpdPercent.value;
    m.sss = int(work->numbers.sss.value);
    return work;
}

template <typename F>
void Parallel(int count, const F &f)
{
    std::vector<std::thread> threads;
    const int workers = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int i = w; i < count; i += workers)
                f(i);
        });
    for (std::thread &t : threads)
        t.join();
}

std::vector<double> Ranks(const std::vector<double> &v)
{
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> ranks(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        for (std::size_t k = i; k <= j; ++k)
            ranks[order[k]] = double(i + j) / 2 + 1;
        i = j + 1;
    }
    return ranks;
}

double Spearman(const std::vector<double> &a, const std::vector<double> &b)
{
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = double(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

} // namespace

int main(int argc, char **argv)
{
    Settings settings;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--plain") == 0) {
            settings.map.removeBackground = false;
            settings.map.blurPixels = 0;
            settings.studyBlurScale = 0;
        } else if (std::strcmp(argv[a], "--geometry") == 0 && a + 1 < argc) {
            settings.truthGeometry = std::strcmp(argv[++a], "truth") == 0;
        } else if (std::strcmp(argv[a], "--liver") == 0 && a + 1 < argc) {
            settings.liver = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--reach") == 0 && a + 2 < argc) {
            settings.map.wallReach = std::atof(argv[++a]);
            settings.map.wallMargin = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--projection") == 0) {
            settings.projection = true;
        } else if (std::strcmp(argv[a], "--wall-model") == 0) {
            settings.map.wallModel = true;
        } else if (std::strcmp(argv[a], "--inner") == 0 && a + 1 < argc) {
            settings.map.innerRadius = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--cache") == 0 && a + 1 < argc) {
            settings.cache = argv[++a];
        } else if (std::strcmp(argv[a], "--noiseless") == 0) {
            settings.noiseless = true;
        } else if (std::strcmp(argv[a], "--camera-blur") == 0 && a + 1 < argc) {
            settings.cameraBlur = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--study-blur") == 0 && a + 1 < argc) {
            settings.studyBlurScale = std::atof(argv[++a]);
        } else if (std::strcmp(argv[a], "--blur") == 0 && a + 1 < argc) {
            settings.map.blurPixels = std::atof(argv[++a]);
            settings.studyBlurScale = 0;
        } else {
            std::fprintf(stderr, "usage: corvista-perfusion-validation [--plain] [--geometry truth|found] [--liver H] "
                                 "[--projection] [--noiseless] [--camera-blur S] [--reach K M] [--blur S] [--inner R] "
                                 "[--wall-model] [--cache DIR]\n");
            return 2;
        }
    }
    const std::vector<Case> cases = Population(settings);
    // Limits from the first 20 normals.
    constexpr int LimitStudies = 20;
    std::vector<std::unique_ptr<perfusion::PerfusionWork>> normals(LimitStudies);
    std::vector<Measured> normalMeasured(LimitStudies);
    Parallel(LimitStudies, [&](int i) {
        normals[std::size_t(i)] = Measure(cases[std::size_t(i)], i, nullptr, settings, normalMeasured[std::size_t(i)]);
    });
    std::vector<const perfusion::PerfusionMap *> maps;
    for (int i = 0; i < LimitStudies; ++i) {
        if (!normalMeasured[std::size_t(i)].error.empty()) {
            std::printf("%s: %s\n", cases[std::size_t(i)].name.c_str(), normalMeasured[std::size_t(i)].error.c_str());
            continue;
        }
        maps.push_back(&normals[std::size_t(i)]->map);
    }
    auto limits = std::make_unique<perfusion::NormalLimits>();
    std::string error;
    if (!perfusion::BuildLimits(maps, "validation", *limits, error)) {
        std::printf("limits: %s\n", error.c_str());
        return 1;
    }
    double sdSum = 0;
    for (const auto &ring : limits->sd)
        for (const double sd : ring)
            sdSum += sd;
    std::printf("Limits from %d normals; mean SD %.2f %% of the normal level.\n\n", limits->studies,
                sdSum / (perfusion::GridRings * perfusion::GridSectors));
    std::printf("SD by ring, apex first:");
    for (const auto &ring : limits->sd) {
        double sum = 0;
        for (const double sd : ring)
            sum += sd;
        std::printf(" %.1f", sum / perfusion::GridSectors);
    }
    std::printf("\n\n");
    // CORVISTA_VALIDATION_AXIS: where each limit normal's apical cap and valve plane lie along the
    // axis as found (the truth's in brackets), and how its apex slice, the next and its base slice
    // read against the limits' means (the mean over the slice of uptake / mean).
    if (std::getenv("CORVISTA_VALIDATION_AXIS") != nullptr) {
        auto numbers = std::make_unique<perfusion::PerfusionNumbers>();
        std::printf("| normal | apex..base | cap (true) | plane (true) | apex slice | next | base slice |\n|---|---|---|---|---|---|---|\n");
        for (int i = 0; i < LimitStudies; ++i) {
            const Measured &m = normalMeasured[std::size_t(i)];
            if (!m.error.empty())
                continue;
            perfusion::ComputePerfusion(normals[std::size_t(i)]->map, limits.get(), *numbers);
            const auto ratio = [&](int s) {
                double sum = 0;
                for (int r = 0; r < 64; ++r)
                    sum += numbers->uptake[s - 1][r] / numbers->mean[s - 1][r];
                return sum / 64;
            };
            std::printf("| %s | %d..%d | %.2f (%.2f) | %.2f (%.2f) | %.3f | %.3f | %.3f |\n",
                        cases[std::size_t(i)].name.c_str(), m.apex, m.base, m.cap, m.trueCap, m.end, m.trueEnd,
                        ratio(m.apex), ratio(m.apex + 1), ratio(m.base));
        }
        std::printf("\n");
    }

    // CORVISTA_VALIDATION_LOO: each limit normal measured against limits from the other 19 (how
    // many of the limits' own normals read abnormal at 2.5 SD), with every case's drawn patient:
    // the ranges a test normal is to be read beside.
    const bool loo = std::getenv("CORVISTA_VALIDATION_LOO") != nullptr;
    const auto patient = [](const Case &c) {
        const CameraPhantomOptions &o = c.options;
        char text[200];
        std::snprintf(text, sizeof text, "%.0f | %.2f | %.2f | %.2f | %.0f | %.0f | %.0f | %.0f | %.1f,%.1f | %.1f",
                      o.edvMl, o.wallPx, o.apexWallPx / o.wallPx, o.lengthToRadius, 100 * o.inferiorFalloff,
                      100 * o.anteriorFalloff, 100 * o.apicalThinning, o.lvCounts, o.centreDx, o.centreDy, o.tiltDeg);
        return std::string(text);
    };
    if (loo) {
        auto numbers = std::make_unique<perfusion::PerfusionNumbers>();
        int over = 0, count = 0;
        std::printf("| limit normal | EDV | wall | apex wall / wall | length / radius | inferior %% | anterior %% | "
                    "apical %% | counts | place | tilt | extent (leave one out) | SSS |\n|---|---|---|---|---|---|---|---|"
                    "---|---|---|---|---|\n");
        for (int i = 0; i < LimitStudies; ++i) {
            if (!normalMeasured[std::size_t(i)].error.empty())
                continue;
            std::vector<const perfusion::PerfusionMap *> others;
            for (int j = 0; j < LimitStudies; ++j)
                if (j != i && normalMeasured[std::size_t(j)].error.empty())
                    others.push_back(&normals[std::size_t(j)]->map);
            auto own = std::make_unique<perfusion::NormalLimits>();
            std::string fault;
            if (!perfusion::BuildLimits(others, "validation", *own, fault))
                continue;
            perfusion::ComputePerfusion(normals[std::size_t(i)]->map, own.get(), *numbers);
            ++count;
            over += numbers->extentPercent.value > 3.0 || numbers->sss.value > 2;
            std::printf("| %s | %s | %.1f | %.0f |\n", cases[std::size_t(i)].name.c_str(),
                        patient(cases[std::size_t(i)]).c_str(), numbers->extentPercent.value, numbers->sss.value);
        }
        std::printf("\nLimit normals reading extent > 3 %% or SSS > 2 against the other 19: %d of %d.\n\n", over, count);
    }

    const int tested = int(cases.size()) - LimitStudies;
    std::vector<Measured> measured(static_cast<std::size_t>(tested));
    Parallel(tested, [&](int i) {
        Measure(cases[std::size_t(LimitStudies + i)], LimitStudies + i, limits.get(), settings, measured[std::size_t(i)]);
    });
    std::printf("| case | slices (true) | extent | true extent | TPD | true TPD | SSS |\n|---|---|---|---|---|---|---|\n");
    const bool detail = std::getenv("CORVISTA_VALIDATION_DETAIL") != nullptr;
    std::vector<double> e, te, t, tt;
    int normalsWithin = 0, normalsTotal = 0, extentWithin = 0, tpdWithin = 0, defectsTotal = 0;
    for (int i = 0; i < tested; ++i) {
        const Case &c = cases[std::size_t(LimitStudies + i)];
        const Measured &m = measured[std::size_t(i)];
        if (!m.error.empty()) {
            std::printf("| %s | %s |\n", c.name.c_str(), m.error.c_str());
            continue;
        }
        std::printf("| %s | %d..%d (%d..%d) | %.1f | %.1f | %.1f | %.1f | %d |\n", c.name.c_str(), m.apex, m.base,
                    m.trueApex, m.trueBase, m.extent, m.trueExtent, m.tpd, m.trueTpd, m.sss);
        if (m.sigma > 0)
            std::printf("|   blur undone %.2f |\n", m.sigma);
        if (!m.finder.empty())
            std::printf("|   not found by itself (%s): the ROI at its start values |\n", m.finder.c_str());
        if (loo && c.normal)
            std::printf("|   patient: %s |\n", patient(c).c_str());
        if (detail)
            std::printf(
                "|   counts %.0f, wall %.2f px, tilt %.0f deg, inferior -%.0f %%, anterior -%.0f %%, apex -%.0f %% |\n",
                c.options.lvCounts, c.options.wallPx, c.options.tiltDeg, 100 * c.options.inferiorFalloff,
                100 * c.options.anteriorFalloff, 100 * c.options.apicalThinning);
        if (detail)
            std::printf("|   uptake / normal mean: %.3f in the defect, %.3f elsewhere; loss seen %.2f of the true (%.2f in its "
                        "core); abnormal by slice %s|\n",
                        m.inDefect, m.outside, m.lossSeen, m.coreLossSeen, m.perSlice.c_str());
        if (c.normal) {
            ++normalsTotal;
            normalsWithin += m.extent <= 3.0 && m.sss <= 2;
        } else {
            ++defectsTotal;
            extentWithin += std::abs(m.extent - m.trueExtent) <= 6.0;
            tpdWithin += std::abs(m.tpd - m.trueTpd) <= 4.0;
            e.push_back(m.extent);
            te.push_back(m.trueExtent);
            t.push_back(m.tpd);
            tt.push_back(m.trueTpd);
        }
    }
    std::printf("\nNormals with extent <= 3 %% and SSS <= 2: %d of %d. Defects with extent within 6 points: %d of %d; "
                "TPD within 4 points: %d of %d. Spearman rho: extent %.3f, TPD %.3f.\n",
                normalsWithin, normalsTotal, extentWithin, defectsTotal, tpdWithin, defectsTotal, Spearman(e, te),
                Spearman(t, tt));
    return 0;
}
