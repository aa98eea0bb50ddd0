// The pictures of the volumes: the curve's axis, columns and rows worked out by hand, its marks
// at ED and ES, and the boundary drawn where the rays put it on the detail view.
#include "VolumePictures.h"
#include "SourceDoubling.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace function;

TEST(VolumePictures, AxisTopIsTheNextRoundValue)
{
    auto curve = std::make_unique<VolumeCurve>();
    EXPECT_EQ(VolumeAxisTop(*curve), 1.0); // no volumes
    curve->status = VolumeStatus::Ok;
    struct Case {
        double edv, top;
    };
    for (Case c : {Case{924.1, 1000.0}, Case{250.0, 400.0}, Case{218.0, 400.0}, Case{450.0, 500.0},
                   Case{620.0, 800.0}, Case{801.0, 1000.0}, Case{200.0, 200.0}, Case{101.0, 200.0},
                   Case{1.5, 2.0}, Case{0.0123, 0.02}, Case{3.5e4, 4e4}}) {
        curve->edv = {true, c.edv};
        EXPECT_NEAR(VolumeAxisTop(*curve), c.top, 1e-12 * c.top) << c.edv;
    }
}

// A denormal EDV (a pixel size of 2.5e-107 mm) made the search for the
// axis's top loop for ever. Whatever the volume, the top is found, finite and not below it.
TEST(VolumePictures, TheAxisTopOfAnyVolumeIsFoundAtOnce)
{
    auto curve = std::make_unique<VolumeCurve>();
    curve->status = VolumeStatus::Ok;
    for (const double edv : {4.9e-324, 1e-320, 2.2e-308, 1e-300, 1e300, 1.7e308}) {
        curve->edv = {true, edv};
        const double top = VolumeAxisTop(*curve);
        EXPECT_TRUE(std::isfinite(top)) << edv;
        EXPECT_GE(top, edv) << edv;
        EXPECT_GT(top, 0.0) << edv;
    }
}

TEST(VolumePictures, ColumnsAndRows)
{
    // 240 columns: phase p at 48 + (p - 1) * 239 / 15.
    EXPECT_EQ(VolumeCurveColumn(1), 48);
    EXPECT_EQ(VolumeCurveColumn(2), 63);  // 239 / 15 = 15.9
    EXPECT_EQ(VolumeCurveColumn(16), 287);
    // 148 rows: 0 at row 171, the top at 171 - 147 = 24, half at 171 - 73 = 98.
    EXPECT_EQ(VolumeCurveRow(0.0, 1000.0), 171);
    EXPECT_EQ(VolumeCurveRow(1000.0, 1000.0), 24);
    EXPECT_EQ(VolumeCurveRow(500.0, 1000.0), 98);
    EXPECT_EQ(VolumeCurveRow(2000.0, 1000.0), 24); // kept inside the plot
    EXPECT_EQ(VolumeCurveRow(-5.0, 1000.0), 171);
    EXPECT_EQ(VolumeCurveRow(std::nan(""), 1000.0), 171);
}

