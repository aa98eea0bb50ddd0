// A stress study read against its rest study: the summed rest and difference scores, both
// studies' extent and TPD, the ischaemic extent (abnormal at stress, normal at rest) and the
// transient ischaemic dilation of the cavity. Plain C++ without Qt; allocates nothing.
//
// Both maps are compared on the normal limits' fixed grid (rings from the apical cap to the
// base times 64 sectors): whatever each study's own extent of slices, a grid sample of the
// stress study is the one of the rest study at the same ring and sector. Each study's uptake is
// resampled onto the grid and compared with its own limits there (stress limits for the stress
// study, rest limits for the rest study); a sample is abnormal as on the map, more than
// AbnormalSds standard deviations below its mean, once both studies are brought to one level
// over the myocardium normal in both (AbnormalOnCommonLevel).
#pragma once

#include "CavityVolume.h"
#include "Measurement.h"
#include "NormalLimits.h"
#include "FunctionTable.h"
#include "PerfusionNumbers.h"

#include <string>

namespace perfusion {

// One study of the pair as the comparison takes it. `numbers` and `limits` may be null (no
// limits: no scores, and the reason says so; limits without numbers: a study that could not be
// read, whose reason is its caller's to give); so may `volumes` (no cavity: no TID).
struct PairStudy {
    const PerfusionNumbers *numbers = nullptr;
    const NormalLimits *limits = nullptr;
    const function::VolumeCurve *volumes = nullptr;
};

struct StressRestNumbers {
    // Each segment's stress and rest score and max(0, stress - rest); -1 where missing.
    int stressScore[SegmentCount] = {}, restScore[SegmentCount] = {}, difference[SegmentCount] = {};
    function::OptionalNumber sss, srs, sds;
    function::OptionalNumber stressExtentPercent, stressTpdPercent, restExtentPercent, restTpdPercent;
    // Percent of the grid's samples abnormal at stress and not abnormal at rest.
    function::OptionalNumber ischaemicExtentPercent;
    // The stress cavity averaged over its 16 phases divided by the rest study's; EDV over EDV.
    function::OptionalNumber tid, tidEd;
    bool tidMillilitres = false; // both volumes in mL; else both in voxels
    // The grid samples, [ring][sector]: abnormal at stress, at rest (both on the pair's common
    // level, AbnormalOnCommonLevel), and reversible (abnormal at stress, not at rest). Valid
    // when the ischaemic extent is.
    bool stressAbnormal[GridRings][GridSectors] = {};
    bool restAbnormal[GridRings][GridSectors] = {};
    bool reversible[GridRings][GridSectors] = {};
    // Why numbers are missing, one sentence each, joined by "; "; empty when none is.
    std::string reason;
};

// The abnormal samples of a study's map on the grid: its uptake resampled onto the grid below
// its limits' mean by more than AbnormalSds SDs. `numbers` must hold an extent.
void AbnormalOnGrid(const PerfusionNumbers &numbers, const NormalLimits &limits,
                    bool abnormal[GridRings][GridSectors]);

// The abnormal samples of both studies on the grid, each study brought to one level with the
// other: each map is normalised by itself, over the samples its own limits leave normal, so a
// defect in one study and not the other (or its edge, within the limits in one and not the
// other) leaves the two maps' normal walls at levels a few tenths of an SD apart, and a defect
// as deep as the threshold is then abnormal in one and not the other. The samples normal in
// both studies between the apical cap and the base (the cap's and the base's rings are partial
// volumes whose limits are several times wider) are the same myocardium in both; each study's
// uptake there is scaled, by one factor per study, so that its SDs from its limits' mean
// average 0: the factor is the sum of mean / SD over the sum of uptake / SD. The samples
// normal in both are those the factors leave normal, until they stand (at most 20 rounds). A
// study whose samples are all abnormal keeps its own level.
void AbnormalOnCommonLevel(const PerfusionNumbers &stress, const NormalLimits &stressLimits,
                           const PerfusionNumbers &rest, const NormalLimits &restLimits,
                           bool stressAbnormal[GridRings][GridSectors], bool restAbnormal[GridRings][GridSectors]);

// Everything the pair's numbers are made of. The perfusion numbers must have been computed
// against the limits given with them.
void CompareStressRest(const PairStudy &stress, const PairStudy &rest, StressRestNumbers &out);

// The mean of a volume curve's 16 phases (in its own unit): the cavity the ungated image shows.
double MeanCavity(const function::VolumeCurve &curve);

// TID is a ratio of two cavities of one heart, imaged by one camera and reconstruction. Each
// cavity follows the blur its measurement estimates (about 1.6 % of volume per hundredth of a
// pixel), and each study's own estimate moves with its counts, its noise and a defect, by a few
// hundredths either way; so the pair's cavities are measured alike, both with one blur: the
// mean of the two studies' own estimates (two estimates of the same camera's resolution). A
// study paired with itself keeps its own.
double PairSigma(double stressSigma, double restSigma);

// A study's cavity measured again with `sigma`, from the ventricle, ROI and extent its
// measurement used, its end-diastole and end-systole those of the measurement, its rays those
// the measurement sampled (`measurement` is that of `volume`). `out` is rewritten; its status
// says whether there is a cavity.
void MeasureCavityWith(const GatedVolume &volume, const function::Measurement &measurement, double sigma,
                       function::VolumeCurve &out);

// One study of a pair whose cavity is measured with the pair's blur: `out` null keeps its own.
struct PairCavity {
    const GatedVolume *volume = nullptr;
    const function::Measurement *measurement = nullptr;
    function::VolumeCurve *out = nullptr;
};
// Both cavities measured with `sigma` (MeasureCavityWith), the two at once on two threads; the
// curves are those one after the other would give.
void MeasureCavitiesWith(const PairCavity &stress, const PairCavity &rest, double sigma);

} // namespace perfusion

namespace perfusion {

// The pair's columns of corvista-function's table, after all the others:
// ",rest_score,srs,sds,rest_extent_percent,rest_tpd_percent,ischaemic_extent_percent,tid,tid_ed".
const char *PairTableHeader();
// Appends the pair's cells to the 18 rows one study's AppendFunctionTableRows wrote at the end
// of `rows` (17 segment rows, each gaining its rest score, then the ventricle's row, gaining
// SRS, SDS, the rest extent and TPD, the ischaemic extent, TID and TID at ED); a number that
// does not exist is an empty cell. False when `rows` does not end with 18 lines.
bool AppendPairCells(std::string &rows, const StressRestNumbers &pair);

} // namespace perfusion
