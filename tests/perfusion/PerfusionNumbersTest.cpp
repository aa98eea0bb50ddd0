// The perfusion numbers against normal limits, worked out by hand on maps made in the test.
#include "CavityVolume.h"
#include "NormalLimits.h"
#include "PerfusionNumbers.h"
#include "PerfusionStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace perfusion {
namespace {

// Limits of mean 80 % and SD 4 % everywhere: the threshold is 70 %.
std::unique_ptr<NormalLimits> FlatLimits(double mean = 80, double sd = 4)
{
    auto limits = std::make_unique<NormalLimits>();
    limits->studies = 20;
    limits->version = "test";
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits->mean[k][j] = mean;
            limits->sd[k][j] = sd;
        }
    return limits;
}

// A map of slices apex..base whose every profile holds `value` counts.
std::unique_ptr<PerfusionMap> FlatMap(int apex, int base, float value)
{
    auto map = std::make_unique<PerfusionMap>();
    map->apex = apex;
    map->base = base;
    for (int s = apex - 1; s < base; ++s)
        for (int i = 0; i < Rays; ++i)
            map->wall[s][i] = value;
    return map;
}

TEST(SegmentScore, FollowsTheThresholdsOfTheScale)
{
    struct Case {
        double u, m, s;
        int score;
    };
    // m = 100, s = 10: below 40 is absent; 4, 3, 2 SDs below make 3, 2, 1.
    const Case cases[] = {
        {39.9, 100, 10, 4}, {40, 100, 10, 3},  {60, 100, 10, 3}, {60.1, 100, 10, 2}, {70, 100, 10, 2},
        {70.1, 100, 10, 1}, {80, 100, 10, 1},  {80.1, 100, 10, 0}, {100, 100, 10, 0}, {120, 100, 10, 0},
        {99, 100, 0, 3},    {100, 100, 0, 0},  {30, 100, 0, 4},  {-5, 100, 10, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SegmentScore(c.u, c.m, c.s), c.score) << c.u << " " << c.m << " " << c.s;
}

TEST(PerfusionNumbers, AMapAtTheLimitsMeanIsNormalEverywhere)
{
    // Counts five times the mean: the scale brings them to 80 %.
    const auto limits = FlatLimits();
    const auto map = FlatMap(3, 12, 400);
    auto numbers = std::make_unique<PerfusionNumbers>();
    ComputePerfusion(*map, limits.get(), *numbers);
    ASSERT_TRUE(numbers->hasLimits);
    EXPECT_NEAR(numbers->scale, 0.2, 1e-12);
    EXPECT_EQ(numbers->samples, 640);
    EXPECT_EQ(numbers->abnormalSamples, 0);
    EXPECT_EQ(numbers->extentPercent.value, 0);
    EXPECT_EQ(numbers->tpdPercent.value, 0);
    EXPECT_EQ(numbers->sss.value, 0);
    for (int g = 0; g < SegmentCount; ++g) {
        EXPECT_EQ(numbers->segments[g].score, 0) << g + 1;
        EXPECT_NEAR(numbers->segments[g].uptake.value, 80, 1e-9);
    }
    // Nine slices below the apex: three per third, 64 rays each; the apex is 17.
    EXPECT_EQ(numbers->segments[16].profiles, 64);
    EXPECT_EQ(numbers->segments[12].profiles, 3 * 16);
    // Basal anterior, 60..120 degrees: rays 3..13 (45 + 5.625 i), in three slices.
    EXPECT_EQ(numbers->segments[0].profiles, 3 * 11);
}

TEST(PerfusionNumbers, AMapAtVaryingLimitsOnAnotherExtentIsNormalEverywhere)
{
    // Means that differ from ring to ring and sector to sector, on an extent of 7 slices that
    // the grid must be resampled onto: the mean map itself is still normal everywhere.
    auto limits = FlatLimits();
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits->mean[k][j] = 50 + 5 * k + (j % 9);
            limits->sd[k][j] = 1 + 0.1 * (j % 5);
        }
    struct Buffer {
        ProfileValues values;
    };
    auto at = std::make_unique<Buffer>();
    GridToProfiles(limits->mean, 2, 8, at->values);
    auto map = std::make_unique<PerfusionMap>();
    map->apex = 2;
    map->base = 8;
    for (int s = 1; s < 8; ++s)
        for (int i = 0; i < Rays; ++i)
            map->wall[s][i] = float(at->values[s][i]);
    auto numbers = std::make_unique<PerfusionNumbers>();
    ComputePerfusion(*map, limits.get(), *numbers);
    EXPECT_EQ(numbers->samples, 7 * 64);
    EXPECT_EQ(numbers->abnormalSamples, 0);
    EXPECT_EQ(numbers->sss.value, 0);
}

