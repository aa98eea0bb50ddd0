// A study's perfusion in one call, as the window, the tools and the report take it: where the
// ventricle lies, the summed image, the polar map and its numbers against the limits. Plain
// C++ without Qt.
#pragma once

#include "NormalLimits.h"
#include "PerfusionMap.h"
#include "FunctionTable.h"
#include "PerfusionNumbers.h"
#include "ProgramData.h"

#include <string>

namespace function {
struct Ventricle;
struct StudyBlur;
} // namespace function

namespace perfusion {

// Where the ventricle lies in a study: the ROI's centre and reach in every slice, over the
// extent given (apex and base both non-zero) or else the one proposed from the counts
// (function::DefaultExtent), which either of apex and base replaces. False with the reason
// when no extent stands out (the finder's own when it ran and found no ventricle) or the one
// given cannot be used. `found`, when given, is
// function::FindVentricle's answer for `volume`, already made (a measurement's).
bool FindGeometry(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base, ProfileResults &scratch,
                  VentricleGeometry &geometry, std::string &reason, const function::Ventricle *found = nullptr);

// Everything one study's perfusion needs, kept together so that a caller allocates it once.
struct PerfusionWork {
    VentricleGeometry geometry; // where the map was read; empty when the ventricle was not found
    PerfusionImage image;
    PerfusionMap map;
    PerfusionNumbers numbers;
};

// The map's options for a study: the blur undone is the study's own, as the measurement of its
// cavity estimates it (function::StudyBlur, the same in the slice and across slices), or the
// usual 1 pixel when there is none (null, or not estimated).
MapOptions StudyMapOptions(const function::StudyBlur *blur);

// The study's blur as corvista-function's measurement estimates it, on the ventricle found by
// itself (`found`, when given, is function::FindVentricle(volume)); not estimated when the
// study's cavity cannot be measured. About 45 ms: a caller that reads the same study again keeps
// it.
function::StudyBlur MeasureStudyBlur(const GatedVolume &volume, ProfileResults &scratch,
                                     const function::Ventricle *found = nullptr);

// `blur` when a measurement estimated it, else null (StudyPerfusion then measures it): a
// measurement given other options than the ventricle found by itself, which missed its cavity,
// leaves the blur to the study's own.
const function::StudyBlur *EstimatedBlur(const function::StudyBlur &blur);

// The map of `volume` over `geometry` and its numbers against `limits` (null: none).
void AnalysePerfusion(const GatedVolume &volume, const VentricleGeometry &geometry, const NormalLimits *limits,
                      const MapOptions &options, PerfusionWork &work);

// What the perfusion window, corvista-render and the report show for a study: the ventricle
// found as FindGeometry finds it, then AnalysePerfusion with the study's own blur undone. `blur`
// is the study's blur when the caller has it (MeasureStudyBlur's, or a measurement's
// volumes.blur; one not estimated stands for a study without one); null: measured here. When the
// ventricle is not found, `work` holds no extent (its pictures are grey) and `reason` says why;
// `reason` is empty otherwise.
void StudyPerfusion(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base,
                    const NormalLimits *limits, ProfileResults &scratch, PerfusionWork &work, std::string &reason,
                    const function::StudyBlur *blur = nullptr);

// The five perfusion cells of corvista-function's table: each segment's uptake_percent and
// score, the ventricle's extent_percent, tpd_percent and sss, as the table writes numbers;
// empty cells where a number does not exist (no limits, a segment without profiles).
function::PerfusionCells TableCells(const PerfusionNumbers &numbers);

} // namespace perfusion
