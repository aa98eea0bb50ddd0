// corvista-validate: the whole measurement, with the ventricle found by itself, against known
// truth. Run by hand; its tables go into the README.
#include "CameraPhantom.h"
#include "Measurement.h"
#include "SourceDoubling.h"
#include "StudyReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The numbers of `key` in a truth file: the first array (or number) after "key":.
std::vector<double> JsonNumbers(const std::string &text, const std::string &key)
{
    std::vector<double> values;
    const std::size_t at = text.find("\"" + key + "\"");
    if (at == std::string::npos)
        return values;
    std::size_t i = text.find(':', at) + 1;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n'))
        ++i;
    const bool array = text[i] == '[';
    if (array)
        ++i;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == ','))
            ++i;
        if (i >= text.size() || text[i] == ']' || text[i] == '[')
            break;
        std::size_t used = 0;
        values.push_back(std::stod(text.substr(i, 40), &used));
        i += used;
        if (!array)
            break;
    }
    return values;
}

// The rows of numbers of `key` in a truth file: an array of arrays ("key": [[..], [..]]).
std::vector<std::vector<double>> JsonNumberRows(const std::string &text, const std::string &key)
{
    std::vector<std::vector<double>> rows;
    const std::size_t at = text.find("\"" + key + "\"");
    if (at == std::string::npos)
        return rows;
    std::size_t i = text.find('[', at);
    if (i == std::string::npos)
        return rows;
    int depth = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '[') {
            if (++depth == 2)
                rows.emplace_back();
        } else if (ch == ']') {
            if (--depth == 0)
                break;
        } else if (depth == 2 && (ch == '-' || ch == '.' || (ch >= '0' && ch <= '9'))) {
            std::size_t used = 0;
            rows.back().push_back(std::stod(text.substr(i, 40), &used));
            i += used - 1;
        }
    }
    return rows;
}

// A cylinder of myocardium through every slice: a ring of inner radius ri(p) and outer radius
// ro(p) (source pixels) whose area stays that of phase 1's, ri shrinking to `shrink` of itself
// at phase 7 and back, partial-volume sampled (8 x 8 per pixel), blurred by a Gaussian of
// sigma, the wall 1000, the cavity `cavity` and the outside `outside`.
void MakeRings(GatedVolume &volume, double sigma, double ri0, double t0, double shrink, double cavity, double outside,
               double truth[16])
{
    const double cx = 32.3, cy = 31.6;
    const double myo = ri0 + t0;
    const double area = myo * myo - ri0 * ri0;
    std::vector<double> image(64 * 64), blurred(64 * 64);
    const int half = int(std::ceil(4 * sigma));
    std::vector<double> kernel(std::size_t(2 * half + 1));
    double ksum = 0;
    for (int i = -half; i <= half; ++i)
        ksum += kernel[std::size_t(i + half)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double &k : kernel)
        k /= ksum;
    for (int p = 0; p < 16; ++p) {
        const double w = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * p / 12.0);
        const double ri = ri0 * (1 - (1 - shrink) * (p < 12 ? w : 0));
        const double ro = std::sqrt(ri * ri + area);
        truth[p] = 3.14159265358979 * ri * ri;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double v = 0;
                for (int a = 0; a < 8; ++a)
                    for (int b = 0; b < 8; ++b) {
                        const double r = std::hypot(x + (a + 0.5) / 8 - 0.5 - cx, y + (b + 0.5) / 8 - 0.5 - cy);
                        v += r < ri ? cavity : r < ro ? 1000.0 : outside;
                    }
                image[std::size_t(y * 64 + x)] = v / 64;
            }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double v = 0;
                for (int i = -half; i <= half; ++i)
                    v += kernel[std::size_t(i + half)] * image[std::size_t(y * 64 + std::clamp(x + i, 0, 63))];
                blurred[std::size_t(y * 64 + x)] = v;
            }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double v = 0;
                for (int i = -half; i <= half; ++i)
                    v += kernel[std::size_t(i + half)] * blurred[std::size_t(std::clamp(y + i, 0, 63) * 64 + x)];
                for (int s = 0; s < 16; ++s)
                    volume.at(2 * x, 2 * y, s, p) = int16_t(std::lround(v));
            }
    }
}

