// The whole measurement on studies whose answer is known: rings and discs of known radii
// blurred by a known Gaussian, studies without a heart or without a beat, the smallest
// documented ventricle, and camera phantoms whose truth comes from their geometry.
#include "BlurValley.h"
#include "CameraPhantom.h"
#include "Filling.h"
#include "Measurement.h"
#include "Phantom.h"
#include "SourceDoubling.h"
#include "StudyReader.h"
#include "TestStudy.h"
#include "WallModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace function;

namespace {

constexpr double Pi = 3.14159265358979323846;

// A 64 x 64 slice: a ring of myocardium (counts 1000) between radii ri and ro around
// (cx, cy), `cavity` inside and `outside` beyond, each pixel the mean of 8 x 8 sub-samples,
// then blurred by a Gaussian of sigma (separable, on the pixel grid).
std::vector<double> BlurredRing(double cx, double cy, double ri, double ro, double sigma, double cavity, double outside)
{
    std::vector<double> image(64 * 64), row(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double v = 0;
            for (int a = 0; a < 8; ++a)
                for (int b = 0; b < 8; ++b) {
                    const double r = std::hypot(x - 0.5 + (a + 0.5) / 8 - cx, y - 0.5 + (b + 0.5) / 8 - cy);
                    v += r < ri ? cavity : r < ro ? 1000.0 : outside;
                }
            image[std::size_t(y * 64 + x)] = v / 64;
        }
    const int half = int(std::ceil(4 * sigma));
    std::vector<double> kernel(std::size_t(2 * half + 1));
    double total = 0;
    for (int i = -half; i <= half; ++i)
        total += kernel[std::size_t(i + half)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double &k : kernel)
        k /= total;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double v = 0;
            for (int i = -half; i <= half; ++i)
                v += kernel[std::size_t(i + half)] * image[std::size_t(y * 64 + std::clamp(x + i, 0, 63))];
            row[std::size_t(y * 64 + x)] = v;
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double v = 0;
            for (int i = -half; i <= half; ++i)
                v += kernel[std::size_t(i + half)] * row[std::size_t(std::clamp(y + i, 0, 63) * 64 + x)];
            image[std::size_t(y * 64 + x)] = v;
        }
    return image;
}

// The median over 64 directions, every half pixel from (cx, cy), of the bilinear samples.
// One whole measurement of 16 phases of 16 slices of 64 x 64 frames, as corvista-function makes
// it, with the ED phase left to the measurement's rule.
std::unique_ptr<Measurement> MeasureFrames(const std::vector<int16_t> &pixels, MeasureOptions options = {})
{
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<Measurement>();
    options.inputs.edPhase = 0;
    MeasureStudy(*volume, options, *scratch, *m);
    return m;
}

std::vector<double> MedianProfile(const std::vector<double> &image, double cx, double cy, int samples)
{
    std::vector<double> profile(static_cast<std::size_t>(samples));
    for (int k = 0; k < samples; ++k) {
        std::vector<double> column;
        for (int i = 0; i < 64; ++i) {
            const double x = cx + 0.5 * k * std::cos(2 * Pi * i / 64), y = cy + 0.5 * k * std::sin(2 * Pi * i / 64);
            const int c = int(std::floor(x)), r = int(std::floor(y));
            const double wx = x - c, wy = y - r;
            const auto at = [&](int cc, int rr) { return image[std::size_t(rr * 64 + cc)]; };
            column.push_back((1 - wx) * (1 - wy) * at(c, r) + wx * (1 - wy) * at(c + 1, r) + (1 - wx) * wy * at(c, r + 1) +
                             wx * wy * at(c + 1, r + 1));
        }
        std::nth_element(column.begin(), column.begin() + 32, column.end());
        profile[std::size_t(k)] = column[32];
    }
    return profile;
}

// The blurred-ring model on its own: the edges of a ring (walls of 2 to 4 pixels) and of a
// cold disc in a thick wall come back within 0.2 pixel at every sigma of 0.7 to 1.8 (a tenth
// of a pixel up to sigma 1.3; the rest is what bilinear sampling adds to a heavy blur),
// with sigma the camera's and the pixel grid's together (the 8 x 8 sub-samples make each
// pixel a box of variance 1/12), and a wall's counts held at its own.
TEST(WallModel, RingsAndDiscsOfKnownRadiiComeBackAtEverySigma)
{
    struct Case {
        const char *what;
        double ri, ro;
    };
    const Case cases[] = {{"ring 4..6", 4.0, 6.0}, {"ring 3..7", 3.0, 7.0}, {"thin ring 5..7", 5.0, 7.0},
                          {"disc of 4 in a wall to 11", 4.0, 11.0}};
    for (const double sigma : {0.7, 1.0, 1.3, 1.6, 1.8})
        for (const Case &c : cases) {
            const std::vector<double> image = BlurredRing(32.3, 31.6, c.ri, c.ro, sigma, 80.0, 50.0);
            const int samples = 31; // 15 pixels
            const std::vector<double> profile = MedianProfile(image, 32.3, 31.6, samples);
            const double effective = std::sqrt(sigma * sigma + 1.0 / 12.0);
            RingFitter fitter(effective, 0.5, samples, 8.0);
            const RingFit ring = fitter.fit(profile.data(), 1000.0);
            ASSERT_TRUE(ring.ok) << c.what << " sigma " << sigma;
            const double tolerance = sigma <= 1.3 ? 0.1 : 0.2;
            EXPECT_NEAR(ring.inner, c.ri, tolerance) << c.what << " sigma " << sigma;
            EXPECT_NEAR(ring.outer, c.ro, tolerance) << c.what << " sigma " << sigma;
        }
    // The blurred disc at its centre: 1 - exp(-R^2 / (2 sigma^2)), worked by hand for R = sigma.
    EXPECT_NEAR(BlurredDisc(0.0, 1.3, 1.3), 1.0 - std::exp(-0.5), 1e-4);
    EXPECT_NEAR(BlurredDisc(0.0, 2.6, 1.3), 1.0 - std::exp(-2.0), 1e-4);
    // Far inside and far outside.
    EXPECT_NEAR(BlurredDisc(1.0, 30.0, 1.0), 1.0, 1e-4);
    EXPECT_NEAR(BlurredDisc(30.0, 5.0, 1.0), 0.0, 1e-4);
}

// The ends of the fitter's grid: an apical cap (a solid disc of wall, no cavity: its ring has
// no inner radius; the cavity's counts held at 0, as nothing inside a disc of wall is colder
// than it) and rings whose outer edges lie a pixel and half a pixel from the profile's end (the
// search near them reaches past the last radius), each fitted afresh and from a start half a
// pixel off, the wall's counts held at their own. The cap's disc of radius 5 and the rings'
// edges come back within 0.2 pixel (0.3 for the outer edge seen over half a pixel of its
// background only); the cap shows no cavity larger than half a sigma.
TEST(WallModel, ACapAndARingAtTheProfilesEndComeBack)
{
    struct Case {
        const char *what;
        double ri, ro, sigma, cavity, outerTolerance;
    };
    const Case cases[] = {{"cap of 5", 0.0, 5.0, 1.0, 0.0, 0.2},
                          {"cap of 5", 0.0, 5.0, 1.6, 0.0, 0.2},
                          {"ring 10..14", 10.0, 14.0, 1.0, -1.0, 0.2},
                          {"ring 11..14.5", 11.0, 14.5, 1.0, -1.0, 0.3},
                          {"ring 11..14.5", 11.0, 14.5, 1.3, -1.0, 0.3}};
    for (const Case &c : cases) {
        const std::vector<double> image = BlurredRing(32.3, 31.6, c.ri, c.ro, c.sigma, 80.0, 50.0);
        const int samples = 31; // 15 pixels
        const std::vector<double> profile = MedianProfile(image, 32.3, 31.6, samples);
        const double effective = std::sqrt(c.sigma * c.sigma + 1.0 / 12.0);
        RingFitter fitter(effective, 0.5, samples, 8.0);
        RingFit start;
        start.ok = true;
        start.inner = c.ri > 0.0 ? c.ri - 0.5 : 0.5;
        start.outer = c.ro + 0.5;
        const RingFit *starts[] = {nullptr, &start};
        for (const RingFit *near : starts) {
            const RingFit ring = fitter.fit(profile.data(), 1000.0, 0.0, c.cavity, near);
            const std::string what = std::string(c.what) + " sigma " + std::to_string(c.sigma) + (near ? " near" : "");
            ASSERT_TRUE(ring.ok) << what;
            if (c.ri > 0.0)
                EXPECT_NEAR(ring.inner, c.ri, 0.2) << what;
            else
                EXPECT_LE(ring.inner, 0.5 * effective) << what;
            EXPECT_NEAR(ring.outer, c.ro, c.outerTolerance) << what;
        }
    }
}

