// The whole cavity of every phase, from the study's own resolution.
//
//  1. Rays. Each slice's 64 rays start from the ventricle's own axis (its centre on that
//     slice), so the ROI centre only has to lie inside the ventricle; they are sampled every
//     half source pixel (bilinear) out to the ROI radius. The median over the 64 rays at each
//     distance is the slice's profile in that phase: a neighbour (the right ventricle, the
//     liver, the gut) that reaches fewer than half of the rays does not move it.
//  2. Resolution. The camera's blur is the study's: estimated on the mid-ventricular slices
//     of the ventricle as found by itself, whatever extent and radius are given (wholly below
//     the valve plane in every phase), their profiles averaged per phase: for each trial
//     sigma, a blurred ring (WallModel.h) is fitted to each phase; the myocardium's own
//     counts (the ring's a) do not change over the cycle, so the phases' fits are repeated
//     with a held at their median, and the sigma whose fits then leave the least residual is
//     the study's. A wall thinner than the blur looks alike for a range of sigma and thickness;
//     only a held across the phases (the wall's counts rise as it thickens, by how much
//     depending on sigma) tells them apart.
//  3. Each slice and phase: the ring fitted with that sigma, a held at the median over the
//     phases of the slice's free fits. The endocardial radius ri is the ring's.
//  4. Shape. Each ray's edge is where its own counts rise through half the way from its lowest
//     sample to its peak (the length of the ray below that level, which noise moves both ways
//     alike); the ray's radius is ri moved by the difference between that crossing and the
//     median profile's own. Rays whose peak stays below half the slice's median peak (no
//     wall: a defect too deep, the valve plane) take radii interpolated from their
//     neighbours'.
//  5. Volume. Area = sum of 1/2 r^2 (2 pi / 64), less what the rays' noise adds to the
//     squares (TakeRayNoiseFromArea), each slice's then taken to the median of its
//     own and its two neighbours' along the axis (one slice moved alone by noise goes back
//     between its neighbours; a cavity that widens toward the base keeps every area); a
//     phase's volume is the sum of the areas of the slices from the apex to its valve plane,
//     the slice the plane cuts counted for the share below the plane at the area of the slice
//     below it (the base of the ventricle is nearly a cylinder, while the cut slice's own counts are half wall, half atrium).
#include "BlurValley.h"
#include "CavityVolume.h"
#include "SortingNetwork.h"
#include "TwoThreads.h"
#include "WallModel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace function {

namespace {

constexpr int N = CavityWork::SourceSize;
constexpr double Pi = 3.14159265358979323846;
constexpr double Step = 0.5;          // along a ray, source pixels
constexpr double MaxThickness = 6.0;  // source pixels: a wall thicker than 38 mm at 6.4 mm
constexpr double ReachLimit = 16.0;   // the profile's length, at most (source pixels)
constexpr int MaxSamples = int(ReachLimit / Step) + 1;
static_assert(MaxSamples <= CavityMaxSamples && MaxSamples <= MaxRingSamples);

// The source pixels of one slice, negative counts as 0: [row][column][phase].
void ReadWholeSlice(const GatedVolume &volume, int slice, float (*source)[N][Phases])
{
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) {
            const int16_t *cell = volume.phases(2 * c, 2 * r, slice);
            for (int p = 0; p < Phases; ++p)
                source[r][c][p] = float(std::max<int16_t>(cell[p], 0));
        }
}

// One slice's rays: [ray][k][phase].
using SliceRays = float[Rays][MaxSamples][Phases];

// profile[ray][k][phase] from (cx, cy), k = 0 .. samples - 1.
void SampleRays(const float (*source)[N][Phases], double cx, double cy, int samples, SliceRays &profile)
{
    const RayDirectionTable &d = RayDirections();
    static const float none[Phases] = {};
    for (int i = 0; i < Rays; ++i)
        for (int k = 0; k < samples; ++k) {
            const double x = cx + k * Step * d.s[i], y = cy + k * Step * d.c[i];
            const double fx = std::floor(x), fy = std::floor(y);
            const int c0 = int(fx), r0 = int(fy);
            const float wx = float(x - fx), wy = float(y - fy);
            const auto cell = [&](int c, int r) {
                return c < 0 || r < 0 || c >= N || r >= N ? none : source[r][c];
            };
            const float *a = cell(c0, r0), *b = cell(c0 + 1, r0), *e = cell(c0, r0 + 1), *f = cell(c0 + 1, r0 + 1);
            const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
            for (int p = 0; p < Phases; ++p)
                profile[i][k][p] = w00 * a[p] + w10 * b[p] + w01 * e[p] + w11 * f[p];
        }
}

double MedianOf(double *values, int n)
{
    std::nth_element(values, values + n / 2, values + n);
    const double upper = values[n / 2];
    if (n % 2 == 1)
        return upper;
    return 0.5 * (upper + *std::max_element(values, values + n / 2));
}

// Keeps the mean and the first LowPassHarmonics harmonics of a curve over the 16 phases: the
// heart's motion lives there (the volume curve needs four, see Filling.cpp), while counting
// noise spreads evenly over all eight.
constexpr int LowPassHarmonics = 4;

struct HarmonicTable {
    double c[LowPassHarmonics + 1][Phases], s[LowPassHarmonics + 1][Phases];
};

const HarmonicTable &Harmonics()
{
    static const HarmonicTable table = [] {
        HarmonicTable t{};
        for (int h = 0; h <= LowPassHarmonics; ++h)
            for (int k = 0; k < Phases; ++k) {
                t.c[h][k] = std::cos(2 * Pi * h * k / Phases);
                t.s[h][k] = std::sin(2 * Pi * h * k / Phases);
            }
        return t;
    }();
    return table;
}

template <typename T> void LowPass(T *curve, int stride)
{
    const HarmonicTable &table = Harmonics();
    double a[LowPassHarmonics + 1] = {}, b[LowPassHarmonics + 1] = {};
    for (int k = 0; k < Phases; ++k) {
        const double v = curve[k * stride];
        for (int h = 0; h <= LowPassHarmonics; ++h) {
            a[h] += v * table.c[h][k];
            b[h] += v * table.s[h][k];
        }
    }
    // Harmonic by harmonic over the 16 phases at once; each phase's sum in the same order.
    double v[Phases];
    for (int k = 0; k < Phases; ++k)
        v[k] = a[0] / Phases;
    for (int h = 1; h <= LowPassHarmonics; ++h)
        for (int k = 0; k < Phases; ++k)
            v[k] += 2.0 / Phases * (a[h] * table.c[h][k] + b[h] * table.s[h][k]);
    for (int k = 0; k < Phases; ++k)
        curve[k * stride] = T(v[k]);
}

// LowPass of `count` curves of 16 phases side by side, several at once: each curve's sums are
// made with the same operations in the same order as LowPass makes them, so the results are the
// same to the last bit.
void LowPassCurves(float (*curves)[Phases], int count)
{
    const HarmonicTable &table = Harmonics();
    constexpr int Block = 8;
    for (int from = 0; from < count; from += Block) {
        const int n = std::min(Block, count - from);
        double in[Phases][Block] = {};
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < Phases; ++k)
                in[k][j] = curves[from + j][k];
        double a[LowPassHarmonics + 1][Block] = {}, b[LowPassHarmonics + 1][Block] = {};
        for (int k = 0; k < Phases; ++k)
            for (int h = 0; h <= LowPassHarmonics; ++h) {
                const double c = table.c[h][k], s = table.s[h][k];
                for (int j = 0; j < Block; ++j) {
                    a[h][j] += in[k][j] * c;
                    b[h][j] += in[k][j] * s;
                }
            }
        double v[Phases][Block];
        for (int k = 0; k < Phases; ++k)
            for (int j = 0; j < Block; ++j)
                v[k][j] = a[0][j] / Phases;
        for (int h = 1; h <= LowPassHarmonics; ++h)
            for (int k = 0; k < Phases; ++k) {
                const double c = table.c[h][k], s = table.s[h][k];
                for (int j = 0; j < Block; ++j)
                    v[k][j] += 2.0 / Phases * (a[h][j] * c + b[h][j] * s);
            }
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < Phases; ++k)
                curves[from + j][k] = float(v[k][j]);
    }
}

// One slice's measured rays and median profiles.
struct SliceProfiles {
    bool measured = false;
    double median[Phases][MaxSamples] = {};
    // Each sample's noise: the variance over the cycle of the median above the harmonics kept
    // (the heart moves below them; counting noise spreads over them all).
    double noise[MaxSamples] = {};
};

// Where a profile rises through `level` on its way to sample `peak`: the length of the profile
// (linear between samples) from the centre to the peak that lies below the level; 0 if none.
// On a flank that rises steadily it is the point where the flank crosses the level. On a noisy
// one the first point below the level going inward from the peak lies outward on average (any
// dip on the flank ends the search there, a bump does nothing), the more as the counts fall;
// the length below the level counts a dip and a bump alike.
double CrossingInward(const double *profile, int peak, double level)
{
    double length = 0.0;
    for (int k = 0; k < peak; ++k) {
        const double a = profile[k] - level, b = profile[k + 1] - level;
        if (a < 0.0 && b < 0.0)
            length += 1.0;
        else if (a < 0.0)
            length += a / (a - b);
        else if (b < 0.0)
            length += 1.0 - a / (a - b);
    }
    return Step * length;
}

// The sample index of the largest value of `profile` up to `last`.
int PeakOf(const double *profile, int last)
{
    int at = 0;
    for (int k = 1; k <= last; ++k)
        if (profile[k] > profile[at])
            at = k;
    return at;
}

// Slices whose 16 phases' profiles are fitted together.
struct SliceSet {
    const double (*profiles[Slices])[MaxSamples] = {};
    const double *noise[Slices] = {}; // each profile's samples' noise (SliceProfiles::noise)
    // How far the wall's radius moves from one slice to the next (source pixels per slice),
    // squared, over the whole cycle: 0 where the wall runs along the axis.
    double slope2[Slices] = {};
    int count = 0;
};

