// A small population of camera phantoms with known truth: limits from ten normals that vary as
// patients do, then one more normal and a defect in each of two territories measured against
// the truth of the phantoms' geometry. The full population and its table are the validation
// runner's (bench/PerfusionValidation.cpp); this keeps the method honest in the suite.
#include "CameraPhantom.h"
#include "Measurement.h"
#include "PerfusionStudy.h"
#include "SourceDoubling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace perfusion {
namespace {

// Normal ventricle i: sizes, walls, the inferior and anterior fall-off and the counts spread
// over their ranges; a coarser partial-volume sampling keeps it quick.
CameraPhantomOptions Normal(int i)
{
    CameraPhantomOptions o;
    o.seed = uint64_t(500 + i);
    o.oversample = 2;
    o.edvMl = 80 + 9 * ((i * 7) % 11);
    o.wallPx = 1.4 + 0.08 * ((i * 3) % 10);
    o.inferiorFalloff = 0.02 * ((i * 5) % 11);
    o.anteriorFalloff = 0.015 * ((i * 4) % 11);
    o.lvCounts = 30000 + 5000 * ((i * 6) % 11);
    o.centreDx = (i % 5) - 2;
    o.centreDy = ((i / 2) % 5) - 2;
    return o;
}

struct Measured {
    std::unique_ptr<PerfusionWork> work = std::make_unique<PerfusionWork>();
    CameraPhantomTruth truth;
};

// The study's map over the truth's extent, each slice from the truth's centre.
Measured Measure(const CameraPhantomOptions &o, const NormalLimits *limits)
{
    Measured m;
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, &m.truth);
    EXPECT_FALSE(pixels.empty()) << CheckCameraPhantomOptions(o);
    auto volume = std::make_unique<GatedVolume>();
    if (pixels.empty())
        return m;
    FillVolumeFromSource(pixels.data(), *volume);
    VentricleGeometry geometry = GeometryFromRoi(AnalysisInputs{}, m.truth.apexSlice, m.truth.baseSlice);
    for (int s = 0; s < Slices; ++s) {
        geometry.centreX[s] = 2 * m.truth.sliceCentrePx[s][0];
        geometry.centreY[s] = 2 * m.truth.sliceCentrePx[s][1];
    }
    AnalysePerfusion(*volume, geometry, limits, MapOptions{}, *m.work);
    return m;
}

TEST(PerfusionPopulation, ExtentAndDeficitFollowTheTruth)
{
    std::vector<Measured> normals;
    std::vector<const PerfusionMap *> maps;
    for (int i = 0; i < 10; ++i) {
        normals.push_back(Measure(Normal(i), nullptr));
        maps.push_back(&normals.back().work->map);
    }
    NormalLimits limits;
    std::string error;
    ASSERT_TRUE(BuildLimits(maps, "test", limits, error)) << error;

    // Another normal: hardly anything abnormal.
    const Measured normal = Measure(Normal(10), &limits);
    EXPECT_LE(normal.work->numbers.extentPercent.value, 5.0);
    EXPECT_LE(normal.work->numbers.sss.value, 2);

    struct Case {
        const char *what;
        CameraDefect defect;
        int segment; // a segment wholly inside the defect, which must score
    };
    // Inferior (RCA) 60 % over the mid and basal slices; anterolateral (LAD/LCX) 50 %.
    const Case cases[] = {{"inferior", {0.6, 225, 90, 6, 16}, 10}, {"anterior", {0.5, 50, 100, 4, 16}, 7}};
    for (const Case &c : cases) {
        CameraPhantomOptions o = Normal(11);
        o.defects.push_back(c.defect);
        const Measured m = Measure(o, &limits);
        const PerfusionNumbers &n = m.work->numbers;
        EXPECT_NEAR(n.extentPercent.value, m.truth.defectExtentPercent, 8.0) << c.what;
        EXPECT_NEAR(n.tpdPercent.value, m.truth.tpdPercent, 5.0) << c.what;
        EXPECT_GE(n.segments[c.segment - 1].score, 2) << c.what;
        EXPECT_GE(n.sss.value, 4) << c.what;
    }
}

// The map's geometry found with no setting of the user's: the truth's extent within a slice and
// each slice's centre within a source pixel.
std::unique_ptr<GatedVolume> ExpectFoundAsTheTruth(const CameraPhantomOptions &o)
{
    CameraPhantomTruth truth;
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o, &truth);
    EXPECT_FALSE(pixels.empty()) << CheckCameraPhantomOptions(o);
    auto volume = std::make_unique<GatedVolume>();
    if (pixels.empty())
        return volume;
    FillVolumeFromSource(pixels.data(), *volume);
    auto scratch = std::make_unique<ProfileResults>();
    VentricleGeometry geometry;
    std::string reason;
    EXPECT_TRUE(FindGeometry(*volume, AnalysisInputs{}, 0, 0, *scratch, geometry, reason)) << reason;
    EXPECT_NEAR(geometry.apex, truth.apexSlice, 1);
    EXPECT_NEAR(geometry.base, truth.baseSlice, 1);
    for (int s = truth.apexSlice; s <= truth.baseSlice; ++s) {
        EXPECT_NEAR(geometry.centreX[s - 1], 2 * truth.sliceCentrePx[s - 1][0], 2.0) << "slice " << s;
        EXPECT_NEAR(geometry.centreY[s - 1], 2 * truth.sliceCentrePx[s - 1][1], 2.0) << "slice " << s;
    }
    return volume;
}

