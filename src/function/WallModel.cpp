#include "WallModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace function {

namespace {

// The table: D(u, v) for u = r / sigma and v = R / sigma on a grid of TableStep up to TableEnd.
constexpr double TableStep = 0.05;
constexpr double TableEnd = 40.0;
constexpr int TableSize = int(TableEnd / TableStep) + 1;

// The outer radii a fit solves for at once, at most.
constexpr int RowBlock = 64;

// exp(-x) I0(x) for x >= 0 (Abramowitz and Stegun 9.8.1 and 9.8.2, to about 2e-7).
double ScaledBesselI0(double x)
{
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        const double i0 = 1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 +
                                t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
        return i0 * std::exp(-x);
    }
    const double t = 3.75 / x;
    return (0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + t * (0.00916281 +
           t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))))) / std::sqrt(x);
}

// D(u, v) = integral over rho from 0 to v of rho exp(-(u^2 + rho^2) / 2) I0(u rho), in units of
// sigma: the radial density of a 2-D Gaussian about a point at distance u from the centre.
// Written as rho exp(-(u - rho)^2 / 2) (exp(-u rho) I0(u rho)) so nothing overflows; summed by
// the trapezoid rule on quarters of the table's step.
const std::vector<float> &Table()
{
    static const std::vector<float> table = [] {
        std::vector<float> t(std::size_t(TableSize) * TableSize);
        constexpr int Sub = 4;
        const double h = TableStep / Sub;
        for (int i = 0; i < TableSize; ++i) {
            const double u = i * TableStep;
            const auto density = [u](double rho) { return rho * std::exp(-0.5 * (u - rho) * (u - rho)) * ScaledBesselI0(u * rho); };
            double sum = 0.0, previous = density(0.0);
            t[std::size_t(i) * TableSize] = 0.0f;
            for (int j = 1; j < TableSize; ++j) {
                for (int k = 1; k <= Sub; ++k) {
                    const double next = density((j - 1) * TableStep + k * h);
                    sum += 0.5 * h * (previous + next);
                    previous = next;
                }
                t[std::size_t(i) * TableSize + std::size_t(j)] = float(std::min(sum, 1.0));
            }
        }
        return t;
    }();
    return table;
}

double TableValue(double u, double v)
{
    const std::vector<float> &t = Table();
    if (v <= 0.0)
        return 0.0;
    u = std::clamp(u, 0.0, TableEnd);
    if (v >= TableEnd)
        return u < TableEnd - 8.0 ? 1.0 : 0.5; // far beyond any profile
    const double fu = u / TableStep, fv = v / TableStep;
    const int i = std::min(int(fu), TableSize - 2), j = std::min(int(fv), TableSize - 2);
    const double wu = fu - i, wv = fv - j;
    const float *row0 = &t[std::size_t(i) * TableSize + std::size_t(j)];
    const float *row1 = row0 + TableSize;
    return (1 - wu) * ((1 - wv) * row0[0] + wv * row0[1]) + wu * ((1 - wv) * row1[0] + wv * row1[1]);
}

} // namespace

double BlurredDisc(double r, double radius, double sigma)
{
    if (!(sigma > 0.0))
        return r < radius ? 1.0 : 0.0;
    return TableValue(std::abs(r) / sigma, radius / sigma);
}

double RingValue(const RingFit &ring, double r, double sigma)
{
    const double di = BlurredDisc(r, ring.inner, sigma), d0 = BlurredDisc(r, ring.outer, sigma);
    return ring.cavity * di + ring.wall * (d0 - di) + ring.outside * (1.0 - d0);
}

