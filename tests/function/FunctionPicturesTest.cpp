// The regional function's pictures from numbers filled in by hand: the colour scales, the
// segment and wedge each pixel falls in, grey for what is left out, the histogram's bars.
// The expected pixels are worked out from the geometry: the disc's centre is the corner
// point (150, 150), so pixel (x, y) has its centre at (x + 0.5, y + 0.5).
#include "FunctionPictures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace function;

namespace {

constexpr uint32_t Black = Rgb(0, 0, 0), White = Rgb(255, 255, 255), Grey = Rgb(128, 128, 128);
constexpr uint32_t Green = Rgb(0, 255, 0), Red = Rgb(255, 1, 0), Blue = Rgb(0, 0, 255);

std::unique_ptr<RegionalFunction> Numbers(int apex = 3, int base = 10)
{
    auto n = std::make_unique<RegionalFunction>();
    n->apex = apex;
    n->base = base;
    n->edPhase = 1;
    n->esPhase = 7;
    return n;
}

Bitmap Picture()
{
    return Bitmap(PictureWidth, PictureHeight, Rgb(1, 2, 3));
}

TEST(FunctionColourScales, WtOnTheProgramTableAndPhaseOnTheHueWheel)
{
    struct Case {
        double value;
        uint32_t wt;    // entry trunc(value * 512 / 60) of the black-blue-green-yellow-red table
        uint32_t phase; // hue wheel
    } cases[] = {
        {-10, Black, Rgb(255, 0, 43)}, // 350 degrees: blue 255 - trunc(255 * 50 / 60)
        {0, Black, Rgb(255, 0, 0)},
        {7.5, Rgb(0, 0, 128), Rgb(255, 31, 0)},   // entry 64; 255 * 7.5 / 60 = 31.9
        {15, Blue, Rgb(255, 63, 0)},              // entry 128
        {30, Green, Rgb(255, 127, 0)},            // entry 256
        {45, Rgb(255, 255, 0), Rgb(255, 191, 0)}, // entry 384
        {60, Red, Rgb(255, 255, 0)},              // entry 511 (512 brought into range)
        {120, Red, Rgb(0, 255, 0)},
        {180, Red, Rgb(0, 255, 255)},
        {240, Red, Rgb(0, 0, 255)},
        {270, Red, Rgb(127, 0, 255)},
        {300, Red, Rgb(255, 0, 255)},
        {360, Red, Rgb(255, 0, 0)},
        {840, Red, Rgb(0, 255, 0)}, // 720 + 120
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WtColour(c.value), c.wt) << c.value;
        EXPECT_EQ(PhaseColour(c.value), c.phase) << c.value;
    }
}

// A pixel inside each segment, well away from its borders, chosen on the picture by hand.
struct SegmentPixel {
    int segment, x, y;
};
constexpr SegmentPixel SegmentPixels[] = {
    {1, 150, 31},  // basal anterior: straight up, radius 118.5
    {2, 46, 90},   // basal anteroseptal: 150 degrees, radius 119
    {3, 46, 209},  // basal inferoseptal: 210 degrees
    {4, 150, 269}, // basal inferior: straight down
    {5, 253, 209}, // basal inferolateral: 330 degrees
    {6, 253, 90},  // basal anterolateral: 30 degrees
    {7, 150, 65},  // mid anterior: radius 84.5
    {8, 76, 107},  // mid anteroseptal: 150 degrees, radius 85
    {9, 76, 192},   {10, 150, 235}, {11, 223, 192}, {12, 223, 107}, {13, 150, 99}, // apical anterior: radius 50.5
    {14, 100, 150},                                                                // apical septal: to the left
    {15, 150, 200},                                                                // apical inferior
    {16, 200, 149},                                                                // apical lateral: to the right
    {17, 150, 150},                                                                // apex
};

TEST(SegmentMap, EachSegmentInItsPlaceInTheColourOfItsThickening)
{
    for (const SegmentPixel &shown : SegmentPixels) {
        auto numbers = Numbers();
        SegmentNumbers &s = numbers->segments[shown.segment - 1];
        s.profiles = 5;
        s.wtPercent = {true, 30};
        Bitmap bitmap = Picture();
        DrawSegmentMap(bitmap, *numbers);
        for (const SegmentPixel &p : SegmentPixels)
            EXPECT_EQ(bitmap.pixel(p.x, p.y), p.segment == shown.segment ? Green : Grey)
                << "segment " << shown.segment << " shown, pixel of segment " << p.segment;
    }
}

