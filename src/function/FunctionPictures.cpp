// The polar maps come from the one polar rasteriser: its disc with the map panel's ray
// directions (the points 1024 pixels out, truncated as the panel's are) for the per-profile
// maps, and its sectors of the 17-segment model, made once, for the segment map.
#include "FunctionPictures.h"

#include "ColourTable.h"
#include "MapPanel.h"
#include "PolarRaster.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace function {

namespace {

constexpr int R = PolarRadius;
// The distance of the direction points from the centre: far enough that truncating them to
// whole pixels turns a direction by less than a tenth of a degree.
constexpr int DirectionReach = 1024;

// The 17-segment model's rings, apex disc first: outer radii R/4, R/2, 3R/4, R.
constexpr int SegmentRings = 4;
constexpr int SegmentRingRadius(int ring)
{
    return R * (ring + 1) / SegmentRings;
}

double Radians(double deg)
{
    return deg * (4 * std::atan(1.0)) / 180;
}

PolarRayPoints MapPanelRays()
{
    const BullseyePlace place{PolarCentreX, PolarCentreY, 0, DirectionReach};
    PolarRayPoints points{};
    for (int n = 0; n <= Rays; ++n) {
        const BullseyePoint p = BullseyeDirectionPoint(place, n);
        points[std::size_t(n)] = {p.x, p.y};
    }
    return points;
}

struct PolarDisc {
    PolarRaster rays{PolarCentreX, PolarCentreY, R, MapPanelRays()};
    // Ring 0 the apex (17), ring 1 the apical quadrants from 45 degrees (13 anterior, 14
    // septal, 15 inferior, 16 lateral), rings 2 and 3 the mid and basal sextants from 0
    // degrees, anterolateral first.
    PolarCells segments;
    std::array<int, SegmentRings * Rays> segmentOfCell{};
    PolarDisc()
    {
        const PolarRaster sectors(PolarCentreX, PolarCentreY, R);
        const int radii[SegmentRings] = {SegmentRingRadius(0), SegmentRingRadius(1), SegmentRingRadius(2),
                                         SegmentRingRadius(3)};
        segments = sectors.sectorCells(radii, SegmentRings,
                                       {{0}, {45, 135, 225, 315}, {0, 60, 120, 180, 240, 300}, {0, 60, 120, 180, 240, 300}});
        static constexpr int BasalFromZeroDegrees[6] = {6, 1, 2, 3, 4, 5};
        segmentOfCell[0] = 17;
        for (int k = 0; k < 4; ++k)
            segmentOfCell[std::size_t(Rays + k)] = 13 + k;
        for (int k = 0; k < 6; ++k) {
            segmentOfCell[std::size_t(2 * Rays + k)] = BasalFromZeroDegrees[k] + 6;
            segmentOfCell[std::size_t(3 * Rays + k)] = BasalFromZeroDegrees[k];
        }
    }
};

const PolarDisc &SharedDisc()
{
    static const PolarDisc disc;
    return disc;
}

bool HasExtent(const RegionalFunction &numbers)
{
    return numbers.error == InputError::None && numbers.apex >= 1 && numbers.base > numbers.apex &&
           numbers.base <= Slices;
}

void DrawDiscOutline(Bitmap &bitmap)
{
    DrawEllipse(bitmap, PolarCentreX - R - 1, PolarCentreY - R - 1, PolarCentreX + R + 1, PolarCentreY + R + 1,
                PictureWhite);
}

void DrawLegend(Bitmap &bitmap, uint32_t (*colourOf)(double), double low, double high)
{
    const int width = LegendStrip.right - LegendStrip.left;
    for (int c = 0; c < width; ++c) {
        const uint32_t colour = colourOf(low + (c + 0.5) * (high - low) / width);
        bitmap.fillRect(LegendStrip.left + c, LegendStrip.top, LegendStrip.left + c + 1, LegendStrip.bottom, colour);
    }
    bitmap.fillRect(LegendSwatch.left, LegendSwatch.top, LegendSwatch.right, LegendSwatch.bottom, ExcludedGrey);
}

// A line of the segment boundaries, from radius r0 to r1 along `deg`.
void DrawRadial(Bitmap &bitmap, double deg, int r0, int r1)
{
    const double c = std::cos(Radians(deg)), s = std::sin(Radians(deg));
    DrawLine(bitmap, PolarCentreX + int(std::lround(r0 * c)), PolarCentreY - int(std::lround(r0 * s)),
             PolarCentreX + int(std::lround(r1 * c)), PolarCentreY - int(std::lround(r1 * s)), PictureWhite);
}

} // namespace

