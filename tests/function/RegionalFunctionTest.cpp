// The regional numbers on hand-made inputs: the first-harmonic phase of curves with a known
// phase, the spread of hand-made phase sets (around 0/360 too), the 17-segment model for
// several extents, thickening and end-systole on tiny extents, and inputs that cannot be used.
#include "RegionalFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace function;

namespace {

constexpr double Pi = 3.14159265358979323846;

// A count curve peaking at m * 11.25 degrees (frame m / 2): 1000 + 800 cos of the distance,
// rounded, where the distance to the peak is counted in half frames, so that the curve is
// exactly symmetric about its peak whatever the rounding.
std::vector<int16_t> CosineCurve(int m)
{
    std::vector<int16_t> c(16);
    for (int k = 0; k < 16; ++k) {
        int half = ((2 * k - m) % 32 + 32) % 32; // distance in half frames, 0..31
        half = std::min(half, 32 - half);
        c[std::size_t(k)] = int16_t(std::lround(1000 + 800 * std::cos(half * Pi / 16)));
    }
    return c;
}

TEST(FirstHarmonic, ACosineCurveHasThePhaseOfItsPeak)
{
    for (int m = 0; m < 32; ++m) {
        const auto curve = CosineCurve(m);
        double amplitude = 0;
        bool has = false;
        const double phase = FirstHarmonicPhaseDeg(curve.data(), &amplitude, &has);
        EXPECT_TRUE(has) << m;
        EXPECT_NEAR(phase, 11.25 * m, 1e-9) << m;
        EXPECT_NEAR(amplitude, 800, 1.0) << m; // the rounding of the counts moves it a little
    }
}

TEST(FirstHarmonic, SingleFramesAndFlatCurves)
{
    struct Case {
        std::vector<int16_t> counts;
        bool has;
        double phase, amplitude;
    };
    std::vector<int16_t> at0(16, 0), at4(16, 0), at12(16, 0), flat(16, 700), zero(16, 0), twoPeaks(16, 10);
    at0[0] = 16;    // A1 = 16, B1 = 0: amplitude 2 * 16 / 16
    at4[4] = 100;   // A1 = 0, B1 = 100
    at12[12] = 100; // B1 = -100: 270, not -90
    twoPeaks[3] = twoPeaks[11] = 500; // opposite frames cancel
    const Case cases[] = {
        {at0, true, 0, 2},     {at4, true, 90, 12.5},     {at12, true, 270, 12.5},
        {flat, false, 0, 0},   {zero, false, 0, 0},       {twoPeaks, false, 0, 0},
    };
    for (const Case &c : cases) {
        double amplitude = -1;
        bool has = !c.has;
        const double phase = FirstHarmonicPhaseDeg(c.counts.data(), &amplitude, &has);
        EXPECT_EQ(has, c.has);
        EXPECT_EQ(phase, c.phase);
        EXPECT_FALSE(std::signbit(phase));
        EXPECT_NEAR(amplitude, c.amplitude, 1e-12);
    }
}

TEST(PhaseNumbers, HandMadeSets)
{
    struct Case {
        const char *name;
        std::vector<double> phases;
        bool hasMean;
        double mean, sd, bandwidth;
    };
    // 350, 352, .., 358, 0, 2, .., 8: centred on 359, deviations -9, -7, .., 9, whose mean
    // square is (1 + 9 + 25 + 49 + 81) / 5 = 33.
    std::vector<double> wrapped;
    for (int i = 0; i < 10; ++i)
        wrapped.push_back(std::fmod(350.0 + 2 * i, 360.0));
    // 19 phases 0..18 and one at 180: ceil(0.95 * 20) = 19 of them lie within 18 degrees.
    std::vector<double> outlier;
    for (int i = 0; i < 19; ++i)
        outlier.push_back(i);
    outlier.push_back(180);
    const Case cases[] = {
        {"across 0/360", {350, 10}, true, 0, 10, 20},
        {"ten across 0/360", wrapped, true, 359, std::sqrt(33.0), 18},
        {"no wrap", {10, 30}, true, 20, 10, 20},
        {"coincident", {45, 45, 45}, true, 45, 0, 0},
        {"one outlier of twenty", outlier, true, -1, -1, 18},
        // The four quarters cancel: no mean; the spread is then taken about 0, where the
        // phases read 180, 270, 0, 90: mean 135, mean square deviation (45^2 + 135^2) / 2.
        {"balanced", {0, 90, 180, 270}, false, 0, std::sqrt((45.0 * 45 + 135.0 * 135) / 2), 270},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.phases.size());
        const OptionalNumber mean = CircularMeanDeg(c.phases.data(), n);
        ASSERT_EQ(mean.valid, c.hasMean);
        if (c.hasMean && c.mean >= 0) {
            EXPECT_NEAR(mean.value, c.mean, 1e-9);
        }
        if (c.sd >= 0) {
            const OptionalNumber sd = PhaseSdDeg(c.phases.data(), n, mean.valid ? mean.value : 0.0);
            ASSERT_TRUE(sd.valid);
            EXPECT_NEAR(sd.value, c.sd, 1e-9);
        }
        const OptionalNumber bandwidth = HistogramBandwidthDeg(c.phases.data(), n);
        ASSERT_TRUE(bandwidth.valid);
        EXPECT_NEAR(bandwidth.value, c.bandwidth, 1e-9);
    }
    EXPECT_FALSE(CircularMeanDeg(nullptr, 0).valid);
    EXPECT_FALSE(PhaseSdDeg(nullptr, 0, 0).valid);
    EXPECT_FALSE(HistogramBandwidthDeg(nullptr, 0).valid);
}