TEST(PerfusionNumbers, OneSampleBelowTheThresholdIsOneNthOfTheExtent)
{
    const auto limits = FlatLimits();
    // Each case: the low sample's uptake in percent, abnormal or not. 70 % is the threshold
    // itself, which is not "below".
    struct Case {
        float uptake;
        bool abnormal;
    };
    for (const Case c : {Case{60, true}, Case{69.9f, true}, Case{70, false}}) {
        auto map = FlatMap(3, 12, 80);
        map->wall[6][20] = c.uptake;
        auto numbers = std::make_unique<PerfusionNumbers>();
        ComputePerfusion(*map, limits.get(), *numbers);
        EXPECT_EQ(numbers->abnormal[6][20], c.abnormal) << c.uptake;
        EXPECT_EQ(numbers->abnormalSamples, c.abnormal ? 1 : 0);
        if (c.abnormal) {
            // Left out of the scale, so the others stay at their mean.
            EXPECT_NEAR(numbers->scale, 1.0, 1e-12);
            // N = 10 slices x 64 rays; the deficit (80 - u) / 80 of one sample over N.
            EXPECT_DOUBLE_EQ(numbers->extentPercent.value, 100.0 / 640);
            EXPECT_NEAR(numbers->tpdPercent.value, 100.0 * (80 - c.uptake) / 80 / 640, 1e-6);
        }
        EXPECT_EQ(numbers->sss.value, 0) << "one low profile does not lower a segment's mean by 2 SDs";
    }
}

TEST(PerfusionNumbers, ADefectScoresItsSegmentsAndDoesNotPullTheNormalWallUp)
{
    // Extent 3..12. The apex (segment 17) at 30 % of the normal 80 %: absent (4). Every profile
    // of segment 4 (basal inferior, slices 10..12) at 66 %: (80 - 66) / 4 = 3.5 SDs, a 2.
    const auto limits = FlatLimits();
    auto map = FlatMap(3, 12, 80);
    int inSegment4 = 0;
    for (int i = 0; i < Rays; ++i) {
        map->wall[2][i] = 24;
        for (int s = 10; s <= 12; ++s)
            if (function::SegmentOf(3, 12, s, i) == 4) {
                map->wall[s - 1][i] = 66;
                ++inSegment4;
            }
    }
    auto numbers = std::make_unique<PerfusionNumbers>();
    ComputePerfusion(*map, limits.get(), *numbers);
    // The normal wall is the reference: the scale stays 1 although a tenth of the map is low.
    EXPECT_NEAR(numbers->scale, 1.0, 1e-12);
    EXPECT_EQ(numbers->segments[16].score, 4);
    EXPECT_EQ(numbers->segments[3].score, 2);
    EXPECT_EQ(numbers->sss.value, 6);
    EXPECT_EQ(numbers->abnormalSamples, 64 + inSegment4);
    EXPECT_NEAR(numbers->extentPercent.value, 100.0 * (64 + inSegment4) / 640, 1e-9);
    const double deficit = 64 * (80 - 24) / 80.0 + inSegment4 * (80 - 66) / 80.0;
    EXPECT_NEAR(numbers->tpdPercent.value, 100 * deficit / 640, 1e-6);
}

