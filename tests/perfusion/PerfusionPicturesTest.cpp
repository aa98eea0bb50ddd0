// The perfusion pictures pixel by pixel: the uptake scale, the rings of the extent's slices,
// the abnormal samples black, the segments in their uptake's colour, grey without limits.
#include "PerfusionPictures.h"
#include "PolarRaster.h"

#include <gtest/gtest.h>

#include <memory>

namespace perfusion {
namespace {

TEST(PerfusionPictures, TheUptakeScaleIsTheProgramsTableOverAHundredPercent)
{
    // Entry trunc(u * 512 / 100): 0 black, 25 % entry 128 (blue), 50 % entry 256 (green),
    // 75 % entry 384 (yellow), 100 % and above entry 511.
    EXPECT_EQ(UptakeColour(-5), Rgb(0, 0, 0));
    EXPECT_EQ(UptakeColour(0), Rgb(0, 0, 0));
    EXPECT_EQ(UptakeColour(25), Rgb(0, 0, 255));
    EXPECT_EQ(UptakeColour(50), Rgb(0, 255, 0));
    EXPECT_EQ(UptakeColour(75), Rgb(255, 255, 0));
    EXPECT_EQ(UptakeColour(100), Rgb(255, 1, 0));
    EXPECT_EQ(UptakeColour(180), Rgb(255, 1, 0));
}

TEST(PerfusionPictures, OneRingPerSliceAndTheAbnormalSamplesBlack)
{
    // Extent 5..8: four rings of outer radii 34, 68, 102, 136. Uptake 25 % in slice 5, 50 % in
    // slice 6, 75 % in 7 and 100 % in 8; one abnormal sample, ray 8 of slice 7.
    auto n = std::make_unique<PerfusionNumbers>();
    n->apex = 5;
    n->base = 8;
    n->hasLimits = true;
    for (int i = 0; i < Rays; ++i)
        for (int s = 4; s < 8; ++s)
            n->uptake[s][i] = 25.0 * (s - 3);
    n->abnormal[6][8] = true;
    Bitmap uptake(PictureWidth, PictureHeight), defect(PictureWidth, PictureHeight);
    DrawPerfusionPicture(uptake, *n, PerfusionPicture::Uptake);
    DrawPerfusionPicture(defect, *n, PerfusionPicture::Defect);
    // Straight up from the centre (150, 150) at column 149 (pixel centres 0.5 left of the
    // vertical, so in ray 8, 90..95.6 degrees) and rows at 20, 50, 90 and 130 pixels up.
    const struct {
        int row;
        uint32_t colour;
    } rings[] = {{130, UptakeColour(25)}, {100, UptakeColour(50)}, {60, UptakeColour(75)}, {20, UptakeColour(100)}};
    for (const auto &r : rings) {
        EXPECT_EQ(uptake.pixel(149, r.row), r.colour) << r.row;
        EXPECT_EQ(defect.pixel(149, r.row), r.row == 60 ? AbnormalBlack : r.colour) << r.row;
    }
    // Ray 7 of the same ring (column 150, just right of the vertical) is not abnormal.
    EXPECT_EQ(defect.pixel(150, 60), UptakeColour(75));
    // Without limits the defect map is grey; the uptake map stays.
    n->hasLimits = false;
    DrawPerfusionPicture(defect, *n, PerfusionPicture::Defect);
    EXPECT_EQ(defect.pixel(149, 60), NoDataGrey);
    // The same disc as the polar rasteriser's with the four rings.
    const PolarRaster disc(PolarCentreX, PolarCentreY, PolarRadius);
    const int radii[] = {34, 68, 102, 136};
    int ring = -1, ray = -1;
    ASSERT_TRUE(disc.rayAt(radii, 4, 149, 60, ring, ray));
    EXPECT_EQ(ring, 2);
    EXPECT_EQ(ray, 8);
}

TEST(PerfusionPictures, SegmentsInTheColourOfTheirUptake)
{
    auto n = std::make_unique<PerfusionNumbers>();
    n->apex = 3;
    n->base = 12;
    n->hasLimits = true;
    for (int g = 0; g < SegmentCount; ++g)
        n->segments[g].uptake = {true, 80};
    n->segments[16].uptake = {true, 25}; // the apex
    n->segments[3].uptake = {true, 50};  // basal inferior, 240..300 degrees, outermost ring
    n->segments[5].uptake = {};          // basal anterolateral without profiles
    Bitmap bitmap(PictureWidth, PictureHeight);
    DrawPerfusionPicture(bitmap, *n, PerfusionPicture::Segments);
    EXPECT_EQ(bitmap.pixel(148, 148), UptakeColour(25));
    EXPECT_EQ(bitmap.pixel(148, 270), UptakeColour(50)); // 120 below the centre
    EXPECT_EQ(bitmap.pixel(148, 30), UptakeColour(80));  // basal anterior
    EXPECT_EQ(bitmap.pixel(265, 110), NoDataGrey);       // basal anterolateral, about 19 degrees
    n->hasLimits = false;
    DrawPerfusionPicture(bitmap, *n, PerfusionPicture::Segments);
    EXPECT_EQ(bitmap.pixel(148, 270), NoDataGrey);
}

} // namespace
} // namespace perfusion