uint32_t WtColour(double wtPercent)
{
    const double entry = (wtPercent - WtScaleLow) * 512 / (WtScaleHigh - WtScaleLow);
    // NaN and everything at or below the low end take the first entry.
    const int index = !(entry > 0) ? 0 : entry >= 511 ? 511 : int(entry);
    return ColourRefToRgb(ProgramColourTable()[std::size_t(index)]);
}

uint32_t PhaseColour(double phaseDeg)
{
    double h = std::fmod(phaseDeg, 360.0);
    if (h < 0)
        h += 360;
    if (!(h >= 0 && h < 360)) // NaN, or a tiny negative phase that rounded up to 360
        h = 0;
    const int sector = std::min(5, int(h / 60));
    const int rising = int(255 * (h / 60 - sector));
    const int falling = 255 - rising;
    switch (sector) {
    case 0:
        return Rgb(255, uint8_t(rising), 0);
    case 1:
        return Rgb(uint8_t(falling), 255, 0);
    case 2:
        return Rgb(0, 255, uint8_t(rising));
    case 3:
        return Rgb(0, uint8_t(falling), 255);
    case 4:
        return Rgb(uint8_t(rising), 0, 255);
    default:
        return Rgb(255, 0, uint8_t(falling));
    }
}

uint32_t SegmentColour(const RegionalFunction &numbers, int segment)
{
    if (numbers.error != InputError::None || segment < 1 || segment > SegmentCount)
        return ExcludedGrey;
    const SegmentNumbers &s = numbers.segments[segment - 1];
    return s.profiles > 0 && s.wtPercent.valid ? WtColour(s.wtPercent.value) : ExcludedGrey;
}

PicturePoint SegmentLabelCentre(int segment)
{
    if (segment < 1 || segment > SegmentCount || segment == 17)
        return {PolarCentreX, PolarCentreY};
    int ring = 0;
    double deg = 0;
    if (segment >= 13) {
        ring = 1;
        deg = 90 + 90 * (segment - 13); // anterior, septal, inferior, lateral
    } else {
        ring = segment <= 6 ? 3 : 2;
        deg = 90 + 60 * ((segment - 1) % 6); // anterior, anteroseptal, ... anterolateral
    }
    const double r = (SegmentRingRadius(ring - 1) + SegmentRingRadius(ring)) / 2.0;
    return {PolarCentreX + int(std::lround(r * std::cos(Radians(deg)))),
            PolarCentreY - int(std::lround(r * std::sin(Radians(deg))))};
}

void DrawSegmentMap(Bitmap &bitmap, const RegionalFunction &numbers)
{
    bitmap.fill(PictureBackground);
    DrawDiscOutline(bitmap);
    const PolarDisc &disc = SharedDisc();
    std::array<uint32_t, SegmentRings * Rays> colours{};
    for (std::size_t c = 0; c < colours.size(); ++c)
        colours[c] = SegmentColour(numbers, disc.segmentOfCell[c]);
    disc.segments.paint(bitmap, colours.data());
    // The boundaries: the rings' circles, then the radial lines of each ring's sectors.
    for (int k = 0; k < SegmentRings - 1; ++k) {
        const int r = SegmentRingRadius(k);
        DrawEllipse(bitmap, PolarCentreX - r, PolarCentreY - r, PolarCentreX + r, PolarCentreY + r, PictureWhite);
    }
    for (int k = 0; k < 4; ++k)
        DrawRadial(bitmap, 45 + 90 * k, SegmentRingRadius(0), SegmentRingRadius(1));
    for (int k = 0; k < 6; ++k)
        DrawRadial(bitmap, 60 * k, SegmentRingRadius(1), R);
    DrawLegend(bitmap, WtColour, WtScaleLow, WtScaleHigh);
}

