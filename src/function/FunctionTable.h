// The regional numbers as one tidy table (CSV): a header line, then for each study 17 rows,
// one per segment, and a row of the whole ventricle. Numbers in the C locale with six
// decimals whatever the user's locale is; a number that does not exist is an empty cell.
#pragma once

#include "CavityVolume.h"
#include "RegionalFunction.h"

#include <string>

namespace function {

// "study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,psd_deg,bandwidth_deg,
// entropy_percent,ed_phase,es_phase,ef_percent,edv_ml,esv_ml,gated,centre_x,centre_y,radius,apex,
// base,pfr_edv_per_s,ttpf_ms,mfr13_edv_per_s,uptake_percent,score,extent_percent,tpd_percent,sss" and
// a line end.
const char *FunctionTableHeader();

// What the ventricle's row says beyond the regional numbers and the volumes: whether the study
// was gated, the ROI centre and radius (in the units of --centre and --radius) and the extent
// the numbers were made with, and the diastolic filling.
struct TableMeasurement {
    bool gated = true;
    int centreX = 0, centreY = 0, radius = 0, apex = 0, base = 0;
    OptionalNumber pfrEdvPerS, ttpfMs, mfr13EdvPerS;
};

// The 18 rows of one study. `study` is written as given, in double quotes (doubled inside)
// when it holds a comma, a quote or a line end. Segments 1..17 give their number, AHA name,
// included profiles, ED and ES mean counts, %WT and circular mean phase, the last five cells
// empty; the row of the ventricle (segment "global", name "left ventricle") fills every cell,
// its phase the mean phase and ED and ES numbered from 1, then the ejection fraction and the
// end-diastolic and end-systolic volumes of `volumes`: the volumes in mL only when the curve
// was measured with a pixel size, empty otherwise; all three empty without a curve or when it
// has no ejection fraction. Then, from `measurement`, "yes" or "no" for gated, the centre,
// radius, apex and base, and the filling numbers; all nine empty without it, and empty in the
// segments' rows. An ungated study's es_phase is empty. Lines end with "\n". Nothing is
// written for numbers with an input error: the caller reports those.
//
// The last five cells are perfusion's against normal limits: a segment row's uptake_percent and
// score, the ventricle row's extent_percent, tpd_percent and sss, each text of `perfusion`
// starting with its comma (",82.5,0,,," and ",,,3.1,1.2,2"); without it they are empty.
struct PerfusionCells {
    std::string segment[SegmentCount];
    std::string global;
};
void AppendFunctionTableRows(std::string &out, const std::string &study, const RegionalFunction &numbers,
                             const VolumeCurve *volumes = nullptr, const TableMeasurement *measurement = nullptr,
                             const PerfusionCells *perfusion = nullptr);

// A number as the table writes it: "%.6f" in the C locale, "" when it does not exist, never
// "nan" or "-0.000000" for a zero.
void AppendTableNumber(std::string &out, const OptionalNumber &number);

} // namespace function