RingFitter::RingFitter(double sigma, double step, int samples, double maxThickness)
    : sigma_(sigma), step_(step), samples_(std::clamp(samples, 0, MaxRingSamples)),
      radii_(step > 0.0 ? int(std::lround((samples_ - 1) * step / RadiusStep)) + 1 : 0),
      maxThickness_(maxThickness)
{
    if (!(sigma > 0.0) || samples_ < 4 || radii_ < 2)
        return;
    disc_.assign(std::size_t(radii_) * std::size_t(samples_), 0.0);
    sum_.assign(std::size_t(radii_), 0.0);
    for (int j = 0; j < radii_; ++j) {
        double s = 0.0;
        for (int k = 0; k < samples_; ++k) {
            const double d = BlurredDisc(k * step, j * RadiusStep, sigma);
            disc_[std::size_t(j) * std::size_t(samples_) + std::size_t(k)] = d;
            s += d;
        }
        sum_[std::size_t(j)] = s;
    }
    // The discs' products, only for the pairs a fit visits: an outer radius at most maxT
    // steps beyond the inner one. Row i holds o = i .. i + band.
    band_ = std::max(1, int(std::lround(maxThickness_ / RadiusStep)));
    // Each product summed over the samples in their order, a row's products side by side (from
    // the discs sample by sample) so that several are summed at once.
    gram_.assign(std::size_t(radii_) * std::size_t(band_ + 1), 0.0);
    std::vector<double> bySample(std::size_t(samples_) * std::size_t(radii_));
    for (int j = 0; j < radii_; ++j)
        for (int k = 0; k < samples_; ++k)
            bySample[std::size_t(k) * std::size_t(radii_) + std::size_t(j)] = disc_[std::size_t(j) * std::size_t(samples_) + std::size_t(k)];
    for (int i = 0; i < radii_; ++i) {
        double *g = &gram_[std::size_t(i) * std::size_t(band_ + 1)];
        const int width = std::min(band_, radii_ - 1 - i) + 1;
        const double *a = &disc_[std::size_t(i) * std::size_t(samples_)];
        for (int k = 0; k < samples_; ++k) {
            const double ak = a[k];
            const double *b = &bySample[std::size_t(k) * std::size_t(radii_) + std::size_t(i)];
            for (int j = 0; j < width; ++j)
                g[j] += ak * b[j];
        }
    }
    diagonal_.resize(std::size_t(radii_));
    for (int i = 0; i < radii_; ++i)
        diagonal_[std::size_t(i)] = gram_[std::size_t(i) * std::size_t(band_ + 1)];
}

double RingFitter::projection(int j)
{
    if (!projected_[std::size_t(j)]) {
        const double *d = &disc_[std::size_t(j) * std::size_t(samples_)];
        double p = 0.0;
        for (int k = 0; k < samples_; ++k)
            p += d[k] * profile_[k];
        projection_[std::size_t(j)] = p;
        projected_[std::size_t(j)] = 1;
    }
    return projection_[std::size_t(j)];
}

double RingFitter::solve(int i, int o, double wall, double cavity, RingFit &fit)
{
    const auto g = [this](int a, int b) { return gram_[std::size_t(a) * std::size_t(band_ + 1) + std::size_t(b - a)]; };
    const double n = samples_;
    const double si = sum_[std::size_t(i)], so = sum_[std::size_t(o)];
    // The Gram matrix of the three basis profiles (cavity, wall, outside) and their products
    // with the profile, from the discs' own.
    const double ii = g(i, i), io = g(i, o), oo = g(o, o);
    const double m00 = ii, m01 = io - ii, m02 = si - io;
    const double m11 = oo - 2 * io + ii, m12 = (so - oo) - (si - io), m22 = n - 2 * so + oo;
    const double pi = projection(i), po = projection(o);
    const double r0 = pi, r1 = po - pi, r2 = total_ - po;
    double c = 0, a = wall, b = 0;
    if (i == 0) {
        // No cavity at all (the apical cap): a solid disc of wall, c = 0.
        if (wall > 0.0) {
            if (!(m22 > 1e-12))
                return std::numeric_limits<double>::infinity();
            b = (r2 - wall * m12) / m22;
        } else {
            const double det = m11 * m22 - m12 * m12;
            if (!(std::abs(det) > 1e-9 * (m11 * m22 + 1e-30)))
                return std::numeric_limits<double>::infinity();
            a = (r1 * m22 - r2 * m12) / det;
            b = (m11 * r2 - m12 * r1) / det;
        }
    } else if (wall > 0.0 && cavity >= 0.0) {
        // Both counts held: only the outside is left.
        if (!(m22 > 1e-12))
            return std::numeric_limits<double>::infinity();
        c = cavity;
        b = (r2 - c * m02 - wall * m12) / m22;
    } else if (wall > 0.0) {
        const double y0 = r0 - wall * m01, y2 = r2 - wall * m12;
        const double det = m00 * m22 - m02 * m02;
        if (!(std::abs(det) > 1e-9 * (m00 * m22 + 1e-30)))
            return std::numeric_limits<double>::infinity();
        c = (y0 * m22 - y2 * m02) / det;
        b = (m00 * y2 - m02 * y0) / det;
    } else {
        const double det = m00 * (m11 * m22 - m12 * m12) - m01 * (m01 * m22 - m12 * m02) + m02 * (m01 * m12 - m11 * m02);
        if (!(std::abs(det) > 1e-9 * (m00 * m11 * m22 + 1e-30)))
            return std::numeric_limits<double>::infinity();
        c = (r0 * (m11 * m22 - m12 * m12) - m01 * (r1 * m22 - m12 * r2) + m02 * (r1 * m12 - m11 * r2)) / det;
        a = (m00 * (r1 * m22 - r2 * m12) - r0 * (m01 * m22 - m12 * m02) + m02 * (m01 * r2 - r1 * m02)) / det;
        b = (m00 * (m11 * r2 - m12 * r1) - m01 * (m01 * r2 - r1 * m02) + r0 * (m01 * m12 - m11 * m02)) / det;
    }
    // A cavity too small to show (ri a fraction of sigma) leaves c undetermined: let it be.
    const double ri = i * RadiusStep;
    const bool cavityShows = ri > 0.5 * sigma_;
    if (!(a > 0.0) || (cavityShows && !(a > c)) || !(a > b) || c < -0.05 * a || b < -0.05 * a)
        return std::numeric_limits<double>::infinity();
    const double quadratic = c * c * m00 + a * a * m11 + b * b * m22 + 2 * (c * a * m01 + c * b * m02 + a * b * m12);
    const double residual = std::max(0.0, squares_ - 2 * (c * r0 + a * r1 + b * r2) + quadratic);
    fit.inner = ri;
    fit.outer = o * RadiusStep;
    fit.cavity = c;
    fit.wall = a;
    fit.outside = b;
    fit.residual = residual;
    return residual;
}

