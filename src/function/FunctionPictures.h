// The pictures of the regional function, drawn on the raster canvas from a RegionalFunction:
// the 17-segment polar map of thickening, the per-profile polar maps of thickening and of
// phase, and the phase histogram. Plain C++ without Qt; the text in them (the segments'
// values, the legends' labels, the histogram's numbers, the titles) is added by
// corvista_render (RenderFunctionPictures), so the window, corvista-render and the report
// draw the same pixels.
//
// Every picture is PictureWidth x PictureHeight on black. The polar maps share one disc: its
// centre is the corner point (PolarCentreX, PolarCentreY) and its radius PolarRadius, with
// the canvas's ellipse rule; anterior is at the top and the septum on the left, as the
// program's rays lie (ray i points at 45 + 5.625 i degrees counter-clockwise from 3 o'clock).
#pragma once

#include "Bitmap.h"
#include "RegionalFunction.h"

#include <cstdint>

namespace function {

constexpr int PictureWidth = 300;
constexpr int PictureHeight = 340;

constexpr int PolarCentreX = 150;
constexpr int PolarCentreY = 150;
constexpr int PolarRadius = 136;

constexpr uint32_t PictureBackground = Rgb(0, 0, 0);
constexpr uint32_t PictureWhite = Rgb(255, 255, 255);
// Profiles left out of the numbers (and included ones without a phase on the phase map), and
// segments without included profiles.
constexpr uint32_t ExcludedGrey = Rgb(128, 128, 128);

// The %WT colour scale: the program's 512-colour table (black, blue, green, yellow, red) over
// WtScaleLow .. WtScaleHigh percent, entry trunc((wt - low) * 512 / (high - low)) brought into
// 0..511, so 0 % and below is black, 30 % green, 60 % and above red.
constexpr double WtScaleLow = 0;
constexpr double WtScaleHigh = 60;
uint32_t WtColour(double wtPercent);

// The cyclic phase colour scale: the hue wheel at full saturation and value, 0 degrees red,
// 120 green, 240 blue, and 360 red again. Phases outside [0, 360) are brought into it.
uint32_t PhaseColour(double phaseDeg);

// The four pictures.
enum class FunctionPicture { SegmentWt, ProfileWt, ProfilePhase, PhaseHistogram };

// The 17-segment map: apex disc (17) inside a radius of R / 4, the apical ring (13-16) to
// R / 2, the mid ring (7-12) to 3R / 4 and the basal ring (1-6) to R, each segment in the
// colour of its %WT, grey when it has no included profile, white lines between segments and
// a white outline around the disc; and the %WT legend.
void DrawSegmentMap(Bitmap &bitmap, const RegionalFunction &numbers);

// The per-profile map of %WT or of phase: one ring per slice of the extent, the apex
// innermost (ring j of n has the outer radius trunc(R (j + 1) / n)), and in each ring the 64
// wedges of the map panel's bull's-eye, wedge i from the direction of ray i to that of ray
// i + 1. A wedge is grey when its profile is excluded (or, on the phase map, has no phase);
// the whole disc is grey when the numbers carry an error. With the legend of its scale.
enum class ProfileMapKind { Wt, Phase };
void DrawProfileMap(Bitmap &bitmap, const RegionalFunction &numbers, ProfileMapKind kind);

// The phase histogram: the 360 one-degree bins shown as 36 bars of 10 degrees, bar k holding
// bins 10k .. 10k + 9, each in the phase colour of its middle (10k + 5 degrees), the largest
// bar HistogramPlotHeight pixels high, the mean phase as a dotted white line, and the phase
// colour scale beneath the axis.
void DrawPhaseHistogram(Bitmap &bitmap, const RegionalFunction &numbers);

// Whichever of the four `picture` names.
void DrawFunctionPicture(Bitmap &bitmap, const RegionalFunction &numbers, FunctionPicture picture);

// --- The layout, for the text overlay and the tests ---------------------------------------------

struct PicturePoint {
    int x, y;
};
// Right and bottom exclusive, as the canvas's rectangles.
struct PictureRect {
    int left, top, right, bottom;
};

// Where the value of a segment (1..17) is centred: the middle of its ring and of its angles.
PicturePoint SegmentLabelCentre(int segment);
// The colour a segment is filled with.
uint32_t SegmentColour(const RegionalFunction &numbers, int segment);

// The legend of the polar maps: the colour strip, low end on the left, and the grey swatch
// of what is left out.
constexpr PictureRect LegendStrip{12, 300, 204, 312};
constexpr PictureRect LegendSwatch{220, 300, 232, 312};

// The histogram's axes: bar k covers columns HistogramLeft + 7k .. + 5 (6 pixels, a gap of
// one), rising from the row above HistogramBaseline.
constexpr int HistogramLeft = 38;
constexpr int HistogramBarPitch = 7;
constexpr int HistogramBarWidth = 6;
constexpr int HistogramBars = 36;
constexpr int HistogramRight = HistogramLeft + HistogramBars * HistogramBarPitch; // 290
constexpr int HistogramBaseline = 230;
constexpr int HistogramPlotHeight = 200;
// The phase colour scale under the axis, 0 degrees at HistogramLeft, 360 at HistogramRight.
constexpr PictureRect HistogramStrip{HistogramLeft, 240, HistogramRight, 248};

// The profiles in bar k (0..35): the sum of bins 10k .. 10k + 9.
int HistogramBarCount(const GlobalNumbers &global, int bar);
// The height in pixels of a bar of `count` profiles when the fullest bar holds `largest`:
// trunc(count * HistogramPlotHeight / largest), and at least 1 for a bar that holds any, so
// that a lone outlier stays visible. 0 when either is not positive.
int HistogramBarHeight(int count, int largest);
// The column of a phase on the histogram's axis: HistogramLeft + trunc(phase * 252 / 360),
// the phase brought into [0, 360) first.
int HistogramColumn(double phaseDeg);

} // namespace function
