// The camera phantom's truth against shapes worked by hand, its volume curve against its
// parameters, the wall's constant volume in its pixels, its projection camera on a uniform disc,
// its defect truth, and its families.
#include "CameraGeometry.h"
#include "CameraPhantom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A ventricle whose voxel is 1 mL (10 mm pixels), 100 mL at end-diastole, length twice the
// radius, its epicardial apex at z = 1 and an apical wall of 1: the endocardial apex at z = 2.
CameraPhantomOptions HandShape(double cylinderShare)
{
    CameraPhantomOptions o;
    o.pixelMm = 10.0;
    o.edvMl = 100.0;
    o.lengthToRadius = 2.0;
    o.apexZ = 1.0;
    o.apexWallPx = 1.0;
    o.wallPx = 1.0;
    o.cylinderShare = cylinderShare;
    return o;
}

TEST(CameraPhantomTruth, CylinderSlicesAreItsCrossSectionTimesTheirShareOfItsLength)
{
    // pi a^2 L = 100 with L = 2a: a = (100 / 2 pi)^(1/3); the cavity spans z 2 .. 2 + 2a.
    const CameraPhantomTruth t = CameraPhantomTruthOf(HandShape(1.0));
    const double a = std::cbrt(100.0 / (2.0 * Pi)), top = 2.0 + 2.0 * a, area = Pi * a * a;
    ASSERT_NEAR(top, 7.0308, 1e-3);
    EXPECT_NEAR(t.edvVox, 100.0, 1e-9);
    EXPECT_NEAR(t.edvMl, 100.0, 1e-9);
    for (int s = 1; s <= 16; ++s) {
        const double expected = s >= 3 && s <= 7 ? area : s == 8 ? area * (top - 7.0) : 0.0;
        EXPECT_NEAR(t.sliceVolumeVox[0][s - 1], expected, 1e-9 * area) << "slice " << s;
    }
    EXPECT_EQ(t.firstCavitySlice, 3);
    EXPECT_EQ(t.baseSlice, 7); // slice 8 is cut by the valve plane at z = 7.03
    EXPECT_EQ(t.lastCavitySlice, 8);
    EXPECT_EQ(t.apexSlice, 2); // the epicardial apex at z = 1 lies in slice 2
}

TEST(CameraPhantomTruth, HalfEllipsoidSlicesFollowItsClosedForm)
{
    // (2/3) pi a^2 c = 100 with c = 2a: a = (75 / pi)^(1/3); the section at z is
    // pi a^2 (1 - ((J - z) / c)^2) below the valve plane J = 2 + c, so a slab [z0, z1] holds
    // pi a^2 ((z1 - z0) - ((J - z0)^3 - (J - z1)^3) / (3 c^2)).
    const CameraPhantomTruth t = CameraPhantomTruthOf(HandShape(0.0));
    const double a = std::cbrt(75.0 / Pi), c = 2.0 * a, J = 2.0 + c;
    double sum = 0.0;
    for (int s = 1; s <= 16; ++s) {
        const double z0 = std::clamp(s - 1.0, 2.0, J), z1 = std::clamp(double(s), 2.0, J);
        const double expected = Pi * a * a * ((z1 - z0) - (std::pow(J - z0, 3) - std::pow(J - z1, 3)) / (3.0 * c * c));
        EXPECT_NEAR(t.sliceVolumeVox[0][s - 1], expected, 1e-9) << "slice " << s;
        sum += t.sliceVolumeVox[0][s - 1];
    }
    EXPECT_NEAR(sum, 100.0, 1e-9);
    EXPECT_NEAR(t.endoRadiusPx[0], a, 1e-12);
}

TEST(CameraPhantomTruth, TiltedCylinderCutsEllipsesAndKeepsItsVolume)
{
    // A cylinder tilted by 20 degrees: a plane across it away from its ends cuts an ellipse of
    // area pi a^2 / cos 20; the slices together still hold the whole cavity.
    CameraPhantomOptions o = HandShape(1.0);
    o.tiltDeg = 20.0;
    o.tiltDirDeg = 30.0;
    const CameraPhantomTruth t = CameraPhantomTruthOf(o);
    const double a = std::cbrt(100.0 / (2.0 * Pi));
    const double section = Pi * a * a / std::cos(20.0 * Pi / 180.0);
    EXPECT_NEAR(t.sliceVolumeVox[0][3], section, 1e-4 * section);
    EXPECT_NEAR(t.sliceVolumeVox[0][4], section, 1e-4 * section);
    for (int p = 0; p < 16; p += 3) {
        double sum = 0.0;
        for (double v : t.sliceVolumeVox[p])
            sum += v;
        EXPECT_NEAR(sum, t.phaseVolumeVox[p], 1e-4 * t.phaseVolumeVox[p]) << "phase " << p + 1;
    }
    // Tilted, the ventricle's apex reaches lower and its valve plane's cut spans more slices.
    EXPECT_LT(t.baseSlice, t.lastCavitySlice);
}

