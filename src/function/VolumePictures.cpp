/*
 * Draws the volume curve and the cavity detail view onto a Bitmap. VolumeAxisTop picks the value
 * that VolumeCurveRow divides each volume by, and VolumeCurveColumn and VolumeCurveRow turn phases
 * and volumes into pixels for DrawVolumeCurve. BoundaryPoint maps one ray's cavity point to the
 * doubled detail grid. DrawCavityDetail draws the slice first, then joins those points from ray to
 * ray over it.
 */
#include "VolumePictures.h"

#include "CountImage.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <cmath>

namespace function {

double VolumeAxisTop(const VolumeCurve &curve)
{
    // The EDV is the largest volume only when the curve is Ok and the EDV is valid; otherwise the
    // axis top falls back to 1. The negated test also sends NaN there.
    const double largest = curve.status == VolumeStatus::Ok && curve.edv.valid ? curve.edv.value : 0.0;
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 1.0;
    // A few decades at most: a denormal volume has a decade that rounds to 0 or too low, and no
    // loop may wait on a value it does not bound. The volume itself is the top when none fits.
    double decade = std::pow(10.0, std::floor(std::log10(largest)));
    // Example: for an EDV of 137 the decade is 100, so 100 fails and 200 is returned.
    for (int tries = 0; tries < 3; ++tries, decade *= 10.0)
        for (double step : {1.0, 2.0, 4.0, 5.0, 8.0})
            if (step * decade >= largest && std::isfinite(step * decade))
                return step * decade;
    return largest;
}

int VolumeCurveColumn(int phase)
{
    const int p = std::clamp(phase, 1, Phases);
    // With the plot 240 wide, phase 16 gives 48 + 15 * 239 / 15 = 287, the last column; phase 2
    // gives 48 + 239 / 15 = 63 after integer truncation.
    return VolumePlot.left + (p - 1) * (VolumePlot.right - VolumePlot.left - 1) / (Phases - 1);
}

int VolumeCurveRow(double volume, double top)
{
    const int height = VolumePlot.bottom - VolumePlot.top;
    // A NaN volume or a non-positive top gives share 0, the bottom row. Example: share 0.5 gives
    // 171 - trunc(0.5 * 147) = 98.
    const double share = top > 0.0 && std::isfinite(volume) ? std::clamp(volume / top, 0.0, 1.0) : 0.0;
    return VolumePlot.bottom - 1 - static_cast<int>(share * (height - 1));
}

void DrawVolumeCurve(Bitmap &bitmap, const VolumeCurve &curve)
{
    bitmap.fill(VolumeBackground);
    const int left = VolumePlot.left, bottom = VolumePlot.bottom - 1;
    for (int g = 1; g <= 4; ++g) {
        // A top of 1 makes g / 4 the share, so the four grid lines fall at quarters of the height;
        // g = 4 lands on VolumePlot.top.
        const int y = VolumeCurveRow(g / 4.0, 1.0);
        bitmap.fillSpan(left + 1, VolumePlot.right, y, VolumeGridColour);
    }
    if (curve.status == VolumeStatus::Ok) {
        const double top = VolumeAxisTop(curve);
        // The ED and ES markers go down before the curve, so the line and dots are drawn over
        // them.
        for (int phase : {curve.edPhase, curve.esPhase}) {
            const int x = VolumeCurveColumn(phase);
            DrawLine(bitmap, x, VolumePlot.top, x, bottom, phase == curve.edPhase ? VolumeEdColour : VolumeEsColour);
        }
        for (int p = 1; p < Phases; ++p) {
            DrawLine(bitmap, VolumeCurveColumn(p), VolumeCurveRow(curve.volume[p - 1], top), VolumeCurveColumn(p + 1),
                     VolumeCurveRow(curve.volume[p], top), VolumeLineColour);
        }
        for (int p = 1; p <= Phases; ++p) {
            const int x = VolumeCurveColumn(p), y = VolumeCurveRow(curve.volume[p - 1], top);
            const uint32_t colour =
                p == curve.edPhase ? VolumeEdColour : p == curve.esPhase ? VolumeEsColour : VolumeLineColour;
            bitmap.fillRect(x - 1, y - 1, x + 2, y + 2, colour);
        }
    }
    // The axes last, over the grid's ends.
    bitmap.fillRect(left, VolumePlot.top, left + 1, bottom + 1, VolumeAxisColour);
    bitmap.fillSpan(left, VolumePlot.right, bottom, VolumeAxisColour);
    for (int p = 1; p <= Phases; ++p)
        bitmap.fillRect(VolumeCurveColumn(p), bottom + 1, VolumeCurveColumn(p) + 1, bottom + 4, VolumeAxisColour);
}

DetailPoint BoundaryPoint(const AnalysisInputs &analysis, int ray, float radius)
{
    double x = 0.0, y = 0.0;
    CavityPoint(analysis, ray, radius, x, y);
    // Truncation toward zero matches the header's rule for the 2X + 1 mapping.
    return {static_cast<int>(2.0 * x + 1.0), static_cast<int>(2.0 * y + 1.0)};
}

DetailPoint BoundaryPoint(const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int ray, float radius)
{
    double x = 0.0, y = 0.0;
    CavityPoint(curve, analysis, slice, ray, radius, x, y);
    return {static_cast<int>(2.0 * x + 1.0), static_cast<int>(2.0 * y + 1.0)};
}

void DrawCavityDetail(Bitmap &bitmap, const GatedVolume &volume, const CountToColour &colours,
                      const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int phase)
{
    bitmap.fill(VolumeBackground);
    // A slice or phase out of range leaves only the background, with no cross.
    if (slice < 1 || slice > Slices || phase < 1 || phase > Phases)
        return;
    DrawPlaneDoubled(bitmap, volume, slice - 1, phase - 1, colours);
    const SliceCavity &cavity = curve.slices[slice - 1][phase - 1];
    if (cavity.present) {
        for (int i = 0; i < Rays; ++i) {
            // j wraps to 0 after the last ray, which closes the boundary.
            const int j = (i + 1) % Rays;
            const DetailPoint a = BoundaryPoint(curve, analysis, slice - 1, i, cavity.radius[i]);
            const DetailPoint b = BoundaryPoint(curve, analysis, slice - 1, j, cavity.radius[j]);
            const bool filled = cavity.kind[i] == CavityRay::NoWall || cavity.kind[j] == CavityRay::NoWall;
            DrawLine(bitmap, a.x, a.y, b.x, b.y, filled ? BoundaryFilledColour : BoundaryColour);
            // The end pixel is not drawn by the canvas; the next line starts there.
        }
    }
    // The horizontal span and the vertical rect each cover 5 pixels, centred on the ROI centre's 2
    // x 2 block.
    const int cx = 2 * analysis.centreX + 1, cy = 2 * analysis.centreY + 1;
    bitmap.fillSpan(cx - 2, cx + 3, cy, BoundaryCentreColour);
    bitmap.fillRect(cx, cy - 2, cx + 1, cy + 3, BoundaryCentreColour);
}

} // namespace function