// Each slice's fitter of a set (one per slice of the set).
using SliceFitters = RingFitter *[Slices];

// The rings of a set's every phase at one wall, fitted before they are summed: the set's fits
// (in order: slice by slice, phase by phase) shared out between two threads. A fit reads only
// its own profile's last ring, so each is the ring the fits one after the other would give; the
// second thread fits with a twin of each slice's fitter (the same sigma and samples).
struct SetFits {
    RingFit at[Slices][Phases];
    bool stopped = false; // the threads' sums passed the total to beat
};

// Counted up by ForgetKeptFitters: a fitter a thread kept under an older count is made again.
std::atomic<unsigned> keptGeneration{0};

// The Kinds fitters a thread asked for last, each by its sigma and samples: one asked for again
// is taken as it is, a new one made in place of the one least recently used.
template <int Kinds>
class RecentFitters {
public:
    RingFitter &get(double sigma, int samples, const std::vector<double> &weights = {})
    {
        if (const unsigned generation = keptGeneration.load(std::memory_order_relaxed); generation != generation_) {
            for (Kept &k : kept_)
                k = Kept{};
            generation_ = generation;
        }
        Kept *oldest = &kept_[0];
        for (Kept &k : kept_) {
            if (k.fitter && k.fitter->sigma() == sigma && k.samples == samples && k.fitter->weights() == weights) {
                k.used = ++clock_;
                return *k.fitter;
            }
            if (k.used < oldest->used)
                oldest = &k;
        }
        oldest->fitter = std::make_unique<RingFitter>(sigma, Step, samples, MaxThickness,
                                                      weights.empty() ? nullptr : weights.data());
        oldest->samples = samples;
        oldest->used = ++clock_;
        return *oldest->fitter;
    }

private:
    struct Kept {
        std::unique_ptr<RingFitter> fitter;
        int samples = 0; // as asked for (the fitter keeps them clamped to its table)
        unsigned used = 0;
    };
    Kept kept_[Kinds];
    unsigned clock_ = 0;
    unsigned generation_ = 0;
};

// A fitter of `sigma` (to a two-hundredth of a pixel) for profiles of `samples` samples, kept
// for this thread: the search for the blur asks for the same few again and again, study after
// study. The caller must not hold one across calls that may make others.
RingFitter &KeptFitter(double sigma, int samples, const std::vector<double> &weights = {})
{
    thread_local RecentFitters<40> kept;
    return kept.get(double(std::lround(sigma * 200.0)) / 200.0, samples, weights);
}

// A fitter of exactly `sigma` for profiles of `samples` samples, kept for this thread: the
// second thread's twin of a fitter the caller's thread works with (the same sigma and tables,
// so the same fits): a measurement's own, or one of the five slices' of a search for an oblique
// wall.
RingFitter &ThreadFitter(double sigma, int samples, const std::vector<double> &weights = {})
{
    thread_local RecentFitters<8> kept;
    return kept.get(sigma, samples, weights);
}

// The second thread's twin of `of`: a sigma that KeptFitter keeps (a two-hundredth of a pixel's
// multiple: the oblique walls', study after study) from this thread's KeptFitter.
RingFitter &TwinFitter(const RingFitter &of)
{
    if (double(std::lround(of.sigma() * 200.0)) / 200.0 == of.sigma())
        return KeptFitter(of.sigma(), of.samples(), of.weights());
    return ThreadFitter(of.sigma(), of.samples(), of.weights());
}

void FitSet(const SliceFitters &fitters, const SliceSet &set, double wall, const RingFit (*near)[Phases],
            double stopAbove, SetFits &fits)
{
    // Half a slice's phases at a time: the caller's thread takes them from the first on, the
    // second thread from the last back, until they meet. A thread alone fits them all in their
    // order, and stops where the fits one after the other stop; two threads keep to the same
    // profiles from one wall to the next (a fitter keeps what it worked out of each profile).
    constexpr int Chunk = Phases / 2;
    const int count = set.count * Phases, chunks = (count + Chunk - 1) / Chunk;
    // The chunks not yet taken: [first, last), as first + last * 2^32.
    std::atomic<std::uint64_t> untaken{std::uint64_t(chunks) << 32};
    const auto take = [&untaken](bool fromFirst) {
        std::uint64_t v = untaken.load(std::memory_order_relaxed);
        for (;;) {
            const std::uint64_t first = v & 0xffffffffu, last = v >> 32;
            if (first >= last)
                return -1;
            const std::uint64_t next = fromFirst ? (last << 32) | (first + 1) : ((last - 1) << 32) | first;
            if (untaken.compare_exchange_weak(v, next, std::memory_order_relaxed))
                return int(fromFirst ? first : last - 1);
        }
    };
    std::atomic<bool> stopped{false};
    std::atomic<int> failedChunk{std::numeric_limits<int>::max()}; // the first chunk with a failed fit
    std::atomic<double> sums[2] = {0.0, 0.0}; // each part's sum so far
    // Residuals are never negative, so the total in order is at least the sums each part has
    // made, less the roundings (under 1e-13 of it for a few hundred terms in any order): where
    // they pass stopAbove by more, so does the total. A failed fit fails the total wherever it
    // lies: no fit after it is read, so no chunk after its chunk is begun (every chunk before it
    // is made whole).
    const double beyond = stopAbove * (1.0 + 1e-9);
    const std::thread::id caller = std::this_thread::get_id();
    const auto part = [&](int which) {
        const bool own = std::this_thread::get_id() == caller;
        std::atomic<double> &sum = sums[which], &other = sums[1 - which];
        for (int chunk = take(which == 0); chunk >= 0; chunk = take(which == 0)) {
            if (chunk > failedChunk.load(std::memory_order_relaxed))
                continue;
            for (int i = chunk * Chunk; i < std::min(count, (chunk + 1) * Chunk); ++i) {
                if (stopped.load(std::memory_order_relaxed))
                    return;
                const int s = i / Phases, p = i % Phases;
                RingFitter &fitter = own ? *fitters[s] : TwinFitter(*fitters[s]);
                const RingFit f = fitter.fit(set.profiles[s][p], wall, 0.0, -1.0, &near[s][p]);
                fits.at[s][p] = f;
                if (!f.ok) {
                    int first = failedChunk.load(std::memory_order_relaxed);
                    while (chunk < first &&
                           !failedChunk.compare_exchange_weak(first, chunk, std::memory_order_relaxed)) {
                    }
                    break;
                }
                const double mine = sum.load(std::memory_order_relaxed) + f.residual;
                sum.store(mine, std::memory_order_relaxed);
                if (mine + other.load(std::memory_order_relaxed) > beyond) {
                    stopped.store(true, std::memory_order_relaxed);
                    return;
                }
            }
        }
    };
    if (chunks > 1)
        OnTwoThreads(part);
    else
        part(0);
    fits.stopped = stopped.load();
}

// The total residual of the rings of every phase of the set's slices with the wall's counts
// held at `wall`.
// `near` holds each profile's last ring, where the next search starts.
// Infinity as soon as the total passes `stopAbove`: the residuals are never negative, so such
// a wall can only lose to the one it is weighed against (the rings `near` then holds are only
// partly this wall's; the caller lets it stop only where the next search starts afresh).
double ResidualAt(const SliceFitters &fitters, const SliceSet &set, double wall, RingFit (*near)[Phases],
                  double stopAbove = std::numeric_limits<double>::infinity())
{
    // Infinity where the fits stopped: the total would have passed stopAbove too (the rings
    // `near` then keeps are the last call's, which the caller does not read again either).
    SetFits fits;
    FitSet(fitters, set, wall, near, stopAbove, fits);
    if (fits.stopped)
        return std::numeric_limits<double>::infinity();
    double total = 0.0;
    for (int s = 0; s < set.count; ++s)
        for (int p = 0; p < Phases; ++p) {
            const RingFit f = fits.at[s][p];
            if (!f.ok)
                return std::numeric_limits<double>::infinity();
            near[s][p] = f;
            total += f.residual;
            if (total > stopAbove)
                return std::numeric_limits<double>::infinity();
        }
    return total;
}

// The wall's counts, one for every phase of the set's slices, that lets the rings fit best:
// searched (golden section on its logarithm) from the highest sample of the profiles, which a
// blurred wall never exceeds, up to 20 times that. Returns the residual there.
// A golden-section search for the least of f over [lo, hi], narrowed in place: two points, then
// `steps` more, each new one weighed against the value it must beat (f(x, other) may stop adding
// up once it has lost). The last two points and their values are returned.
struct GoldenPoints {
    double x1, x2, f1, f2;
};

template <typename F>
GoldenPoints GoldenSection(double &lo, double &hi, int steps, const F &f)
{
    const double GoldenShare = 0.5 * (std::sqrt(5.0) - 1.0);
    GoldenPoints g;
    g.x1 = hi - GoldenShare * (hi - lo);
    g.x2 = lo + GoldenShare * (hi - lo);
    g.f1 = f(g.x1, std::numeric_limits<double>::infinity());
    g.f2 = f(g.x2, g.f1);
    for (int iteration = 0; iteration < steps; ++iteration) {
        if (g.f1 <= g.f2) {
            hi = g.x2;
            g.x2 = g.x1;
            g.f2 = g.f1;
            g.x1 = hi - GoldenShare * (hi - lo);
            g.f1 = f(g.x1, g.f2);
        } else {
            lo = g.x1;
            g.x1 = g.x2;
            g.f1 = g.f2;
            g.x2 = lo + GoldenShare * (hi - lo);
            g.f2 = f(g.x2, g.f1);
        }
    }
    return g;
}