// Without an extent or a ROI of the user's, the map is taken around the ventricle found by
// itself: an off-centre heart beside a hot liver gets its own extent and the centre of each
// slice, within a slice and a source pixel of the truth.
TEST(PerfusionPopulation, TheVentricleFoundByItselfWhenTheUserGaveNone)
{
    CameraPhantomOptions o = Normal(3);
    o.centreDx = 9;
    o.centreDy = -7;
    o.hot = 2.0;
    const auto volume = ExpectFoundAsTheTruth(o);
    if (HasFailure())
        return;
    auto scratch = std::make_unique<ProfileResults>();
    VentricleGeometry geometry;
    std::string reason;
    // A ROI the user moved is used as placed, each slice from its centre.
    AnalysisInputs placed;
    placed.centreX = 70;
    ASSERT_TRUE(FindGeometry(*volume, placed, 3, 12, *scratch, geometry, reason)) << reason;
    EXPECT_EQ(geometry.centreX[5], 70);
    EXPECT_EQ(geometry.apex, 3);
}

// A study with one phase of zeros (a frame file overwritten, a gate that took no beats) has no
// map, with the reason, whether the ROI and extent are found or given: the map from the ROI as
// given hid why the ventricle was not found.
TEST(PerfusionPopulation, APhaseOfZerosHasNoMapAndSaysWhy)
{
    std::vector<int16_t> pixels = MakeCameraPhantomPixels(Normal(2), nullptr);
    ASSERT_FALSE(pixels.empty());
    const std::size_t phaseValues = std::size_t(16) * 64 * 64;
    std::fill(pixels.begin() + std::ptrdiff_t(5 * phaseValues), pixels.begin() + std::ptrdiff_t(6 * phaseValues),
              int16_t(0));
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    auto scratch = std::make_unique<ProfileResults>();
    AnalysisInputs placed;
    placed.centreX = 70;
    for (const auto &[roi, apex, base] : {std::tuple{AnalysisInputs{}, 0, 0}, std::tuple{placed, 3, 12}}) {
        VentricleGeometry geometry;
        std::string reason;
        EXPECT_FALSE(FindGeometry(*volume, roi, apex, base, *scratch, geometry, reason)) << apex;
        EXPECT_EQ(reason, "a phase of the study holds no counts: its frames are incomplete") << apex;
    }
}

// The map undoes the blur the study's measurement estimates. The perfusion window, when the
// function window has not measured the study, measures it on the shortest extent from the apex
// with the gating test taken as passed; the blur must be the whole measurement's all the same,
// whether its extent was found or given, or the window would read other numbers than the table.
TEST(PerfusionPopulation, TheMapsBlurIsTheWholeMeasurements)
{
    CameraPhantomOptions hot = Normal(5);
    hot.hot = 2.0;
    for (const CameraPhantomOptions &o : {Normal(2), hot}) {
        const std::vector<int16_t> pixels = MakeCameraPhantomPixels(o);
        ASSERT_FALSE(pixels.empty()) << CheckCameraPhantomOptions(o);
        auto volume = std::make_unique<GatedVolume>();
        FillVolumeFromSource(pixels.data(), *volume);
        auto scratch = std::make_unique<ProfileResults>();
        const function::StudyBlur blur = MeasureStudyBlur(*volume, *scratch);
        ASSERT_TRUE(blur.estimated) << o.seed;
        EXPECT_GT(blur.sigma, 0.5) << o.seed;
        for (const int base : {0, 9}) { // the extent found; slices 3..9 given
            function::MeasureOptions options;
            if (base > 0) {
                options.inputs.apex = 3;
                options.inputs.base = base;
            }
            auto whole = std::make_unique<function::Measurement>();
            function::MeasureStudy(*volume, options, *scratch, *whole);
            ASSERT_TRUE(whole->measured) << whole->error;
            EXPECT_EQ(whole->volumes.blur.sigma, blur.sigma) << o.seed << " base " << base;
            EXPECT_EQ(whole->volumes.blur.wall, blur.wall) << o.seed << " base " << base;
        }
    }
}

// A reconstruction's body outline is a faint ring through every slice. A wide defect lowers the
// heart's own ring, and once the outline outscored it (the rays centred 17 pixels from the
// heart, every sample abnormal): the heart, the hottest ring, must still be the one found. The
// patient is the validation's projection study with half the uptake lost over 141 degrees of the
// inferior wall in slices 3-12.
TEST(PerfusionPopulation, AWideDefectDoesNotLoseTheVentricleToTheBodyOutline)
{
    CameraPhantomOptions camera;
    camera.mode = CameraPhantomOptions::Mode::Projection;
    const std::vector<CameraCase> cases = CameraDefectPopulation(6, 20261214, camera);
    ASSERT_EQ(cases.size(), 6u);
    const CameraPhantomOptions &o = cases[5].options;
    ASSERT_EQ(o.defects.size(), 1u);
    ASSERT_GE(o.defects.front().widthDeg, 140);
    ExpectFoundAsTheTruth(o);
}

} // namespace
} // namespace perfusion