TEST(CameraPhantomCurve, EjectionFractionAndFillingFollowTheParameters)
{
    CameraPhantomOptions o;
    o.edvMl = 150.0;
    o.efPercent = 60.0;
    o.esTime = 0.375; // phase 7
    o.rapidFillShare = 0.7;
    o.rapidFillDuration = 0.2;
    o.atrialStart = 0.8;
    o.atrialShare = 0.2;
    o.rrMs = 1000.0;
    const CameraPhantomTruth t = CameraPhantomTruthOf(o);
    EXPECT_NEAR(t.edvMl, 150.0, 1e-9);
    EXPECT_NEAR(t.esvMl, 60.0, 1e-9);
    EXPECT_NEAR(t.efPercent, 60.0, 1e-9);
    EXPECT_EQ(t.edPhase, 1);
    EXPECT_EQ(t.esPhase, 7);
    // Rapid filling refills 0.7 of the stroke volume (0.6 EDV) over 0.2 s as a half cosine:
    // its steepest rise 0.7 * 0.6 * pi / (2 * 0.2) EDV/s, half-way through, 100 ms after ES.
    EXPECT_NEAR(t.pfrEdvPerS, 0.7 * 0.6 * Pi / 0.4, 1e-9);
    EXPECT_NEAR(t.ttpfMs, 100.0, 1e-9);
    // The first third of diastole (0.625 / 3 s) ends 1/120 s into diastasis, which adds 0.1 of
    // the stroke volume over 0.225 s: (0.7 + 0.1 * (1/120) / 0.225) * 0.6 EDV in 0.625/3 s.
    EXPECT_NEAR(t.mfr13EdvPerS, (0.7 + 0.1 / 120.0 / 0.225) * 0.6 / (0.625 / 3.0), 1e-9);
    // The mean cavity over the cycle lies between ESV and EDV.
    EXPECT_GT(t.meanVolumeMl, 60.0);
    EXPECT_LT(t.meanVolumeMl, 150.0);

    // A late, strong atrial kick takes the peak: half of the stroke volume over 0.15 s.
    o.rapidFillShare = 0.3;
    o.rapidFillDuration = 0.3;
    o.atrialStart = 0.85;
    o.atrialShare = 0.5;
    o.rrMs = 800.0;
    const CameraPhantomTruth late = CameraPhantomTruthOf(o);
    EXPECT_NEAR(late.pfrEdvPerS, 0.5 * 0.6 * Pi / (2.0 * 0.15) / 0.8, 1e-9);
    EXPECT_NEAR(late.ttpfMs, (0.925 - 0.375) * 800.0, 1e-9);
}

TEST(CameraPhantomPixels, WallKeepsItsVolumeThroughTheCycleAndNoiseFollowsTheSeed)
{
    // Only the myocardium, no blur, no noise, counts kept: each phase's counts are the wall's
    // volume sampled voxel by voxel, the same in every phase as the wall thickens.
    CameraPhantomOptions o;
    o.efPercent = 65.0;
    o.blood = o.background = o.lungs = o.rvUptake = 0.0;
    o.sigmaInPlane = o.sigmaThrough = 0.0;
    o.noise = false;
    o.maxCount = 0;
    o.lvCounts = 1e6;
    o.oversample = 3;
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o);
    ASSERT_EQ(pixels.size(), 16u * 16 * 64 * 64);
    double sums[16] = {};
    for (int p = 0; p < 16; ++p)
        for (int i = 0; i < 16 * 64 * 64; ++i)
            sums[p] += pixels[std::size_t(p) * 16 * 64 * 64 + std::size_t(i)];
    EXPECT_NEAR(sums[0], 1e6, 0.01 * 1e6);
    for (int p = 1; p < 16; ++p)
        EXPECT_NEAR(sums[p] / sums[0], 1.0, 0.01) << "phase " << p + 1;

    // With noise: the same seed gives the same counts, another seed others.
    CameraPhantomOptions noisy;
    noisy.oversample = 1;
    noisy.lvCounts = 20000;
    const std::vector<int16_t> a = MakeCameraPhantomPixels(noisy);
    EXPECT_EQ(a, MakeCameraPhantomPixels(noisy));
    noisy.seed = 2;
    EXPECT_NE(a, MakeCameraPhantomPixels(noisy));
}