TEST(PerfusionNumbers, AHotPartOfTheMapDoesNotPullTheNormalWallDown)
{
    // Limits 80 % +- 4 %: abnormal below 70. The rest of the map reads 80 counts, one sample
    // of slice 7 reads 71 (2.25 SD below: normal). The hot part: the inferior quarter lifted by
    // a hot neighbour (rays 32..47 of every slice at 400), or an apical cap hotter than the
    // normals' (slices 3..4 at 200, 30 SD above their mean). Neither may set the scale: the
    // mean of the middle half of the 640 ratios of mean to counts (sorted, the 161st to the
    // 480th) takes only walls at 80, so the scale is 1, the normal wall stays at 80 % and the
    // sample at 71 % stays normal. A mean over the samples, even one counting each at most
    // 2.5 SD (90 %) above its mean, gave 80 / (0.75 * 80 + 0.25 * 90) = 0.970 for the inferior
    // quarter and 80 / (0.8 * 80 + 0.2 * 90) = 0.976 for the apex: 71 read 68.8 and 69.3,
    // abnormal.
    struct Case {
        const char *what;
        int fromSlice, toSlice, fromRay, toRay; // 1-based slices, 0-based rays, inclusive
        float counts;
    };
    const auto limits = FlatLimits();
    for (const Case c : {Case{"hot neighbour", 3, 12, 32, 47, 400}, Case{"hot apex", 3, 4, 0, 63, 200}}) {
        auto map = FlatMap(3, 12, 80);
        for (int s = c.fromSlice; s <= c.toSlice; ++s)
            for (int i = c.fromRay; i <= c.toRay; ++i)
                map->wall[s - 1][i] = c.counts;
        map->wall[6][8] = 71;
        auto numbers = std::make_unique<PerfusionNumbers>();
        ComputePerfusion(*map, limits.get(), *numbers);
        EXPECT_DOUBLE_EQ(numbers->scale, 1.0) << c.what;
        EXPECT_DOUBLE_EQ(numbers->uptake[8][8], 80) << c.what;
        EXPECT_FALSE(numbers->abnormal[6][8]) << c.what;
        EXPECT_EQ(numbers->abnormalSamples, 0) << c.what;
        EXPECT_EQ(numbers->sss.value, 0) << c.what;
    }
}

TEST(PerfusionNumbers, TheProfilesAHotNeighbourLiftsDoNotSetTheNormalLevel)
{
    // Limits 80 % +- 4 %: abnormal below 70. The wall reads 80 counts and one sample (slice 7,
    // ray 56) 73; the lifted rays of every slice read 100.
    // - Rays 24..47 lifted and marked (240 of the 640 samples): left out, the 400 others set
    //   the scale: 399 ratios of mean to counts at 1 and one at 80 / 73, whose middle half is
    //   all 1. The wall stays at 80 %, 73 % is normal.
    // - The same not marked: the 640 ratios are 240 at 0.8, 399 at 1 and one at 1.096; the
    //   middle half (the 161st to the 480th) 80 at 0.8 and 240 at 1, a scale of 0.95, which
    //   puts 73 at 69.35 %, abnormal; left out of the next round, the middle half of the 639
    //   (the 160th to the 480th) is 81 at 0.8 and 240 at 1: (64.8 + 240) / 321.
    // - Rays 0..39 lifted and marked (400 samples, more than half the map): they count as
    //   before, and are the level: the middle half of 400 at 0.8, 239 at 1 and one at 1.096 is
    //   240 at 0.8 and 80 at 1, 0.85, which puts the rest of the wall at 68 %, abnormal; left
    //   out, the 400 at 0.8 remain: a scale of 0.8.
    // - Rays 0..39 marked lifted, of which rays 0..23 met the neighbour and read 100 (rays
    //   24..39 read 80 like the rest): more than half the map is lifted, so the rays that met
    //   it are left out instead, and the 400 others, all 80 but the one 73, set the scale: 1.
    //   (Counting them all, this is the "not marked" case above.)
    struct Case {
        const char *what;
        int fromRay, toRay; // lifted and reading 100, 0-based, inclusive
        bool marked;
        int metFrom = 0, metTo = -1; // met the neighbour, 0-based, inclusive
        int liftedTo = -1;           // lifted up to this ray too, reading 80, when above toRay
        double scale = 0;
    };
    const auto limits = FlatLimits();
    const Case cases[] = {{"marked, three eighths", 24, 47, true, 0, -1, -1, 1.0},
                          {"not marked", 24, 47, false, 0, -1, -1, 304.8 / 321},
                          {"marked, five eighths", 0, 39, true, 0, -1, -1, 0.8},
                          {"five eighths marked, three eighths met", 0, 23, true, 0, 23, 39, 1.0}};
    for (const Case &c : cases) {
        auto map = FlatMap(3, 12, 80);
        for (int s = 3; s <= 12; ++s) {
            for (int i = c.fromRay; i <= std::max(c.toRay, c.liftedTo); ++i) {
                map->wall[s - 1][i] = i <= c.toRay ? 100 : 80;
                map->lifted[s - 1][i] = c.marked;
            }
            for (int i = c.metFrom; i <= c.metTo; ++i)
                map->met[s - 1][i] = true;
        }
        map->wall[6][56] = 73;
        auto numbers = std::make_unique<PerfusionNumbers>();
        ComputePerfusion(*map, limits.get(), *numbers);
        EXPECT_NEAR(numbers->scale, c.scale, 1e-12) << c.what;
        EXPECT_EQ(numbers->abnormal[6][56], c.scale < 70.0 / 73) << c.what;
        EXPECT_EQ(numbers->abnormal[8][52], c.scale < 70.0 / 80) << c.what;
    }
}