// Each sample's squared difference weighed: samples weighed at 0 take no part in the fit (a
// profile whose three central samples a noisy pixel lifted by 300 counts gives the ring of the
// profile without it, which unweighed it does not: its cavity half a pixel wider), and weights
// all 2 give the same ring at twice the residual.
TEST(WallModel, WeighedSamplesCountAsTheirWeights)
{
    const int samples = 31;
    const std::vector<double> image = BlurredRing(32.3, 31.6, 4.0, 6.5, 1.3, 80.0, 50.0);
    const std::vector<double> clean = MedianProfile(image, 32.3, 31.6, samples);
    std::vector<double> lifted = clean;
    for (int k = 0; k < 3; ++k)
        lifted[std::size_t(k)] += 300.0;
    const double sigma = std::sqrt(1.3 * 1.3 + 1.0 / 12.0);
    std::vector<double> centreOut(samples, 1.0), twice(samples, 2.0);
    std::fill(centreOut.begin(), centreOut.begin() + 3, 0.0);
    RingFitter plain(sigma, 0.5, samples, 8.0), withoutCentre(sigma, 0.5, samples, 8.0, centreOut.data()),
        doubled(sigma, 0.5, samples, 8.0, twice.data());
    for (const double wall : {1000.0, 0.0}) { // the wall's counts held, and solved for
        const RingFit plainClean = plain.fit(clean.data(), wall), plainLifted = plain.fit(lifted.data(), wall);
        const RingFit weighedClean = withoutCentre.fit(clean.data(), wall);
        const RingFit weighedLifted = withoutCentre.fit(lifted.data(), wall);
        ASSERT_TRUE(plainClean.ok && plainLifted.ok && weighedClean.ok && weighedLifted.ok) << wall;
        EXPECT_GT(std::abs(plainLifted.inner - plainClean.inner), 0.3) << wall;
        EXPECT_DOUBLE_EQ(weighedLifted.inner, weighedClean.inner) << wall;
        EXPECT_DOUBLE_EQ(weighedLifted.outer, weighedClean.outer) << wall;
        EXPECT_NEAR(weighedLifted.cavity, weighedClean.cavity, 1e-6 * weighedClean.cavity) << wall;
        EXPECT_NEAR(weighedLifted.residual, weighedClean.residual, 1e-6 * weighedClean.residual + 1e-9) << wall;
        EXPECT_NEAR(weighedClean.inner, 4.0, 0.2) << wall;
        EXPECT_NEAR(weighedClean.outer, 6.5, 0.2) << wall;
    }
    const RingFit one = plain.fit(clean.data()), two = doubled.fit(clean.data());
    ASSERT_TRUE(one.ok && two.ok);
    EXPECT_DOUBLE_EQ(two.inner, one.inner);
    EXPECT_DOUBLE_EQ(two.outer, one.outer);
    EXPECT_NEAR(two.wall, one.wall, 1e-6 * one.wall);
    EXPECT_NEAR(two.residual, 2.0 * one.residual, 1e-6 * one.residual + 1e-9);
}

// A small end-systolic cavity under a heavy blur, with the blood's counts (80) as well as the
// wall's held: the fit may no longer trade the cavity's counts for its radius, and the radii
// come back within 0.2 pixel; and a profile fitted near an earlier ring of it (the search
// started from that ring's radii, even a pixel off) finds the same ring as the whole search.
TEST(WallModel, ASmallCavityWithItsCountsHeldKeepsItsRadius)
{
    struct Case {
        double ri, ro, sigma;
    };
    for (const Case &c : {Case{2.0, 5.0, 1.6}, Case{2.5, 5.5, 1.8}, Case{1.5, 4.5, 1.3}}) {
        const std::vector<double> image = BlurredRing(32.3, 31.6, c.ri, c.ro, c.sigma, 80.0, 50.0);
        const int samples = 31;
        const std::vector<double> profile = MedianProfile(image, 32.3, 31.6, samples);
        RingFitter fitter(std::sqrt(c.sigma * c.sigma + 1.0 / 12.0), 0.5, samples, 8.0);
        const RingFit held = fitter.fit(profile.data(), 1000.0, 0.0, 80.0);
        ASSERT_TRUE(held.ok) << c.ri;
        EXPECT_NEAR(held.inner, c.ri, 0.2) << c.ri << " sigma " << c.sigma;
        EXPECT_NEAR(held.outer, c.ro, 0.2) << c.ri << " sigma " << c.sigma;
        EXPECT_DOUBLE_EQ(held.cavity, 80.0);
        RingFit start = held;
        start.inner += 1.0;
        start.outer -= 0.5;
        const RingFit again = fitter.fit(profile.data(), 1000.0, 0.0, 80.0, &start);
        ASSERT_TRUE(again.ok);
        EXPECT_DOUBLE_EQ(again.inner, held.inner);
        EXPECT_DOUBLE_EQ(again.outer, held.outer);
    }
}

// A fitter keeps what it works out of the profiles it fitted lately and the pairs its searches
// visit: none of it may change a ring. Three rings (4..6, 3..7 and 5..7 pixels, sigma 1.3),
// each fitted by one fitter afresh and then from starts every pixel across the profile (so that
// its searches visit most radii), with the cavity's counts solved for and held, the rings one
// after the other in one buffer filled again, come back exactly as a new fitter fits each
// alone; fitted afresh, within 0.2 pixel of their radii.
TEST(WallModel, ARingDoesNotDependOnWhatItsFitterFittedBefore)
{
    const int samples = 31;
    const double sigma = std::sqrt(1.3 * 1.3 + 1.0 / 12.0);
    struct Ring {
        double ri, ro;
        std::vector<double> profile;
    };
    std::vector<Ring> rings = {{4.0, 6.0, {}}, {3.0, 7.0, {}}, {5.0, 7.0, {}}};
    for (Ring &r : rings)
        r.profile = MedianProfile(BlurredRing(32.3, 31.6, r.ri, r.ro, 1.3, 80.0, 50.0), 32.3, 31.6, samples);
    RingFitter shared(sigma, 0.5, samples, 8.0);
    std::vector<double> buffer(samples);
    for (int round = 0; round < 2; ++round)
        for (const Ring &r : rings) {
            std::copy(r.profile.begin(), r.profile.end(), buffer.begin());
            for (const double cavity : {-1.0, 80.0})
                for (double startInner = 0.0; startInner <= 12.0; startInner += 1.0) {
                    RingFit start;
                    start.ok = true;
                    start.inner = startInner;
                    start.outer = startInner + 2.5;
                    const RingFit *near = startInner > 0.0 ? &start : nullptr;
                    const RingFit kept = shared.fit(buffer.data(), 1000.0, 0.0, cavity, near);
                    RingFitter fresh(sigma, 0.5, samples, 8.0);
                    const RingFit alone = fresh.fit(r.profile.data(), 1000.0, 0.0, cavity, near);
                    const std::string what = "ring " + std::to_string(r.ri) + " cavity " + std::to_string(cavity) +
                                             " start " + std::to_string(startInner) + " round " + std::to_string(round);
                    ASSERT_TRUE(kept.ok && alone.ok) << what;
                    EXPECT_EQ(kept.inner, alone.inner) << what;
                    EXPECT_EQ(kept.outer, alone.outer) << what;
                    EXPECT_EQ(kept.residual, alone.residual) << what;
                    EXPECT_EQ(kept.cavity, alone.cavity) << what;
                    EXPECT_EQ(kept.outside, alone.outside) << what;
                    if (!near) {
                        EXPECT_NEAR(alone.inner, r.ri, 0.2) << what;
                        EXPECT_NEAR(alone.outer, r.ro, 0.2) << what;
                    }
                }
        }
}

// A centre hotter than its rim (1500 inside a ring of 1000, the wall's counts held at 1000):
// no ring with a cavity that shows (ri above half a sigma) may be hotter inside than its wall,
// with the cavity's counts solved for or held at 1500, whether the search covers the whole
// grid or starts near the true radii; a ring is either refused or returned with its cavity
// no hotter than its wall.
TEST(WallModel, NoRingReturnsACavityHotterThanItsWall)
{
    for (const double sigma : {0.8, 1.3, 1.8}) {
        const std::vector<double> image = BlurredRing(32.3, 31.6, 4.0, 6.0, sigma, 1500.0, 50.0);
        const int samples = 31;
        const std::vector<double> profile = MedianProfile(image, 32.3, 31.6, samples);
        const double effective = std::sqrt(sigma * sigma + 1.0 / 12.0);
        RingFitter fitter(effective, 0.5, samples, 8.0);
        RingFit start;
        start.ok = true;
        start.inner = 4.0;
        start.outer = 6.0;
        const RingFit *starts[] = {nullptr, &start};
        for (const double cavity : {-1.0, 1500.0})
            for (const RingFit *near : starts) {
                const RingFit ring = fitter.fit(profile.data(), 1000.0, 0.0, cavity, near);
                if (!ring.ok)
                    continue;
                if (ring.inner > 0.5 * effective) {
                    EXPECT_LT(ring.cavity, ring.wall) << "sigma " << sigma << " cavity " << cavity << " inner " << ring.inner;
                }
                EXPECT_GT(ring.wall, ring.outside) << "sigma " << sigma << " cavity " << cavity;
                EXPECT_GE(ring.residual, 0.0);
            }
    }
}

