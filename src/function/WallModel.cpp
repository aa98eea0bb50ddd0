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

// The pairs a search solves at once, at most: a whole coarse grid (33 x 12 at most) fits.
constexpr int PairBlock = 512;
// Every batch is rounded up to whole vectors of this many pairs (padded with its first pair),
// so that no pair is left to a one-by-one remainder.
constexpr int PairVector = 8;
// The radii whose projections are summed together; the tables sample by sample are padded by
// as many.
constexpr int ProjectChunk = 32;
// The pairs a short row of a search is filled with at once, whatever its length: the row's own
// first, the rest written over by the rows that follow (or left past the batch's pairs). The
// batch's arrays end in as many more, and the tables a row reads by outer radius (the discs'
// products, sums and the profile's projections) in twice as many radii more, so that a row's
// last pairs may read past the last radius.
constexpr int RowLanes = 16;
constexpr int TablePad = 2 * RowLanes;
// The first search's step between radii: half a pixel of a profile sampled every half pixel.
constexpr int CoarseStep = 10;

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

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define CORVISTA_PAIR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define CORVISTA_PAIR_CLONES
#endif

namespace {

// The discs' products of each inner radius with the `band` + 1 radii from it on, each summed
// over the samples in their order, a row's products side by side (from the discs sample by
// sample) so that several are summed at once.
CORVISTA_PAIR_CLONES void GramRows(const double *disc, const double *bySample, int radii, int samples, int band,
                                   double *gram)
{
    for (int i = 0; i < radii; ++i) {
        double *__restrict g = gram + std::size_t(i) * std::size_t(band + 1);
        const int width = std::min(band, radii - 1 - i) + 1;
        const double *a = disc + std::size_t(i) * std::size_t(samples);
        for (int k = 0; k < samples; ++k) {
            const double ak = a[k];
            const double *__restrict b = bySample + std::size_t(k) * std::size_t(radii) + std::size_t(i);
            for (int j = 0; j < width; ++j)
                g[j] += ak * b[j];
        }
    }
}

} // namespace

// Pairs (i, o) of a search in their order, each with what solve() makes of the discs alone (the
// Gram matrix of the three basis profiles) and the profile's projections on its two discs.
struct RingFitter::PairBatch {
    alignas(64) double m00[PairBlock + RowLanes], m01[PairBlock + RowLanes], m02[PairBlock + RowLanes];
    alignas(64) double m11[PairBlock + RowLanes], m12[PairBlock + RowLanes], m22[PairBlock + RowLanes];
    alignas(64) double shows[PairBlock + RowLanes]; // 1 where the cavity is large enough to show
    alignas(64) double pi[PairBlock + RowLanes], po[PairBlock + RowLanes];
    alignas(64) double residual[PairBlock];
    // The rows: pairs rowStart[r] .. rowStart[r + 1] - 1 are (rowInner[r], rowFirst[r] + t * step).
    int rowStart[PairBlock + 1], rowInner[PairBlock], rowFirst[PairBlock];
    int rows = 0, count = 0, step = 1;
    int filled = 0; // the rows whose pairs are made
};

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