double BestWall(const SliceFitters &fitters, const SliceSet &set, int samples, double &wall, double upper = 0.0)
{
    double highest = 0.0;
    for (int s = 0; s < set.count; ++s)
        for (int p = 0; p < Phases; ++p)
            for (int k = 0; k < samples; ++k)
                highest = std::max(highest, set.profiles[s][p][k]);
    wall = 0.0;
    if (!(highest > 0.0))
        return std::numeric_limits<double>::infinity();
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    // Once the bracket is narrow (the wall's counts within a third), each ring is sought near
    // its last: the rings move little, and the search costs a quarter.
    RingFit near[Slices][Phases];
    constexpr double Narrow = 0.3;
    double lo = 0.0, hi = 0.0;
    // A wall weighed against `other` may stop once it has lost, but only while the bracket
    // stays wide past the next step (with a margin for rounding): the next search then starts
    // its rings afresh and never sees the rings the stopped one left half done.
    const auto ResidualAt = [&](const SliceFitters &f, const SliceSet &s, double a, double other) {
        const bool wide = hi - lo > Narrow;
        if (wide)
            for (auto &slice : near)
                for (RingFit &r : slice)
                    r.ok = false;
        const bool nextWide = golden * (hi - lo) > Narrow + 0.01;
        return ::function::ResidualAt(f, s, a, near, wide && nextWide ? other : std::numeric_limits<double>::infinity());
    };
    lo = std::log(highest);
    hi = std::log(upper > highest ? upper : 20.0 * highest);
    const GoldenPoints g = GoldenSection(
        lo, hi, 10, [&](double x, double other) { return ResidualAt(fitters, set, std::exp(x), other); });
    wall = std::exp(g.f1 <= g.f2 ? g.x1 : g.x2);
    return std::min(g.f1, g.f2);
}

// The cavity's counts, one for all 16 phases of a slice (the blood's activity does not change
// over the cycle), that let the rings with the wall's counts held at `wall` fit best: a golden
// section search between 0 and the wall's counts. Where the cavity is large (end-diastole) its
// counts show plainly; a small one (end-systole under a heavy blur) is filled from every side,
// and there a free c would trade with the radius. Returns -1 when no ring fits.
// `earlier` (with `earlierRings`): the counts an earlier measurement found for these same profiles
// at a blur a few hundredths away (a pair's one blur against the study's own). The cavity's
// counts move with the blur far less than a look's step, so the look over the whole range is
// left out and the search starts from the earlier rings within a look either side of them.
double BestCavity(RingFitter &fitter, const double (*profiles)[MaxSamples], double wall, RingFit (&near)[Phases],
                  double earlier = -1.0, const RingFit *earlierRings = nullptr)
{
    // Infinity as soon as the total passes `stopAbove` (the residuals are never negative).
    const auto residualNear = [&](double c, double stopAbove) {
        double total = 0.0;
        for (int p = 0; p < Phases; ++p) {
            const RingFit f = fitter.fit(profiles[p], wall, 0.0, c, &near[p]);
            if (!f.ok)
                return std::numeric_limits<double>::infinity();
            near[p] = f;
            total += f.residual;
            if (total > stopAbove)
                return std::numeric_limits<double>::infinity();
        }
        return total;
    };
    const double none = std::numeric_limits<double>::infinity();
    // A look over the whole range first, every fit started afresh: where the cavity is as hot
    // as the wall no ring fits better than another (the residual is flat) and a fit can fail
    // outright, either of which would lead a bracket search away from the true minimum.
    constexpr int Looks = 8;
    const double top = 0.95 * wall, step = top / (Looks - 1);
    double bestC = -1.0, bestF = std::numeric_limits<double>::infinity();
    RingFit bestLook[Phases];
    if (earlier >= 0.0 && earlierRings != nullptr) {
        std::copy(earlierRings, earlierRings + Phases, near);
        bestC = std::min(earlier, top);
        bestF = residualNear(bestC, none);
        std::copy(near, near + Phases, bestLook);
    }
    // The look over the whole range where there is no earlier cavity, or its rings no longer fit.
    const bool fromEarlier = std::isfinite(bestF);
    for (int g = 0; g < Looks && !fromEarlier; ++g) {
        // A look that has lost to the best so far may stop: every look starts afresh, and the
        // search below starts from the best look's rings.
        for (RingFit &r : near)
            r.ok = false;
        const double f = residualNear(g * step, bestF);
        if (f < bestF) {
            bestF = f;
            bestC = g * step;
            std::copy(near, near + Phases, bestLook);
        }
    }
    if (!std::isfinite(bestF))
        return -1.0;
    // The search below starts its fits from the best look's rings, not from the last look's (a
    // cavity as hot as the wall, where the rings are degenerate).
    std::copy(bestLook, bestLook + Phases, near);
    // Then a golden-section search within a look either side of the best.
    double lo = std::max(0.0, bestC - step), hi = std::min(top, bestC + step);
    const auto residual = [&](double c) {
        if (hi - lo > 0.2 * wall)
            for (RingFit &r : near)
                r.ok = false;
        const double f = residualNear(c, none);
        if (f < bestF) {
            bestF = f;
            bestC = c;
        }
        return f;
    };
    GoldenSection(lo, hi, 9, [&](double c, double) { return residual(c); });
    // `near` holds the last rings tried; the caller fits again at the best cavity's counts.
    return bestC;
}

} // namespace

// One slice's rays and median profiles (step 1), as sampled from one centre with one count of
// samples: they depend on nothing else, so a measurement of another extent takes them as they are.
struct SliceSample {
    double centreX = 0, centreY = 0;
    int samples = 0;
    SliceProfiles profiles;
    std::unique_ptr<SliceRays[]> rays; // one, smoothed over the phases; null for a slice beyond the measured ones
};

// One slice's wall counts, cavity counts and first rings (step 3), and all they were fitted
// from: the slice's profiles, their samples and the blur (its sigma and the mid-ventricle's wall
// counts). A measurement that fits the same profiles with the same blur takes them as they are.
struct SliceRings {
    std::shared_ptr<const SliceSample> sample; // the profiles fitted (kept alive, so never another's)
    int samples = 0;
    double sigma = 0.0, bestWall = 0.0;
    double wall = 0.0, cavity = 0.0;
    RingFit rings[Phases];
};

struct CavityRays {
    // Each slice's, shared with the curves measured before it where they are still good; null
    // where the curve sampled nothing.
    std::shared_ptr<const SliceSample> slices[Slices];
};

struct CavityFits {
    // Each slice's step 3, shared alike; null where no curve fitted it.
    std::shared_ptr<const SliceRings> rings[Slices];
};

namespace {

// The comparisons of Batcher's odd-even merge sort of the 64 rays, each ordering the 16 phases
// side by side.
using RayNetwork = SortingNetwork<Rays, 1024>;

// median[p][k] = MedianOf the kept rays' values profile[i][k][p], for every phase and sample:
// the kept values in order by the network, the left-out rays after them as +infinity, so that
// the middle one or two are those MedianOf takes, and their mean is formed as MedianOf forms it.
CORVISTA_VECTOR_CLONES void KeptMedians(const SliceRays &profile, const bool *keep, int samples,
                                        double (*median)[MaxSamples])
{
    const RayNetwork &network = BatcherNetwork<Rays, 1024>();
    int n = 0;
    for (int i = 0; i < Rays; ++i)
        n += keep[i];
    alignas(64) float column[Rays][Phases];
    for (int k = 0; k < samples; ++k) {
        int at = 0;
        for (int i = 0; i < Rays; ++i)
            if (keep[i])
                std::copy(profile[i][k], profile[i][k] + Phases, column[at++]);
        for (; at < Rays; ++at)
            std::fill(column[at], column[at] + Phases, std::numeric_limits<float>::infinity());
        SortColumns(column, network);
        for (int p = 0; p < Phases; ++p) {
            const double upper = column[n / 2][p];
            median[p][k] = n % 2 == 1 ? upper : 0.5 * (upper + double(column[n / 2 - 1][p]));
        }
    }
}

// The slice's median profiles (step 1), from its rays sampled into `work`.
void MedianProfiles(const SliceRays &profile, int samples, SliceProfiles &sp)
{
    sp.measured = true;
    // Rays that run into a hot neighbour (the liver, the gut, a hot right ventricle) past the
    // wall are left out of the median: a sector of them would lift its outer side and widen
    // the wall it shows.
    bool keep[Rays];
    int kept = 0;
    {
        double summed[Rays][MaxSamples] = {};
        for (int i = 0; i < Rays; ++i)
            for (int k = 0; k < samples; ++k)
                for (int p = 0; p < Phases; ++p)
                    summed[i][k] += profile[i][k][p];
        double column[Rays], median[MaxSamples];
        for (int k = 0; k < samples; ++k) {
            for (int i = 0; i < Rays; ++i)
                column[i] = summed[i][k];
            median[k] = MedianOf(column, Rays);
        }
        const int at = PeakOf(median, samples - 1);
        const int near = int(2.0 / Step), far = int(2.5 / Step);
        for (int i = 0; i < Rays; ++i) {
            double peak = 0.0, beyond = 0.0;
            for (int k = std::max(0, at - near); k <= std::min(samples - 1, at + near); ++k)
                peak = std::max(peak, summed[i][k]);
            for (int k = at + far; k < samples; ++k)
                beyond = std::max(beyond, summed[i][k]);
            keep[i] = !(beyond > 0.7 * peak);
            kept += keep[i];
        }
        if (kept < Rays / 4)
            std::fill(keep, keep + Rays, true);
    }
    KeptMedians(profile, keep, samples, sp.median);
    for (int k = 0; k < samples; ++k) {
        double raw[Phases];
        for (int p = 0; p < Phases; ++p)
            raw[p] = sp.median[p][k];
        LowPass(&sp.median[0][k], MaxSamples);
        double power = 0.0;
        for (int p = 0; p < Phases; ++p)
            power += (raw[p] - sp.median[p][k]) * (raw[p] - sp.median[p][k]);
        sp.noise[k] = power / (Phases - 2 * LowPassHarmonics - 1);
    }
}

// The weights of the slices 0, 1 and 2 away in the through-plane blur of `sigma` (slices of
// one pixel, a box each), summing to 1 over -2..2.
void ThroughPlaneWeights(double sigma, double (&w)[3])
{
    const auto cdf = [sigma](double z) { return 0.5 * std::erfc(-z / (std::sqrt(2.0) * sigma)); };
    // The overlap of a slice's box with a box j slices away, blurred: the mean of the blurred
    // box over the slice, by a few points.
    for (int j = 0; j <= 2; ++j) {
        double sum = 0.0;
        constexpr int Points = 8;
        for (int q = 0; q < Points; ++q) {
            const double z = -0.5 + (q + 0.5) / Points; // a point of this slice
            sum += cdf(j + 0.5 - z) - cdf(j - 0.5 - z);
        }
        w[j] = sum / Points;
    }
    const double total = w[0] + 2 * (w[1] + w[2]);
    for (double &x : w)
        x /= total;
}

} // namespace