// Slices 3..12 of tissue at `tissue` counts, a ring of wall `ringAt` source pixels from the
// centre (a Gaussian across it, 100 counts over the tissue at its middle) and an organ three
// times as hot below it, its middle `hotBelow` pixels from the centre along the inferior ray
// (40, 270 degrees), exp(-dx^2 / width2 - dy^2 / height2) around its middle.
struct RingScene {
    double tissue = 0, ringAt = 5, hotBelow = 10.5, width2 = 4.5, height2 = 4.5;
};

std::unique_ptr<PerfusionImage> RingWithHotNeighbour(const RingScene &scene)
{
    auto image = std::make_unique<PerfusionImage>();
    for (int s = 2; s < 12; ++s)
        for (int r = 0; r < SourceSize; ++r)
            for (int c = 0; c < SourceSize; ++c) {
                const double dx = c - 32, dy = r - 32;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double hy = dy - scene.hotBelow; // row grows downward: inferior
                image->counts[s][r][c] =
                    float(scene.tissue + 100 * std::exp(-(d - scene.ringAt) * (d - scene.ringAt) / 2) +
                          300 * std::exp(-dx * dx / scene.width2 - hy * hy / scene.height2));
            }
    return image;
}

TEST(PerfusionMap, TheWallIsNotTheHotterNeighbourBeyondIt)
{
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, 3, 12); // centre 64,64: pixel 32,32
    geometry.radius = 40;                                                  // 20 source pixels
    struct Case {
        double hotAt; // pixels below the centre
        const char *what;
    };
    // The organ's largest count lies beyond 1.25 x 5 + 1 = 7.25 pixels, where the wall cannot
    // be. At 10.5 pixels a dip parts the organ from the wall; at 8.5 the counts rise from the
    // wall's middle to the organ without a dip, and the wall is read at the slice's wall
    // distance, 5 pixels.
    const Case cases[] = {{10.5, "apart"}, {8.5, "one slope"}};
    for (const Case &c : cases) {
        const auto image = RingWithHotNeighbour(RingScene{.hotBelow = c.hotAt});
        auto map = std::make_unique<PerfusionMap>();
        MapOptions plain;
        plain.removeBackground = false;
        plain.blurPixels = 0;
        MeasurePerfusionMap(*image, geometry, plain, *map);
        // Ray 8 is anterior, far from the organ: the wall's 100 counts at 5 pixels.
        EXPECT_NEAR(map->peak[6][8], 100, 3) << c.what;
        EXPECT_NEAR(map->radius[6][8], 5, 0.25) << c.what;
        // The inferior ray reads the wall at its place and the organ's tail there: at 5 pixels
        // the organ adds 300 exp(-(hotAt - 5)^2 / 4.5): 0.4 counts at 10.5, 20 at 8.5, never
        // the organ's 300.
        const double tail = 300 * std::exp(-(c.hotAt - 5) * (c.hotAt - 5) / 4.5);
        EXPECT_NEAR(map->radius[6][40], 5, 0.5) << c.what;
        EXPECT_NEAR(map->peak[6][40], 100 + tail, 0.1 * (100 + tail)) << c.what;
        // Searching the whole ray finds the organ.
        MapOptions whole = plain;
        whole.wallReach = 0;
        MeasurePerfusionMap(*image, geometry, whole, *map);
        EXPECT_GT(map->peak[6][40], 250) << c.what;
    }
}

