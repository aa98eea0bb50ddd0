// The pictures of the report, drawn by the window's own renderers, each with the legend of its
// colour scale made from the same colour rule, so that the strip shows exactly the colours of
// the picture.
#pragma once

#include "Bitmap.h"
#include "FunctionPictures.h"
#include "ProfileAnalysis.h"
#include "ReportLayout.h"
#include "Study.h"

namespace report {

// A copy of `bitmap` as a picture the PDF writer can take.
QImage ImageOf(const Bitmap &bitmap);

// The slice montage at `phase` (1-based) in the count window File > Open gives the study, on
// white, each tile cut to the ROI's square; the legend is the colour table between that
// window's two counts.
Picture SliceMontagePicture(const Study &study, const AnalysisInputs &analysis, int phase);

// The map panel's BI bull's-eye of the peak counts of `phase` (1-based) against phase 1, with
// the panel's default colour limits (full red at +50 %, full blue at -50 %), cut to the
// bull's-eye itself.
Picture PeakChangePicture(const GatedVolume &volume, const AnalysisInputs &analysis, int phase,
                          ProfileResults &scratch);

// One of the function window's pictures (the 17-segment map, the per-profile maps of %WT and of
// phase, the phase histogram), with the legend and title it draws itself.
Picture FunctionWindowPicture(const function::RegionalFunction &numbers, function::FunctionPicture kind);

} // namespace report