// One phase's slice areas measured against the truth's (voxels) and its valve plane against the
// truth's, after `label`; the plane after `gap`.
void PrintPhaseSlices(const function::VolumeCurve &v, const CameraPhantomTruth &truth, int p, const char *label,
                      const char *gap)
{
    std::printf("\n   phase %2d%s", p + 1, label);
    for (int s = 0; s < 16; ++s)
        if (v.slices[s][p].area > 0 || truth.sliceVolumeVox[p][s] > 0)
            std::printf(" %d:%.1f/%.1f", s + 1, v.slices[s][p].area, truth.sliceVolumeVox[p][s]);
    std::printf("%splane %.2f/%.2f", gap, v.valvePlane[p], truth.valvePlaneZ[p]);
}

struct Errors {
    int cases = 0, measured = 0;
    double exactPfr = 0, exactPfrMax = 0, exactTtpf = 0, exactTtpfMax = 0;
    double shiftMax = 0; // the largest EF change with the centre moved 2 source pixels
    int shifted = 0;
    int pfrWithin = 0, ttpfWithin = 0; // cases with PFR within 15 %, TTPF within a frame (R-R / 16)
    double ef = 0, efMax = 0, edv = 0, edvMax = 0, esv = 0, esvMax = 0, pfr = 0, pfrMax = 0, ttpf = 0, ttpfMax = 0;
    void add(double &sum, double &most, double error)
    {
        sum += std::abs(error);
        most = std::max(most, std::abs(error));
    }
};