namespace {

// What a row of pairs (i, o_k) needs: the discs' products and sums of each outer radius, and
// those of the inner one, of the profile and of the counts held.
struct Row {
    const double *io, *oo, *so, *po; // per outer radius: g(i, o), g(o, o), its sum, its projection
    int count;
    double ii, si, pi;               // the inner radius's
    double samples, total, squares;  // the profile's
    double wall, cavity;             // cavity < 0: solved for
    bool cavityShows;
};

// solve()'s arithmetic for each pair of the row: the same operations in the same order, on
// arrays and without a branch on the counts, so that the compiler does several pairs at once
// and the residuals are those of solve() to the last bit (no fused multiply-add in any of the
// versions). Infinity where solve() refuses the pair. Made for AVX2 as well, chosen at run
// time where the processor has it.
template <bool Held> [[gnu::always_inline]] inline void RowResidualsOf(const Row &r, double *out)
{
    const double ii = r.ii, si = r.si, pi = r.pi, nSamples = r.samples, total = r.total, squares = r.squares;
    const double wall = r.wall, cavity = r.cavity, a = wall;
    const bool cavityShows = r.cavityShows;
    const double *io = r.io, *oo = r.oo, *so = r.so, *po = r.po;
    const double infinity = std::numeric_limits<double>::infinity();
    for (int k = 0; k < r.count; ++k) {
        const double m00 = ii, m01 = io[k] - ii, m02 = si - io[k];
        const double m11 = oo[k] - 2 * io[k] + ii, m12 = (so[k] - oo[k]) - (si - io[k]), m22 = nSamples - 2 * so[k] + oo[k];
        const double r0 = pi, r1 = po[k] - pi, r2 = total - po[k];
        double c, b;
        bool ok;
        if constexpr (Held) {
            ok = m22 > 1e-12;
            c = cavity;
            b = (r2 - c * m02 - wall * m12) / (ok ? m22 : 1.0);
        } else {
            const double y0 = r0 - wall * m01, y2 = r2 - wall * m12;
            const double det = m00 * m22 - m02 * m02;
            ok = std::abs(det) > 1e-9 * (m00 * m22 + 1e-30);
            const double d = ok ? det : 1.0;
            c = (y0 * m22 - y2 * m02) / d;
            b = (m00 * y2 - m02 * y0) / d;
        }
        // solve()'s refusals, every one tested (no short cut, no branch).
        const bool accepted = (a > 0.0) & ((a > c) | !cavityShows) & (a > b) & !(c < -0.05 * a) & !(b < -0.05 * a);
        const double quadratic = c * c * m00 + a * a * m11 + b * b * m22 + 2 * (c * a * m01 + c * b * m02 + a * b * m12);
        const double residual = squares - 2 * (c * r0 + a * r1 + b * r2) + quadratic;
        const double kept = 0.0 < residual ? residual : 0.0;
        out[k] = ok & accepted ? kept : infinity;
    }
}

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define CORVISTA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CORVISTA_ROW_CLONES
#endif

CORVISTA_ROW_CLONES void RowResiduals(const Row &r, double *out)
{
    if (r.cavity >= 0.0)
        RowResidualsOf<true>(r, out);
    else
        RowResidualsOf<false>(r, out);
}

} // namespace