// The rays that met a hotter neighbour are marked as lifted, and so is every profile within
// twice the blur of one of them: with the organ beside slice 7 only, a wall at 5 pixels and a
// blur of 1 pixel, 2 / (5 x 2 pi / 64) = 4.07, so 4 rays either way, and 2 slices either way.
TEST(PerfusionMap, TheProfilesAHotNeighbourReachesAreMarked)
{
    const auto withOrgan = RingWithHotNeighbour(RingScene{});
    auto image = RingWithHotNeighbour(RingScene{.hotBelow = 200}); // the organ far outside
    std::copy(&withOrgan->counts[6][0][0], &withOrgan->counts[6][0][0] + SourceSize * SourceSize,
              &image->counts[6][0][0]);
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, 3, 12); // centre 64,64: pixel 32,32
    geometry.radius = 40;                                                  // 20 source pixels
    for (const double blur : {0.0, 1.0}) {
        MapOptions options;
        options.blurPixels = blur;
        auto map = std::make_unique<PerfusionMap>();
        MeasurePerfusionMap(*image, geometry, options, *map);
        // The inferior ray meets the organ in slice 7, the anterior one never; the organ, 1.5
        // pixels (sigma) wide at 10.5 pixels, is met by the rays within a few of ray 40.
        int met = 0, lifted = 0;
        for (int i = 0; i < Rays; ++i) {
            met += map->met[6][i];
            lifted += map->lifted[6][i];
        }
        const int spread = blur > 0 ? 4 : 0, slices = blur > 0 ? 2 : 0;
        EXPECT_GE(met, 1) << blur;
        EXPECT_LE(met, 13) << blur;
        EXPECT_EQ(lifted, met + 2 * spread) << blur; // the met rays lie side by side
        for (int s = 3; s <= 12; ++s) {
            const bool near = std::abs(s - 7) <= slices;
            EXPECT_EQ(map->met[s - 1][40], s == 7) << blur << " slice " << s;
            for (int i = 0; i < Rays; ++i)
                EXPECT_TRUE(!map->met[s - 1][i] || map->lifted[s - 1][i]) << blur << " slice " << s << " ray " << i;
            EXPECT_EQ(map->lifted[s - 1][40], near) << blur << " slice " << s;
            EXPECT_EQ(map->lifted[s - 1][40 - spread], near) << blur << " slice " << s;
            EXPECT_EQ(map->lifted[s - 1][40 + spread], near) << blur << " slice " << s;
            EXPECT_FALSE(map->lifted[s - 1][8]) << blur << " slice " << s;
            EXPECT_FALSE(map->lifted[s - 1][24]) << blur << " slice " << s;
            EXPECT_FALSE(map->lifted[s - 1][56]) << blur << " slice " << s;
        }
    }
}

