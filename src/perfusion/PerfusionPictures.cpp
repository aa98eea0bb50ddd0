/*
 * Draws the three perfusion pictures into a bitmap from a study's PerfusionNumbers.
 * DrawPerfusionPicture clears to the background, draws the chosen map (or a grey disc when the
 * extent or the limits it needs are absent), then always adds the outline and the legend. The
 * profile and segment maps share one PolarRaster disc, split into equal rings by equalRingRadius.
 * UptakeColour turns a percent into an entry of the program's colour table, and SegmentFill
 * applies it to each segment's mean uptake.
 */
#include "PerfusionPictures.h"

#include "ColourTable.h"
#include "PolarRaster.h"
#include "RasterCanvas.h"

#include <cmath>
#include <vector>

namespace perfusion {

namespace {

// Built on first use as a function-local static and shared by every picture afterwards.
const PolarRaster &Disc()
{
    static const PolarRaster disc(PolarCentreX, PolarCentreY, PolarRadius);
    return disc;
}

// The same test ComputePerfusion applies, so numbers it left empty (apex 0) are drawn grey.
bool HasExtent(const PerfusionNumbers &numbers)
{
    return numbers.apex >= 1 && function::ExtentLongEnough(numbers.apex, numbers.base) && numbers.base <= Slices;
}

void DrawOutline(Bitmap &bitmap)
{
    // One pixel outside the disc, so the outline does not cover the outermost ring.
    DrawEllipse(bitmap, PolarCentreX - PolarRadius - 1, PolarCentreY - PolarRadius - 1, PolarCentreX + PolarRadius + 1,
                PolarCentreY + PolarRadius + 1, function::PictureWhite);
}

void FillGrey(Bitmap &bitmap)
{
    FillEllipse(bitmap, PolarCentreX - PolarRadius, PolarCentreY - PolarRadius, PolarCentreX + PolarRadius,
                PolarCentreY + PolarRadius, NoDataGrey);
}

void DrawLegend(Bitmap &bitmap, bool abnormalSwatch)
{
    const function::PictureRect strip = function::LegendStrip;
    const int width = strip.right - strip.left;
    // Each column takes the colour at its centre: with a width of 200, column 0 shows 0.25 % and
    // the last 99.75 %.
    for (int c = 0; c < width; ++c)
        bitmap.fillRect(strip.left + c, strip.top, strip.left + c + 1, strip.bottom,
                        UptakeColour((c + 0.5) * 100.0 / width));
    if (abnormalSwatch) {
        const function::PictureRect swatch = function::LegendSwatch;
        // A white frame one pixel wider than the black swatch keeps it visible on the black
        // background.
        bitmap.fillRect(swatch.left - 1, swatch.top - 1, swatch.right + 1, swatch.bottom + 1, function::PictureWhite);
        bitmap.fillRect(swatch.left, swatch.top, swatch.right, swatch.bottom, AbnormalBlack);
    }
}

void DrawProfiles(Bitmap &bitmap, const PerfusionNumbers &numbers, bool markAbnormal)
{
    const PolarRaster &disc = Disc();
    // One ring per slice, the apex innermost; HasExtent keeps rings within 1..Slices, the size of
    // radii.
    const int rings = numbers.base - numbers.apex + 1;
    int radii[Slices];
    for (int j = 0; j < rings; ++j)
        radii[j] = disc.equalRingRadius(j, rings);
    const int first = numbers.apex - 1;
    disc.fillRays(bitmap, radii, rings, [&](int ring, int ray) {
        if (markAbnormal && numbers.abnormal[first + ring][ray])
            return AbnormalBlack;
        return UptakeColour(numbers.uptake[first + ring][ray]);
    });
}

void DrawRadial(Bitmap &bitmap, double deg, int r0, int r1)
{
    // 4 atan(1) is pi; y is subtracted because bitmap rows grow downward, so angles run
    // anticlockwise from the right.
    const double radians = deg * (4 * std::atan(1.0)) / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    DrawLine(bitmap, PolarCentreX + int(std::lround(r0 * c)), PolarCentreY - int(std::lround(r0 * s)),
             PolarCentreX + int(std::lround(r1 * c)), PolarCentreY - int(std::lround(r1 * s)), function::PictureWhite);
}

void DrawSegments(Bitmap &bitmap, const PerfusionNumbers &numbers)
{
    const PolarRaster &disc = Disc();
    const int radii[4] = {disc.equalRingRadius(0, 4), disc.equalRingRadius(1, 4), disc.equalRingRadius(2, 4),
                          disc.equalRingRadius(3, 4)};
    // The apex, the apical quadrants from 45 degrees (13 anterior, 14 septal, 15 inferior, 16
    // lateral) and the mid and basal sextants from 0 degrees (anterolateral first).
    const std::vector<std::vector<double>> starts = {
        {0}, {45, 135, 225, 315}, {0, 60, 120, 180, 240, 300}, {0, 60, 120, 180, 240, 300}};
    // Sector k starts at 60 k degrees; the sector from 0 degrees is basal segment 6, and the mid
    // ring adds 6 (12, 7 .. 11).
    static constexpr int BasalFromZeroDegrees[6] = {6, 1, 2, 3, 4, 5};
    disc.fillSectors(bitmap, radii, 4, starts, [&](int ring, int sector) {
        // For example ring 1, sector 0 (from 45 degrees) gives 13; ring 2, sector 1 gives 1 + 6 =
        // 7; ring 3, sector 0 gives 6.
        const int segment = ring == 0   ? 17
                            : ring == 1 ? 13 + sector
                                        : BasalFromZeroDegrees[sector] + (ring == 2 ? 6 : 0);
        return SegmentFill(numbers, segment);
    });
    // Only the three inner boundaries; the disc's outer edge is DrawOutline's.
    for (int ring = 0; ring < 3; ++ring)
        DrawEllipse(bitmap, PolarCentreX - radii[ring], PolarCentreY - radii[ring], PolarCentreX + radii[ring],
                    PolarCentreY + radii[ring], function::PictureWhite);
    for (int k = 0; k < 4; ++k)
        DrawRadial(bitmap, 45 + 90 * k, radii[0], radii[1]);
    for (int k = 0; k < 6; ++k)
        DrawRadial(bitmap, 60 * k, radii[1], radii[3]);
}

} // namespace

uint32_t UptakeColour(double percent)
{
    // For example 50 % gives entry 256; 100 % gives 512, which the next line brings to 511.
    const double entry = percent * 512 / 100;
    // Negative and NaN entries both fail entry > 0 and take entry 0.
    const int index = !(entry > 0) ? 0 : entry >= 511 ? 511 : int(entry);
    return ColourRefToRgb(ProgramColourTable()[std::size_t(index)]);
}

uint32_t SegmentFill(const PerfusionNumbers &numbers, int segment)
{
    if (!numbers.hasLimits || segment < 1 || segment > SegmentCount)
        return NoDataGrey;
    const SegmentPerfusion &s = numbers.segments[segment - 1];
    // A segment without profiles has no valid uptake and is grey.
    return s.uptake.valid ? UptakeColour(s.uptake.value) : NoDataGrey;
}

void DrawPerfusionPicture(Bitmap &bitmap, const PerfusionNumbers &numbers, PerfusionPicture picture)
{
    bitmap.fill(function::PictureBackground);
    const bool extent = HasExtent(numbers);
    switch (picture) {
    case PerfusionPicture::Uptake:
        if (extent)
            DrawProfiles(bitmap, numbers, false);
        else
            FillGrey(bitmap);
        break;
    case PerfusionPicture::Defect:
        if (extent && numbers.hasLimits)
            DrawProfiles(bitmap, numbers, true);
        else
            FillGrey(bitmap);
        break;
    case PerfusionPicture::Segments:
        if (extent && numbers.hasLimits)
            DrawSegments(bitmap, numbers);
        else
            FillGrey(bitmap);
        break;
    }
    DrawOutline(bitmap);
    DrawLegend(bitmap, picture == PerfusionPicture::Defect);
}

} // namespace perfusion
