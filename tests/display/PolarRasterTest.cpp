// The polar rasteriser: rings by the canvas's ellipse rule, wedges by its sector rule, every
// pixel of the disc coloured once, worked out by hand on small discs.
#include "PolarRaster.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

namespace {

// The colour that says which ring and ray (or sector) a pixel got.
uint32_t Code(int ring, int ray)
{
    return Rgb(uint8_t(10 + ring), uint8_t(ray), 77);
}

TEST(PolarRaster, RingsFollowTheEllipseRuleAndWedgesTheRays)
{
    // Centre (20, 20), radius 8, two rings of outer radii 4 and 8.
    const PolarRaster disc(20, 20, 8);
    EXPECT_EQ(disc.equalRingRadius(0, 2), 4);
    EXPECT_EQ(disc.equalRingRadius(1, 2), 8);
    EXPECT_EQ(disc.equalRingRadius(2, 3), 8);
    EXPECT_EQ(disc.equalRingRadius(0, 3), 2); // trunc(8 / 3)
    Bitmap bitmap(40, 40, Rgb(1, 2, 3));
    const int radii[] = {4, 8};
    disc.fillRays(bitmap, radii, 2, Code);
    struct Case {
        int x, y, ring, ray;
    };
    // Pixel centres and their screen angles: (20.5, 20.5) - (20, 20) is 45 degrees (ray 0 starts
    // there); (19, 15): centre 0.5 left and 4.5 up, 96.3 degrees, ray 9 [95.6, 101.25), and
    // (2 * 19 + 1 - 40)^2 + (2 * 15 + 1 - 40)^2 = 82 > 4 * 4^2: ring 1; (27, 20): 7.5 right and
    // 0.5 down, 356.2 degrees, ray 55 [354.4, 360); (23, 20): 351.9 degrees, ray 54, and ring 0
    // (49 + 1 = 50 <= 64); (19, 20) lies at 225 degrees, where ray 32 starts.
    const Case cases[] = {{20, 19, 0, 0}, {19, 15, 1, 9}, {27, 20, 1, 55}, {23, 20, 0, 54}, {20, 12, 1, 7},
                          {19, 20, 0, 32}};
    for (const Case &c : cases)
        EXPECT_EQ(bitmap.pixel(c.x, c.y), Code(c.ring, c.ray)) << c.x << "," << c.y;
    // Every pixel the canvas's fill of the disc holds is coloured, and nothing else.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inDisc = EllipseContains(12, 12, 28, 28, x, y);
            EXPECT_EQ(bitmap.pixel(x, y) != Rgb(1, 2, 3), inDisc) << x << "," << y;
            int ring = -1, ray = -1;
            EXPECT_EQ(disc.rayAt(radii, 2, x, y, ring, ray), inDisc);
            if (inDisc) {
                EXPECT_EQ(bitmap.pixel(x, y), Code(ring, ray));
            }
        }
}

TEST(PolarRaster, SectorsOfTheirOwnPerRing)
{
    // The apex disc whole, then quadrants from 45 degrees.
    const PolarRaster disc(50, 50, 20);
    Bitmap bitmap(100, 100);
    const int radii[] = {10, 20};
    disc.fillSectors(bitmap, radii, 2, {{0}, {45, 135, 225, 315}}, Code);
    EXPECT_EQ(bitmap.pixel(52, 48), Code(0, 0));
    EXPECT_EQ(bitmap.pixel(45, 45), Code(0, 0));
    EXPECT_EQ(bitmap.pixel(49, 35), Code(1, 0)); // straight up: anterior quadrant [45, 135)
    EXPECT_EQ(bitmap.pixel(35, 50), Code(1, 1)); // left
    EXPECT_EQ(bitmap.pixel(50, 65), Code(1, 2)); // down
    EXPECT_EQ(bitmap.pixel(65, 50), Code(1, 3)); // right: [315, 405)
    // On the 45-degree boundary, (60, 39) belongs to the sector that starts there; (61, 40), at
    // 39.6 degrees, to the one before.
    EXPECT_EQ(bitmap.pixel(60, 39), Code(1, 0));
    EXPECT_EQ(bitmap.pixel(61, 40), Code(1, 3));
    EXPECT_EQ(bitmap.pixel(50, 29), Rgb(0, 0, 0)) << "outside the disc";
}

} // namespace
