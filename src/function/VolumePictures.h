// The pictures of the cavity volumes on the raster canvas: the volume curve of the 16 phases
// with the end-diastolic and end-systolic phases marked, and the detail view of one slice and
// phase with the endocardial boundary the volumes were measured from. Plain C++ without Qt;
// the curve's text (axis labels, EF) is added by corvista_render (RenderVolumePictures), so
// the window, corvista-render and the report draw the same pixels.
#pragma once

#include "Bitmap.h"
#include "CavityVolume.h"
#include "CountToColour.h"

#include <cstdint>

namespace function {

// --- The volume curve ----------------------------------------------------------------------------

constexpr int VolumeCurveWidth = 300;
constexpr int VolumeCurveHeight = 200;

// The plot area, right and bottom exclusive: phase 1 at PlotLeft, phase 16 at PlotRight - 1,
// volume 0 at PlotBottom - 1 and the axis top at PlotTop.
struct VolumeRect {
    int left, top, right, bottom;
};
constexpr VolumeRect VolumePlot{48, 24, 288, 172};

constexpr uint32_t VolumeBackground = Rgb(0, 0, 0);
constexpr uint32_t VolumeAxisColour = Rgb(255, 255, 255);
constexpr uint32_t VolumeGridColour = Rgb(64, 64, 64);
constexpr uint32_t VolumeLineColour = Rgb(0, 255, 0);
constexpr uint32_t VolumeEdColour = Rgb(255, 64, 64);
constexpr uint32_t VolumeEsColour = Rgb(64, 160, 255);

// The value at the top of the volume axis: the smallest of 1, 2, 4, 5, 8 x 10^k at or above
// the largest volume (EDV), so that the curve fills at least half of the plot and the four grid
// lines fall on round numbers; 1 when there is no volume.
double VolumeAxisTop(const VolumeCurve &curve);
// The column of phase 1..16: PlotLeft + trunc((phase - 1) * (width - 1) / 15).
int VolumeCurveColumn(int phase);
// The row of a volume under the axis top: PlotBottom - 1 - trunc(volume / top * (height - 1)),
// kept inside the plot.
int VolumeCurveRow(double volume, double top);

// Black, the axes and four grid lines, the 16 volumes joined by straight lines with a 3 x 3
// dot at each phase, and a vertical line at the ED phase (red) and at the ES phase (blue).
// Without volumes (VolumeCurve::status not Ok) only the axes.
void DrawVolumeCurve(Bitmap &bitmap, const VolumeCurve &curve);

// --- The detail view with the boundary ----------------------------------------------------------

constexpr int CavityDetailSize = 256; // the main window's detail view: each cell a 2 x 2 block

constexpr uint32_t BoundaryColour = Rgb(255, 255, 255);        // measured edges
constexpr uint32_t BoundaryFilledColour = Rgb(160, 160, 160);  // runs closed across rays without a wall
constexpr uint32_t BoundaryCentreColour = Rgb(255, 255, 0);    // the ROI centre

// The point of ray i's boundary on the detail view: volume position X maps to 2X + 1 (the
// middle of its 2 x 2 block), truncated toward zero.
struct DetailPoint {
    int x, y;
};
DetailPoint BoundaryPoint(const AnalysisInputs &analysis, int ray, float radius);
// The same on slice (0-based) of a curve, from the centre its rays started at: the ventricle's
// own axis for the whole cavity, the ROI centre otherwise.
DetailPoint BoundaryPoint(const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int ray, float radius);

// The slice (1-based) in the phase (1-based) through the count colours, as the main window's
// detail view draws it, then the endocardial boundary of that slice and phase as 64 straight
// lines from ray to ray, about the centre the rays started from (white; grey where either end is a ray without a wall) and a 5-pixel
// yellow cross at the ROI centre. A slice without a cavity in that phase (outside the extent,
// beyond the valve plane) gets no boundary, only the cross.
void DrawCavityDetail(Bitmap &bitmap, const GatedVolume &volume, const CountToColour &colours,
                      const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int phase);

} // namespace function