TEST(VolumePictures, CurveMarksEdAndEs)
{
    auto curve = std::make_unique<VolumeCurve>();
    curve->status = VolumeStatus::Ok;
    for (int p = 0; p < 16; ++p)
        curve->volume[p] = 600.0 - 20.0 * std::abs(p - 7); // smallest... largest at phase 8
    curve->volume[2] = 100.0;                               // the smallest at phase 3
    curve->edPhase = 8;
    curve->esPhase = 3;
    curve->edv = {true, 600.0};
    curve->esv = {true, 100.0};
    Bitmap bitmap(VolumeCurveWidth, VolumeCurveHeight);
    DrawVolumeCurve(bitmap, *curve);
    // Axis top 800: phase 8 (column 48 + 7 * 239 / 15 = 159) at row 171 - trunc(0.75 * 147) = 61,
    // phase 3 (column 79) at row 171 - trunc(0.125 * 147) = 153.
    EXPECT_EQ(VolumeCurveColumn(8), 159);
    EXPECT_EQ(bitmap.pixel(159, 61), VolumeEdColour);
    EXPECT_EQ(bitmap.pixel(160, 62), VolumeEdColour); // the 3 x 3 dot
    EXPECT_EQ(bitmap.pixel(159, 40), VolumeEdColour); // the ED line
    EXPECT_EQ(bitmap.pixel(79, 153), VolumeEsColour);
    EXPECT_EQ(bitmap.pixel(79, 40), VolumeEsColour);
    EXPECT_EQ(bitmap.pixel(48, 100), VolumeAxisColour);  // the volume axis
    EXPECT_EQ(bitmap.pixel(200, 171), VolumeAxisColour); // the phase axis
    EXPECT_EQ(bitmap.pixel(5, 5), VolumeBackground);
    // Phase 16 (column 287, 600 - 160 = 440 at row 171 - trunc(0.55 * 147) = 91) is on the green curve.
    EXPECT_EQ(bitmap.pixel(287, 91), VolumeLineColour);

    // Without volumes: the axes only.
    curve->status = VolumeStatus::NoWall;
    DrawVolumeCurve(bitmap, *curve);
    EXPECT_EQ(bitmap.pixel(160, 62), VolumeBackground);
    EXPECT_EQ(bitmap.pixel(159, 40), VolumeBackground);
    EXPECT_EQ(bitmap.pixel(48, 100), VolumeAxisColour);
}

// A cone whose edge level lies on the circle of radius 6 source pixels around source pixel
// (32, 32) (see CavityVolumeTest): the boundary passes 12 volume pixels from the centre
// (64, 64), so on the detail view 24 pixels from (129, 129).
TEST(VolumePictures, DetailViewShowsTheBoundary)
{
    AnalysisInputs analysis; // centre (64, 64), radius 40
    const DetailPoint up = BoundaryPoint(analysis, 8, 6.0f);
    EXPECT_EQ(up.x, 129);
    EXPECT_EQ(up.y, 105);
    const DetailPoint right = BoundaryPoint(analysis, 56, 6.0f);
    EXPECT_EQ(right.x, 153);
    EXPECT_EQ(right.y, 129);

    auto volume = std::make_unique<GatedVolume>();
    const std::vector<int16_t> pixels = MakeStudyPixels([](int, int, int column, int row) -> int16_t {
        const double d = std::hypot(column - 32.0, row - 32.0);
        return d > 13.0 ? 0 : int16_t(std::lround(1000.0 * std::min(1.0, d / 9.0)));
    });
    FillVolumeFromSource(pixels.data(), *volume);
    FunctionInputs inputs;
    inputs.apex = 5;
    inputs.base = 10;
    auto curve = std::make_unique<VolumeCurve>();
    ComputeVolumeCurve(*volume, inputs, 0.0, *curve);
    ASSERT_EQ(curve->status, VolumeStatus::Ok);

    ColourTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = ColourRef(0, 0, uint8_t(i / 4)); // dark blues, none of the boundary's colours
    const CountToColour colours(table, CountWindow{0, 1000});
    Bitmap bitmap(CavityDetailSize, CavityDetailSize);
    DrawCavityDetail(bitmap, *volume, colours, *curve, analysis, 7, 3);
    // The boundary passes within a pixel of (129, 105) and (153, 129).
    const auto near = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (bitmap.pixel(x + dx, y + dy) == BoundaryColour)
                    return true;
        return false;
    };
    EXPECT_TRUE(near(129, 105));
    EXPECT_TRUE(near(153, 129));
    EXPECT_FALSE(near(129, 90)); // well outside it: the counts' colour
    EXPECT_EQ(bitmap.pixel(129, 129), BoundaryCentreColour);
    EXPECT_EQ(bitmap.pixel(131, 129), BoundaryCentreColour);

    // Outside the extent: no boundary, the cross only.
    DrawCavityDetail(bitmap, *volume, colours, *curve, analysis, 12, 3);
    EXPECT_FALSE(near(129, 105));
    EXPECT_EQ(bitmap.pixel(129, 129), BoundaryCentreColour);
}

} // namespace