// Slice areas along the axis, each case in a phase of its own (the phases are independent):
// a cavity that widens toward the base keeps every area; one slice moved alone goes back to the
// median of itself and its neighbours (worked by hand: 20, 80, 40 gives 40; the next, 80, 40,
// 50, gives 50), its boundary scaled to the new area; a small cavity between two slices
// without one (the apex in systole) has none either; the first and last slices stay as they
// were, and slices outside first..last are never touched.
TEST(WholeCavity, MedianAlongTheAxisTakesAloneMovedSlicesBackToTheirNeighbours)
{
    struct Case {
        std::vector<double> areas; // slices 2, 3, ... (0-based); first = 2, last = 2 + size - 1
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {{10, 20, 30, 40, 50, 60}, {10, 20, 30, 40, 50, 60}},
        {{10, 20, 80, 40, 50, 60}, {10, 20, 40, 50, 50, 60}},
        {{60, 50, 40, 30}, {60, 50, 40, 30}},
        {{0, 12, 0, 30, 45}, {0, 0, 0, 30, 45}},
        {{90, 20, 35, 50}, {90, 35, 35, 50}},
    };
    auto curve = std::make_unique<VolumeCurve>();
    const int first = 2;
    for (std::size_t p = 0; p < cases.size(); ++p) {
        for (std::size_t i = 0; i < cases[p].areas.size(); ++i) {
            SliceCavity &c = curve->slices[first + int(i)][p];
            c.present = true;
            c.area = cases[p].areas[i];
            std::fill(std::begin(c.radius), std::end(c.radius), float(std::sqrt(c.area / Pi)));
            std::fill(std::begin(c.kind), std::end(c.kind), CavityRay::Edge);
        }
        // Outside first..last: a slice that would be pulled if it were inside.
        SliceCavity &outside = curve->slices[first + int(cases[p].areas.size())][p];
        outside.present = true;
        outside.area = 500.0;
        std::fill(std::begin(outside.radius), std::end(outside.radius), float(std::sqrt(500.0 / Pi)));
    }
    for (std::size_t p = 0; p < cases.size(); ++p) {
        const int last = first + int(cases[p].areas.size()) - 1;
        // Each case its own call, so that its last slice is the run's end.
        auto one = std::make_unique<VolumeCurve>();
        for (int s = 0; s < Slices; ++s)
            one->slices[s][0] = curve->slices[s][p];
        MedianAlongAxis(*one, first, last);
        for (std::size_t i = 0; i < cases[p].expected.size(); ++i) {
            const SliceCavity &c = one->slices[first + int(i)][0];
            const double want = cases[p].expected[i];
            EXPECT_DOUBLE_EQ(c.area, want) << "case " << p << " slice " << first + int(i);
            EXPECT_NEAR(c.radius[0], std::sqrt(want / Pi), 1e-5) << "case " << p << " slice " << first + int(i);
            EXPECT_NEAR(c.radius[Rays / 2], std::sqrt(want / Pi), 1e-5) << "case " << p << " slice " << first + int(i);
            EXPECT_EQ(c.kind[0], CavityRay::Edge);
        }
        EXPECT_DOUBLE_EQ(one->slices[last + 1][0].area, 500.0) << "case " << p;
        EXPECT_DOUBLE_EQ(one->slices[first - 1][0].area, 0.0) << "case " << p;
    }
    // All phases at once: each phase's slices against its own neighbours only (case 1 in
    // phase 1 and case 0 in phase 0 share slices but not values).
    MedianAlongAxis(*curve, first, first + 5);
    EXPECT_DOUBLE_EQ(curve->slices[first + 2][1].area, 40.0);
    EXPECT_DOUBLE_EQ(curve->slices[first + 2][0].area, 30.0);
    EXPECT_DOUBLE_EQ(curve->slices[first + 3][1].area, 50.0);
}

// The measured slices' areas mended along the axis (each case in a phase of its own; slices
// 2..9, 0-based, so gaps are bridged from slice 3 on), worked by hand:
// - an apical slice that noise made 60 beside a slice without a cavity: the median takes it
//   back to 4 (4, 60, 0), and the gap is bridged half-way between 4 and 20, to 12. Bridged
//   first, the gap would have taken 40 from the 60 and kept both at 40 (twice 36 too much);
// - two slices without a cavity mid-ventricle: their neighbour 30 goes to 20 (20, 30, 0), the
//   gaps are bridged a third and two thirds of the way from 20 to 60 (33.3, 46.7);
// - slice 3, the last of the apical quarter of 2..9, keeps no cavity (toward the tip a slice
//   may truly have none), while the gap at slice 6 is bridged half-way from 16 to 28.
TEST(WholeCavity, AGapIsBridgedFromItsNeighboursAsTheMedianLeavesThem)
{
    struct Case {
        std::vector<double> areas, expected; // slices 2..9
    };
    const std::vector<Case> cases = {
        {{4, 60, 0, 20, 24, 28, 30, 30}, {4, 4, 12, 20, 24, 28, 30, 30}},
        {{10, 20, 30, 0, 0, 60, 70, 80}, {10, 20, 20, 100.0 / 3.0, 140.0 / 3.0, 60, 70, 80}},
        {{8, 0, 16, 18, 0, 28, 32, 36}, {8, 0, 16, 16, 22, 28, 32, 36}},
    };
    auto curve = std::make_unique<VolumeCurve>();
    const int first = 2, last = 9;
    for (std::size_t p = 0; p < cases.size(); ++p)
        for (std::size_t i = 0; i < cases[p].areas.size(); ++i) {
            SliceCavity &c = curve->slices[first + int(i)][p];
            c.area = cases[p].areas[i];
            c.present = c.area > 0.0;
            std::fill(std::begin(c.radius), std::end(c.radius), float(std::sqrt(c.area / Pi)));
            std::fill(std::begin(c.kind), std::end(c.kind), c.present ? CavityRay::Edge : CavityRay::NoCavity);
        }
    MendAlongAxis(*curve, first, last);
    for (std::size_t p = 0; p < cases.size(); ++p)
        for (std::size_t i = 0; i < cases[p].expected.size(); ++i) {
            const SliceCavity &c = curve->slices[first + int(i)][p];
            const double want = cases[p].expected[i];
            EXPECT_NEAR(c.area, want, 1e-9) << "case " << p << " slice " << first + int(i);
            EXPECT_NEAR(c.radius[Rays / 4], std::sqrt(want / Pi), 1e-4) << "case " << p << " slice " << first + int(i);
        }
}

// A cylinder of myocardium through every slice whose cavity shrinks from ri to 0.7 ri and
// back while the wall's area stays the same: the whole measurement, blur and wall counts
// estimated from the study, gives each slice's cavity within 10 % of pi ri^2.
TEST(VentricleMeasure, ACylinderOfKnownRadiiMeasuresItsCavity)
{
    const double sigma = 1.3, ri0 = 5.0, t0 = 2.5;
    const double area = (ri0 + t0) * (ri0 + t0) - ri0 * ri0;
    std::vector<int16_t> pixels(std::size_t(16) * 16 * 64 * 64);
    double truth[16];
    for (int p = 0; p < 16; ++p) {
        const double w = p < 12 ? 0.5 - 0.5 * std::cos(2 * Pi * p / 12.0) : 0.0;
        const double ri = ri0 * (1 - 0.3 * w);
        truth[p] = Pi * ri * ri;
        const std::vector<double> image = BlurredRing(32.3, 31.6, ri, std::sqrt(ri * ri + area), sigma, 80.0, 50.0);
        for (int s = 0; s < 16; ++s)
            for (int i = 0; i < 64 * 64; ++i)
                pixels[(std::size_t(p) * 16 + std::size_t(s)) * 4096 + std::size_t(i)] = int16_t(std::lround(image[std::size_t(i)]));
    }
    const std::unique_ptr<Measurement> m = MeasureFrames(pixels);
    ASSERT_TRUE(m->measured) << m->error;
    EXPECT_TRUE(m->gating.gated);
    EXPECT_NEAR(m->ventricle.centreX[8], 32.3, 0.2);
    EXPECT_NEAR(m->ventricle.centreY[8], 31.6, 0.2);
    EXPECT_NEAR(m->volumes.sigma, std::sqrt(sigma * sigma + 1.0 / 12.0), 0.2);
    for (const int p : {0, 6})
        for (const int s : {6, 8, 10})
            EXPECT_NEAR(m->volumes.slices[s][p].area, truth[p], 0.10 * truth[p]) << "slice " << s + 1 << " phase " << p + 1;
}

