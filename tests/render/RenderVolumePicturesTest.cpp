// The text of the volume curve: the unit, the ejection fraction and the key in the title row,
// the numbers of both axes outside the plot, and the plot itself untouched by any of it.
#include "RenderVolumePictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace function;

namespace {

constexpr uint32_t White = Rgb(255, 255, 255);

// A curve made by hand: 120 at phase 1 falling by 10 a phase to 50 at phase 8, then up by 8 a
// phase to 114, in mL with a pixel size. EF = (120 - 50) / 120 = 58.333... %.
std::unique_ptr<VolumeCurve> HandCurve(bool millilitres = true)
{
    auto c = std::make_unique<VolumeCurve>();
    c->status = VolumeStatus::Ok;
    c->apex = 3;
    c->base = 12;
    c->millilitres = millilitres;
    c->pixelMm = millilitres ? 6.4 : 0.0;
    for (int p = 1; p <= Phases; ++p)
        c->volume[p - 1] = c->voxels[p - 1] = p <= 8 ? 120.0 - 10 * (p - 1) : 50.0 + 8 * (p - 8);
    c->edPhase = 1;
    c->esPhase = 8;
    c->edv = {true, 120};
    c->esv = {true, 50};
    c->efPercent = {true, 70.0 / 120.0 * 100.0};
    return c;
}

int Count(const Bitmap &b, uint32_t colour, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += b.pixel(x, y) == colour;
    return n;
}

int Changed(const Bitmap &a, const Bitmap &b, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(VolumeCurveText, TextStaysOutsideThePlotAndTheKeyTakesTheMarksColours)
{
    const auto curve = HandCurve();
    Bitmap text(VolumeCurveWidth, VolumeCurveHeight), shapes(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(text, *curve);
    DrawVolumeCurve(shapes, *curve);
    const VolumeRect &p = VolumePlot;
    // Inside the axes nothing changes: the curve, the marks and the grid are the canvas's own.
    EXPECT_EQ(Changed(text, shapes, p.left, p.top, p.right, p.bottom), 0);
    // The title row holds white text (unit, EF) and the key: red for ED, blue for ES, and no
    // other colour; the key's two words lie side by side, ED first.
    EXPECT_GT(Count(text, White, 0, 0, VolumeCurveWidth, 18), 60);
    const int red = Count(text, VolumeEdColour, 0, 0, VolumeCurveWidth, 18);
    const int blue = Count(text, VolumeEsColour, 0, 0, VolumeCurveWidth, 18);
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_EQ(Changed(text, shapes, 0, 0, VolumeCurveWidth, 18), Count(text, White, 0, 0, VolumeCurveWidth, 18) + red + blue);
    int lastRed = 0, firstBlue = VolumeCurveWidth;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < VolumeCurveWidth; ++x) {
            if (text.pixel(x, y) == VolumeEdColour)
                lastRed = std::max(lastRed, x);
            if (text.pixel(x, y) == VolumeEsColour)
                firstBlue = std::min(firstBlue, x);
        }
    EXPECT_LT(lastRed, firstBlue);
    // A number beside each of the five grid lines (0, 50, 100, 150 and 200 mL), right of the
    // picture's edge and left of the axis; phase numbers under the axis.
    for (int g = 0; g <= 4; ++g) {
        const int row = VolumeCurveRow(g / 4.0, 1.0);
        EXPECT_GT(Count(text, White, 0, row - 4, p.left - 2, row + 4), 4) << "grid line " << g;
    }
    for (int phase : {1, 4, 8, 12, 16}) {
        const int x = VolumeCurveColumn(phase);
        EXPECT_GT(Count(text, White, x - 4, p.bottom + 4, x + 5, VolumeCurveHeight), 4) << "phase " << phase;
    }
    EXPECT_EQ(Count(text, White, p.left - 2, p.bottom + 4, p.left + 1, VolumeCurveHeight) > 0, true);
}

TEST(VolumeCurveText, TheUnitFollowsThePixelSize)
{
    Bitmap millilitres(VolumeCurveWidth, VolumeCurveHeight), voxels(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(millilitres, *HandCurve(true));
    RenderVolumeCurve(voxels, *HandCurve(false));
    // Only the title differs: "Volume (mL)" is shorter than "Volume (voxels)", and the key moves along with it.
    EXPECT_GT(Changed(millilitres, voxels, 0, 0, VolumeCurveWidth, 18), 20);
    EXPECT_EQ(Changed(millilitres, voxels, 0, 18, VolumeCurveWidth, VolumeCurveHeight), 0);
    int widest[2] = {0, 0};
    const Bitmap *b[2] = {&millilitres, &voxels};
    for (int k = 0; k < 2; ++k)
        for (int x = 0; x < VolumeCurveWidth; ++x)
            for (int y = 0; y < 18; ++y)
                if (b[k]->pixel(x, y) == VolumeEdColour && widest[k] == 0)
                    widest[k] = x;
    EXPECT_LT(widest[0], widest[1]); // the key starts further right after the longer title
}

// A study that is not gated has volumes but no end-systole (phase 0): the key names ED alone.
// It once read "ES 0" in the window, the report and corvista-render.
TEST(VolumeCurveText, AnUngatedCurveHasNoEndSystoleInItsKey)
{
    std::unique_ptr<VolumeCurve> gated = HandCurve(), ungated = HandCurve();
    for (double &v : ungated->volume)
        v = 120.0;
    ungated->esPhase = 0;
    ungated->esv = {};
    ungated->efPercent = {};
    Bitmap a(VolumeCurveWidth, VolumeCurveHeight), b(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(a, *gated);
    RenderVolumeCurve(b, *ungated);
    EXPECT_GT(Count(a, VolumeEsColour, 0, 0, VolumeCurveWidth, 18), 20);
    EXPECT_EQ(Count(b, VolumeEsColour, 0, 0, VolumeCurveWidth, 18), 0) << "no ES in the key";
    EXPECT_EQ(Count(b, VolumeEdColour, 0, 0, VolumeCurveWidth, 18), Count(a, VolumeEdColour, 0, 0, VolumeCurveWidth, 18))
        << "the ED key as before";
}

TEST(VolumeCurveText, WithoutVolumesTheReasonStandsInThePlot)
{
    auto curve = std::make_unique<VolumeCurve>(); // NoWall: an all-zero study
    Bitmap text(VolumeCurveWidth, VolumeCurveHeight), shapes(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(text, *curve);
    DrawVolumeCurve(shapes, *curve);
    const VolumeRect &p = VolumePlot;
    EXPECT_GT(Count(text, White, p.left + 2, p.top + 2, p.right - 2, p.bottom - 2), 100); // the reason
    for (uint32_t colour : {VolumeEdColour, VolumeEsColour, VolumeLineColour})
        EXPECT_EQ(Count(text, colour, 0, 0, VolumeCurveWidth, VolumeCurveHeight), 0);
    // No volume numbers beside the grid lines.
    EXPECT_EQ(Changed(text, shapes, 0, 20, p.left - 1, p.bottom), 0);
    // A bitmap of another size is made the curve's size.
    Bitmap small(10, 10);
    RenderVolumeCurve(small, *curve);
    EXPECT_EQ(small.width(), VolumeCurveWidth);
    EXPECT_EQ(small.height(), VolumeCurveHeight);
    // The image is the bitmap's pixels.
    const QImage image = RenderVolumeCurve(*curve);
    ASSERT_EQ(image.size(), QSize(VolumeCurveWidth, VolumeCurveHeight));
    for (int y = 0; y < VolumeCurveHeight; y += 7)
        for (int x = 0; x < VolumeCurveWidth; x += 5)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu, text.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
}

TEST(VolumeCurveText, NumbersAsTheyAreWritten)
{
    auto curve = HandCurve();
    EXPECT_EQ(VolumeCurveEfText(*curve).toStdString(), "EF 58.3 %");
    curve->efPercent = {true, 0.0}; // a cavity that does not change
    EXPECT_EQ(VolumeCurveEfText(*curve).toStdString(), "EF 0.0 %");
    curve->efPercent = {true, std::nan("")};
    EXPECT_EQ(VolumeCurveEfText(*curve).toStdString(), "EF \u2013");
    curve->efPercent = {};
    EXPECT_EQ(VolumeCurveEfText(*curve).toStdString(), "EF \u2013");
    curve->efPercent = {true, 40.0};
    curve->status = VolumeStatus::NoWall;
    EXPECT_EQ(VolumeCurveEfText(*curve).toStdString(), "EF \u2013");

    const std::pair<double, const char *> axis[] = {
        {0, "0"}, {150, "150"}, {12.5, "12.5"}, {0.125, "0.125"}, {1250, "1250"}, {2.5, "2.5"}, {20000, "20000"},
    };
    for (const auto &[value, text] : axis)
        EXPECT_EQ(VolumeAxisText(value).toStdString(), text) << value;
}

} // namespace
