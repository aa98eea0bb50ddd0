// corvista-perfusion-validation: run by hand. Builds normal limits from 20 normal phantoms,
// then measures 10 other normals and a set of defects of known extent and severity, and prints
// the table of measured against true extent and TPD with Spearman's rho.
#include "PerfusionStudy.h"
#include "Phantom.h"
#include "SourceDoubling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    std::string name;
    PhantomOptions options;
    double trueExtent = 0, trueTpd = 0;
};

PhantomOptions Normal(uint64_t seed)
{
    PhantomOptions o;
    o.seed = seed;
    o.noise = true;
    // Patients vary: size, place, count level.
    const double u = double((seed * 2654435761u) % 1000) / 1000.0;
    const double v = double((seed * 40503u + 17) % 1000) / 1000.0;
    o.size = 0.85 + 0.25 * u;
    o.centreDx = int(seed % 5) - 2;
    o.centreDy = int((seed / 5) % 5) - 2;
    o.peak = 600 + int(800 * v);
    return o;
}

struct Measured {
    int apex = 0, base = 0;
    double extent = 0, tpd = 0;
    int sss = 0;
    std::string error;
};

std::unique_ptr<perfusion::PerfusionWork> Measure(const PhantomOptions &o, const perfusion::NormalLimits *limits,
                                                  Measured &m)
{
    auto volume = std::make_unique<GatedVolume>();
    const std::vector<int16_t> pixels = MakePhantomPixels(o);
    FillVolumeFromSource(pixels.data(), *volume);
    AnalysisInputs roi;
    roi.centreX = 64 + 2 * o.centreDx;
    roi.centreY = 64 + 2 * o.centreDy;
    auto scratch = std::make_unique<ProfileResults>();
    perfusion::VentricleGeometry geometry;
    auto work = std::make_unique<perfusion::PerfusionWork>();
    if (!perfusion::FindGeometry(*volume, roi, 0, 0, *scratch, geometry, m.error))
        return work;
    perfusion::AnalysePerfusion(*volume, geometry, limits, perfusion::MapOptions{}, *work);
    m.apex = geometry.apex;
    m.base = geometry.base;
    m.extent = work->numbers.extentPercent.value;
    m.tpd = work->numbers.tpdPercent.value;
    m.sss = int(work->numbers.sss.value);
    return work;
}

template <typename F>
void Parallel(int count, const F &f)
{
    std::vector<std::thread> threads;
    const int workers = std::max(1u, std::thread::hardware_concurrency());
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
    std::vector<int> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return v[std::size_t(a)] < v[std::size_t(b)]; });
    std::vector<double> ranks(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[std::size_t(order[j + 1])] == v[std::size_t(order[i])])
            ++j;
        for (std::size_t k = i; k <= j; ++k)
            ranks[std::size_t(order[k])] = (double(i) + double(j)) / 2 + 1;
        i = j + 1;
    }
    return ranks;
}

double Spearman(const std::vector<double> &a, const std::vector<double> &b)
{
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = double(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n, mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

} // namespace

int main()
{
    // The limits from 20 normals.
    std::vector<std::unique_ptr<perfusion::PerfusionWork>> normals(20);
    std::vector<Measured> normalMeasured(20);
    Parallel(20, [&](int i) { normals[std::size_t(i)] = Measure(Normal(uint64_t(i + 1)), nullptr, normalMeasured[std::size_t(i)]); });
    std::vector<const perfusion::PerfusionMap *> maps;
    for (int i = 0; i < 20; ++i) {
        if (!normalMeasured[std::size_t(i)].error.empty()) {
            std::printf("normal %d: %s\n", i + 1, normalMeasured[std::size_t(i)].error.c_str());
            continue;
        }
        maps.push_back(&normals[std::size_t(i)]->map);
    }
    perfusion::NormalLimits limits;
    std::string error;
    if (!perfusion::BuildLimits(maps, "validation", limits, error)) {
        std::printf("limits: %s\n", error.c_str());
        return 1;
    }

    double sdSum = 0, sdMax = 0;
    for (int k = 0; k < perfusion::GridRings; ++k)
        for (int j = 0; j < perfusion::GridSectors; ++j) {
            sdSum += limits.sd[k][j];
            sdMax = std::max(sdMax, limits.sd[k][j]);
        }
    std::printf("limits from %d normals: mean SD %.2f %%, largest %.2f %%\n", limits.studies,
                sdSum / (perfusion::GridRings * perfusion::GridSectors), sdMax);
    std::vector<Case> cases;
    for (int i = 0; i < 10; ++i)
        cases.push_back({"normal " + std::to_string(i + 1), Normal(uint64_t(101 + i)), 0, 0});
    // Defects through every slice: severity (share lost) and width in degrees, in the three
    // territories (anterior 45-135, inferior 225-315, lateral 315-45 seen on the screen).
    struct Defect {
        const char *territory;
        double start, width, depth;
    };
    const Defect defects[] = {
        {"anterior", 60, 60, 0.3},   {"anterior", 45, 90, 0.5},   {"anterior", 20, 140, 0.7},
        {"inferior", 240, 40, 0.5},  {"inferior", 225, 90, 0.3},  {"inferior", 210, 120, 0.7},
        {"lateral", 330, 50, 0.7},   {"lateral", 315, 90, 0.5},   {"lateral", 300, 120, 0.3},
        {"septal", 150, 60, 0.5},
    };
    for (std::size_t d = 0; d < std::size(defects); ++d) {
        Case c;
        c.options = Normal(uint64_t(201 + d));
        c.options.defect = true;
        c.options.defectStart = defects[d].start;
        c.options.defectWidth = defects[d].width;
        c.options.defectDepth = defects[d].depth;
        char name[96];
        std::snprintf(name, sizeof name, "%s %.0f+%.0f deg, %.0f %%", defects[d].territory, defects[d].start,
                      defects[d].width, 100 * defects[d].depth);
        c.name = name;
        // Every slice: the sector's share of the profiles, and of the uptake the sector and the
        // soft edges (12 degrees of cos^2 each side, 6 degrees' worth) lose.
        c.trueExtent = 100 * defects[d].width / 360;
        c.trueTpd = 100 * defects[d].depth * (defects[d].width + 12) / 360;
        cases.push_back(c);
    }
    std::vector<Measured> measured(cases.size());
    Parallel(int(cases.size()), [&](int i) { Measure(cases[std::size_t(i)].options, &limits, measured[std::size_t(i)]); });
    std::printf("| case | extent | true extent | TPD | true TPD | SSS | slices |\n|---|---|---|---|---|---|---|\n");
    std::vector<double> e, te, t, tt;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Measured &m = measured[i];
        if (!m.error.empty()) {
            std::printf("| %s | %s |\n", cases[i].name.c_str(), m.error.c_str());
            continue;
        }
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %d | %d..%d |\n", cases[i].name.c_str(), m.extent,
                    cases[i].trueExtent, m.tpd, cases[i].trueTpd, m.sss, m.apex, m.base);
        if (cases[i].options.defect) {
            e.push_back(m.extent);
            te.push_back(cases[i].trueExtent);
            t.push_back(m.tpd);
            tt.push_back(cases[i].trueTpd);
        }
    }
    std::printf("Spearman rho: extent %.3f, TPD %.3f\n", Spearman(e, te), Spearman(t, tt));
    return 0;
}
