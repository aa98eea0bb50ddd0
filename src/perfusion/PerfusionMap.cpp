#include "PerfusionMap.h"

#include "Rules.h"
#include "WallModel.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace perfusion {

namespace {

constexpr double Step = 0.25;   // source pixels between samples along a ray
constexpr int MaxSamples = 130; // a reach of 32 source pixels, and the centre
constexpr double Pi = 3.14159265358979323846;
constexpr int MaxKernel = 16;   // half-width of a blur kernel, in rays or slices
constexpr double FitStep = 2 * Step;  // the ring is fitted to every other sample
constexpr int MaxFitSamples = 33;     // out to 16 source pixels
constexpr double FitThickness = 6.0;  // source pixels: the thickest wall a ring may have

// A ring fitter for one blur and length of profile, kept per thread: making one costs more
// than the fits of a study, and the studies a thread reads one after another share a camera.
function::RingFitter &FitterFor(double sigma, int samples)
{
    thread_local std::unique_ptr<function::RingFitter> kept;
    if (!kept || kept->sigma() != sigma || kept->samples() != samples)
        kept = std::make_unique<function::RingFitter>(sigma, FitStep, samples, FitThickness);
    return *kept;
}

float Median(float *values, int n)
{
    std::nth_element(values, values + n / 2, values + n);
    const float upper = values[n / 2];
    if (n % 2 != 0)
        return upper;
    const float lower = *std::max_element(values, values + n / 2);
    return 0.5f * (lower + upper);
}

// A Gaussian of `sigma` samples, taps -half..half, summing to 1; returns half.
int GaussianKernel(double sigma, double (&taps)[2 * MaxKernel + 1])
{
    const int half = std::clamp(int(std::ceil(3 * sigma)), 1, MaxKernel);
    double sum = 0;
    for (int k = -half; k <= half; ++k) {
        taps[k + half] = std::exp(-0.5 * k * k / (sigma * sigma));
        sum += taps[k + half];
    }
    for (int k = 0; k <= 2 * half; ++k)
        taps[k] /= sum;
    return half;
}

// One step of Van Cittert's deconvolution of n values spaced `stride` apart: v + (v - G * v),
// kept at or above 0; `circular` wraps round (the rays of a slice), otherwise the end values
// are repeated (the slices of a ray).
void Sharpen(float *values, int n, int stride, double sigma, bool circular)
{
    if (!(sigma > 0.05) || n < 2)
        return;
    double taps[2 * MaxKernel + 1];
    const int half = GaussianKernel(sigma, taps);
    float original[Rays > Slices ? Rays : Slices];
    for (int i = 0; i < n; ++i)
        original[i] = values[i * stride];
    for (int i = 0; i < n; ++i) {
        double smooth = 0;
        for (int k = -half; k <= half; ++k) {
            int j = i + k;
            if (circular)
                j = ((j % n) + n) % n;
            else
                j = std::clamp(j, 0, n - 1);
            smooth += taps[k + half] * original[j];
        }
        values[i * stride] = float(std::max(0.0, 2.0 * original[i] - smooth));
    }
}

// Marks as lifted the rays that met a hotter neighbour and, beside them, every profile within
// twice the blur of one of them, in angle (the blur over the slice's median wall distance) and
// across slices: the neighbour's blur reaches that far into the wall.
void MarkLifted(PerfusionMap &map, double blurPixels)
{
    const bool(&met)[Slices][Rays] = map.met;
    std::copy(&map.met[0][0], &map.met[0][0] + Slices * Rays, &map.lifted[0][0]);
    const double reach = 2 * std::max(0.0, blurPixels);
    const int first = map.apex - 1, last = map.base - 1;
    const int reachSlices = int(reach);
    for (int s = first; s <= last; ++s) {
        float distances[Rays];
        std::copy(map.radius[s], map.radius[s] + Rays, distances);
        const double r = std::max(1.0f, Median(distances, Rays));
        const int reachRays = std::min(Rays / 2, int(reach / (r * 2 * Pi / Rays)));
        for (int t = std::max(first, s - reachSlices); t <= std::min(last, s + reachSlices); ++t)
            for (int i = 0; i < Rays; ++i)
                if (met[t][i])
                    for (int k = -reachRays; k <= reachRays; ++k)
                        map.lifted[s][(i + k + Rays) % Rays] = true;
    }
}


// The wall's own counts of each ray of slice s from the blurred ring (WallModel.h) fitted to
// the slice's profile at the study's blur: the ring's radii, cavity and background held, each
// ray's wall counts a are the least squares of its profile over the wall and two blurs either
// side of it, the ring moved out or in by as far as the ray's largest count lies from the
// median of the rays' (a ray that met a hotter neighbour, whose outer side is the neighbour's: a
// from its wall's count alone). The wall is then a times the ring's recovery at its peak, so
// that a slice keeps the scale its largest counts have. The ring is fitted to the median, at
// each distance, of the rays whose largest counts are at least the slice's median (a defect
// over less than half the ring leaves it alone). A slice whose ring does not fit, or whose
// cavity is narrower than two blurs (the apical cap, seen en face: the fit trades the
// cavity's counts for its radius there), keeps its largest count less the background.
void ReadWallFromRing(const float (*profiles)[MaxSamples], int samples, int first, bool quietRays,
                      double sigma, int s, PerfusionMap &map)
{
    const int fitSamples = std::min(MaxFitSamples, (samples - 1) / 2 + 1);
    if (fitSamples < 8)
        return;
    float peaks[Rays];
    std::copy(map.peak[s], map.peak[s] + Rays, peaks);
    const float peakLevel = Median(peaks, Rays);
    double median[MaxFitSamples];
    for (int k = 0; k < fitSamples; ++k) {
        float column[Rays];
        int n = 0;
        for (int i = 0; i < Rays; ++i)
            if ((!quietRays || !map.met[s][i]) && map.peak[s][i] >= peakLevel)
                column[n++] = profiles[i][2 * k];
        if (n == 0)
            for (int i = 0; i < Rays; ++i)
                column[n++] = profiles[i][2 * k];
        median[k] = Median(column, n);
    }
    const function::RingFit ring = FitterFor(sigma, fitSamples).fit(median);
    if (!ring.ok || !(ring.wall > ring.outside) || !(ring.wall > ring.cavity) || !(ring.outer > ring.inner) ||
        ring.inner < 2 * sigma)
        return;
    // Where the ring's own profile peaks, looked for as the rays' largest counts are: its
    // floor and recovery are read there. Each ray's ring is moved by as far as the ray's
    // largest count lies from the median of the rays' (the ring's is the median profile's).
    float distances[Rays];
    std::copy(map.radius[s], map.radius[s] + Rays, distances);
    const double wallRadius = Median(distances, Rays);
    double ringPeak = first * Step, best = -1.0;
    for (int k = 4 * first; k <= 4 * (samples - 1); ++k) {
        const double v = function::RingValue(ring, k * Step / 4, sigma);
        if (v > best) {
            best = v;
            ringPeak = k * Step / 4;
        }
    }
    const double recovery =
        function::BlurredDisc(ringPeak, ring.outer, sigma) - function::BlurredDisc(ringPeak, ring.inner, sigma);
    if (!(recovery > 0.05))
        return;
    map.ringFitted[s] = true;
    map.ringInner[s] = float(ring.inner);
    map.ringOuter[s] = float(ring.outer);
    map.ringCavity[s] = float(ring.cavity);
    map.ringWall[s] = float(ring.wall);
    map.ringOutside[s] = float(ring.outside);
    map.ringRecovery[s] = float(recovery);
    map.ringFloor[s] = float(best - ring.wall * recovery);
    for (int i = 0; i < Rays; ++i) {
        const double shift = std::max(double(map.radius[s][i]) - wallRadius, -ring.inner);
        const double inner = ring.inner + shift, outer = ring.outer + shift;
        // The floor the cavity and the tissue around spill at r, and the wall's share there.
        const auto floorAndShare = [&](double r, double &floor, double &share) {
            const double di = function::BlurredDisc(r, inner, sigma), d0 = function::BlurredDisc(r, outer, sigma);
            floor = ring.cavity * di + ring.outside * (1.0 - d0);
            share = d0 - di;
        };
        double a = 0;
        if (map.met[s][i]) {
            double floor = 0, share = 0;
            floorAndShare(map.radius[s][i], floor, share);
            a = share > 0.05 ? (map.peak[s][i] - floor) / share : 0.0;
        } else {
            const int from = std::max(0, int(std::ceil((inner - 2 * sigma) / Step)));
            const int to = std::min(samples - 1, int((outer + 2 * sigma) / Step));
            double num = 0, den = 0;
            for (int k = from; k <= to; ++k) {
                double floor = 0, share = 0;
                floorAndShare(k * Step, floor, share);
                num += share * (profiles[i][k] - floor);
                den += share * share;
            }
            a = den > 0 ? num / den : 0.0;
        }
        map.wall[s][i] = float(std::max(0.0, a * recovery));
    }
}

} // namespace