TEST(PhaseNumbers, EntropyOfHistograms)
{
    const double ln360 = std::log(360.0);
    std::array<int, PhaseBins> one{}, two{}, ten{}, all{}, none{};
    one[200] = 7;
    two[359] = two[0] = 3;
    for (int b = 0; b < 10; ++b)
        ten[std::size_t(b * 36)] = 5;
    all.fill(2);
    struct Case {
        const std::array<int, PhaseBins> *histogram;
        bool valid;
        double percent;
    };
    const Case cases[] = {
        {&one, true, 0},
        {&two, true, std::log(2.0) / ln360 * 100}, // 11.7762...
        {&ten, true, std::log(10.0) / ln360 * 100},
        {&all, true, 100},
        {&none, false, 0},
    };
    for (const Case &c : cases) {
        const OptionalNumber e = PhaseEntropyPercent(*c.histogram);
        ASSERT_EQ(e.valid, c.valid);
        EXPECT_NEAR(e.value, c.percent, 1e-9);
        EXPECT_FALSE(std::signbit(e.value));
    }
}

TEST(SegmentModel, RaysOfEachSegment)
{
    EXPECT_EQ(RayAngleDeg(0), 45.0);
    EXPECT_EQ(RayAngleDeg(8), 90.0);
    EXPECT_EQ(RayAngleDeg(24), 180.0);
    EXPECT_EQ(RayAngleDeg(56), 0.0);
    EXPECT_EQ(RayAngleDeg(63), 39.375);

    // Extent 1..4: one slice in each third (apex 1, apical 2, mid 3, basal 4).
    int count[18] = {};
    for (int slice = 1; slice <= 4; ++slice)
        for (int ray = 0; ray < 64; ++ray)
            ++count[SegmentOf(1, 4, slice, ray)];
    const int expected[18] = {0, 11, 10, 11, 11, 10, 11, 11, 10, 11, 11, 10, 11, 16, 16, 16, 16, 64};
    for (int segment = 0; segment <= 17; ++segment)
        EXPECT_EQ(count[segment], expected[segment]) << "segment " << segment;

    // Worked out ray by ray from alpha = 45 + 5.625 i: the sextant floor(alpha / 60) gives the
    // basal segment (0: 6, 1: 1, 2: 2, 3: 3, 4: 4, 5: 5), the quadrant
    // floor(((alpha - 45) mod 360) / 90) the apical one (13..16).
    struct Ray {
        int ray, basal, apical;
    };
    const Ray worked[] = {
        {0, 6, 13},  // 45.000
        {2, 6, 13},  // 56.250
        {3, 1, 13},  // 61.875
        {13, 1, 13}, // 118.125
        {14, 2, 13}, // 123.750
        {15, 2, 13}, // 129.375
        {16, 2, 14}, // 135.000
        {23, 2, 14}, // 174.375
        {24, 3, 14}, // 180.000
        {31, 3, 14}, // 219.375
        {32, 3, 15}, // 225.000
        {34, 3, 15}, // 236.250
        {35, 4, 15}, // 241.875
        {45, 4, 15}, // 298.125
        {46, 5, 15}, // 303.750
        {47, 5, 15}, // 309.375
        {48, 5, 16}, // 315.000
        {55, 5, 16}, // 354.375
        {56, 6, 16}, // 0.000
        {63, 6, 16}, // 39.375
    };
    for (const Ray &r : worked) {
        EXPECT_EQ(SegmentOf(1, 4, 4, r.ray), r.basal) << "ray " << r.ray;
        EXPECT_EQ(SegmentOf(1, 4, 3, r.ray), r.basal + 6) << "ray " << r.ray;
        EXPECT_EQ(SegmentOf(1, 4, 2, r.ray), r.apical) << "ray " << r.ray;
        EXPECT_EQ(SegmentOf(1, 4, 1, r.ray), 17) << "ray " << r.ray;
    }
}