// The cavity runs unbroken from the apex to the valve plane: a slice without one (its rings
// did not fit, or their model never rose from the centre: low counts) between two slices that
// have one takes the area interpolated between them along the axis, its boundary the nearer
// one's scaled to that area. Left as it was, it would count as no cavity at all and take a
// slice's worth of volume out of that phase alone.
void BridgeMissingSlices(VolumeCurve &out, int firstSlice, int lastSlice)
{
    for (int p = 0; p < Phases; ++p)
        for (int s = firstSlice + 1; s < lastSlice; ++s) {
            if (out.slices[s][p].area > 0.0)
                continue;
            int below = s - 1, above = s + 1;
            while (below >= firstSlice && !(out.slices[below][p].area > 0.0))
                --below;
            while (above <= lastSlice && !(out.slices[above][p].area > 0.0))
                ++above;
            if (below < firstSlice || above > lastSlice)
                continue;
            const SliceCavity &a = out.slices[below][p], &b = out.slices[above][p];
            const double t = double(s - below) / double(above - below);
            const double area = (1.0 - t) * a.area + t * b.area;
            const SliceCavity &nearer = t <= 0.5 ? a : b;
            SliceCavity &cavity = out.slices[s][p];
            cavity = nearer;
            const float scale = float(std::sqrt(area / nearer.area));
            for (float &r : cavity.radius)
                r *= scale;
            cavity.area = area;
        }
}

double ValleyMean(const ValleyPoint *points, int count, double scale)
{
    double least = points[0].residual;
    for (int i = 1; i < count; ++i)
        least = std::min(least, points[i].residual);
    // Each stretch between two sigmas by the midpoints of eight equal parts.
    constexpr int Parts = 8;
    double mass = 0.0, moment = 0.0;
    for (int i = 0; i + 1 < count; ++i) {
        const ValleyPoint &a = points[i], &b = points[i + 1];
        const double width = (b.sigma - a.sigma) / Parts;
        for (int part = 0; part < Parts; ++part) {
            const double t = (part + 0.5) / Parts;
            const double likelihood =
                std::exp(-((1.0 - t) * a.residual + t * b.residual - least) / (2.0 * scale)) * width;
            mass += likelihood;
            moment += likelihood * ((1.0 - t) * a.sigma + t * b.sigma);
        }
    }
    return mass > 0.0 ? moment / mass : points[0].sigma;
}