TEST(CameraPhantomPixels, SampledCavityMatchesTheTruthSliceBySlice)
{
    // The pixels' own geometry against the truth's: only the blood shows (the wall lost whole
    // through a defect of all angles and slices, nothing around), so each slice's activity is
    // its cavity sampled 4 x 4 x 4 per voxel; a tilted ventricle, end-diastole and end-systole.
    CameraPhantomOptions o;
    o.tiltDeg = 12.0;
    o.tiltDirDeg = 200.0;
    o.blood = 1.0;
    o.background = o.lungs = o.rvUptake = 0.0;
    o.defects = {{1.0, 0.0, 360.0, 1, 16}};
    o.oversample = 4;
    const camera_phantom::Geometry g = camera_phantom::MakeGeometry(o);
    ASSERT_TRUE(g.fits);
    const camera_phantom::ActivityVolume volume = camera_phantom::MakeActivity(g, 2);
    const CameraPhantomTruth t = CameraPhantomTruthOf(o);
    for (const int p : {0, t.esPhase - 1}) {
        double total = 0.0;
        for (int s = 0; s < 16; ++s) {
            double sum = 0.0;
            for (int i = 0; i < 64 * 64; ++i)
                sum += volume.values[(std::size_t(p) * volume.depth + std::size_t(s + 2)) * 64 * 64 + std::size_t(i)];
            EXPECT_NEAR(sum, t.sliceVolumeVox[p][s], 0.01 * t.phaseVolumeVox[p])
                << "phase " << p + 1 << " slice " << s + 1;
            total += sum;
        }
        EXPECT_NEAR(total, t.phaseVolumeVox[p], 0.003 * t.phaseVolumeVox[p]) << "phase " << p + 1;
    }
}

TEST(CameraPhantomPixels, OptionsOutOfRangeGiveNoStudy)
{
    CameraPhantomOptions o;
    o.efPercent = 90.0;
    EXPECT_EQ(CheckCameraPhantomOptions(o), "the ejection fraction (%) must be 5..85");
    EXPECT_TRUE(MakeCameraPhantomPixels(o).empty());
    o = CameraPhantomOptions();
    o.apexZ = 0.0; // tilted, the apex's rounded cap reaches below the first slice
    o.tiltDeg = 30.0;
    EXPECT_NE(CheckCameraPhantomOptions(o).find("does not fit"), std::string::npos);
    o = CameraPhantomOptions();
    o.defects.push_back({0.5, 0.0, 90.0, 9, 4});
    EXPECT_EQ(CheckCameraPhantomOptions(o), "a defect's slices must be FIRST..LAST within 1..16");
}

TEST(CameraPhantomTruth, DefectExtentAndTpdCountThePolarMapsSamples)
{
    // A sector from 45 to 135 degrees holds rays 0..15 (45 + 5.625 i < 135) of the 64; over
    // four slices of the map at half the uptake: 64 of the map's samples, each losing 0.5.
    CameraPhantomOptions o;
    o.defects.push_back({0.5, 45.0, 90.0, 6, 9});
    const CameraPhantomTruth t = CameraPhantomTruthOf(o);
    const int rings = t.baseSlice - t.apexSlice + 1;
    ASSERT_GE(t.apexSlice, 1);
    ASSERT_LE(t.apexSlice, 6);
    ASSERT_GE(t.baseSlice, 9);
    EXPECT_NEAR(t.defectExtentPercent, 100.0 * 64 / (64.0 * rings), 1e-12);
    EXPECT_NEAR(t.tpdPercent, 0.5 * 100.0 * 64 / (64.0 * rings), 1e-12);
    // A second, milder defect overlapping it adds only the samples outside the first.
    o.defects.push_back({0.25, 0.0, 90.0, 6, 6}); // rays 0..7 again and 56..63 new, one slice
    const CameraPhantomTruth both = CameraPhantomTruthOf(o);
    EXPECT_NEAR(both.defectExtentPercent, 100.0 * (64 + 8) / (64.0 * rings), 1e-12);
    EXPECT_NEAR(both.tpdPercent, 100.0 * (0.5 * 64 + 0.25 * 8) / (64.0 * rings), 1e-12);
}

