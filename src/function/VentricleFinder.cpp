#include "VentricleFinder.h"

#include "Gating.h"
#include "Rules.h"
#include "SortingNetwork.h"
#include "TwoThreads.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace function {

namespace {

constexpr int N = 64; // source pixels per row and column
constexpr int S = Ventricle::Slices;
constexpr int P = Ventricle::Phases;
constexpr double Pi = 3.14159265358979323846;

// Candidate centres lie within this many source pixels of the middle (32, 32) either way: the
// ventricle may lie 16 off, and its cavity centre a little farther.
constexpr int SearchHalf = 20;
// How far a ray looks for the wall, in source pixels: past the epicardium of a dilated
// ventricle (an end-diastolic cavity of 300 mL at 6.4 mm has a radius of about 7).
constexpr double Reach = 12.0;
constexpr int CoarseRays = 32;
constexpr int FineRays = 64;
// A ring's wall must stand this many times the noise's deviation above its middle.
constexpr double RingContrastOverNoise = 8.0;
constexpr double FineStep = 0.25;
constexpr int FineSamples = int(Reach / FineStep) + 1;

struct Work {
    float sum[S][N][N];           // the phases summed, smoothed
    float row[N][N];              // scratch of the smoothing
    int16_t phases[S][N][N][P]; // the cells read, each cell's phases side by side
};

// The caller's work: one per thread, kept between studies.
Work &ThreadWork()
{
    thread_local const auto work = std::make_unique_for_overwrite<Work>();
    return *work;
}

// One slice's phases, smoothed, and the smoothing's scratch: one per thread, kept between
// studies.
struct PhaseWork {
    float phase[N][N][P]; // the slice's 16 phases side by side at each pixel
    float row[N][N][P];
};

PhaseWork &ThreadPhaseWork()
{
    thread_local const auto work = std::make_unique_for_overwrite<PhaseWork>();
    return *work;
}

// [1 2 1] / 4 in both directions; outside the grid counts as 0.
// The edges' zero neighbours added as any other, so that edge and middle are the same sum; the
// middle without a test per pixel, several pixels at once.
void Smooth(float (*image)[N], float (*scratch)[N])
{
    for (int r = 0; r < N; ++r) {
        const float *in = image[r];
        float *out = scratch[r];
        out[0] = 0.25f * (0.0f + in[1]) + 0.5f * in[0];
        for (int c = 1; c + 1 < N; ++c)
            out[c] = 0.25f * (in[c - 1] + in[c + 1]) + 0.5f * in[c];
        out[N - 1] = 0.25f * (in[N - 2] + 0.0f) + 0.5f * in[N - 1];
    }
    const float zero[N] = {};
    for (int r = 0; r < N; ++r) {
        const float *up = r > 0 ? scratch[r - 1] : zero, *down = r + 1 < N ? scratch[r + 1] : zero;
        const float *in = scratch[r];
        float *out = image[r];
        for (int c = 0; c < N; ++c)
            out[c] = 0.25f * (up[c] + down[c]) + 0.5f * in[c];
    }
}

[[gnu::always_inline]] inline float Bilinear(const float (*image)[N], double x, double y)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int c = int(fx), r = int(fy);
    const double wx = x - fx, wy = y - fy;
    if (c >= 0 && r >= 0 && c + 1 < N && r + 1 < N) {
        // All four inside: the same sum without a test per pixel.
        const double a = image[r][c], b = image[r][c + 1], d = image[r + 1][c], e = image[r + 1][c + 1];
        return float((1 - wx) * (1 - wy) * a + wx * (1 - wy) * b + (1 - wx) * wy * d + wx * wy * e);
    }
    const auto at = [&](int cc, int rr) -> double {
        return cc < 0 || rr < 0 || cc >= N || rr >= N ? 0.0 : double(image[rr][cc]);
    };
    return float((1 - wx) * (1 - wy) * at(c, r) + wx * (1 - wy) * at(c + 1, r) + (1 - wx) * wy * at(c, r + 1) +
                 wx * wy * at(c + 1, r + 1));
}

// The ring score of a candidate centre on one slice: the lower quartile of its rays' peaks
// times that quartile less the count at the centre. Weighed by the quartile, the myocardium,
// the hottest ring in the body, outscores a faint ring that runs through every slice (a
// reconstruction's body outline), even where a wide defect lowers the heart's quartile.
// Nearest samples at whole pixels; cheap enough for every candidate of every slice.
struct CoarseRay {
    int dx[int(Reach)], dy[int(Reach)];
    int offset[int(Reach)]; // dy * N + dx
};

const CoarseRay *CoarseRays32()
{
    static const auto rays = [] {
        auto r = std::make_unique<CoarseRay[]>(CoarseRays);
        for (int i = 0; i < CoarseRays; ++i) {
            const double a = 2 * Pi * i / CoarseRays;
            for (int k = 0; k < int(Reach); ++k) {
                r[i].dx[k] = int(std::lround((k + 1) * std::cos(a)));
                r[i].dy[k] = int(std::lround((k + 1) * std::sin(a)));
                r[i].offset[k] = r[i].dy[k] * N + r[i].dx[k];
            }
        }
        return r;
    }();
    return rays.get();
}