namespace {

// The fitter of the coarse look's `look`th sigma for profiles of `samples` samples: the same
// few sigmas for every study, so their fitters are made once. One set for each thread, as a
// fitter keeps the profile it is fitting.
RingFitter &LookFitter(int look, double sigma, int samples)
{
    constexpr int Looks = 8;
    struct Kept {
        std::unique_ptr<RingFitter> fitter;
        int samples = 0;
    };
    thread_local Kept kept[Looks];
    thread_local unsigned generation = 0;
    if (const unsigned now = keptGeneration.load(std::memory_order_relaxed); now != generation) {
        for (Kept &each : kept)
            each = Kept{};
        generation = now;
    }
    Kept &k = kept[std::clamp(look, 0, Looks - 1)];
    if (!k.fitter || k.fitter->sigma() != sigma || k.samples != samples) {
        k.fitter = std::make_unique<RingFitter>(sigma, Step, samples, MaxThickness);
        k.samples = samples;
    }
    return *k.fitter;
}


// The blur a slice's ring shows where its wall runs obliquely through the slices: the
// through-plane blur mixes in the neighbouring slices' rings, each wider or narrower by the
// wall's slope, which spreads the ring's edges as an in-plane blur of sd (slope x the
// through-plane sd) would. The through-plane sd is the in-plane one less the bilinear
// sampling's own variance (1/6 pixel^2 on average), which only the rays within a slice have.
double ObliqueSigma(double sigma, double slope2)
{
    const double through2 = std::max(0.0, sigma * sigma - 1.0 / 6.0);
    return std::sqrt(sigma * sigma + slope2 * through2);
}

// Where a measurement's slices and rays lie: each phase's valve plane, never beyond the
// extent's base; the slices measured (the apex up to the highest plane) and two more either side
// for the through-plane blur; the samples of a ray out to the ROI radius.
struct CurveGeometry {
    int firstSlice = 0, lastSlice = 0, outerFirst = 0, outerLast = 0, samples = 0;
    double lowestPlane = Slices;
    double valvePlane[Phases] = {};
};

CurveGeometry GeometryOf(const Ventricle &ventricle, int apex, int base, int radius)
{
    CurveGeometry g;
    g.firstSlice = apex - 1;
    g.lastSlice = g.firstSlice;
    for (int p = 0; p < Phases; ++p) {
        g.valvePlane[p] = std::clamp(ventricle.valvePlane[p], double(apex), double(base + 1));
        g.lowestPlane = std::min(g.lowestPlane, g.valvePlane[p]);
        g.lastSlice = std::max(g.lastSlice, std::min(Slices - 1, int(g.valvePlane[p])));
    }
    g.outerFirst = std::max(0, g.firstSlice - 2);
    g.outerLast = std::min(Slices - 1, g.lastSlice + 2);
    const double reach = std::min(ReachLimit, std::clamp(radius, 10, 64) / 2.0);
    g.samples = std::min(MaxSamples, int(reach / Step) + 1);
    return g;
}

// The mid-ventricular slices the resolution is estimated on (0-based, in order): past the
// apical quarter of the extent (where the slices' rings change fast from one slice to the
// next, which the through-plane blur mixes) and wholly below every phase's valve plane with a
// slice to spare; at most the middle five of them; the extent's middle slice when none is.
int MidSlices(const CurveGeometry &g, int (&slices)[Slices])
{
    int from = g.firstSlice + std::max(1, (g.lastSlice - g.firstSlice) / 4);
    int to = std::min(g.lastSlice, int(std::floor(g.lowestPlane)) - 2);
    while (to - from + 1 > 5) {
        ++from;
        if (to - from + 1 > 5)
            --to;
    }
    int count = 0;
    for (int s = std::max(from, 0); s <= to; ++s)
        slices[count++] = s;
    if (count == 0)
        slices[count++] = std::clamp((g.firstSlice + g.lastSlice) / 2, 0, Slices - 1);
    return count;
}

// The resolution found on the mid-ventricular slices, and the fitter of its sigma.
struct BlurFound {
    double sigma = 0.0, wall = 0.0;
    RingFitter *fitter = nullptr;         // the sigma's, for the profiles' samples; null if none kept
    std::unique_ptr<RingFitter> made;     // it, when made for this study alone
};

// Each sample's weight in the search for the blur: one over its expected variance. A median
// profile's sample at distance r is the median of the rays' samples there, which cross about
// 2 pi r pixels (at least one: at the centre every ray reads the same pixel or two; at most the
// rays' number), so its variance is a pixel's over that count. A pixel's variance is modelled
// as alpha + beta m, m the counts there (the mean of the mid slices' profiles over the cycle,
// in which a sample's own noise is the 80th part): Poisson noise in the image itself grows with
// the counts (alpha 0), while a filtered back-projection spreads each slice's noise over the
// whole slice (beta small). Alpha and beta are the study's: fitted in least squares (neither
// below 0) to what each sample's median carries over the cycle beyond the harmonics kept
// (SliceProfiles::noise), pooled over the mid slices. The counts are taken at no less than a
// tenth of the profiles' highest, so that where the background is empty its weight stays
// bounded. Empty (every sample alike) where the study shows no noise.
std::vector<double> SampleWeights(const SliceSet &mid, int samples)
{
    if (mid.count == 0 || samples < 2)
        return {};
    const std::size_t size = std::size_t(samples);
    std::vector<double> mean(size, 0.0), noise(size, 0.0);
    for (int s = 0; s < mid.count; ++s)
        for (int k = 0; k < samples; ++k) {
            for (int p = 0; p < Phases; ++p)
                mean[std::size_t(k)] += mid.profiles[s][p][k];
            noise[std::size_t(k)] += mid.noise[s][k];
        }
    double top = 0.0;
    for (int k = 0; k < samples; ++k) {
        mean[std::size_t(k)] /= mid.count * Phases;
        noise[std::size_t(k)] /= mid.count;
        top = std::max(top, mean[std::size_t(k)]);
    }
    if (!(top > 0.0))
        return {};
    constexpr double Pi = 3.14159265358979323846;
    std::vector<double> counts(size), pixels(size);
    double n = 0.0, sm = 0.0, smm = 0.0, sy = 0.0, smy = 0.0;
    for (int k = 0; k < samples; ++k) {
        pixels[std::size_t(k)] = std::clamp(2.0 * Pi * k * Step, 1.0, double(Rays));
        const double m = counts[std::size_t(k)] = std::max(mean[std::size_t(k)], 0.1 * top);
        const double y = pixels[std::size_t(k)] * noise[std::size_t(k)]; // a pixel's variance
        n += 1.0;
        sm += m;
        smm += m * m;
        sy += y;
        smy += m * y;
    }
    const double det = n * smm - sm * sm;
    double alpha = det > 0.0 ? (smm * sy - sm * smy) / det : sy / n;
    double beta = det > 0.0 ? (n * smy - sm * sy) / det : 0.0;
    if (beta < 0.0) {
        beta = 0.0;
        alpha = sy / n;
    }
    if (alpha < 0.0) {
        alpha = 0.0;
        beta = smy / smm;
    }
    if (!(alpha + beta * top > 0.0) || !std::isfinite(alpha + beta * top))
        return {};
    std::vector<double> weights(size);
    double total = 0.0;
    for (int k = 0; k < samples; ++k)
        total += weights[std::size_t(k)] = pixels[std::size_t(k)] / (alpha + beta * counts[std::size_t(k)]);
    for (double &w : weights)
        w *= samples / total; // their mean 1: only their ratios matter
    return weights;
}

// The weighed residual's unit of noise: what one unit of weight carries of the profiles' noise,
// each sample's weight times its variance (SliceProfiles::noise), their mean over the mid
// slices' samples. Where the weights stand for the noise, the residual less its least, over
// twice this, is minus the logarithm of sigma's likelihood (each sample taken as independent of
// its neighbours). 0 where the study shows no noise.
double ValleyScale(const SliceSet &mid, int samples, const std::vector<double> &weights)
{
    if (weights.empty() || mid.count == 0 || samples < 1)
        return 0.0;
    double unit = 0.0;
    for (int s = 0; s < mid.count; ++s)
        for (int k = 0; k < samples; ++k)
            unit += weights[std::size_t(k)] * mid.noise[s][k];
    unit /= mid.count * samples;
    return std::isfinite(unit) && unit > 0.0 ? unit : 0.0;
}

// For each trial sigma, a blurred ring (WallModel.h) is fitted to each phase; the myocardium's
// own counts (the ring's a) do not change over the cycle, so the phases' fits are repeated
// with a held at their median, and the sigma whose fits then leave the least residual is the
// study's; where the study shows its noise, the mean of the valley around that least instead
// (ValleyScale). `givenSigma` > 0: only the wall's counts at that sigma.
void SearchBlur(const SliceSet &mid, int samples, double givenSigma, BlurFound &out)
{
    double bestSigma = givenSigma > 0.0 ? givenSigma : 1.2, bestResidual = std::numeric_limits<double>::infinity(),
           bestWall = 0.0;
    RingFitter *bestFitter = nullptr;    // the best sigma's, kept for step 3
    std::unique_ptr<RingFitter> madeBest; // it, when made for this study alone
    {
        // One sigma tried: the wall's counts that fit best at it and the residual there.
        struct Trial {
            double sigma = 0.0, residual = 0.0, wall = 0.0;
            RingFitter *fitter = nullptr; // null where it was the second thread's own
            std::unique_ptr<RingFitter> made;
        };
        // `kept`: a fitter of the coarse look's, made once for the thread that tries it.
        // Each slice's ring is seen at its own blur: the in-plane sigma widened where the wall
        // runs obliquely through the slices (ObliqueSigma). The coarse look, which only
        // brackets the search that follows, takes every slice's ring as upright: its few
        // fitters serve every study.
        bool oblique = false;
        for (int s = 0; s < mid.count; ++s)
            oblique = oblique || mid.slope2[s] > 0.0;
        // Each sample weighed by one over its expected variance (SampleWeights), in the
        // search that follows the coarse look; none where the study shows no noise.
        const std::vector<double> weights = SampleWeights(mid, samples);
        const auto weighedTrial = [&](double sigma, Trial &t) {
            t.sigma = sigma;
            SliceFitters fitters = {};
            for (int s = 0; s < mid.count; ++s)
                fitters[s] = &KeptFitter(ObliqueSigma(sigma, mid.slope2[s]), samples, weights);
            t.residual = BestWall(fitters, mid, samples, t.wall);
            t.fitter = nullptr; // the sigma's own, unweighed, is made for the steps that follow
        };
        const auto trial = [&](double sigma, RingFitter *kept, bool keepable, Trial &t) {
            if (!weights.empty() && !kept) {
                weighedTrial(sigma, t);
                return;
            }
            t.sigma = sigma;
            SliceFitters fitters = {};
            if (!oblique || kept) {
                if (!kept)
                    t.made = std::make_unique<RingFitter>(sigma, Step, samples, MaxThickness);
                RingFitter &fitter = kept ? *kept : *t.made;
                std::fill(fitters, fitters + mid.count, &fitter);
                t.residual = BestWall(fitters, mid, samples, t.wall);
                t.fitter = kept && !keepable ? nullptr : &fitter;
                return;
            }
            for (int s = 0; s < mid.count; ++s)
                fitters[s] = &KeptFitter(ObliqueSigma(sigma, mid.slope2[s]), samples);
            t.residual = BestWall(fitters, mid, samples, t.wall);
            t.fitter = nullptr; // the sigma's own is made for the steps that follow
        };
        // The trials weighed in the order they were made, whichever thread made them.
        const auto weigh = [&](Trial &t) {
            if (t.residual < bestResidual) {
                bestResidual = t.residual;
                bestSigma = t.sigma;
                bestWall = t.wall;
                bestFitter = t.fitter;
                if (t.made)
                    madeBest = std::move(t.made);
            }
        };
        if (givenSigma > 0.0) {
            Trial t;
            trial(givenSigma, nullptr, true, t); // the blur given: only the wall's counts at it
            weigh(t);
        } else {
            // A coarse look over the range, its sigmas shared out between two threads (each
            // taken by whichever thread is free; a fitter is kept for the steps that follow only
            // from the caller's own thread).
            constexpr int Looks = 8;
            double sigmas[Looks];
            int looks = 0;
            for (double sigma = 0.6; sigma <= 2.31 && looks < Looks; sigma += 0.34)
                sigmas[looks++] = sigma;
            // Where the study shows its noise, the look only brackets the search (its residuals
            // never compete with the search's, below) and the sigma kept is the valley's mean,
            // which the search and the walk outward find wherever the bracket lies: the look fits
            // the middle three of the mid slices. A study without noise looks on all of them.
            SliceSet lookSet = mid;
            if (!weights.empty() && mid.count > 3) {
                const int from = (mid.count - 3) / 2;
                for (int s = 0; s < 3; ++s) {
                    lookSet.profiles[s] = mid.profiles[from + s];
                    lookSet.noise[s] = mid.noise[from + s];
                    lookSet.slope2[s] = mid.slope2[from + s];
                }
                lookSet.count = 3;
            }
            Trial coarse[Looks];
            const std::thread::id caller = std::this_thread::get_id();
            ShareOut(looks, [&](int look) {
                RingFitter &fitter = LookFitter(look, sigmas[look], samples);
                if (lookSet.count == mid.count) {
                    trial(sigmas[look], &fitter, std::this_thread::get_id() == caller, coarse[look]);
                    return;
                }
                Trial &t = coarse[look];
                t.sigma = sigmas[look];
                SliceFitters fitters = {};
                std::fill(fitters, fitters + lookSet.count, &fitter);
                t.residual = BestWall(fitters, lookSet, samples, t.wall);
            });
            for (int look = 0; look < looks; ++look)
                weigh(coarse[look]);
            if (oblique || !weights.empty()) {
                // The look's best brackets the search; its residuals, of upright rings
                // weighed alike, do not compete with the search's.
                bestResidual = std::numeric_limits<double>::infinity();
                bestFitter = nullptr;
                madeBest.reset();
            }
        }
        // Then a golden-section search within a step either side of the best: the residual
        // lies in a narrow valley of sigma and the wall's counts (a blurrier system shows a
        // thin wall as a hotter one), so sigma must be found to a hundredth of a pixel.
        // Golden section: one new sigma a step, seven steps after its first two (to about 0.01
        // either side); its first two sigmas tried at once. Where the study shows its noise the
        // sigma kept is the valley's mean (below), not the least: four steps (to about 0.05
        // either side) sample the valley's floor, whose noise ripples it by a unit of noise or
        // two over a hundredth of a pixel, and the valley is then followed outward a tenth of a
        // pixel at a time; the three steps more would place the least, which the mean does not
        // keep, to within its ripples.
        double lo = std::max(0.5, bestSigma - 0.34), hi = bestSigma + 0.34;
        if (!(givenSigma > 0.0)) {
            const double scale = ValleyScale(mid, samples, weights);
            const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
            const double first[2] = {hi - golden * (hi - lo), lo + golden * (hi - lo)};
            Trial firstTrials[2];
            OnTwoThreads([&](int part) { trial(first[part], nullptr, true, firstTrials[part]); });
            double firstResidual[2];
            for (int i = 0; i < 2; ++i) {
                firstResidual[i] = firstTrials[i].residual;
                weigh(firstTrials[i]);
            }
            // The weighed trials, kept for the valley's mean.
            constexpr int MostPoints = 24;
            ValleyPoint valley[MostPoints];
            int points = 0;
            const auto keep = [&](const Trial &t) {
                if (points < MostPoints && std::isfinite(t.residual))
                    valley[points++] = ValleyPoint{t.sigma, t.residual, t.wall};
            };
            for (const Trial &t : firstTrials)
                keep(t);
            int given = 0;
            GoldenSection(lo, hi, scale > 0.0 ? 4 : 7, [&](double sigma, double) {
                if (given < 2)
                    return firstResidual[given++]; // the first two, tried above
                Trial t;
                trial(sigma, nullptr, true, t);
                const double residual = t.residual;
                keep(t);
                weigh(t);
                return residual;
            });
            // The least is one point of a valley whose floor the noise tilts and ripples; where
            // the residual is flat over sigma against its noise, the estimate nearest the truth
            // on average is the valley's mean. The trials so far crowd about the least; the
            // valley is followed outward a tenth of a pixel at a time, on each side while its
            // outermost trial still lies within 6 units of noise of the least (a likelihood of
            // e^-3 = 0.05 of the best's), at most four times, and the wall's counts are taken
            // again at the mean.
            if (scale > 0.0 && points > 0) {
                constexpr double Outward = 0.1, Within = 6.0, Lowest = 0.5, Highest = 2.6;
                const auto bySigma = [](const ValleyPoint &a, const ValleyPoint &b) { return a.sigma < b.sigma; };
                for (int round = 0; round < 4 && points + 2 <= MostPoints; ++round) {
                    std::sort(valley, valley + points, bySigma);
                    double least = valley[0].residual;
                    for (int i = 1; i < points; ++i)
                        least = std::min(least, valley[i].residual);
                    double at[2];
                    int more = 0;
                    if (valley[0].residual - least < Within * scale && valley[0].sigma - Outward >= Lowest)
                        at[more++] = valley[0].sigma - Outward;
                    if (valley[points - 1].residual - least < Within * scale &&
                        valley[points - 1].sigma + Outward <= Highest)
                        at[more++] = valley[points - 1].sigma + Outward;
                    if (more == 0)
                        break;
                    Trial outer[2];
                    if (more == 2)
                        OnTwoThreads([&](int part) { trial(at[part], nullptr, true, outer[part]); });
                    else
                        trial(at[0], nullptr, true, outer[0]);
                    for (int i = 0; i < more; ++i) {
                        keep(outer[i]);
                        weigh(outer[i]);
                    }
                }
                std::sort(valley, valley + points, bySigma);
                const double mean = ValleyMean(valley, points, scale);
                if (std::abs(mean - bestSigma) > 0.005) {
                    Trial t;
                    trial(mean, nullptr, true, t);
                    if (std::isfinite(t.residual)) {
                        bestSigma = t.sigma;
                        bestResidual = t.residual;
                        bestWall = t.wall;
                        bestFitter = t.fitter;
                        madeBest = std::move(t.made);
                    }
                }
            }
        }
    }
    out.sigma = bestSigma;
    out.wall = bestWall;
    out.fitter = bestFitter;
    out.made = std::move(madeBest);
}

} // namespace

