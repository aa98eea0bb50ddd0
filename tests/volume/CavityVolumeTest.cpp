// The cavity rule on studies made by hand: a cone whose edge level falls on a known circle,
// a ventricle that does not change, a wall with a gap, an all-zero study, bad extents and units.
#include "CavityVolume.h"
#include "SourceDoubling.h"
#include "StudyReader.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace function;

constexpr double Pi = 3.14159265358979323846;

std::unique_ptr<GatedVolume> VolumeOf(const PixelFunction &pixel)
{
    auto volume = std::make_unique<GatedVolume>();
    const std::vector<int16_t> pixels = MakeStudyPixels(pixel);
    FillVolumeFromSource(pixels.data(), *volume);
    return volume;
}

FunctionInputs Extent(int apex, int base)
{
    FunctionInputs inputs;
    inputs.apex = apex;
    inputs.base = base;
    return inputs; // ROI centre (64, 64) = source pixel (32, 32), radius 40 = 20 source pixels
}

// A cone around source pixel (32, 32): counts rise linearly with the distance d from 0 at the
// centre to 1000 at d = 1.5 R, stay 1000 out to d = 1.5 R + 4, and are 0 beyond; the same in
// every phase and slice. The cavity's counts are 0 (the centre), the wall's 1000 (every
// phase's peak is the ray's largest), so the edge level is 2/3 * 1000 at d = R: a circle of
// radius R, area pi R^2. Bilinear interpolation of the distance between pixel centres bends
// the straight ramp by at most h^2/8 * |curvature of d| = 1/(8 d) pixel, and rounding the
// counts moves the level by at most 0.5 count = 0.00075 R pixel: for R = 6 the radius is
// within 0.03 pixel, the area within 1 %.
int16_t Cone(double radius, int column, int row)
{
    const double d = std::hypot(column - 32.0, row - 32.0);
    if (d > 1.5 * radius + 4.0)
        return 0;
    return int16_t(std::lround(1000.0 * std::min(1.0, d / (1.5 * radius))));
}

TEST(CavityVolume, ConeGivesTheCircleOfItsEdgeLevel)
{
    for (double radius : {6.0, 9.0}) {
        SCOPED_TRACE(radius);
        const auto volume = VolumeOf([&](int, int, int column, int row) { return Cone(radius, column, row); });
        auto curve = std::make_unique<VolumeCurve>();
        ComputeVolumeCurve(*volume, Extent(5, 10), 0.0, *curve);
        ASSERT_EQ(curve->status, VolumeStatus::Ok);
        const double area = Pi * radius * radius;
        for (int s = 4; s < 10; ++s)
            for (int p = 0; p < 16; ++p) {
                const SliceCavity &cavity = curve->slices[s][p];
                ASSERT_TRUE(cavity.present);
                EXPECT_NEAR(cavity.area, area, 0.01 * area);
                for (int i = 0; i < Rays; ++i) {
                    EXPECT_EQ(cavity.kind[i], CavityRay::Edge);
                    EXPECT_NEAR(cavity.radius[i], radius, 0.03);
                }
            }
        // Six slices of one pixel each; slices outside the extent are left empty.
        EXPECT_NEAR(curve->voxels[0], 6 * area, 0.06 * area);
        EXPECT_FALSE(curve->slices[3][0].present);
        EXPECT_FALSE(curve->slices[10][0].present);
        // Nothing changes: EF exactly 0, ED and ES the first phase (the first on a tie).
        ASSERT_TRUE(curve->efPercent.valid);
        EXPECT_EQ(curve->efPercent.value, 0.0);
        EXPECT_EQ(curve->edPhase, 1);
        EXPECT_EQ(curve->esPhase, 1);
        EXPECT_FALSE(curve->millilitres);
        EXPECT_EQ(curve->edv.value, curve->voxels[0]);
    }
}