// Runs every case of a family and prints one line per case and the family's errors: EF in
// points, volumes and PFR in percent of the truth, TTPF in ms (a frame is R-R / 16).
Errors RunFamily(const std::string &family, bool verbose)
{
    Errors e;
    auto volume = std::make_unique<GatedVolume>();
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    std::vector<int16_t> regrouped;
    std::printf("\n%s\n%-26s %6s %6s | %6s %6s | %6s %6s | %5s %5s | %5s %5s | %4s %4s | %5s\n", family.c_str(), "case",
                "EF", "true", "EDV", "true", "ESV", "true", "PFR", "true", "TTPF", "true", "ext", "true", "sigma");
    const char *only = std::getenv("VALIDATE_CASE");
    for (const CameraCase &c : CameraFamily(family)) {
        if (only && c.name.find(only) == std::string::npos)
            continue;
        ++e.cases;
        CameraPhantomTruth truth;
        // VALIDATE_SEED=N: every case made with noise seed N instead of its own (the same hearts
        // under other noise); VALIDATE_NOISELESS=1: the expected counts, without noise;
        // VALIDATE_NO_HOT=1: without the hot region beside the heart.
        CameraPhantomOptions made = c.options;
        if (const char *seed = std::getenv("VALIDATE_SEED"))
            made.seed = std::strtoull(seed, nullptr, 10);
        if (std::getenv("VALIDATE_NOISELESS"))
            made.noise = false;
        if (std::getenv("VALIDATE_NO_HOT")) // the same hearts without their hot region
            made.hot = 0.0;
        // The projection mode's reconstruction and camera otherwise (to tell their shares of an
        // error apart): VALIDATE_BW_CUTOFF (cycles/cm; above the Nyquist frequency: no window),
        // VALIDATE_BW_ORDER, VALIDATE_MU (attenuation, /cm), VALIDATE_ANGLES (views).
        if (const char *cutoff = std::getenv("VALIDATE_BW_CUTOFF"))
            made.butterworthCutoff = std::strtod(cutoff, nullptr);
        if (const char *order = std::getenv("VALIDATE_BW_ORDER"))
            made.butterworthOrder = std::atoi(order);
        if (const char *mu = std::getenv("VALIDATE_MU"))
            made.muPerCm = std::strtod(mu, nullptr);
        if (const char *angles = std::getenv("VALIDATE_ANGLES"))
            made.angles = std::atoi(angles);
        const std::vector<int16_t> pixels = MakeCameraPhantomPixels(made, &truth);
        if (pixels.empty()) {
            std::printf("%-26s cannot be made: %s\n", c.name.c_str(), CheckCameraPhantomOptions(c.options).c_str());
            continue;
        }
        FillVolumeFromSource(pixels.data(), *volume, regrouped);
        function::MeasureOptions options;
        options.inputs.edPhase = 0;
        options.pixelMm = truth.pixelMm;
        options.rrMs = truth.rrMs;
        function::MeasureStudy(*volume, options, *scratch, *m);
        if (!m->measured) {
            std::printf("%-26s no numbers: %s\n", c.name.c_str(), m->error.c_str());
            continue;
        }
        if (!m->gating.gated)
            std::printf("%-26s not gated (ratios %.2f, %.2f)\n", c.name.c_str(), m->gating.powerRatio, m->gating.discRatio);
        ++e.measured;
        const function::VolumeCurve &v = m->volumes;
        const double ef = v.efPercent.valid ? v.efPercent.value : NAN;
        const double esv = v.esv.valid ? v.esv.value : NAN;
        const double pfr = m->filling.pfrEdvPerS.valid ? m->filling.pfrEdvPerS.value : NAN;
        const double ttpf = m->filling.ttpfMs.valid ? m->filling.ttpfMs.value : NAN;
        std::printf("%-26s %6.1f %6.1f | %6.1f %6.1f | %6.1f %6.1f | %5.2f %5.2f | %5.0f %5.0f | %2d-%-2d %2d-%-2d| %5.2f\n",
                    c.name.c_str(), ef, truth.efPercent, v.edv.value, truth.edvMl, esv, truth.esvMl, pfr, truth.pfrEdvPerS,
                    ttpf, truth.ttpfMs, m->used.apex, m->used.base, truth.apexSlice, truth.baseSlice, v.sigma);
        if (c.options.tiltDeg > 0.0)
            std::printf("   long axis tilted %.1f degrees toward %.0f\n", c.options.tiltDeg, c.options.tiltDirDeg);
        if (std::getenv("VALIDATE_SHIFT")) {
            // The ROI centre moved by 2 source pixels (4 in the units of --centre) each way and
            // diagonally (3, 3: 2.1 source pixels): the EF's largest change.
            const int cx = m->ventricle.centre128X, cy = m->ventricle.centre128Y;
            double most = 0.0;
            for (const auto &[dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}, {3, 3}, {3, -3}, {-3, 3}, {-3, -3}}) {
                function::MeasureOptions moved = options;
                moved.centreGiven = true;
                moved.inputs.analysis.centreX = cx + dx;
                moved.inputs.analysis.centreY = cy + dy;
                auto other = std::make_unique<function::Measurement>();
                function::MeasureStudy(*volume, moved, *scratch, *other);
                const double changed = other->measured && other->volumes.efPercent.valid
                                           ? std::abs(other->volumes.efPercent.value - ef)
                                           : INFINITY;
                most = std::max(most, changed);
            }
            std::printf("   centre moved 2 source pixels: EF changes by at most %.2f points\n", most);
            e.shiftMax = std::max(e.shiftMax, most);
            ++e.shifted;
        }
        if (const char *scan = std::getenv("VALIDATE_SIGMA_SCAN")) {
            // VALIDATE_SIGMA_SCAN=d: the same extent and centres measured again with sigma held at
            // the one found -2d .. +3d (the wall's counts found at each): which sigma measures the
            // case right, and how far the one found lies from it.
            const double d = std::strtod(scan, nullptr);
            std::printf("   sigma scan (EF, EDV, ESV)");
            for (int k = -2; k <= 3; ++k) {
                auto curve = std::make_unique<function::VolumeCurve>();
                function::MeasureVolumeCurve(*volume, m->used, m->ventricle, truth.pixelMm, *curve, v.sigma + k * d);
                std::printf("  %.2f: %.1f %.1f %.1f", v.sigma + k * d, curve->efPercent.valid ? curve->efPercent.value : NAN,
                            curve->edv.value, curve->esv.valid ? curve->esv.value : NAN);
            }
            std::printf("\n");
        }
        if (verbose) {
            std::printf("   measured");
            for (int p = 0; p < 16; ++p)
                std::printf(" %6.1f", v.volume[p]);
            std::printf("\n   true    ");
            for (int p = 0; p < 16; ++p)
                std::printf(" %6.1f", truth.phaseVolumeMl[p]);
            std::printf("\n   R-R %.0f ms", truth.rrMs);
            // The ventricle as found against the phantom's own axis (source pixels).
            std::printf("\n   centre %.2f,%.2f (true %.2f,%.2f)  radius %.1f (true epicardium at ED %.1f)",
                        m->ventricle.centreX[7], m->ventricle.centreY[7], truth.sliceCentrePx[7][0],
                        truth.sliceCentrePx[7][1], m->ventricle.radius, truth.epiRadiusEdPx);
            std::printf("\n   gating ratios %.3f (harmonics), %.3f (disc)", m->gating.powerRatio, m->gating.discRatio);
            if (std::getenv("CORVISTA_VALIDATE_SLICES"))
                for (int s = 0; s < 16; ++s) {
                    std::printf("\n   slice %2d", s + 1);
                    for (int p = 0; p < 16; ++p)
                        std::printf(" %5.1f/%-5.1f", v.slices[s][p].area, truth.sliceVolumeVox[p][s]);
                }
            for (const int p : {truth.edPhase - 1, truth.esPhase - 1})
                PrintPhaseSlices(v, truth, p, " slices measured/true (vox):", "  ");
            std::printf("\n");
        }
        {
            // The filling of the exact volumes: what the fit alone loses.
            const function::Filling exact = function::ComputeFilling(truth.phaseVolumeMl, truth.edvMl, truth.rrMs);
            e.add(e.exactPfr, e.exactPfrMax, 100.0 * (exact.pfrEdvPerS.value - truth.pfrEdvPerS) / truth.pfrEdvPerS);
            e.add(e.exactTtpf, e.exactTtpfMax, exact.ttpfMs.value - truth.ttpfMs);
        }
        e.add(e.ef, e.efMax, ef - truth.efPercent);
        e.add(e.edv, e.edvMax, 100.0 * (v.edv.value - truth.edvMl) / truth.edvMl);
        e.add(e.esv, e.esvMax, 100.0 * (esv - truth.esvMl) / truth.esvMl);
        e.add(e.pfr, e.pfrMax, 100.0 * (pfr - truth.pfrEdvPerS) / truth.pfrEdvPerS);
        e.add(e.ttpf, e.ttpfMax, ttpf - truth.ttpfMs);
        e.pfrWithin += std::abs(pfr - truth.pfrEdvPerS) <= 0.15 * truth.pfrEdvPerS;
        e.ttpfWithin += std::abs(ttpf - truth.ttpfMs) <= truth.rrMs / 16.0;
    }
    const double n = std::max(1, e.measured);
    std::printf("%-26s EF %.1f/%.1f pt  EDV %.1f/%.1f %%  ESV %.1f/%.1f %%  PFR %.1f/%.1f %%  TTPF %.0f/%.0f ms  (mean/max abs, %d of %d measured)\n",
                (family + " errors").c_str(), e.ef / n, e.efMax, e.edv / n, e.edvMax, e.esv / n, e.esvMax, e.pfr / n,
                e.pfrMax, e.ttpf / n, e.ttpfMax, e.measured, e.cases);
    std::printf("%-26s on the exact volumes: PFR %.1f/%.1f %%  TTPF %.0f/%.0f ms\n", "", e.exactPfr / n, e.exactPfrMax,
                e.exactTtpf / n, e.exactTtpfMax);
    std::printf("%-26s within the targets: PFR (15 %%) %d, TTPF (a frame) %d of %d\n", "", e.pfrWithin, e.ttpfWithin,
                e.measured);
    if (e.shifted > 0)
        std::printf("%-26s centre moved 2 source pixels: EF changes by at most %.2f points\n", "", e.shiftMax);
    return e;
}