TEST(CameraProjection, UniformDiscComesBackFromItsProjections)
{
    // A disc of radius 12 around the axis of rotation (pixels whose centres lie within it),
    // projected without attenuation or noise over 96 views and reconstructed with the ramp
    // alone (the Butterworth cutoff far above the Nyquist frequency): within 9 pixels of the
    // middle each pixel within 2.5 % of the disc's level and their mean within 0.5 %; from 14 to
    // 21 pixels each within 3.5 % of it around 0. Left out: the band of the jagged edge, and the
    // rim of the field beyond 21 pixels, where the views' spacing leaves its streaks.
    CameraPhantomOptions o;
    o.angles = 96;
    o.muPerCm = 0.0;
    o.noise = false;
    o.butterworthCutoff = 10.0;
    const camera_phantom::Geometry g = camera_phantom::MakeGeometry(o);
    camera_phantom::ActivityVolume volume;
    volume.pad = 1;
    volume.depth = 18;
    volume.values.assign(std::size_t(volume.depth) * 64 * 64, 0.0f);
    for (int k = 0; k < volume.depth; ++k)
        for (int row = 0; row < 64; ++row)
            for (int col = 0; col < 64; ++col)
                if (std::hypot(col - 31.5, row - 31.5) <= 12.0)
                    volume.values[(std::size_t(k) * 64 + std::size_t(row)) * 64 + std::size_t(col)] = 1.0f;
    const std::vector<float> image = camera_phantom::ProjectAndReconstruct(g, volume, 1.0);
    ASSERT_EQ(image.size(), 16u * 64 * 64);
    for (int s : {0, 8, 15}) {
        double inside = 0.0;
        int count = 0;
        for (int row = 0; row < 64; ++row)
            for (int col = 0; col < 64; ++col) {
                const double r = std::hypot(col - 31.5, row - 31.5);
                const float v = image[(std::size_t(s) * 64 + std::size_t(row)) * 64 + std::size_t(col)];
                if (r <= 9.0) {
                    EXPECT_NEAR(v, 1.0, 0.025) << "slice " << s << " " << col << "," << row;
                    inside += v;
                    ++count;
                } else if (r >= 14.0 && r <= 21.0) {
                    EXPECT_NEAR(v, 0.0, 0.035) << "slice " << s << " " << col << "," << row;
                }
            }
        EXPECT_NEAR(inside / count, 1.0, 0.005) << "slice " << s;
    }
}

TEST(CameraFamilies, EveryCaseCanBeMadeAndTheFamiliesSpanTheirRanges)
{
    std::set<std::string> names;
    for (const std::string &family : CameraFamilyNames()) {
        const std::vector<CameraCase> cases = CameraFamily(family);
        ASSERT_EQ(cases.size(), 10u) << family;
        double edvLow = 1e9, edvHigh = 0, efLow = 100, efHigh = 0, offMax = 0;
        int defects = 0, hot = 0, low = 0;
        for (const CameraCase &c : cases) {
            EXPECT_EQ(CheckCameraPhantomOptions(c.options), "") << c.name;
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
            edvLow = std::min(edvLow, c.options.edvMl);
            edvHigh = std::max(edvHigh, c.options.edvMl);
            efLow = std::min(efLow, c.options.efPercent);
            efHigh = std::max(efHigh, c.options.efPercent);
            offMax = std::max(offMax, std::hypot(c.options.centreDx, c.options.centreDy));
            defects += c.options.defects.empty() ? 0 : 1;
            hot += c.options.hot > 0.0 ? 1 : 0;
            low += c.options.lvCounts <= 12000.0 ? 1 : 0;
        }
        EXPECT_GT(offMax, 3.0) << family;
        EXPECT_GE(hot, 1) << family;
        if (family == "projection") {
            EXPECT_LT(edvLow, 70.0);
            EXPECT_GT(edvHigh, 190.0);
            EXPECT_LT(efLow, 30.0);
            EXPECT_GT(efHigh, 70.0);
            EXPECT_EQ(cases[0].options.mode, CameraPhantomOptions::Mode::Projection);
        } else {
            EXPECT_LT(edvLow, 80.0) << family;
            EXPECT_GT(edvHigh, 200.0) << family;
            EXPECT_LT(efLow, 26.0) << family;
            EXPECT_GT(efHigh, 69.0) << family;
            EXPECT_GE(defects, 1) << family;
            EXPECT_GE(low, 1) << family;
        }
    }
    EXPECT_TRUE(CameraFamily("no such family").empty());
}