float RingScore(const float (*image)[N], int cx, int cy)
{
    const CoarseRay *rays = CoarseRays32();
    float peaks[CoarseRays];
    constexpr int R = int(Reach);
    if (cx >= R && cy >= R && cx + R < N && cy + R < N) {
        // Every sample inside the grid: no test per sample.
        const float *centre = &image[cy][cx];
        for (int i = 0; i < CoarseRays; ++i) {
            float peak = 0.0f;
            for (int k = 0; k < R; ++k)
                peak = std::max(peak, centre[rays[i].offset[k]]);
            peaks[i] = peak;
        }
        std::nth_element(peaks, peaks + CoarseRays / 4, peaks + CoarseRays);
        return peaks[CoarseRays / 4] * (peaks[CoarseRays / 4] - image[cy][cx]);
    }
    for (int i = 0; i < CoarseRays; ++i) {
        float peak = 0.0f;
        for (int k = 0; k < int(Reach); ++k) {
            const int x = cx + rays[i].dx[k], y = cy + rays[i].dy[k];
            if (x >= 0 && y >= 0 && x < N && y < N)
                peak = std::max(peak, image[y][x]);
        }
        peaks[i] = peak;
    }
    std::nth_element(peaks, peaks + CoarseRays / 4, peaks + CoarseRays);
    return peaks[CoarseRays / 4] * (peaks[CoarseRays / 4] - image[cy][cx]);
}

// RingScore of every slice at (cx, cy): the same rays' peaks, the slices side by side, and each
// slice's quartile by the network (the value nth_element leaves there, to the last bit).
CORVISTA_VECTOR_CLONES void RingScores(const float (*images)[N][N], int cx, int cy, float (&score)[S])
{
    constexpr int R = int(Reach);
    if (!(cx >= R && cy >= R && cx + R < N && cy + R < N)) {
        for (int s = 0; s < S; ++s)
            score[s] = RingScore(images[s], cx, cy);
        return;
    }
    const CoarseRay *rays = CoarseRays32();
    alignas(64) float peaks[CoarseRays][S];
    for (int i = 0; i < CoarseRays; ++i)
        for (int s = 0; s < S; ++s) {
            const float *centre = &images[s][cy][cx];
            float peak = 0.0f;
            for (int k = 0; k < R; ++k)
                peak = std::max(peak, centre[rays[i].offset[k]]);
            peaks[i][s] = peak;
        }
    SortColumns(peaks, BatcherNetwork<CoarseRays, 256>());
    for (int s = 0; s < S; ++s) {
        const float q = peaks[CoarseRays / 4][s];
        score[s] = q * (q - images[s][cy][cx]);
    }
}

double Median(double *values, int n)
{
    if (n <= 0)
        return 0.0;
    std::nth_element(values, values + n / 2, values + n);
    const double upper = values[n / 2];
    if (n % 2 == 1)
        return upper;
    return 0.5 * (upper + *std::max_element(values, values + n / 2));
}

// The rays of one slice around (cx, cy): each ray's wall peak and its distance.
struct RingRays {
    double radius[FineRays];
    double peak[FineRays];
};

void MeasureRing(const float (*image)[N], double cx, double cy, double reach, RingRays &out)
{
    double profile[FineSamples];
    const int samples = std::min(FineSamples, int(reach / FineStep) + 1);
    double profiles[FineRays][FineSamples];
    for (int i = 0; i < FineRays; ++i) {
        const double a = 2 * Pi * i / FineRays, dx = std::cos(a), dy = std::sin(a);
        for (int k = 0; k < samples; ++k)
            profiles[i][k] = Bilinear(image, cx + k * FineStep * dx, cy + k * FineStep * dy);
    }
    for (int i = 0; i < FineRays; ++i) {
        std::copy(profiles[i], profiles[i] + samples, profile);
        int at = 0;
        for (int k = 1; k < samples; ++k)
            if (profile[k] > profile[at])
                at = k;
        // The wall, even when a hotter neighbour lies farther out: the first local maximum
        // before the ray's largest that reaches half of it with a dip of a tenth between the
        // two; the largest itself otherwise.
        const int largestAt = at;
        for (int k = 1; k < largestAt; ++k) {
            if (!(profile[k] >= profile[k - 1] && profile[k] > profile[k + 1] && profile[k] >= 0.5 * profile[largestAt]))
                continue;
            const double dip = *std::min_element(profile + k, profile + largestAt + 1);
            if (dip < 0.9 * profile[k]) {
                at = k;
                break;
            }
        }
        out.radius[i] = at * FineStep;
        out.peak[i] = profile[at];
    }
}

