// The pictures of perfusion, drawn with the polar rasteriser from a study's PerfusionNumbers:
// the uptake polar map, the defect ("blackout") map and the 17-segment map. Plain C++ without
// Qt; their text (titles, legends, the segments' scores) is added by corvista_render
// (RenderPerfusionPictures), so the perfusion window, corvista-render and the report draw the
// same pixels.
//
// Every picture is PictureWidth x PictureHeight on black, with the disc and the legend where
// the regional function's pictures have them: centre (150, 150), radius 136, anterior at the
// top and the septum on the left.
#pragma once

#include "Bitmap.h"
#include "FunctionPictures.h"
#include "PerfusionNumbers.h"

#include <cstdint>

namespace perfusion {

constexpr int PictureWidth = function::PictureWidth;
constexpr int PictureHeight = function::PictureHeight;
constexpr int PolarCentreX = function::PolarCentreX;
constexpr int PolarCentreY = function::PolarCentreY;
constexpr int PolarRadius = function::PolarRadius;
constexpr uint32_t NoDataGrey = function::ExcludedGrey;
constexpr uint32_t AbnormalBlack = Rgb(0, 0, 0);

// The uptake scale: the program's 512-colour table over 0..100 %, entry trunc(u * 512 / 100)
// brought into 0..511 (0 % and below black, 100 % and above red).
uint32_t UptakeColour(double percent);

enum class PerfusionPicture { Uptake, Defect, Segments };

// The uptake map: one ring per slice of the extent, the apex innermost (ring j of n has the
// outer radius trunc(R (j + 1) / n)), 64 wedges a ring, each in the colour of its uptake; grey
// without an extent.
// The defect map: the same with every abnormal sample black; grey without limits.
// The segment map: the 17 segments (apex disc to R/4, apical ring to R/2, mid to 3R/4, basal
// to R) each in the colour of its mean uptake, white lines between them; grey without limits.
// Each with the legend of the uptake scale (and on the defect map the swatch of the abnormal).
void DrawPerfusionPicture(Bitmap &bitmap, const PerfusionNumbers &numbers, PerfusionPicture picture);

// The colour a segment (1..17) is filled with.
uint32_t SegmentFill(const PerfusionNumbers &numbers, int segment);

} // namespace perfusion