VentricleGeometry GeometryFromRoi(const AnalysisInputs &roi, int apex, int base)
{
    VentricleGeometry geometry;
    geometry.apex = apex;
    geometry.base = base;
    for (int s = 0; s < Slices; ++s) {
        geometry.centreX[s] = roi.centreX;
        geometry.centreY[s] = roi.centreY;
    }
    geometry.radius = roi.radius;
    return geometry;
}

std::string CheckGeometry(const VentricleGeometry &g)
{
    if (g.apex < 1 || g.base > Slices || !function::ExtentLongEnough(g.apex, g.base))
        return "the extent " + std::to_string(g.apex) + ".." + std::to_string(g.base) +
               " is not 4 or more slices within 1..16";
    if (!(g.radius >= 2 && g.radius <= 64))
        return "the rays' reach is not 2..64 volume pixels";
    for (int s = g.apex - 1; s < g.base; ++s)
        if (!(g.centreX[s] >= 0 && g.centreX[s] <= 127 && g.centreY[s] >= 0 && g.centreY[s] <= 127))
            return "the centre of slice " + std::to_string(s + 1) + " lies outside the slice";
    return {};
}

void SumPhases(const GatedVolume &volume, PerfusionImage &image)
{
    // The volume keeps the 16 phases of a cell side by side and a column's rows together.
    for (int c = 0; c < SourceSize; ++c)
        for (int r = 0; r < SourceSize; ++r)
            for (int s = 0; s < Slices; ++s) {
                const int16_t *cell = volume.phases(2 * c, 2 * r, s);
                int sum = 0;
                for (int p = 0; p < GatedVolume::Phases; ++p)
                    sum += std::max<int16_t>(cell[p], 0);
                image.counts[s][r][c] = float(sum);
            }
}