// A circle through the rays' wall points whose distance lies near their median; false when
// too few agree. Kasa's algebraic fit.
bool FitCircle(const RingRays &rays, double cx, double cy, double &fx, double &fy, double &fr, int &agreeing)
{
    double radii[FineRays];
    std::copy(rays.radius, rays.radius + FineRays, radii);
    const double median = Median(radii, FineRays);
    const double tolerance = std::max(1.0, 0.3 * median);
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0, sz = 0;
    int n = 0;
    for (int i = 0; i < FineRays; ++i) {
        if (std::abs(rays.radius[i] - median) > tolerance)
            continue;
        const double a = 2 * Pi * i / FineRays;
        const double x = rays.radius[i] * std::cos(a), y = rays.radius[i] * std::sin(a);
        const double z = x * x + y * y;
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        sxz += x * z;
        syz += y * z;
        sz += z;
        ++n;
    }
    agreeing = n;
    if (n < FineRays / 2 || median < 1.0)
        return false;
    // Solve for x^2 + y^2 + D x + E y + F = 0 in least squares.
    const double m[3][3] = {{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, double(n)}};
    const double b[3] = {-sxz, -syz, -sz};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (!(std::abs(det) > 1e-12))
        return false;
    const auto solve = [&](int col) {
        double t[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                t[r][c] = c == col ? b[r] : m[r][c];
        return (t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
                t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0])) /
               det;
    };
    const double d = solve(0), e = solve(1), f = solve(2);
    const double ox = -d / 2, oy = -e / 2;
    const double r2 = ox * ox + oy * oy - f;
    if (!(r2 > 0))
        return false;
    fx = cx + ox;
    fy = cy + oy;
    fr = std::sqrt(r2);
    return std::isfinite(fx) && std::isfinite(fy);
}

// The median over the rays of each ray's largest count within `reach` of the centre: the
// myocardium's counts on a slice, whatever a neighbour does to a few rays.
double WallStrength(const float (*image)[N], double cx, double cy, double reach)
{
    double peaks[CoarseRays];
    const int samples = std::max(1, int(reach / 0.5) + 1);
    for (int i = 0; i < CoarseRays; ++i) {
        const double a = 2 * Pi * i / CoarseRays, dx = std::cos(a), dy = std::sin(a);
        double peak = 0.0;
        for (int k = 0; k < samples; ++k)
            peak = std::max(peak, double(Bilinear(image, cx + 0.5 * k * dx, cy + 0.5 * k * dy)));
        peaks[i] = peak;
    }
    return Median(peaks, CoarseRays);
}

// The wall's counts in each of `Sectors` equal sectors around (cx, cy): the mean of the
// sector's rays' largest counts out to `reach`.
constexpr int Sectors = RimSectors;
void SectorStrengths(const float (*image)[N], double cx, double cy, double reach, double (&out)[Sectors])
{
    const int samples = std::max(1, int(reach / 0.5) + 1);
    constexpr int perSector = CoarseRays / Sectors;
    for (int k = 0; k < Sectors; ++k) {
        double sum = 0.0;
        for (int j = 0; j < perSector; ++j) {
            const double a = 2 * Pi * (k * perSector + j + 0.5) / CoarseRays, dx = std::cos(a), dy = std::sin(a);
            double peak = 0.0;
            for (int m = 0; m < samples; ++m)
                peak = std::max(peak, double(Bilinear(image, cx + 0.5 * m * dx, cy + 0.5 * m * dy)));
            sum += peak;
        }
        out[k] = sum / perSector;
    }
}

} // namespace