// A gated study of a wall whose rings change through the slices, blurred by sigma in the slice
// and across the slices (each slice a box one pixel thick): `radii(z)` gives the end-diastolic
// cavity's and outer radius at depth z (slices; slice s spans s - 1/2 .. s + 1/2). Over the cycle
// the cavity's radius is a cosine from its end-diastolic value down to 0.75 of it at phase 9 (a
// curve of the first harmonic alone, which the measurement keeps as it is), each slice's wall
// area the same; phases p and 16 - p are alike. The rings are made every half slice, from 6
// slices before the first to 6 after the last.
std::vector<int16_t> ThroughPlaneStudy(double sigma, const std::function<std::pair<double, double>(double)> &radii)
{
    std::vector<int16_t> pixels(std::size_t(16) * 16 * 64 * 64);
    for (int shape = 0; shape <= 8; ++shape) {
        const double share = 1.0 - 0.125 * (1.0 - std::cos(2 * Pi * shape / 16.0));
        constexpr double H = 0.5;
        std::vector<std::vector<double>> fine;
        std::vector<double> at;
        for (double z = -6.0 + H / 2; z < 22.0; z += H) {
            const auto [ri, ro] = radii(z);
            const double inner = share * ri;
            fine.push_back(BlurredRing(32.3, 31.6, inner, std::sqrt(inner * inner + ro * ro - ri * ri), sigma, 80.0, 50.0));
            at.push_back(z);
        }
        const auto phi = [sigma](double u) { return 0.5 * std::erfc(-u / (std::sqrt(2.0) * sigma)); };
        for (int s = 0; s < 16; ++s) {
            std::vector<double> slice(64 * 64, 0.0);
            double weights = 0.0;
            for (std::size_t f = 0; f < fine.size(); ++f) {
                // The share of a point at z that the slice's box (s - 1/2 .. s + 1/2) sees.
                const double w = H * (phi(s + 0.5 - at[f]) - phi(s - 0.5 - at[f]));
                weights += w;
                for (std::size_t i = 0; i < slice.size(); ++i)
                    slice[i] += w * fine[f][i];
            }
            for (const int p : {shape, (16 - shape) % 16})
                for (std::size_t i = 0; i < slice.size(); ++i)
                    pixels[(std::size_t(p) * 16 + std::size_t(s)) * 4096 + i] = int16_t(std::lround(slice[i] / weights));
        }
    }
    return pixels;
}

// A cone of myocardium (its rings widening by `slope` pixels a slice) blurred by sigma in the
// slice and across the slices (each slice a box one pixel thick): the through-plane blur mixes
// each slice's ring with its neighbours' wider and narrower ones, which spreads the ring as a
// wider in-plane blur would. The study's blur is still found as a cylinder's: the camera's
// sigma with the pixels' box (1/12 pixel^2) and the rays' bilinear sampling (1/6 on average).
TEST(VentricleMeasure, AnObliqueWallDoesNotWidenTheBlurFound)
{
    const double sigma = 1.3, t0 = 2.5, middle = 7.5;
    const double found = std::sqrt(sigma * sigma + 1.0 / 12.0 + 1.0 / 6.0);
    struct Case {
        double slope; // pixels a slice
        double ri;    // at the middle of the slices, end-diastole
    };
    double cylinder = 0.0;
    for (const Case c : {Case{0.0, 6.0}, Case{0.45, 6.0}}) {
        // The wall's area in each slice the same: (ri + t0)^2 - ri^2 about a cavity that widens.
        const std::vector<int16_t> pixels = ThroughPlaneStudy(sigma, [&](double z) {
            const double ri = std::max(1.0, c.ri + c.slope * (z - middle));
            return std::pair{ri, ri + t0};
        });
        const std::unique_ptr<Measurement> m = MeasureFrames(pixels);
        ASSERT_TRUE(m->measured) << m->error << " slope " << c.slope;
        // Left to widen the blur, the cone's reads 1.44 (0.05 above the cylinder's: within the
        // tolerance, so the walls leaning apart below are what shows the term missing); the
        // oblique wall taken as a wider blur is an approximation, good to a few hundredths.
        EXPECT_NEAR(m->volumes.sigma, found, 0.08) << "slope " << c.slope;
        if (c.slope == 0.0)
            cylinder = m->volumes.sigma;
        else
            EXPECT_NEAR(m->volumes.sigma, cylinder, 0.08) << "slope " << c.slope;
    }
}

// A wall whose inner and outer surfaces lean by different slopes through the slices (the
// cavity's radius ri + gi (z - middle), the outer ro + go (z - middle)), blurred by sigma in the
// slice and across the slices as the cone above: the study's blur is found as a cylinder's (the
// camera's sigma with the pixels' box and the rays' bilinear sampling) to within 0.08 whichever
// surface leans more. Without noise. Its rings taken upright (the oblique wall left out), the
// blur reads 1.44 and 1.51 (the cylinder's 1.39).
TEST(VentricleMeasure, AWallWhoseSurfacesLeanApartDoesNotMoveTheBlurFound)
{
    const double sigma = 1.3, middle = 7.5;
    const double found = std::sqrt(sigma * sigma + 1.0 / 12.0 + 1.0 / 6.0);
    struct Case {
        double inner, outer; // each surface's slope, pixels a slice
    };
    for (const Case c : {Case{0.5, 0.25}, Case{0.25, 0.5}}) {
        // End-diastole's cavity 6 and wall 2.5 pixels at the middle slice.
        const std::vector<int16_t> pixels = ThroughPlaneStudy(sigma, [&](double z) {
            const double ri = std::max(1.0, 6.0 + c.inner * (z - middle));
            return std::pair{ri, std::max(ri + 0.5, 8.5 + c.outer * (z - middle))};
        });
        const std::unique_ptr<Measurement> m = MeasureFrames(pixels);
        ASSERT_TRUE(m->measured) << m->error << " slopes " << c.inner << ", " << c.outer;
        EXPECT_NEAR(m->volumes.sigma, found, 0.08) << "slopes " << c.inner << ", " << c.outer;
    }
}

