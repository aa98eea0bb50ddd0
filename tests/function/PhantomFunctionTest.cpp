// The regional numbers on phantoms whose truth is known: the proposed extent of ventricles of
// several sizes, a uniform ventricle, a sector that contracts late and one that thickens less.
#include "RegionalFunction.h"

#include "Phantom.h"
#include "StudyReader.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace function;

namespace {

// The phantom as the program reads it (doubled to 128 x 128).
std::unique_ptr<Study> ReadPhantom(const PhantomOptions &options)
{
    TempDir dir;
    std::string error;
    EXPECT_TRUE(WritePhantomStudy(dir.file("P"), options, error)) << error;
    auto study = std::make_unique<Study>();
    EXPECT_TRUE(LoadStudySet(dir.file("P.d01"), *study).ok);
    return study;
}

struct Analysed {
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>();
    std::unique_ptr<ExtentProfiles> extent = std::make_unique<ExtentProfiles>();
    std::unique_ptr<RegionalFunction> out = std::make_unique<RegionalFunction>();
};

// The standard phantom's proposed extent: slices 3..12 (see below), ED 1, ES found.
std::unique_ptr<Analysed> Analyse(const PhantomOptions &options, int apex = 3, int base = 12)
{
    const auto study = ReadPhantom(options);
    auto a = std::make_unique<Analysed>();
    FunctionInputs in;
    in.apex = apex;
    in.base = base;
    AnalyseRegionalFunction(study->volume, in, *a->scratch, *a->extent, *a->out);
    EXPECT_EQ(a->out->error, InputError::None);
    return a;
}

// The phase difference b - a in degrees, in (-180, 180].
double PhaseShift(double a, double b)
{
    double d = std::fmod(b - a + 540.0, 360.0) - 180.0;
    return d == -180.0 ? 180.0 : d;
}

TEST(PhantomFunction, DefaultExtentFollowsTheVentricleSize)
{
    // The phantom's geometry, slices counted from 0 at slice 1's centre: the base plane lies at
    // 12.8 * size at end-systole, the tip of the cavity at 0.3 + 1.8 * size at end-diastole.
    // The proposed base is the last or next-to-last slice lying wholly inside the wall over the
    // whole cycle: its centre 1 to 2.5 slices inside the end-systolic base plane (the blur of
    // the reconstruction, 1.3 slices, decides between the two). The apex is the slice of the
    // cavity's tip, within a slice.
    struct Case {
        double size;
        bool noise;
    };
    for (const Case c : {Case{0.5, false}, Case{0.7, true}, Case{0.85, false}, Case{1.0, true}, Case{1.15, false}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << (c.noise ? " with noise" : ""));
        PhantomOptions options;
        options.size = c.size;
        options.noise = c.noise;
        const auto study = ReadPhantom(options);
        auto scratch = std::make_unique<ProfileResults>();
        int apex = 0, base = 0;
        ASSERT_TRUE(DefaultExtent(study->volume, AnalysisInputs{}, *scratch, apex, base));
        const double baseCentre = base - 1, esBasePlane = 12.8 * c.size;
        EXPECT_GE(esBasePlane - baseCentre, 1.0) << "base " << base;
        EXPECT_LE(esBasePlane - baseCentre, 2.5) << "base " << base;
        EXPECT_LE(std::fabs((apex - 1) - (0.3 + 1.8 * c.size)), 1.0) << "apex " << apex;
    }
}

TEST(PhantomFunction, DefaultExtentOfTheSampleStudy)
{
    // Noise and a perfusion defect of half the counts in a quarter of the wall change nothing.
    for (const bool sample : {false, true}) {
        PhantomOptions options;
        options.noise = sample;
        options.defect = sample;
        const auto study = ReadPhantom(options);
        auto scratch = std::make_unique<ProfileResults>();
        int apex = 0, base = 0;
        ASSERT_TRUE(DefaultExtent(study->volume, AnalysisInputs{}, *scratch, apex, base));
        EXPECT_EQ(apex, 3);
        EXPECT_EQ(base, 12);
    }
}

TEST(PhantomFunction, AUniformVentricleThickensAlikeEverywhere)
{
    const auto a = Analyse(PhantomOptions{});
    const RegionalFunction &f = *a->out;
    EXPECT_EQ(f.esPhase, 8); // the phantom's end-systole lies at frame 6.5 (0-based)
    double low = 1e9, high = -1e9, sum = 0;
    for (const SegmentNumbers &s : f.segments) {
        ASSERT_GT(s.profiles, 0);
        ASSERT_TRUE(s.wtPercent.valid);
        low = std::min(low, s.wtPercent.value);
        high = std::max(high, s.wtPercent.value);
        sum += s.wtPercent.value;
    }
    EXPECT_EQ(f.global.profiles, 10 * 64); // nothing left out
    // The shell is a slightly tilted ellipse and its base descends in systole, which takes a
    // little from the basal slices' end-systolic counts: the segments lie within about 6 points
    // of each other around 25 %, a quarter of the mean. The sectors below move far more.
    EXPECT_LT(high - low, 0.25 * sum / 17);
    EXPECT_LT(f.global.phaseSdDeg.value, 2.0);
    EXPECT_LT(f.global.bandwidthDeg.value, 5.0);
}

TEST(PhantomFunction, ADelayedSectorMovesThePhaseOfItsSegments)
{
    // The inferior and inferolateral wall, [240, 360) degrees, from slice 7 (the mid third of
    // the extent 3..12) to the base: segments 4, 5, 10 and 11 exactly.
    const auto uniform = Analyse(PhantomOptions{});
    const std::vector<int> covered = {4, 5, 10, 11};
    double lastSd = uniform->out->global.phaseSdDeg.value;
    double lastBandwidth = uniform->out->global.bandwidthDeg.value;
    for (const double delay : {0.0625, 0.125, 0.1875, 0.25}) {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        PhantomOptions options;
        options.delayed = {true, 240.0, 120.0, 7, 16, delay};
        const auto a = Analyse(options);
        const double degrees = 360.0 * delay;
        for (int segment = 1; segment <= 17; ++segment) {
            const double shift = PhaseShift(uniform->out->segments[segment - 1].phaseDeg.value,
                                             a->out->segments[segment - 1].phaseDeg.value);
            // The reconstruction's blur (1.3 slices, 2.6 pixels: about 9 degrees at the wall)
            // mixes the delayed wall with its neighbours near the sector's edges: a covered
            // segment moves by 75..105 % of the delay (its edge profiles less), a neighbour by
            // at most 30 % of it (the apical inferior segment, whose last slice lies next to the
            // sector's first, moves the most: a quarter).
            if (std::find(covered.begin(), covered.end(), segment) != covered.end()) {
                EXPECT_GE(shift, 0.75 * degrees) << "segment " << segment;
                EXPECT_LE(shift, 1.05 * degrees) << "segment " << segment;
            } else {
                EXPECT_LE(std::fabs(shift), 0.3 * degrees) << "segment " << segment;
            }
        }
        EXPECT_GT(a->out->global.phaseSdDeg.value, lastSd);
        EXPECT_GT(a->out->global.bandwidthDeg.value, lastBandwidth);
        lastSd = a->out->global.phaseSdDeg.value;
        lastBandwidth = a->out->global.bandwidthDeg.value;
    }
}

TEST(PhantomFunction, AHypokineticSectorThickensLeast)
{
    // The anterior wall, [60, 120) degrees, from slice 7 to the base: segments 1 and 7. Noise
    // as in a clinical study.
    PhantomOptions options;
    options.noise = true;
    options.hypokinetic = {true, 60.0, 60.0, 7, 16, 0.6};
    const auto a = Analyse(options);
    std::vector<std::pair<double, int>> ranked;
    for (int segment = 1; segment <= 17; ++segment)
        ranked.push_back({a->out->segments[segment - 1].wtPercent.value, segment});
    std::sort(ranked.begin(), ranked.end());
    EXPECT_TRUE((ranked[0].second == 1 && ranked[1].second == 7) || (ranked[0].second == 7 && ranked[1].second == 1))
        << ranked[0].second << " " << ranked[1].second;
    // 60 % of the motion lost shows as about half the thickening (the rest of the wall is
    // about 25 %, the neighbours of the sector about 20 %; its counts stay as elsewhere).
    EXPECT_LT(ranked[1].first, 0.8 * ranked[2].first);
}

} // namespace