// The same hearts (the first three cases of `family`) at four count levels: the EF of each
// level and its spread (largest minus smallest). With `seeds` > 1, each level is made again
// with other noise (the seeds k, k + 1000, k + 2000, ...): one study's spread mixes a level's
// bias with its noise, while the means over the seeds show the bias alone, and the standard
// deviations the noise.
void RunCounts(const std::string &family, int seeds)
{
    auto volume = std::make_unique<GatedVolume>();
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    std::vector<int16_t> regrouped;
    constexpr double Levels[] = {10000.0, 20000.0, 40000.0, 160000.0};
    std::printf("\n%s, the same heart at 10,000 / 20,000 / 40,000 / 160,000 counts\n", family.c_str());
    const std::vector<CameraCase> cases = CameraFamily(family);
    const char *only = std::getenv("VALIDATE_CASE");
    for (std::size_t i = 0; i < std::min<std::size_t>(3, cases.size()); ++i) {
        if (only && cases[i].name.find(only) == std::string::npos)
            continue;
        double lowest = INFINITY, highest = -INFINITY, trueEf = 0;
        double sum[4] = {}, squares[4] = {};
        int measured[4] = {};
        double pfr[4] = {}, ttpf[4] = {}, truePfr = 0, trueTtpf = 0;
        // VALIDATE_HOLD_BLUR=1: every level measured at the blur the 160,000-count study of the
        // first seed finds (the wall's counts found again at it), so that what the counts do to the rings
        // and the rays' edges shows apart from what they do to the blur's estimate.
        function::StudyBlur held;
        const bool hold = std::getenv("VALIDATE_HOLD_BLUR") != nullptr;
        if (hold) {
            CameraPhantomOptions o = cases[i].options;
            o.lvCounts = Levels[3];
            const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, nullptr);
            if (!pixels.empty()) {
                FillVolumeFromSource(pixels.data(), *volume, regrouped);
                function::MeasureOptions options;
                options.inputs.edPhase = 0;
                function::MeasureStudy(*volume, options, *scratch, *m);
                held = m->volumes.blur;
            }
        }
        for (int seed = 0; seed < seeds; ++seed) {
            if (seed == 0)
                std::printf("%-40s", cases[i].name.c_str());
            for (int level = 0; level < 4; ++level) {
                CameraPhantomOptions o = cases[i].options;
                o.lvCounts = Levels[level];
                o.seed += std::uint64_t(seed) * 1000u;
                CameraPhantomTruth truth;
                const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, &truth);
                trueEf = truth.efPercent;
                if (pixels.empty())
                    continue;
                FillVolumeFromSource(pixels.data(), *volume, regrouped);
                function::MeasureOptions options;
                options.inputs.edPhase = 0;
                options.pixelMm = truth.pixelMm;
                options.rrMs = truth.rrMs;
                function::MeasureStudy(*volume, options, *scratch, *m);
                double ef = m->measured && m->volumes.efPercent.valid ? m->volumes.efPercent.value : NAN;
                if (hold && held.estimated && m->measured) {
                    // The same extent and centres, the blur held (the wall's counts found at it).
                    auto curve = std::make_unique<function::VolumeCurve>();
                    function::MeasureVolumeCurve(*volume, m->used, m->ventricle, truth.pixelMm, *curve, held.sigma);
                    ef = curve->efPercent.valid ? curve->efPercent.value : NAN;
                }
                if (seed == 0) {
                    pfr[level] = m->measured && m->filling.pfrEdvPerS.valid ? m->filling.pfrEdvPerS.value : NAN;
                    ttpf[level] = m->measured && m->filling.ttpfMs.valid ? m->filling.ttpfMs.value : NAN;
                    truePfr = truth.pfrEdvPerS;
                    trueTtpf = truth.ttpfMs;
                }
                if (std::isfinite(ef)) {
                    sum[level] += ef;
                    squares[level] += ef * ef;
                    ++measured[level];
                }
                if (seed > 0)
                    continue;
                std::printf(" %6.1f (s %.2f)", ef, m->volumes.sigma);
                if (std::getenv("VALIDATE_VERBOSE")) {
                    const function::VolumeCurve &v = m->volumes;
                    std::printf("\n  ext %d-%d ed %d es %d:", m->used.apex, m->used.base, v.edPhase, v.esPhase);
                    for (int p = 0; p < 16; ++p)
                        std::printf(" %.0f", v.volume[p]);
                    for (const int p : {v.edPhase - 1, v.esPhase - 1})
                        PrintPhaseSlices(v, truth, p, ":", " ");
                    std::printf("\n");
                }
                lowest = std::min(lowest, ef);
                highest = std::max(highest, ef);
            }
            if (seed == 0) {
                std::printf("  (true %.1f)  spread %.1f points\n", trueEf, highest - lowest);
                // The filling at each level, and its spread in % of the truth's PFR.
                double least = INFINITY, most = -INFINITY;
                std::printf("   PFR (EDV/s), TTPF (ms):");
                for (int level = 0; level < 4; ++level) {
                    std::printf(" %5.2f %4.0f |", pfr[level], ttpf[level]);
                    least = std::min(least, pfr[level]);
                    most = std::max(most, pfr[level]);
                }
                std::printf(" (true %.2f %.0f)  PFR spread %.1f %%\n", truePfr, trueTtpf, 100.0 * (most - least) / truePfr);
            }
        }
        if (seeds > 1) {
            double least = INFINITY, most = -INFINITY;
            std::printf("   over %d seeds, mean (sd):", seeds);
            for (int level = 0; level < 4; ++level) {
                const double n = std::max(1, measured[level]);
                const double mean = sum[level] / n;
                const double sd = std::sqrt(std::max(0.0, squares[level] / n - mean * mean));
                std::printf(" %5.1f (%3.1f)", mean, sd);
                least = std::min(least, mean);
                most = std::max(most, mean);
            }
            std::printf("  means' spread %.1f points\n", most - least);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--counts") {
        RunCounts(argv[2], argc == 4 ? std::clamp(std::atoi(argv[3]), 1, 100) : 1);
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--families") {
        const bool verbose = argc >= 3 && std::string(argv[2]) == "-v";
        std::vector<std::string> names;
        for (int i = verbose ? 3 : 2; i < argc; ++i)
            names.push_back(argv[i]);
        if (names.empty())
            names = CameraFamilyNames();
        for (const std::string &name : names)
            RunFamily(name, verbose);
        return 0;
    }
    if (argc == 7 && std::string(argv[1]) == "--rings") {
        auto volume = std::make_unique<GatedVolume>();
        double truth[16];
        MakeRings(*volume, std::stod(argv[2]), std::stod(argv[3]), std::stod(argv[4]), std::stod(argv[5]),
                  std::stod(argv[6]), 50.0, truth);
        auto scratch = std::make_unique<ProfileResults>();
        auto m = std::make_unique<function::Measurement>();
        function::MeasureOptions options;
        options.inputs.edPhase = 0;
        function::MeasureStudy(*volume, options, *scratch, *m);
        std::printf("measured %d %s sigma %.2f apex %d base %d\n", m->measured, m->error.c_str(), m->volumes.sigma,
                    m->used.apex, m->used.base);
        for (int p = 0; p < 16; ++p)
            std::printf("p%2d true %.2f measured slice 8 %.2f  r %.3f vs %.3f\n", p + 1, truth[p],
                        m->volumes.slices[7][p].area, std::sqrt(m->volumes.slices[7][p].area / 3.14159265),
                        std::sqrt(truth[p] / 3.14159265));
        return 0;
    }
    auto study = std::make_unique<Study>();
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    std::printf("%-28s %7s %7s %7s %7s %7s %7s %5s %5s %6s %6s  %s\n", "study", "EF", "trueEF", "EDV", "trueEDV", "ESV",
                "trueESV", "ext", "", "sigma", "gated", "centre");
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        const LoadResult load = LoadStudySet(path, *study);
        if (!load.ok) {
            std::fprintf(stderr, "%s\n", load.message.c_str());
            continue;
        }
        function::MeasureOptions options;
        options.inputs.edPhase = 0;
        const std::string stem = path.substr(0, path.size() - 4);
        std::ifstream truthFile(stem + ".truth.json");
        std::stringstream text;
        text << truthFile.rdbuf();
        const std::vector<double> pixel = JsonNumbers(text.str(), "pixel_mm");
        options.pixelMm = pixel.empty() ? 6.4 : pixel[0];
        options.rrMs = 1000;
        function::MeasureStudy(study->volume, options, *scratch, *m);
        const std::vector<double> ef = JsonNumbers(text.str(), "ef_percent"), edv = JsonNumbers(text.str(), "edv_ml"),
                                  esv = JsonNumbers(text.str(), "esv_ml");
        const auto n = [](const std::vector<double> &v) { return v.empty() ? NAN : v[0]; };
        if (!m->measured) {
            std::printf("%-28s no numbers: %s\n", path.c_str(), m->error.c_str());
            continue;
        }
        const function::VolumeCurve &v = m->volumes;
        std::printf("%-28s %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %5d %5d %6.2f %6s  %d,%d\n", path.c_str(),
                    v.efPercent.valid ? v.efPercent.value : NAN, n(ef), v.edv.value, n(edv),
                    v.esv.valid ? v.esv.value : NAN, n(esv), m->used.apex, m->used.base, v.sigma,
                    m->gating.gated ? "yes" : "no", m->used.analysis.centreX, m->used.analysis.centreY);
        const std::vector<double> truth = JsonNumbers(text.str(), "phase_volume_ml");
        if (truth.size() == 16 && m->filling.pfrEdvPerS.valid) {
            // The truth file holds no filling: the same fit on the true volumes (R-R 1000 ms).
            double trueVolumes[16];
            std::copy(truth.begin(), truth.end(), trueVolumes);
            const function::Filling f = function::ComputeFilling(trueVolumes, trueVolumes[0], options.rrMs);
            std::printf("   PFR %.2f (from the true volumes %.2f, %+.1f %%)  TTPF %.0f (%.0f) ms\n",
                        m->filling.pfrEdvPerS.value, f.pfrEdvPerS.value,
                        100.0 * (m->filling.pfrEdvPerS.value - f.pfrEdvPerS.value) / f.pfrEdvPerS.value,
                        m->filling.ttpfMs.value, f.ttpfMs.value);
        }
        std::printf("   measured");
        for (int p = 0; p < 16; ++p)
            std::printf(" %6.1f", v.volume[p]);
        if (!truth.empty()) {
            std::printf("\n   true    ");
            for (double t : truth)
                std::printf(" %6.1f", t);
        }
        if (std::getenv("CORVISTA_VALIDATE_SLICES")) {
            // Each slice's area (voxels), and under it the truth's where the file has it
            // (slice_volume_vox[phase][slice]: the cavity within the slice's own thickness).
            const std::vector<std::vector<double>> trueSlices = JsonNumberRows(text.str(), "slice_volume_vox");
            const bool sliceTruth = trueSlices.size() == 16 &&
                                    std::all_of(trueSlices.begin(), trueSlices.end(),
                                                [](const std::vector<double> &row) { return row.size() == 16; });
            for (int s = 0; s < 16; ++s) {
                std::printf("\n   slice %2d", s + 1);
                for (int p = 0; p < 16; ++p)
                    std::printf(" %6.1f", v.slices[s][p].area);
                if (sliceTruth) {
                    std::printf("\n     true  ");
                    for (int p = 0; p < 16; ++p)
                        std::printf(" %6.1f", trueSlices[std::size_t(p)][std::size_t(s)]);
                }
            }
        }
        std::printf("\n   planes  ");
        for (int p = 0; p < 16; ++p)
            std::printf(" %6.2f", v.valvePlane[p]);
        if (const std::vector<double> planes = JsonNumbers(text.str(), "valve_plane_z"); planes.size() == 16) {
            std::printf("\n   true    ");
            for (double z : planes)
                std::printf(" %6.2f", z);
        }
        std::printf("\n");
    }
}