// The blur taken from the valley of its search's residual: sigma's mean under the likelihood
// exp(-(R - Rmin) / (2 scale)), R linear between the sigmas tried. Worked by hand: a floor flat
// between steep walls has its mean in its middle however the trials crowd on it and wherever
// its least lies; a floor open on one side (nothing tried beyond) its middle too; a residual
// rising linearly, R = 10 + 2 sigma at scale 0.5, the likelihood exp(-2 (sigma - 1)) over
// 1..2, whose mean is 1 + 1/2 - 1/(e^2 - 1).
TEST(BlurValley, TheMeanOfTheValleyWorkedByHand)
{
    struct Case {
        const char *what;
        std::vector<ValleyPoint> points;
        double scale, mean, tolerance;
    };
    const double e2 = std::exp(2.0);
    const Case cases[] = {
        {"a flat floor, the trials crowded at its low end, its least there",
         {{1.3, 1e6, 0}, {1.4, 100.0, 0}, {1.41, 99.9, 0}, {1.43, 100.0, 0}, {1.52, 100.0, 0}, {1.8, 100.0, 0},
          {1.9, 1e6, 0}},
         1.0, 1.6, 0.002},
        {"a flat floor open at its high end, its least at that end",
         {{1.4, 1e6, 0}, {1.5, 100.0, 0}, {1.55, 100.0, 0}, {1.9, 99.95, 0}},
         1.0, 1.7, 0.002},
        {"a narrow valley", {{1.4, 1000.0, 0}, {1.5, 0.0, 0}, {1.6, 1000.0, 0}}, 1.0, 1.5, 1e-9},
        {"a residual rising linearly",
         {{1.0, 12.0, 0}, {1.25, 12.5, 0}, {1.5, 13.0, 0}, {1.75, 13.5, 0}, {2.0, 14.0, 0}},
         0.5, 1.5 - 1.0 / (e2 - 1.0), 1e-3},
        {"the same at twice the noise: the likelihood exp(-(sigma - 1)), its mean 1 + 1 - 1/(e - 1)",
         {{1.0, 12.0, 0}, {1.25, 12.5, 0}, {1.5, 13.0, 0}, {1.75, 13.5, 0}, {2.0, 14.0, 0}},
         1.0, 2.0 - 1.0 / (std::exp(1.0) - 1.0), 1e-3},
        {"one sigma tried", {{1.37, 5.0, 0}}, 1.0, 1.37, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(ValleyMean(c.points.data(), int(c.points.size()), c.scale), c.mean, c.tolerance) << c.what;
}

// The blur of a thin wall (1.8 pixels, thinner than the heaviest blurs) at about 10,000
// counts per gate in the myocardium: a cylinder whose cavity shrinks over the cycle, each
// pixel's counts drawn from a Poisson law about the blurred ring's (the wall 7 counts a pixel,
// the blood 1.2, the background 0.8), three noise seeds. The blur found is the camera's with
// the pixels' box and the rays' bilinear sampling (as for the oblique wall above), within 0.1
// pixel on every seed and 0.06 on the seeds' mean. At these counts a slice's median profile
// reads a pixel or two at its centre against some 64 rays' worth at the wall; with every
// sample weighed alike, the few central pixels' noise moved the least residual (here by up to
// 0.11 on one seed, 0.08 on the mean at sigma 1.6).
TEST(VentricleMeasure, TheBlurOfAThinWallAtLowCountsIsFound)
{
    const double ri0 = 7.0, t0 = 1.8;
    const double area = (ri0 + t0) * (ri0 + t0) - ri0 * ri0;
    for (const double sigma : {1.3, 1.6}) {
        const double found = std::sqrt(sigma * sigma + 1.0 / 12.0 + 1.0 / 6.0);
        std::vector<std::vector<double>> phases;
        for (int p = 0; p < 16; ++p) {
            const double w = 0.5 - 0.5 * std::cos(2 * Pi * p / 16.0);
            const double ri = ri0 * (1 - 0.3 * w);
            std::vector<double> image = BlurredRing(32.3, 31.6, ri, std::sqrt(ri * ri + area), sigma, 1200.0 / 7.0,
                                                    800.0 / 7.0);
            for (double &v : image)
                v *= 7.0 / 1000.0;
            phases.push_back(std::move(image));
        }
        double total = 0.0;
        const uint64_t seeds[] = {3, 4, 5};
        for (const uint64_t seed : seeds) {
            PhantomRandom random(seed);
            std::vector<int16_t> pixels(std::size_t(16) * 16 * 64 * 64);
            for (int p = 0; p < 16; ++p)
                for (int s = 0; s < 16; ++s)
                    for (int i = 0; i < 64 * 64; ++i)
                        pixels[(std::size_t(p) * 16 + std::size_t(s)) * 4096 + std::size_t(i)] =
                            int16_t(random.poisson(phases[std::size_t(p)][std::size_t(i)]));
            const std::unique_ptr<Measurement> m = MeasureFrames(pixels);
            ASSERT_TRUE(m->measured) << m->error << " sigma " << sigma << " seed " << seed;
            EXPECT_NEAR(m->volumes.sigma, found, 0.1) << "sigma " << sigma << " seed " << seed;
            total += m->volumes.sigma;
        }
        EXPECT_NEAR(total / double(std::size(seeds)), found, 0.06) << "sigma " << sigma;
    }
}

// Studies that show no heart give no numbers at all, and say why: nothing but zeros, every
// count 32767, Poisson noise over a flat field; never a NaN or a confident zero.
TEST(VentricleMeasure, NoHeartNoNumbers)
{
    struct Case {
        const char *what;
        std::function<int16_t(int, int, int, int)> pixel;
    };
    PhantomRandom random(7);
    const Case cases[] = {
        {"all zero", [](int, int, int, int) { return int16_t(0); }},
        {"all 32767", [](int, int, int, int) { return int16_t(32767); }},
        {"noise only", [&random](int, int, int, int) { return int16_t(random.poisson(40.0)); }},
    };
    auto volume = std::make_unique<GatedVolume>();
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<Measurement>();
    for (const Case &c : cases) {
        const std::vector<int16_t> pixels = MakeStudyPixels(c.pixel);
        FillVolumeFromSource(pixels.data(), *volume);
        MeasureOptions options;
        options.inputs.edPhase = 0;
        MeasureStudy(*volume, options, *scratch, *m);
        EXPECT_FALSE(m->measured) << c.what;
        EXPECT_FALSE(m->error.empty()) << c.what;
        EXPECT_FALSE(m->ventricle.found) << c.what;
    }
}

// Each phase's ring: the cavity's radius 6 at phase 1 down to 4 at phase 9 and back.
std::vector<std::vector<double>> BeatingRings()
{
    std::vector<std::vector<double>> rings;
    for (int p = 0; p < 16; ++p) {
        const double ri = 5.0 + std::cos(2 * Pi * p / 16);
        rings.push_back(BlurredRing(32.0, 32.0, ri, ri + 2.5, 1.2, 80.0, 50.0));
    }
    return rings;
}

// A beating ring whose frames are not all there: a phase of zeros (or of negative counts, which
// count as none) would be measured as a cavity from nothing, at end-diastole or as the largest
// volume, and its lack of counts taken for motion. The study is refused with the reason; the
// same ring with every phase in is measured.
TEST(VentricleMeasure, APhaseWithoutCountsIsRefusedWithTheReason)
{
    struct Case {
        const char *what;
        std::function<bool(int)> empty; // phase 0-based
        int16_t emptyCount;
        bool refused;
    };
    const Case cases[] = {
        {"every phase in", [](int) { return false; }, 0, false},
        {"phase 1 zero", [](int p) { return p == 0; }, 0, true},
        {"phase 12 zero", [](int p) { return p == 11; }, 0, true},
        {"phase 12 negative", [](int p) { return p == 11; }, -5, true},
        {"only phase 4 counted", [](int p) { return p != 3; }, 0, true},
    };
    const std::vector<std::vector<double>> rings = BeatingRings();
    for (const Case &c : cases) {
        const std::vector<int16_t> pixels = MakeStudyPixels([&](int phase, int slice, int column, int row) {
            if (c.empty(phase))
                return c.emptyCount;
            return int16_t(slice >= 2 && slice <= 13 ? std::lround(rings[std::size_t(phase)][std::size_t(row * 64 + column)])
                                                     : 50);
        });
        for (const EdRule rule : {EdRule::RWave, EdRule::LargestVolume}) {
            MeasureOptions options;
            options.pixelMm = 6.4;
            options.edRule = rule;
            const std::unique_ptr<Measurement> m = MeasureFrames(pixels, options);
            if (!c.refused) {
                EXPECT_TRUE(m->measured) << c.what << ": " << m->error;
                EXPECT_TRUE(m->gating.gated) << c.what;
                continue;
            }
            EXPECT_FALSE(m->measured) << c.what;
            EXPECT_FALSE(m->ventricle.found) << c.what;
            EXPECT_EQ(m->error, "a phase of the study holds no counts: its frames are incomplete") << c.what;
        }
        // The gating test on its own (as the function window asks it when no ventricle is found,
        // to leave the motion out of what the ROI as given shows): no beat from an empty phase.
        auto volume = std::make_unique<GatedVolume>();
        FillVolumeFromSource(pixels.data(), *volume);
        const Gating gating = CheckGating(*volume, Ventricle{});
        EXPECT_EQ(gating.gated, !c.refused) << c.what;
        EXPECT_STREQ(gating.reason, c.refused ? "a phase of the study holds no counts: its frames are incomplete" : "")
            << c.what;
    }
}

// A phase counted in one cell only, wherever that cell lies in the volume, is not empty; a phase
// without a count is empty however early the others show theirs (the scan stops once every
// phase has shown a count, so a count in the volume's first or last cell must still be seen).
TEST(VentricleMeasure, APhaseWithOneCountedCellAnywhereIsNotEmpty)
{
    struct Cell {
        int x, y, slice, phase;
        int16_t count;
    };
    struct Case {
        const char *what;
        std::vector<Cell> cells;
        bool empty;
    };
    std::vector<Cell> firstCells, lastCells, allButPhase9;
    for (int p = 0; p < 16; ++p) {
        firstCells.push_back({0, 0, 0, p, 1});
        lastCells.push_back({127, 127, 15, p, 1});
        if (p != 8)
            allButPhase9.push_back({0, 0, 0, p, 7});
    }
    std::vector<Cell> phase9Last = allButPhase9;
    phase9Last.push_back({127, 127, 15, 8, 1});
    std::vector<Cell> phase9Negative = allButPhase9;
    phase9Negative.push_back({64, 3, 2, 8, -4});
    const Case cases[] = {
        {"no counts at all", {}, true},
        {"every phase in the volume's first cell", firstCells, false},
        {"every phase in the volume's last cell", lastCells, false},
        {"phase 9 never counted", allButPhase9, true},
        {"phase 9 only in the volume's last cell", phase9Last, false},
        {"phase 9 only below zero", phase9Negative, true},
    };
    for (const Case &c : cases) {
        auto volume = std::make_unique<GatedVolume>();
        for (const Cell &cell : c.cells)
            volume->at(cell.x, cell.y, cell.slice, cell.phase) = cell.count;
        EXPECT_EQ(APhaseIsEmpty(*volume), c.empty) << c.what;
    }
}

// An apex or base given alone so near the field's end that the other cannot be 3 slices beyond
// it: refused, naming an extent within 1..16 (never slice -2 or 19) and the rule it breaks.
TEST(VentricleMeasure, AnExtentGivenAtTheFieldsEndNamesSlicesThereAre)
{
    const std::vector<std::vector<double>> rings = BeatingRings();
    const std::vector<int16_t> pixels = MakeStudyPixels([&](int phase, int slice, int column, int row) {
        return int16_t(slice >= 2 && slice <= 13 ? std::lround(rings[std::size_t(phase)][std::size_t(row * 64 + column)])
                                                 : 50);
    });
    struct Case {
        int apex, base;
        const char *error;
    };
    const Case cases[] = {
        {16, 0, "extent 16..16: The base must lie at least 3 slices beyond the apex (4 slices or more)."},
        {15, 0, "extent 15..16: The base must lie at least 3 slices beyond the apex (4 slices or more)."},
        {0, 1, "extent 1..1: The base must lie at least 3 slices beyond the apex (4 slices or more)."},
        {0, 3, "extent 1..3: The base must lie at least 3 slices beyond the apex (4 slices or more)."},
        {13, 0, ""},
        {0, 4, ""},
    };
    for (const Case &c : cases) {
        MeasureOptions options;
        options.inputs.apex = c.apex;
        options.inputs.base = c.base;
        const std::unique_ptr<Measurement> m = MeasureFrames(pixels, options);
        EXPECT_EQ(m->error, c.error) << c.apex << ".." << c.base;
        EXPECT_EQ(m->measured, *c.error == 0) << c.apex << ".." << c.base;
    }
}

// Sixteen identical phases, or a heart that does not move whose phases differ only by Poisson
// noise, are not gated: the ventricle and the cavity's volume, but no end-systole, ejection
// fraction, thickening, phase or filling.
TEST(VentricleMeasure, StudiesWithoutABeatAreNotGated)
{
    const std::vector<double> ring = BlurredRing(31.0, 33.0, 5.0, 7.0, 1.2, 80.0, 50.0);
    PhantomRandom random(11);
    for (const bool noisy : {false, true}) {
        const std::vector<int16_t> pixels = MakeStudyPixels([&](int, int slice, int column, int row) {
            const double mean = slice >= 2 && slice <= 13 ? ring[std::size_t(row * 64 + column)] : 50.0;
            return int16_t(noisy ? random.poisson(mean) : std::lround(mean));
        });
        MeasureOptions options;
        options.pixelMm = 6.4;
        options.rrMs = 1000;
        const std::unique_ptr<Measurement> m = MeasureFrames(pixels, options);
        ASSERT_TRUE(m->measured) << m->error;
        EXPECT_FALSE(m->gating.gated) << (noisy ? "noisy" : "identical");
        EXPECT_FALSE(m->volumes.efPercent.valid);
        EXPECT_FALSE(m->volumes.esv.valid);
        EXPECT_TRUE(m->volumes.edv.valid);
        EXPECT_EQ(m->numbers.esPhase, 0);
        EXPECT_FALSE(m->numbers.global.wtPercent.valid);
        EXPECT_FALSE(m->numbers.global.meanPhaseDeg.valid);
        for (const SegmentNumbers &s : m->numbers.segments) {
            EXPECT_FALSE(s.wtPercent.valid);
            EXPECT_FALSE(s.phaseDeg.valid);
        }
        EXPECT_FALSE(m->filling.pfrEdvPerS.valid);
        const TableMeasurement table = TableMeasurementOf(*m);
        EXPECT_FALSE(table.gated);
    }
}

// The real ungated patient study: found, not gated.
TEST(VentricleMeasure, TheRealUngatedStudyIsNotGated)
{
    const std::string dir = RealDataDir();
    if (dir.empty())
        GTEST_SKIP() << "the real study is not there";
    auto study = std::make_unique<Study>();
    ASSERT_TRUE(LoadStudySet(dir + "/heart.d01", *study).ok);
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<Measurement>();
    MeasureOptions options;
    options.inputs.edPhase = 0;
    MeasureStudy(study->volume, options, *scratch, *m);
    ASSERT_TRUE(m->measured) << m->error;
    EXPECT_FALSE(m->gating.gated);
    EXPECT_FALSE(m->volumes.efPercent.valid);
    // The horseshoe is clearest in slices 6-9, which the extent holds.
    EXPECT_LE(m->used.apex, 6);
    EXPECT_GE(m->used.base, 9);
}

// The smallest ventricle corvista-phantom documents (--seed 4 --noise --size 0.5): its true
// EF over slices 2..6 is 60 % with EDV at phase 1; never 100 %, never ESV 0 at phase 1.
TEST(VentricleMeasure, TheSmallestVentricleReadsARealEjectionFraction)
{
    PhantomOptions tiny;
    tiny.seed = 4;
    tiny.noise = true;
    tiny.size = 0.5;
    const std::vector<int16_t> pixels = MakePhantomPixels(tiny);
    MeasureOptions options;
    options.edRule = EdRule::LargestVolume;
    const std::unique_ptr<Measurement> m = MeasureFrames(pixels, options);
    ASSERT_TRUE(m->measured) << m->error;
    ASSERT_TRUE(m->volumes.efPercent.valid);
    EXPECT_NEAR(m->volumes.efPercent.value, 60.0, 10.0);
    EXPECT_GT(m->volumes.esv.value, 0.0);
    EXPECT_NE(m->volumes.esPhase, 1);
    // End-diastole at the start of the cycle (phase 16 wraps to phase 1).
    EXPECT_TRUE(m->volumes.edPhase <= 2 || m->volumes.edPhase >= 15) << m->volumes.edPhase;
}

// A camera phantom measured as corvista-function measures it: the ventricle found by itself,
// the phantom's own pixel size.
struct MeasuredPhantom {
    CameraPhantomTruth truth;
    std::unique_ptr<GatedVolume> volume = std::make_unique<GatedVolume>();
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>();
    std::unique_ptr<Measurement> m = std::make_unique<Measurement>();
    MeasureOptions options;
};

// The camera phantom's frames as a study, or nullptr with the test failed when they cannot be made.
std::unique_ptr<GatedVolume> CameraVolume(const CameraPhantomOptions &o, CameraPhantomTruth &truth)
{
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, &truth);
    if (pixels.empty()) {
        ADD_FAILURE() << CheckCameraPhantomOptions(o);
        return nullptr;
    }
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    return volume;
}

// False, with the test failed, when the phantom cannot be made or measured.
bool MeasurePhantom(const CameraPhantomOptions &o, MeasuredPhantom &p)
{
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, &p.truth);
    if (pixels.empty()) {
        ADD_FAILURE() << CheckCameraPhantomOptions(o);
        return false;
    }
    FillVolumeFromSource(pixels.data(), *p.volume);
    p.options.inputs.edPhase = 0;
    p.options.pixelMm = p.truth.pixelMm;
    MeasureStudy(*p.volume, p.options, *p.scratch, *p.m);
    if (!p.m->measured) {
        ADD_FAILURE() << p.m->error;
        return false;
    }
    return true;
}