// How far the valve plane's lowest point over the cavity lies below its level on the long axis,
// in slices. A long axis tilted against the slices tilts the plane with it: the wall ends a
// little sooner on one side than on the other. Each sector's wall is followed, as the whole
// slice's is, to where it falls half-way from its plateau to the level beyond it; the sectors'
// levels' first harmonic around the ring is the plane's tilt, and its amplitude the drop to the
// lowest rim. A sector whose wall runs on into a neighbour (a liver beyond the base) gives no
// level and is left out; fewer than six sectors give no drop.
double RimDrop(const double (*sector)[Sectors], const bool *plateauSlice, int strongest)
{
    double level[Sectors], angle[Sectors];
    int n = 0;
    for (int k = 0; k < Sectors; ++k) {
        double plateau = 0.0;
        int slices = 0;
        for (int s = 0; s < S; ++s)
            if (plateauSlice[s]) {
                plateau += sector[s][k];
                ++slices;
            }
        plateau /= std::max(slices, 1);
        double beyond = plateau;
        for (int s = strongest + 1; s < S; ++s)
            beyond = std::min(beyond, sector[s][k]);
        const double half = beyond + 0.5 * (plateau - beyond);
        int end = strongest;
        while (end + 1 < S && sector[end + 1][k] >= half)
            ++end;
        if (end + 1 >= S || !(plateau > beyond))
            continue;
        const double above = sector[end][k], below = sector[end + 1][k];
        const double t = above > below ? (above - half) / (above - below) : 0.5;
        level[n] = end + 0.5 + std::clamp(t, 0.0, 1.0);
        angle[n] = 2 * Pi * (k + 0.5) / Sectors;
        ++n;
    }
    // A deep defect fades its sectors' wall before the plane, so their levels lie toward the
    // apex, and nothing lifts a sector's level beyond the plane's. A tilted plane lies about as
    // far below its middle level on one side as above it on the other: a sector lying below the
    // median by more than twice the highest's rise above it, and half a slice more for the
    // levels' own scatter, is a defect's and is left out.
    if (n >= 6) {
        double sorted[Sectors];
        for (int i = 0; i < n; ++i) { // insertion, n <= 8
            int j = i;
            for (; j > 0 && sorted[j - 1] > level[i]; --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = level[i];
        }
        const double median = 0.5 * (sorted[(n - 1) / 2] + sorted[n / 2]);
        const double lowest = median - 2.0 * (sorted[n - 1] - median) - 0.5;
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (level[i] >= lowest) {
                level[kept] = level[i];
                angle[kept] = angle[i];
                ++kept;
            }
        n = kept;
    }
    if (n < 6)
        return 0.0;
    // Least squares of level = a + b cos + c sin over the sectors that gave a level.
    double m[3][4] = {};
    for (int i = 0; i < n; ++i) {
        const double f[3] = {1.0, std::cos(angle[i]), std::sin(angle[i])};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += f[r] * f[c];
            m[r][3] += f[r] * level[i];
        }
    }
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        std::swap(m[c], m[pivot]);
        if (std::abs(m[c][c]) < 1e-12)
            return 0.0;
        for (int r = 0; r < 3; ++r)
            if (r != c) {
                const double factor = m[r][c] / m[c][c];
                for (int j = c; j < 4; ++j)
                    m[r][j] -= factor * m[c][j];
            }
    }
    const double a = m[0][3] / m[0][0], b = m[1][3] / m[1][1], c = m[2][3] / m[2][2];
    double rss = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = level[i] - a - b * std::cos(angle[i]) - c * std::sin(angle[i]);
        rss += r * r;
    }
    // Noise alone gives the harmonic an amplitude: each coefficient varies by 2 s^2 / n around
    // the ring (s the levels' own scatter, from the residuals), so the squares of the two carry
    // 4 s^2 / n that no tilt put there. An untilted plane keeps a drop near 0 rather than a
    // noise's worth of a slice.
    const double scatter2 = rss / (n - 3);
    return std::sqrt(std::max(0.0, b * b + c * c - 4.0 * scatter2 / n));
}