// solve() for a row of pairs (i, first + k * step), k < n, with the wall's counts held (and
// the cavity's when `cavity` >= 0) and i > 0, into `out`.
void RingFitter::residuals(int i, int first, int step, int n, double wall, double cavity, double *out)
{
    double io[RowBlock], oo[RowBlock], so[RowBlock], po[RowBlock];
    const double *gram = &gram_[std::size_t(i) * std::size_t(band_ + 1)];
    for (int k = 0; k < n; ++k) {
        const int o = first + k * step;
        io[k] = gram[o - i];
        oo[k] = diagonal_[std::size_t(o)];
        so[k] = sum_[std::size_t(o)];
        po[k] = projection(o);
    }
    Row row{io, oo, so, po, n, gram[0], sum_[std::size_t(i)], projection(i), double(samples_), total_, squares_,
            wall, cavity, i * RadiusStep > 0.5 * sigma_};
    RowResiduals(row, out);
}

RingFit RingFitter::fit(const double *profile, double wall, double innerLimit, double cavity, const RingFit *near)
{
    RingFit best;
    if (disc_.empty())
        return best;
    // The profile's products with the discs, for the radii the search visits (about a fifth).
    projection_.resize(std::size_t(radii_));
    projected_.assign(std::size_t(radii_), 0);
    profile_ = profile;
    total_ = squares_ = 0.0;
    for (int k = 0; k < samples_; ++k) {
        total_ += profile[k];
        squares_ += profile[k] * profile[k];
    }
    const int maxT = band_;
    const int lastInner = innerLimit > 0.0 ? std::min(radii_ - 2, int(innerLimit / RadiusStep)) : radii_ - 2;
    // Coarse to fine: every half pixel (10 steps), then every tenth of a pixel within half a
    // pixel of the best, then every step within a tenth.
    double bestResidual = std::numeric_limits<double>::infinity();
    RingFit trial;
    int bestI = -1, bestO = -1;
    double residual[RowBlock];
    const auto search = [&](int i0, int i1, int o0, int o1, int step) {
        for (int i = std::max(0, i0); i <= std::min(lastInner, i1); i += step) {
            const int first = std::max(i + step, o0), last = std::min({radii_ - 1, o1, i + maxT});
            if (first > last)
                continue;
            if (i > 0 && wall > 0.0) {
                // The row a block at a time; the first of equal residuals wins, as one by one.
                for (int from = first; from <= last; from += RowBlock * step) {
                    const int n = std::min(RowBlock, (last - from) / step + 1);
                    residuals(i, from, step, n, wall, cavity, residual);
                    for (int k = 0; k < n; ++k)
                        if (residual[k] < bestResidual) {
                            bestResidual = residual[k];
                            bestI = i;
                            bestO = from + k * step;
                        }
                }
                continue;
            }
            for (int o = first; o <= last; o += step)
                if (const double r = solve(i, o, wall, cavity, trial); r < bestResidual) {
                    bestResidual = r;
                    bestI = i;
                    bestO = o;
                }
        }
    };
    // The best ring's counts, from the pair the searches chose.
    const auto found = [&] {
        solve(bestI, bestO, wall, cavity, best);
        best.ok = true;
        return best;
    };
    if (near && near->ok) {
        const int ni = int(std::lround(near->inner / RadiusStep)), no = int(std::lround(near->outer / RadiusStep));
        search(ni - 10, ni + 10, no - 10, no + 10, 2);
        const bool inside = bestI >= 0 && std::abs(bestI - ni) < 10 && std::abs(bestO - no) < 10;
        if (inside) {
            search(bestI - 2, bestI + 2, bestO - 2, bestO + 2, 1);
            return found();
        }
        bestResidual = std::numeric_limits<double>::infinity();
        bestI = bestO = -1;
    }
    search(0, lastInner, 0, radii_ - 1, 10);
    if (bestI < 0)
        return RingFit{};
    search(bestI - 10, bestI + 10, bestO - 10, bestO + 10, 2);
    search(bestI - 2, bestI + 2, bestO - 2, bestO + 2, 1);
    return found();
}

} // namespace function
