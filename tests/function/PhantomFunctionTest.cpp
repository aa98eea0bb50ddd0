// The regional numbers on phantoms whose truth is known: a uniform ventricle, the proposed
// extent of ventricles of several sizes.
#include "RegionalFunction.h"

#include "Phantom.h"
#include "StudyReader.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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

std::unique_ptr<Analysed> Analyse(const GatedVolume &volume, int apex, int base)
{
    auto a = std::make_unique<Analysed>();
    FunctionInputs in;
    in.apex = apex;
    in.base = base;
    AnalyseRegionalFunction(volume, in, *a->scratch, *a->extent, *a->out);
    EXPECT_EQ(a->out->error, InputError::None);
    return a;
}

TEST(PhantomFunction, DefaultExtentOfTheStandardPhantom)
{
    // The phantom's cavity closes between slices 2 and 3 (1-based) at end-diastole, and its base
    // plane lies at 13.6 slices from slice 1's centre: slices 1..3 are the apical cap, slice 14
    // the last one wholly inside the wall.
    for (const bool noise : {false, true}) {
        PhantomOptions options;
        options.noise = noise;
        options.defect = noise; // the sample study: noise and a defect
        auto study = ReadPhantom(options);
        auto scratch = std::make_unique<ProfileResults>();
        int apex = 0, base = 0;
        ASSERT_TRUE(DefaultExtent(study->volume, AnalysisInputs{}, *scratch, apex, base));
        EXPECT_EQ(apex, 3) << noise;
        EXPECT_EQ(base, 12) << noise;
    }
}

TEST(PhantomFunction, AUniformVentricleThickensAlikeEverywhere)
{
    auto study = ReadPhantom(PhantomOptions{});
    auto a = Analyse(study->volume, 3, 12);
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
    // of each other around 25 %, a quarter of the mean. A defect of any kind moves far more.
    EXPECT_LT(high - low, 0.25 * sum / 17);
    EXPECT_LT(f.global.phaseSdDeg.value, 2.0);
    EXPECT_LT(f.global.bandwidthDeg.value, 5.0);
}

} // namespace