RingFitter::RingFitter(double sigma, double step, int samples, double maxThickness, const double *weights)
    : sigma_(sigma), step_(step), samples_(std::clamp(samples, 0, MaxRingSamples)),
      radii_(step > 0.0 ? int(std::lround((samples_ - 1) * step / RadiusStep)) + 1 : 0),
      maxThickness_(maxThickness), weightSum_(samples_)
{
    if (!(sigma > 0.0) || samples_ < 4 || radii_ < 2)
        return;
    if (weights) {
        weights_.assign(weights, weights + samples_);
        weightSum_ = 0.0;
        for (const double w : weights_)
            weightSum_ += w;
    }
    disc_.assign(std::size_t(radii_) * std::size_t(samples_), 0.0);
    sum_.assign(std::size_t(radii_) + TablePad, 0.0);
    // BlurredDisc(k * step, j * RadiusStep, sigma) for every sample and radius, its table
    // positions worked out once per sample and once per radius (the same arithmetic).
    struct Place {
        int at;
        double weight;
    };
    std::vector<Place> alongU(static_cast<std::size_t>(samples_));
    for (int k = 0; k < samples_; ++k) {
        const double u = std::clamp(std::abs(k * step) / sigma, 0.0, TableEnd);
        const double fu = u / TableStep;
        const int i = std::min(int(fu), TableSize - 2);
        alongU[std::size_t(k)] = {i, fu - i};
    }
    const std::vector<float> &table = Table();
    for (int j = 0; j < radii_; ++j) {
        const double v = j * RadiusStep / sigma;
        double *disc = &disc_[std::size_t(j) * std::size_t(samples_)];
        if (v <= 0.0 || v >= TableEnd) {
            for (int k = 0; k < samples_; ++k)
                disc[k] = TableValue(std::abs(k * step) / sigma, v);
        } else {
            const double fv = v / TableStep;
            const int jj = std::min(int(fv), TableSize - 2);
            const double wv = fv - jj;
            for (int k = 0; k < samples_; ++k) {
                const Place &p = alongU[std::size_t(k)];
                const float *row0 = &table[std::size_t(p.at) * TableSize + std::size_t(jj)];
                const float *row1 = row0 + TableSize;
                const double wu = p.weight;
                disc[k] = (1 - wu) * ((1 - wv) * row0[0] + wv * row0[1]) + wu * ((1 - wv) * row1[0] + wv * row1[1]);
            }
        }
        double s = 0.0;
        for (int k = 0; k < samples_; ++k)
            s += weights_.empty() ? disc[k] : weights_[std::size_t(k)] * disc[k];
        sum_[std::size_t(j)] = s;
    }
    // The discs' products, only for the pairs a fit visits: an outer radius at most maxT
    // steps beyond the inner one. Row i holds o = i .. i + band.
    band_ = std::max(1, int(std::lround(maxThickness_ / RadiusStep)));
    // Each product summed over the samples in their order, a row's products side by side (from
    // the discs sample by sample) so that several are summed at once.
    gram_.assign(std::size_t(radii_) * std::size_t(band_ + 1) + TablePad, 0.0);
    bySample_.assign(std::size_t(samples_) * std::size_t(radii_) + ProjectChunk, 0.0);
    std::vector<double> &bySample = bySample_;
    for (int j = 0; j < radii_; ++j)
        for (int k = 0; k < samples_; ++k)
            bySample[std::size_t(k) * std::size_t(radii_) + std::size_t(j)] = disc_[std::size_t(j) * std::size_t(samples_) + std::size_t(k)];
    if (weights_.empty())
        GramRows(disc_.data(), bySample.data(), radii_, samples_, band_, gram_.data());
    else {
        // Each product weighed sample by sample: one of its two discs taken weighted.
        std::vector<double> weighted(disc_);
        for (int j = 0; j < radii_; ++j)
            for (int k = 0; k < samples_; ++k)
                weighted[std::size_t(j) * std::size_t(samples_) + std::size_t(k)] *= weights_[std::size_t(k)];
        GramRows(weighted.data(), bySample.data(), radii_, samples_, band_, gram_.data());
    }
    diagonal_.resize(std::size_t(radii_) + TablePad);
    for (int i = 0; i < radii_; ++i)
        diagonal_[std::size_t(i)] = gram_[std::size_t(i) * std::size_t(band_ + 1)];
    batch_ = std::make_unique<PairBatch>();
    // The whole grid of the first search (every half pixel, the inner radius from one step on),
    // the same for every profile; the discs of its radii sample by sample.
    for (int j = 0; j < radii_; j += CoarseStep)
        coarseRadii_.push_back(j);
    coarseBySample_.assign(std::size_t(samples_) * coarseRadii_.size() + ProjectChunk, 0.0);
    for (int k = 0; k < samples_; ++k)
        for (std::size_t j = 0; j < coarseRadii_.size(); ++j)
            coarseBySample_[std::size_t(k) * coarseRadii_.size() + j] = disc_[std::size_t(coarseRadii_[j]) * std::size_t(samples_) + std::size_t(k)];
    auto grid = std::make_unique<PairBatch>();
    grid->step = CoarseStep;
    bool fits = true;
    for (int i = CoarseStep; i <= radii_ - 2 && fits; i += CoarseStep) {
        const int first = i + CoarseStep, last = std::min(radii_ - 1, i + band_);
        if (first > last)
            continue;
        const int length = (last - first) / CoarseStep + 1;
        fits = grid->count + length <= PairBlock - PairVector;
        if (fits)
            addRow(*grid, i, first, length);
    }
    // Its first row, no cavity (the apical cap): c = 0, the pairs solved as where the cavity's
    // counts are held at 0.
    const int capLast = std::min(radii_ - 1, band_);
    if (fits) {
        // The pairs' projections come per profile: none yet.
        std::vector<double> none(std::size_t(radii_) + TablePad, 0.0);
        projection_ = none.data();
        fillRows(*grid);
        coarse_ = std::move(grid);
        if (capLast >= CoarseStep) {
            auto cap = std::make_unique<PairBatch>();
            cap->step = CoarseStep;
            addRow(*cap, 0, CoarseStep, (capLast - CoarseStep) / CoarseStep + 1);
            fillRows(*cap);
            capRow_ = std::move(cap);
        }
        projection_ = nullptr;
    }
}