TEST(CameraPerfusion, TerritoryDefectsLieInTheirTerritoriesAndCoverWhatWasAsked)
{
    // On the program's angles: the LAD defect holds the anterior ray 8 (90 degrees) and starts at
    // the apical cap; the RCA's holds the inferior ray 40 (270 degrees) and the LCX's the lateral
    // ray 56 (0 degrees), both reaching the base. The extent asked is met to within a slice's
    // rounding of the sector (half a ray per slice, at most a ray: 1/64 of a ring).
    CameraPhantomOptions heart;
    const CameraPhantomTruth plain = CameraPhantomTruthOf(heart);
    const int rings = plain.baseSlice - plain.apexSlice + 1;
    struct Case {
        CameraTerritory territory;
        int ray;
    };
    for (const Case c : {Case{CameraTerritory::Lad, 8}, Case{CameraTerritory::Rca, 40}, Case{CameraTerritory::Lcx, 56}})
        for (const double extent : {5.0, 20.0, 40.0}) {
            CameraPhantomOptions o = heart;
            o.defects = {CameraTerritoryDefect(o, c.territory, 0.5, extent)};
            const CameraDefect &d = o.defects[0];
            const CameraPhantomTruth t = CameraPhantomTruthOf(o);
            const std::string label = std::string(CameraTerritoryName(c.territory)) + " " + std::to_string(extent);
            EXPECT_EQ(t.apexSlice, plain.apexSlice) << label;
            EXPECT_EQ(t.baseSlice, plain.baseSlice) << label;
            EXPECT_NEAR(t.defectExtentPercent, extent, 100.0 / (2.0 * 64.0) + 1e-9) << label;
            EXPECT_NEAR(t.tpdPercent, 0.5 * t.defectExtentPercent, 1e-9) << label;
            const double from = std::fmod(45.0 + 5.625 * c.ray - d.startDeg + 720.0, 360.0);
            EXPECT_LT(from, d.widthDeg) << label;
            if (c.territory == CameraTerritory::Lad)
                EXPECT_EQ(d.firstSlice, plain.apexSlice) << label;
            else
                EXPECT_EQ(d.lastSlice, plain.baseSlice) << label;
            EXPECT_LE(d.widthDeg, 160.0) << label;
            // The sector's edges lie half-way between rays.
            EXPECT_NEAR(std::fmod(d.startDeg - 45.0 + 5.625 / 2 + 720.0, 5.625), 0.0, 1e-9) << label;
        }
    (void)rings;
}