// The ROI centre given at the centre found moved by each of `moves` (in the units of --centre):
// the EF stays within 1.5 points of `ef`.
void ExpectEfWithTheCentreMoved(MeasuredPhantom &p, double ef, std::initializer_list<std::pair<int, int>> moves)
{
    const int cx = p.m->ventricle.centre128X, cy = p.m->ventricle.centre128Y;
    for (const auto &[dx, dy] : moves) {
        MeasureOptions moved = p.options;
        moved.centreGiven = true;
        moved.inputs.analysis.centreX = cx + dx;
        moved.inputs.analysis.centreY = cy + dy;
        MeasureStudy(*p.volume, moved, *p.scratch, *p.m);
        ASSERT_TRUE(p.m->measured) << p.m->error;
        ASSERT_TRUE(p.m->volumes.efPercent.valid);
        EXPECT_NEAR(p.m->volumes.efPercent.value, ef, 1.5) << dx << "," << dy;
    }
}

// A camera phantom off the middle, with a hot region three times the wall just below the
// inferior wall: the ventricle found where the geometry puts it, its extent the truth's
// within a slice; the ejection fraction near the truth; and the same whatever ROI centre
// within 2 source pixels of the found one is given (the volumes follow the ventricle's own
// axis).
TEST(VentricleMeasure, ACameraPhantomOffTheMiddleWithAHotRegion)
{
    CameraPhantomOptions o;
    o.seed = 21;
    o.edvMl = 140;
    o.efPercent = 55;
    o.wallPx = 2.5;
    o.centreDx = 12;
    o.centreDy = -9;
    o.hot = 3.0;
    o.hotGapPx = 1.0;
    o.sigmaInPlane = o.sigmaThrough = 1.0;
    o.oversample = 2;
    MeasuredPhantom p;
    ASSERT_TRUE(MeasurePhantom(o, p));
    const Ventricle &v = p.m->ventricle;
    EXPECT_NEAR(v.centre128X, p.truth.centre128[0], 2.0);
    EXPECT_NEAR(v.centre128Y, p.truth.centre128[1], 2.0);
    EXPECT_NEAR(v.apex, p.truth.apexSlice, 1);
    EXPECT_NEAR(v.base, p.truth.baseSlice, 1);
    ASSERT_TRUE(p.m->volumes.efPercent.valid);
    EXPECT_NEAR(p.m->volumes.efPercent.value, p.truth.efPercent, 8.0);
    ExpectEfWithTheCentreMoved(p, p.m->volumes.efPercent.value, {{4, 0}, {-4, 0}, {0, 4}, {0, -4}});
}

