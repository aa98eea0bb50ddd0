// The wall of the ventricle as the camera sees it: a ring of myocardium between an inner
// (endocardial) and an outer (epicardial) radius, a cavity inside and a background outside,
// blurred by the system's resolution, a Gaussian of standard deviation sigma. The count
// profile of such a ring along a ray from its centre is
//   m(r) = c D(r; ri) + a (D(r; ro) - D(r; ri)) + b (1 - D(r; ro)),
// where D(r; R) is a disc of radius R blurred by sigma and seen at distance r from its centre
// (the chance that a Gaussian about that point falls inside the disc). The blurred disc is
// exact for a circle; the cavity, however small, is filled from every side as a camera fills
// it, which no one-dimensional edge can say. Plain C++ without Qt.
#pragma once

#include <memory>
#include <vector>

namespace function {

// D(r; R) for a disc of radius R blurred by a Gaussian of standard deviation sigma, all in
// the same unit. From a table made once (in units of sigma, to 40 sigma), to about 1e-4.
double BlurredDisc(double r, double radius, double sigma);

struct RingFit {
    bool ok = false;
    double inner = 0, outer = 0;         // ri and ro, in the profile's unit of distance
    double cavity = 0, wall = 0, outside = 0; // c, a and b, in counts
    double residual = 0;                 // sum of squared differences
};

// Profiles hold at most this many samples.
constexpr int MaxRingSamples = 96;
// The radii tried, in the profile's unit of distance.
constexpr double RadiusStep = 0.05;

// Fits rings to profiles of `samples` samples at r = k * step (k = 0 .. samples - 1) for one
// sigma: ri and ro are searched on a grid of RadiusStep (every fifth first, then every one
// around the best), at most `maxThickness` apart; c, a and b are solved in least squares for
// each pair, the wall hotter than both sides. Everything that depends on sigma alone is
// worked out once, when the fitter is made, so that a fit costs little.
class RingFitter {
public:
    // `weights` (one a sample, or null for all alike): each sample's squared difference weighed
    // by it, in the fit's least squares and in its residual.
    RingFitter(double sigma, double step, int samples, double maxThickness, const double *weights = nullptr);
    ~RingFitter();
    RingFitter(const RingFitter &) = delete;
    RingFitter &operator=(const RingFitter &) = delete;
    // `wall` > 0 holds a at that value; `innerLimit` > 0 keeps ri at most that; `cavity` >= 0
    // (with `wall` held) holds c at that value. `near`, a fit of a like profile (the same one
    // with other counts held), starts the search around its radii; the whole grid is searched
    // when the best lies at the edge of that neighbourhood.
    RingFit fit(const double *profile, double wall = 0.0, double innerLimit = 0.0, double cavity = -1.0,
                const RingFit *near = nullptr);
    double sigma() const { return sigma_; }
    const std::vector<double> &weights() const { return weights_; } // empty: all alike
    int samples() const { return samples_; }

    struct PairBatch;
    struct Profile;

private:
    double solve(int inner, int outer, double wall, double cavity, RingFit &fit);
    double projection(int radius);
    void project(int firstRadius, int lastRadius); // projection() of each, at once
    void addRow(PairBatch &batch, int inner, int firstOuter, int count) const;
    void fillRows(PairBatch &batch) const; // the pairs of the rows added since the last
    void flush(PairBatch &batch, double wall, double cavity, double &bestResidual, int &bestInner, int &bestOuter);
    double sigma_, step_;
    int samples_, radii_;
    double maxThickness_;
    std::vector<double> weights_; // per sample; empty: all alike
    double weightSum_ = 0;        // their sum (the samples' count when alike)
    std::vector<double> disc_;  // [radius][sample]
    std::vector<double> bySample_; // the same, [sample][radius]
    std::vector<double> sum_;   // over the samples, per radius
    int band_ = 1;              // the most steps between ri and ro
    std::vector<double> gram_;  // [inner][outer - inner], outer - inner <= band_
    std::vector<double> diagonal_; // the gram's [radius][radius]
    // What a fit works out of the profile alone (its sums, its projections on the discs), kept
    // for the profiles fitted lately: a profile is fitted many times with other counts held.
    std::vector<Profile> profiles_;
    unsigned profileClock_ = 0;
    std::size_t lastProfile_ = 0;
    double *projection_ = nullptr; // the profile's, per radius, worked out when first needed
    unsigned char *projected_ = nullptr;
    int *unprojected_ = nullptr; // how many of them are not
    double *coarseProjection_ = nullptr; // on the first search's radii
    bool *coarseProjected_ = nullptr;
    const double *profile_ = nullptr;
    double total_ = 0, squares_ = 0;
    void useProfile(const double *profile);
    std::unique_ptr<PairBatch> batch_; // the pairs a search solves at once
    std::unique_ptr<PairBatch> coarse_; // the first search's whole grid, made once (null if too large)
    std::unique_ptr<PairBatch> capRow_; // its first row (no cavity); null where it has none
    std::vector<int> coarseRadii_;      // its radii
    std::vector<double> coarseBySample_; // their discs, [sample][radius]
};

// The model's value at r for a fitted ring.
double RingValue(const RingFit &ring, double r, double sigma);

} // namespace function