void ForgetKeptFitters()
{
    keptGeneration.fetch_add(1, std::memory_order_relaxed);
}

void MeasureVolumeCurve(const GatedVolume &volume, const FunctionInputs &inputs, const Ventricle &ventricle,
                        double pixelMm, VolumeCurve &out, double givenSigma, std::shared_ptr<const CavityRays> keptRays,
                        const StudyBlur *studyBlur, std::shared_ptr<const CavityFits> keptFits)
{
    out.rays.reset();
    out.fits.reset();
    out.blur = StudyBlur{};
    out.apex = inputs.apex;
    out.base = inputs.base;
    out.pixelMm = std::isfinite(pixelMm) && pixelMm > 0.0 ? pixelMm : 0.0;
    out.millilitres = out.pixelMm > 0.0;
    out.edPhase = out.esPhase = 0;
    out.edv = out.esv = out.efPercent = OptionalNumber{};
    out.sigma = 0.0;
    out.ownCentres = true;
    for (int p = 0; p < Phases; ++p)
        out.voxels[p] = out.volume[p] = out.valvePlane[p] = 0.0;
    for (auto &slice : out.slices)
        for (SliceCavity &cavity : slice)
            cavity = SliceCavity{};
    for (int s = 0; s < Slices; ++s) {
        out.centreX[s] = ventricle.centreX[s];
        out.centreY[s] = ventricle.centreY[s];
    }
    if (inputs.apex < 1 || inputs.base > Slices || inputs.apex >= inputs.base || !ExtentLongEnough(inputs.apex, inputs.base)) {
        out.status = VolumeStatus::BadExtent;
        return;
    }
    if (!ventricle.found) {
        out.status = VolumeStatus::NoWall;
        return;
    }

    // The planes, never beyond the extent's base; the slices to measure, and two more either
    // side for the through-plane blur.
    const CurveGeometry geometry = GeometryOf(ventricle, inputs.apex, inputs.base, inputs.analysis.radius);
    std::copy(geometry.valvePlane, geometry.valvePlane + Phases, out.valvePlane);
    const int firstSlice = geometry.firstSlice, lastSlice = geometry.lastSlice;
    const int outerFirst = geometry.outerFirst, outerLast = geometry.outerLast;
    const int samples = geometry.samples;

    // 1. The median profiles.
    // The rays of the measured slices are kept for step 4, smoothed over the phases once their
    // medians are taken. A slice an earlier measurement of the same study sampled from the same
    // centre with as many samples is taken as it is (another extent samples only the slices it
    // adds).
    {
        auto made = std::make_shared<CavityRays>();
        int toSample[Slices], sampling = 0;
        for (int s = outerFirst; s <= outerLast; ++s) {
            const bool measured = s >= firstSlice && s <= lastSlice;
            const std::shared_ptr<const SliceSample> kept = keptRays ? keptRays->slices[s] : nullptr;
            if (kept && kept->samples == samples && kept->centreX == out.centreX[s] &&
                kept->centreY == out.centreY[s] && (kept->rays || !measured))
                made->slices[s] = kept;
            else
                toSample[sampling++] = s;
        }
        // Each slice on its own, the slices shared out between two threads, each taken by
        // whichever thread is free (the second reads its slices into a buffer of its own).
        std::unique_ptr<float[][N][Phases]> secondSource;
        if (sampling > 1)
            secondSource = std::make_unique_for_overwrite<float[][N][Phases]>(N);
        const auto sampleSlice = [&](int s, float (*source)[N][Phases]) {
            const bool measured = s >= firstSlice && s <= lastSlice;
            auto slice = std::make_shared<SliceSample>();
            slice->centreX = out.centreX[s];
            slice->centreY = out.centreY[s];
            slice->samples = samples;
            auto sliceRays = std::make_unique_for_overwrite<SliceRays[]>(1);
            ReadWholeSlice(volume, s, source);
            SampleRays(source, out.centreX[s], out.centreY[s], samples, sliceRays[0]);
            MedianProfiles(sliceRays[0], samples, slice->profiles);
            if (measured) {
                for (int i = 0; i < Rays; ++i)
                    LowPassCurves(sliceRays[0][i], samples);
                slice->rays = std::move(sliceRays);
            }
            made->slices[s] = std::move(slice);
        };
        if (sampling == 1)
            sampleSlice(toSample[0], out.work.source);
        else if (sampling > 1) {
            const std::thread::id caller = std::this_thread::get_id();
            ShareOut(sampling, [&](int i) {
                sampleSlice(toSample[i], std::this_thread::get_id() == caller ? out.work.source : secondSource.get());
            });
        }
        // Every slice the earlier measurement's, and no other: its rays as they are.
        const bool same = keptRays && std::equal(std::begin(made->slices), std::end(made->slices),
                                                 std::begin(keptRays->slices));
        if (same)
            out.rays = std::move(keptRays);
        else
            out.rays = std::move(made);
    }
    // Each slice's profiles by slice (0-based), and the measured slices' rays from firstSlice on.
    struct ProfilesBySlice {
        const CavityRays &r;
        const SliceProfiles &operator[](int s) const
        {
            static const SliceProfiles none;
            return s >= 0 && s < Slices && r.slices[s] ? r.slices[s]->profiles : none;
        }
    } const profiles{*out.rays};
    struct RaysFromFirst {
        const CavityRays &r;
        int first;
        const SliceRays &operator[](std::size_t i) const { return r.slices[first + int(i)]->rays[0]; }
    } const rays{*out.rays, firstSlice};

    // 2. The resolution and the myocardium's counts (SearchBlur): a property of the study and
    // its camera, so estimated on the ventricle as found by itself (its own extent, radius and
    // centres) whatever extent and radius this measurement was given, and taken as it is where
    // the caller kept it for the study. With the ventricle's own extent the slices are this
    // measurement's; otherwise those of them this measurement sampled alike are taken, the
    // others sampled for it (and left out).
    BlurFound blur;
    if (studyBlur && studyBlur->estimated && (!(givenSigma > 0.0) || studyBlur->sigma == givenSigma)) {
        blur.sigma = studyBlur->sigma;
        blur.wall = studyBlur->wall;
    } else {
        CurveGeometry own = geometry;
        const int ownApex = ventricle.apex, ownBase = std::max(ventricle.base, ventricle.apex + (MinExtentSlices - 1));
        if (ownApex >= 1 && ownBase <= Slices)
            own = GeometryOf(ventricle, ownApex, ownBase, ventricle.radius128);
        int midSlices[Slices];
        const int count = MidSlices(own, midSlices);
        SliceSet mid;
        std::unique_ptr<SliceProfiles[]> sampled;
        std::unique_ptr<SliceRays[]> sampledRays;
        const auto profileOf = [&](int s) -> const double (*)[MaxSamples] {
            if (own.samples == samples && profiles[s].measured)
                return profiles[s].median;
            if (!sampled) {
                sampled = std::make_unique<SliceProfiles[]>(Slices);
                sampledRays = std::make_unique_for_overwrite<SliceRays[]>(1);
            }
            if (!sampled[s].measured) {
                ReadWholeSlice(volume, s, out.work.source);
                SampleRays(out.work.source, ventricle.centreX[s], ventricle.centreY[s], own.samples, sampledRays[0]);
                MedianProfiles(sampledRays[0], own.samples, sampled[s]);
            }
            return sampled[s].median;
        };
        // Its samples' noise (after profileOf(s)).
        const auto noiseOf = [&](int s) -> const double * {
            return own.samples == samples && profiles[s].measured ? profiles[s].noise : sampled[s].noise;
        };
        // The wall's slope through the slices at each mid slice, from where its neighbours'
        // profiles peak (the middle of their walls).
        const auto peakAt = [&](const double *profile) {
            const int k = PeakOf(profile, own.samples - 1);
            if (k <= 0 || k >= own.samples - 1)
                return Step * k;
            const double l = profile[k - 1], m = profile[k], r = profile[k + 1], bend = l - 2 * m + r;
            return Step * (k + (bend < 0.0 ? 0.5 * (l - r) / bend : 0.0));
        };
        for (int i = 0; i < count; ++i) {
            const int s = midSlices[i];
            mid.profiles[mid.count] = profileOf(s);
            mid.noise[mid.count] = noiseOf(s);
            if (s >= 1 && s + 1 < Slices) {
                const double(*below)[MaxSamples] = profileOf(s - 1);
                const double(*above)[MaxSamples] = profileOf(s + 1);
                // From the profiles summed over the cycle: a slice's peak in one phase moves with
                // the noise, and its square would widen the blur at low counts.
                double b[MaxSamples] = {}, a[MaxSamples] = {};
                for (int p = 0; p < Phases; ++p)
                    for (int k = 0; k < own.samples; ++k) {
                        b[k] += below[p][k];
                        a[k] += above[p][k];
                    }
                const double slope = 0.5 * (peakAt(a) - peakAt(b));
                mid.slope2[mid.count] = slope * slope;
            }
            ++mid.count;
        }
        // Where the wall leans more than about 27 degrees from the axis (a slope of half a pixel
        // a slice: toward the apex of a small heart, where a neighbour may hold the apical cap)
        // the neighbours' rings are no longer the slice's own shifted in proportion, and the
        // oblique blur misstates them: such slices are left out (the flattest one always kept).
        {
            constexpr double SteepSlope2 = 0.25;
            int kept = 0, flattest = 0;
            for (int i = 0; i < mid.count; ++i)
                if (mid.slope2[i] < mid.slope2[flattest])
                    flattest = i;
            for (int i = 0; i < mid.count; ++i)
                if (mid.slope2[i] <= SteepSlope2 || i == flattest) {
                    mid.profiles[kept] = mid.profiles[i];
                    mid.noise[kept] = mid.noise[i];
                    mid.slope2[kept++] = mid.slope2[i];
                }
            mid.count = kept;
        }
        SearchBlur(mid, own.samples, givenSigma, blur);
        if (own.samples != samples) {
            blur.fitter = nullptr; // made for the ventricle's own reach
            blur.made.reset();
        }
    }
    out.blur = StudyBlur{true, blur.sigma, blur.wall};
    const double bestSigma = blur.sigma, bestWall = blur.wall;
    out.sigma = bestSigma;
    if (!blur.fitter) {
        blur.made = std::make_unique<RingFitter>(bestSigma, Step, samples, MaxThickness);
        blur.fitter = blur.made.get();
    }
    RingFitter &fitter = *blur.fitter;

    // 3. Every slice's wall counts and rings. The myocardium's counts as a slice shows them are
    // no more than the mid-ventricle's, and less where the slice holds only part of the wall's
    // height (the apex, where the wall runs obliquely through the slice; the base under the
    // valve plane).
    double sliceWall[Slices] = {}, sliceCavity[Slices] = {};
    auto rings = std::make_unique<RingFit[]>(std::size_t(Slices) * Phases);
    const auto ringAt = [&rings](int s, int p) -> RingFit & { return rings[std::size_t(s) * Phases + std::size_t(p)]; };
    // A slice whose profiles an earlier measurement fitted with the same blur and samples takes
    // its results as they are (another extent fits only the slices it adds). The key holds all
    // that a slice's block below reads: its profiles, the samples, the sigma (the fitter's) and
    // the mid-ventricle's wall counts.
    std::shared_ptr<const SliceRings> fitted[Slices];
    const auto keptFit = [&](int s) -> std::shared_ptr<const SliceRings> {
        const std::shared_ptr<const SliceRings> k = keptFits ? keptFits->rings[s] : nullptr;
        if (k && k->sample == out.rays->slices[s] && k->samples == samples && k->sigma == bestSigma &&
            k->bestWall == bestWall)
            return k;
        return nullptr;
    };
    // With a blur given (a pair's one blur), one fitted at the study's own a few hundredths away:
    // its cavity's counts and rings start this slice's search for its own (BestCavity).
    constexpr double NearSigma = 0.05;
    const auto earlierFit = [&](int s) -> const SliceRings * {
        const SliceRings *k = keptFits && givenSigma > 0.0 ? keptFits->rings[s].get() : nullptr;
        if (k && k->sample == out.rays->slices[s] && k->samples == samples &&
            std::abs(k->sigma - bestSigma) <= NearSigma && k->cavity >= 0.0)
            return k;
        return nullptr;
    };
    // Each slice on its own (its block reads only its own profiles and writes only its own
    // results), the slices shared out between two threads, each with a fitter of the blur's own.
    const std::thread::id caller = std::this_thread::get_id();
    ShareOut(lastSlice - firstSlice + 1, [&, stepFitter = &fitter](int item) {
    RingFitter &fitter = std::this_thread::get_id() == caller ? *stepFitter : ThreadFitter(bestSigma, samples);
    for (int s = firstSlice + item; s == firstSlice + item; ++s) {
        if ((fitted[s] = keptFit(s))) {
            sliceWall[s] = fitted[s]->wall;
            sliceCavity[s] = fitted[s]->cavity;
            for (int p = 0; p < Phases; ++p)
                ringAt(s, p) = fitted[s]->rings[p];
            continue;
        }
        SliceSet one;
        one.profiles[one.count++] = profiles[s].median;
        double wall = 0.0;
        SliceFitters fitters = {&fitter};
        BestWall(fitters, one, samples, wall, bestWall);
        sliceWall[s] = std::min(wall, bestWall);
        RingFit near[Phases];
        const SliceRings *earlier = earlierFit(s);
        sliceCavity[s] = sliceWall[s] > 0.0 ? BestCavity(fitter, profiles[s].median, sliceWall[s], near,
                                                         earlier ? earlier->cavity : -1.0,
                                                         earlier ? earlier->rings : nullptr)
                                            : -1.0;
        for (int p = 0; p < Phases; ++p)
            ringAt(s, p) = sliceWall[s] > 0.0 ? fitter.fit(profiles[s].median[p], sliceWall[s], 0.0, sliceCavity[s], &near[p]) : RingFit{};
        auto made = std::make_shared<SliceRings>();
        made->sample = out.rays->slices[s];
        made->samples = samples;
        made->sigma = bestSigma;
        made->bestWall = bestWall;
        made->wall = sliceWall[s];
        made->cavity = sliceCavity[s];
        for (int p = 0; p < Phases; ++p)
            made->rings[p] = ringAt(s, p);
        fitted[s] = std::move(made);
    }
    });
    // Beside them, the fits of the other slices whose profiles are still these (an extent
    // stepped back fits none of them again).
    for (int s = 0; s < Slices; ++s)
        if ((s < firstSlice || s > lastSlice) && keptFits && keptFits->rings[s] && out.rays->slices[s] &&
            keptFits->rings[s]->sample == out.rays->slices[s])
            fitted[s] = keptFits->rings[s];
    if (keptFits && std::equal(std::begin(fitted), std::end(fitted), std::begin(keptFits->rings))) {
        out.fits = std::move(keptFits);
    } else {
        auto fits = std::make_shared<CavityFits>();
        std::copy(std::begin(fitted), std::end(fitted), std::begin(fits->rings));
        out.fits = std::move(fits);
    }

    // The through-plane blur mixes each slice with its neighbours; taken as the in-plane one
    // (a reconstruction's resolution is about the same in every direction). A slice's profile
    // is corrected by what its neighbours' rings add that its own does not,
    //   D'(s) = D(s) - sum over j != 0 of w(j) (M(s + j) - M(s)),
    // with M the rings as fitted so far (the neighbours' own profiles beyond the measured
    // slices), and fitted again; twice. Only differences between neighbours are taken away, so
    // noise is not amplified.
    double w[3];
    ThroughPlaneWeights(bestSigma, w);
    auto model = std::make_unique<double[]>(std::size_t(Slices) * Phases * MaxSamples);
    const auto modelAt = [&model](int s, int p) { return &model[(std::size_t(s) * Phases + std::size_t(p)) * MaxSamples]; };
    // Each pass's models, then its refits, slice by slice shared out between the two threads (a
    // slice's model reads only its own rings; its refit only the models and its own rings).
    for (int pass = 0; pass < 2; ++pass) {
        ShareOut(outerLast - outerFirst + 1, [&](int item) {
        for (int s = outerFirst + item; s == outerFirst + item; ++s)
            for (int p = 0; p < Phases; ++p) {
                double *m = modelAt(s, p);
                const RingFit &ring = ringAt(s, p);
                const bool fitted = s >= firstSlice && s <= lastSlice && ring.ok;
                for (int k = 0; k < samples; ++k)
                    m[k] = fitted ? RingValue(ring, k * Step, bestSigma) : profiles[s].median[p][k];
            }
        });
        ShareOut(lastSlice - firstSlice + 1, [&, stepFitter = &fitter](int item) {
        RingFitter &fitter = std::this_thread::get_id() == caller ? *stepFitter : ThreadFitter(bestSigma, samples);
        for (int s = firstSlice + item; s == firstSlice + item; ++s) {
            if (!(sliceWall[s] > 0.0))
                continue;
            for (int p = 0; p < Phases; ++p) {
                double corrected[MaxSamples];
                const double *own = modelAt(s, p);
                for (int k = 0; k < samples; ++k) {
                    double d = profiles[s].median[p][k];
                    for (int j = 1; j <= 2; ++j)
                        for (const int t : {s - j, s + j})
                            if (t >= outerFirst && t <= outerLast)
                                d -= w[j] * (modelAt(t, p)[k] - own[k]);
                    corrected[k] = d;
                }
                const RingFit refit = fitter.fit(corrected, sliceWall[s], 0.0, sliceCavity[s], &ringAt(s, p));
                if (refit.ok)
                    ringAt(s, p) = refit;
            }
        }
        });
    }

    // 4. Each ray's edge, from the rings and the rays' own counts.
    bool anyCavity = false;
    // Slice by slice shared out between the two threads (a slice's block writes only its own
    // cavities), each slice's finding of a cavity kept apart and gathered after.
    bool cavityIn[Slices] = {};
    ShareOut(lastSlice - firstSlice + 1, [&](int item) {
    bool anyCavity = false;
    for (int s = firstSlice + item; s == firstSlice + item; ++s) {
        if (!(sliceWall[s] > 0.0))
            continue;
        const SliceProfiles &sp = profiles[s];
        const SliceRays &sliceRays = rays[std::size_t(s - firstSlice)];
        for (int p = 0; p < Phases; ++p) {
            SliceCavity &cavity = out.slices[s][p];
            const RingFit &ring = ringAt(s, p);
            if (!ring.ok)
                continue;
            // A ring whose model never rises from its centre shows no cavity (the apical cap).
            bool rises = false;
            const double centreValue = RingValue(ring, 0.0, bestSigma);
            for (int k = 1; k < samples && k * Step <= ring.outer + 2 * bestSigma && !rises; ++k)
                rises = RingValue(ring, k * Step, bestSigma) > centreValue;
            const int last = std::min(samples - 1, int((ring.outer + 2 * bestSigma) / Step));
            const int medianPeak = PeakOf(sp.median[p], last);
            const double low = *std::min_element(sp.median[p], sp.median[p] + medianPeak + 1);
            const double medianCrossing =
                CrossingInward(sp.median[p], medianPeak, low + 0.5 * (sp.median[p][medianPeak] - low));
            // A ray's own wall lies near the slice's: its peak is sought within two sigma (and
            // at least a pixel) of the median profile's, so a hotter neighbour farther out is
            // never taken for it.
            const int window = std::max(2, int(std::ceil(2.0 * bestSigma / Step)));
            double peaks[Rays];
            double ray[MaxSamples];
            float edge[Rays];
            bool wallOn[Rays], shifted[Rays];
            for (int i = 0; i < Rays; ++i) {
                for (int k = 0; k < samples; ++k)
                    ray[k] = sliceRays[i][k][p];
                int at = std::max(0, medianPeak - window);
                for (int k = at + 1; k <= std::min(samples - 1, medianPeak + window); ++k)
                    if (ray[k] > ray[at])
                        at = k;
                peaks[i] = ray[at];
                const double lowest = *std::min_element(ray, ray + at + 1);
                // The ray's inner flank at half its height, against the median profile's: the
                // steepest point of a flank, which noise moves least.
                const double crossing = CrossingInward(ray, at, lowest + 0.5 * (ray[at] - lowest));
                const double shift = crossing - medianCrossing;
                shifted[i] = std::abs(shift) <= 2.0 * bestSigma;
                edge[i] = ring.inner > 0.0 && rises ? float(std::max(0.0, ring.inner + shift)) : 0.0f;
            }
            double sorted[Rays];
            std::copy(peaks, peaks + Rays, sorted);
            const double medianPeakValue = MedianOf(sorted, Rays);
            int walls = 0;
            for (int i = 0; i < Rays; ++i) {
                wallOn[i] = peaks[i] >= 0.5 * medianPeakValue && shifted[i];
                walls += wallOn[i];
                cavity.kind[i] = !wallOn[i] ? CavityRay::NoWall : edge[i] > 0.0f ? CavityRay::Edge : CavityRay::NoCavity;
                cavity.radius[i] = wallOn[i] ? edge[i] : 0.0f;
            }
            if (walls == 0)
                continue;
            CloseWallGaps(cavity);
            TakeRayNoiseFromArea(cavity);
            cavity.present = true;
            anyCavity = anyCavity || cavity.area > 0.0;
        }
    }
    cavityIn[item] = anyCavity;
    });
    for (const bool in : cavityIn)
        anyCavity = anyCavity || in;
    MendAlongAxis(out, firstSlice, lastSlice);
    if (!anyCavity) {
        out.status = VolumeStatus::NoWall;
        return;
    }

    // 5. Each phase from the apex to its valve plane.
    out.status = VolumeStatus::Ok;
    SumVolumeCurve(out, inputs.apex, inputs.base, out.pixelMm);
}