TEST(SegmentMap, OutlineBoundariesAndLegend)
{
    auto numbers = Numbers();
    for (SegmentNumbers &s : numbers->segments)
        s = {3, {true, 100}, {true, 130}, {true, 30}, {true, 90}};
    Bitmap bitmap = Picture();
    DrawSegmentMap(bitmap, *numbers);
    EXPECT_EQ(bitmap.pixel(5, 5), Black) << "outside the disc";
    EXPECT_EQ(bitmap.pixel(150, 13), White) << "the outline, radius 137, touches row 13";
    EXPECT_EQ(bitmap.pixel(150, 14), Green) << "the disc, radius 136, starts at row 14";
    EXPECT_EQ(bitmap.pixel(150, 116), White) << "the circle between apex and apical ring, radius 34";
    EXPECT_EQ(bitmap.pixel(150, 117), Green);
    EXPECT_EQ(bitmap.pixel(220, 150), White) << "the line at 0 degrees between 11 and 12";
    EXPECT_EQ(bitmap.pixel(220, 160), Green);
    // The legend, column c showing (c + 0.5) * 60 / 192 %: 0.16 % (entry 1) on the left, 59.8 %
    // (entry 510) on the right, 30.2 % (entry 257) in the middle, and the grey swatch.
    EXPECT_EQ(bitmap.pixel(LegendStrip.left, LegendStrip.top), Rgb(0, 0, 2));
    EXPECT_EQ(bitmap.pixel(LegendStrip.right - 1, LegendStrip.bottom - 1), Rgb(255, 3, 0));
    EXPECT_EQ(bitmap.pixel(LegendStrip.left + 96, LegendStrip.top + 5), Rgb(2, 255, 0));
    EXPECT_EQ(bitmap.pixel(LegendSwatch.left + 3, LegendSwatch.top + 3), Grey);
}

TEST(SegmentMap, NoSegmentHasAColourWhenTheInputsAreRefused)
{
    auto numbers = Numbers();
    numbers->segments[0] = {3, {true, 100}, {true, 130}, {true, 30}, {true, 90}};
    numbers->error = InputError::EdEqualsEs;
    Bitmap bitmap = Picture();
    DrawSegmentMap(bitmap, *numbers);
    for (const SegmentPixel &p : SegmentPixels)
        EXPECT_EQ(bitmap.pixel(p.x, p.y), Grey) << p.segment;
}

TEST(SegmentMap, ValuesAreCentredInTheirSegments)
{
    // The label of a segment lies in that segment: the same table of pixels, read the other way.
    auto numbers = Numbers();
    for (const SegmentPixel &shown : SegmentPixels) {
        for (SegmentNumbers &s : numbers->segments)
            s = {};
        numbers->segments[shown.segment - 1] = {1, {true, 10}, {true, 13}, {true, 30}, {}};
        Bitmap bitmap = Picture();
        DrawSegmentMap(bitmap, *numbers);
        const PicturePoint c = SegmentLabelCentre(shown.segment);
        EXPECT_EQ(bitmap.pixel(c.x, c.y), Green) << shown.segment;
    }
    EXPECT_EQ(SegmentLabelCentre(17).x, 150);
    EXPECT_EQ(SegmentLabelCentre(1).y, 150 - 119) << "basal ring from radius 102 to 136";
}

// Every profile of the extent 3..10 included with `wt` and phase 120 (green on both maps).
std::unique_ptr<RegionalFunction> UniformProfiles(double wt)
{
    auto numbers = Numbers(3, 10);
    for (int s = 2; s <= 9; ++s)
        for (ProfileNumbers &p : numbers->profiles[s]) {
            p.included = true;
            p.hasPhase = true;
            p.wtPercent = wt;
            p.phaseDeg = 120;
        }
    return numbers;
}

TEST(ProfileMap, RingsFromApexToBaseAndTheWedgesOfTheRays)
{
    auto numbers = UniformProfiles(30);
    // Slice 10 (the outermost of 8 rings, radius 119..136), ray 24 (180 to 185.6 degrees):
    // left out.
    numbers->profiles[9][24].included = false;
    // Slice 4 (ring 1, radius 17..34), ray 8 (90 to 95.6 degrees): 60 %, red.
    numbers->profiles[3][8].wtPercent = 60;
    Bitmap bitmap = Picture();
    DrawProfileMap(bitmap, *numbers, ProfileMapKind::Wt);

    EXPECT_EQ(bitmap.pixel(20, 150), Grey) << "left of the centre, just below it: ray 24";
    EXPECT_EQ(bitmap.pixel(20, 149), Green) << "just above it: ray 23";
    EXPECT_EQ(bitmap.pixel(5, 150), Black) << "beyond the disc";
    EXPECT_EQ(bitmap.pixel(14, 150), Grey) << "the rim still belongs to the basal slice";
    // Column 149 above the centre lies in ray 8's wedge; ring 1 holds the pixels whose doubled
    // offsets (-1, 2y + 1 - 300) lie within radius 68 but not 34: rows 116 .. 132.
    EXPECT_EQ(bitmap.pixel(149, 115), Green);
    EXPECT_EQ(bitmap.pixel(149, 116), Red);
    EXPECT_EQ(bitmap.pixel(149, 132), Red);
    EXPECT_EQ(bitmap.pixel(149, 133), Green);
    EXPECT_EQ(bitmap.pixel(150, 125), Green) << "right of the vertical: ray 7";
    EXPECT_EQ(bitmap.pixel(150, 13), White) << "the outline";
}