TEST(SegmentModel, SlicesOfEachThird)
{
    // The third (0 apex, 1 apical, 2 mid, 3 basal, -1 outside) of slices 1..16, read off ray 8
    // (basal 1, mid 7, apical 13, apex 17).
    struct Case {
        int apex, base;
        const char *thirds; // one letter per slice 1..16: - outside, A apex, a apical, m mid, b basal
    };
    const Case cases[] = {
        {1, 4, "Aamb------------"},   // n = 3: 1, 1, 1
        {2, 12, "-Aaaammmmbbb----"},  // n = 10 = 3 * 3 + 1: 3, 4, 3
        {3, 14, "--Aaaaammmmbbb--"},  // n = 11 = 3 * 3 + 2: 4, 4, 3
        {1, 16, "Aaaaaammmmmbbbbb"},  // n = 15: 5, 5, 5
        {10, 16, "---------Aaammbb"}, // n = 6: 2, 2, 2
        {12, 16, "-----------Aammb"}, // n = 4 = 3 + 1: 1, 2, 1
        {11, 16, "----------Aaammb"}, // n = 5 = 3 + 2: 2, 2, 1
    };
    for (const Case &c : cases)
        for (int slice = 1; slice <= 16; ++slice) {
            const int segment = SegmentOf(c.apex, c.base, slice, 8);
            const char got = segment == 0 ? '-' : segment == 17 ? 'A' : segment == 13 ? 'a' : segment == 7 ? 'm' : 'b';
            EXPECT_EQ(got, c.thirds[slice - 1]) << c.apex << ".." << c.base << " slice " << slice;
            if (segment == 1) {
                EXPECT_EQ(SegmentOf(c.apex, c.base, slice, 40), 4);
            }
        }
    // No segments for extents that cannot be used.
    for (const auto &[apex, base] : std::vector<std::pair<int, int>>{{0, 8}, {1, 17}, {3, 5}, {6, 2}})
        for (int slice = 1; slice <= 16; ++slice)
            EXPECT_EQ(SegmentOf(apex, base, slice, 8), 0);
    EXPECT_EQ(SegmentOf(1, 4, 2, -1), 0);
    EXPECT_EQ(SegmentOf(1, 4, 2, 64), 0);
}

TEST(SegmentModel, Names)
{
    EXPECT_STREQ(SegmentName(1), "basal anterior");
    EXPECT_STREQ(SegmentName(5), "basal inferolateral");
    EXPECT_STREQ(SegmentName(12), "mid anterolateral");
    EXPECT_STREQ(SegmentName(14), "apical septal");
    EXPECT_STREQ(SegmentName(17), "apex");
    EXPECT_STREQ(SegmentName(0), "");
    EXPECT_STREQ(SegmentName(18), "");
}

// An extent whose every profile reads `counts` over the 16 phases.
std::unique_ptr<ExtentProfiles> FlatExtent(int apex, int base, int counts)
{
    auto e = std::make_unique<ExtentProfiles>();
    e->apex = apex;
    e->base = base;
    for (int s = apex - 1; s < base; ++s)
        for (int k = 0; k < 16; ++k)
            for (int i = 0; i < 64; ++i)
                e->peak[s][k][i] = int16_t(counts);
    return e;
}

FunctionInputs Extent(int apex, int base, int ed = 1, int es = 0)
{
    FunctionInputs in;
    in.apex = apex;
    in.base = base;
    in.edPhase = ed;
    in.esPhase = es;
    return in;
}