// The boundary points lie on the circle in the volume's pixels, twice the source radius from
// the ROI centre, along the analysis rays: ray 8 straight up, ray 56 straight right.
TEST(CavityVolume, BoundaryPointsFollowTheAnalysisRays)
{
    AnalysisInputs analysis;
    analysis.centreX = 70;
    analysis.centreY = 50;
    double x = 0, y = 0;
    CavityPoint(analysis, 8, 5.0f, x, y);
    EXPECT_NEAR(x, 70.0, 1e-9);
    EXPECT_NEAR(y, 40.0, 1e-9);
    CavityPoint(analysis, 56, 5.0f, x, y);
    EXPECT_NEAR(x, 80.0, 1e-9);
    EXPECT_NEAR(y, 50.0, 1e-9);
    CavityPoint(analysis, 0, 5.0f, x, y); // 135 degrees: up and to the right
    EXPECT_NEAR(x, 70.0 + 10.0 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(y, 50.0 - 10.0 * std::sqrt(0.5), 1e-9);
}

// The cone of radius 6 in phases 1..8 and of radius 4 in phases 9..16: every ray's largest
// peak is 1000 in every phase, so each phase's circle is its own, and the EF is
// (36 - 16) / 36 = 55.56 % whatever the pixel size; with 2 mm pixels a voxel is 8 uL.
TEST(CavityVolume, TwoSizesGiveTheirEjectionFractionAndMillilitres)
{
    const auto volume = VolumeOf([](int phase, int, int column, int row) {
        return Cone(phase < 8 ? 6.0 : 4.0, column, row);
    });
    auto curve = std::make_unique<VolumeCurve>();
    ComputeVolumeCurve(*volume, Extent(3, 12), 2.0, *curve);
    ASSERT_EQ(curve->status, VolumeStatus::Ok);
    EXPECT_TRUE(curve->millilitres);
    EXPECT_EQ(curve->edPhase, 1); // phases 1..8 tie within rounding; the first largest wins
    EXPECT_GE(curve->esPhase, 9);
    ASSERT_TRUE(curve->efPercent.valid);
    EXPECT_NEAR(curve->efPercent.value, 100.0 * 20.0 / 36.0, 1.0);
    const double edVoxels = 10 * Pi * 36.0;
    EXPECT_NEAR(curve->edv.value, edVoxels * 0.008, 0.01 * edVoxels * 0.008);
    EXPECT_NEAR(curve->volume[0], curve->voxels[0] * 0.008, 1e-12);
}

// A ring wall (a cone as above, R = 6) with no counts at all in the 90 degrees around straight
// up: the rays there have no wall and take radii between those of the rays with a wall on
// either side, so the gap closes instead of cutting a notch (the rays at the gap's rim see a
// blurred, partial wall and reach a little beyond 6). With the gap wider than half the circle
// the slice has no cavity.
TEST(CavityVolume, RaysWithoutAWallCloseTheGapFromTheirNeighbours)
{
    const auto gap = [](double halfWidthDegrees) {
        return [halfWidthDegrees](int, int, int column, int row) -> int16_t {
            const double angle = std::atan2(32.0 - row, column - 32.0) * 180.0 / Pi; // up is 90
            return std::fabs(angle - 90.0) <= halfWidthDegrees ? 0 : Cone(6.0, column, row);
        };
    };
    auto curve = std::make_unique<VolumeCurve>();
    ComputeVolumeCurve(*VolumeOf(gap(45.0)), Extent(5, 8), 0.0, *curve);
    ASSERT_EQ(curve->status, VolumeStatus::Ok);
    const SliceCavity &cavity = curve->slices[5][3];
    ASSERT_TRUE(cavity.present);
    // Rays 0..16 span 135 down to 45 degrees on the screen, the gap.
    float lowest = 100, highest = 0;
    for (int i = 0; i < Rays; ++i) {
        if (cavity.kind[i] == CavityRay::NoWall) {
            EXPECT_LE(i, 16) << i;
            continue;
        }
        EXPECT_EQ(cavity.kind[i], CavityRay::Edge) << i;
        lowest = std::min(lowest, cavity.radius[i]);
        highest = std::max(highest, cavity.radius[i]);
        if (i >= 24 && i <= 56) {
            EXPECT_NEAR(cavity.radius[i], 6.0, 0.03) << i; // far from the gap
        }
    }
    for (int i : {6, 8, 10}) {
        EXPECT_EQ(cavity.kind[i], CavityRay::NoWall);
        EXPECT_GE(cavity.radius[i], lowest);
        EXPECT_LE(cavity.radius[i], highest);
    }
    EXPECT_GT(cavity.area, Pi * 36.0);
    EXPECT_LT(cavity.area, 1.25 * Pi * 36.0);

    ComputeVolumeCurve(*VolumeOf(gap(100.0)), Extent(5, 8), 0.0, *curve);
    EXPECT_EQ(curve->status, VolumeStatus::NoWall);
    EXPECT_FALSE(curve->slices[5][3].present);
    EXPECT_EQ(curve->slices[5][3].area, 0.0);
}

// A solid blob (the apical cap): the counts fall from the centre outwards, every ray's peak
// is at the centre, no ray has a cavity: volume 0, and no EF rather than a division by 0.
TEST(CavityVolume, SolidCapHasNoCavityAndNoEjectionFraction)
{
    const auto volume = VolumeOf([](int, int, int column, int row) {
        return int16_t(std::max(0.0, 1000.0 - 100.0 * std::hypot(column - 32.0, row - 32.0)));
    });
    auto curve = std::make_unique<VolumeCurve>();
    ComputeVolumeCurve(*volume, Extent(1, 16), 0.0, *curve);
    EXPECT_EQ(curve->status, VolumeStatus::Ok);
    EXPECT_EQ(curve->slices[7][0].kind[20], CavityRay::NoCavity);
    EXPECT_EQ(curve->voxels[0], 0.0);
    EXPECT_FALSE(curve->efPercent.valid);
}

// All zero (and all negative, read as 0): no wall anywhere, no volumes, no EF, the reason
// given; never NaN.
TEST(CavityVolume, EmptyStudiesGiveNoEjectionFraction)
{
    for (int16_t value : {int16_t(0), int16_t(-32768)}) {
        const auto volume = VolumeOf([value](int, int, int, int) { return value; });
        auto curve = std::make_unique<VolumeCurve>();
        ComputeVolumeCurve(*volume, Extent(3, 14), 6.4, *curve);
        EXPECT_EQ(curve->status, VolumeStatus::NoWall);
        EXPECT_FALSE(curve->efPercent.valid);
        EXPECT_FALSE(curve->edv.valid);
        EXPECT_FALSE(curve->esv.valid);
        EXPECT_EQ(curve->edPhase, 0);
        for (double v : curve->volume)
            EXPECT_EQ(v, 0.0);
        EXPECT_STRNE(VolumeStatusText(curve->status), "");
    }
}

TEST(CavityVolume, BadExtentsAreRefused)
{
    const auto volume = VolumeOf([](int, int, int column, int row) { return Cone(6.0, column, row); });
    auto curve = std::make_unique<VolumeCurve>();
    struct Case {
        int apex, base;
    };
    for (Case c : {Case{0, 8}, Case{5, 17}, Case{8, 8}, Case{9, 3}, Case{5, 7}}) {
        SCOPED_TRACE(testing::Message() << c.apex << ".." << c.base);
        ComputeVolumeCurve(*volume, Extent(c.apex, c.base), 0.0, *curve);
        EXPECT_EQ(curve->status, VolumeStatus::BadExtent);
        EXPECT_FALSE(curve->efPercent.valid);
        EXPECT_FALSE(curve->slices[5][0].present);
    }
    ComputeVolumeCurve(*volume, Extent(5, 8), 0.0, *curve); // four slices are enough
    EXPECT_EQ(curve->status, VolumeStatus::Ok);
}

// A pixel size that is no size (0, negative, not a number) leaves the volumes in voxels.
TEST(CavityVolume, UnusablePixelSizesLeaveVoxels)
{
    const auto volume = VolumeOf([](int, int, int column, int row) { return Cone(6.0, column, row); });
    auto curve = std::make_unique<VolumeCurve>();
    for (double size : {0.0, -3.0, std::nan(""), double(INFINITY)}) {
        ComputeVolumeCurve(*volume, Extent(5, 8), size, *curve);
        EXPECT_FALSE(curve->millilitres);
        EXPECT_EQ(curve->pixelMm, 0.0);
        EXPECT_EQ(curve->volume[0], curve->voxels[0]);
    }
}

} // namespace