namespace {

// Smooth() on each phase of a slice whose phases lie side by side at each pixel: the same sums,
// the 16 phases of a pixel at once.
void SmoothPhases(float (*image)[N][P], float (*scratch)[N][P])
{
    constexpr int W = N * P; // a row's values
    for (int r = 0; r < N; ++r) {
        const float *in = image[r][0];
        float *out = scratch[r][0];
        for (int j = 0; j < P; ++j)
            out[j] = 0.25f * (0.0f + in[j + P]) + 0.5f * in[j];
        for (int j = P; j < W - P; ++j)
            out[j] = 0.25f * (in[j - P] + in[j + P]) + 0.5f * in[j];
        for (int j = W - P; j < W; ++j)
            out[j] = 0.25f * (in[j - P] + 0.0f) + 0.5f * in[j];
    }
    static const float zero[W] = {};
    for (int r = 0; r < N; ++r) {
        const float *up = r > 0 ? scratch[r - 1][0] : zero, *down = r + 1 < N ? scratch[r + 1][0] : zero;
        const float *in = scratch[r][0];
        float *out = image[r][0];
        for (int j = 0; j < W; ++j)
            out[j] = 0.25f * (up[j] + down[j]) + 0.5f * in[j];
    }
}

// For each of a slice's phases (side by side at each pixel), the peak of the median over 32
// rays, at each distance up to `reach`, of the counts along the rays from (cx, cy). Each
// sample's place and weights worked out once for the 16 phases, its counts Bilinear()'s sums.
void MedianProfilePeaks(const float (*image)[N][P], double cx, double cy, double reach, double (&peak)[P])
{
    static const auto directions = [] {
        struct {
            double c[CoarseRays], s[CoarseRays];
        } d{};
        for (int i = 0; i < CoarseRays; ++i) {
            const double a = 2 * Pi * i / CoarseRays;
            d.c[i] = std::cos(a);
            d.s[i] = std::sin(a);
        }
        return d;
    }();
    const int samples = std::max(1, int(reach / 0.5) + 1);
    std::fill(peak, peak + P, 0.0);
    float value[CoarseRays][P];
    double column[CoarseRays];
    for (int k = 0; k < samples; ++k) {
        for (int i = 0; i < CoarseRays; ++i) {
            const double x = cx + 0.5 * k * directions.c[i], y = cy + 0.5 * k * directions.s[i];
            const double fx = std::floor(x), fy = std::floor(y);
            const int c = int(fx), r = int(fy);
            const double wx = x - fx, wy = y - fy;
            const double w00 = (1 - wx) * (1 - wy), w01 = wx * (1 - wy), w10 = (1 - wx) * wy, w11 = wx * wy;
            float *__restrict out = value[i];
            if (c >= 0 && r >= 0 && c + 1 < N && r + 1 < N) {
                const float *__restrict a = image[r][c], *__restrict b = image[r][c + 1];
                const float *__restrict d = image[r + 1][c], *__restrict e = image[r + 1][c + 1];
                for (int p = 0; p < P; ++p)
                    out[p] = float(w00 * double(a[p]) + w01 * double(b[p]) + w10 * double(d[p]) + w11 * double(e[p]));
            } else {
                for (int p = 0; p < P; ++p) {
                    const auto at = [&](int cc, int rr) -> double {
                        return cc < 0 || rr < 0 || cc >= N || rr >= N ? 0.0 : double(image[rr][cc][p]);
                    };
                    out[p] = float(w00 * at(c, r) + w01 * at(c + 1, r) + w10 * at(c, r + 1) + w11 * at(c + 1, r + 1));
                }
            }
        }
        for (int p = 0; p < P; ++p) {
            for (int i = 0; i < CoarseRays; ++i)
                column[i] = value[i][p];
            peak[p] = std::max(peak[p], Median(column, CoarseRays));
        }
    }
}

// The standard deviation of the noise of the summed slices once smoothed, from the raw sums:
// the median absolute difference between a pixel and the mean of its left and right
// neighbours (a smooth heart hardly differs from that mean; independent noise of deviation d
// differs by 1.22 d, and the median absolute value of a normal variable is 0.674 of its
// deviation), times the 0.375 that [1 2 1] / 4 both ways leaves of independent noise. Over the
// middle of the field, where the heart is.
double NoiseOfSmoothed(const float (*sum)[N][N])
{
    std::vector<double> differences;
    differences.reserve(std::size_t(S) * 40 * 40);
    for (int s = 0; s < S; ++s)
        for (int y = 12; y < 52; ++y)
            for (int x = 12; x < 52; ++x)
                differences.push_back(std::abs(sum[s][y][x] - 0.5 * (sum[s][y][x - 1] + sum[s][y][x + 1])));
    std::nth_element(differences.begin(), differences.begin() + std::ptrdiff_t(differences.size() / 2), differences.end());
    const double mad = differences[differences.size() / 2];
    return 0.375 * mad / 0.674 / std::sqrt(1.5);
}

// The mean and the first two harmonics of a curve over the 16 phases.
void SmoothOverPhases(double (&curve)[P])
{
    double smooth[P];
    double mean = 0.0;
    for (double c : curve)
        mean += c;
    mean /= P;
    std::fill(smooth, smooth + P, mean);
    for (int h = 1; h <= 2; ++h) {
        double a = 0.0, b = 0.0;
        for (int k = 0; k < P; ++k) {
            a += curve[k] * std::cos(2 * Pi * h * k / P);
            b += curve[k] * std::sin(2 * Pi * h * k / P);
        }
        for (int k = 0; k < P; ++k)
            smooth[k] += 2.0 / P * (a * std::cos(2 * Pi * h * k / P) + b * std::sin(2 * Pi * h * k / P));
    }
    std::copy(smooth, smooth + P, curve);
}

// Row y of every slice's cells from the volume (every second cell both ways), and each cell's
// sum over its phases (negative counts as 0), taken in the phases' order.
void ReadRow(const GatedVolume &volume, int y, Work &work)
{
#ifdef __SSE2__
    // Eight cells at a time: each cell's eight phases a vector, the 8 x 8 block turned over so
    // that each phase's eight cells are one, and the eight sums taken at once.
    static_assert(N % 8 == 0 && P % 8 == 0, "whole blocks of eight");
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < N; x += 8)
        for (int s = 0; s < S; ++s) {
            __m128 low = _mm_setzero_ps(), high = _mm_setzero_ps(); // the sums of cells x..x+3, x+4..x+7
            for (int p = 0; p < P; p += 8) {
                __m128i a[8];
                for (int j = 0; j < 8; ++j) {
                    a[j] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(volume.phases(2 * (x + j), 2 * y, s) + p));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(&work.phases[s][y][x + j][p]), a[j]);
                }
                const __m128i t0 = _mm_unpacklo_epi16(a[0], a[1]), t1 = _mm_unpackhi_epi16(a[0], a[1]);
                const __m128i t2 = _mm_unpacklo_epi16(a[2], a[3]), t3 = _mm_unpackhi_epi16(a[2], a[3]);
                const __m128i t4 = _mm_unpacklo_epi16(a[4], a[5]), t5 = _mm_unpackhi_epi16(a[4], a[5]);
                const __m128i t6 = _mm_unpacklo_epi16(a[6], a[7]), t7 = _mm_unpackhi_epi16(a[6], a[7]);
                const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
                const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
                const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
                const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
                const __m128i column[8] = {_mm_unpacklo_epi64(u0, u4), _mm_unpackhi_epi64(u0, u4),
                                           _mm_unpacklo_epi64(u1, u5), _mm_unpackhi_epi64(u1, u5),
                                           _mm_unpacklo_epi64(u2, u6), _mm_unpackhi_epi64(u2, u6),
                                           _mm_unpacklo_epi64(u3, u7), _mm_unpackhi_epi64(u3, u7)};
                for (int j = 0; j < 8; ++j) {
                    // The phase's counts, negative ones as 0, widened (no sign left to extend)
                    // and added as single-precision floats, one phase after the other.
                    const __m128i counts = _mm_max_epi16(column[j], zero);
                    low = _mm_add_ps(low, _mm_cvtepi32_ps(_mm_unpacklo_epi16(counts, zero)));
                    high = _mm_add_ps(high, _mm_cvtepi32_ps(_mm_unpackhi_epi16(counts, zero)));
                }
            }
            _mm_storeu_ps(&work.sum[s][y][x], low);
            _mm_storeu_ps(&work.sum[s][y][x + 4], high);
        }