void DrawProfileMap(Bitmap &bitmap, const RegionalFunction &numbers, ProfileMapKind kind)
{
    bitmap.fill(PictureBackground);
    DrawDiscOutline(bitmap);
    const bool valid = HasExtent(numbers);
    const int rings = valid ? numbers.base - numbers.apex + 1 : 1;
    // colours[ring * 64 + ray]; ring 0 is the apical slice.
    std::array<uint32_t, Slices * Rays> colours;
    colours.fill(ExcludedGrey);
    // Without an end-systole (a study that is not gated) no profile has a thickening: its 0 drawn
    // black read as a wall that does not thicken anywhere.
    const bool thickening = numbers.esPhase > 0;
    if (valid)
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < Rays; ++i) {
                const ProfileNumbers &p = numbers.profiles[numbers.apex - 1 + j][i];
                uint32_t &c = colours[std::size_t(j * Rays + i)];
                if (kind == ProfileMapKind::Wt && p.included && thickening)
                    c = WtColour(p.wtPercent);
                else if (kind == ProfileMapKind::Phase && p.included && p.hasPhase)
                    c = PhaseColour(p.phaseDeg);
            }
    const PolarRaster &disc = SharedDisc().rays;
    int radii[Slices];
    for (int j = 0; j < rings; ++j)
        radii[j] = disc.equalRingRadius(j, rings);
    disc.fillRays(bitmap, radii, rings, colours.data());
    if (kind == ProfileMapKind::Wt)
        DrawLegend(bitmap, WtColour, WtScaleLow, WtScaleHigh);
    else
        DrawLegend(bitmap, PhaseColour, 0, 360);
}

int HistogramBarCount(const GlobalNumbers &global, int bar)
{
    if (bar < 0 || bar >= HistogramBars)
        return 0;
    int sum = 0;
    for (int b = 10 * bar; b < 10 * bar + 10; ++b)
        sum += global.histogram[std::size_t(b)];
    return sum;
}

int HistogramBarHeight(int count, int largest)
{
    if (count <= 0 || largest <= 0)
        return 0;
    const int height = int(int64_t(count) * HistogramPlotHeight / largest);
    return std::clamp(height, 1, HistogramPlotHeight);
}

int HistogramColumn(double phaseDeg)
{
    double h = std::fmod(phaseDeg, 360.0);
    if (h < 0)
        h += 360;
    if (!(h >= 0 && h < 360))
        h = 0;
    return HistogramLeft + int(h * (HistogramRight - HistogramLeft) / 360);
}

void DrawPhaseHistogram(Bitmap &bitmap, const RegionalFunction &numbers)
{
    bitmap.fill(PictureBackground);
    const bool valid = numbers.error == InputError::None;
    int counts[HistogramBars] = {};
    int largest = 0;
    if (valid)
        for (int k = 0; k < HistogramBars; ++k) {
            counts[k] = HistogramBarCount(numbers.global, k);
            largest = std::max(largest, counts[k]);
        }
    for (int k = 0; k < HistogramBars; ++k) {
        const int h = HistogramBarHeight(counts[k], largest);
        const int left = HistogramLeft + k * HistogramBarPitch;
        bitmap.fillRect(left, HistogramBaseline - h, left + HistogramBarWidth, HistogramBaseline,
                        PhaseColour(10 * k + 5));
    }
    // The mean phase, dotted over the bars.
    if (valid && numbers.global.meanPhaseDeg.valid) {
        const int x = HistogramColumn(numbers.global.meanPhaseDeg.value);
        for (int y = HistogramBaseline - HistogramPlotHeight; y < HistogramBaseline; y += 2)
            bitmap.setPixel(x, y, PictureWhite);
    }
    // The axes, with a tick every 90 degrees.
    bitmap.fillRect(HistogramLeft - 1, HistogramBaseline, HistogramRight + 1, HistogramBaseline + 1, PictureWhite);
    bitmap.fillRect(HistogramLeft - 1, HistogramBaseline - HistogramPlotHeight, HistogramLeft, HistogramBaseline,
                    PictureWhite);
    for (int q = 0; q <= 4; ++q) {
        const int x = HistogramLeft + q * (HistogramRight - HistogramLeft) / 4;
        bitmap.fillRect(x, HistogramBaseline + 1, x + 1, HistogramBaseline + 5, PictureWhite);
    }
    const int width = HistogramStrip.right - HistogramStrip.left;
    for (int c = 0; c < width; ++c)
        bitmap.fillRect(HistogramStrip.left + c, HistogramStrip.top, HistogramStrip.left + c + 1, HistogramStrip.bottom,
                        PhaseColour((c + 0.5) * 360 / width));
}

void DrawFunctionPicture(Bitmap &bitmap, const RegionalFunction &numbers, FunctionPicture picture)
{
    switch (picture) {
    case FunctionPicture::SegmentWt:
        DrawSegmentMap(bitmap, numbers);
        break;
    case FunctionPicture::ProfileWt:
        DrawProfileMap(bitmap, numbers, ProfileMapKind::Wt);
        break;
    case FunctionPicture::ProfilePhase:
        DrawProfileMap(bitmap, numbers, ProfileMapKind::Phase);
        break;
    case FunctionPicture::PhaseHistogram:
        DrawPhaseHistogram(bitmap, numbers);
        break;
    }
}

} // namespace function