// One profile fitted lately: its values (a profile is known again by its address and values),
// its sums and its projections on the discs as far as they were worked out.
struct RingFitter::Profile {
    const double *at = nullptr;
    unsigned used = 0;
    double total = 0, squares = 0;
    bool coarse = false; // the projections on the first search's radii made
    std::vector<double> values, projection, coarseProjection;
    std::vector<double> weighted; // the values each times its sample's weight (weighed fits only)
    std::vector<unsigned char> projected;
    int unprojected = 0; // the radii whose projections are yet to be made
};

namespace {
// The profiles kept per fitter: the 16 phases of the five slices a search for the blur fits
// together, and more.
constexpr std::size_t KeptProfiles = 96;
} // namespace

void RingFitter::useProfile(const double *profile)
{
    const auto same = [&](const Profile &p) {
        return p.at == profile && std::equal(profile, profile + samples_, p.values.begin());
    };
    Profile *use = nullptr;
    // The profiles of a search come round in the same order: the one after the last first.
    if (std::size_t next = lastProfile_ + 1; next < profiles_.size() && same(profiles_[next]))
        use = &profiles_[next];
    Profile *oldest = nullptr, *sameAddress = nullptr;
    for (std::size_t k = 0; k < profiles_.size() && !use; ++k) {
        Profile &p = profiles_[k];
        if (same(p))
            use = &p;
        else if (p.at == profile)
            sameAddress = &p;
        else if (!oldest || p.used < oldest->used)
            oldest = &p;
    }
    if (!use) {
        // Another profile: its own sums, and no projection made yet. (A buffer filled again
        // takes the place its last values held.)
        if (sameAddress)
            use = sameAddress;
        else if (profiles_.size() < KeptProfiles) {
            if (profiles_.capacity() < KeptProfiles)
                profiles_.reserve(KeptProfiles);
            use = &profiles_.emplace_back();
            use->values.resize(std::size_t(samples_));
            use->projection.assign(std::size_t(radii_) + TablePad, 0.0);
            use->projected.resize(std::size_t(radii_));
            use->coarseProjection.assign(coarseRadii_.size(), 0.0);
        } else
            use = oldest;
        use->at = profile;
        std::copy(profile, profile + samples_, use->values.begin());
        use->total = use->squares = 0.0;
        if (!weights_.empty())
            use->weighted.resize(std::size_t(samples_));
        for (int k = 0; k < samples_; ++k) {
            const double w = weights_.empty() ? 1.0 : weights_[std::size_t(k)];
            if (!weights_.empty())
                use->weighted[std::size_t(k)] = w * profile[k];
            use->total += w * profile[k];
            use->squares += w * profile[k] * profile[k];
        }
        std::fill(use->projected.begin(), use->projected.end(), 0);
        use->unprojected = radii_;
        use->coarse = false;
    }
    use->used = ++profileClock_;
    lastProfile_ = std::size_t(use - profiles_.data());
    // The projections on the discs are of the weighed values.
    profile_ = weights_.empty() ? profile : use->weighted.data();
    total_ = use->total;
    squares_ = use->squares;
    projection_ = use->projection.data();
    projected_ = use->projected.data();
    unprojected_ = &use->unprojected;
    coarseProjection_ = use->coarseProjection.data();
    coarseProjected_ = &use->coarse;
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
        --*unprojected_;
    }
    return projection_[std::size_t(j)];
}