// The ROI centre moved by 2 source pixels (3, 3 in the units of --centre) along a diagonal each way,
// on phantoms unlike the one above: a thin wall under a sharp blur with the long axis tilted
// 12 degrees, a small thick-walled ventricle under a heavy blur, and a dilated one with an
// inferior defect. Every ray starts from the ventricle's own axis, so the EF moves by at most
// 1.5 points (the measured change is nil on every family case).
TEST(VentricleMeasure, TheCentreMovedTwoPixelsLeavesTheEjectionFraction)
{
    struct Case {
        const char *name;
        CameraPhantomOptions options;
    };
    // Seed 31, two sub-samples a voxel; the blur the same in the plane and across slices.
    const CameraDefect inferior{0.6, 240.0, 70.0, 4, 12};
    const Case cases[] = {
        {"thin wall, sharp blur, tilted",
         {.seed = 31, .edvMl = 120, .efPercent = 60, .wallPx = 1.5, .centreDx = -6, .centreDy = 4, .tiltDeg = 12,
          .tiltDirDeg = 30, .defects = {}, .oversample = 2, .sigmaInPlane = 0.7, .sigmaThrough = 0.7}},
        {"small, thick wall, heavy blur",
         {.seed = 31, .edvMl = 70, .efPercent = 65, .wallPx = 3.2, .centreDx = 5, .centreDy = 5, .defects = {}, .oversample = 2,
          .sigmaInPlane = 1.6, .sigmaThrough = 1.6}},
        {"dilated, inferior defect",
         {.seed = 31, .edvMl = 210, .efPercent = 30, .wallPx = 2.0, .centreDx = 0, .centreDy = -8, .tiltDeg = 5,
          .tiltDirDeg = 200, .defects = {inferior}, .oversample = 2, .sigmaInPlane = 1.0, .sigmaThrough = 1.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPhantomOptions &o = c.options;
        MeasuredPhantom p;
        ASSERT_TRUE(MeasurePhantom(o, p));
        ASSERT_TRUE(p.m->volumes.efPercent.valid);
        EXPECT_NEAR(p.m->ventricle.centre128X, p.truth.centre128[0], 3.0);
        EXPECT_NEAR(p.m->ventricle.centre128Y, p.truth.centre128[1], 3.0);
        ExpectEfWithTheCentreMoved(p, p.m->volumes.efPercent.value, {{3, -3}, {-3, 3}});
    }
}

// A large ventricle whose base reaches the last slice of the field at end-diastole and
// descends into the field in systole: the atria beyond it show only in systole, yet the plane
// is where the geometry puts it in every phase, within a third of a slice (taken from each phase
// alone, the level beyond the base is the basal wall's own at end-diastole, and the plane stops
// a slice short).
TEST(VentricleMeasure, AValvePlaneAtTheFieldsEndIsFoundThere)
{
    const CameraPhantomOptions o{.seed = 41, .edvMl = 200, .efPercent = 50, .wallPx = 2.5, .apexZ = 2.0,
                                 .defects = {}, .oversample = 2, .sigmaInPlane = 1.0, .sigmaThrough = 1.0};
    MeasuredPhantom p;
    ASSERT_TRUE(MeasurePhantom(o, p));
    const int ed = p.truth.edPhase - 1, es = p.truth.esPhase - 1;
    ASSERT_GT(p.truth.valvePlaneZ[ed], 15.5); // the field's end
    ASSERT_LT(p.truth.valvePlaneZ[es], 15.0);
    for (const int phase : {ed, es})
        EXPECT_NEAR(p.m->ventricle.valvePlane[phase], p.truth.valvePlaneZ[phase], 0.35) << "phase " << phase + 1;
}

// The whole base is the last slice wholly below the valve plane at end-diastole. A long axis
// tilted against the slices tilts the plane with it: its lowest point over the cavity lies the cavity's
// radius times the tilt's sine below its level on the axis, and the slice that level falls in
// is cut by the plane on one side. Each case is chosen so that the level on the axis and the
// lowest rim lie in different slices when tilted (the level on the axis puts it one slice
// beyond), and in the same slice when not; the base keeps the slice of the level on the axis.
TEST(VentricleMeasure, TheWholeBaseIsTheLastSliceWhollyBelowATiltedValvePlane)
{
    struct Case {
        double tiltDeg, tiltDirDeg, apexZ;
        bool straddles; // the axis's level and the lowest rim in different slices
    };
    for (const Case c : {Case{12.0, 30.0, 1.6, true}, Case{12.0, 250.0, 1.6, true}, Case{0.0, 0.0, 1.6, false}}) {
        const CameraPhantomOptions o{.seed = 7, .edvMl = 120, .efPercent = 60, .wallPx = 1.8, .apexZ = c.apexZ,
                                     .tiltDeg = c.tiltDeg, .tiltDirDeg = c.tiltDirDeg, .defects = {}, .oversample = 2,
                                     .sigmaInPlane = 1.0, .sigmaThrough = 1.0};
        CameraPhantomTruth truth;
        const auto volume = CameraVolume(o, truth);
        ASSERT_TRUE(volume);
        const int ed = truth.edPhase - 1;
        ASSERT_EQ(int(std::floor(truth.valvePlaneZ[ed])) != truth.baseSlice, c.straddles)
            << "tilt " << c.tiltDeg << ": plane " << truth.valvePlaneZ[ed] << ", base " << truth.baseSlice;
        const Ventricle v = FindVentricle(*volume);
        ASSERT_TRUE(v.found) << v.reason;
        EXPECT_EQ(v.base, int(std::floor(truth.valvePlaneZ[ed])));
        EXPECT_EQ(v.wholeBase, truth.baseSlice) << "tilt " << c.tiltDeg << " toward " << c.tiltDirDeg << ": plane "
                                           << v.valvePlane[v.edPhase - 1] << ", drop " << v.rimDrop;
    }
}

// The rim's drop from the wall's counts in each sector, worked by hand: the wall at 100 up to
// each sector's plane level L and 10 beyond, falling linearly over the slice about L, so that
// each sector's level is where its counts fall half-way. A tilted plane's levels follow
// L + d cos(angle - direction), and the drop is d. A deep defect (70 % of the uptake lost from
// slice 5 on) fades its sectors' wall long before the plane; it is no tilt, and must not take
// the plane's lowest point toward the apex.
TEST(VentricleMeasure, ADefectRunningToTheBaseIsNoTiltOfThePlane)
{
    struct Case {
        const char *name;
        double tilt;              // d, slices
        std::vector<int> defects; // sectors in the defect
        double drop, tolerance;
    };
    const Case cases[] = {
        {"upright", 0.0, {}, 0.0, 0.1},
        {"tilted", 1.5, {}, 1.5, 0.2},
        {"upright, three sectors in a defect", 0.0, {1, 2, 3}, 0.0, 0.1},
        {"upright, two sectors in a defect", 0.0, {5, 6}, 0.0, 0.1},
        {"tilted, two sectors in a defect", 1.0, {1, 2}, 1.0, 0.25},
    };
    constexpr double Pi = 3.14159265358979323846;
    for (const Case &c : cases) {
        double sector[Ventricle::Slices][RimSectors];
        bool plateau[Ventricle::Slices];
        for (int s = 0; s < Ventricle::Slices; ++s)
            plateau[s] = s >= 1 && s <= 11;
        for (int k = 0; k < RimSectors; ++k) {
            const double angle = 2 * Pi * (k + 0.5) / RimSectors;
            const double level = 13.3 + c.tilt * std::cos(angle - 0.7);
            const bool defect = std::find(c.defects.begin(), c.defects.end(), k) != c.defects.end();
            for (int s = 0; s < Ventricle::Slices; ++s) {
                const double centre = s + 0.5;
                const double wall = defect && s >= 4 ? 30.0 : 100.0;
                sector[s][k] = 10.0 + (wall - 10.0) * std::clamp(level - centre + 0.5, 0.0, 1.0);
            }
        }
        EXPECT_NEAR(RimDrop(sector, plateau, 6), c.drop, c.tolerance) << c.name;
    }
}

// The cap's and the valve plane's places along the axis are found finer than a slice: the same
// heart moved along the axis by half a slice at a time moves them by half a slice, wherever
// the cap falls within its slice; each stays beside the slice it belongs to, and the plane's
// lowest point near the truth's (the cavity's rim at end-diastole).
TEST(VentricleMeasure, TheCapAndThePlaneAreFoundFinerThanASlice)
{
    double caps[3] = {}, planes[3] = {};
    const double apexZs[3] = {1.3, 1.8, 2.3};
    for (int k = 0; k < 3; ++k) {
        const CameraPhantomOptions o{.seed = 11, .edvMl = 110, .efPercent = 60, .wallPx = 1.7, .apexZ = apexZs[k],
                                     .tiltDeg = 5.0, .tiltDirDeg = 120.0, .defects = {}, .oversample = 2,
                                     .sigmaInPlane = 1.0, .sigmaThrough = 1.0};
        CameraPhantomTruth truth;
        const auto volume = CameraVolume(o, truth);
        ASSERT_TRUE(volume);
        const Ventricle v = FindVentricle(*volume);
        ASSERT_TRUE(v.found) << v.reason;
        EXPECT_GE(v.capPlane, v.apex - 1.5) << "apex z " << apexZs[k];
        EXPECT_LE(v.capPlane, v.apex - 0.5) << "apex z " << apexZs[k];
        EXPECT_NEAR(v.basePlane, truth.basePlaneZ, 0.5) << "apex z " << apexZs[k];
        EXPECT_EQ(v.wholeBase, int(std::floor(v.basePlane))) << "apex z " << apexZs[k];
        caps[k] = v.capPlane;
        planes[k] = v.basePlane;
    }
    for (int k = 1; k < 3; ++k) {
        EXPECT_NEAR(caps[k] - caps[k - 1], 0.5, 0.15) << "from apex z " << apexZs[k - 1] << " to " << apexZs[k];
        EXPECT_NEAR(planes[k] - planes[k - 1], 0.5, 0.25) << "from apex z " << apexZs[k - 1] << " to " << apexZs[k];
    }
}

// The filling of a curve worked by hand: V(t) = 80 + 20 cos(2 pi t) over an R-R of 1000 ms
// (EDV 100 at t = 0, the minimum 60 at t = 0.5). Its steepest rise after the minimum is at
// t = 0.75, 40 pi per cycle: PFR = 40 pi / 100 = 1.2566 EDV/s, TTPF = 250 ms; over the first
// third of the time from the minimum to the end (1/6 of a cycle) it rises by 20 - 20 cos(pi/3)
// ... = 10: MFR = 10 / (1/6 s) / 100 = 0.6 EDV/s. Without R-R, nothing.
TEST(Filling, ACosineCurveWorkedByHand)
{
    double volumes[16];
    for (int k = 0; k < 16; ++k)
        volumes[k] = 80.0 + 20.0 * std::cos(2 * Pi * k / 16.0);
    const Filling f = ComputeFilling(volumes, 100.0, 1000.0);
    ASSERT_TRUE(f.pfrEdvPerS.valid);
    EXPECT_NEAR(f.pfrEdvPerS.value, 0.4 * Pi, 1e-3);
    EXPECT_NEAR(f.ttpfMs.value, 250.0, 1.0);
    EXPECT_NEAR(f.mfr13EdvPerS.value, 0.6, 1e-3);
    const Filling none = ComputeFilling(volumes, 100.0, 0.0);
    EXPECT_FALSE(none.pfrEdvPerS.valid || none.ttpfMs.valid || none.mfr13EdvPerS.valid);
    const Filling noEdv = ComputeFilling(volumes, 0.0, 1000.0);
    EXPECT_FALSE(noEdv.pfrEdvPerS.valid);
}

// A brisk filling worked by hand, over one cycle t in [0, 1) with EDV 100 and a stroke of 60:
// ejection 100 - 30 (1 - cos(pi t / 0.35)) to the minimum 40 at t = 0.35; rapid filling of 70 %
// of the stroke, 40 + 21 (1 - cos(pi (t - 0.35) / 0.2)), to t = 0.55; diastasis, 10 % of the
// stroke at a constant rate to t = 0.8; the atrial kick, 20 %, 88 + 6 (1 - cos(pi (t - 0.8) /
// 0.2)). The steepest rise is rapid filling's middle, t = 0.45: 21 pi / 0.2 = 329.87 per cycle,
// PFR = 3.2987 EDV/s at an R-R of 1000 ms, TTPF 100 ms. Six harmonics read it within 5 % (four
// miss it by 8 %, three by 21 %). With noise of 1 % of EDV (rms) in each phase, PFR stays within
// 15 % and TTPF within a frame (62.5 ms); this is the noise a measured curve must keep to.
TEST(Filling, ABriskFillingAndItsToleranceToNoise)
{
    const auto volumeAt = [](double t) {
        if (t < 0.35)
            return 100.0 - 30.0 * (1.0 - std::cos(Pi * t / 0.35));
        if (t < 0.55)
            return 40.0 + 21.0 * (1.0 - std::cos(Pi * (t - 0.35) / 0.2));
        if (t < 0.8)
            return 82.0 + 6.0 * (t - 0.55) / 0.25;
        return 88.0 + 6.0 * (1.0 - std::cos(Pi * (t - 0.8) / 0.2));
    };
    const double truePfr = 21.0 * Pi / 0.2 / 100.0;
    double exact[16];
    for (int k = 0; k < 16; ++k)
        exact[k] = volumeAt(k / 16.0);
    const Filling f = ComputeFilling(exact, 100.0, 1000.0);
    ASSERT_TRUE(f.pfrEdvPerS.valid && f.ttpfMs.valid);
    EXPECT_NEAR(f.pfrEdvPerS.value, truePfr, 0.05 * truePfr);
    EXPECT_NEAR(f.ttpfMs.value, 100.0, 10.0);
    // Eight fixed noise patterns (sums of four uniform numbers from a linear congruential
    // generator), each made zero-mean and scaled to an rms of exactly 1 % of EDV.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        std::uint64_t x = seed;
        double noise[16], mean = 0.0, power = 0.0;
        for (double &n : noise) {
            n = -2.0;
            for (int j = 0; j < 4; ++j) {
                x = (1103515245u * x + 12345u) % (std::uint64_t(1) << 31);
                n += double(x) / double(std::uint64_t(1) << 31);
            }
            mean += n / 16.0;
        }
        for (double &n : noise) {
            n -= mean;
            power += n * n / 16.0;
        }
        double noisy[16];
        for (int k = 0; k < 16; ++k)
            noisy[k] = exact[k] + noise[k] / std::sqrt(power);
        const Filling g = ComputeFilling(noisy, 100.0, 1000.0);
        ASSERT_TRUE(g.pfrEdvPerS.valid && g.ttpfMs.valid) << "seed " << seed;
        EXPECT_NEAR(g.pfrEdvPerS.value, truePfr, 0.15 * truePfr) << "seed " << seed;
        EXPECT_NEAR(g.ttpfMs.value, 100.0, 62.5) << "seed " << seed;
    }
}

} // namespace