#else
    for (int x = 0; x < N; ++x)
        for (int s = 0; s < S; ++s) {
            const int16_t *cell = volume.phases(2 * x, 2 * y, s);
            float sum = 0.0f;
            for (int p = 0; p < P; ++p) {
                work.phases[s][y][x][p] = cell[p];
                sum += float(std::max<int16_t>(cell[p], 0));
            }
            work.sum[s][y][x] = sum;
        }
#endif
}

} // namespace

Ventricle FindVentricle(const GatedVolume &volume)
{
    Ventricle v;
    Work *const work = &ThreadWork();
    double total = 0.0;
    // The cells read once, row by row of the images, and each pixel's sum over the phases.
    for (int y = 0; y < N; ++y)
        ReadRow(volume, y, *work);
    for (int s = 0; s < S; ++s)
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x)
                total += work->sum[s][y][x];
    if (!(total > 0.0)) {
        v.reason = "the study holds no counts";
        return v;
    }
    // A frame file of zeros (a gate that took no beats, or a file overwritten) leaves a phase
    // empty: its cavity would be measured from nothing, and its lack of counts taken for motion.
    if (APhaseIsEmpty(volume)) {
        v.reason = EmptyPhaseText;
        return v;
    }
    const double noise = NoiseOfSmoothed(work->sum);
    for (int s = 0; s < S; ++s)
        Smooth(work->sum[s], work->row);

    // 2. The centre: the candidate whose slices together hold the strongest cold-centred ring.
    // Every second pixel first, then every pixel around the best.
    const auto totalScore = [&](int cx, int cy) {
        float scores[S];
        RingScores(work->sum, cx, cy, scores);
        double score = 0.0;
        for (int s = 0; s < S; ++s)
            score += std::max(0.0f, scores[s]);
        return score;
    };
    // The candidates' scores worked out on the two threads, a row of candidates at a time, then
    // taken in their order.
    constexpr int CoarseSide = SearchHalf + 1;
    double coarseScore[CoarseSide][CoarseSide];
    ShareOut(CoarseSide, [&](int row) {
        for (int column = 0; column < CoarseSide; ++column)
            coarseScore[row][column] = totalScore(N / 2 - SearchHalf + 2 * column, N / 2 - SearchHalf + 2 * row);
    });
    int bestX = N / 2, bestY = N / 2;
    double best = -1.0;
    for (int cy = N / 2 - SearchHalf; cy <= N / 2 + SearchHalf; cy += 2)
        for (int cx = N / 2 - SearchHalf; cx <= N / 2 + SearchHalf; cx += 2) {
            const double score = coarseScore[(cy - (N / 2 - SearchHalf)) / 2][(cx - (N / 2 - SearchHalf)) / 2];
            if (score > best) {
                best = score;
                bestX = cx;
                bestY = cy;
            }
        }
    const int coarseX = bestX, coarseY = bestY;
    double fineScore[5][5];
    ShareOut(5, [&](int row) {
        const int cy = coarseY - 2 + row;
        for (int column = 0; column < 5; ++column) {
            const int cx = coarseX - 2 + column;
            fineScore[row][column] = cx < 0 || cy < 0 || cx >= N || cy >= N ? 0.0 : totalScore(cx, cy);
        }
    });
    for (int cy = coarseY - 2; cy <= coarseY + 2; ++cy)
        for (int cx = coarseX - 2; cx <= coarseX + 2; ++cx) {
            if (cx < 0 || cy < 0 || cx >= N || cy >= N)
                continue;
            const double score = fineScore[cy - coarseY + 2][cx - coarseX + 2];
            if (score > best) {
                best = score;
                bestX = cx;
                bestY = cy;
            }
        }
    if (!(best > 0.0)) {
        v.reason = "no ring of counts around a colder middle: no ventricle in the study";
        return v;
    }

    // 3. Each slice's centre: a circle fitted to the wall around the common centre, twice.
    double sliceX[S], sliceY[S], ringRadius[S];
    double strongestContrast = 0.0; // the largest of the rings' wall above their middle
    bool ring[S] = {};
    int agreeingBest = 0;
    // The slices on the two threads, each keeping its own largest agreement and contrast, taken
    // together afterwards.
    int agreeingOf[S] = {};
    double contrastOf[S] = {};
    ShareOut(S, [&](int s) {
        RingRays rays;
        int &agreeingBest = agreeingOf[s];
        double &strongestContrast = contrastOf[s];
        double cx = bestX, cy = bestY, r = 0.0;
        bool ok = false;
        for (int pass = 0; pass < 2; ++pass) {
            MeasureRing(work->sum[s], cx, cy, Reach, rays);
            double fx = 0, fy = 0, fr = 0;
            int agreeing = 0;
            ok = FitCircle(rays, cx, cy, fx, fy, fr, agreeing);
            if (!ok || std::hypot(fx - bestX, fy - bestY) > 4.0) {
                ok = false;
                break;
            }
            agreeingBest = std::max(agreeingBest, agreeing);
            cx = fx;
            cy = fy;
            r = fr;
        }
        // A ring needs a colder middle: its wall's peaks well above its centre.
        if (ok) {
            double peaks[FineRays];
            std::copy(rays.peak, rays.peak + FineRays, peaks);
            const double wall = Median(peaks, FineRays);
            const double centre = Bilinear(work->sum[s], cx, cy);
            ok = wall > 0 && centre < 0.98 * wall;
            strongestContrast = std::max(strongestContrast, ok ? wall - centre : 0.0);
        }
        ring[s] = ok;
        sliceX[s] = cx;
        sliceY[s] = cy;
        ringRadius[s] = r;
    });
    for (int s = 0; s < S; ++s) {
        agreeingBest = std::max(agreeingBest, agreeingOf[s]);
        strongestContrast = std::max(strongestContrast, contrastOf[s]);
    }

    // The long axis: a straight line through the ring slices' centres, weighted alike.
    int rings = 0;
    double sz = 0, szz = 0, sxs = 0, sys = 0, sxz = 0, syz = 0;
    for (int s = 0; s < S; ++s)
        if (ring[s]) {
            ++rings;
            sz += s;
            szz += double(s) * s;
            sxs += sliceX[s];
            sys += sliceY[s];
            sxz += sliceX[s] * s;
            syz += sliceY[s] * s;
        }
    if (rings < 2) {
        v.reason = "no ring of counts around a colder middle on two slices or more: no ventricle in the study";
        return v;
    }
    const double denominator = rings * szz - sz * sz;
    const double slopeX = denominator > 0 ? (rings * sxz - sz * sxs) / denominator : 0.0;
    const double slopeY = denominator > 0 ? (rings * syz - sz * sys) / denominator : 0.0;
    const double meanZ = sz / rings;
    for (int s = 0; s < S; ++s) {
        v.centreX[s] = sxs / rings + slopeX * (s - meanZ);
        v.centreY[s] = sys / rings + slopeY * (s - meanZ);
    }

    // The reach of the wall: the largest ring radius and a margin for the epicardium.
    double largestRing = 0.0;
    for (int s = 0; s < S; ++s)
        if (ring[s])
            largestRing = std::max(largestRing, ringRadius[s]);
    const double wallReach = std::min(Reach, largestRing + 2.0);
    v.radius = std::clamp(1.3 * largestRing + 2.5, 5.0, 32.0);

    // 4. The myocardium on each slice, and its plateau.
    double strength[S];
    for (int s = 0; s < S; ++s)
        strength[s] = WallStrength(work->sum[s], v.centreX[s], v.centreY[s], wallReach);
    int strongest = -1;
    for (int s = 0; s < S; ++s)
        if (ring[s] && (strongest < 0 || strength[s] > strength[strongest]))
            strongest = s;
    const double top = strength[strongest];
    double plateauSum = 0.0;
    int plateauSlices = 0;
    for (int s = 0; s < S; ++s)
        if (strength[s] >= 0.8 * top) {
            plateauSum += strength[s];
            ++plateauSlices;
        }
    const double plateau = plateauSum / plateauSlices;
    v.wallCounts = plateau / P;
    int first = strongest, last = strongest;
    while (first > 0 && strength[first - 1] >= 0.5 * plateau)
        --first;
    while (last + 1 < S && strength[last + 1] >= 0.5 * plateau)
        ++last;

    // The valve plane of each phase: where the phase's myocardium falls half-way from its
    // plateau to the level beyond the base (the atria and the background), interpolated
    // between slice centres. A slice's myocardium here is the peak of its median profile (the
    // median over the rays at each distance): the largest sample of a ray would follow the
    // noise as much as the wall where the wall is faint.
    // Each slice's myocardium over the cycle is kept to its mean and first two harmonics before
    // the planes are sought: at low counts a slice's median peak moves by a tenth from phase to
    // phase with the noise, and one low slice would stop a phase's plane slices short.
    double strengthOf[P][S];
    // The slices shared out between the two threads, each in a scratch of its own thread's.
    ShareOut(S, [&](int s) {
        PhaseWork &scratch = ThreadPhaseWork();
        // The slice's 16 phases as read above.
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const int16_t *cell = work->phases[s][y][x];
                for (int p = 0; p < P; ++p)
                    scratch.phase[y][x][p] = float(std::max<int16_t>(cell[p], 0));
            }
        SmoothPhases(scratch.phase, scratch.row);
        double peaks[P];
        MedianProfilePeaks(scratch.phase, v.centreX[s], v.centreY[s], wallReach, peaks);
        for (int p = 0; p < P; ++p)
            strengthOf[p][s] = peaks[p];
    });
    for (int s = 0; s < S; ++s) {
        double curve[P];
        for (int p = 0; p < P; ++p)
            curve[p] = strengthOf[p][s];
        SmoothOverPhases(curve);
        for (int p = 0; p < P; ++p)
            strengthOf[p][s] = curve[p];
    }
    // The level beyond the base (the atria and the background) is the same in every phase; it
    // shows best where the plane has descended farthest. Taken from each phase alone, a ventricle
    // whose base reaches the last slices of the field at end-diastole shows no level beyond it
    // then, and the plane would stop where the basal wall first thins.
    double beyondAll = std::numeric_limits<double>::infinity();
    for (int p = 0; p < P; ++p)
        for (int s = strongest + 1; s < S; ++s)
            beyondAll = std::min(beyondAll, strengthOf[p][s]);
    for (int p = 0; p < P; ++p) {
        const double *phaseStrength = strengthOf[p];
        double sum = 0.0;
        int n = 0;
        for (int s = first; s <= last; ++s)
            if (strength[s] >= 0.8 * top) {
                sum += phaseStrength[s];
                ++n;
            }
        const double plateauHere = sum / std::max(n, 1);
        const double beyond = std::min(plateauHere, beyondAll);
        const double half = beyond + 0.5 * (plateauHere - beyond);
        int end = std::max(first, strongest);
        while (end + 1 < S && phaseStrength[end + 1] >= half)
            ++end;
        double plane = S;
        if (end + 1 < S) {
            const double above = phaseStrength[end], below = phaseStrength[end + 1];
            const double t = above > below ? (above - half) / (above - below) : 0.5;
            plane = end + 0.5 + std::clamp(t, 0.0, 1.0);
        }
        v.valvePlane[p] = plane;
    }
    double highest = -1.0;
    // The plane moves smoothly over the cycle while noise moves each phase's estimate on its
    // own: keep the curve's mean and first two harmonics, which follow a descent and return
    // that takes a third of the cycle or more.
    SmoothOverPhases(v.valvePlane);
    for (int p = 0; p < P; ++p) {
        v.valvePlane[p] = std::clamp(v.valvePlane[p], double(first + 1), double(S));
        if (v.valvePlane[p] > highest + 1e-9) {
            highest = v.valvePlane[p];
            v.edPhase = p + 1;
        }
    }
    v.apex = first + 1;
    // The base: the slice the plane's level on the axis lies in; and the last slice wholly below
    // the plane, whose lowest point over the cavity lies the rim's drop below that level.
    double sector[S][Sectors];
    bool plateauSlice[S];
    for (int s = 0; s < S; ++s) {
        SectorStrengths(work->sum[s], v.centreX[s], v.centreY[s], wallReach, sector[s]);
        plateauSlice[s] = s >= first && s <= last && strength[s] >= 0.8 * top;
    }
    v.base = std::min(S, int(std::floor(v.valvePlane[v.edPhase - 1])));
    v.rimDrop = RimDrop(sector, plateauSlice, strongest);
    v.wholeBase = std::clamp(int(std::floor(v.valvePlane[v.edPhase - 1] - v.rimDrop)),
                             std::min(v.base, v.apex + MinExtentSlices - 1), v.base);
    v.basePlane = v.valvePlane[v.edPhase - 1] - v.rimDrop;
    // The cap: where the myocardium rises through the half of its plateau that made `first`
    // the apex, between the centres of the slice before and the apex.
    if (first > 0) {
        const double half = 0.5 * plateau, below = strength[first - 1], above = strength[first];
        const double t = above > below ? (half - below) / (above - below) : 0.5;
        v.capPlane = first - 0.5 + std::clamp(t, 0.0, 1.0);
    }

    // A study whose rings are few, ragged or no stronger than the noise, or whose extent is
    // short, shows no ventricle.
    if (!(strongestContrast > RingContrastOverNoise * noise)) {
        v.reason = "no ring of counts stands out from the noise: no ventricle in the study";
        return v;
    }
    if (agreeingBest < FineRays * 3 / 5) {
        v.reason = "the counts show no closed ring of myocardium: no ventricle in the study";
        return v;
    }
    if (!ExtentLongEnough(v.apex, v.base)) {
        v.reason = "the myocardium found spans fewer than " + std::to_string(MinExtentSlices) +
                   " slices: no ventricle in the study";
        return v;
    }

    double meanX = 0.0, meanY = 0.0;
    for (int s = v.apex - 1; s < v.base; ++s) {
        meanX += v.centreX[s];
        meanY += v.centreY[s];
    }
    meanX /= v.base - v.apex + 1;
    meanY /= v.base - v.apex + 1;
    v.centre128X = std::clamp(int(std::lround(2 * meanX)), 24, 103);
    v.centre128Y = std::clamp(int(std::lround(2 * meanY)), 24, 103);
    v.radius128 = std::clamp(int(std::lround(2 * v.radius)), 10, 64);
    v.found = true;
    return v;
}

} // namespace function