TEST(ProfileMap, PhaseOnTheHueWheelAndGreyWithoutPhase)
{
    auto numbers = UniformProfiles(30);
    numbers->profiles[9][24].hasPhase = false; // included, but a flat curve has no phase
    numbers->profiles[9][40].phaseDeg = 240;   // straight down, ray 40: 270 to 275.6 degrees
    numbers->profiles[9][8].included = false;
    Bitmap bitmap = Picture();
    DrawProfileMap(bitmap, *numbers, ProfileMapKind::Phase);
    EXPECT_EQ(bitmap.pixel(20, 150), Grey);
    EXPECT_EQ(bitmap.pixel(150, 280), Blue);
    EXPECT_EQ(bitmap.pixel(149, 280), Green) << "ray 39";
    EXPECT_EQ(bitmap.pixel(149, 20), Grey);
    EXPECT_EQ(bitmap.pixel(150, 150), Green);
    // The cyclic legend: red at both ends.
    EXPECT_EQ(RedOf(bitmap.pixel(LegendStrip.left, LegendStrip.top)), 255);
    EXPECT_EQ(RedOf(bitmap.pixel(LegendStrip.right - 1, LegendStrip.top)), 255);
    EXPECT_EQ(GreenOf(bitmap.pixel(LegendStrip.right - 1, LegendStrip.top)), 0);
}

// A study that is not gated has no end-systole, and its profiles no thickening: they were drawn
// black, the colour of 0 %, as if no wall thickened. They are grey, as the segments' dashes are.
TEST(ProfileMap, NoThickeningIsDrawnWithoutAnEndSystole)
{
    auto numbers = UniformProfiles(0);
    numbers->esPhase = 0;
    Bitmap bitmap = Picture();
    DrawProfileMap(bitmap, *numbers, ProfileMapKind::Wt);
    EXPECT_EQ(bitmap.pixel(149, 125), Grey) << "slice 4, ray 8";
    EXPECT_EQ(bitmap.pixel(20, 150), Grey) << "slice 10, ray 24";
    EXPECT_EQ(bitmap.pixel(5, 150), Black) << "beyond the disc";
    numbers->esPhase = 7; // with one, 0 % is black
    DrawProfileMap(bitmap, *numbers, ProfileMapKind::Wt);
    EXPECT_EQ(bitmap.pixel(149, 125), Black);
}

TEST(ProfileMap, ShortAndFullExtentsAndRefusedInputs)
{
    struct Case {
        int apex, base;
        int x, y;          // a pixel on the vertical above the centre, column 149
        int expectedSlice; // whose ray-8 profile colours it, 1-based
    } cases[] = {
        // 16 rings, outer radii trunc(8.5 (j + 1)): 8, 17, ..., 127, 136. Doubled offsets
        // (-1, 2y + 1 - 300): row 142 gives 1 + 15^2 <= 16^2, ring 0; row 141 1 + 17^2, ring 1.
        {1, 16, 149, 142, 1},
        {1, 16, 149, 141, 2},
        {1, 16, 149, 15, 16}, // 1 + 269^2 lies between 254^2 and 272^2: the rim
        // 4 rings of 34: row 82 gives 1 + 135^2 <= 136^2, ring 1; row 81 1 + 137^2, ring 2.
        {5, 8, 149, 82, 6},
        {5, 8, 149, 81, 7},
    };
    for (const Case &c : cases) {
        auto numbers = Numbers(c.apex, c.base);
        for (int s = c.apex; s <= c.base; ++s)
            for (ProfileNumbers &p : numbers->profiles[s - 1]) {
                p.included = true;
                p.wtPercent = s == c.expectedSlice ? 30 : 60;
            }
        Bitmap bitmap = Picture();
        DrawProfileMap(bitmap, *numbers, ProfileMapKind::Wt);
        EXPECT_EQ(bitmap.pixel(c.x, c.y), Green) << c.apex << ".." << c.base << " at row " << c.y;
    }
    auto refused = UniformProfiles(30);
    refused->error = InputError::ExtentTooShort;
    Bitmap bitmap = Picture();
    DrawProfileMap(bitmap, *refused, ProfileMapKind::Wt);
    EXPECT_EQ(bitmap.pixel(150, 150), Grey);
    EXPECT_EQ(bitmap.pixel(20, 150), Grey);
}