void TakeRayNoiseFromArea(SliceCavity &cavity)
{
    // The shape: the radii's mean and first ShapeHarmonics harmonics over the rays, by a table
    // of the harmonics' cosines and sines made once.
    constexpr int ShapeHarmonics = 3;
    static const auto table = [] {
        std::array<std::array<double, Rays>, 2 * ShapeHarmonics + 1> t{};
        for (int i = 0; i < Rays; ++i) {
            t[0][std::size_t(i)] = 1.0;
            for (int h = 1; h <= ShapeHarmonics; ++h) {
                t[std::size_t(2 * h - 1)][std::size_t(i)] = std::cos(2.0 * Pi * h * i / Rays);
                t[std::size_t(2 * h)][std::size_t(i)] = std::sin(2.0 * Pi * h * i / Rays);
            }
        }
        return t;
    }();
    if (!(cavity.area > 0.0))
        return;
    double shape[Rays] = {};
    for (std::size_t j = 0; j < table.size(); ++j) {
        double c = 0.0;
        for (int i = 0; i < Rays; ++i)
            c += double(cavity.radius[i]) * table[j][std::size_t(i)];
        c *= (j == 0 ? 1.0 : 2.0) / Rays;
        for (int i = 0; i < Rays; ++i)
            shape[i] += c * table[j][std::size_t(i)];
    }
    double residual = 0.0, rays = 0.0;
    for (int i = 0; i < Rays; ++i) {
        const double e = double(cavity.radius[i]) - shape[i];
        residual += e * e;
        rays += cavity.kind[i] == CavityRay::NoWall ? 2.0 / 3.0 : 1.0;
    }
    // The noise's variance per ray: what is left beyond the shape holds Rays - 7 of the Rays
    // independent shares of white noise.
    const double variance = residual / double(Rays - int(table.size()));
    const double area = std::max(0.0, cavity.area - 0.5 * variance * rays * (2.0 * Pi / Rays));
    const float scale = float(std::sqrt(area / cavity.area));
    for (float &r : cavity.radius)
        r *= scale;
    cavity.area = area;
}

