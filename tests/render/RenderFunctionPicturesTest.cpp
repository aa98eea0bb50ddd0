// The text of the regional function's pictures: where it goes, in which colour, and that it
// leaves the shapes of the raster canvas untouched everywhere else.
#include "RenderFunctionPictures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace function;

namespace {

// Segment values must be drawn in exactly one of these two inks, and the tests compare pixels
// against them for equality.
constexpr uint32_t Black = Rgb(0, 0, 0), White = Rgb(255, 255, 255);

// Builds regional numbers with apex 2 and base 12, giving all of the segments the same values, wt
// among them, so one wt sets the fill colour of every segment on the map.
std::unique_ptr<RegionalFunction> SegmentNumbersOf(double wt)
{
    auto n = std::make_unique<RegionalFunction>();
    n->apex = 2;
    n->base = 12;
    for (SegmentNumbers &s : n->segments)
        s = {4, {true, 100}, {true, 100 + wt}, {true, wt}, {true, 120}};
    return n;
}

// Pixels that differ between the picture with text and the shapes alone, within a box.
int ChangedPixels(const Bitmap &text, const Bitmap &shapes, int left, int top, int right, int bottom)
{
    // Any difference in colour counts, so antialiased text shows up here as well as solid ink.
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            changed += text.pixel(x, y) != shapes.pixel(x, y);
    return changed;
}

TEST(FunctionPictureText, SegmentValuesInBlackOnLightAndWhiteOnDarkColours)
{
    struct Case {
        double wt;
        uint32_t ink;
    } cases[] = {{30, Black} /* green */,
                 {5, White} /* dark blue */,
                 {50, Black} /* orange, (255, 171, 0) */,
                 {56, White} /* red, (255, 69, 0) */};
    // Each case is drawn twice, once with its text and once as shapes alone; any pixel that
    // differs between the two was written by the text.
    for (const Case &c : cases) {
        auto numbers = SegmentNumbersOf(c.wt);
        Bitmap text(PictureWidth, PictureHeight), shapes(PictureWidth, PictureHeight);
        RenderFunctionPicture(text, *numbers, FunctionPicture::SegmentWt);
        DrawSegmentMap(shapes, *numbers);
        const uint32_t fill = WtColour(c.wt);
        for (int s = 1; s <= 17; ++s) {
            const PicturePoint p = SegmentLabelCentre(s);
            int ink = 0, other = 0;
            // A 28 by 20 pixel box centred on the label. TextStaysInItsPlaces reuses the same box,
            // so a label that grows past it fails both tests.
            for (int y = p.y - 10; y < p.y + 10; ++y)
                for (int x = p.x - 14; x < p.x + 14; ++x) {
                    if (text.pixel(x, y) == shapes.pixel(x, y))
                        continue;
                    // Every changed pixel must be the expected ink; a pixel of any other colour
                    // means blending or the wrong ink.
                    ++(text.pixel(x, y) == c.ink ? ink : other);
                }
            EXPECT_GT(ink, 10) << "segment " << s << " at " << c.wt << " %";
            EXPECT_EQ(other, 0) << "segment " << s << ": one ink, no antialiasing";
        }
        // If the ink matched the fill, the text pixels would equal the shapes' pixels, and the ink
        // count above could never pass.
        EXPECT_NE(fill, c.ink);
    }
}

TEST(FunctionPictureText, TextStaysInItsPlaces)
{
    auto numbers = SegmentNumbersOf(30);
    // Forty profiles in histogram bin 100 give the histogram plot a bar. Every global value is
    // marked present, so each number is written.
    numbers->global.histogram[100] = 40;
    numbers->global.phasedProfiles = 40;
    numbers->global.meanPhaseDeg = {true, 100.5};
    numbers->global.phaseSdDeg = {true, 0};
    numbers->global.bandwidthDeg = {true, 0};
    numbers->global.entropyPercent = {true, 0};
    for (FunctionPicture picture : {FunctionPicture::SegmentWt, FunctionPicture::ProfileWt,
                                    FunctionPicture::ProfilePhase, FunctionPicture::PhaseHistogram}) {
        Bitmap text(PictureWidth, PictureHeight), shapes(PictureWidth, PictureHeight);
        RenderFunctionPicture(text, *numbers, picture);
        DrawFunctionPicture(shapes, *numbers, picture);
        // The test sums the changed pixels of the separate regions and requires the total to equal
        // this count. Text written anywhere else breaks that equality, which only holds while the
        // regions do not overlap.
        const int all = ChangedPixels(text, shapes, 0, 0, PictureWidth, PictureHeight);
        const int title = ChangedPixels(text, shapes, 0, 0, 140, 20);
        EXPECT_GT(title, 30) << FunctionPictureTitle(picture).toStdString();
        if (picture == FunctionPicture::PhaseHistogram) {
            // Besides the title: the count axis left of the plot, the phase labels and numbers
            // below the colour scale; nothing over the bars.
            const int axis = ChangedPixels(text, shapes, 0, 20, HistogramLeft - 1, HistogramBaseline + 10);
            const int below = ChangedPixels(text, shapes, 0, HistogramStrip.bottom, PictureWidth, PictureHeight);
            EXPECT_GT(axis, 10);
            EXPECT_GT(below, 200);
            EXPECT_EQ(title + axis + below, all);
        } else {
            // Besides the title and (on the segment map) the values: the legend's labels.
            const int legend =
                ChangedPixels(text, shapes, 0, LegendStrip.bottom, PictureWidth, PictureHeight) +
                ChangedPixels(text, shapes, LegendSwatch.right, LegendStrip.top, PictureWidth, LegendStrip.bottom);
            EXPECT_GT(legend, 30) << FunctionPictureTitle(picture).toStdString();
            int values = 0;
            if (picture == FunctionPicture::SegmentWt)
                for (int s = 1; s <= 17; ++s) {
                    const PicturePoint p = SegmentLabelCentre(s);
                    values += ChangedPixels(text, shapes, p.x - 14, p.y - 10, p.x + 14, p.y + 10);
                }
            EXPECT_EQ(title + legend + values, all) << FunctionPictureTitle(picture).toStdString();
        }
    }
}

TEST(FunctionPictureText, HistogramNumbersFollowTheNumbers)
{
    auto numbers = SegmentNumbersOf(30);
    numbers->global.meanPhaseDeg = {true, 100.5};
    numbers->global.phaseSdDeg = {true, 12.25};
    numbers->global.bandwidthDeg = {true, 40};
    numbers->global.entropyPercent = {true, 35.5};
    Bitmap a(PictureWidth, PictureHeight), b(PictureWidth, PictureHeight);
    RenderFunctionPicture(a, *numbers, FunctionPicture::PhaseHistogram);
    numbers->global.phaseSdDeg = {true, 48.75};
    RenderFunctionPicture(b, *numbers, FunctionPicture::PhaseHistogram);
    // Only the phase SD differs between a and b. So every changed pixel must fall in the 15-row
    // band that starts 22 pixels below the histogram strip, and the rows beneath it must match
    // exactly.
    const int line = HistogramStrip.bottom + 22;
    EXPECT_GT(ChangedPixels(a, b, 0, line, PictureWidth, line + 15), 0) << "the PSD line";
    EXPECT_EQ(ChangedPixels(a, b, 0, line + 15, PictureWidth, PictureHeight), 0) << "the other lines";
    // Refused inputs write dashes in place of every number.
    numbers->error = InputError::EdEqualsEs;
    Bitmap refused(PictureWidth, PictureHeight);
    RenderFunctionPicture(refused, *numbers, FunctionPicture::PhaseHistogram);
    EXPECT_GT(ChangedPixels(a, refused, 0, line, PictureWidth, PictureHeight), 0);
}

} // namespace