TEST(RegionalFunction, ThickeningAndPhaseOfOneSegment)
{
    // Extent 1..4, every profile 100 in every phase, except the 16 rays of segment 13 (slice 2,
    // rays 0..15) in phase 2: 120 for rays 0..7, 130 for rays 8..15.
    auto e = FlatExtent(1, 4, 100);
    for (int i = 0; i < 16; ++i)
        e->peak[1][1][i] = int16_t(i < 8 ? 120 : 130);
    auto out = std::make_unique<RegionalFunction>();
    ComputeRegionalFunction(*e, Extent(1, 4), *out);
    ASSERT_EQ(out->error, InputError::None);
    // ES found: phase 2 holds the largest sum.
    EXPECT_TRUE(out->esAutomatic);
    EXPECT_EQ(out->esPhase, 2);
    EXPECT_EQ(out->edPhase, 1);

    const SegmentNumbers &s13 = out->segments[12];
    EXPECT_EQ(s13.profiles, 16);
    EXPECT_DOUBLE_EQ(s13.edCounts.value, 100);
    EXPECT_DOUBLE_EQ(s13.esCounts.value, 125);
    EXPECT_DOUBLE_EQ(s13.wtPercent.value, 25);
    ASSERT_TRUE(s13.phaseDeg.valid); // each curve is flat but for frame 1: phase 22.5
    EXPECT_NEAR(s13.phaseDeg.value, 22.5, 1e-9);

    // The other segments are flat: no thickening, no phase.
    const int raysOf[17] = {11, 10, 11, 11, 10, 11, 11, 10, 11, 11, 10, 11, 16, 16, 16, 16, 64};
    for (int g = 0; g < 17; ++g) {
        EXPECT_EQ(out->segments[g].profiles, raysOf[g]) << g + 1;
        if (g == 12)
            continue;
        EXPECT_TRUE(out->segments[g].wtPercent.valid);
        EXPECT_EQ(out->segments[g].wtPercent.value, 0);
        EXPECT_FALSE(out->segments[g].phaseDeg.valid);
    }

    // Global: 256 profiles, ES mean (240 * 100 + 8 * 120 + 8 * 130) / 256 = 101.5625.
    const GlobalNumbers &g = out->global;
    EXPECT_EQ(g.profiles, 256);
    EXPECT_EQ(g.phasedProfiles, 16);
    EXPECT_EQ(g.maxPeak, 130);
    EXPECT_DOUBLE_EQ(g.edCounts.value, 100);
    EXPECT_DOUBLE_EQ(g.esCounts.value, 101.5625);
    EXPECT_DOUBLE_EQ(g.wtPercent.value, 1.5625);
    EXPECT_NEAR(g.meanPhaseDeg.value, 22.5, 1e-9);
    EXPECT_NEAR(g.phaseSdDeg.value, 0, 1e-9);
    EXPECT_EQ(g.bandwidthDeg.value, 0);
    EXPECT_EQ(g.entropyPercent.value, 0);
    EXPECT_EQ(g.histogram[22], 16);

    const ProfileNumbers &p = out->profiles[1][8];
    EXPECT_TRUE(p.included);
    EXPECT_TRUE(p.hasPhase);
    EXPECT_EQ(p.segment, 13);
    EXPECT_EQ(p.edCounts, 100);
    EXPECT_EQ(p.esCounts, 130);
    EXPECT_DOUBLE_EQ(p.wtPercent, 30);
    EXPECT_NEAR(p.amplitude, 2.0 * 30 / 16, 1e-12);
    EXPECT_EQ(out->profiles[4][8].segment, 0); // slice 5 lies outside
}