TEST(PhaseHistogram, TenDegreeBarsScaledToTheFullest)
{
    auto numbers = Numbers();
    numbers->global.histogram[5] = 10;  // bar 0
    numbers->global.histogram[90] = 12; // bar 9: 12 + 8
    numbers->global.histogram[99] = 8;
    numbers->global.histogram[359] = 5; // bar 35
    numbers->global.meanPhaseDeg = {true, 180};
    EXPECT_EQ(HistogramBarCount(numbers->global, 0), 10);
    EXPECT_EQ(HistogramBarCount(numbers->global, 9), 20);
    EXPECT_EQ(HistogramBarCount(numbers->global, 10), 0);
    EXPECT_EQ(HistogramBarCount(numbers->global, 35), 5);

    Bitmap bitmap = Picture();
    DrawPhaseHistogram(bitmap, *numbers);
    // Bar 0, columns 38..43, 200 * 10 / 20 = 100 high, in the colour of 5 degrees.
    const uint32_t fiveDegrees = Rgb(255, 21, 0);
    EXPECT_EQ(bitmap.pixel(40, 229), fiveDegrees);
    EXPECT_EQ(bitmap.pixel(43, 130), fiveDegrees);
    EXPECT_EQ(bitmap.pixel(40, 129), Black);
    EXPECT_EQ(bitmap.pixel(44, 229), Black) << "the gap after bar 0";
    EXPECT_EQ(bitmap.pixel(45, 229), Black) << "bar 1 is empty";
    // Bar 9 from column 101, the full 200 rows.
    EXPECT_EQ(bitmap.pixel(101, 30), PhaseColour(95));
    EXPECT_EQ(bitmap.pixel(103, 29), Black);
    // Bar 35 from column 283, 50 rows, 355 degrees.
    EXPECT_EQ(bitmap.pixel(288, 180), Rgb(255, 0, 22));
    EXPECT_EQ(bitmap.pixel(288, 179), Black);
    // The mean phase, 180 degrees at column 38 + 126, dotted from row 30.
    EXPECT_EQ(bitmap.pixel(164, 30), White);
    EXPECT_EQ(bitmap.pixel(164, 31), Black);
    // The axes and the tick at 90 degrees.
    EXPECT_EQ(bitmap.pixel(37, 230), White);
    EXPECT_EQ(bitmap.pixel(290, 230), White);
    EXPECT_EQ(bitmap.pixel(37, 100), White);
    EXPECT_EQ(bitmap.pixel(101, 233), White);
    EXPECT_EQ(bitmap.pixel(102, 233), Black);
    // The scale beneath: 0.7 degrees at its first column.
    EXPECT_EQ(bitmap.pixel(38, 244), Rgb(255, 3, 0));
}

TEST(PhaseHistogram, BarHeightsAndColumns)
{
    struct Case {
        int count, largest, height;
    } cases[] = {
        {500, 500, 200}, {3, 7, 85}, {1, 500, 1}, {0, 500, 0}, {5, 0, 0}, {-1, 10, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HistogramBarHeight(c.count, c.largest), c.height) << c.count << "/" << c.largest;
    EXPECT_EQ(HistogramColumn(0), 38);
    EXPECT_EQ(HistogramColumn(90), 101);
    EXPECT_EQ(HistogramColumn(359.9), 289);
    EXPECT_EQ(HistogramColumn(-90), 227);
}

TEST(PhaseHistogram, NothingButTheAxesWithoutNumbers)
{
    auto numbers = Numbers();
    numbers->global.histogram[5] = 10;
    numbers->global.meanPhaseDeg = {true, 180};
    numbers->error = InputError::ExtentOutOfRange;
    Bitmap bitmap = Picture();
    DrawPhaseHistogram(bitmap, *numbers);
    EXPECT_EQ(bitmap.pixel(40, 229), Black);
    EXPECT_EQ(bitmap.pixel(164, 30), Black);
    EXPECT_EQ(bitmap.pixel(37, 230), White);
}

} // namespace