void MendAlongAxis(VolumeCurve &out, int first, int last)
{
    // Each slice's area to the median of three along the axis: at low counts a slice's rings
    // alone can move its area by a third, and one such slice moves its phase's volume.
    MedianAlongAxis(out, first, last);
    // Then the slices without a cavity bridged, from their neighbours as the median left them:
    // bridged first, a gap took half its area from a neighbour that noise had moved alone (an
    // apical slice's ring twice its size in one phase gave that phase a quarter more volume).
    // Past the apical quarter only: toward the tip a slice may truly hold no cavity in systole,
    // and an apical slice's small cavity is the least certain to bridge from.
    BridgeMissingSlices(out, first + std::max(1, (last - first) / 4), last);
}

void MedianAlongAxis(VolumeCurve &out, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, Slices - 1);
    for (int p = 0; p < Phases; ++p) {
        double area[Slices];
        for (int s = 0; s < Slices; ++s)
            area[s] = out.slices[s][p].area;
        for (int s = first + 1; s < last; ++s) {
            SliceCavity &cavity = out.slices[s][p];
            double three[3] = {area[s - 1], area[s], area[s + 1]};
            std::sort(three, three + 3);
            const double median = three[1];
            if (!cavity.present || median == area[s] || !(area[s] > 0.0))
                continue;
            // A slice between two without a cavity (an apical slice in systole) has none either.
            const float scale = median > 0.0 ? float(std::sqrt(median / area[s])) : 0.0f;
            for (float &r : cavity.radius)
                r *= scale;
            cavity.area = median > 0.0 ? median : 0.0;
        }
    }
}

void SumVolumeCurve(VolumeCurve &out, int apex, int base, double pixelMm)
{
    out.apex = apex;
    out.base = base;
    out.pixelMm = std::isfinite(pixelMm) && pixelMm > 0.0 ? pixelMm : 0.0;
    out.millilitres = out.pixelMm > 0.0;
    out.edPhase = out.esPhase = 0;
    out.edv = out.esv = out.efPercent = OptionalNumber{};
    for (int p = 0; p < Phases; ++p)
        out.voxels[p] = out.volume[p] = 0.0;
    if (out.status == VolumeStatus::NoWall)
        return;
    if (apex < 1 || base > Slices || apex >= base || !ExtentLongEnough(apex, base)) {
        out.status = VolumeStatus::BadExtent;
        return;
    }
    out.status = VolumeStatus::Ok;
    for (int p = 0; p < Phases; ++p) {
        const double plane = std::clamp(out.valvePlane[p], double(apex), double(base + 1));
        const int whole = std::min(Slices, int(std::floor(plane))); // slices 0 .. whole - 1 lie below
        double v = 0.0;
        for (int s = apex - 1; s < whole; ++s)
            v += out.slices[s][p].area;
        if (whole < Slices && whole >= apex)
            v += (plane - whole) * out.slices[whole - 1][p].area;
        out.voxels[p] = v;
    }
    const double perVoxel = out.millilitres ? out.pixelMm * out.pixelMm * out.pixelMm / 1000.0 : 1.0;
    int ed = 0, es = 0;
    for (int p = 0; p < Phases; ++p) {
        out.volume[p] = out.voxels[p] * perVoxel;
        if (out.voxels[p] > out.voxels[ed])
            ed = p;
        if (out.voxels[p] < out.voxels[es])
            es = p;
    }
    out.edPhase = ed + 1;
    out.esPhase = es + 1;
    out.edv = {true, out.volume[ed]};
    out.esv = {true, out.volume[es]};
    if (out.voxels[ed] > 0.0)
        out.efPercent = {true, (out.voxels[ed] - out.voxels[es]) / out.voxels[ed] * 100.0};
}

} // namespace function