TEST(RegionalFunction, IncludedProfilesAndThickeningFromZero)
{
    // M = 1000 (slice 3, ray 0, phase 5). Ray 1 of slice 3 peaks at 300 (30 %: included), ray 2
    // at 299 (left out). The profiles of slice 1 (the apex) read 0 at ED and 400 elsewhere.
    auto e = FlatExtent(1, 4, 0);
    e->peak[2][4][0] = 1000;
    for (int k = 0; k < 16; ++k) {
        e->peak[2][k][1] = 300;
        e->peak[2][k][2] = 299;
        for (int i = 0; i < 64; ++i)
            e->peak[0][k][i] = int16_t(k == 0 ? 0 : 400);
    }
    auto out = std::make_unique<RegionalFunction>();
    ComputeRegionalFunction(*e, Extent(1, 4, 1, 9), *out);
    ASSERT_EQ(out->error, InputError::None);
    EXPECT_FALSE(out->esAutomatic);
    EXPECT_EQ(out->esPhase, 9);
    EXPECT_TRUE(out->profiles[2][0].included);
    EXPECT_TRUE(out->profiles[2][1].included);
    EXPECT_FALSE(out->profiles[2][2].included);
    EXPECT_FALSE(out->profiles[2][2].hasPhase);
    EXPECT_EQ(out->global.profiles, 64 + 2);

    // The apex: ED mean 0, so %WT is 0 (not infinite) though the counts rise to 400.
    const SegmentNumbers &apex = out->segments[16];
    EXPECT_EQ(apex.profiles, 64);
    EXPECT_EQ(apex.edCounts.value, 0);
    EXPECT_EQ(apex.esCounts.value, 400);
    ASSERT_TRUE(apex.wtPercent.valid);
    EXPECT_EQ(apex.wtPercent.value, 0);
    EXPECT_EQ(out->profiles[0][5].wtPercent, 0);

    // Segments without included profiles have no numbers at all.
    const SegmentNumbers &s13 = out->segments[12];
    EXPECT_EQ(s13.profiles, 0);
    EXPECT_FALSE(s13.edCounts.valid);
    EXPECT_FALSE(s13.esCounts.valid);
    EXPECT_FALSE(s13.wtPercent.valid);
    EXPECT_FALSE(s13.phaseDeg.valid);
}

TEST(RegionalFunction, AutomaticEndSystoleTakesTheFirstOfATie)
{
    // Phases 6 and 10 (1-based) share the largest sum.
    auto e = FlatExtent(2, 9, 100);
    for (int s = 1; s < 9; ++s)
        for (int i = 0; i < 64; ++i)
            e->peak[s][5][i] = e->peak[s][9][i] = 150;
    auto out = std::make_unique<RegionalFunction>();
    struct Case {
        int ed, expectedEs;
    };
    for (const Case c : {Case{1, 6}, Case{6, 10}, Case{10, 6}, Case{16, 6}}) {
        ComputeRegionalFunction(*e, Extent(2, 9, c.ed), *out);
        EXPECT_EQ(out->esPhase, c.expectedEs) << "ED " << c.ed;
        EXPECT_TRUE(out->esAutomatic);
    }
    // A flat extent ties every phase: the first one that is not ED.
    auto flat = FlatExtent(2, 9, 100);
    ComputeRegionalFunction(*flat, Extent(2, 9, 1), *out);
    EXPECT_EQ(out->esPhase, 2);
    ComputeRegionalFunction(*flat, Extent(2, 9, 3), *out);
    EXPECT_EQ(out->esPhase, 1);
}

TEST(RegionalFunction, InputsThatCannotBeUsed)
{
    struct Case {
        FunctionInputs inputs;
        InputError error;
    };
    const Case cases[] = {
        {Extent(0, 8), InputError::ExtentOutOfRange},  {Extent(1, 17), InputError::ExtentOutOfRange},
        {Extent(-3, 4), InputError::ExtentOutOfRange}, {Extent(3, 5), InputError::ExtentTooShort},
        {Extent(9, 2), InputError::ExtentTooShort},    {Extent(4, 4), InputError::ExtentTooShort},
        {Extent(1, 4, 0), InputError::PhaseOutOfRange}, {Extent(1, 4, 17), InputError::PhaseOutOfRange},
        {Extent(1, 4, 1, 17), InputError::PhaseOutOfRange}, {Extent(1, 4, 1, -1), InputError::PhaseOutOfRange},
        {Extent(1, 4, 5, 5), InputError::EdEqualsEs},  {Extent(13, 16, 16, 1), InputError::None},
    };
    auto e = FlatExtent(1, 16, 100);
    e->peak[5][3][7] = 500;
    auto out = std::make_unique<RegionalFunction>();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs.apex << ".." << c.inputs.base << " ED " << c.inputs.edPhase
                                        << " ES " << c.inputs.esPhase);
        EXPECT_EQ(CheckFunctionInputs(c.inputs), c.error);
        EXPECT_NE(std::string(InputErrorText(c.error)).empty(), c.error != InputError::None);
        // A good run first, so that a refusal is seen to clear what it left.
        ComputeRegionalFunction(*e, Extent(1, 16), *out);
        ASSERT_GT(out->global.profiles, 0);
        ComputeRegionalFunction(*e, c.inputs, *out);
        EXPECT_EQ(out->error, c.error);
        if (c.error == InputError::None)
            continue;
        EXPECT_EQ(out->global.profiles, 0);
        EXPECT_FALSE(out->global.wtPercent.valid);
        EXPECT_FALSE(out->global.phaseSdDeg.valid);
        EXPECT_EQ(out->esPhase, 0);
        for (const SegmentNumbers &s : out->segments)
            EXPECT_EQ(s.profiles, 0);
        for (const auto &slice : out->profiles)
            for (const ProfileNumbers &p : slice)
                EXPECT_TRUE(!p.included && p.segment == 0);
    }
}