// The phantom's beating heart with its frame files in order, reversed, and shuffled, and a heart
// that does not beat: the shuffled heart is not gated (its phases are no cycle), but its phases
// differ by far more than counting noise, and the reason says what is wrong. It once said "the
// phases differ only by counting noise" of one, and measured the camera phantom shuffled as
// gated, with an ejection fraction of 2 %.
TEST(VentricleMeasure, PhasesOutOfOrderAreNamedSo)
{
    PhantomOptions heart;
    heart.seed = 3;
    heart.noise = true;
    const std::vector<int16_t> inOrder = MakePhantomPixels(heart);
    CameraPhantomOptions cameraOptions;
    cameraOptions.seed = 5;
    const std::vector<int16_t> camera = MakeCameraPhantomPixels(cameraOptions, nullptr);
    ASSERT_EQ(camera.size(), inOrder.size());
    const std::size_t phaseSize = inOrder.size() / 16;
    const std::vector<int> shuffle = {6, 11, 2, 14, 0, 8, 13, 4, 10, 1, 15, 7, 3, 12, 9, 5};
    const auto reordered = [&](const std::vector<int> &files, const std::vector<int16_t> &source = {}) {
        const std::vector<int16_t> &from = source.empty() ? inOrder : source;
        std::vector<int16_t> pixels(inOrder.size());
        for (std::size_t p = 0; p < 16; ++p)
            std::copy_n(from.begin() + std::ptrdiff_t(std::size_t(files[p]) * phaseSize), phaseSize,
                        pixels.begin() + std::ptrdiff_t(p * phaseSize));
        return pixels;
    };
    const std::vector<double> ring = BlurredRing(31.0, 33.0, 5.0, 7.0, 1.2, 80.0, 50.0);
    PhantomRandom random(11);
    const std::vector<int16_t> still = MakeStudyPixels([&](int, int slice, int column, int row) {
        return int16_t(random.poisson(slice >= 2 && slice <= 13 ? ring[std::size_t(row * 64 + column)] : 50.0));
    });
    struct Case {
        const char *name;
        std::vector<int16_t> pixels;
        bool gated;
        const char *reason;
    };
    const Case cases[] = {
        {"in order", inOrder, true, ""},
        {"reversed", reordered({15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), true, ""},
        {"shuffled", reordered(shuffle), false, PhasesOutOfOrderText},
        {"camera, in order", camera, true, ""},
        {"camera, shuffled", reordered(shuffle, camera), false, PhasesOutOfOrderText},
        {"not beating", still, false, "the phases differ only by counting noise: the study was not gated"},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<Measurement> m = MeasureFrames(c.pixels);
        ASSERT_TRUE(m->measured) << c.name << ": " << m->error;
        EXPECT_EQ(m->gating.gated, c.gated) << c.name;
        EXPECT_STREQ(m->gating.reason, c.reason) << c.name;
    }
}