void MeasurePerfusionMap(const PerfusionImage &image, const VentricleGeometry &geometry, const MapOptions &options,
                         PerfusionMap &map)
{
    map = PerfusionMap{};
    if (!CheckGeometry(geometry).empty())
        return;
    map.apex = geometry.apex;
    map.base = geometry.base;
    const RayDirectionTable &d = RayDirections();
    const double reach = std::clamp(geometry.radius, 0.0, 64.0) / 2.0;
    const int samples = std::min(MaxSamples, int(reach / Step + 1e-9) + 1);
    const int first = std::clamp(int(std::ceil(options.innerRadius / Step - 1e-9)), 0, samples - 1);
    const bool model = options.wallModel && options.removeBackground && options.blurPixels > 0;
    for (int s = map.apex - 1; s < map.base; ++s) {
        const float(*plane)[SourceSize] = image.counts[s];
        const double cx = geometry.centreX[s] / 2.0, cy = geometry.centreY[s] / 2.0;
        float profiles[Rays][MaxSamples];
        int tops[Rays];
        float distances[Rays];
        for (int i = 0; i < Rays; ++i) {
            float *profile = profiles[i];
            for (int k = 0; k < samples; ++k) {
                const double x = cx + k * Step * d.s[i], y = cy + k * Step * d.c[i];
                const double fx = std::floor(x), fy = std::floor(y);
                const int c0 = int(fx), r0 = int(fy);
                const double wx = x - fx, wy = y - fy;
                const auto at = [plane](int c, int r) {
                    return c < 0 || r < 0 || c >= SourceSize || r >= SourceSize ? 0.0f : plane[r][c];
                };
                profile[k] = float((1 - wx) * (1 - wy) * at(c0, r0) + wx * (1 - wy) * at(c0 + 1, r0) +
                                   (1 - wx) * wy * at(c0, r0 + 1) + wx * wy * at(c0 + 1, r0 + 1));
            }
            int top = first;
            for (int k = first + 1; k < samples; ++k)
                if (profile[k] > profile[top])
                    top = k;
            tops[i] = top;
            distances[i] = float(top * Step);
        }
        // The wall lies at about the same distance from the slice's centre on every ray; a ray
        // whose largest count lies well beyond it has met a hotter neighbour (the liver or gut
        // below the inferior wall, the bowel), and its wall is not the neighbour's count.
        const float wallRadius = Median(distances, Rays);
        const int limit =
            options.wallReach > 0
                ? std::clamp(int((wallRadius * options.wallReach + options.wallMargin) / Step), first, samples - 1)
                : samples - 1;
        float rayBackground[Rays], quietBackground[Rays];
        int quiet = 0;
        for (int i = 0; i < Rays; ++i) {
            const float *profile = profiles[i];
            int top = tops[i];
            if (top > limit) {
                // The wall's own maximum, a local one within a pixel of the slice's wall
                // distance; where the neighbour's blur makes wall and neighbour one rising
                // slope there is none, and the wall is read at the slice's wall distance.
                const int centre = std::clamp(int(wallRadius / Step + 0.5f), first, samples - 1);
                const int from = std::max(first, centre - int(1 / Step)), to = std::min(limit, centre + int(1 / Step));
                top = centre;
                bool local = false;
                for (int k = std::max(from, 1); k <= std::min(to, samples - 2); ++k)
                    if (profile[k] >= profile[k - 1] && profile[k] > profile[k + 1] &&
                        (!local || profile[k] > profile[top])) {
                        top = k;
                        local = true;
                    }
            }
            const float peak = profile[top];
            const float outer = *std::min_element(profile + top, profile + samples);
            map.peak[s][i] = peak;
            map.radius[s][i] = float(top * Step);
            // Under the wall lies the tissue around the heart: the lowest count outward of the
            // wall. The cavity's side is left out: in the slices where the cavity opens it is
            // the blurred wall itself, and taking it in some slices and not in others would
            // give the slice after the apical cap a background of its own.
            rayBackground[i] = outer;
            // A ray that met the hotter neighbour has the neighbour's blur under its wall too
            // (with a gap of a pixel or two, nothing outward of the wall falls to the tissue's
            // level); near the apex, where the ring is small and the liver wide, such rays can
            // be half the slice's.
            if (tops[i] <= limit)
                quietBackground[quiet++] = outer;
            else
                map.met[s][i] = true;
        }
        // One level for the slice: it does not drop with a defect, and the median keeps the
        // noise of single rays out of it. It is the median of the rays whose largest count is
        // their wall's, unless fewer than a quarter are (then of every ray's).
        map.background[s] = !options.removeBackground ? 0.0f
                            : quiet >= Rays / 4      ? Median(quietBackground, quiet)
                                                     : Median(rayBackground, Rays);
        for (int i = 0; i < Rays; ++i)
            map.wall[s][i] = std::max(0.0f, map.peak[s][i] - map.background[s]);
        if (model)
            ReadWallFromRing(profiles, samples, first, quiet >= Rays / 4, options.blurPixels, s, map);
    }
    MarkLifted(map, options.blurPixels);
    if (!(options.blurPixels > 0))
        return;
    // The blur spreads a wall's uptake sideways: in angle by the blur over the wall's distance
    // from the centre, and across slices by the blur itself. One step of deconvolution in
    // each direction puts a defect's edge back where it was.
    for (int s = map.apex - 1; s < map.base; ++s) {
        float distances[Rays];
        std::copy(map.radius[s], map.radius[s] + Rays, distances);
        const float r = Median(distances, Rays);
        if (r >= 1.0f)
            Sharpen(map.wall[s], Rays, 1, options.blurPixels / (r * 2 * Pi / Rays), true);
    }
    const int n = map.base - map.apex + 1;
    for (int i = 0; i < Rays; ++i)
        Sharpen(&map.wall[map.apex - 1][i], n, Rays, options.blurPixels, false);
}

} // namespace perfusion