namespace {

// Frame files do not carry the pixel size: a load leaves it unknown even where a DICOM import
// had set it before, so no volume is ever shown in mL with another study's pixel size.
TEST(CavityVolume, FrameFilesCarryNoPixelSize)
{
    TempDir dir;
    WriteTestStudy(dir.file("S"), [](int, int, int column, int row) { return Cone(6.0, column, row); });
    auto study = std::make_unique<Study>();
    study->pixelMm = 6.4;
    ASSERT_TRUE(LoadStudySet(dir.file("S.d01"), *study).ok);
    EXPECT_EQ(study->pixelMm, 0.0);
}

// A slice's boundary made by hand, every ray with a wall and its edge.
SliceCavity Boundary(const std::function<double(int)> &radius)
{
    SliceCavity cavity;
    cavity.present = true;
    double sum = 0.0;
    for (int i = 0; i < Rays; ++i) {
        cavity.radius[i] = float(radius(i));
        cavity.kind[i] = CavityRay::Edge;
        sum += double(cavity.radius[i]) * double(cavity.radius[i]);
    }
    cavity.area = 0.5 * sum * 2.0 * Pi / Rays;
    return cavity;
}

// The rays' noise comes off the area: a circle of radius 3 whose 64 edges carry independent noise
// of standard deviation 0.5 pixel reads pi (9 + 0.25) on average, 2.8 % too large; less the
// noise, pi 9. A smooth boundary (a circle, an ellipse off the axis, up to the third harmonic)
// keeps its area; a spike of one ray keeps an area of at least 0, finite.
TEST(CavityVolume, RayNoiseComesOffTheArea)
{
    const struct {
        const char *name;
        std::function<double(int)> radius;
    } smooth[] = {
        {"circle 3", [](int) { return 3.0; }},
        {"circle 8", [](int) { return 8.0; }},
        {"ellipse off the axis",
         [](int i) {
             const double t = 2.0 * Pi * i / Rays;
             return 5.0 + 0.8 * std::cos(t) + 1.0 * std::cos(2.0 * t + 0.4) + 0.3 * std::sin(3.0 * t);
         }},
    };
    for (const auto &c : smooth) {
        SCOPED_TRACE(c.name);
        SliceCavity cavity = Boundary(c.radius);
        const double before = cavity.area;
        TakeRayNoiseFromArea(cavity);
        EXPECT_NEAR(cavity.area, before, 1e-5 * before);
        EXPECT_NEAR(cavity.radius[10], float(c.radius(10)), 1e-5);
    }

    // Noise of a known spread, from a fixed sequence (Box-Muller on a linear congruential
    // generator, so the fixture is the same everywhere); the mean over 2000 slices.
    uint64_t state = 12345;
    const auto uniform = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (double(state >> 11) + 0.5) / 9007199254740992.0;
    };
    double raw = 0.0, corrected = 0.0;
    constexpr int Slices = 2000;
    for (int n = 0; n < Slices; ++n) {
        double noise[Rays];
        for (int i = 0; i < Rays; i += 2) {
            const double radius = std::sqrt(-2.0 * std::log(uniform())), angle = 2.0 * Pi * uniform();
            noise[i] = 0.5 * radius * std::cos(angle);
            noise[i + 1] = 0.5 * radius * std::sin(angle);
        }
        SliceCavity cavity = Boundary([&noise](int i) { return 3.0 + noise[i]; });
        raw += cavity.area / Slices;
        TakeRayNoiseFromArea(cavity);
        corrected += cavity.area / Slices;
        double sum = 0.0;
        for (int i = 0; i < Rays; ++i)
            sum += double(cavity.radius[i]) * double(cavity.radius[i]);
        ASSERT_NEAR(0.5 * sum * 2.0 * Pi / Rays, cavity.area, 1e-4 * cavity.area); // the boundary scaled to it
    }
    EXPECT_NEAR(raw, Pi * 9.25, 0.1);
    EXPECT_NEAR(corrected, Pi * 9.0, 0.1);

    SliceCavity spike = Boundary([](int i) { return i == 5 ? 1.0 : 0.0; });
    TakeRayNoiseFromArea(spike);
    EXPECT_GE(spike.area, 0.0);
    EXPECT_TRUE(std::isfinite(spike.area));
    SliceCavity none = Boundary([](int) { return 0.0; });
    TakeRayNoiseFromArea(none);
    EXPECT_EQ(none.area, 0.0);
    EXPECT_EQ(none.radius[0], 0.0f);
}

} // namespace