// Near the apex the ring is small and a liver below it wide: the rays toward it, and those
// beside them, find nothing outward of the wall as low as the tissue around the heart. A slice
// of tissue at 20 counts, a ring of wall at 3 source pixels (100 counts over the tissue at its
// middle) and an organ three times as hot, its middle 7 pixels below the centre, 20 pixels
// wide (sigma) and 3 high: the slice's background is the tissue's 20 and the anterior wall's
// own uptake its 100. (The median of every ray's lowest count outward of the wall is 37 here.)
TEST(PerfusionMap, AWideHotNeighbourIsNotTheBackgroundOfTheSlice)
{
    const auto image =
        RingWithHotNeighbour(RingScene{.tissue = 20, .ringAt = 3, .hotBelow = 7, .width2 = 800, .height2 = 18});
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, 3, 12); // centre 64,64: pixel 32,32
    geometry.radius = 20;                                                  // 10 source pixels
    MapOptions options;
    options.blurPixels = 0;
    auto map = std::make_unique<PerfusionMap>();
    MeasurePerfusionMap(*image, geometry, options, *map);
    // The ring's own tail at 10 pixels is 100 exp(-24.5): nothing.
    EXPECT_NEAR(map->background[6], 20, 2);
    // Ray 8 is anterior: the wall's 120 counts at 3 pixels, less the tissue's 20; the organ adds
    // 300 exp(-100 / 18) there, 1 count.
    EXPECT_NEAR(map->wall[6][8], 100, 3);
}

// The map undoes the study's own blur: slices 3..12 of tissue at 20 counts and a ring of wall
// at 5 pixels, 1.5 times as hot in slice 7 as in the others. Every slice is the same ring
// scaled, so every ray's wall (less the tissue) is h times one value P_i and the step in angle
// keeps that; across slices the step gives 2 w[s] - sum_k g_k w[s + k], g the Gaussian taps of
// the blur at -3 sigma..3 sigma (rounded up) made to sum to 1. Slice 7 then reads
// P (2 x 1.5 - (1 + 0.5 g0)) and slice 8 P (2 - (1 + 0.5 g1)): their ratio is
// (2 - 0.5 g0) / (1 - 0.5 g1). At sigma 1.5, taps exp(-k^2 / 4.5) for k = -5..5 sum to 3.759233:
// g0 = 0.266012, g1 = 0.213006, ratio 2.089535. At the usual 1 pixel, taps exp(-k^2 / 2) for
// k = -3..3 sum to 2.505950: g0 = 0.399050, g1 = 0.242036, ratio 2.048364.
TEST(PerfusionMap, TheBlurUndoneIsTheStudysOwn)
{
    auto image = RingWithHotNeighbour(RingScene{.tissue = 20, .hotBelow = 200}); // no organ
    for (auto &row : image->counts[6])
        for (float &c : row)
            c = 20 + 1.5f * (c - 20);
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, 3, 12); // centre 64,64: pixel 32,32
    geometry.radius = 40;                                                  // 20 source pixels
    struct Case {
        function::StudyBlur blur;
        bool given;
        double sigma, ratio;
        const char *what;
    };
    const Case cases[] = {
        {{true, 1.5, 700}, true, 1.5, 2.089535, "the study's blur"},
        {{false, 1.5, 700}, true, 1.0, 2.048364, "a blur not estimated: 1 pixel"},
        {{}, false, 1.0, 2.048364, "no blur: 1 pixel"},
    };
    for (const Case &c : cases) {
        const MapOptions options = StudyMapOptions(c.given ? &c.blur : nullptr);
        EXPECT_EQ(options.blurPixels, c.sigma) << c.what;
        auto map = std::make_unique<PerfusionMap>();
        MeasurePerfusionMap(*image, geometry, options, *map);
        for (const int ray : {0, 8, 21, 40, 63}) {
            EXPECT_NEAR(map->background[6], 20, 0.01) << c.what;
            EXPECT_NEAR(map->wall[6][ray] / map->wall[7][ray], c.ratio, 1e-4) << c.what << " ray " << ray;
        }
    }
}

// A disc of radius R blurred by a Gaussian of standard deviation 2 pixels, seen at distance r
// from its centre: the integral over the disc, in rings of radius q, of the Gaussian's
// density, q / 4 exp(-(r^2 + q^2) / 8) I0(r q / 4) dq (Simpson's rule, 400 steps).
double DiscAt(double r, double R)
{
    const int n = 400;
    const double h = R / n;
    double sum = 0;
    for (int k = 0; k <= n; ++k) {
        const double q = k * h, x = r * q / 4;
        const double f = q / 4 * std::exp(-(r - q) * (r - q) / 8) * std::cyl_bessel_i(0.0, x) * std::exp(-x);
        sum += f * (k == 0 || k == n ? 1 : k % 2 == 1 ? 4 : 2);
    }
    return sum * h / 3;
}