TEST(CameraPerfusion, PairsCarryTheirTidAndIschaemicExtent)
{
    CameraPairSpec spec;
    spec.defect = {0.5, 180.0 + 5.625 / 2, 90.0, 6, 11}; // rays 24..39 (16 rays), six slices
    spec.heart.tiltDeg = 0.0;

    // The same heart twice: TID exactly 1 and no ischaemia.
    spec.kind = CameraPairSpec::Kind::Normal;
    CameraPair pair = MakeCameraPair(spec);
    ASSERT_EQ(pair.fault, "");
    EXPECT_DOUBLE_EQ(pair.tid, 1.0);
    EXPECT_DOUBLE_EQ(pair.ischaemicExtentPercent, 0.0);
    EXPECT_DOUBLE_EQ(pair.stressTruth.defectExtentPercent, 0.0);

    // Reversible and dilated by 1.25: every phase's cavity 1.25 times, the same slices; all of
    // the defect is ischaemic: 16 rays x 6 slices of the map.
    spec.kind = CameraPairSpec::Kind::Reversible;
    spec.dilation = 1.25;
    pair = MakeCameraPair(spec);
    ASSERT_EQ(pair.fault, "");
    const int rings = pair.stressTruth.baseSlice - pair.stressTruth.apexSlice + 1;
    EXPECT_NEAR(pair.tid, 1.25, 1e-12);
    EXPECT_NEAR(pair.tidEd, 1.25, 1e-12);
    for (int p = 0; p < 16; ++p)
        EXPECT_NEAR(pair.stressTruth.phaseVolumeVox[p] / pair.restTruth.phaseVolumeVox[p], 1.25, 1e-12);
    EXPECT_EQ(pair.stressTruth.baseSlice, pair.restTruth.baseSlice);
    EXPECT_NEAR(pair.ischaemicExtentPercent, 100.0 * 16 * 6 / (64.0 * rings), 1e-9);
    EXPECT_DOUBLE_EQ(pair.restTruth.defectExtentPercent, 0.0);

    // Fixed, the rest heart moved by a slice along the axis and 2.5 pixels across: the defect
    // moves with the heart, so nothing is ischaemic.
    spec.kind = CameraPairSpec::Kind::Fixed;
    spec.shiftSlices = 1;
    spec.shiftDx = 2.5;
    pair = MakeCameraPair(spec);
    ASSERT_EQ(pair.fault, "");
    EXPECT_DOUBLE_EQ(pair.ischaemicExtentPercent, 0.0);
    EXPECT_EQ(pair.rest.defects.at(0).firstSlice, 7);
    EXPECT_NEAR(pair.restTruth.centrePx[0] - pair.stressTruth.centrePx[0], 2.5, 1e-12);

    // Mixed: the middle half of the sector (8 of its 16 rays) fixed, its rims ischaemic.
    spec.kind = CameraPairSpec::Kind::Mixed;
    spec.fixedCore = 0.5;
    spec.shiftSlices = 0;
    pair = MakeCameraPair(spec);
    ASSERT_EQ(pair.fault, "");
    EXPECT_NEAR(pair.ischaemicExtentPercent, 100.0 * 8 * 6 / (64.0 * rings), 1e-9);

    // A dilation out of range is refused with the reason.
    spec.dilation = 2.0;
    EXPECT_NE(MakeCameraPair(spec).fault, "");
}

TEST(CameraPerfusion, PopulationsAreDrawnAlikeForASeedAndCanAllBeMade)
{
    const CameraPhantomOptions camera;
    const std::vector<CameraCase> normals = CameraNormalPopulation(12, 3, camera);
    ASSERT_EQ(normals.size(), 12u);
    double infLow = 1, infHigh = 0;
    for (const CameraCase &c : normals) {
        EXPECT_EQ(CheckCameraPhantomOptions(c.options), "") << c.name;
        EXPECT_TRUE(c.options.defects.empty());
        infLow = std::min(infLow, c.options.inferiorFalloff);
        infHigh = std::max(infHigh, c.options.inferiorFalloff);
    }
    EXPECT_LT(infLow, 0.07);
    EXPECT_GT(infHigh, 0.13);
    EXPECT_EQ(CameraNormalPopulation(12, 3, camera)[7].options.edvMl, normals[7].options.edvMl);
    EXPECT_NE(CameraNormalPopulation(12, 4, camera)[7].options.edvMl, normals[7].options.edvMl);

    int territories[3] = {};
    for (const CameraCase &c : CameraDefectPopulation(9, 3, camera)) {
        EXPECT_EQ(CheckCameraPhantomOptions(c.options), "") << c.name;
        const CameraPhantomTruth t = CameraPhantomTruthOf(c.options);
        EXPECT_GE(t.defectExtentPercent, 4.0) << c.name;
        EXPECT_LE(t.defectExtentPercent, 41.0) << c.name;
        ++territories[c.name.find("LAD") != std::string::npos ? 0 : c.name.find("LCX") != std::string::npos ? 1 : 2];
    }
    EXPECT_EQ(territories[0], 3);
    EXPECT_EQ(territories[1], 3);
    EXPECT_EQ(territories[2], 3);

    for (const CameraPair &pair : CameraPairPopulation(4, 3, camera)) { // one of each kind
        EXPECT_EQ(pair.fault, "") << pair.name;
        EXPECT_GE(pair.tid, 1.0) << pair.name;
        EXPECT_LE(pair.tid, 1.4 + 1e-9) << pair.name;
        if (pair.name.find("fixed") != std::string::npos || pair.name.find("normal") != std::string::npos)
            EXPECT_DOUBLE_EQ(pair.ischaemicExtentPercent, 0.0) << pair.name;
        else
            EXPECT_GT(pair.ischaemicExtentPercent, 3.0) << pair.name;
    }
}

} // namespace