double RingFitter::solve(int i, int o, double wall, double cavity, RingFit &fit)
{
    const auto g = [this](int a, int b) { return gram_[std::size_t(a) * std::size_t(band_ + 1) + std::size_t(b - a)]; };
    const double n = weightSum_;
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

// What the profile and the counts held give every pair alike.
struct ProfileSums {
    double total, squares;          // the profile's
    double wall, cavity;            // cavity < 0: solved for
};

} // namespace

namespace {

using PairBatch = RingFitter::PairBatch;

// solve()'s arithmetic for each pair of the batch: the same operations in the same order, on
// arrays and without a branch on the counts, so that the compiler does several pairs at once
// and the residuals are those of solve() to the last bit (no fused multiply-add in any of the
// versions). Infinity where solve() refuses the pair. Made for AVX2 and AVX-512 as well,
// chosen at run time where the processor has them. Returns the least of them (`count` a multiple
// of PairVector), each vector's lanes kept apart while the residuals are made.
template <bool Held>
[[gnu::always_inline]] inline double PairResidualsOf(PairBatch &batch, int count, const ProfileSums &s)
{
    const double total = s.total, squares = s.squares;
    const double wall = s.wall, cavity = s.cavity, a = wall;
    const double *__restrict m00Of = batch.m00, *__restrict m01Of = batch.m01, *__restrict m02Of = batch.m02;
    const double *__restrict m11Of = batch.m11, *__restrict m12Of = batch.m12, *__restrict m22Of = batch.m22;
    const double *__restrict piOf = batch.pi, *__restrict poOf = batch.po, *__restrict showsOf = batch.shows;
    double *__restrict out = batch.residual;
    const double infinity = std::numeric_limits<double>::infinity();
    double lanes[PairVector];
    for (int l = 0; l < PairVector; ++l)
        lanes[l] = infinity;
    for (int k0 = 0; k0 < count; k0 += PairVector)
        for (int l = 0; l < PairVector; ++l) {
            const int k = k0 + l;
            const double m00 = m00Of[k], m01 = m01Of[k], m02 = m02Of[k], m11 = m11Of[k], m12 = m12Of[k], m22 = m22Of[k];
            const double pi = piOf[k], po = poOf[k];
            const double r0 = pi, r1 = po - pi, r2 = total - po;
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
            const bool accepted =
                (a > 0.0) & ((a > c) | (showsOf[k] == 0.0)) & (a > b) & !(c < -0.05 * a) & !(b < -0.05 * a);
            const double quadratic =
                c * c * m00 + a * a * m11 + b * b * m22 + 2 * (c * a * m01 + c * b * m02 + a * b * m12);
            const double residual = squares - 2 * (c * r0 + a * r1 + b * r2) + quadratic;
            const double kept = 0.0 < residual ? residual : 0.0;
            const double r = ok & accepted ? kept : infinity;
            out[k] = r;
            lanes[l] = r < lanes[l] ? r : lanes[l];
        }
    // None is NaN: the least is the same in any order.
    double least = lanes[0];
    for (int l = 1; l < PairVector; ++l)
        least = lanes[l] < least ? lanes[l] : least;
    return least;
}

CORVISTA_PAIR_CLONES double PairResiduals(PairBatch &batch, int count, const ProfileSums &s)
{
    if (s.cavity >= 0.0)
        return PairResidualsOf<true>(batch, count, s);
    return PairResidualsOf<false>(batch, count, s);
}

// projection[j] for j = j0 .. j1 - 1: the profile's products with the discs, each summed over
// the samples in their order (as one radius at a time), the radii side by side.
CORVISTA_PAIR_CLONES void Project(const double *bySample, int radii, int samples, const double *profile, int j0, int j1,
                                  double *projection)
{
    // ProjectChunk radii at a time, their sums held in registers over the samples; the table
    // is padded so that the last chunk may read past its last radius.
    for (int jb = j0; jb < j1; jb += ProjectChunk) {
        double sums[ProjectChunk] = {};
        for (int k = 0; k < samples; ++k) {
            const double pk = profile[k];
            const double *__restrict d = bySample + std::size_t(k) * std::size_t(radii) + std::size_t(jb);
            for (int j = 0; j < ProjectChunk; ++j)
                sums[j] += d[j] * pk;
        }
        const int n = std::min(ProjectChunk, j1 - jb);
        for (int j = 0; j < n; ++j)
            projection[jb + j] = sums[j];
    }
}

// What the rows of pairs read of the fitter.
struct PairTables {
    const double *gram; // [inner][outer - inner]
    int width;          // band + 1
    const double *diagonal, *sum, *projection;
    double samples, sigma;
};

// The batch's rows from `row` on, the pairs (i, first + t * step): what solve() makes of their
// discs, in solve()'s own words, and the profile's projections. Step 0: the batch's own. Lanes > 0:
// every row filled with that many pairs, no row being longer (RowLanes at most).
template <int Step, int Lanes> [[gnu::always_inline]] inline void FillRowsOf(const PairTables &p, PairBatch &b, int row)
{
    static_assert(Lanes <= RowLanes);
    const double n = p.samples;
    const int step = Step > 0 ? Step : b.step;
    for (int r = row; r < b.rows; ++r) {
        const int i = b.rowInner[r], first = b.rowFirst[r], at = b.rowStart[r], length = b.rowStart[r + 1] - at;
        const double *__restrict gram = p.gram + std::size_t(i) * std::size_t(p.width) - i;
        const double *__restrict diagonal = p.diagonal, *__restrict sum = p.sum, *__restrict projection = p.projection;
        const double ii = gram[i], si = sum[i], pi = projection[i];
        const double shows = i * RadiusStep > 0.5 * p.sigma ? 1.0 : 0.0;
        double *__restrict m00 = b.m00 + at, *__restrict m01 = b.m01 + at, *__restrict m02 = b.m02 + at;
        double *__restrict m11 = b.m11 + at, *__restrict m12 = b.m12 + at, *__restrict m22 = b.m22 + at;
        double *__restrict showsOf = b.shows + at, *__restrict piOf = b.pi + at, *__restrict poOf = b.po + at;
        for (int t = 0; t < (Lanes > 0 ? Lanes : length); ++t) {
            const int o = first + t * step;
            const double io = gram[o], oo = diagonal[o], so = sum[o];
            m00[t] = ii;
            m01[t] = io - ii;
            m02[t] = si - io;
            m11[t] = oo - 2 * io + ii;
            m12[t] = (so - oo) - (si - io);
            m22[t] = n - 2 * so + oo;
            showsOf[t] = shows;
            piOf[t] = pi;
            poOf[t] = projection[o];
        }
    }
}

CORVISTA_PAIR_CLONES void FillRows(const PairTables &p, PairBatch &b, int row)
{
    // The rows of a search near a ring are short (five pairs every step, eleven every second):
    // filled whole at once, without a loop's ends.
    int longest = 0;
    for (int r = row; r < b.rows; ++r)
        longest = std::max(longest, b.rowStart[r + 1] - b.rowStart[r]);
    if (b.step == 1 && longest <= 8)
        FillRowsOf<1, 8>(p, b, row);
    else if (b.step == 1)
        FillRowsOf<1, 0>(p, b, row);
    else if (b.step == 2 && longest <= 12)
        FillRowsOf<2, 12>(p, b, row);
    else if (b.step == 2)
        FillRowsOf<2, 0>(p, b, row);
    else if (b.step == 10)
        FillRowsOf<10, 0>(p, b, row);
    else
        FillRowsOf<0, 0>(p, b, row);
}

} // namespace