// Each slice a ring of wall between `inner` and `outer` pixels from pixel 32,32 at `wall`
// counts, a cavity of `cavity` inside and tissue of `outside` around it, blurred by 2 pixels
// (the map's bilinear sampling between pixels blurs a little more, about a sixth of a pixel
// squared: 2.04 pixels).
struct Ring {
    double inner, outer, cavity, wall, outside;
};
std::unique_ptr<PerfusionImage> BlurredRings(const Ring (&rings)[Slices])
{
    auto image = std::make_unique<PerfusionImage>();
    // The disc's blur depends on the squared distance alone: one value per squared distance.
    std::vector<double> inner(2 * 32 * 32 + 1, -1), outer(2 * 32 * 32 + 1, -1);
    for (int s = 0; s < Slices; ++s) {
        if (s > 0 && rings[s].inner == rings[s - 1].inner && rings[s].outer == rings[s - 1].outer) {
        } else {
            std::fill(inner.begin(), inner.end(), -1.0);
            std::fill(outer.begin(), outer.end(), -1.0);
        }
        const Ring &g = rings[s];
        for (int r = 0; r < SourceSize; ++r)
            for (int c = 0; c < SourceSize; ++c) {
                const int d2 = (c - 32) * (c - 32) + (r - 32) * (r - 32);
                if (inner[d2] < 0) {
                    inner[d2] = DiscAt(std::sqrt(double(d2)), g.inner);
                    outer[d2] = DiscAt(std::sqrt(double(d2)), g.outer);
                }
                image->counts[s][r][c] = float(g.cavity * inner[d2] + g.wall * (outer[d2] - inner[d2]) +
                                               g.outside * (1 - outer[d2]));
            }
    }
    return image;
}

// The wall read from the ring fitted to each slice at the blur given, in a heart without a
// defect and in the same heart with half its wall's uptake lost (500 counts against 1000): every
// ring of slices 1-15 lies between 6 and 9 pixels over a cavity of 150 counts in tissue of 100,
// blurred by 2 pixels, which the map's bilinear sampling between pixels widens by about a sixth
// of a pixel squared (the variance t (1 - t) of the interpolation at a fraction t, on average):
// sqrt(4 + 1/6) = 2.04 pixels. In slice 8 the neighbours within the deconvolution's reach (7
// slices) are alike, so neither step changes it. The ring comes back as made, and the loss at
// 0.5 of the wall within 0.025 (the ring's radii within 0.15 pixel in either heart). The largest
// count less the tissue's level reads the loss deeper than it is: at the peak the blur keeps
// only part of the tissue's and the cavity's counts, less than the tissue's level taken away.
// Slice 16 holds a cavity of 3 pixels (as the apical cap seen en face), narrower than two
// blurs: no ring is read there.
TEST(PerfusionMap, TheWallOfTheRingFittedToItsSliceIsReadBackAtTheBlurGiven)
{
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, 1, 16); // centre 64,64: pixel 32,32
    geometry.radius = 40;                                                  // 20 source pixels
    MapOptions options;
    options.blurPixels = 2.04;
    float modelWall[2][Rays] = {}, plainWall[2][Rays] = {};
    const double walls[2] = {1000, 500};
    for (int h = 0; h < 2; ++h) {
        Ring rings[Slices];
        std::fill(rings, rings + Slices, Ring{6, 9, 150, walls[h], 100});
        rings[15] = {3, 9, 150, walls[h], 100};
        const auto image = BlurredRings(rings);
        auto map = std::make_unique<PerfusionMap>();
        options.wallModel = true;
        MeasurePerfusionMap(*image, geometry, options, *map);
        ASSERT_TRUE(map->ringFitted[7]) << walls[h];
        EXPECT_NEAR(map->ringInner[7], 6, 0.15) << walls[h];
        EXPECT_NEAR(map->ringOuter[7], 9, 0.15) << walls[h];
        EXPECT_NEAR(map->ringCavity[7], 150, 5) << walls[h];
        EXPECT_NEAR(map->ringOutside[7], 100, 3) << walls[h];
        EXPECT_NEAR(map->ringWall[7], walls[h], 0.02 * walls[h]) << walls[h];
        EXPECT_FALSE(map->ringFitted[15]) << walls[h];
        std::copy(map->wall[7], map->wall[7] + Rays, modelWall[h]);
        options.wallModel = false;
        MeasurePerfusionMap(*image, geometry, options, *map);
        for (int s = 0; s < Slices; ++s)
            EXPECT_FALSE(map->ringFitted[s]) << walls[h] << " slice " << s + 1;
        EXPECT_NEAR(map->background[7], 100, 3) << walls[h];
        std::copy(map->wall[7], map->wall[7] + Rays, plainWall[h]);
    }
    for (const int ray : {0, 8, 21, 40, 63}) {
        EXPECT_NEAR(modelWall[1][ray] / modelWall[0][ray], 0.5, 0.025) << "ray " << ray;
        EXPECT_LT(plainWall[1][ray] / plainWall[0][ray], 0.49) << "ray " << ray;
    }
}

