// The numbers of a stress study read against its rest study, on maps, scores and volume
// curves made in the test and worked out by hand.
#include "StressRest.h"

#include <gtest/gtest.h>

#include <memory>

namespace perfusion {
namespace {

// Limits of mean 80 % and SD 4 % everywhere: a sample is abnormal below 70 %.
std::unique_ptr<NormalLimits> FlatLimits()
{
    auto limits = std::make_unique<NormalLimits>();
    limits->studies = 20;
    limits->version = "test";
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits->mean[k][j] = 80;
            limits->sd[k][j] = 4;
        }
    return limits;
}

// Slices apex..base of 400 counts, and a defect of 200 counts (half the normal uptake: 40 %,
// far below 70 %) over slices first..last and rays ray0..ray1.
struct Defect {
    int first = 0, last = -1, ray0 = 0, ray1 = -1;
};
std::unique_ptr<PerfusionMap> Map(int apex, int base, std::initializer_list<Defect> defects = {})
{
    auto map = std::make_unique<PerfusionMap>();
    map->apex = apex;
    map->base = base;
    for (int s = apex; s <= base; ++s)
        for (int i = 0; i < Rays; ++i)
            map->wall[s - 1][i] = 400;
    for (const Defect &d : defects)
        for (int s = d.first; s <= d.last; ++s)
            for (int i = d.ray0; i <= d.ray1; ++i)
                map->wall[s - 1][i] = 200;
    return map;
}

std::unique_ptr<function::VolumeCurve> Curve(std::initializer_list<double> phases, bool millilitres)
{
    auto curve = std::make_unique<function::VolumeCurve>();
    curve->status = function::VolumeStatus::Ok;
    curve->millilitres = millilitres;
    int p = 0;
    for (const double v : phases)
        curve->volume[p++] = v;
    for (; p < function::Phases; ++p)
        curve->volume[p] = curve->volume[p - 1];
    double largest = 0;
    for (const double v : curve->volume)
        largest = std::max(largest, v);
    curve->edv = {true, largest};
    return curve;
}

struct Scored {
    std::unique_ptr<PerfusionNumbers> numbers = std::make_unique<PerfusionNumbers>();
};
Scored Score(const PerfusionMap &map, const NormalLimits &limits)
{
    Scored s;
    ComputePerfusion(map, &limits, *s.numbers);
    return s;
}

TEST(StressRest, IdenticalStudiesShowNoDifference)
{
    const auto limits = FlatLimits();
    // A fixed defect in both, so that scores and abnormal samples are not all zero.
    const auto map = Map(3, 12, {{5, 9, 8, 23}});
    const Scored a = Score(*map, *limits), b = Score(*map, *limits);
    ASSERT_GT(a.numbers->sss.value, 0);
    const auto curve = Curve({120, 110, 90, 70, 60, 65, 80, 95, 105, 112, 118, 120, 120, 120, 120, 120}, true);
    auto out = std::make_unique<StressRestNumbers>();
    CompareStressRest({a.numbers.get(), limits.get(), curve.get()}, {b.numbers.get(), limits.get(), curve.get()},
                      *out);
    EXPECT_EQ(out->reason, "");
    ASSERT_TRUE(out->sds.valid);
    EXPECT_EQ(out->sds.value, 0);
    EXPECT_EQ(out->srs.value, out->sss.value);
    ASSERT_TRUE(out->ischaemicExtentPercent.valid);
    EXPECT_EQ(out->ischaemicExtentPercent.value, 0);
    ASSERT_TRUE(out->tid.valid);
    EXPECT_EQ(out->tid.value, 1.0);
    EXPECT_EQ(out->tidEd.value, 1.0);
    EXPECT_TRUE(out->tidMillilitres);
    // 5 slices x 16 rays of the 10 x 64 one-to-one grid.
    EXPECT_DOUBLE_EQ(out->stressExtentPercent.value, 100.0 * 80 / 640);
    EXPECT_DOUBLE_EQ(out->restExtentPercent.value, 100.0 * 80 / 640);
}

TEST(StressRest, IschaemicExtentCountsSamplesAbnormalAtStressOnly)
{
    const auto limits = FlatLimits();
    struct Case {
        const char *what;
        int restApex, restBase;
        std::initializer_list<Defect> rest;
        double percent;
    };
    // The stress defect: slices 5..8 x rays 0..15 of an extent 3..12, which maps onto the grid
    // one to one (64 of 640 samples, 10 %).
    const Case cases[] = {
        // Half of it (slices 7..8) fixed: 32 samples reversible.
        {"half fixed", 3, 12, {{7, 8, 0, 15}}, 5.0},
        // A defect at rest only (rays 40..47) adds nothing.
        {"half fixed, one at rest only", 3, 12, {{7, 8, 0, 15}, {10, 10, 40, 47}}, 5.0},
        {"all reversible", 3, 12, {}, 10.0},
        // Another extent at rest: a rest defect over every slice of rays 0..15 covers it
        // whatever the resampling, and a normal rest map leaves all of it reversible.
        {"fixed, rest of another extent", 2, 14, {{2, 14, 0, 15}}, 0.0},
        {"reversible, rest of another extent", 2, 14, {}, 10.0},
        // Half the sectors (rays 8..15) fixed in every slice: 4 x 8 = 32 samples left.
        {"half the sectors fixed", 4, 11, {{4, 11, 8, 15}}, 5.0},
    };
    const auto stressMap = Map(3, 12, {{5, 8, 0, 15}});
    const Scored stress = Score(*stressMap, *limits);
    for (const Case &c : cases) {
        const auto restMap = Map(c.restApex, c.restBase, c.rest);
        const Scored rest = Score(*restMap, *limits);
        auto out = std::make_unique<StressRestNumbers>();
        CompareStressRest({stress.numbers.get(), limits.get(), nullptr}, {rest.numbers.get(), limits.get(), nullptr},
                          *out);
        ASSERT_TRUE(out->ischaemicExtentPercent.valid) << c.what;
        EXPECT_DOUBLE_EQ(out->ischaemicExtentPercent.value, c.percent) << c.what;
        int reversible = 0;
        for (const auto &ring : out->reversible)
            for (const bool r : ring)
                reversible += r;
        EXPECT_EQ(reversible, int(c.percent * 6.4 + 0.5)) << c.what;
        // Without volume curves only TID is missing, and the reason says so.
        EXPECT_FALSE(out->tid.valid);
        EXPECT_NE(out->reason.find("no TID"), std::string::npos) << out->reason;
    }
}

// Numbers of an extent 3..12 (the grid one to one) whose uptake is `wall` everywhere but over
// slices 5..8 x rays 0..15, where it is `defect`: 64 of the 640 samples, 10 %.
std::unique_ptr<PerfusionNumbers> Uptake(double wall, double defect)
{
    auto n = std::make_unique<PerfusionNumbers>();
    n->apex = 3;
    n->base = 12;
    n->hasLimits = true;
    for (int s = 3; s <= 12; ++s)
        for (int i = 0; i < Rays; ++i)
            n->uptake[s - 1][i] = s >= 5 && s <= 8 && i < 16 ? defect : wall;
    return n;
}

TEST(StressRest, BothStudiesAreComparedAtOneLevel)
{
    // Limits of 80 % and SD 4 %: abnormal below 70 %. Each map's own normalisation may leave
    // its normal wall a little off its mean; the comparison brings the wall normal in both to
    // the mean in both, so a defect of the same depth in both reads as fixed.
    const auto limits = FlatLimits();
    struct Case {
        const char *what;
        double stressWall, stressDefect, restWall, restDefect;
        double percent;
        int stressAbnormal, restAbnormal;
    };
    const Case cases[] = {
        // 90 % of the wall in both: 68.4 of 76 at stress (72 at 80) and 72 at rest, normal in
        // both; each study on its own level would read the stress defect abnormal.
        {"fixed, the stress wall 1 SD low", 76, 68.4, 80, 72, 0.0, 0, 0},
        // 85 % in both: 68 of 80 and 71.4 of 84 (68 at 80), abnormal in both.
        {"fixed, the rest wall 1 SD high", 80, 68, 84, 71.4, 0.0, 64, 64},
        // 52 of 76 (54.7 at 80) at stress, none at rest: all of it reversible.
        {"reversible, walls of two levels", 76, 52, 84, 84, 10.0, 64, 0},
        {"two normal maps of two levels", 76, 76, 84, 84, 0.0, 0, 0},
    };
    for (const Case &c : cases) {
        const auto stress = Uptake(c.stressWall, c.stressDefect), rest = Uptake(c.restWall, c.restDefect);
        auto out = std::make_unique<StressRestNumbers>();
        CompareStressRest({stress.get(), limits.get(), nullptr}, {rest.get(), limits.get(), nullptr}, *out);
        ASSERT_TRUE(out->ischaemicExtentPercent.valid) << c.what;
        EXPECT_DOUBLE_EQ(out->ischaemicExtentPercent.value, c.percent) << c.what;
        int stressAbnormal = 0, restAbnormal = 0;
        for (int k = 0; k < GridRings; ++k)
            for (int j = 0; j < GridSectors; ++j) {
                stressAbnormal += out->stressAbnormal[k][j];
                restAbnormal += out->restAbnormal[k][j];
            }
        EXPECT_EQ(stressAbnormal, c.stressAbnormal) << c.what;
        EXPECT_EQ(restAbnormal, c.restAbnormal) << c.what;
    }
}

TEST(StressRest, SdsSumsOnlyTheWorsening)
{
    auto stress = std::make_unique<PerfusionNumbers>(), rest = std::make_unique<PerfusionNumbers>();
    const auto limits = FlatLimits();
    for (PerfusionNumbers *n : {stress.get(), rest.get()}) {
        n->apex = 3;
        n->base = 12;
        n->hasLimits = true;
    }
    // Segment by segment: 3-1 = 2, 4-0 = 4, 2-2 = 0, 0-3 counts 0, 1-0 = 1; the rest 0.
    const int s[SegmentCount] = {3, 4, 2, 0, 1};
    const int r[SegmentCount] = {1, 0, 2, 3, 0};
    for (int g = 0; g < SegmentCount; ++g) {
        stress->segments[g].score = s[g];
        rest->segments[g].score = r[g];
    }
    stress->sss = {true, 10};
    rest->sss = {true, 6};
    auto out = std::make_unique<StressRestNumbers>();
    CompareStressRest({stress.get(), limits.get(), nullptr}, {rest.get(), limits.get(), nullptr}, *out);
    ASSERT_TRUE(out->sds.valid);
    EXPECT_EQ(out->sds.value, 7);
    EXPECT_EQ(out->sss.value, 10);
    EXPECT_EQ(out->srs.value, 6);
    EXPECT_EQ(out->difference[0], 2);
    EXPECT_EQ(out->difference[3], 0);
    EXPECT_EQ(out->difference[16], 0);

    // A segment without a score in one study leaves the sum out, with the reason.
    rest->segments[16].score = -1;
    CompareStressRest({stress.get(), limits.get(), nullptr}, {rest.get(), limits.get(), nullptr}, *out);
    EXPECT_FALSE(out->sds.valid);
    EXPECT_NE(out->reason.find("SDS"), std::string::npos) << out->reason;

    // Without rest limits: the stress numbers stand, the rest ones and the SDS do not.
    CompareStressRest({stress.get(), limits.get(), nullptr}, {rest.get(), nullptr, nullptr}, *out);
    EXPECT_TRUE(out->sss.valid);
    EXPECT_FALSE(out->srs.valid);
    EXPECT_FALSE(out->sds.valid);
    EXPECT_FALSE(out->ischaemicExtentPercent.valid);
    EXPECT_NE(out->reason.find("no normal limits for the rest study"), std::string::npos) << out->reason;
}

TEST(StressRest, TidIsTheRatioOfTheMeanCavities)
{
    auto out = std::make_unique<StressRestNumbers>();
    // Stress: 8 phases of 150 and 8 of 110, mean 130, EDV 150. Rest: 8 of 120, 8 of 80, mean
    // 100, EDV 120. TID 1.3, at ED 1.25.
    const auto stress = Curve({150, 150, 150, 150, 150, 150, 150, 150, 110}, false);
    const auto rest = Curve({120, 120, 120, 120, 120, 120, 120, 120, 80}, false);
    CompareStressRest({nullptr, nullptr, stress.get()}, {nullptr, nullptr, rest.get()}, *out);
    ASSERT_TRUE(out->tid.valid);
    EXPECT_DOUBLE_EQ(out->tid.value, 1.3);
    EXPECT_DOUBLE_EQ(out->tidEd.value, 1.25);
    EXPECT_FALSE(out->tidMillilitres);
    // An ungated rest study: its one cavity of 104 in every phase.
    const auto ungated = Curve({104}, false);
    CompareStressRest({nullptr, nullptr, stress.get()}, {nullptr, nullptr, ungated.get()}, *out);
    EXPECT_DOUBLE_EQ(out->tid.value, 1.25);
    EXPECT_DOUBLE_EQ(out->tidEd.value, 150.0 / 104);
    // mL against voxels is no ratio.
    const auto millilitres = Curve({120, 80}, true);
    CompareStressRest({nullptr, nullptr, stress.get()}, {nullptr, nullptr, millilitres.get()}, *out);
    EXPECT_FALSE(out->tid.valid);
    EXPECT_FALSE(out->tidEd.valid);
    EXPECT_NE(out->reason.find("only one of the studies has a pixel size"), std::string::npos) << out->reason;
    // A rest cavity that could not be measured.
    auto broken = Curve({120}, false);
    broken->status = function::VolumeStatus::NoWall;
    broken->edv = {};
    CompareStressRest({nullptr, nullptr, stress.get()}, {nullptr, nullptr, broken.get()}, *out);
    EXPECT_FALSE(out->tid.valid);
    EXPECT_NE(out->reason.find("rest study's cavity cannot be measured"), std::string::npos) << out->reason;
}

} // namespace
} // namespace perfusion