RingFitter::~RingFitter() = default;

void RingFitter::project(int j0, int j1)
{
    if (*unprojected_ <= 0) // every radius's made
        return;
    j0 = std::max(0, j0);
    j1 = std::min(radii_ - 1, j1);
    while (j0 <= j1 && projected_[std::size_t(j0)])
        ++j0;
    while (j1 >= j0 && projected_[std::size_t(j1)])
        --j1;
    if (j0 > j1)
        return;
    Project(bySample_.data(), radii_, samples_, profile_, j0, j1 + 1, projection_);
    for (int j = j0; j <= j1; ++j)
        *unprojected_ -= projected_[std::size_t(j)] ? 0 : 1;
    std::fill(projected_ + j0, projected_ + j1 + 1, 1);
}

// The row of pairs (i, first + t * step), t < length, at the batch's end (the batch's step).
void RingFitter::addRow(PairBatch &b, int i, int first, int length) const
{
    b.rowStart[b.rows] = b.count;
    b.rowInner[b.rows] = i;
    b.rowFirst[b.rows] = first;
    ++b.rows;
    b.count += length;
    b.rowStart[b.rows] = b.count;
}

void RingFitter::fillRows(PairBatch &b) const
{
    const PairTables p{gram_.data(), band_ + 1, diagonal_.data(), sum_.data(), projection_, weightSum_,
                       sigma_};
    FillRows(p, b, b.filled);
    b.filled = b.rows;
}