TEST(PerfusionNumbers, WithoutLimitsTheUptakeIsInPercentOfTheLargest)
{
    auto map = FlatMap(3, 12, 50);
    map->wall[5][7] = 200;
    auto numbers = std::make_unique<PerfusionNumbers>();
    ComputePerfusion(*map, nullptr, *numbers);
    EXPECT_FALSE(numbers->hasLimits);
    EXPECT_DOUBLE_EQ(numbers->uptake[5][7], 100);
    EXPECT_DOUBLE_EQ(numbers->uptake[4][7], 25);
    EXPECT_FALSE(numbers->extentPercent.valid);
    EXPECT_FALSE(numbers->sss.valid);
    EXPECT_EQ(numbers->segments[0].score, -1);
}

TEST(PerfusionNumbers, AMapWithoutCountsHasNoNaN)
{
    const auto limits = FlatLimits();
    const auto map = FlatMap(3, 12, 0);
    auto numbers = std::make_unique<PerfusionNumbers>();
    ComputePerfusion(*map, limits.get(), *numbers);
    // Nothing to scale: every sample at 0 % is below its limit, the whole deficit.
    EXPECT_EQ(numbers->abnormalSamples, 640);
    EXPECT_DOUBLE_EQ(numbers->tpdPercent.value, 100);
    EXPECT_EQ(numbers->sss.value, 68);
}

} // namespace
} // namespace perfusion

namespace perfusion {
namespace {

TEST(PerfusionTable, TheFiveCellsFollowTheFunctionTable)
{
    auto numbers = std::make_unique<PerfusionNumbers>();
    numbers->segments[0] = {33, {true, 82.5}, {true, 80}, {true, 4}, 0};
    numbers->segments[3] = {33, {true, 36.25}, {true, 80}, {true, 4}, 4};
    numbers->extentPercent = {true, 100.0 / 640};
    numbers->tpdPercent = {true, 0.0390625};
    numbers->sss = {true, 4};
    const function::PerfusionCells cells = TableCells(*numbers);
    EXPECT_EQ(cells.segment[0], ",82.500000,0,,,");
    EXPECT_EQ(cells.segment[3], ",36.250000,4,,,");
    EXPECT_EQ(cells.segment[5], ",,,,,") << "a segment without profiles";
    EXPECT_EQ(cells.global, ",,,0.156250,0.039062,4");

    auto regional = std::make_unique<function::RegionalFunction>();
    regional->edPhase = 1;
    regional->esPhase = 7;
    std::string out;
    function::AppendFunctionTableRows(out, "S.d01", *regional, nullptr, nullptr, &cells);
    EXPECT_TRUE(out.starts_with("S.d01,1,basal anterior,0,,,,,,,,,,,,,,,,,,,,,,82.500000,0,,,\n")) << out;
    EXPECT_TRUE(out.ends_with("S.d01,global,left ventricle,0,,,,,,,,1,7,,,,,,,,,,,,,,,0.156250,0.039062,4\n")) << out;
}

} // namespace
} // namespace perfusion
