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

TEST(PolarRaster, CellsMadeOnceAndRaysOfTheCallersOwn)
{
    // The disc of the first case, its cells painted from a table of colours.
    const PolarRaster disc(20, 20, 8);
    const int radii[] = {4, 8};
    const PolarCells cells = disc.rayCells(radii, 2);
    uint32_t colours[2 * 64];
    for (int ring = 0; ring < 2; ++ring)
        for (int ray = 0; ray < 64; ++ray)
            colours[ring * 64 + ray] = Code(ring, ray);
    Bitmap painted(40, 40, Rgb(1, 2, 3));
    cells.paint(painted, colours);
    EXPECT_EQ(painted.pixel(19, 15), Code(1, 9));
    EXPECT_EQ(painted.pixel(23, 20), Code(0, 54));
    EXPECT_EQ(painted.pixel(12, 12), Rgb(1, 2, 3)) << "the square's corner lies outside the disc";
    EXPECT_EQ(cells.at(12, 12), PolarCells::Outside);
    EXPECT_EQ(cells.at(0, 0), PolarCells::Outside) << "off the square";
    EXPECT_EQ(cells.at(19, 15), 64 + 9);

    // Over a base: the disc's pixels from the colours, every other one from the base.
    Bitmap base(40, 40, Rgb(9, 9, 9)), over(40, 40, Rgb(0, 0, 0));
    base.setPixel(0, 39, Rgb(5, 6, 7));
    cells.paintOver(over, base, colours);
    EXPECT_EQ(over.pixel(0, 39), Rgb(5, 6, 7));
    EXPECT_EQ(over.pixel(12, 12), Rgb(9, 9, 9));
    EXPECT_EQ(over.pixel(19, 15), Code(1, 9));

    // Rays given by the caller: every ray starting where the next one would by default turns
    // the wedges back by one, so (19, 15) at 96.3 degrees, in [95.6, 101.25), is now ray 8.
    PolarRayPoints points{};
    for (int n = 0; n <= 64; ++n)
        disc.directionPoint(45 + 5.625 * (n + 1), points[std::size_t(n)].x, points[std::size_t(n)].y);
    const PolarRaster turned(20, 20, 8, points);
    Bitmap bitmap(40, 40, Rgb(1, 2, 3));
    turned.fillRays(bitmap, radii, 2, colours);
    EXPECT_EQ(bitmap.pixel(19, 15), Code(1, 8));
    EXPECT_EQ(bitmap.pixel(23, 20), Code(0, 53));
    EXPECT_EQ(bitmap.pixel(12, 12), Rgb(1, 2, 3));
}

} // namespace