// The batch's residuals, then its pairs in their order: the first of equal residuals wins, as
// one by one. The batch is left empty.
void RingFitter::flush(PairBatch &b, double wall, double cavity, double &bestResidual, int &bestI, int &bestO)
{
    const int n = b.count;
    if (n == 0)
        return;
    fillRows(b);
    // The padding pairs are refused (a singular Gram matrix: m00, m02 and m22 of 0 fail both
    // solve()'s tests, whatever the pair's other values, all finite): their residuals are
    // infinite. A whole vector's worth written at once (the arrays run RowLanes past the batch's
    // pairs; after the rows: the last row may have written past them).
    const int padded = (n + PairVector - 1) / PairVector * PairVector;
    for (double *m : {b.m00, b.m02, b.m22})
        std::fill(m + n, m + n + PairVector, 0.0);
    const ProfileSums sums{total_, squares_, wall, cavity};
    // One by one, the first of the least residuals would win where it is less than the best so
    // far: that is the first pair holding the least of them.
    const double least = PairResiduals(b, padded, sums);
    if (!(least < bestResidual)) {
        b.count = b.rows = b.filled = 0;
        return;
    }
    int k = 0;
    while (!(b.residual[k] == least))
        ++k;
    int r = 0;
    while (b.rowStart[r + 1] <= k)
        ++r;
    bestResidual = least;
    bestI = b.rowInner[r];
    bestO = b.rowFirst[r] + (k - b.rowStart[r]) * b.step;
    b.count = b.rows = b.filled = 0;
}