// A volume whose cells inside a disc of radius 30 around the ROI centre read 10 * slice + phase
// (both 1-based), 0 elsewhere.
std::unique_ptr<GatedVolume> SliceNumberedVolume()
{
    auto v = std::make_unique<GatedVolume>();
    for (int x = 34; x <= 94; ++x)
        for (int y = 34; y <= 94; ++y)
            if ((x - 64) * (x - 64) + (y - 64) * (y - 64) <= 900)
                for (int s = 0; s < 16; ++s)
                    for (int k = 0; k < 16; ++k)
                        v->at(x, y, s, k) = int16_t(10 * (s + 1) + k + 1);
    return v;
}

TEST(RegionalFunction, AnalysesEachSliceOfTheExtentOnce)
{
    auto volume = SliceNumberedVolume();
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<ExtentProfiles>();
    auto out = std::make_unique<RegionalFunction>();
    FunctionInputs in = Extent(5, 9);
    in.analysis.slice = 0; // ignored
    AnalyseRegionalFunction(*volume, in, *scratch, *extent, *out);
    EXPECT_EQ(extent->apex, 5);
    EXPECT_EQ(extent->base, 9);
    for (int s = 0; s < 16; ++s)
        for (int k = 0; k < 16; ++k)
            for (int i = 0; i < 64; i += 9) {
                const int expected = s >= 4 && s <= 8 ? 10 * (s + 1) + k + 1 : 0;
                ASSERT_EQ(extent->peak[s][k][i], expected) << s << " " << k << " " << i;
            }
    // M = 90 + 16 = 106; 30 % of it is 31.8: slice 5 (peaks up to 66) and all later are in.
    EXPECT_EQ(out->global.maxPeak, 106);
    EXPECT_EQ(out->global.profiles, 5 * 64);
    // Counts rise steadily through the cycle: ES is phase 16, %WT of the whole extent is
    // (mean of 10 s + 16 - mean of 10 s + 1) / (mean of 10 s + 1) = 15 / 71.
    EXPECT_EQ(out->esPhase, 16);
    EXPECT_NEAR(out->global.wtPercent.value, 15.0 / 71 * 100, 1e-9);
}

TEST(RegionalFunction, AnAllZeroStudyHasNoNumbers)
{
    auto volume = std::make_unique<GatedVolume>();
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<ExtentProfiles>();
    auto out = std::make_unique<RegionalFunction>();
    AnalyseRegionalFunction(*volume, Extent(2, 14), *scratch, *extent, *out);
    EXPECT_EQ(out->error, InputError::None);
    EXPECT_EQ(out->global.maxPeak, 0);
    EXPECT_EQ(out->global.profiles, 0);
    EXPECT_EQ(out->global.phasedProfiles, 0);
    for (const OptionalNumber *n : {&out->global.edCounts, &out->global.esCounts, &out->global.wtPercent,
                                    &out->global.meanPhaseDeg, &out->global.phaseSdDeg, &out->global.bandwidthDeg,
                                    &out->global.entropyPercent})
        EXPECT_FALSE(n->valid);
    for (const SegmentNumbers &s : out->segments) {
        EXPECT_EQ(s.profiles, 0);
        EXPECT_FALSE(s.edCounts.valid || s.esCounts.valid || s.wtPercent.valid || s.phaseDeg.valid);
    }
    for (int count : out->global.histogram)
        EXPECT_EQ(count, 0);
    int apex = 99, base = 99;
    EXPECT_FALSE(DefaultExtent(*volume, FunctionInputs{}.analysis, *scratch, apex, base));
    EXPECT_EQ(apex, 99);
    EXPECT_EQ(base, 99);
}

} // namespace