RingFit RingFitter::fit(const double *profile, double wall, double innerLimit, double cavity, const RingFit *near)
{
    RingFit best;
    if (disc_.empty())
        return best;
    useProfile(profile);
    const int maxT = band_;
    const int lastInner = innerLimit > 0.0 ? std::min(radii_ - 2, int(innerLimit / RadiusStep)) : radii_ - 2;
    // Coarse to fine: every half pixel (10 steps), then every tenth of a pixel within half a
    // pixel of the best, then every step within a tenth.
    double bestResidual = std::numeric_limits<double>::infinity();
    RingFit trial;
    int bestI = -1, bestO = -1;
    PairBatch &batch = *batch_;
    const auto search = [&](int i0, int i1, int o0, int o1, int step) {
        const int iFrom = std::max(0, i0), iTo = std::min(lastInner, i1);
        if (iFrom > iTo)
            return;
        if (coarse_ && step == CoarseStep && iFrom == 0 && iTo == radii_ - 2 && o0 <= 0 && o1 >= radii_ - 1 && wall > 0.0) {
            // The whole grid, whose pairs were made with the fitter: the first row (no cavity),
            // then the others, each at once with the profile's projections on the discs of every
            // half pixel.
            const int n = int(coarseRadii_.size());
            if (!*coarseProjected_) {
                Project(coarseBySample_.data(), n, samples_, profile_, 0, n, coarseProjection_);
                for (int j = 0; j < n; ++j) {
                    projection_[std::size_t(coarseRadii_[std::size_t(j)])] = coarseProjection_[std::size_t(j)];
                    *unprojected_ -= projected_[std::size_t(coarseRadii_[std::size_t(j)])] ? 0 : 1;
                    projected_[std::size_t(coarseRadii_[std::size_t(j)])] = 1;
                }
                *coarseProjected_ = true;
            }
            if (capRow_) {
                // Its outer radii are the coarse projections' from the second on.
                PairBatch &cap = *capRow_;
                const int count = cap.count, rows = cap.rows;
                std::fill(cap.pi, cap.pi + count, coarseProjection_[0]);
                std::copy(coarseProjection_ + 1, coarseProjection_ + 1 + count, cap.po);
                flush(cap, wall, 0.0, bestResidual, bestI, bestO);
                cap.count = count;
                cap.rows = cap.filled = rows;
            }
            PairBatch &grid = *coarse_;
            // A row's outer radii are consecutive radii of the coarse projections.
            for (int r = 0; r < grid.rows; ++r) {
                const int at = grid.rowStart[r], length = grid.rowStart[r + 1] - at;
                const double pi = coarseProjection_[std::size_t(grid.rowInner[r] / CoarseStep)];
                const double *po = &coarseProjection_[std::size_t(grid.rowFirst[r] / CoarseStep)];
                std::fill(grid.pi + at, grid.pi + at + length, pi);
                std::copy(po, po + length, grid.po + at);
            }
            const int count = grid.count, rows = grid.rows;
            flush(grid, wall, cavity, bestResidual, bestI, bestO);
            grid.count = count;
            grid.rows = grid.filled = rows;
            return;
        }
        // The profile's products with the discs of the radii the search visits, at once.
        project(iFrom, iTo);
        project(std::max(iFrom + step, o0), std::min({radii_ - 1, o1, iTo + maxT}));
        batch.count = batch.rows = batch.filled = 0;
        batch.step = step;
        for (int i = iFrom; i <= iTo; i += step) {
            const int first = std::max(i + step, o0), last = std::min({radii_ - 1, o1, i + maxT});
            if (first > last)
                continue;
            if (i > 0 && wall > 0.0) {
                const int length = (last - first) / step + 1;
                for (int done = 0; done < length;) {
                    const int part = std::min(length - done, PairBlock - PairVector - batch.count);
                    if (part <= 0) {
                        flush(batch, wall, cavity, bestResidual, bestI, bestO);
                        continue;
                    }
                    addRow(batch, i, first + done * step, part);
                    done += part;
                }
                continue;
            }
            // The pairs before these first, in their order.
            flush(batch, wall, cavity, bestResidual, bestI, bestO);
            for (int o = first; o <= last; o += step)
                if (const double r = solve(i, o, wall, cavity, trial); r < bestResidual) {
                    bestResidual = r;
                    bestI = i;
                    bestO = o;
                }
        }
        flush(batch, wall, cavity, bestResidual, bestI, bestO);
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
    search(0, lastInner, 0, radii_ - 1, CoarseStep);
    if (bestI < 0)
        return RingFit{};
    search(bestI - 10, bestI + 10, bestO - 10, bestO + 10, 2);
    search(bestI - 2, bestI + 2, bestO - 2, bestO + 2, 1);
    return found();
}

} // namespace function
